// The game's own scenes in windows of every shape: no control is cut off or out of reach.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "desktop/window/WindowSize.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Mask.h"
#include "platform/Preferences.h"
#include "platform/Resources.h"
#include "platform/ScrollSnap.h"
#include "platform/ScrollView.h"
#include "platform/TapPoint.h"
#include "platform/sdl/Desktop.h"
#include "scenes/table.h"
#include "support/TestEngine.h"

namespace {

using namespace eng;

struct Shape {
  int w, h;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in Shape's namespace; a
// failing parameter then prints as 400x1000 instead of raw bytes.
void PrintTo(const Shape& s, std::ostream* out) { *out << s.w << "x" << s.h; }

// The helpers act as a player: they queue SDL events for the window, then play frames so that the
// desktop handles them, and the checks read the engine's layout afterwards. Each test gets its own
// engine and window for each shape.
class GameWindow : public ::testing::TestWithParam<Shape> {
 protected:
  void SetUp() override {
    engine = std::make_unique<Engine>(testing_support::options_in(dir));
    DesktopOptions o;
    o.renderer = RendererMode::Software;
    std::string error;
    desktop = Desktop::open(*engine, o, error);
    // A fatal failure here keeps the test body from running, but TearDown still runs, with
    // whatever was made so far.
    ASSERT_TRUE(desktop) << error;
    audio = std::make_unique<AudioDevice>(engine->resources().assets_dir(), engine->log(),
                                          [e = engine.get()] { return e->time(); });
    engine->set_audio(audio.get());
    engine->prefs().set_int("Age", 30);  // an age is known: no age gate over the hub
    game::setup_scenes(*engine);
    engine->start_scene(0);
    const Shape s = GetParam();
    // The resize comes after the scene has started, so the layout has to follow a window that
    // changes under it.
    const Vec2 size = kit::resize_window(*desktop, *engine, s.w, s.h);
    const GameArea want = game_area(s.w, s.h);
    ASSERT_EQ(engine->screen_size(), size) << s.w << "x" << s.h;
    ASSERT_EQ(desktop->game_x(), want.x);
    ASSERT_EQ(desktop->game_y(), want.y);
  }
  void TearDown() override {
    // The engine shuts down while its window still exists. The check is for a SetUp that ended
    // before the engine was made.
    if (engine) engine->shutdown();
    desktop.reset();
  }
  void play(int n) {
    for (int i = 0; i < n; ++i) desktop->frame(1.0 / 60);
  }
  // Adding a half rounds to the nearest frame: 2.2 seconds give 132.5, cut to 132. A bare cast
  // would lose a frame whenever the product fell just below a whole number.
  void wait(double seconds) { play(static_cast<int>(seconds * 60 + 0.5)); }

  Object& object(const std::string& name) {
    Object* o = engine->find(name);
    // ASSERT macros need a void function and this one returns a reference, so it throws;
    // GoogleTest reports the exception as a failure of the test.
    if (!o) throw std::runtime_error("no active object " + name);
    return *o;
  }
  // The window point (as the mouse reports it) of a screen point with origin top-left.
  SDL_Point window_point(Vec2 top_left) const {
    // The offset skips the bars round the game, and the casts drop fractions because SDL's mouse
    // events carry whole numbers: with game_x at 75, screen x 10.7 becomes 85.
    return {desktop->game_x() + static_cast<int>(top_left.x), desktop->game_y() + static_cast<int>(top_left.y)};
  }
  SDL_Point centre_in_window(const std::string& name) {
    std::string why;
    const auto at = tap_point(*engine, object(name), &why);
    if (!at) throw std::runtime_error(why);
    return window_point(*at);
  }

  // Wholly inside the game's part of the window and inside every mask over it, and the
  // topmost thing under its centre is the control (or a picture on it).
  void expect_whole_and_reachable(const std::vector<std::string>& names) {
    const Vec2 screen = engine->screen_size();
    for (const std::string& name : names) {
      SCOPED_TRACE(name);
      const Object& o = object(name);
      Rect bounds{0, 0, screen.x, screen.y};
      // The walk starts at the parent, so a mask on the object itself does not count; a disabled
      // mask is passed over.
      for (const Object* p = o.parent(); p; p = p->parent())
        if (auto* m = p->get<Mask>(); m && m->enabled()) {
          const Rect r = pixels_of(*p);
          // The larger of the near edges and the smaller of the far ones give the overlap: a
          // screen from 0 to 450 and a mask from 20 to 430 leave x 20 and width 410. Nested masks
          // can only narrow it further.
          const float x0 = std::max(bounds.x, r.x), y0 = std::max(bounds.y, r.y);
          const float x1 = std::min(bounds.x + bounds.w, r.x + r.w), y1 = std::min(bounds.y + bounds.h, r.y + r.h);
          bounds = {x0, y0, x1 - x0, y1 - y0};
        }
      const Rect r = pixels_of(o);
      // Leaves room for rounding: against an edge at 0, -0.4 passes and -0.6 fails.
      constexpr float kSlack = 0.5f;
      EXPECT_GE(r.x, bounds.x - kSlack);
      EXPECT_GE(r.y, bounds.y - kSlack);
      EXPECT_LE(r.x + r.w, bounds.x + bounds.w + kSlack);
      EXPECT_LE(r.y + r.h, bounds.y + bounds.h + kSlack);
      std::string why;
      const auto at = tap_point(*engine, o, &why);
      // A failure leaves only this helper: the names after it go unchecked, while the calling test
      // carries on.
      ASSERT_TRUE(at) << why;
      // tap_point counts y from the top and hit_test from the bottom: on a screen 800 high, 100
      // becomes 700.
      const Graphic* hit = engine->hit_test({at->x, screen.y - at->y});
      ASSERT_TRUE(hit) << "nothing under its centre";
      EXPECT_TRUE(&hit->object() == &o || hit->object().is_descendant_of(o)) << "under it: " << hit->object().path();
    }
  }
  // An object's rectangle in screen pixels, origin top-left.
  Rect pixels_of(const Object& o) const { return engine->object_to_pixels(o).bounds(o.local_rect()); }
  // What shows of a figure in the world: one rectangle round every picture drawn under it.
  Rect drawn(const Object& root) const {
    // The box starts inside out, so the first picture found sets all four edges.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    std::vector<const Object*> todo{&root};
    while (!todo.empty()) {
      const Object* o = todo.back();
      todo.pop_back();
      if (!o->active_in_hierarchy()) continue;
      for (size_t i = 0; i < o->child_count(); ++i) todo.push_back(&o->child(i));
      const auto* img = o->get<Image>();
      // The children are queued already, so an object without a visible picture still lets theirs
      // count.
      if (!img || !img->sprite || img->color.a <= 0) continue;
      const Rect r = engine->object_to_pixels(*o).bounds(img->local_bounds(true));
      x0 = std::min(x0, r.x), y0 = std::min(y0, r.y), x1 = std::max(x1, r.x + r.w), y1 = std::max(y1, r.y + r.h);
    }
    return {x0, y0, x1 - x0, y1 - y0};
  }
  // Wholly inside the game's part of the window.
  void expect_whole(const std::string& name, const Rect& r) {
    SCOPED_TRACE(name);
    const Vec2 screen = engine->screen_size();
    constexpr float kSlack = 0.5f;
    EXPECT_GE(r.x, -kSlack);
    EXPECT_GE(r.y, -kSlack);
    EXPECT_LE(r.x + r.w, screen.x + kSlack);
    EXPECT_LE(r.y + r.h, screen.y + kSlack);
  }

  void push(SDL_Event e) {
    e.button.windowID = SDL_GetWindowID(desktop->window());
    SDL_PushEvent(&e);
  }
  // A quick click: the press and its release in one batch of window events.
  void click(const std::string& name) {
    const SDL_Point at = centre_in_window(name);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = at.x;
      e.button.y = at.y;
      push(e);
    }
    play(2);
  }
  void wheel(const std::string& over, int notches) {
    const SDL_Point at = centre_in_window(over);
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = SDL_GetWindowID(desktop->window());
    // Negative notches turn the wheel towards the user; preciseY repeats the same amount as a
    // float so that both fields agree.
    e.wheel.y = notches;
    e.wheel.preciseY = static_cast<float>(notches);
    e.wheel.mouseX = at.x;
    e.wheel.mouseY = at.y;
    SDL_PushEvent(&e);
    play(1);
  }

  // Members are destroyed from the last to the first: the audio device goes before the engine
  // whose clock it reads, and the directory goes after both.
  testing_support::TempDir dir;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<Desktop> desktop;
  std::unique_ptr<AudioDevice> audio;
};

TEST_P(GameWindow, EveryControlOfTheHubAndADressUpSceneIsWholeAndAClickAtItsCentreReachesIt) {
  expect_whole_and_reachable({"Play"});
  click("Play");
  wait(2.2);
  expect_whole_and_reachable({"Level1", "Level2", "Level3", "Level4", "Level5", "Level6", "Level7", "Level8",
                              "Settings", "Privacy", "Rate", "MoreApps"});

  click("Level2");
  wait(2.5);
  ASSERT_EQ(engine->active_scene_name(), "DressupMireasa");
  expect_whole_and_reachable({"Done", "SnapShot", "Reset", "Shuffle", "ZoomToggle", "CategoriesPrevious",
                              "CategoriesNext", "Category1", "Category2", "Category3", "Category4"});
  click("Category2");
  wait(0.7);
  expect_whole_and_reachable({"Item0", "Item1", "Item2", "Item3"});
  EXPECT_FALSE(engine->pointer_held());

  // The wheel scrolls the item list and turns the category pages.
  ScrollView& list = *object("ItemList").get<ScrollView>();
  const float top = list.content_position().y;
  wheel("ItemList", -1);
  EXPECT_GT(list.content_position().y, top);
  ScrollSnap& pager = *object("Categories").get<ScrollSnap>();
  wheel("Categories", -1);
  EXPECT_EQ(pager.current_page(), 1);

  click("Done");
  wait(2.2);
  // The name comes from the scene table, where entry 0 is the scene SetUp starts, so Done must
  // lead back to the hub.
  EXPECT_EQ(engine->active_scene_name(), engine->scene_info(0)->name);
}

// The scenes whose world reaches the edges of the reference layout: the face with the remover
// beside it, the hand with its thumb, the bridesmaid and the groom beside the bride.
TEST_P(GameWindow, TheMakeupTheSalonAndThePhotoRoomShowTheirWorldAndControlsWhole) {
  click("Play");
  wait(2.2);
  click("Level1");
  wait(2.5);
  ASSERT_EQ(engine->active_scene_name(), "Makeup");
  expect_whole_and_reachable({"Done", "SnapShot", "Reset", "Shuffle", "Demachiant/Picture", "Category0"});
  click("Done");
  wait(2.2);

  click("Level5");
  wait(2.5);
  ASSERT_EQ(engine->active_scene_name(), "Nails");
  expect_whole_and_reachable({"Done", "SnapShot", "Reset", "Shuffle", "ChangeHandBtn", "CategoriesPrevious",
                              "CategoriesNext", "Category0", "Category1", "Category2"});
  // The click that ends a round turns to the other hand, so both hands get their five nails
  // checked.
  for (int hand = 0; hand < 2; ++hand) {
    SCOPED_TRACE(hand ? "the right hand" : "the left hand");
    for (int j = 0; j < 5; ++j) {
      const std::string nail = "NailPlacer" + std::to_string(j);
      expect_whole(nail, pixels_of(object(nail)));
    }
    click("ChangeHandBtn");
  }
  click("Done");
  wait(2.2);

  click("Level7");
  wait(2.5);
  ASSERT_EQ(engine->active_scene_name(), "Photoroom");
  expect_whole_and_reachable({"Done", "SnapShot", "Reset", "CharBtn"});
  for (const char* figure : {"Pers2", "Mireasa", "Mire"}) expect_whole(figure, drawn(object(figure)));
  click("Done");
  wait(2.2);
  EXPECT_EQ(engine->active_scene_name(), engine->scene_info(0)->name);
}

// The shapes run from a tall strip to a very wide one; 540x960 is exactly 9:16, as 540/9 and
// 960/16 are both 60.
INSTANTIATE_TEST_SUITE_P(Shapes, GameWindow,
                         ::testing::Values(Shape{400, 1000}, Shape{450, 1000}, Shape{540, 960}, Shape{1200, 600},
                                           Shape{2000, 300}),
                         [](const auto& info) {
                           // GoogleTest wants these names unique and made of letters, digits and
                           // underscores, so an x joins the two numbers.
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

}  // namespace
