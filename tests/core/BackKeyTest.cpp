// The back key's chain: the topmost open thing first, then the activity's own panels, then
// leaving the activity or the game, which saves on both platforms.
#include <gtest/gtest.h>

#include "core/Activity.h"
#include "core/GameManager.h"
#include "core/LoadSceneManager.h"
#include "core/Scenes.h"
#include "core/TranzitieScript.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Services.h"
#include "popups/PopUpManager.h"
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
