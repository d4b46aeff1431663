// The game without a mouse: the focus ring over the controls in reach, lifted items carried by
// the keys and put back, and a mouse's click-to-drag.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "photoroom/DragAndDrop.h"
#include "platform/Backend.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Focus.h"
#include "platform/Graphic.h"
#include "platform/ScrollSnap.h"
#include "platform/ScrollView.h"
#include "platform/TapPoint.h"
#include "ring/RingManager.h"
#include "ring/RingSecondaryControler.h"
#include "support/TestGame.h"

using namespace testing_support;

namespace {

namespace keys = eng::keys;

void press(TestGame& g, int key) {
  g.engine->key_down(key);
  g.backend->step();
  g.engine->key_up(key);
  g.backend->step();
}

void hold(TestGame& g, std::vector<int> held, double seconds) {
  for (int k : held) g.engine->key_down(k);
  g.run(seconds);
  for (int k : held) g.engine->key_up(k);
  g.backend->step();
}

eng::Vec2 middle(const eng::Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

std::string focused(TestGame& g) {
  eng::Object* o = g.engine->focus().focused();
  return o ? o->name() : "";
}

// Steers the ring to a control with the arrows, towards it each press, as a player would.
bool focus_to(TestGame& g, const std::string& name) {
  for (int i = 0; i < 20; ++i) {
    eng::Object* f = g.engine->focus().focused();
    if (f && f->name() == name) return true;
    if (!f) {
      press(g, keys::Down);
      continue;
    }
    const eng::Vec2 from = middle(g.screen_rect(*f)), to = middle(g.screen_rect(g.object(name)));
    const float dx = to.x - from.x, dy = to.y - from.y;
    press(g, std::fabs(dx) > std::fabs(dy) ? (dx > 0 ? keys::Right : keys::Left) : (dy > 0 ? keys::Down : keys::Up));
  }
  return false;
}

bool whole_on(const eng::Rect& r, eng::Vec2 screen) {
  return r.w > 0 && r.x >= -0.5f && r.y >= -0.5f && r.x + r.w <= screen.x + 0.5f && r.y + r.h <= screen.y + 0.5f;
}

// The hub after the cover page, as Enter on its Play leaves it.
void to_level_selection(TestGame& g) {
  g.run(0.1);
  press(g, keys::Enter);
  g.run(2.2);
}

TEST(Focus, EnterOnTheCoverPressesPlayAndTheLevelsStartOnTheFirst) {
  TestGame g;
  g.start({720, 1280});
  g.run(0.1);
  EXPECT_EQ(g.engine->focus().ring().w, 0) << "no ring before a key";
  press(g, keys::Enter);
  g.run(2.2);
  EXPECT_FALSE(g.engine->find("Cover"));
  g.backend->step();
  EXPECT_EQ(focused(g), "Level1");
  press(g, keys::Right);
  EXPECT_EQ(focused(g), "Level2");
  press(g, keys::Space);
  g.run(3);
  EXPECT_EQ(g.engine->active_scene_index(), 2);
}

TEST(Focus, AMouseMoveHidesTheRingAndTheNextKeyShowsItAgain) {
  TestGame g;
  g.start({720, 1280});
  to_level_selection(g);
  EXPECT_GT(g.engine->focus().ring().w, 0);
  g.engine->pointer_move({10, 10});
  g.backend->step();
  EXPECT_EQ(g.engine->focus().ring().w, 0);
  press(g, keys::Down);
  EXPECT_EQ(focused(g), "Level3");
  EXPECT_GT(g.engine->focus().ring().w, 0);
}

// A held arrow goes on after a moment, a control at a time, as a held stick does.
TEST(Focus, AHeldArrowOrStickRepeats) {
  TestGame g;
  g.start({720, 1280});
  to_level_selection(g);
  ASSERT_EQ(focused(g), "Level1");
  hold(g, {keys::Down}, 0.3);
  EXPECT_EQ(focused(g), "Level3") << "one step before the repeat";
  hold(g, {keys::Up}, 1);
  EXPECT_EQ(focused(g), "Settings") << "the level selection's top row, then the corner button";
  g.engine->pad_stick({0, -1});
  g.run(1);
  g.engine->pad_stick({0, 0});
  g.run(0.1);
  // One step, the repeat 0.4 s on and then every 0.15 s: five in a second, down the left column.
  EXPECT_EQ(focused(g), "Rate");
}

// Going on past the last item in view scrolls the list to the next one; past the last category
// of a page the pager turns.
TEST(Focus, WithinAListTheRingScrollsItAndAtAPagersEdgeTurnsThePage) {
  TestGame g;
  g.start({720, 1280});
  ASSERT_TRUE(g.open_scene(1));
  g.tap("Category0");
  g.run(1.2);
  ASSERT_TRUE(focus_to(g, "Item0"));
  for (int i = 1; i <= 8; ++i) {
    press(g, keys::Down);
    g.run(0.1);
    const std::string want = "Item" + std::to_string(i);
    ASSERT_EQ(focused(g), want);
    EXPECT_TRUE(eng::tap_point(*g.engine, g.object(want))) << want << " is scrolled into view";
  }

  ASSERT_TRUE(g.open_scene(2));
  auto* pager = g.object("Categories").get<eng::ScrollSnap>();
  ASSERT_TRUE(pager);
  ASSERT_TRUE(focus_to(g, "Category1"));
  int turned = 0;
  for (int c = 2; c <= 8; ++c) {
    const int page = pager->current_page();
    press(g, keys::Right);
    g.run(1);
    const std::string want = "Category" + std::to_string(c);
    ASSERT_EQ(focused(g), want);
    EXPECT_TRUE(eng::tap_point(*g.engine, g.object(want))) << want << " is on the page shown";
    turned += pager->current_page() != page;
  }
  EXPECT_GE(turned, 1);
}

struct Shape {
  int w, h;
};
void PrintTo(const Shape& s, std::ostream* out) { *out << s.w << "x" << s.h; }

struct FocusOnAScreen : ::testing::TestWithParam<Shape> {};

// The ring round every control it can reach on the level selection, and a stone carried into
// each corner of the ring scene, stay whole on screens of every shape.
TEST_P(FocusOnAScreen, TheRingAndALiftedStoneStayWhole) {
  const eng::GameArea area = eng::game_area(GetParam().w, GetParam().h);
  TestGame g;
  g.start({static_cast<float>(area.w), static_cast<float>(area.h)});
  const eng::Vec2 screen = g.engine->screen_size();
  to_level_selection(g);
  for (int key : {keys::Up, keys::Up, keys::Left, keys::Right, keys::Down, keys::Down, keys::Down, keys::Down,
                  keys::Down, keys::Left, keys::Up}) {
    press(g, key);
    const eng::Rect ring = g.engine->focus().ring();
    EXPECT_TRUE(whole_on(ring, screen)) << focused(g);
    const eng::Rect control = g.screen_rect(*g.engine->focus().focused());
    EXPECT_TRUE(ring.x <= control.x && ring.y <= control.y && ring.x + ring.w >= control.x + control.w &&
                ring.y + ring.h >= control.y + control.h)
        << "the ring goes round " << focused(g);
  }

  ASSERT_TRUE(g.open_scene(6));
  g.tap("Category4");
  g.run(1.2);
  ASSERT_TRUE(focus_to(g, "Item2"));
  press(g, keys::Enter);
  ASSERT_TRUE(g.engine->carrying());
  const eng::Object& stone = g.object("DummyPiatra");
  for (auto corner : {std::vector<int>{keys::Left, keys::Up},
                      {keys::Right, keys::Down},
                      {keys::Left, keys::Down},
                      {keys::Right, keys::Up}}) {
    hold(g, corner, 4);
    EXPECT_TRUE(whole_on(g.screen_rect(stone), screen));
    EXPECT_TRUE(whole_on(g.engine->focus().ring(), screen));
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, FocusOnAScreen,
                         ::testing::Values(Shape{720, 1280}, Shape{1080, 1920}, Shape{400, 1000}, Shape{1200, 600},
                                           Shape{540, 960}),
                         [](const auto& info) {
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

// Escape with a stone lifted out of the list and held over the band puts it back: no stone on the
// ring, the list open and free to scroll, the ring scene not left.
TEST(Focus, TheBackKeyPutsALiftedStoneBackBeforeAnythingCloses) {
  TestGame g;
  g.start({720, 1280});
  ASSERT_TRUE(g.open_scene(6));
  g.tap("Category4");
  g.run(1.2);
  ASSERT_TRUE(focus_to(g, "Item2"));
  press(g, keys::Enter);
  hold(g, {keys::Left}, 0.6);
  hold(g, {keys::Down}, 0.45);  // over the band's drop marker, where a drop places the stone
  ASSERT_TRUE(g.engine->find("DummyPiatra"));
  g.engine->back_key();
  g.run(0.3);
  EXPECT_FALSE(g.engine->carrying());
  EXPECT_FALSE(g.engine->find("DummyPiatra"));
  EXPECT_TRUE(game::RingManager::instance->RingStoneSmallLS.empty());
  EXPECT_FALSE(g.engine->find("Stone0"));
  EXPECT_TRUE(game::RingSecondaryControler::instance->IsOn);
  EXPECT_TRUE(game::RingSecondaryControler::instance->SecondaryButtonsScrollRect->enabled());
  EXPECT_EQ(g.engine->active_scene_index(), 6);
  EXPECT_EQ(focused(g), "Item2");
}

TEST(Focus, APutBackFigureStandsWhereAndAsItStood) {
  TestGame g;
  g.start({720, 1280});
  ASSERT_TRUE(g.open_scene(7));
  eng::Object& figure = g.object("Pers2");
  ASSERT_TRUE(focus_to(g, "Pers2"));
  const eng::Vec3 start = figure.position();
  const size_t index = figure.sibling_index();
  press(g, keys::Enter);
  hold(g, {keys::Down}, 0.4);
  EXPECT_LT(figure.position().y, start.y - 0.3f);
  EXPECT_NE(figure.sibling_index(), index) << "a carried figure is drawn over the others";
  g.engine->back_key();
  g.run(0.1);
  EXPECT_EQ(figure.position(), start);
  EXPECT_EQ(figure.sibling_index(), index);
  EXPECT_FALSE(figure.get<game::DragAndDrop>()->isDrag);
  // Carried and dropped with Enter it stays where it was taken.
  press(g, keys::Enter);
  hold(g, {keys::Down}, 0.4);
  press(g, keys::Enter);
  g.run(0.1);
  EXPECT_LT(figure.position().y, start.y - 0.3f);
}

// A scene that goes while the keys carry one of its figures takes the carry with it: the next
// scene starts with the pointer let go.
TEST(Focus, LeavingTheSceneWhileCarryingLetsGo) {
  TestGame g;
  g.start({720, 1280});
  ASSERT_TRUE(g.open_scene(7));
  ASSERT_TRUE(focus_to(g, "Mireasa"));
  press(g, keys::Enter);
  ASSERT_TRUE(g.engine->carrying());
  ASSERT_TRUE(g.open_scene(0));
  EXPECT_FALSE(g.engine->carrying());
  EXPECT_FALSE(g.engine->pointer_held());
  press(g, keys::Enter);  // a press again, not a drop
  EXPECT_FALSE(g.engine->carrying());
}

// The brush carried by the keys paints what a drag along the same path paints: the same file
// and the same sounds.
TEST(Focus, ABrushCarriedByTheKeysPaintsAsADragAlongTheSamePath) {
  struct Run {
    std::string png;
    std::vector<std::string> effects;
  };
  std::vector<eng::Vec2> path;
  auto play = [&path](bool keys_alone) {
    TestGame g;
    g.start({720, 1280});
    EXPECT_TRUE(g.open_scene(1));
    g.tap("Category0");
    g.run(1.2);
    g.tap("Item2");
    g.run(0.6);
    const size_t before = g.effects().size();
    if (keys_alone) {
      EXPECT_TRUE(focus_to(g, "Category0"));
      g.engine->key_down(keys::Enter);
      g.backend->step();
      path.push_back(g.engine->pointer_position());
      g.engine->key_up(keys::Enter);
      for (auto [key, frames] : {std::pair{keys::Up, 50}, {keys::Right, 15}, {keys::Left, 10}}) {
        g.engine->key_down(key);
        for (int i = 0; i < frames; ++i) {
          g.backend->step();
          path.push_back(g.engine->pointer_position());
        }
        g.engine->key_up(key);
      }
      press(g, keys::Enter);
    } else {
      g.engine->pointer_move(path.front());
      g.engine->pointer_down(path.front());
      g.backend->step();
      for (size_t i = 1; i < path.size(); ++i) {
        g.engine->pointer_move(path[i]);
        g.backend->step();
      }
      g.engine->pointer_up();
      g.backend->step();
      g.backend->step();
    }
    g.run(0.5);
    Run r;
    r.effects.assign(g.effects().begin() + static_cast<long>(before), g.effects().end());
    g.tap("Done");
    g.run(2.5);
    std::string error;
    EXPECT_TRUE(eng::read_whole_file(g.data("Makeup0.png"), r.png, &error)) << error;
    return r;
  };
  const Run keyed = play(true);
  ASSERT_GT(path.size(), 60u);
  const Run dragged = play(false);
  EXPECT_FALSE(keyed.png.empty());
  EXPECT_TRUE(keyed.png == dragged.png) << "the painted layers differ";
  EXPECT_EQ(keyed.effects, dragged.effects);
}

// With --click-to-drag a click on a figure lifts it, the mouse carries it with no button held,
// and the next click drops it; without the option a click is a click.
TEST(ClickToDrag, AClickLiftsTheFigureAndTheNextDropsIt) {
  for (bool option : {true, false}) {
    TestGame g;
    g.click_to_drag = option;
    g.start({720, 1280});
    ASSERT_TRUE(g.open_scene(7));
    eng::Object& figure = g.object("Mireasa");
    const eng::Vec3 start = figure.position();
    const eng::Vec2 at = centre_of(*g.engine, figure);
    tap(*g.engine, at);
    EXPECT_EQ(g.engine->carrying(), option);
    for (int i = 1; i <= 20; ++i) {
      g.engine->pointer_move({at.x, at.y - 8.f * i});
      g.backend->step();
    }
    const float moved = start.y - figure.position().y;
    if (option)
      EXPECT_GT(moved, 1) << "carried down with the pointer";
    else
      EXPECT_EQ(moved, 0) << "a plain click moves nothing";
    tap(*g.engine, {at.x, at.y - 160});
    EXPECT_FALSE(g.engine->carrying());
    const eng::Vec3 dropped = figure.position();
    for (int i = 1; i <= 10; ++i) {
      g.engine->pointer_move({at.x, at.y + 8.f * i});
      g.backend->step();
    }
    EXPECT_EQ(figure.position(), dropped) << "dropped, it no longer follows";
  }
}

// The back key during a click-to-drag carry puts the figure back, as it does for the keys.
TEST(ClickToDrag, TheBackKeyPutsTheClickedFigureBack) {
  TestGame g;
  g.click_to_drag = true;
  g.start({720, 1280});
  ASSERT_TRUE(g.open_scene(7));
  eng::Object& figure = g.object("Mireasa");
  const eng::Vec3 start = figure.position();
  const eng::Vec2 at = centre_of(*g.engine, figure);
  tap(*g.engine, at);
  for (int i = 1; i <= 10; ++i) {
    g.engine->pointer_move({at.x, at.y - 10.f * i});
    g.backend->step();
  }
  ASSERT_NE(figure.position(), start);
  g.engine->back_key();
  g.run(0.1);
  EXPECT_EQ(figure.position(), start);
  EXPECT_FALSE(g.engine->carrying());
  EXPECT_EQ(g.engine->active_scene_index(), 7);
}

}  // namespace
