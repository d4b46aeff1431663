/*
 * Checks that tap_point gives the point at which a pointer reaches an object, or says why none
 * does. One scene holds boxes in plain view, past each screen edge and inside or beside masks, and
 * each point found is handed to hit_test so that the two must agree. Vertical directions differ:
 * positions in the scene count up from the parent's centre, tap_point counts down from the top of
 * the screen and hit_test up from its bottom, so the tests subtract y from the screen height in
 * between.
 */
#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Mask.h"
#include "platform/TapPoint.h"
#include "support/TestEngine.h"

using namespace eng;
using namespace testing_support;

namespace {

// A 720 x 1280 screen, so canvas points are screen pixels from the screen's centre.
struct TapPoints : ::testing::Test {
  // Declared before the engine, which is built from options naming this folder and is destroyed
  // first.
  TempDir dir;
  Engine e{options_in(dir)};

  // Places a box by its centre, relative to its parent. The Image gives it a graphic for the hit
  // test to find.
  static Object& box(Object& parent, const std::string& name, Vec2 pos, Vec2 size) {
    Object& o = parent.add_child(name);
    o.rect().size_delta = size;
    o.set_local_position({pos.x, pos.y, 0});
    o.add<Image>();
    return o;
  }

  void SetUp() override {
    e.add_scene({"T",
                 [](Engine& en) {
                   en.create_object("Main Camera").add<Camera>();
                   Object& c = en.create_object("Canvas");
                   c.add<Canvas>();
                   c.add<InputReceiver>();
                   box(c, "Middle", {0, 0}, {100, 100});
                   box(c, "PastLeft", {-400, 0}, {60, 60});
                   box(c, "PastRight", {400, 0}, {60, 60});
                   box(c, "AboveTop", {0, 700}, {60, 60});
                   box(c, "BelowBottom", {0, -700}, {60, 60});
                   // A picture drawn at its own size beside its object's origin: the tap aims at
                   // the picture, not at the object's rectangle.
                   Object& picture = box(c, "Picture", {-200, 300}, {10, 10});
                   auto& img = *picture.get<Image>();
                   img.native = true;
                   // The pivot of -16 puts the picture's lower left corner 16 pixels right of and
                   // above the origin, and half of 64 is 32, so its centre lies 16 + 32 = 48 away
                   // in both directions.
                   img.sprite = Sprite::whole(std::make_shared<Texture>(64, 64, Color32{0, 0, 0, 255}), {-16, -16});

                   // The strip reaches 200 to each side of its centre, so a child centred at 300
                   // lies outside the mask.
                   Object& strip = box(c, "Strip", {0, -300}, {400, 100});
                   strip.add<Mask>();
                   box(strip, "InStrip", {0, 0}, {80, 60});
                   box(strip, "BesideStrip", {300, 0}, {80, 60});
                   // Masks nest: the outer one cuts what the wider inner one lets through.
                   Object& outer = box(c, "Outer", {0, 300}, {200, 200});
                   outer.add<Mask>();
                   // Inner reaches 300 to each side and Outer only 100, so the child at 250 passes
                   // the inner mask and is cut by the outer one.
                   Object& inner = box(outer, "Inner", {0, 0}, {600, 100});
                   inner.add<Mask>();
                   box(inner, "InBoth", {-50, 0}, {40, 40});
                   box(inner, "InInnerOnly", {250, 0}, {40, 40});
                   // A switched-off mask clips nothing.
                   Object& loose = box(c, "Loose", {0, -500}, {100, 100});
                   loose.add<Mask>().set_enabled(false);
                   box(loose, "BesideLoose", {250, 0}, {40, 40});
                 },
                 {}});
    e.start_scene(0);
    e.step(1.0 / 60);
  }
};

TEST_F(TapPoints, APlayerReachesWhatShowsAndNothingOffTheScreenOrBehindAMask) {
  struct Case {
    const char* name;
    Vec2 at;          // expected, screen pixels from the top-left
    const char* why;  // empty: reachable
  };
  // The screen centre is (360, 640). InBoth sits 50 left of it and 300 above, so it is expected at
  // (310, 340).
  const Case cases[] = {
      {"Middle", {360, 640}, ""},
      {"Picture", {360 - 200 + 48, 640 - 300 - 48}, ""},
      {"InStrip", {360, 940}, ""},
      {"InBoth", {310, 340}, ""},
      {"BesideLoose", {610, 1140}, ""},
      {"PastLeft", {-40, 640}, "\"PastLeft\" cannot be tapped: its centre (-40.0, 640.0) is off the 720 x 1280 screen"},
      {"PastRight", {760, 640}, "is off the 720 x 1280 screen"},
      {"AboveTop", {360, -60}, "is off the 720 x 1280 screen"},
      {"BelowBottom", {360, 1340}, "is off the 720 x 1280 screen"},
      {"BesideStrip",
       {660, 940},
       "\"BesideStrip\" cannot be tapped: its centre (660.0, 940.0) is clipped by the mask of \"Strip\""},
      {"InInnerOnly", {610, 340}, "is clipped by the mask of \"Outer\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Object& o = *e.find(c.name);
    std::string why;
    const auto at = tap_point(e, o, &why);
    // The reason is matched as a part of the message, so a case may give just its end.
    if (*c.why) {
      EXPECT_FALSE(at);
      EXPECT_NE(why.find(c.why), std::string::npos) << why;
      continue;
    }
    ASSERT_TRUE(at) << why;
    EXPECT_FLOAT_EQ(at->x, c.at.x);
    EXPECT_FLOAT_EQ(at->y, c.at.y);
    // The pointer's own hit test finds the object there.
    const Graphic* hit = e.hit_test({at->x, e.screen_size().y - at->y});
    EXPECT_EQ(hit ? &hit->object() : nullptr, &o);
  }
}

TEST_F(TapPoints, WhatAMaskHidesTheHitTestMissesAndScrollingItInMakesItTappable) {
  Object& beside = *e.find("BesideStrip");
  std::string why;
  ASSERT_FALSE(tap_point(e, beside, &why));
  // The point 940 from the top is 1280 - 940 = 340 from the bottom.
  const Graphic* hit = e.hit_test({660, 1280 - 940});
  EXPECT_NE(hit ? &hit->object() : nullptr, &beside) << "the mask should keep the pointer from it";

  // The box now spans 80 to 160, inside the strip's 200, and is expected at x = 360 + 120 = 480.
  // No step follows, so the move must count at once.
  beside.set_local_position({120, 0, 0});  // as a scroll view would move its content
  const auto at = tap_point(e, beside, &why);
  ASSERT_TRUE(at) << why;
  EXPECT_FLOAT_EQ(at->x, 480);
  hit = e.hit_test({at->x, 1280 - at->y});
  EXPECT_EQ(hit ? &hit->object() : nullptr, &beside);
}

}  // namespace
