/*
 * Checks how the shared code drives the open activity: which exit, save, back and cover calls it
 * makes, and in what order. Recorder registers itself as the current activity after a scene has
 * loaded and writes down those calls; the Activities fixture runs one game and changes its scenes.
 * The tests compare the steps with the scene index, the particles, the effects played and the
 * interstitial counter. The last test ends a run halfway and checks that the next one starts with
 * the game's statics reset.
 */
#include <gtest/gtest.h>

#include "ads/AdMob.h"
#include "core/Activity.h"
#include "core/GameManager.h"
#include "core/LoadSceneManager.h"
#include "core/RateTheAppScript.h"
#include "core/Scenes.h"
#include "core/TranzitieScript.h"
#include "dressup/MainButtonControllerDressup.h"
#include "platform/Canvas.h"
#include "platform/Component.h"
#include "support/TestGame.h"

using namespace testing_support;
using namespace game;

namespace {

// An activity that writes down what the shared code asks of it. Like the photo room while it
// is zoomed, it keeps the player for the first `stays` exits; it holds the first `holds`
// back presses for a panel of its own.
class Recorder : public eng::Component, public Activity {
 public:
  std::vector<std::string> steps;
  int stays = 0, holds = 0;
  Exit leaving = Exit::HideParticlesAndLeave;

  void Save() override {
    // find gives null once the particles are hidden, so the step tells whether the save ran before
    // or after the hiding.
    eng::Object* particles = engine().find("Particles");
    steps.push_back(particles ? "save, particles shown" : "save, particles hidden");
  }
  Exit ExitStep() override {
    steps.push_back("exit");
    if (stays > 0) {
      --stays;
      return Exit::Stay;
    }
    return leaving;
  }
  void CoverLifted() override { steps.push_back("cover lifted"); }
  bool BackKey() override {
    steps.push_back("back");
    // The count is compared before it drops: with holds = 1 the first press gives true and the
    // second false, and later ones stay false as it goes below zero.
    return holds-- > 0;
  }
  // Open puts the recorder in the place of the scene's own activity, so create it only after
  // enter() has loaded the scene.
  void created() override { Open(*this); }
  void destroyed() override { Close(*this); }
  const char* type_name() const override { return "Recorder"; }
};

struct Activities : ::testing::Test {
  TestGame g;
  // Starts the game only on the first call, so a test can enter several scenes in one run. The 2.6
  // s cover the scene change and the lifting of its cover. A failed ASSERT here returns from
  // enter() alone; the calling test goes on.
  void enter(int scene) {
    if (!g.engine) g.start();
    g.run(0.1);
    LoadSceneManager::instance->LoadScene(scene, true);
    g.run(2.6);
    ASSERT_EQ(g.engine->active_scene_index(), scene);
    ASSERT_FALSE(TranzitieScript::ClassicTranzitionIsOn) << "the scene is open for input";
  }
  Recorder& recorder() { return g.engine->create_object("Recorder").add<Recorder>(); }
  int count(const std::string& clip) {
    return static_cast<int>(std::count(g.effects().begin(), g.effects().end(), clip));
  }
};

}  // namespace

TEST_F(Activities, DoneHidesTheParticlesOfEveryActivityButThePhotoRoomAndTheAlbum) {
  for (int scene = kMakeup; scene <= kAlbum; ++scene) {
    SCOPED_TRACE(kSceneNames[scene]);
    enter(scene);
    ASSERT_NE(g.engine->find("Particles"), nullptr);
    g.tap("Done");
    const bool hides = scene != kPhotoroom && scene != kAlbum;
    // Checked right after the tap, with no time run, because the particles hide at the press and
    // not with the scene change.
    EXPECT_EQ(g.engine->find("Particles") == nullptr, hides);
    g.run(2.2);
    EXPECT_EQ(g.engine->active_scene_index(), kHub);
  }
}

TEST_F(Activities, AnActivityThatKeepsThePlayerIsAskedFirstAndSavesOnlyWhenItLetsGo) {
  enter(kPhotoroom);
  Recorder& r = recorder();
  // One Stay: the first Done drops stays from 1 to 0 and the recorder keeps the player, with no
  // save and no leaving sound. The second Done gets HideParticlesAndLeave.
  r.stays = 1;
  const int clicks = AdMob::clicksForAd;
  const int leaves = count("Sounds/selectlevel");
  g.tap("Done");
  g.run(2.2);
  EXPECT_EQ(g.engine->active_scene_index(), kPhotoroom) << "the first press is the activity's own";
  EXPECT_EQ(r.steps, (std::vector<std::string>{"exit"}));
  EXPECT_EQ(AdMob::clicksForAd, clicks + 1) << "each press counts for the interstitial";
  EXPECT_EQ(count("Sounds/selectlevel"), leaves);

  g.tap("Done");
  EXPECT_EQ(r.steps, (std::vector<std::string>{"exit", "exit", "save, particles shown"}))
      << "the save runs before the particles hide";
  EXPECT_EQ(g.engine->find("Particles"), nullptr);
  EXPECT_EQ(AdMob::clicksForAd, clicks + 2);
  EXPECT_EQ(count("Sounds/selectlevel"), leaves + 1);
  g.run(2.2);
  EXPECT_EQ(g.engine->active_scene_index(), kHub);
}

TEST_F(Activities, TheBackKeyAsksTheActivityBeforeItLeaves) {
  enter(kRing);
  Recorder& r = recorder();
  r.holds = 1;
  r.leaving = Activity::Exit::Leave;
  g.engine->back_key();
  g.run(2.2);
  EXPECT_EQ(g.engine->active_scene_index(), kRing) << "the activity's panel took the press";
  EXPECT_EQ(r.steps, (std::vector<std::string>{"back"}));
  g.engine->back_key();
  g.run(0.1);
  EXPECT_EQ(r.steps, (std::vector<std::string>{"back", "back", "exit", "save, particles shown"}));
  EXPECT_NE(g.engine->find("Particles"), nullptr) << "this activity leaves its particles as they are";
  g.run(2.2);
  EXPECT_EQ(g.engine->active_scene_index(), kHub);
}

TEST_F(Activities, PauseAndQuitSaveTheOpenActivityAndTheCoverTellsItOnceWhenItLifts) {
  enter(kNails);
  Recorder& r = recorder();
  g.engine->pause(true);
  EXPECT_EQ(r.steps, (std::vector<std::string>{"save, particles shown"}));
  TranzitieScript::instance->TurnOffClasscOnSceneLoad();
  EXPECT_EQ(r.steps.size(), 1u) << "no cover was on, so nothing lifted";
  // Puts a cover on by hand. The first call after it lifts the cover and tells the activity; the
  // second finds none and adds no step.
  TranzitieScript::ToggleClassicTranzition(true, false);
  TranzitieScript::instance->TurnOffClasscOnSceneLoad();
  TranzitieScript::instance->TurnOffClasscOnSceneLoad();
  EXPECT_EQ(r.steps, (std::vector<std::string>{"save, particles shown", "cover lifted"}));
  g.engine->quit();
  EXPECT_EQ(r.steps.back(), "save, particles shown");
  EXPECT_EQ(r.steps.size(), 3u);
}

TEST_F(Activities, TheHubHasNoActivityAndALeftSceneLeavesNone) {
  g.start();
  g.run(0.1);
  EXPECT_EQ(Activity::Current(), nullptr);
  enter(kMakeup);
  EXPECT_NE(Activity::Current(), nullptr);
  g.tap("Done");
  g.run(2.2);
  EXPECT_EQ(Activity::Current(), nullptr);
}

// A run that ends anywhere leaves the game's statics as it was; the next run starts over.
TEST(RunState, ANewRunStartsAsTheFirstDidWhereverTheLastOneStopped) {
  {
    TestGame first;
    first.start();
    first.run(0.1);
    first.tap("Play");
    first.run(2.2);
    first.tap("Level2");
    first.run(2.6);
    first.tap("Category2");
    first.run(1.1);
    first.tap("Done");  // the game stops with the classic transition on
    first.run(0.5);
    // These asserts prove that the statics have left their starting values; without them the
    // checks on the next run could pass with nothing reset.
    ASSERT_TRUE(TranzitieScript::ClassicTranzitionIsOn);
    ASSERT_TRUE(TranzitieScript::SwappedToLs);
    ASSERT_GT(AdMob::clicksForAd, 0);
    ASSERT_EQ(MainButtonControllerDressup::CurrentMainIndex, 2);
    ASSERT_NE(GameManager::LoadingBarPos, 0);
    TranzitieScript::ToggleBlackFadeTranzition(true);
    RateTheAppScript::ToggleRateTheApp(true);
    ASSERT_TRUE(TranzitieScript::BlackFadeTranzitionIsOn);
    ASSERT_TRUE(RateTheAppScript::isRateTheAppOn);
  }
  TestGame next;
  eng::Engine& e = next.start();
  // Read before any time runs, so the reset must be complete by the end of start().
  EXPECT_FALSE(TranzitieScript::ClassicTranzitionIsOn);
  EXPECT_FALSE(TranzitieScript::BlackFadeTranzitionIsOn);
  EXPECT_FALSE(TranzitieScript::SwappedToLs);
  EXPECT_FALSE(RateTheAppScript::isRateTheAppOn);
  EXPECT_EQ(AdMob::clicksForAd, 0);
  EXPECT_EQ(MainButtonControllerDressup::CurrentMainIndex, -1);
  EXPECT_EQ(GameManager::LoadingBarPos, 0);
  next.run(0.1);
  EXPECT_NE(e.find("Cover"), nullptr) << "the first hub visit of the run shows the cover";
  EXPECT_TRUE(next.object("Canvas").get<eng::InputReceiver>()->enabled());
  next.tap("Play");
  next.run(2.2);
  EXPECT_EQ(e.find("Cover"), nullptr);
}
