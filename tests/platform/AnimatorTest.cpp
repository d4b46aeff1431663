/*
 * Checks the animator on a small scene where an Animator on the root moves a child panel through
 * keyframed states. The fixture builds the states and transitions; each test switches state by a
 * parameter or by play(), steps fixed frames of 1/60 second and compares the panel's pose. The
 * first step after a switch shows time 0, so n steps advance the state by n - 1 frames.
 */
#include <gtest/gtest.h>

#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Log.h"
#include "support/TestEngine.h"

using namespace eng;
using namespace testing_support;

namespace {

struct Anim : ::testing::Test {
  // Declared before the engine, which takes its options from it and must be destroyed first.
  TempDir dir;
  Engine e{options_in(dir)};
  Animator* anim = nullptr;
  Object* panel = nullptr;
  int loops = 0;

  void SetUp() override {
    // The builder runs inside start_scene, so anim and panel are usable as soon as SetUp returns.
    e.add_scene(
        {"T",
         [this](Engine& en) {
           Object& root = en.create_object("Root");
           panel = &root.add_child("Panel");
           panel->add<Image>();
           anim = &root.add<Animator>();
           // Added first and therefore the state the animator starts in.
           anim->add_state({"Idle", 1, false, {}, {}});
           anim->add_state({"SecOn",
                            0.5f,
                            false,
                            {{"Panel", AnimProperty::PositionX, {{0, -300}, {0.5f, 0}}},
                             {"Panel", AnimProperty::ColorA, {{0, 0}, {0.5f, 1}}}},
                            {}});
           anim->add_state({"SecOff", 0.5f, false, {{"Panel", AnimProperty::PositionX, {{0, 0}, {0.5f, -300}}}}, {}});
           anim->add_state({"Loop", 1, true, {}, {{1.0f, [this] { ++loops; }}}});
           anim->add_state({"ToCentre", 1, false, {{"Panel", AnimProperty::AnchorX, {{0, 1}, {1, 0.5f}}}}, {}});
           // A wobble that hands over to a state without tracks at its end.
           anim->add_state({"Wobble",
                            0.5f,
                            false,
                            {{"Panel", AnimProperty::Rotation, {{0, 0}, {0.1f, -12}, {0.4f, -5}, {0.5f, 0}}}},
                            {{0.5f, [this] { anim->play("Idle", 0, 0); }}}});
           // An empty source lets this leave a state it does not name, such as Idle. It does not
           // restart SecOn while isOn stays true.
           anim->add_transition({"", "SecOn", {{"isOn", true}}, -1});
           anim->add_transition({"SecOn", "SecOff", {{"isOn", false}}, -1});
         },
         {}});
    e.start_scene(0);
  }
};

}  // namespace

TEST_F(Anim, BoolParametersDriveTransitionsAndTracksMoveTheTarget) {
  frames(e, 2);
  EXPECT_TRUE(anim->is_in_state("Idle"));
  anim->set_bool("isOn", true);
  e.step(1.0 / 60);
  EXPECT_TRUE(anim->is_in_state("SecOn"));
  EXPECT_FLOAT_EQ(panel->local_position().x, -300);
  frames(e, 30);
  EXPECT_FLOAT_EQ(panel->local_position().x, 0);
  EXPECT_FLOAT_EQ(panel->get<Image>()->color.a, 1);
  anim->set_bool("isOn", false);
  // One frame for the switch and 15 of movement make 0.25 of 0.5 seconds, halfway to -300. The
  // tolerance of 12 is slightly more than one frame's 10 units.
  frames(e, 16);
  EXPECT_TRUE(anim->is_in_state("SecOff"));
  EXPECT_NEAR(panel->local_position().x, -150, 12);
}

// A point that moves from the right edge to the centre, whatever the screen's width.
TEST_F(Anim, AnAnchorTrackSlidesBothHorizontalAnchors) {
  frames(e, 1);
  anim->play("ToCentre");
  e.step(1.0 / 60);
  EXPECT_FLOAT_EQ(panel->rect().anchor_min.x, 1);
  EXPECT_FLOAT_EQ(panel->rect().anchor_max.x, 1);
  frames(e, 30);
  // After half of the one second the anchor is midway between 1 and 0.5.
  EXPECT_NEAR(panel->rect().anchor_min.x, 0.75f, 0.01f);
  EXPECT_FLOAT_EQ(panel->rect().anchor_min.x, panel->rect().anchor_max.x);
  EXPECT_FLOAT_EQ(panel->rect().anchor_min.y, 0.5f) << "the vertical anchors untouched";
  frames(e, 40);
  EXPECT_FLOAT_EQ(panel->rect().anchor_max.x, 0.5f);
}

// The frame that reaches the end of a state shows its last pose, even when an event at that
// moment switches to a state that moves nothing.
TEST_F(Anim, AStateLeftByItsLastEventEndsOnItsLastPose) {
  frames(e, 1);
  anim->play("Wobble");
  frames(e, 12);
  // About 0.18 seconds in, between the keys of -12 and -5.
  EXPECT_LT(panel->local_rotation(), -5) << "wobbling";
  frames(e, 30);
  EXPECT_TRUE(anim->is_in_state("Idle"));
  // Idle has no tracks, so a tilt left over at the switch would stay for good.
  EXPECT_EQ(panel->local_rotation(), 0) << "upright again";
}

TEST_F(Anim, NormalisedTimeGrowsPastOneAndLengthFollowsSpeed) {
  anim->set_bool("isOn", true);  // keeps SecOn from leaving for SecOff
  anim->play("SecOn");
  e.step(1.0 / 60);
  EXPECT_FLOAT_EQ(anim->normalized_time(), 0);
  frames(e, 15);
  EXPECT_NEAR(anim->normalized_time(), 0.5f, 1e-4);
  EXPECT_FLOAT_EQ(anim->state_length(), 0.5f);
  frames(e, 30);
  // 45 frames are 0.75 seconds, divided by the length 0.5; the value is neither clamped nor
  // wrapped.
  EXPECT_NEAR(anim->normalized_time(), 1.5f, 1e-4) << "\"still animating\" checks compare against it";
  anim->speed = 2;
  EXPECT_FLOAT_EQ(anim->state_length(), 0.25f);
  anim->play("SecOn", 0, 0.5f);
  e.step(1.0 / 60);
  // Half of the state's length lies midway between -300 and 0.
  EXPECT_NEAR(panel->local_position().x, -150, 1e-3) << "play from a normalised time";
  anim->speed = 0;
  frames(e, 10);
  EXPECT_NEAR(anim->normalized_time(), 0.5f, 1e-4) << "speed 0 holds the pose";
}

TEST_F(Anim, EventsFireOncePerLoop) {
  anim->play("Loop");
  // The extra two frames carry the time just past 3 seconds, so rounding cannot lose the third
  // event, and the fourth is far off.
  frames(e, 60 * 3 + 2);
  EXPECT_EQ(loops, 3);
}

TEST_F(Anim, AnUnknownStateIsLoggedAndIgnored) {
  anim->play("Nope");
  EXPECT_TRUE(e.log().contains("has no state Nope"));
  // The failed play() must leave the current state running.
  EXPECT_TRUE(anim->is_in_state("Idle"));
}
