/*
 * Plays the ring scene through a real engine run in a test: taps, drags and held buttons go in as
 * pointer events, game time is advanced by hand, and the results are read from the manager's
 * lists, the scene objects, the log and the saved Ring.txt. The Ring fixture enters the scene and
 * turns places in the stone layer into screen points; RingOnAScreen repeats a check on several
 * window sizes and RingUndo repeats one over a table of steps. Nothing moves between calls to run,
 * so each slide, fade or drop needs its wait before it is checked. A small stone lives in two
 * parallel lists, (x, y, kind) and (scale, turn), and in an object named after its index, and many
 * tests check that these agree.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "core/DataManager.h"
#include "core/LoadSceneManager.h"
#include "core/ParticleManager.h"
#include "core/Scenes.h"
#include "core/TranzitieScript.h"
#include "core/UndoSteps.h"
#include "platform/Animator.h"
#include "platform/Backend.h"
#include "platform/Button.h"
#include "platform/DataFolder.h"
#include "platform/Files.h"
#include "platform/Graphic.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Particles.h"
#include "platform/Resources.h"
#include "platform/TapPoint.h"
#include "platform/WidgetSupport.h"
#include "ring/OptiuniPietreController.h"
#include "ring/RingManager.h"
#include "ring/RingSecondaryControler.h"
#include "ring/SmallStoneScript.h"
#include "support/TestGame.h"

using namespace testing_support;
using namespace game;
using eng::Vec2;
using eng::Vec3;

namespace {

struct Ring : ::testing::Test {
  TestGame g;
  // Starts the engine only when the test has not done so, which lets RingOnAScreen pick its own
  // window size first. The three seconds after LoadScene outlast the transition; the second check
  // confirms it, since a tap during a transition would not test the ring.
  RingManager& enter() {
    if (!g.engine) g.start({720, 1280});
    g.run(0.1);
    LoadSceneManager::instance->LoadScene(kRing, true);
    g.run(3);
    EXPECT_EQ(g.engine->active_scene_index(), kRing);
    EXPECT_FALSE(TranzitieScript::ClassicTranzitionIsOn) << "the scene is open for input";
    return *RingManager::instance;
  }
  RingManager& m() { return *RingManager::instance; }
  OptiuniPietreController& panel() { return *OptiuniPietreController::instance; }
  // Gives an empty string when there is no image or no sprite, so a missing picture fails a
  // comparison with a catalogue path instead of crashing the test.
  std::string picture(const eng::Image* img) { return img && img->sprite ? img->sprite->path : ""; }
  bool shown(const eng::Image* img) { return img && img->object().active_in_hierarchy(); }
  bool interactable(const std::string& name) { return g.object(name).get<eng::Button>()->interactable(); }
  // The wait covers the panel sliding out and back in. Without it the next tap would fall into the
  // slide, where category taps are ignored.
  void open(int m) {
    g.tap("Category" + std::to_string(m));
    g.run(1.2);
  }
  // Presses `from` and moves the pointer in steps to the screen point `to`, then lets go.
  void drag(const std::string& from, Vec2 to, int steps = 12) {
    // The start is read once, before the press, so the path stays a straight line even though the
    // dragged object moves along with the pointer.
    const Vec2 start = centre_of(*g.engine, g.object(from));
    g.engine->pointer_move(start);
    g.engine->pointer_down(start);
    // The press gets a frame of its own before the first move, so the two are not seen in the same
    // frame.
    g.run(1.0 / 60);
    for (int i = 1; i <= steps; ++i) {
      // An even step along the line each frame: from x = 100 to x = 220 in 12 steps the pointer
      // moves 10 pixels a frame, and the last step, i == steps, lands exactly on the target.
      g.engine->pointer_move({start.x + (to.x - start.x) * i / steps, start.y + (to.y - start.y) * i / steps});
      g.run(1.0 / 60);
    }
    g.engine->pointer_up();
    g.run(0.1);
  }
  Vec2 at(const std::string& name) { return centre_of(*g.engine, g.object(name)); }
  // The screen point of a place in the stone layer.
  Vec2 layer_point(Vec2 local) {
    const eng::Affine to_px = g.engine->object_to_pixels(*m().RingStoneSmallParent);
    const Vec2 px = to_px.apply(local);
    // The transform gives pixels counted from the top, while the pointer counts from the bottom,
    // so y is flipped: on a screen 1280 high, 300 from the top becomes 980.
    return {px.x, g.engine->screen_size().y - px.y};
  }
  // A stone of `kind` dragged out of the panel to a place in the stone layer.
  void place(int kind, Vec2 local) { drag("Item" + std::to_string(kind), layer_point(local)); }
  // Looks the stone up by name at each call. Names follow the list index, so after a deletion the
  // same number can mean another stone; a reference kept from before would not follow that.
  eng::Object& stone(int i) { return g.object("Stone" + std::to_string(i)); }
  // Holds a control down for `frames` frames.
  void hold(const std::string& name, int frames) {
    // The point is taken before the press and kept, so the pointer rests on the control for the
    // whole hold. Thirty frames are half a second of game time.
    const Vec2 p = at(name);
    g.engine->pointer_move(p);
    g.engine->pointer_down(p);
    for (int i = 0; i < frames; ++i) g.run(1.0 / 60);
    g.engine->pointer_up();
    g.run(1.0 / 60);
  }
};

}  // namespace

TEST_F(Ring, ThePlacementTestAllowsTheBandAndProposesAStepBackIntoIt) {
  auto& r = enter();
  struct Case {
    // The place to test, in the stone layer's units, followed by the expected answer and the
    // expected AddedDirection, which verifyPosition leaves behind as a second result.
    Vec2 p;
    bool allowed;
    Vec2 step;
    const char* line;  // the refusal's log line, or none
  };
  // The cases share one manager, so their order matters: (-100, -40) comes right after a refusal
  // that proposed (0, 0.5) and expects (0, 0), which shows that an old proposal does not survive
  // an allowed place. The same holds for (170, -50) after the two refusals that proposed (0,
  // -0.5).
  const Case cases[] = {
      {{0, -50}, true, {0, 0}, nullptr},                        // the centre line, no band test
      {{1, -50}, false, {0, 0.5f}, "1  //  -50 down - right"},  // below the band
      {{-100, -40}, true, {0, 0}, nullptr},                     // b = 60
      {{100, -20}, false, {0, -0.5f}, "100  //  -20 up - right"},
      {{-100, -20}, false, {0, -0.5f}, "-100  //  -20 up - left"},
      {{170, -50}, false, {0, 0}, nullptr},  // beyond the strip: no label
      {{0, 1}, false, {0, 0}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.p.x) + ", " + std::to_string(c.p.y));
    // The log keeps growing over the cases, so each one compares with the count just before its
    // own call.
    const size_t lines = g.engine->log().lines().size();
    EXPECT_EQ(r.verifyPosition(c.p.x, c.p.y), c.allowed);
    EXPECT_EQ(r.AddedDirection, c.step);
    const auto all = g.engine->log().lines();
    if (c.line) {
      // Must hold before the last line is read: it proves that the line is new and not left over
      // from an earlier case.
      ASSERT_EQ(all.size(), lines + 1);
      EXPECT_NE(all.back().find(c.line), std::string::npos) << all.back();
    } else {
      EXPECT_EQ(all.size(), lines) << "no label for the outer limits";
    }
  }
}

// Band pictures are numbered 9 * shape + colour, with 0 for the default of either. Shape 2 with
// colour 4 is 9 * 2 + 4 = 22, and shape 2 with its default colour is 18. Big stones have no
// picture for "none", so item 8 is entry 7 of their list.
TEST_F(Ring, AFreshRingIsTheDefaultBandAndTheCategoriesPutItemsOnAndTakeThemOff) {
  auto& r = enter();
  const auto& cat = *r.RingData;
  EXPECT_EQ(picture(r.RingTop), cat.FrontSprites[0]);
  EXPECT_EQ(picture(r.RingBase), cat.BackSprites[0]);
  EXPECT_FALSE(shown(r.RingStoneBig));
  EXPECT_FALSE(interactable("Reset"));
  // No category is open yet; -1 stands for that, as the categories are counted from 1.
  EXPECT_EQ(RingManager::MainIndex, -1);

  open(1);
  g.tap("Item2");  // shape 2
  open(2);
  EXPECT_EQ(g.effects().back(), "Sounds/categorii") << "the panel slid out and in with the new pictures";
  g.tap("Item4");  // colour 4 with shape 2
  EXPECT_EQ(picture(r.RingTop), cat.FrontSprites[22]);
  EXPECT_EQ(picture(r.RingBase), cat.BackSprites[22]);
  EXPECT_EQ(g.effects().back(), "Sounds/particule");
  EXPECT_TRUE(interactable("Reset"));
  // Taken before the second tap, because the last sound alone could not tell a repeated sound from
  // silence.
  const size_t sounds = g.effects().size();
  g.tap("Item4");  // again: the default colour of shape 2
  EXPECT_EQ(picture(r.RingTop), cat.FrontSprites[18]);
  EXPECT_EQ(g.effects().size(), sounds) << "taking an item off makes no sound";
  EXPECT_FALSE(RingSecondaryControler::instance->Glow->active_in_hierarchy());

  open(3);
  // Four items show; the arrow pages the other four into view.
  EXPECT_THROW(g.tap("Item8"), std::runtime_error);
  // The first page has nothing before it, so the arrow back is off until the list has been paged
  // on.
  EXPECT_FALSE(interactable("UpOrLeft"));
  g.tap("DownOrRight");
  g.run(1);
  EXPECT_TRUE(interactable("UpOrLeft"));
  g.tap("Item8");
  EXPECT_EQ(picture(r.RingStoneBig), cat.BigStones[7]);
  g.tap("Item8");
  EXPECT_FALSE(shown(r.RingStoneBig));
  open(1);
  // SecondaryIndex counts from 1 like the items: 2 is the shape chosen at the start, still on the
  // ring after the visits to the other categories.
  EXPECT_EQ(RingManager::SecondaryIndex, 2) << "the glow marks the shape on the ring";
  EXPECT_TRUE(RingSecondaryControler::instance->Glow->active_in_hierarchy());

  // The same category again, or any during a slide, does nothing.
  g.tap("Category1");
  EXPECT_FALSE(RingSecondaryControler::instance->IsAnimating);
  g.tap("Category3");
  // Stops in the middle of the slide that Category3 began. The tap on Category2 then has to be
  // dropped, not queued, and MainIndex stays 3.
  g.run(0.1);
  g.tap("Category2");
  EXPECT_EQ(RingManager::MainIndex, 3);
}

// Follows one ring from the first choice to the file. Ring.txt holds colour, shape and big stone
// on a line each, then one line per small stone: x, y, kind, scale, turn. Here that is 3, 0 (no
// shape chosen), 1 and a single stone line, four lines in all.
TEST_F(Ring, TheRoadSavesTheRingWithAStoneAtTheDropMarker) {
  auto& r = enter();
  open(2);
  g.tap("Item3");
  open(3);
  g.tap("Item1");
  open(4);
  const size_t before = g.effects().size();
  g.tap("Item4");  // a small stone is dragged, never pressed
  EXPECT_TRUE(r.RingStoneSmallLS.empty());
  EXPECT_EQ(g.effects().size(), before);
  drag("Item2", at("DummyImage"));
  ASSERT_EQ(r.RingStoneSmallLS.size(), 1u);
  // The entry is (scale, turn in degrees), kept at the same index as the stone's place in
  // RingStoneSmallLS.
  EXPECT_EQ(r.RingStoneSmallParametersLS[0], (Vec2{1, 0})) << "placed at scale 1, unturned";
  EXPECT_EQ(stone(0).get<SmallStoneScript>()->index, 0);
  EXPECT_EQ(panel().CurrentPiatra, stone(0).get<eng::Image>()) << "the new stone is current";
  g.run(0.6);
  EXPECT_LT(panel().CurrentPiatra->color.a, 1) << "and pulses";
  EXPECT_GE(panel().CurrentPiatra->color.a, panel().Alphathreshold);
  // One press adds 0.25 to the scale and one turn to the left adds 3 degrees, which gives the 1.25
  // and 3 expected in the file.
  g.tap("ZoomInBtn");
  g.tap("RotateLeftBtn");
  g.tap("Done");
  g.run(2.5);
  EXPECT_EQ(g.engine->active_scene_index(), kHub);
  // The file is read only after the pause, once the scene has been left.
  g.engine->pause(true);
  std::vector<std::string> lines;
  ASSERT_TRUE(g.engine->data().read_lines("Ring.txt", lines));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "3");
  EXPECT_EQ(lines[1], "0");
  EXPECT_EQ(lines[2], "1");
  float v[5];
  // All five fields must be read before the array is used, since sscanf leaves the entries it
  // could not fill unset.
  ASSERT_EQ(std::sscanf(lines[3].c_str(), "%f,%f,%f,%f,%f", &v[0], &v[1], &v[2], &v[3], &v[4]), 5) << lines[3];
  EXPECT_NEAR(v[0], 0, 0.6f) << "at the marker, within a screen pixel";
  EXPECT_NEAR(v[1], -15, 0.6f);
  EXPECT_EQ(v[2], 2);
  EXPECT_EQ(v[3], 1.25f);
  EXPECT_EQ(v[4], 3);
}

TEST_F(Ring, AStoneIsDroppedByItsWholeUnitsAndKeepsTheExactPlace) {
  auto& r = enter();
  open(4);
  place(3, {-40, -30});
  ASSERT_EQ(r.RingStoneSmallLS.size(), 1u);
  // Pressed, moved to (0.6, -45.2) and let go without the pointer moving: the test reads
  // (0, -45), on the centre line, where (0.6, -45.2) itself lies below the band.
  const Vec2 p = at("Stone0");
  g.engine->pointer_move(p);
  g.engine->pointer_down(p);
  g.run(1.0 / 60);
  // Sets the place directly while the stone is held. Cutting off the fraction turns 0.6 into 0,
  // where rounding would give 1, so this value tells the two apart; the list must still receive
  // the uncut numbers.
  stone(0).set_local_position({0.6f, -45.2f, 0});
  g.run(1.0 / 60);
  g.engine->pointer_up();
  g.run(1.0 / 60);
  // The third number is the stone's kind, not a depth: the object itself sits at z = 0.
  EXPECT_EQ(r.RingStoneSmallLS[0], (Vec3{0.6f, -45.2f, 3}));
  // Confirms the premise of the test: judged by its exact place, this stone would have been
  // refused.
  EXPECT_FALSE(r.verifyPosition(0.6f, -45.2f));

  // Dropped outside the band: back where its drag began, the list unchanged.
  const Vec3 start = stone(0).position();
  drag("Stone0", layer_point({-150, -5}));
  EXPECT_NEAR(stone(0).position().x, start.x, 1e-5f);
  EXPECT_NEAR(stone(0).position().y, start.y, 1e-5f);
  EXPECT_EQ(r.RingStoneSmallLS[0], (Vec3{0.6f, -45.2f, 3}));
}

// Removes the middle one of kinds 1, 2 and 4. The kind 4 stone then has to move from index 2 to 1
// in both lists, in its script and in its object name together, or later edits would be stored
// under the wrong stone.
TEST_F(Ring, TheTrashCanTakesAStoneAndTheLaterOnesMoveDown) {
  auto& r = enter();
  open(4);
  place(1, {-100, -40});
  place(2, {0, -15});
  place(4, {100, -40});
  ASSERT_EQ(r.RingStoneSmallLS.size(), 3u);
  drag("Stone1", at("TrashCan"));
  g.run(0.1);
  ASSERT_EQ(r.RingStoneSmallLS.size(), 2u);
  // The parameter list has to shrink along with the places; the two are matched by index alone.
  EXPECT_EQ(r.RingStoneSmallParametersLS.size(), 2u);
  EXPECT_EQ(r.RingStoneSmallLS[1].z, 4) << "the third stone is the second now";
  EXPECT_EQ(stone(1).get<SmallStoneScript>()->index, 1) << "renamed after its new index";
  EXPECT_EQ(g.engine->find("Stone2"), nullptr);
  EXPECT_EQ(panel().CurrentPiatra, nullptr) << "the trashed stone is not current";
  EXPECT_FALSE(panel().IsPanelShowing());

  // The moved-down stone made current and moved stores its place at its new entry.
  g.tap("Stone1");
  // The move buttons can be tapped once the options panel has slid in.
  g.run(0.6);
  g.tap("MoveUpBtn");
  g.run(0.1);
  const Vec3 now = stone(1).local_position();
  EXPECT_EQ(r.RingStoneSmallLS[1], (Vec3{now.x, now.y, 4}));
  EXPECT_GT(now.y, -40.5f) << "a tap on a move button steps it up";
  EXPECT_EQ(r.RingStoneSmallLS[0].z, 1) << "the first stone is untouched";
}

TEST_F(Ring, AHeldSidewaysMoveSlidesAlongTheBandAndStopsAtItsEnd) {
  auto& r = enter();
  open(4);
  place(2, {40, -7.5f});
  ASSERT_EQ(r.RingStoneSmallLS.size(), 1u);
  g.run(0.6);  // the options panel slides in
  // Read from the object rather than taken as -7.5, because a drop lands on a screen pixel and can
  // differ a little from the place asked for.
  const float y0 = stone(0).local_position().y;
  hold("MoveRightBtn", 30);
  const Vec3 p = stone(0).local_position();
  EXPECT_GT(p.x, 60);
  EXPECT_LT(p.y, y0) << "it followed the slope down";
  EXPECT_TRUE(r.verifyPosition(p.x, p.y));
  EXPECT_EQ(r.RingStoneSmallLS[0], (Vec3{p.x, p.y, 2})) << "saved when let go";
  // A slide within the band finds an allowed place in time; the warning belongs to the end of the
  // strip, which the longer hold below reaches.
  EXPECT_FALSE(g.engine->log().contains("Too many attempts"));

  // 150 frames, 2.5 seconds, are more than the way to the end needs. The stone must stop at x =
  // 160 and still be saved there, although the last attempts to move it failed.
  hold("MoveRightBtn", 150);
  const Vec3 end = stone(0).local_position();
  EXPECT_NEAR(end.x, 160, 1e-3f) << "the end of the strip";
  EXPECT_TRUE(g.engine->log().contains("Too many attempts"));
  EXPECT_EQ(r.RingStoneSmallLS[0], (Vec3{end.x, end.y, 2}));
}

// From 1 the scale goes 1.25, 1.5 and stays; then 1.25, 1, 0.75, 0.5 and the fifth press stays at
// 0.5. Steps of 0.25 are exact in a float, so the values are compared without a tolerance.
TEST_F(Ring, ScaleAndTurnStayWithinTheirLimitsAndAreSaved) {
  auto& r = enter();
  open(4);
  place(4, {-60, -30});
  g.run(0.6);
  for (int i = 0; i < 3; ++i) g.tap("ZoomInBtn");
  EXPECT_EQ(r.RingStoneSmallParametersLS[0].x, 1.5f) << "two steps reach 1.5, the third changes nothing";
  for (int i = 0; i < 5; ++i) g.tap("ZoomOutBtn");
  EXPECT_EQ(r.RingStoneSmallParametersLS[0].x, 0.5f);
  g.tap("RotateRightBtn");
  EXPECT_EQ(r.RingStoneSmallParametersLS[0].y, 357) << "as the engine reports it, 0 up to 360";
  // Two turns back from 357 go through 0 to 3, so the wrap is crossed in both directions.
  g.tap("RotateLeftBtn");
  g.tap("RotateLeftBtn");
  EXPECT_EQ(r.RingStoneSmallParametersLS[0].y, 3);
}

TEST_F(Ring, AResetStopsThePanelFirstAndKeepsOnlyTheDropMarker) {
  auto& r = enter();
  open(4);
  place(1, {-100, -40});
  place(2, {100, -40});
  ASSERT_TRUE(panel().CurrentPiatra);
  // The lists are emptied at once, while the stone objects stay until the fade covers them. In
  // between there are objects without entries, so a panel still working on its stone would reach
  // into an empty list.
  g.tap("Reset");
  EXPECT_EQ(panel().CurrentPiatra, nullptr) << "no current stone once the lists are emptied";
  // The panel's buttons reach nothing while the stones wait to go behind the fade.
  panel().ModifyPiatra(0.25f, 3);
  panel().SaveCurrentPiatra();
  EXPECT_TRUE(r.RingStoneSmallParametersLS.empty());
  g.run(1.2);
  int stones = 0;
  // Counts the children that carry the stone script, which leaves out the drop marker, a child of
  // the same parent.
  for (size_t i = 0; i < r.RingStoneSmallParent->child_count(); ++i)
    stones += r.RingStoneSmallParent->child(i).get<SmallStoneScript>() != nullptr;
  EXPECT_EQ(stones, 0);
  EXPECT_NE(r.RingStoneSmallParent->find_child("DummyImage"), nullptr);
  EXPECT_FALSE(interactable("Reset"));
  EXPECT_EQ(picture(r.RingTop), r.RingData->FrontSprites[0]);

  // The drop marker still takes a new stone.
  g.run(1);
  drag("Item3", at("DummyImage"));
  EXPECT_EQ(r.RingStoneSmallLS.size(), 1u);
  // Numbering starts again at 0 after a reset.
  EXPECT_EQ(stone(0).get<SmallStoneScript>()->index, 0);
}

// The options are open on the stone just placed: the back key closes them first, as any open
// panel, so the player sees what she leaves; the next press leaves and saves.
TEST_F(Ring, TheBackKeyClosesTheOptionsPanelFirstThenLeavesAndSavesTheRing) {
  auto& r = enter();
  open(4);
  place(1, {-100, -40});
  // Placing a stone opens the options by itself; the first back key needs that panel to be open.
  ASSERT_TRUE(panel().IsPanelShowing());
  g.engine->back_key();
  g.run(0.6);
  EXPECT_FALSE(panel().IsPanelShowing());
  EXPECT_EQ(panel().CurrentPiatra, nullptr) << "no stone is left current (pulsing)";
  EXPECT_EQ(g.engine->active_scene_index(), kRing);
  EXPECT_FALSE(TranzitieScript::ClassicTranzitionIsOn) << "no leaving started";
  EXPECT_EQ(r.RingStoneSmallLS.size(), 1u) << "the stone stays on the band";
  g.engine->back_key();
  g.run(3);
  EXPECT_EQ(g.engine->active_scene_index(), kHub);
  // Checks the copy held by DataManager, which leaving the scene fills, so no pause or file is
  // needed here.
  EXPECT_EQ(DataManager::instance->Ring.SmallStonesPositions.size(), 1u) << "leaving saved the ring";
}

// The parts are drawn at random, so the shuffle is repeated. Zero, meaning the default or no
// stone, must not come up: if each of the three parts could be 0 to 8 with equal chance, 20
// shuffles would miss it with a chance of (8/9)^60, less than one in a thousand.
TEST_F(Ring, AShuffleChoosesEveryPartAndKeepsTheStones) {
  auto& r = enter();
  open(4);
  place(1, {-100, -40});
  for (int i = 0; i < 20; ++i) {
    g.tap("Shuffle");
    EXPECT_GE(r.RingColorLS, 1);
    EXPECT_LE(r.RingColorLS, 8);
    EXPECT_GE(r.RingShapeLS, 1);
    EXPECT_LE(r.RingShapeLS, 8);
    EXPECT_GE(r.RingStoneBigLS, 1);
    EXPECT_LE(r.RingStoneBigLS, 8);
  }
  EXPECT_EQ(g.effects().back(), "Sounds/particule");
  EXPECT_EQ(r.RingStoneSmallLS.size(), 1u);
  EXPECT_NE(g.engine->find("Stone0"), nullptr);
}

TEST_F(Ring, ASavedRingWithStonesLoadsThemAndMendsWhatTheCatalogueLacks) {
  // Written before enter(), which starts the game. The lines mean colour 3, shape 2 and big stone
  // 5, so the band is picture 9 * 2 + 3 = 21 and the stone is entry 4. The kind 2 stone uses small
  // picture 1.
  ASSERT_TRUE(eng::write_file_atomically(g.data("Ring.txt"), "3\n2\n5\n-100,-40,2,1.5,30\n50,-30,11,1,0\n"));
  auto& r = enter();
  EXPECT_EQ(picture(r.RingTop), r.RingData->FrontSprites[21]);
  EXPECT_EQ(picture(r.RingStoneBig), r.RingData->BigStones[4]);
  ASSERT_EQ(r.RingStoneSmallLS.size(), 1u) << "the stone of kind 11 is left out";
  eng::Object& s = stone(0);
  EXPECT_EQ(s.local_position(), (Vec3{-100, -40, 0}));
  EXPECT_EQ(s.local_scale().x, 1.5f);
  EXPECT_FLOAT_EQ(s.rotation(), 30);
  EXPECT_EQ(picture(s.get<eng::Image>()), r.RingData->SmallStones[1]);
  EXPECT_TRUE(interactable("Reset"));
}

// Whatever its shape, the band keeps clear of the trash can: no pixel of its front or its back
// lies under the can.
TEST_F(Ring, TheTrashCanStandsClearOfTheBandInEveryShape) {
  auto& r = enter();
  eng::Object& trash = g.object("TrashCan");
  for (int shape = 0; shape <= 8; ++shape) {
    SCOPED_TRACE("shape " + std::to_string(shape));
    // Shows each shape in its default colour, pictures 0, 9, 18 and so on up to 72.
    r.ShowBand(9 * shape);
    for (eng::Image* band : {r.RingTop, r.RingBase}) {
      ASSERT_TRUE(band->sprite);
      const eng::Sprite& sp = *band->sprite;
      // Measuring the can in the band's own units lets the loop below step over sprite pixels,
      // whatever the scale on the screen.
      const eng::Rect can = eng::rect_in(trash, band->object());  // in the band's own pixels
      int under = 0;
      for (int y = static_cast<int>(can.y); y < can.y + can.h; ++y)
        for (int x = static_cast<int>(can.x); x < can.x + can.w; ++x) {
          // The rectangle counts from the band's pivot, the texture from its corner. With the
          // pivot at (200, 150) and the sprite at the texture's origin, x = -30 is column 170.
          const int u = x + static_cast<int>(sp.pivot.x + sp.rect.x), v = y + static_cast<int>(sp.pivot.y + sp.rect.y);
          // Parts of the can beyond the texture have no pixel to read and count as clear. Inside
          // it, even a faint pixel with an alpha above 0 counts as covered.
          if (u >= 0 && v >= 0 && u < sp.texture->width() && v < sp.texture->height())
            under += sp.texture->pixel(u, v).a > 0;
        }
      EXPECT_EQ(under, 0) << sp.path;
    }
  }
}

// A placed stone pressed and moved slides the open item panel away, the panel still counted
// open; let go, the panel slides back from where it had got to. A tap alone leaves it.
TEST_F(Ring, DraggingAPlacedStoneSlidesTheItemPanelAwayAndBack) {
  enter();
  open(4);
  place(1, {-100, -40});
  g.run(0.6);
  auto* items = RingSecondaryControler::instance;
  eng::Animator& slide = *items->SecondaryButtonsAnimator;
  eng::Object& panel_object = slide.object();
  ASSERT_TRUE(items->IsOn);
  const float open_x = panel_object.local_position().x;

  g.tap("Stone0");
  g.run(0.2);
  EXPECT_EQ(panel_object.local_position().x, open_x) << "a tap does not move the panel";

  const Vec2 p = at("Stone0");
  g.engine->pointer_move(p);
  g.engine->pointer_down(p);
  g.run(1.0 / 60);
  // One pixel a frame for 12 frames, a fifth of a second: enough to count as a drag, and short
  // enough to let go while the panel is still sliding.
  for (int i = 1; i <= 12; ++i) {
    g.engine->pointer_move({p.x + i, p.y});
    g.run(1.0 / 60);
  }
  EXPECT_TRUE(slide.is_in_state("RingSecondaryAnimationOff"));
  EXPECT_TRUE(items->IsOn) << "the panel is away, not closed";
  const float away = panel_object.local_position().x, t = slide.normalized_time();
  EXPECT_GT(away, open_x + 20) << "on its way out";
  EXPECT_LT(t, 1) << "still sliding";
  g.engine->pointer_up();
  g.run(1.0 / 60);
  EXPECT_TRUE(slide.is_in_state("RingSecondaryAnimationOn"));
  // One frame of the way back may move the panel a little. Starting the return from the fully
  // closed place would show as a larger jump.
  EXPECT_NEAR(panel_object.local_position().x, away, 12) << "back from where it was, without a jump";
  g.run(0.6);
  EXPECT_EQ(panel_object.local_position().x, open_x);
  EXPECT_TRUE(items->IsOn);
}

// The ring's bursts: an item at (0, -0.3) and a shuffle at (0, 0), both at half size, a new
// stone where it was dropped at a quarter; each keeps the effect's depth.
TEST_F(Ring, TheBurstsLandWhereEachChoiceIsMadeAtTheirSizes) {
  enter();
  auto* pm = ParticleManager::instance;
  ASSERT_TRUE(pm);
  eng::Object& effect = pm->object();
  auto* system = effect.get<eng::ParticleSystem>();
  const float depth = effect.position().z;
  struct Case {
    const char* what;
    std::function<void()> act;
    // A function rather than a value, because the new stone's place is known only after the action
    // has created it.
    std::function<Vec2()> where;
    float size;
  };
  const Case cases[] = {
      {"an item", [&] { open(2), g.tap("Item3"); },
       [] {
         return Vec2{0, -0.3f};
       },
       0.5f},
      {"a shuffle", [&] { g.tap("Shuffle"); },
       [] {
         return Vec2{0, 0};
       },
       0.5f},
      {"a new stone",
       [&] {
         open(4), place(2, {-100, -40});
       },
       [&] {
         const Vec3 s = stone(0).position();
         return Vec2{s.x, s.y};
       },
       0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g.run(3);  // the last burst dies down
    // Puts the effect at a place and size that no case expects, so a burst that failed to set them
    // could not pass on the values of the case before.
    effect.set_position({4, 4, depth});
    effect.set_local_scale({1, 1, 1});
    ASSERT_FALSE(system->is_playing());
    c.act();
    const Vec2 want = c.where();
    EXPECT_NEAR(effect.position().x, want.x, 1e-3);
    EXPECT_NEAR(effect.position().y, want.y, 1e-3);
    EXPECT_EQ(effect.position().z, depth);
    EXPECT_FLOAT_EQ(effect.local_scale().x, c.size);
    EXPECT_TRUE(system->is_playing());
  }
}

// A ring file of two thousand stones (within the file's size cap) opens with its first 200 and one
// warning; the ring holds no more, so another stone dragged out of the panel is refused, and
// leaving writes 200.
TEST_F(Ring, ARingOfMoreStonesThanItHoldsKeepsTheFirst200AndTakesNoMore) {
  std::string text = "1\n2\n3\n";
  // x runs from -100 to 99 and starts again, the kind from 1 to 8. Stone 199, the last one kept,
  // gets x = 199 - 100 = 99 and kind 1 + 199 % 8 = 8, as checked below.
  for (int i = 0; i < 2000; ++i) text += std::to_string(i % 200 - 100) + ",-30," + std::to_string(1 + i % 8) + ",1,0\n";
  ASSERT_TRUE(eng::write_file_atomically(g.data("Ring.txt"), text));
  auto& r = enter();
  ASSERT_EQ(r.RingStoneSmallLS.size(), 200u);
  EXPECT_EQ(r.Stones().size(), 200u);
  EXPECT_EQ(r.RingStoneSmallLS[199], (Vec3{99, -30, 8}));
  EXPECT_EQ(stone(199).local_position(), (Vec3{99, -30, 0}));
  // One warning for the whole file, not one for each of the 2000 - 200 = 1800 stones left out.
  EXPECT_EQ(g.engine->log().count("The save file Ring.txt"), 1u);
  EXPECT_TRUE(g.engine->log().contains("1800 small stones left out (1800 beyond the 200 a ring holds)"));
  open(4);
  drag("Item2", at("DummyImage"));
  EXPECT_EQ(r.RingStoneSmallLS.size(), 200u);
  EXPECT_EQ(r.Stones().size(), 200u);
  EXPECT_TRUE(g.engine->log().contains("The ring holds 200 small stones, the most it can"));
  g.tap("Done");
  g.run(2.5);
  ASSERT_EQ(g.engine->active_scene_index(), kHub);
  g.engine->pause(true);
  std::vector<std::string> lines;
  ASSERT_TRUE(g.engine->data().read_lines("Ring.txt", lines));
  // Three lines for colour, shape and big stone, and 200 for the stones.
  EXPECT_EQ(lines.size(), 203u);
}

// On every shape of window the game fills, the stone options are whole on the screen, and a tap
// at each of their controls reaches it: on a narrow screen the panel shrinks toward its corner.
struct RingOnAScreen : Ring, ::testing::WithParamInterface<Vec2> {};

TEST_P(RingOnAScreen, TheStoneOptionsAreWholeAndInReach) {
  const eng::GameArea a = eng::game_area(static_cast<int>(GetParam().x), static_cast<int>(GetParam().y));
  const Vec2 screen{static_cast<float>(a.w), static_cast<float>(a.h)};
  // Has to come before enter(), which would otherwise start the game at 720 x 1280.
  g.start(screen);
  enter();
  open(4);
  drag("Item1", at("DummyImage"));
  g.run(1);
  ASSERT_EQ(m().Stones().size(), 1u);
  for (const char* name : {"StoneOptions", "ZoomInBtn", "ZoomOutBtn", "RotateLeftBtn", "RotateRightBtn", "MoveUpBtn",
                           "MoveDownBtn", "MoveLeftBtn", "MoveRightBtn"}) {
    SCOPED_TRACE(name);
    const eng::Object& o = g.object(name);
    ASSERT_TRUE(o.get<eng::Image>());
    const eng::Rect r = g.screen_rect(o);
    EXPECT_GE(r.x, 0);
    EXPECT_LE(r.x + r.w, screen.x);
    // The panel itself is no control, so only its extent is checked; the buttons also have to be
    // reachable.
    if (std::string(name) == "StoneOptions") continue;
    std::string why;
    const auto p = eng::tap_point(*g.engine, o, &why);
    ASSERT_TRUE(p) << why;
    // tap_point counts y from the top and hit_test from the bottom, hence the flip.
    const eng::Graphic* hit = g.engine->hit_test({p->x, screen.y - p->y});  // from the bottom
    ASSERT_TRUE(hit);
    // A hit on something drawn inside the button counts as the button; a hit on anything lying
    // over it does not.
    EXPECT_TRUE(&hit->object() == &o || hit->object().is_descendant_of(o)) << hit->object().path();
  }
}

// Two tall, narrow windows, three sizes of the same 9:16 shape, and one wider than it is high.
INSTANTIATE_TEST_SUITE_P(Shapes, RingOnAScreen,
                         ::testing::Values(Vec2{400, 1000}, Vec2{360, 840}, Vec2{540, 960}, Vec2{720, 1280},
                                           Vec2{1080, 1920}, Vec2{1200, 600}));

namespace {

// What a step could change on the ring: the working copy, each stone as it shows, and the stone
// the options are on.
struct RingState {
  int color = 0, shape = 0, big = 0;
  std::vector<Vec3> positions;
  std::vector<Vec2> parameters;
  std::vector<Vec3> shown;  // each stone object's place (x, y) and scale (z)
  // In degrees, filled in the same loop as shown, so both have the same length and index.
  std::vector<float> turns;
  // Index of the stone the options are open on, or -1 when the panel is closed or no stone is
  // current.
  int current = -1;
  bool reset = false;
  // Compares every member, floats exactly: an undo has to bring back the very same numbers, not
  // close ones.
  bool operator==(const RingState&) const = default;
};
// GoogleTest finds this by its name and argument type and uses it to print both states when a
// comparison fails, instead of raw bytes.
void PrintTo(const RingState& s, std::ostream* os) {
  *os << "band " << s.color << "," << s.shape << "," << s.big << " stones " << s.positions.size() << " shown "
      << s.shown.size() << " current " << s.current << " reset " << s.reset;
  for (size_t i = 0; i < s.shown.size(); ++i)
    *os << " (" << s.shown[i].x << "," << s.shown[i].y << "," << s.shown[i].z << "," << s.turns[i] << ")";
}

// The parameter is an index into kRingSteps. state() reads the lists and the objects separately,
// so an undo that restored one but not the other shows up as a difference.
struct RingUndo : Ring, ::testing::WithParamInterface<int> {
  RingState state() {
    RingState s;
    s.color = m().RingColorLS;
    s.shape = m().RingShapeLS;
    s.big = m().RingStoneBigLS;
    s.positions = m().RingStoneSmallLS;
    s.parameters = m().RingStoneSmallParametersLS;
    for (eng::Object* o : m().Stones()) {
      const Vec3 p = o->local_position();
      s.shown.push_back({p.x, p.y, o->local_scale().x});
      s.turns.push_back(o->rotation());
    }
    if (panel().IsPanelShowing() && panel().CurrentPiatra)
      s.current = panel().CurrentPiatra->object().get<SmallStoneScript>()->index;
    s.reset = m().Reset->interactable();
    return s;
  }
};

// A plain function pointer, so the lambdas in the table cannot capture anything and get the
// fixture as their argument. The name becomes part of the test's name and may hold only letters,
// digits and underscores.
struct RingStep {
  const char* name;
  void (*act)(RingUndo&);
};
// Every step starts with two stones on the ring and the options open on Stone0, which the zoom,
// turn and move buttons rely on. The held move covers many frames and must still count as one
// step.
const RingStep kRingSteps[] = {
    {"placement",
     [](RingUndo& t) {
       t.place(3, {-40, -30});
     }},
    {"drag",
     [](RingUndo& t) {
       t.drag("Stone0", t.layer_point({50, -25}));
     }},
    {"deletion", [](RingUndo& t) { t.drag("Stone0", t.at("TrashCan")); }},
    {"bigger", [](RingUndo& t) { t.g.tap("ZoomInBtn"); }},
    {"turn", [](RingUndo& t) { t.g.tap("RotateLeftBtn"); }},
    {"held_move", [](RingUndo& t) { t.hold("MoveRightBtn", 30); }},
    {"shuffle", [](RingUndo& t) { t.g.tap("Shuffle"); }},
    {"reset",
     [](RingUndo& t) {
       // The wait lets the fade finish, so the undo has to bring back stones whose objects are
       // already gone.
       t.g.tap("Reset");
       t.g.run(2.5);
     }},
};

}  // namespace

TEST_P(RingUndo, PutsTheRingAndItsFileBackAsTheyWereBeforeTheStep) {
  const RingStep& step = kRingSteps[GetParam()];
  SCOPED_TRACE(step.name);
  enter();
  EXPECT_FALSE(interactable("Undo"));
  open(2);
  g.tap("Item3");  // a chosen colour is no step
  open(4);
  place(2, {0, -15});
  place(4, {-100, -40});
  // The stone placed last is the current one, so the tap makes Stone0 current instead. It adds no
  // step: the count below is still 2, one for each placement.
  g.tap("Stone0");
  g.run(0.6);
  const RingState before = state();
  ASSERT_EQ(before.current, 0);
  const size_t steps = UndoSteps::instance->Count();
  EXPECT_EQ(steps, 2u);
  step.act(*this);
  g.run(0.1);
  EXPECT_NE(state(), before) << "the step changed the ring";
  EXPECT_EQ(UndoSteps::instance->Count(), steps + 1) << "one step";
  g.tap("Undo");
  g.run(0.1);
  EXPECT_EQ(state(), before);
  g.tap("Done");
  g.run(2.5);
  // Leaving after the undo must save the restored ring, so the saved copy is compared with the
  // state from before the step.
  EXPECT_EQ(DataManager::instance->Ring.SmallStonesPositions, before.positions);
  EXPECT_EQ(DataManager::instance->Ring.SmallStonesParameters, before.parameters);
  EXPECT_EQ(DataManager::instance->Ring.ColorIndex, before.color);
  EXPECT_EQ(DataManager::instance->Ring.BigStoneIndex, before.big);
}

// Range leaves out its end, so this gives 0 to 7 for the eight entries of kRingSteps. A step added
// to the table is run only if the 8 is raised too.
INSTANTIATE_TEST_SUITE_P(Ring, RingUndo, ::testing::Range(0, 8),
                         [](const ::testing::TestParamInfo<int>& i) { return kRingSteps[i.param].name; });
