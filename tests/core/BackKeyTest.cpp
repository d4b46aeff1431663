// The back key's chain: the topmost open thing first, then the activity's own panels, then
// leaving the activity or the game, which saves on both platforms.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Activity.h"
#include "core/AudioManager.h"
#include "core/BackKeyRules.h"
#include "core/GameManager.h"
#include "core/LoadSceneManager.h"
#include "core/RateTheAppScript.h"
#include "core/Scenes.h"
#include "core/TranzitieScript.h"
#include "painting/SecondaryBtnController.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Object.h"
#include "platform/Services.h"
#include "popups/AskLocationScript.h"
#include "popups/PopUpManager.h"
#include "snapshot/ScreenShotFrame.h"
#include "support/TestGame.h"

using namespace testing_support;
using namespace game;

namespace {

// An activity with a panel of its own open (like a snapshot frame): it takes one back press.
class FramedActivity : public eng::Component, public Activity {
 public:
  int presses = 0;
  bool frame_open = true;
  bool BackKey() override {
    ++presses;
    return std::exchange(frame_open, false);
  }
  void created() override { Open(*this); }
  void destroyed() override { Close(*this); }
};

// Writes down whether the application's quit handling ran.
class QuitWatch : public eng::Component {
 public:
  static inline int quits = 0;
  void application_quit() override { ++quits; }
};

void back(TestGame& g) {
  g.engine->back_key();
  g.run(0.05);
}

void enter(TestGame& g, int scene) {
  LoadSceneManager::instance->LoadScene(scene, true);
  g.run(2.6);
  ASSERT_EQ(g.engine->active_scene_index(), scene);
}

bool shown(TestGame& g, const char* name) {
  eng::Object* o = g.engine->find_any(name);
  return o && o->active_in_hierarchy();
}

PopUpManager::PopUp open_pop_up() { return PopUpManager::instance->CurrentActivePopUp; }

}  // namespace

TEST(BackKey, APopUpClosesFirstThenTheActivitysPanelThenTheActivityIsLeft) {
  TestGame g;
  g.start();
  g.run(0.1);
  LoadSceneManager::instance->LoadScene(kPhotoroom, true);
  g.run(2.6);
  ASSERT_EQ(g.engine->active_scene_index(), kPhotoroom);
  auto& activity = g.engine->create_object("Framed").add<FramedActivity>();
  g.run(0.05);
  PopUpManager::instance->ActivatePanel(PopUpManager::PopUp::Settings);

  back(g);
  EXPECT_EQ(PopUpManager::instance->CurrentActivePopUp, PopUpManager::PopUp::None);
  EXPECT_EQ(activity.presses, 0) << "only the pop-up closed";
  back(g);
  EXPECT_EQ(activity.presses, 1);
  EXPECT_FALSE(activity.frame_open);
  EXPECT_FALSE(TranzitieScript::ClassicTranzitionIsOn) << "the press stopped at the frame";
  back(g);
  EXPECT_TRUE(TranzitieScript::ClassicTranzitionIsOn) << "the third press leaves the activity";
  g.run(2.5);
  EXPECT_EQ(g.engine->active_scene_index(), kHub);
}

TEST(BackKey, LeavingTheGameFromTheHubSavesOnBothPlatforms) {
  for (eng::Platform platform : {eng::Platform::Desktop, eng::Platform::Android}) {
    const bool android = platform == eng::Platform::Android;
    SCOPED_TRACE(android ? "android" : "desktop");
    TestGame g;
    g.start();
    g.engine->app().platform = platform;
    g.engine->create_object("Watch").add<QuitWatch>();
    QuitWatch::quits = 0;
    g.run(0.1);
    GameManager::instance->Settings->ChangeSoundVolume(0.5f);
    back(g);
    EXPECT_TRUE(g.engine->quit_requested());
    std::string text;
    ASSERT_TRUE(eng::read_whole_file(g.data("Settings.txt"), text));
    EXPECT_EQ(eng::split_lines(text).at(2), "0.5") << "the player's change since the last pause is kept";
    // Android ends at once, without the quit handling; the desktop quits through it.
    EXPECT_EQ(QuitWatch::quits, android ? 0 : 1);
  }
}

TEST(BackKeyRules, AreAskedByRankThoseOfOneRankInTheOrderTheyCameTillOneUsesThePress) {
  using Rank = BackKeyRules::Rank;
  std::vector<std::string> asked;
  std::vector<bool> uses(4, false);
  auto rule = [&](Rank rank, int n) {
    return BackKeyRules::Rule(rank, [&asked, &uses, n] {
      asked.push_back(std::to_string(n));
      return static_cast<bool>(uses[n]);
    });
  };
  // Made out of the chain's order, as scenes make their panels.
  BackKeyRules::Rule panel = rule(Rank::ActivityPanel, 0);
  BackKeyRules::Rule frame = rule(Rank::SnapShotFrame, 1);
  BackKeyRules::Rule pop_up = rule(Rank::PopUp, 2);
  BackKeyRules::Rule second_panel = rule(Rank::ActivityPanel, 3);

  EXPECT_FALSE(BackKeyRules::Ask());
  EXPECT_EQ(asked, (std::vector<std::string>{"2", "1", "0", "3"}));

  asked.clear();
  uses[1] = true;
  EXPECT_TRUE(BackKeyRules::Ask());
  EXPECT_EQ(asked, (std::vector<std::string>{"2", "1"})) << "the panels under the frame are not asked";

  asked.clear();
  uses[1] = false;
  frame = BackKeyRules::Rule();  // its panel has gone
  EXPECT_FALSE(BackKeyRules::Ask());
  EXPECT_EQ(asked, (std::vector<std::string>{"2", "0", "3"}));
}

TEST(BackKeyRules, ARuleThatGoesDuringAPressIsNotAskedAfterwards) {
  using Rank = BackKeyRules::Rank;
  bool later_asked = false;
  auto later = std::make_unique<BackKeyRules::Rule>(Rank::ActivityPanel, [&later_asked] {
    later_asked = true;
    return true;
  });
  // Closing the first takes the other's panel along.
  BackKeyRules::Rule first(Rank::PopUp, [&later] {
    later.reset();
    return false;
  });
  EXPECT_FALSE(BackKeyRules::Ask());
  EXPECT_FALSE(later_asked);
}

// The rate panel and the location question are the hub's; a pop-up opens over either.
TEST(BackKey, OnTheHubAPopUpClosesFirstThenTheRatePanelAndOnlyThenIsTheGameLeft) {
  TestGame g;
  g.start();
  g.run(0.1);
  RateTheAppScript::ToggleRateTheApp(true);
  PopUpManager::instance->ActivatePanel(PopUpManager::PopUp::Settings);
  back(g);
  EXPECT_EQ(open_pop_up(), PopUpManager::PopUp::None);
  EXPECT_TRUE(RateTheAppScript::isRateTheAppOn) << "only the pop-up closed";
  back(g);
  EXPECT_FALSE(RateTheAppScript::isRateTheAppOn);
  EXPECT_FALSE(shown(g, "RateBG"));
  EXPECT_FALSE(g.engine->quit_requested());
  back(g);
  EXPECT_TRUE(g.engine->quit_requested());
}

TEST(BackKey, OnTheHubAPopUpOverTheLocationQuestionClosesButTheQuestionHoldsThePlayer) {
  TestGame g;
  g.start();
  g.run(0.1);
  AskLocationScript::ToggleAskLocation(true);
  PopUpManager::instance->ActivatePanel(PopUpManager::PopUp::PrivacyPolicy);
  back(g);
  EXPECT_EQ(open_pop_up(), PopUpManager::PopUp::None);
  ASSERT_TRUE(AskLocationScript::instance->BG->active_in_hierarchy());
  for (int i = 0; i < 2; ++i) back(g);
  EXPECT_TRUE(AskLocationScript::instance->BG->active_in_hierarchy());
  EXPECT_FALSE(g.engine->quit_requested()) << "no pop-up is open, yet the press is held";
}

// Everything the chain knows open at once in the makeup scene: the item list, a snapshot of
// it, the settings over the snapshot. One press closes one, the topmost first.
TEST(BackKey, InAnActivityThePopUpThenTheSnapshotFrameThenTheItemListCloseAndThenTheActivityIsLeft) {
  TestGame g;
  g.start();
  g.run(0.1);
  enter(g, kMakeup);
  g.tap("Category0");
  g.run(1.2);
  ASSERT_TRUE(SecondaryBtnController::instance->areSecondaryButtonsShowing());
  g.tap("SnapShot");
  g.run(0.1);
  ASSERT_TRUE(ScreenShotFrame::instance->IsOpen());
  PopUpManager::instance->ActivatePanel(PopUpManager::PopUp::Settings);
  const size_t sounds = g.effects().size();

  back(g);
  EXPECT_EQ(open_pop_up(), PopUpManager::PopUp::None);
  EXPECT_TRUE(ScreenShotFrame::instance->IsOpen());
  back(g);
  EXPECT_FALSE(ScreenShotFrame::instance->IsOpen());
  EXPECT_EQ(g.effects().size(), sounds) << "the frame closes without its sound";
  EXPECT_TRUE(SecondaryBtnController::instance->areSecondaryButtonsShowing());
  back(g);
  EXPECT_FALSE(SecondaryBtnController::instance->areSecondaryButtonsShowing());
  EXPECT_FALSE(TranzitieScript::ClassicTranzitionIsOn) << "the list closed and the player stays";
  back(g);
  EXPECT_TRUE(TranzitieScript::ClassicTranzitionIsOn);
  g.run(2.5);
  EXPECT_EQ(g.engine->active_scene_index(), kHub);
}

// What the player opens in an activity closes before the activity is left, as its own close
// control would close it: the makeup and salon item lists, the photo room's reset question.
TEST(BackKey, APanelTheActivityHasOpenClosesBeforeTheActivityIsLeft) {
  struct Case {
    int scene;
    std::function<void(TestGame&)> open;
    std::function<bool(TestGame&)> is_open;
    const char* saved_file = nullptr;  // something to reset, so the reset can be asked for
    const char* saved = nullptr;
  };
  auto list_open = [](TestGame&) { return SecondaryBtnController::instance->areSecondaryButtonsShowing(); };
  const Case cases[] = {
      {kMakeup, [](TestGame& g) { g.tap("Category3"); }, list_open},
      {kNails, [](TestGame& g) { g.tap("Category1"); }, list_open},
      {kPhotoroom, [](TestGame& g) { g.tap("Reset"); }, [](TestGame& g) { return shown(g, "ResetPanel"); }, "Groom.txt",
       "1,1,1,1,1,1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(kSceneNames[c.scene]);
    TestGame g;
    if (c.saved_file) {
      ASSERT_TRUE(eng::write_file_atomically(g.data(c.saved_file), c.saved));
    }
    g.start();
    g.run(0.1);
    enter(g, c.scene);
    c.open(g);
    g.run(1.2);
    ASSERT_TRUE(c.is_open(g));
    back(g);
    g.run(0.6);
    EXPECT_FALSE(c.is_open(g));
    EXPECT_EQ(g.engine->active_scene_index(), c.scene);
    EXPECT_FALSE(TranzitieScript::ClassicTranzitionIsOn) << "no leaving started";
    back(g);
    g.run(2.5);
    EXPECT_EQ(g.engine->active_scene_index(), kHub) << "with nothing open the press leaves";
  }
}

// With no-quit the back key on the hub, on the cover page and on the level selection, keeps the
// child in the game; in an activity it still leaves for the hub, and closing the window still
// quits and saves.
TEST(BackKey, NoQuitKeepsTheHubButLeavesAnActivityAndAClosedWindowStillSaves) {
  for (const bool no_quit : {false, true}) {
    SCOPED_TRACE(no_quit ? "no-quit" : "as usual");
    TestGame g;
    g.no_quit = no_quit;
    g.start();
    g.engine->create_object("Watch").add<QuitWatch>();
    QuitWatch::quits = 0;
    g.run(0.1);
    back(g);  // the cover page
    EXPECT_EQ(g.engine->quit_requested(), !no_quit);
    if (!no_quit) continue;
    EXPECT_EQ(g.engine->log().count("The back key does not leave the game (no-quit)"), 1u);
    g.tap("Play");
    g.run(2.2);
    back(g);  // the level selection
    EXPECT_FALSE(g.engine->quit_requested());
    EXPECT_EQ(g.engine->active_scene_index(), kHub);

    enter(g, kNails);
    back(g);
    EXPECT_TRUE(TranzitieScript::ClassicTranzitionIsOn) << "an activity is left as usual";
    g.run(2.5);
    EXPECT_EQ(g.engine->active_scene_index(), kHub);
    EXPECT_FALSE(g.engine->quit_requested());

    g.engine->create_object("Watch").add<QuitWatch>();  // the first went with the hub's scene
    GameManager::instance->Settings->ChangeSoundVolume(0.5f);
    g.engine->quit();  // the window closed
    EXPECT_EQ(QuitWatch::quits, 1);
    std::string text;
    ASSERT_TRUE(eng::read_whole_file(g.data("Settings.txt"), text));
    EXPECT_EQ(eng::split_lines(text).at(2), "0.5") << "the quit saved";
  }
}
