// A finger on a touch screen is the window's one pointer, as the mouse is: SDL's finger events
// pushed into a window wider than the game, so that bars stand beside it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "desktop/SceneKit.h"
#include "desktop/window/WindowSize.h"
#include "platform/Audio.h"
#include "platform/Camera.h"
#include "platform/Preferences.h"
#include "platform/Resources.h"
#include "platform/TapPoint.h"
#include "platform/sdl/Desktop.h"
#include "scenes/table.h"

namespace {

using namespace eng;

// Who sends an event: two fingers of one touch screen, the finger SDL makes from the mouse
// (when asked to), the mouse, and SDL's mouse copy of a touch.
enum class By { Finger, SecondFinger, MouseFinger, Mouse, MouseCopy };
enum class Act { Down, Move, Up };

class TouchWindow : public ::testing::Test {
 protected:
  void open(EngineOptions options, const std::function<void(Engine&)>& setup) {
    engine = std::make_unique<Engine>(std::move(options));
    DesktopOptions o;
    o.renderer = RendererMode::Software;
    o.remember = false;
    std::string error;
    desktop = Desktop::open(*engine, o, error);
    ASSERT_TRUE(desktop) << error;
    setup(*engine);
    engine->start_scene(0);
    // Wider than 9:16: the game is a 450-pixel column between two bars.
    kit::resize_window(*desktop, *engine, 600, 800);
    ASSERT_EQ(engine->screen_size(), Vec2(450, 800));
    ASSERT_EQ(desktop->game_x(), 75);
  }
  void TearDown() override {
    if (engine) engine->shutdown();
    desktop.reset();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) desktop->frame(1.0 / 60);
  }
  void wait(double seconds) { frames(static_cast<int>(seconds * 60 + 0.5)); }

  // Screen pixels (origin lower-left) to window points (the test window has no high-DPI
  // scaling: its points are its pixels).
  Vec2 window_point(Vec2 screen) const {
    return {desktop->game_x() + screen.x, desktop->game_y() + engine->screen_size().y - screen.y};
  }
  // A press, a move or a release at a screen point, as SDL reports it.
  void push(Act act, By by, Vec2 screen) {
    const Vec2 w = window_point(screen);
    SDL_Event e{};
    if (by == By::Mouse || by == By::MouseCopy) {
      const Uint32 which = by == By::Mouse ? 0 : SDL_TOUCH_MOUSEID;
      const int x = static_cast<int>(w.x), y = static_cast<int>(w.y);
      e.type = act == Act::Down ? SDL_MOUSEBUTTONDOWN : act == Act::Up ? SDL_MOUSEBUTTONUP : SDL_MOUSEMOTION;
      if (act == Act::Move) {
        e.motion.windowID = SDL_GetWindowID(desktop->window());
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
      } else {
        e.button.windowID = SDL_GetWindowID(desktop->window());
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
      }
    } else {
      int ww = 0, wh = 0;
      SDL_GetWindowSize(desktop->window(), &ww, &wh);
      e.type = act == Act::Down ? SDL_FINGERDOWN : act == Act::Up ? SDL_FINGERUP : SDL_FINGERMOTION;
      e.tfinger.touchId = by == By::MouseFinger ? SDL_MOUSE_TOUCHID : 7;
      e.tfinger.fingerId = by == By::SecondFinger ? 2 : by == By::Finger ? 1 : 0;
      e.tfinger.x = w.x / static_cast<float>(ww);
      e.tfinger.y = w.y / static_cast<float>(wh);
      e.tfinger.pressure = 1;
      e.tfinger.windowID = SDL_GetWindowID(desktop->window());
    }
    SDL_PushEvent(&e);
  }
  // Where a player taps an object, in screen pixels (origin lower-left).
  Vec2 centre_of(const std::string& name) {
    Object* o = engine->find(name);
    if (!o) throw std::runtime_error("no active object " + name);
    std::string why;
    const auto at = tap_point(*engine, *o, &why);
    if (!at) throw std::runtime_error(why);
    return {at->x, engine->screen_size().y - at->y};
  }
  // A touch screen's tap: SDL sends its mouse copy of each event first.
  void finger_tap(Vec2 screen) {
    for (Act act : {Act::Move, Act::Down}) push(act, By::MouseCopy, screen);
    push(Act::Down, By::Finger, screen);
    frames(1);
    push(Act::Up, By::MouseCopy, screen);
    push(Act::Up, By::Finger, screen);
    frames(1);
  }

  kit::TempDir dir;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<Desktop> desktop;
};

// The presses and clicks the box takes, and the drags the pad takes.
class Presses : public Component {
 public:
  int downs = 0, clicks = 0;
  void clear() { downs = clicks = 0; }
  unsigned pointer_events() const override { return kPointerDown | kPointerClick; }
  void pointer_down(PointerEvent&) override { ++downs; }
  void pointer_click(PointerEvent&) override { ++clicks; }
};

class Drags : public Component {
 public:
  int begun = 0, ended = 0;
  std::vector<Vec2> path;
  void clear() {
    begun = ended = 0;
    path.clear();
  }
  unsigned pointer_events() const override { return kPointerDrag; }
  void begin_drag(PointerEvent&) override { ++begun; }
  void drag(PointerEvent& e) override { path.push_back(e.position); }
  void end_drag(PointerEvent&) override { ++ended; }
};

void build(Engine& e) {
  kit::main_camera(e, {0.2f, 0.4f, 0.6f, 1});
  Object& canvas = e.create_object("Canvas");
  canvas.add<Canvas>();
  canvas.add<InputReceiver>();
  Object& box = canvas.add_child("Box");
  box.rect().size_delta = {200, 100};
  box.set_local_position({0, -300, 0});
  box.add<Image>();
  box.add<Presses>();
  Object& pad = canvas.add_child("Pad");
  pad.rect().size_delta = {400, 300};
  pad.set_local_position({0, 200, 0});
  pad.add<Image>();
  pad.add<Drags>();
}

class Touch : public TouchWindow {
 protected:
  void SetUp() override {
    open(kit::options_in(dir), [](Engine& e) { e.add_scene({"Touch", build, {}}); });
    box = engine->find("Box")->get<Presses>();
    pad = engine->find("Pad")->get<Drags>();
  }
  Presses* box = nullptr;
  Drags* pad = nullptr;
};

enum class Place { Box, Empty, Bar };
struct Step {
  enum Kind { Down, Move, Up, Frame, FocusLost, Hidden, Held, Released } kind;
  By by = By::Finger;
  Place at = Place::Empty;
};
Step down(By by, Place at) { return {Step::Down, by, at}; }
Step move(By by, Place at) { return {Step::Move, by, at}; }
Step up(By by, Place at) { return {Step::Up, by, at}; }
const Step frame{Step::Frame}, focus_lost{Step::FocusLost}, hidden{Step::Hidden};
const Step held{Step::Held}, released{Step::Released};  // the game's pointer is (not) held just then
constexpr By F = By::Finger, F2 = By::SecondFinger, MF = By::MouseFinger, M = By::Mouse, C = By::MouseCopy;

struct TapCase {
  const char* what;
  std::vector<Step> steps;
  int downs, clicks;  // on the box
};

TEST_F(Touch, AFingerPressesOnceAndASecondFingerOrTheMouseCannotTakeItsPress) {
  using enum Place;
  const TapCase cases[] = {
      {"a finger's tap on the box", {down(F, Box), frame, held, up(F, Box), frame, released}, 1, 1},
      {"a quick tap, down and up in one batch", {down(F, Box), up(F, Box), frame, frame, released}, 1, 1},
      {"a tap with SDL's mouse copy, in the order SDL sends them",
       {move(C, Box), down(C, Box), down(F, Box), frame, held, up(C, Box), up(F, Box), frame, released},
       1,
       1},
      {"a finger down on a bar is no press, nor once it slides onto the box",
       {down(F, Bar), frame, released, move(F, Box), frame, released, up(F, Box), frame},
       0,
       0},
      {"a second finger on the box while the first is held is ignored",
       {down(F, Empty), frame, down(F2, Box), frame, up(F2, Box), frame, held, up(F, Empty), frame, released},
       0,
       0},
      {"the second finger's release does not end the first's press",
       {down(F, Box), frame, down(F2, Empty), move(F2, Empty), up(F2, Empty), frame, held, up(F, Box), frame, released},
       1,
       1},
      {"the mouse's click while a finger is held is ignored",
       {down(F, Box), frame, move(M, Empty), down(M, Empty), up(M, Empty), frame, held, up(F, Box), frame, released},
       1,
       1},
      {"a finger's tap while the mouse button is held is ignored",
       {down(M, Box), frame, down(F, Empty), move(F, Empty), up(F, Empty), frame, held, up(M, Box), frame, released},
       1,
       1},
      {"a finger SDL makes from the mouse is no finger", {down(MF, Box), frame, released, up(MF, Box), frame}, 0, 0},
      {"a click with SDL's finger copy, in the order SDL sends them",
       {down(MF, Box), down(M, Box), frame, held, up(MF, Box), up(M, Box), frame, released},
       1,
       1},
      {"a window that loses the focus lets the finger go, and the next finger is the pointer",
       {down(F, Empty), frame, focus_lost, frame, released, down(F2, Box), frame, up(F, Empty), frame, held,
        up(F2, Box), frame, released},
       1,
       1},
      {"a window that loses the focus lets the mouse's press go too",
       {down(M, Empty), frame, focus_lost, frame, released, down(F, Box), frame, up(M, Empty), frame, held, up(F, Box),
        frame, released},
       1,
       1},
      {"a hidden window lets the finger go",
       {down(F, Empty), frame, hidden, frame, released, down(F2, Box), frame, up(F2, Box), frame, released},
       1,
       1},
  };
  const Vec2 bar{-desktop->game_x() / 2.f, engine->screen_size().y / 2};
  const Vec2 empty{20, 20};
  for (const TapCase& c : cases) {
    SCOPED_TRACE(c.what);
    box->clear();
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      const Vec2 at = s.at == Place::Box ? centre_of("Box") : s.at == Place::Bar ? bar : empty;
      switch (s.kind) {
        case Step::Down:
          push(Act::Down, s.by, at);
          break;
        case Step::Move:
          push(Act::Move, s.by, at);
          break;
        case Step::Up:
          push(Act::Up, s.by, at);
          break;
        case Step::Frame:
          frames(1);
          break;
        case Step::FocusLost:
        case Step::Hidden: {
          SDL_Event e{};
          e.type = SDL_WINDOWEVENT;
          e.window.windowID = SDL_GetWindowID(desktop->window());
          e.window.event = s.kind == Step::Hidden ? SDL_WINDOWEVENT_HIDDEN : SDL_WINDOWEVENT_FOCUS_LOST;
          SDL_PushEvent(&e);
          break;
        }
        case Step::Held:
        case Step::Released:
          EXPECT_EQ(engine->pointer_held(), s.kind == Step::Held) << "at step " << i;
          break;
      }
    }
    EXPECT_EQ(box->downs, c.downs);
    EXPECT_EQ(box->clicks, c.clicks);
    ASSERT_FALSE(engine->pointer_held()) << "the next case would start held";
  }
}

struct DragCase {
  const char* what;
  By by;
  bool copy;       // SDL's mouse copy of each of the finger's events comes first
  bool wandering;  // the mouse moves over the game between the finger's moves
  bool second;     // a second finger is down and moves between the first one's moves
};

// The finger's drag is the mouse's: the same drag events at the same points, whatever else
// moves over the game meanwhile.
TEST_F(Touch, AFingerDragsAsTheMouseDoes) {
  const DragCase cases[] = {
      {"the mouse", M, false, false, false},
      {"a finger", F, false, false, false},
      {"a finger with SDL's mouse copy", F, true, false, false},
      {"a finger while the mouse wanders", F, false, true, false},
      {"a finger with SDL's mouse copy while the mouse wanders", F, true, true, false},
      {"a finger while a second one moves", F, false, false, true},
  };
  const Vec2 start = centre_of("Pad");
  std::vector<Vec2> points;
  for (int i = 1; i <= 6; ++i) points.push_back(start + Vec2{12.f * i, -7.f * i});
  for (const DragCase& c : cases) {
    SCOPED_TRACE(c.what);
    pad->clear();
    auto send = [&](Act act, Vec2 at) {
      if (c.copy) push(act, C, at);
      push(act, c.by, at);
    };
    send(Act::Down, start);
    if (c.second) push(Act::Down, F2, {20, 20});
    frames(1);
    for (size_t i = 0; i < points.size(); ++i) {
      send(Act::Move, points[i]);
      frames(1);
      const Vec2 elsewhere{20.f + 10 * i, 30};
      if (c.wandering) push(Act::Move, M, elsewhere);
      if (c.second) push(Act::Move, F2, elsewhere);
      frames(1);
    }
    send(Act::Up, points.back());
    if (c.second) push(Act::Up, F2, {90, 30});
    frames(1);
    EXPECT_EQ(pad->begun, 1);
    EXPECT_EQ(pad->ended, 1);
    // Each move drags to its point, and the release drags to where it is, the last point.
    std::vector<Vec2> want = points;
    want.push_back(points.back());
    ASSERT_EQ(pad->path.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
      // The mouse reports whole points and is taken at their centres: half a pixel off.
      EXPECT_NEAR(pad->path[i].x, want[i].x, 1) << "point " << i;
      EXPECT_NEAR(pad->path[i].y, want[i].y, 1) << "point " << i;
    }
    ASSERT_FALSE(engine->pointer_held());
  }
}

// The game played by a finger, with SDL's mouse copy as a touch screen sends it.
class TouchGame : public TouchWindow {
 protected:
  void SetUp() override {
    open(testing_support::options_in(dir), [this](Engine& e) {
      audio = std::make_unique<AudioDevice>(e.resources().assets_dir(), e.log(), [&e] { return e.time(); });
      e.set_audio(audio.get());
      e.prefs().set_int("Age", 30);  // an age is known: no age gate over the hub
      game::setup_scenes(e);
    });
  }
  // A drag by `by` from `from` by `offset` screen pixels, in steps a frame apart.
  void drag(By by, Vec2 from, Vec2 offset) {
    auto send = [&](Act act, Vec2 at) {
      if (by == By::Finger) push(act, By::MouseCopy, at);
      push(act, by, at);
    };
    send(Act::Down, from);
    frames(1);
    constexpr int kSteps = 8;
    for (int i = 1; i <= kSteps; ++i) {
      send(Act::Move, from + offset * (static_cast<float>(i) / kSteps));
      frames(1);
    }
    send(Act::Up, from + offset);
    frames(2);
  }
  std::unique_ptr<AudioDevice> audio;
};

TEST_F(TouchGame, FingerTapsLeadToThePhotoRoomWhereAFingerDragsAFigureAsTheMouseDoes) {
  finger_tap(centre_of("Play"));
  wait(2.2);
  finger_tap(centre_of("Level7"));
  wait(2.5);
  ASSERT_EQ(engine->active_scene_name(), "Photoroom");
  EXPECT_FALSE(engine->pointer_held());

  Object& bride = *engine->find("Mireasa");
  const Vec3 start = bride.position();
  const Vec2 from = centre_of("Mireasa");
  const Vec2 offset{60, -40};
  const Camera& camera = *engine->main_camera();
  const Vec3 want = camera.screen_to_world(from + offset) - camera.screen_to_world(from);
  drag(By::Finger, from, offset);
  const Vec3 moved = bride.position() - start;
  EXPECT_NEAR(moved.x, want.x, 1e-3f);
  EXPECT_NEAR(moved.y, want.y, 1e-3f);
  EXPECT_GT(std::abs(moved.x), 0.1f) << "she moved";

  // The mouse takes her back the same way.
  drag(By::Mouse, centre_of("Mireasa"), offset * -1);
  EXPECT_NEAR(bride.position().x, start.x, 1e-3f);
  EXPECT_NEAR(bride.position().y, start.y, 1e-3f);
}

}  // namespace
