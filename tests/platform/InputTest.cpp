/*
 * Queues pointer and back-key events on an engine, steps it frame by frame, and checks which
 * buttons fire and what the polled state reports. The Taps fixture builds one canvas whose buttons
 * append their own names to a shared list, so a test sends input and then compares that list.
 * Events take effect in a step, not when they are queued. The last test needs no canvas and checks
 * the camera's mapping between world and screen.
 */
#include <gtest/gtest.h>

#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "support/TestEngine.h"

using namespace eng;
using namespace testing_support;

namespace {

struct Taps : ::testing::Test {
  // Declared before the engine, which takes its options from it, so the directory also outlives
  // the engine.
  TempDir dir;
  Engine e{options_in(dir)};
  std::vector<std::string> clicks;
  Object* canvas = nullptr;

  Button& button(Object& parent, const std::string& name, Vec2 pos, Vec2 size) {
    Object& o = parent.add_child(name);
    o.rect().size_delta = size;
    o.set_local_position({pos.x, pos.y, 0});
    o.add<Image>();
    auto& b = o.add<Button>();
    // The name is captured by copy because the parameter is a reference that may be gone by the
    // time a click arrives.
    b.add_listener([this, name] { clicks.push_back(name); });
    return b;
  }

  void SetUp() override {
    e.add_scene({"T",
                 [this](Engine& en) {
                   en.create_object("Main Camera").add<Camera>();
                   Object& c = en.create_object("Canvas");
                   canvas = &c;
                   c.add<Canvas>();
                   c.add<InputReceiver>();
                   button(c, "Under", {0, 0}, {400, 400});
                   button(c, "Over", {100, 0}, {200, 200});  // later sibling: drawn on top
                   // A picture without a handler passes the press to its button.
                   Button& withIcon = button(c, "WithIcon", {0, -500}, {200, 100});
                   Object& icon = withIcon.object().add_child("Icon");
                   icon.rect().size_delta = {50, 50};
                   icon.add<Image>();
                 },
                 {}});
    e.start_scene(0);
    e.step(1.0 / 60);
  }
  // The name must belong to an active object: find gives null for others, and the result is
  // dereferenced here.
  Vec2 at(const char* name) { return centre_of(e, *e.find(name)); }
};

}  // namespace

TEST_F(Taps, TheTopmostTargetGetsTheClick) {
  tap(e, at("Over"));
  // 150 to the left of Under's centre is clear of Over, so Under is the topmost target there.
  tap(e, {at("Under").x - 150, at("Under").y});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Over", "Under"}));
}

TEST_F(Taps, APressOnAChildPictureReachesItsButton) {
  tap(e, at("Icon"));
  EXPECT_EQ(clicks, std::vector<std::string>{"WithIcon"});
}

TEST_F(Taps, ASwitchedOffInputReceiverOrADisabledButtonIgnoresThePointer) {
  canvas->get<InputReceiver>()->set_enabled(false);
  tap(e, at("Over"));
  EXPECT_TRUE(clicks.empty());
  canvas->get<InputReceiver>()->set_enabled(true);
  e.find("Over")->get<Button>()->set_interactable(false);
  tap(e, at("Over"));
  EXPECT_TRUE(clicks.empty()) << "a disabled button on top still catches the pointer";
  e.find("Over")->get<Button>()->set_interactable(true);
  // Exactly one entry also shows that the two ignored taps were dropped and not delivered late.
  tap(e, at("Over"));
  EXPECT_EQ(clicks, std::vector<std::string>{"Over"});
}

TEST_F(Taps, ReleasingElsewhereIsNoClickAndThePointerStateIsPolled) {
  e.pointer_move(at("Over"));
  e.pointer_down(at("Over"));
  e.step(1.0 / 60);
  EXPECT_TRUE(e.pointer_went_down());
  EXPECT_TRUE(e.pointer_held());
  // pointer_up takes no position, so the move beforehand decides where the release lands.
  e.pointer_move({5, 5});
  e.pointer_up();
  e.step(1.0 / 60);
  EXPECT_TRUE(e.pointer_went_up());
  EXPECT_FALSE(e.pointer_held());
  EXPECT_TRUE(clicks.empty());
  e.step(1.0 / 60);
  EXPECT_FALSE(e.pointer_went_up()) << "edges last one frame";
}

TEST_F(Taps, APressAndReleaseQueuedTogetherClickAndLeaveNothingHeld) {
  // A quick click: both arrive before the frame. The press is held for that frame, the
  // release follows at the next, and the button fires.
  e.pointer_move(at("Over"));
  e.pointer_down(at("Over"));
  e.pointer_up();
  e.pointer_move(at("Icon"));
  e.pointer_down(at("Icon"));
  e.pointer_up();
  struct Frame {
    bool down, held, up;
    std::vector<std::string> clicks;
  };
  // Expected state after each step, with clicks accumulating. In the second frame all three flags
  // are true, because Over's release and the press on Icon land together. Icon's own release waits
  // for the third, and the fourth is idle.
  const Frame frames[] = {{true, true, false, {}},
                          {true, true, true, {"Over"}},
                          {false, false, true, {"Over", "WithIcon"}},
                          {false, false, false, {"Over", "WithIcon"}}};
  for (const Frame& f : frames) {
    e.step(1.0 / 60);
    EXPECT_EQ(e.pointer_went_down(), f.down);
    EXPECT_EQ(e.pointer_held(), f.held);
    EXPECT_EQ(e.pointer_went_up(), f.up);
    EXPECT_EQ(clicks, f.clicks);
  }
}

TEST_F(Taps, TheBackKeyIsSeenInTheNextFrameOnly) {
  e.back_key();
  // The key is only queued so far; the step below makes it visible.
  EXPECT_FALSE(e.back_pressed());
  e.step(1.0 / 60);
  EXPECT_TRUE(e.back_pressed());
  e.step(1.0 / 60);
  EXPECT_FALSE(e.back_pressed());
}

TEST(Camera, WorldAndScreenMapBothWays) {
  TempDir dir;
  auto o = options_in(dir);
  o.screen = {1080, 1920};
  Engine e(o);
  Camera* cam = nullptr;
  e.add_scene({"T",
               [&](Engine& en) {
                 Object& c = en.create_object("Main Camera");
                 c.set_local_position({1, 2, -10});
                 cam = &c.add<Camera>();
               },
               {}});
  e.start_scene(0);
  EXPECT_FLOAT_EQ(cam->aspect(), 0.5625f);
  // The camera stands at x 1, y 2, so that point lands mid-screen: 1080 / 2 and 1920 / 2.
  const Vec2 centre = cam->world_to_screen({1, 2, 0});
  EXPECT_FLOAT_EQ(centre.x, 540);
  EXPECT_FLOAT_EQ(centre.y, 960);
  const Vec2 top = cam->world_to_screen({1, 7, 0});  // orthographic size 5: top edge
  EXPECT_FLOAT_EQ(top.y, 1920);
  const Vec3 back = cam->screen_to_world({0, 0});
  // Half the view is 5 high and 5 * 0.5625 = 2.8125 wide, so the bottom-left corner is x 1 -
  // 2.8125 = -1.8125, y 2 - 5 = -3.
  EXPECT_NEAR(back.x, 1 - 5 * 0.5625f, 1e-4);
  EXPECT_NEAR(back.y, -3, 1e-4);
}
