// The game window on a real (virtual) display: run by CTest under xvfb-run.
#include <SDL.h>
#include <gtest/gtest.h>

#include "desktop/SceneKit.h"
#include "desktop/window/WindowSize.h"
#include "platform/Audio.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Resources.h"
#include "platform/sdl/Desktop.h"

namespace {

using namespace eng;

// A virtual display that has only just started may refuse the first connection, and SDL then
// settles for its offscreen driver: wait until the display answers. SDL keeps its desktop-bus
// connection and display state until SDL_Quit.
class Display : public ::testing::Environment {
 public:
  // Brings SDL's video up and straight down again on each try, so the tests' own windows start
  // from a fresh initialisation. Fifty tries with 100 ms between them wait about five seconds;
  // after that the tests run with whatever driver SDL gives them, and fail in their own words.
  void SetUp() override {
    for (int attempt = 0; attempt < 50; ++attempt) {
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        // Read while the video subsystem is still up: once it is shut down, SDL has no current
        // driver to name.
        const std::string driver = SDL_GetCurrentVideoDriver();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (driver != "offscreen" && driver != "dummy") return;
      }
      SDL_Delay(100);
    }
  }
  void TearDown() override { SDL_Quit(); }
};
// Registered during static initialisation, before the tests are run. GoogleTest owns the
// environment from here and deletes it, so nothing else may.
[[maybe_unused]] auto* const display = ::testing::AddGlobalTestEnvironment(new Display);

// In bytes this is about 51, 102, 153; the dim test's expected colour is half of that.
const Color kBackground{0.2f, 0.4f, 0.6f, 1};
const Color32 kRed{230, 30, 40, 255}, kYellow{250, 220, 30, 255};

// Counts what the window hands the game.
class Probe : public Component {
 public:
  int backs = 0, pauses = 0, resumes = 0, quits = 0, clicks = 0, spaces = 0;
  // Polls the keys once a frame, so two presses of a key within one frame would count as one.
  void every_frame() override {
    if (engine().back_pressed()) ++backs;
    if (engine().key_pressed(keys::Space)) ++spaces;
    // An immediate quad lasts one frame and is asked for anew in the next. The drawing test
    // samples its middle, 20,15. Being the same picture again, it must not count as a change in
    // the still-screen test.
    engine().draw_on_screen({0, 0, 40, 30}, nullptr, {0, 1, 0, 1});
  }
  void application_pause(bool paused) override { ++(paused ? pauses : resumes); }
  void application_quit() override { ++quits; }
};

class Clicks : public Component {
 public:
  // Not owned, and used without a null test: it has to be set before the first click is delivered,
  // as build() does when it adds the component.
  Probe* probe = nullptr;
  unsigned pointer_events() const override { return kPointerClick; }
  void pointer_click(PointerEvent&) override { ++probe->clicks; }
};

// The scene's builder, run by the engine at start_scene. The tests look up "Canvas", "Box" and
// "Probe" by these names, so a renamed object breaks them at run time and not at compile time.
void build(Engine& e) {
  kit::main_camera(e, kBackground);
  kit::world_sprite(e, "Square", kit::solid(128, 128, kRed), {-2, 2, 0});
  Object& canvas = e.create_object("Canvas");
  canvas.add<Canvas>();
  canvas.add<InputReceiver>();
  Object& box = canvas.add_child("Box");
  box.rect().size_delta = {200, 100};
  box.set_local_position({0, -300, 0});
  box.add<Image>().color = {kYellow.r / 255.f, kYellow.g / 255.f, kYellow.b / 255.f, 1};
  auto& probe = e.create_object("Probe").add<Probe>();
  box.add<Clicks>().probe = &probe;
}

// A running game in a real window, set up afresh for each test and run once per renderer mode.
// Tests push SDL events into the queue, play frames so the desktop takes them, then look at the
// probe's counts, the engine's state or the pixels read back.
class Window : public ::testing::TestWithParam<RendererMode> {
 protected:
  // The window is opened before the scene starts, and the probe is fetched after it, since build()
  // creates it. If the window does not open, the assertion leaves probe null; GoogleTest then
  // skips the test's body but still runs TearDown.
  void SetUp() override {
    engine = std::make_unique<Engine>(kit::options_in(dir));
    DesktopOptions o;
    o.title = "test";
    o.renderer = GetParam();
    std::string error;
    desktop = Desktop::open(*engine, o, error);
    ASSERT_TRUE(desktop) << error;
    engine->add_scene({"Test", build, {}});
    engine->start_scene(0);
    probe = engine->find("Probe")->get<Probe>();
    frames(2);
  }
  // The engine shuts down while its window still exists. The sound tests have done both steps
  // themselves by now, so a second shutdown must do no harm; resetting an empty pointer does none.
  void TearDown() override {
    if (engine) engine->shutdown();
    desktop.reset();
  }
  void frames(int n) {
    // The step is a fixed sixtieth of a second handed to the game, not time waited for. A test
    // that depends on the display server must add its own delay.
    for (int i = 0; i < n; ++i) desktop->frame(1.0 / 60);
  }
  // Screen pixels (origin lower-left) to window points, as the mouse reports them.
  SDL_Point window_point(Vec2 screen) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(desktop->window(), &ww, &wh);
    const Vec2 s = engine->screen_size();
    // Scales by window size over screen size and turns y over: with both at 270 x 480, screen
    // 100,80 becomes window 100,400. No bar is added, so this holds only while the game fills the
    // window; the tests with bars work out their own points.
    return {static_cast<int>(screen.x * ww / s.x), static_cast<int>((s.y - screen.y) * wh / s.y)};
  }
  // Only queues the event: SDL copies it, and the game sees nothing until the next frame. The
  // window's id marks it as this window's own.
  void push_button(Uint32 type, Uint8 button, SDL_Point at) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(desktop->window());
    e.button.button = button;
    e.button.x = at.x;
    e.button.y = at.y;
    SDL_PushEvent(&e);
  }
  // Tells the desktop that something happened to the window without doing it: after a pushed
  // MINIMIZED event the real window is still open on the display.
  void push_window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(desktop->window());
    e.window.event = what;
    SDL_PushEvent(&e);
  }
  // The object's middle in screen pixels from the lower-left corner, as window_point() and the
  // frame's pixels count them. The transform's result counts y from the top, hence the
  // subtraction. An object of that name must exist.
  Vec2 centre_of(const char* name) {
    const Object& o = *engine->find(name);
    const Rect r = o.local_rect();
    const Vec2 px = engine->object_to_pixels(o).apply({r.x + r.w / 2, r.y + r.h / 2});
    return {px.x, engine->screen_size().y - px.y};
  }

  // Members are destroyed in reverse order: the window before the engine it was opened on, and the
  // engine before the folder its options point to.
  kit::TempDir dir;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<Desktop> desktop;
  Probe* probe = nullptr;
};

TEST_P(Window, DrawsTheSceneAtTheDrawableSize) {
  auto shot = desktop->read_frame();
  ASSERT_TRUE(shot);
  int w = 0, h = 0;
  // The renderer's output is measured in pixels, where the window's size is in points; the two
  // differ on a scaled display.
  SDL_GetRendererOutputSize(desktop->renderer().sdl(), &w, &h);
  EXPECT_EQ(shot->width(), w);
  EXPECT_EQ(shot->height(), h);
  EXPECT_EQ(engine->screen_size(), Vec2(static_cast<float>(w), static_cast<float>(h)));

  const Vec2 square = engine->main_camera()->world_to_screen({-2, 2, 0});
  const Vec2 box = centre_of("Box");
  struct Point {
    const char* what;
    Vec2 at;
    Color32 expected;
  } points[] = {
      {"world sprite", square, kRed},
      {"canvas box", box, kYellow},
      {"immediate quad at the lower-left corner", {20, 15}, {0, 255, 0, 255}},
      {"background", {w * 0.85f, h * 0.85f}, kit::to32(kBackground)},
  };
  for (const Point& p : points) {
    const Color32 got = shot->pixel(static_cast<int>(p.at.x), static_cast<int>(p.at.y));
    // A distance of 2 leaves room for the rounding between float and byte colours and between the
    // two renderers.
    EXPECT_LE(kit::distance(got, p.expected), 2)
        << p.what << " at " << p.at.x << "," << p.at.y << ": " << int(got.r) << "," << int(got.g) << "," << int(got.b);
  }
}

TEST_P(Window, MouseClicksReachTheObjectUnderThePointer) {
  const SDL_Point on = window_point(centre_of("Box"));
  // Two hundred pixels above the box's middle lies outside the box, so of the two full clicks only
  // the first may count.
  const SDL_Point off = window_point(centre_of("Box") + Vec2{0, 200});
  for (SDL_Point at : {on, off}) {
    push_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, at);
    frames(1);
    push_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, at);
    frames(1);
  }
  EXPECT_EQ(probe->clicks, 1);
}

TEST_P(Window, APressAndItsReleaseInOneBatchOfEventsClickAndLeaveNothingHeld) {
  // A quick click, a touchpad's tap or a slow frame: both are waiting when the frame starts.
  const SDL_Point on = window_point(centre_of("Box"));
  // The second round shows that the first left no press behind: the total must go to 1 and then to
  // 2.
  for (int click = 1; click <= 2; ++click) {
    push_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, on);
    push_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, on);
    frames(2);
    EXPECT_EQ(probe->clicks, click);
    EXPECT_FALSE(engine->pointer_held()) << "a later move would drag";
  }
}

TEST_P(Window, F11TogglesFullScreenAndThePreferencesKeepIt) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.windowID = SDL_GetWindowID(desktop->window());
  key.key.keysym.sym = SDLK_F11;
  for (bool on : {true, false}) {
    SDL_PushEvent(&key);
    frames(1);
    EXPECT_EQ(desktop->full_screen(), on);
    // The default of -1 tells a setting never written from a stored 0.
    EXPECT_EQ(engine->prefs().get_int("WindowFullScreen", -1), on ? 1 : 0);
  }
  EXPECT_EQ(probe->spaces, 0);
}

TEST_P(Window, TheNextWindowOpensAtTheSizeTheLastWasLeftAt) {
  SDL_SetWindowSize(desktop->window(), 300, 500);
  // The new size is stored only after the display server has answered. The wait ends after 500
  // rounds, at least a second, and the checks below then fail instead of the test hanging.
  for (int i = 0; i < 500 && engine->prefs().get_int("WindowHeight") != 500; ++i) {
    frames(1);
    SDL_Delay(2);
  }
  EXPECT_EQ(engine->prefs().get_int("WindowWidth"), 300);
  EXPECT_EQ(engine->prefs().get_int("WindowHeight"), 500);
  // The old window is closed first; the engine and its preferences live on, and are all the next
  // window has to learn the size from.
  desktop.reset();
  DesktopOptions o;
  o.renderer = GetParam();
  std::string error;
  desktop = Desktop::open(*engine, o, error);
  ASSERT_TRUE(desktop) << error;
  int w = 0, h = 0;
  SDL_GetWindowSize(desktop->window(), &w, &h);
  EXPECT_EQ(w, 300);
  EXPECT_EQ(h, 500);
  // A window sized on the command line neither reads nor writes them.
  desktop.reset();
  o.remember = false;
  o.width = 270;
  o.height = 480;
  desktop = Desktop::open(*engine, o, error);
  ASSERT_TRUE(desktop) << error;
  SDL_GetWindowSize(desktop->window(), &w, &h);
  EXPECT_EQ(w, 270);
  SDL_SetWindowSize(desktop->window(), 360, 640);
  // Twenty frames give a stored 360 time to show up, if the window wrote one.
  frames(20);
  EXPECT_EQ(engine->prefs().get_int("WindowWidth"), 300);
}

TEST_P(Window, EscapeAndTheMouseBackButtonAreTheBackKey) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.windowID = SDL_GetWindowID(desktop->window());
  for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_a, SDLK_SPACE}) {
    key.key.keysym.sym = k;
    SDL_PushEvent(&key);
    frames(1);
  }
  // The event still carries the space key from the loop's last round, so a repeat taken for a
  // press would raise spaces to 2.
  key.key.repeat = 1;  // a key held down
  SDL_PushEvent(&key);
  frames(1);
  push_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, {5, 5});
  frames(1);
  // One from Escape and one from the mouse's side button; the letter and the space add none.
  EXPECT_EQ(probe->backs, 2);
  EXPECT_EQ(probe->spaces, 1) << "other keys reach the game once per press";
  EXPECT_EQ(probe->clicks, 0);
}

TEST_P(Window, MinimisingPausesAndHoldsTheFrames) {
  push_window(SDL_WINDOWEVENT_MINIMIZED);
  frames(1);
  // Read after the frame that took the event, so that the count is already standing still.
  const long long held = engine->frame();
  frames(3);
  EXPECT_EQ(probe->pauses, 1);
  EXPECT_EQ(engine->frame(), held);
  push_window(SDL_WINDOWEVENT_RESTORED);
  frames(2);
  EXPECT_EQ(probe->resumes, 1);
  // Both frames count, including the one in which the restoring event arrives.
  EXPECT_EQ(engine->frame(), held + 2);
}

// A still screen costs nothing: the window keeps showing it. Anything that changes the
// picture, or a window that lost it, is presented again, once.
TEST_P(Window, AStillScreenIsPresentedOnlyWhenItChanges) {
  // Lets the opening pictures go out first, so that the count below starts from a still screen.
  frames(3);
  auto presents = [this] { return desktop->renderer().presents(); };
  const int still = presents();
  EXPECT_GE(still, 1);
  frames(5);
  EXPECT_EQ(presents(), still) << "nothing moved";

  Image& box = *engine->find("Box")->get<Image>();
  box.color = {0, 0, 1, 1};
  frames(3);
  // Three frames, one present: the frame with the change is shown and the two after it are not.
  EXPECT_EQ(presents(), still + 1) << "the box turned blue";

  auto painted = std::make_shared<Texture>(8, 8, Color32{255, 255, 255, 255});
  box.sprite = Sprite::whole(painted, {4, 4});
  frames(3);
  EXPECT_EQ(presents(), still + 2) << "a picture on the box";
  // The box keeps the same sprite and texture; only the pixels differ, so the change can be
  // noticed only through the texture itself.
  painted->set_pixel(2, 2, kRed);
  painted->apply_rows(2, 3);
  frames(3);
  EXPECT_EQ(presents(), still + 3) << "a stroke painted on it";

  push_window(SDL_WINDOWEVENT_EXPOSED);
  frames(3);
  EXPECT_EQ(presents(), still + 4) << "the window lost its picture";
}

TEST_P(Window, WithoutASoundCardTheGamesWarningStandsAlone) {
  // ALSA's own lines came before the game's warning; only the game speaks now. (On a machine
  // with a sound card ALSA opens quietly, and this shows nothing.)
  const char* was = SDL_getenv("SDL_AUDIODRIVER");
  // Copied, because the pointer SDL_getenv gave may no longer be good once the variable is set.
  const std::string before = was ? was : "";
  SDL_setenv("SDL_AUDIODRIVER", "alsa", 1);
  // The clock holds a bare pointer to the engine, which is good here: the fixture's engine
  // outlives this local device.
  AudioDevice audio(engine->resources().assets_dir(), engine->log(), [e = engine.get()] { return e->time(); });
  ::testing::internal::CaptureStderr();
  desktop->connect_audio(audio);
  const std::string said = ::testing::internal::GetCapturedStderr();
  SDL_setenv("SDL_AUDIODRIVER", before.c_str(), 1);
  EXPECT_EQ(said.find("ALSA lib"), std::string::npos) << said;
  // The device is a local and is gone before TearDown runs, so the engine and the window connected
  // to it have to go here, while it still exists.
  engine->shutdown();
  desktop.reset();
}

TEST_P(Window, SoundsThroughSdlMixer) {
  AudioDevice audio(engine->resources().assets_dir(), engine->log(), [e = engine.get()] { return e->time(); });
  desktop->connect_audio(audio);
  EXPECT_TRUE(audio.is_open()) << "the dummy driver always opens";
  // Searching backwards from position 0 can match only at the start, so this asks for a prefix.
  EXPECT_EQ(std::string(audio.output_name()).rfind("SDL_mixer", 0), 0u) << audio.output_name();
  engine->shutdown();
  desktop.reset();  // before the sound it would suspend
}

// SDL sends both events when the last window is closed, so the game must hear of the quit once,
// not twice.
TEST_P(Window, ClosingTheWindowQuitsOnce) {
  push_window(SDL_WINDOWEVENT_CLOSE);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(desktop->frame(1.0 / 60));
  EXPECT_EQ(probe->quits, 1);
  EXPECT_TRUE(engine->quit_requested());
}

// A dim over the whole game (a pop-up's backdrop) covers all of the game's column in a wide
// window, and none of the bars beside it.
TEST_P(Window, ATranslucentDimCoversTheWholeGameBesideTheBars) {
  Object& dim = engine->find("Canvas")->add_child("Dim");
  // Anchors at opposite corners with no extra size stretch the dim over its whole parent, at
  // whatever size the canvas takes.
  dim.rect().anchor_min = {0, 0};
  dim.rect().anchor_max = {1, 1};
  dim.rect().size_delta = {0, 0};
  dim.add<Image>().color = {0, 0, 0, 0.5f};
  kit::resize_window(*desktop, *engine, 300, 420);
  // 420 x 9 / 16 is 236.25, cut to 236. The 64 columns left over make two bars of 32, so the game
  // has columns 32 to 267, and 31 and 268 are the first of the bars.
  ASSERT_EQ(engine->screen_size(), Vec2(236, 420));
  frames(2);
  auto shot = desktop->read_frame();
  ASSERT_TRUE(shot);
  const Color32 dimmed{26, 51, 77, 255};  // the background at half
  for (int x : {32, 32 + 118, 32 + 235}) EXPECT_LE(kit::distance(shot->pixel(x, 380), dimmed), 2) << "column " << x;
  for (int x : {31, 32 + 236}) EXPECT_LE(kit::distance(shot->pixel(x, 380), Color32{0, 0, 0, 255}), 2) << "bar " << x;
}

TEST_P(Window, FollowsTheWindowSizeWithBlackBarsBesideAWideWindow) {
  // 300 x 420 is wider than 9:16: the game keeps a 236-pixel column in the middle.
  kit::resize_window(*desktop, *engine, 300, 420);
  EXPECT_EQ(engine->screen_size(), Vec2(236, 420));
  EXPECT_EQ(desktop->game_x(), 32);
  auto shot = desktop->read_frame();
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width(), 300);
  const Vec2 square = engine->main_camera()->world_to_screen({-2, 2, 0});
  // The camera answers in the game's own pixels; the bar's 32 columns are added to find them in
  // the window's picture. The rows need nothing, as the game has the full height.
  EXPECT_LE(kit::distance(shot->pixel(32 + static_cast<int>(square.x), static_cast<int>(square.y)), kRed), 2);
  EXPECT_LE(kit::distance(shot->pixel(10, 200), Color32{0, 0, 0, 255}), 2) << "a bar";
  EXPECT_LE(kit::distance(shot->pixel(290, 200), Color32{0, 0, 0, 255}), 2) << "a bar";

  // A click lands where it shows: on the yellow box, in the column (window points are
  // output pixels here: the test window has no high-DPI scaling).
  const Vec2 box = centre_of("Box");
  const SDL_Point at{32 + static_cast<int>(box.x), 420 - static_cast<int>(box.y)};
  const int before = probe->clicks;
  push_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, at);
  frames(1);
  push_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, at);
  frames(1);
  EXPECT_EQ(probe->clicks, before + 1);

  // Taller than 9:16, up to 9:21, the game fills the window.
  kit::resize_window(*desktop, *engine, 200, 420);
  // At a width of 200, 9:16 is about 356 high and 9:21 about 467; 420 lies between them, so there
  // are no bars.
  EXPECT_EQ(engine->screen_size(), Vec2(200, 420));
  EXPECT_EQ(desktop->game_x(), 0);

  // Taller still, it plays in a 9:21 band with bars above and below, and a click on a bar is
  // no click.
  kit::resize_window(*desktop, *engine, 180, 500);
  // 180 x 21 / 9 is 420, and the 80 rows left over make two bars of 40.
  EXPECT_EQ(engine->screen_size(), Vec2(180, 420));
  EXPECT_EQ(desktop->game_y(), 40);
  shot = desktop->read_frame();
  ASSERT_TRUE(shot);
  // The picture's rows count from the bottom, so row 480 is in the upper bar, which starts at 460.
  // Mouse points count from the top: 90,10 below is in that same upper bar.
  EXPECT_LE(kit::distance(shot->pixel(90, 500 - 20), Color32{0, 0, 0, 255}), 2) << "the bar above";
  EXPECT_LE(kit::distance(shot->pixel(90, 20), Color32{0, 0, 0, 255}), 2) << "the bar below";
  const Vec2 box_now = centre_of("Box");
  const int clicks = probe->clicks;
  for (SDL_Point at :
       {SDL_Point{static_cast<int>(box_now.x), 40 + 420 - static_cast<int>(box_now.y)}, SDL_Point{90, 10}}) {
    push_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, at);
    push_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, at);
    frames(2);
  }
  EXPECT_EQ(probe->clicks, clicks + 1);
}

// The second argument names the runs; GoogleTest wants these names distinct and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Renderers, Window, ::testing::Values(RendererMode::Software, RendererMode::Accelerated),
                         [](const auto& info) {
                           return std::string(info.param == RendererMode::Software ? "Software" : "Accelerated");
                         });

TEST(RendererChoice, AutoTakesSoftwareExactlyWhenOpenGlIsASoftwareRasteriser) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  // Needs the video subsystem up, and it is taken down again before the window is opened, so that
  // the desktop makes its own start.
  const GlInfo gl = probe_opengl();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  kit::TempDir dir;
  Engine engine(kit::options_in(dir));
  DesktopOptions o;
  o.hidden = true;
  std::string error;
  auto desktop = Desktop::open(engine, o, error);
  ASSERT_TRUE(desktop) << error;
  EXPECT_EQ(desktop->software(), !gl.available || is_software_rasteriser(gl.renderer)) << gl.renderer;
  EXPECT_TRUE(engine.log().contains(desktop->choice())) << "the log names the renderer taken";
}

}  // namespace

// A grown-up's window settings: a size asked for beats the remembered one, a full-screen
// setting beats the remembered state either way, and the pointer can be held and hidden.
TEST_P(Window, TheSettingsSizeAndFullScreenBeatTheRememberedWindowAndThePointerCanBeHeldAndHidden) {
  // The stored values contradict the options below, so that a check can pass only if the option
  // won.
  engine->prefs().set_int("WindowWidth", 300);
  engine->prefs().set_int("WindowHeight", 500);
  engine->prefs().set_int("WindowFullScreen", 1);
  desktop.reset();
  DesktopOptions o;
  o.renderer = GetParam();
  o.width = 270;
  o.height = 480;
  // Remembering stays at its default here, unlike in the command-line case above, so the stored
  // 300 x 500 really competes with this size.
  o.size_given = true;
  o.full_screen = false;
  std::string error;
  desktop = Desktop::open(*engine, o, error);
  ASSERT_TRUE(desktop) << error;
  int w = 0, h = 0;
  SDL_GetWindowSize(desktop->window(), &w, &h);
  EXPECT_EQ(w, 270);
  EXPECT_EQ(h, 480);
  EXPECT_FALSE(desktop->full_screen()) << "remembered full screen, set off";
  EXPECT_EQ(SDL_GetWindowGrab(desktop->window()), SDL_FALSE);
  // SDL_QUERY reads the cursor's state without changing it.
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);

  desktop.reset();
  engine->prefs().set_int("WindowFullScreen", 0);
  o.full_screen = true;
  o.grab_pointer = true;
  o.hide_cursor = true;
  desktop = Desktop::open(*engine, o, error);
  ASSERT_TRUE(desktop) << error;
  frames(2);
  EXPECT_TRUE(desktop->full_screen());
  EXPECT_EQ(SDL_GetWindowGrab(desktop->window()), SDL_TRUE);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  // The cursor's state belongs to SDL and not to the window, so it would outlast this test; the
  // next run of it expects to start with the cursor shown.
  SDL_ShowCursor(SDL_ENABLE);
}
