// The item panels of every activity, played on the real scenes: what a press on the chosen item
// does again, where the glow stands, and which presses count toward the interstitial.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "ads/AdMob.h"
#include "core/ChoicePanel.h"
#include "core/LoadSceneManager.h"
#include "core/Scenes.h"
#include "core/SecondaryButtonsNavigation.h"
#include "core/TranzitieScript.h"
#include "dressup/DressupManager.h"
#include "makeup/MakeupManager.h"
#include "nails/NailManager.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "ring/RingManager.h"
#include "scenes/scenes.h"
#include "support/TestGame.h"

using namespace testing_support;
using namespace game;

namespace {

// Each row or test body opens its own scene through enter, which starts the game. A loop that
// opens several has to call g.stop() first, as both tests here do.
struct Choice : ::testing::Test {
  TestGame g;
  // Opens the scene, built with the colour-state buttons when asked, and waits for its input.
  void enter(int scene, std::optional<scenes::ButtonSet> set = std::nullopt) {
    g.start({720, 1280});
    int index = scene;
    // The colour-state Makeup is registered as one more scene, and add_scene returns the index to
    // load it by. That index differs from kMakeup, so the check after the load compares names. The
    // set is captured by value because the builder can run after this call. A set given with
    // another scene is ignored.
    if (set && scene == kMakeup)
      index = g.engine->add_scene({"Makeup",
                                   [s = *set](eng::Engine& e) { scenes::build_makeup(e, s); },
                                   {},
                                   [](eng::Engine& e) { return e.scene_pictures(kMakeup); }});
    g.run(0.1);
    LoadSceneManager::instance->LoadScene(index, true);
    g.run(3);
    // A failed ASSERT here leaves only enter, not the test that called it.
    ASSERT_EQ(g.engine->active_scene_name(), kSceneNames[scene]);
    ASSERT_FALSE(TranzitieScript::ClassicTranzitionIsOn);
  }
  ChoicePanel& panel() { return *g.object("ItemPanel").get<ChoicePanel>(); }
  // Only the heights are compared, so this suits lists that run vertically; a glow shifted
  // sideways would still pass. A hidden glow is over nothing.
  bool glow_over(const std::string& item) {
    eng::Object* glow = panel().Glow;
    return glow->active_in_hierarchy() && std::abs(glow->position().y - g.object(item).position().y) < 1e-3f;
  }
};

}  // namespace

TEST_F(Choice, ThePressOnTheChosenItemTakesItOffOrLeavesItAndOnlySomeActivitiesCountThePresses) {
  enum class Again { TakesOff, Stays };
  const struct {
    const char* what;
    int scene;
    std::optional<scenes::ButtonSet> set;
    const char* category;
    const char* item;
    int k;  // the item's number in its category
    // A function rather than a value, so that the slot is read from the manager of the scene open
    // at that moment, before and after each press.
    std::function<int()> slot;
    Again again;
    int counted;  // by the category press and both item presses
  } rows[] = {
      {"the bride's hair",
       kDressupMireasa,
       {},
       "Category1",
       "Item3",
       3,
       [] { return DressupManager::instance->LocalSave[0]; },
       Again::TakesOff,
       3},
      {"the lashes",
       kMakeup,
       {},
       "Category1",
       "Item3",
       3,
       [] { return MakeupManager::instance->LocalSaveMakeup[1]; },
       Again::TakesOff,
       3},
      {"the eyeliner brush",
       kMakeup,
       {},
       "Category2",
       "Item3",
       3,
       [] { return MakeupManager::instance->LocalSaveMakeup[2]; },
       Again::Stays,
       3},
      {"the salon's polish",
       kNails,
       {},
       "Category0",
       "Item2",
       2,
       [] { return NailManager::instance->LocalSave[0]; },
       Again::Stays,
       3},
      {"the ring's shape",
       kRing,
       {},
       "Category1",
       "Item3",
       3,
       [] { return RingManager::instance->RingShapeLS; },
       Again::TakesOff,
       0},
      {"the colour-state lashes", kMakeup, scenes::ButtonSet::ColourState, "Category2", "Item3", 3,
       [] { return MakeupManager::instance->LocalSaveMakeup[1]; }, Again::TakesOff, 0},
      {"the colour-state eyeshadow brush", kMakeup, scenes::ButtonSet::ColourState, "Category1", "Item3", 3,
       [] { return MakeupManager::instance->LocalSaveMakeup[0]; }, Again::Stays, 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    g.stop();
    enter(r.scene, r.set);
    // An empty slot holds 0 for the ring's shape and -1 in the other activities.
    const int none = r.scene == kRing ? 0 : -1;
    // Taken after the scene has opened, so only the three presses below enter the difference.
    const int clicks = AdMob::clicksForAd;
    g.tap(r.category);
    g.run(1.2);
    // If the item were already chosen, the first press would act as the second one and the row
    // would test the wrong thing.
    ASSERT_NE(r.slot(), r.k) << "a new item for the first press";
    g.tap(r.item);
    g.run(0.1);
    EXPECT_EQ(r.slot(), r.k);
    EXPECT_TRUE(glow_over(r.item));
    const size_t sounds = g.effects().size(), lines = g.engine->log().lines().size();
    // Shows that played effects are recorded at all; otherwise the equal counts below would prove
    // nothing.
    ASSERT_GT(sounds, 0u);
    g.tap(r.item);
    g.run(0.1);
    EXPECT_EQ(g.effects().size(), sounds) << "a second press plays nothing";
    if (r.again == Again::TakesOff) {
      EXPECT_EQ(r.slot(), none);
      EXPECT_FALSE(panel().Glow->active_in_hierarchy());
    } else {
      EXPECT_EQ(r.slot(), r.k);
      EXPECT_TRUE(glow_over(r.item));
      EXPECT_EQ(g.engine->log().lines().size(), lines) << "no wobble, nothing";
    }
    // For the lashes the category press and two item presses give 3; for the ring's shape the same
    // three presses give 0.
    EXPECT_EQ(AdMob::clicksForAd - clicks, r.counted);
  }
}

// The arrows page the list under a chosen item: the glow stays over it in every frame.
TEST_F(Choice, TheGlowStaysOverTheChosenItemWhileTheListPages) {
  const struct {
    int scene;
    const char* category;
    const char* item;
  } rows[] = {{kRing, "Category1", "Item2"}, {kNails, "Category0", "Item1"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(kSceneNames[r.scene]);
    g.stop();
    enter(r.scene);
    g.tap(r.category);
    g.run(1.2);
    g.tap(r.item);
    g.run(0.1);
    ASSERT_TRUE(glow_over(r.item));
    const float before = g.object(r.item).position().y;
    g.tap("DownOrRight");
    // Without a running slide the loop below would end before its first frame and check nothing.
    ASSERT_TRUE(SecondaryButtonsNavigation::instance->canMove) << "a page slide runs";
    // The limit of 40 frames, about 0.67 s, ends the loop even if the slide never does.
    for (int frame = 0; frame < 40 && SecondaryButtonsNavigation::instance->canMove; ++frame) {
      g.run(1.0 / 60);
      EXPECT_NEAR(panel().Glow->position().y, g.object(r.item).position().y, 1e-3) << "frame " << frame;
    }
    // Heights grow upwards. A list that stood still would keep the glow in place trivially, so it
    // must have risen by more than one unit.
    EXPECT_GT(g.object(r.item).position().y, before + 1) << "the list has moved up";
  }
}
