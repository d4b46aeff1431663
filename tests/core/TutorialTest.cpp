// The first-visit tutorials of the nail salon and the ring, on the real scenes: shown once, the
// lifted panel with its buttons and paging switched off, three loops or the close button, the
// mark kept across runs, `Testing`, the photo room's global reset, the back key.
#include <gtest/gtest.h>

#include <functional>

#include "ads/AdBanner.h"
#include "ads/AdMob.h"
#include "core/LoadSceneManager.h"
#include "core/Scenes.h"
#include "core/SecondaryButtonsNavigation.h"
#include "core/TranzitieScript.h"
#include "core/TutorialManager.h"
#include "painting/ButtonsDetails.h"
#include "painting/SecondaryBtnController.h"
#include "platform/AdNetwork.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Graphic.h"
#include "platform/Object.h"
#include "platform/Preferences.h"
#include "ring/RingManager.h"
#include "ring/RingSecondaryControler.h"
#include "support/TestGame.h"

using namespace testing_support;
using namespace game;

namespace {

// One row per scene, so that each TEST_P below runs once for the nails and once for the ring. What
// the two scenes store differently is reached through the two functions.
struct Lesson {
  const char* name;
  int scene;
  const char* category;  // the category whose first opening teaches
  const char* other;     // another category, to open it again
  const char* mark;
  const char* state;  // the lesson's animation
  // The category open now, as the scene's buttons know it.
  std::function<int()> open_category;
  // Compared with what open_category returns, so it uses that scene's numbering: 2 goes with
  // "Category2", 4 with "Category4".
  int lesson_category;
  // Something is being dragged out of the item list.
  std::function<bool()> dragging;
};

// The lambdas look up the scene's instances when they are called. The table itself is built at
// program start, before a scene exists, so it must not hold the instances. The nail scene counts
// as dragging once Dummy is above y -1000, the ring once DummyPiatra is active.
const Lesson kLessons[] = {
    {"Nails", kNails, "Category2", "Category0", "TutorialNails", "NailTutorialAnim",
     [] { return ButtonsDetails::instance->CurrentCategoryIndex; }, 2,
     [] { return SecondaryBtnController::instance->Dummy->local_position().y > -1000; }},
    {"Ring", kRing, "Category4", "Category1", "TutorialRing", "RingTutorialAnim", [] { return RingManager::MainIndex; },
     4, [] { return RingSecondaryControler::instance->DummyPiatra->object().active_self(); }},
};

// GoogleTest finds this by its name and prints the row as "Nails" or "Ring" in failure messages.
void PrintTo(const Lesson& l, std::ostream* os) { *os << l.name; }

struct Tutorial : ::testing::TestWithParam<Lesson> {
  TestGame g;
  Tutorial() { g.tutorials_seen = false; }
  const Lesson& l() { return GetParam(); }
  // Starts the engine on the first call and later moves the same run to another scene, so
  // tutorials_seen has to be set before that first call. A failed ASSERT in here leaves this
  // helper, not the test that called it.
  void go(int scene) {
    if (!g.engine) g.start({720, 1280});
    g.run(0.1);
    LoadSceneManager::instance->LoadScene(scene, true);
    g.run(3);
    ASSERT_EQ(g.engine->active_scene_index(), scene);
    ASSERT_FALSE(TranzitieScript::ClassicTranzitionIsOn) << "the scene is open for input";
  }
  void enter() { go(l().scene); }
  TutorialManager& t() { return *TutorialManager::instance; }
  // The short run lets the press take effect but stays well inside the dimming. The times in the
  // tests count on from these 0.1 seconds.
  void open_lesson() {
    g.tap(l().category);
    g.run(0.1);
  }
  // Another category, then the lesson's again, each once the panel has settled.
  void open_again() {
    g.run(1.2);
    g.tap(l().other);
    g.run(1.2);
    g.tap(l().category);
    g.run(0.1);
  }
  bool shown(const std::string& name) { return g.engine->find(name) != nullptr; }
  // Goes through find_any and uses the result unchecked, so the name must exist in the scene.
  bool interactable(const std::string& name) { return g.engine->find_any(name)->get<eng::Button>()->interactable(); }
  eng::Object& lifted() { return *g.engine->find_any("ItemPanelAnchor"); }
  // The default of -1 tells a mark that was never stored from a stored 0 or 1.
  int mark() { return g.engine->prefs().get_int(l().mark, -1); }
};

TEST_P(Tutorial, ShowsOnTheFirstOpeningThenEndsByItselfAfterThreeLoopsAndNeverAgain) {
  enter();
  // Taken before the lesson opens, because opening it moves the panel to another parent. The end
  // of the test compares parent and sibling index with this copy.
  const MovingObject home = TutorialManager::Lifted(lifted());
  EXPECT_FALSE(TutorialManager::isTutorialOn);
  EXPECT_FALSE(shown("Tutorial"));
  EXPECT_FALSE(shown("BlackFade"));

  open_lesson();
  EXPECT_TRUE(TutorialManager::isTutorialOn);
  EXPECT_TRUE(shown("Tutorial"));
  EXPECT_TRUE(shown("BlackFade"));
  EXPECT_EQ(lifted().parent(), t().InactiveParent) << "the item panel above the dimming";
  EXPECT_FALSE(t().SBN->enabled());
  for (const char* b : {"UpOrLeft", "DownOrRight"}) EXPECT_FALSE(interactable(b)) << b;
  EXPECT_EQ(t().TutorialAnimator->current_state(), "TutorialBlackFade");
  EXPECT_FALSE(shown("CloseAnimationBtn"));

  g.run(1);
  EXPECT_EQ(t().TutorialAnimator->current_state(), l().state) << "the lesson a second after the dimming";
  EXPECT_FALSE(shown("CloseAnimationBtn"));
  // 4.1 seconds after the opening: the dimming and one loop are over, the second loop is still
  // running.
  g.run(3);
  EXPECT_EQ(t().AnimationCicles, 1);
  EXPECT_TRUE(shown("CloseAnimationBtn")) << "after the first loop";
  EXPECT_EQ(mark(), -1) << "not seen until it ends";

  // 10.1 seconds after the opening, past the third loop. The other tests that wait for the lesson
  // to end by itself run 10.5 seconds for some margin.
  g.run(6);
  EXPECT_FALSE(TutorialManager::isTutorialOn) << "after the third loop";
  EXPECT_EQ(mark(), 1);
  EXPECT_EQ(t().AnimationCicles, 0);
  EXPECT_FALSE(shown("Tutorial"));
  EXPECT_FALSE(shown("CloseAnimationBtn"));
  EXPECT_EQ(t().TutorialAnimator->current_state(), "TutorialOff");
  EXPECT_EQ(lifted().parent(), home.OriginalParent);
  EXPECT_EQ(lifted().sibling_index(), home.ChildIndex);
  EXPECT_TRUE(t().SBN->enabled());
  g.run(0.5);
  EXPECT_FALSE(shown("BlackFade")) << "faded out";
  EXPECT_FALSE(interactable("UpOrLeft")) << "the navigation again: the list is at its top";
  EXPECT_TRUE(interactable("DownOrRight"));

  open_again();
  EXPECT_FALSE(TutorialManager::isTutorialOn) << "once per install";
  EXPECT_FALSE(shown("Tutorial"));

  // The mark is on disk: the next run shows none either.
  g.stop();
  // tutorials_seen is still false at this second start.
  g.start({720, 1280});
  enter();
  open_lesson();
  g.run(1.2);
  EXPECT_FALSE(TutorialManager::isTutorialOn);
  EXPECT_FALSE(shown("Tutorial"));
}

TEST_P(Tutorial, TheCloseButtonEndsItAndStoresTheMark) {
  enter();
  open_lesson();
  // The close button appears after the first loop, so the test has to wait for that before it can
  // tap.
  g.run(4.2);
  ASSERT_EQ(t().AnimationCicles, 1);
  g.tap("CloseAnimationBtn");
  EXPECT_FALSE(TutorialManager::isTutorialOn);
  EXPECT_EQ(mark(), 1);
  EXPECT_EQ(t().AnimationCicles, 0);
  EXPECT_FALSE(shown("CloseAnimationBtn"));
  EXPECT_NE(lifted().parent(), t().InactiveParent);
  // Time goes on after the close because an animation left running could still raise the counter.
  g.run(3);
  EXPECT_EQ(t().AnimationCicles, 0) << "no loop is counted after it ended";
}

TEST_P(Tutorial, WhileItRunsPressesUnderTheDimmingDragsAndTheBackKeyDoNothing) {
  enter();
  open_lesson();
  g.run(1.5);
  const eng::Vec2 other = centre_of(*g.engine, *g.engine->find_any(l().other));
  tap(*g.engine, other);
  EXPECT_EQ(l().open_category(), l().lesson_category) << "the dimming took the press";

  // A drag out of the lifted list: the lesson shows it, the player's waits.
  const eng::Vec2 from = centre_of(*g.engine, g.object(l().scene == kRing ? "Item1" : "Item0"));
  g.engine->pointer_move(from);
  g.engine->pointer_down(from);
  g.run(0.1);
  g.engine->pointer_move({from.x - 250, from.y + 200});
  g.run(0.1);
  EXPECT_FALSE(l().dragging());
  g.engine->pointer_up();
  g.run(0.1);
  if (l().scene == kRing) {
    EXPECT_TRUE(RingManager::instance->RingStoneSmallLS.empty());
  }

  g.engine->back_key();
  g.run(0.5);
  EXPECT_EQ(g.engine->active_scene_index(), l().scene);
  EXPECT_FALSE(TranzitieScript::ClassicTranzitionIsOn) << "no leaving started";
  EXPECT_TRUE(TutorialManager::isTutorialOn);
  if (l().scene == kNails) {
    EXPECT_TRUE(SecondaryBtnController::instance->areSecondaryButtonsShowing())
        << "the lesson holds the press before the list under it closes";
  }

  g.run(2.5);
  g.tap("CloseAnimationBtn");
  g.run(0.5);
  if (l().scene == kNails) {
    // The lesson leaves the salon's decorations open: the list closes before the salon is left.
    g.engine->back_key();
    g.run(0.6);
    EXPECT_EQ(g.engine->active_scene_index(), kNails);
    EXPECT_FALSE(SecondaryBtnController::instance->areSecondaryButtonsShowing());
  }
  g.engine->back_key();
  g.run(3);
  EXPECT_EQ(g.engine->active_scene_index(), kHub) << "after the tutorial the back key leaves";
}

TEST_P(Tutorial, WithTestingItShowsAtEveryOpeningWhateverTheMark) {
  g.tutorials_seen = true;
  enter();
  open_lesson();
  EXPECT_FALSE(TutorialManager::isTutorialOn) << "seen before";
  // Set on the living instance. open_again stays in the scene, so the flag is still set for both
  // openings below.
  t().Testing = true;
  open_again();
  EXPECT_TRUE(TutorialManager::isTutorialOn);
  g.run(10.5);
  EXPECT_FALSE(TutorialManager::isTutorialOn);
  g.run(0.5);  // the dimming fades out
  open_again();
  EXPECT_TRUE(TutorialManager::isTutorialOn) << "again";
}

TEST_P(Tutorial, ShowsAgainAfterThePhotoRoomsGlobalReset) {
  g.tutorials_seen = true;
  ASSERT_TRUE(eng::write_file_atomically(g.data("Groom.txt"), "1,1,1,1,1,1"));  // something to reset
  go(kPhotoroom);
  g.tap("Reset");
  g.tap("ResetYes");
  g.run(3);
  ASSERT_EQ(g.engine->active_scene_index(), kHub);
  // The engine is not restarted here, so the reset has to reach the marks of the running game as
  // well.
  enter();
  open_lesson();
  EXPECT_TRUE(TutorialManager::isTutorialOn);
  EXPECT_TRUE(shown("Tutorial"));
}

// Above the banner's strip on a narrow screen the camera draws the world smaller: the hand
// still lets go of the item over the nail or the ring's shoulder, where the camera shows it.
TEST_P(Tutorial, TheHandDropsWhereTheCameraShowsTheWorld) {
  g.ad_mode = eng::AdMode::Ok;
  g.start({400, 933});
  g.run(1.5);
  ASSERT_GT(AdBanner::StripSpace(), 0);
  AdMob::clicksForAd = 0;  // no interstitial in the way
  enter();
  open_lesson();
  const eng::Animator& a = *g.object("TutorialOverlay").get<eng::Animator>();
  // The item is carried over by 1.9 s of each loop and goes at 2.2 s.
  for (int i = 0; i < 600 && !(a.is_in_state(l().state) && a.normalized_time() * a.state_length() > 2.05f); ++i)
    g.run(1.0 / 60);
  ASSERT_TRUE(a.is_in_state(l().state));
  const eng::Vec2 hand = g.engine->object_to_pixels(g.object("Tutorial/Drop/Pointer")).apply({0, 0});
  // The middle finger's nail; the shoulder's place in the ring's stone layer.
  const eng::Vec2 drop = l().scene == kNails ? g.engine->object_to_pixels(g.object("NailPlacer2")).apply({0, 0})
                                             : g.engine->object_to_pixels(g.object("SmallStones")).apply({-60, -15});
  EXPECT_NEAR(hand.x, drop.x, 0.5f);
  EXPECT_NEAR(hand.y, drop.y, 0.5f);
}

// The names become part of the test names, which GoogleTest wants unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Scenes, Tutorial, ::testing::ValuesIn(kLessons),
                         [](const auto& info) { return std::string(info.param.name); });

// A switched-off button named "Right" stays off when the tutorial ends; the others come back.
TEST(TutorialButtons, AButtonNamedRightStaysOffAfterTheTutorial) {
  TestGame g;
  g.tutorials_seen = false;
  g.start({720, 1280});
  g.run(0.1);
  LoadSceneManager::instance->LoadScene(kNails, true);
  g.run(3);
  eng::Object& canvas = *g.engine->find("Canvas");
  auto& right = canvas.add_child("Right").add<eng::Button>();
  auto& left = canvas.add_child("Left").add<eng::Button>();
  auto& t = *TutorialManager::instance;
  // Both are added before the category is tapped, because the tutorial switches off the buttons it
  // finds in this list when it starts. The canvas owns them; the list holds plain pointers.
  t.ButtonsToBeInactive.push_back(&right);
  t.ButtonsToBeInactive.push_back(&left);
  ASSERT_TRUE(right.interactable());

  g.tap("Category2");
  EXPECT_TRUE(TutorialManager::isTutorialOn);
  for (eng::Button* b : t.ButtonsToBeInactive) EXPECT_FALSE(b->interactable()) << b->object().name();
  g.run(10.5);
  ASSERT_FALSE(TutorialManager::isTutorialOn);
  EXPECT_FALSE(right.interactable());
  EXPECT_TRUE(left.interactable());
  // A button that belongs to the scene, next to the two added by the test.
  EXPECT_TRUE(g.engine->find_any("CloseItems")->get<eng::Button>()->interactable());
}

}  // namespace
