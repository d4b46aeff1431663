// The category and item presses of the makeup scene and the nail salon, as the interstitial's
// click counter sees them: each press that is taken counts once, a press that is ignored not.
#include <gtest/gtest.h>

#include <algorithm>

#include "ads/AdMob.h"
#include "core/LoadSceneManager.h"
#include "core/Scenes.h"
#include "core/TranzitieScript.h"
#include "painting/ButtonsDetails.h"
#include "painting/MainBtnController.h"
#include "painting/SecondaryBtnController.h"
#include "platform/Engine.h"
#include "platform/ScrollSnap.h"
#include "platform/ScrollView.h"
#include "support/TestGame.h"

using namespace testing_support;
using namespace game;

namespace {

struct AdClicks : ::testing::Test {
  TestGame g;
  void enter(int scene) {
    g.start({720, 1280});
    g.run(0.1);
    ASSERT_TRUE(g.open_scene(scene));
  }
  // The counted presses that one action adds.
  template <class Action>
  int counted(Action action) {
    const int before = AdMob::clicksForAd;
    action();
    return AdMob::clicksForAd - before;
  }
  void press_category(int position) {
    auto* pager = g.object("Categories").get<eng::ScrollSnap>();
    if (pager->current_page() != position / 4) {
      pager->go_to_page(position / 4, false);
      g.run(0.05);
    }
    g.tap("Category" + std::to_string(position));
  }
  void press_item(int k) {
    auto* list = SecondaryBtnController::instance->Scroll;
    list->stop_movement();
    list->set_content_position({0, std::max(0.f, (k - 2) * 170.f), 0});
    g.run(0.02);
    g.tap("Item" + std::to_string(k));
  }
  int open_category() { return ButtonsDetails::instance->CurrentCategoryIndex; }
};

}  // namespace

TEST_F(AdClicks, EachTakenCategoryAndItemPressCountsOnceInBothBrushScenes) {
  const struct {
    int scene;
    int brush, other;  // two categories with item lists
  } scenes[] = {{kMakeup, 0, 2}, {kNails, 0, 1}};
  for (const auto& s : scenes) {
    SCOPED_TRACE(kSceneNames[s.scene]);
    g.stop();
    enter(s.scene);
    // A category, and a second one pressed while the first still opens: ignored.
    EXPECT_EQ(counted([&] {
                press_category(s.brush);
                press_category(s.other);
              }),
              1);
    g.run(1.2);
    EXPECT_EQ(open_category(), s.brush);
    // The open category pressed again does nothing but count.
    EXPECT_EQ(counted([&] { press_category(s.brush); }), 1);
    g.run(0.3);
    EXPECT_EQ(open_category(), s.brush);
    // Every item press counts first, whatever it then does: a new item, the chosen one again.
    EXPECT_EQ(counted([&] { press_item(1); }), 1);
    EXPECT_EQ(ButtonsDetails::instance->CurrentItemIndex, 1);
    EXPECT_EQ(counted([&] { press_item(1); }), 1);
    EXPECT_EQ(counted([&] { press_item(3); }), 1);
    EXPECT_EQ(counted([&] {
                press_category(s.other);
                g.run(1.2);
              }),
              1);
    EXPECT_EQ(open_category(), s.other);
  }
}

// The makeup scene's dress-up buttons and the salon's decorations, whose items are dragged,
// count their presses the same way.
TEST_F(AdClicks, TheMakeupsDressUpButtonsAndTheDecorationsCountTheirPressesToo) {
  enter(kMakeup);
  EXPECT_EQ(counted([&] {
              press_category(8);
              g.run(1.2);
            }),
            1);
  EXPECT_EQ(ButtonsDetails::instance->SceneData->name, "BrideDressupNew");
  EXPECT_EQ(counted([&] { press_item(0); }), 1);
  EXPECT_EQ(counted([&] { press_item(0); }), 1) << "taking the chosen item off counts as well";

  g.stop();
  enter(kNails);
  EXPECT_EQ(counted([&] {
              press_category(2);
              g.run(1.2);
            }),
            1);
  EXPECT_EQ(open_category(), 2);
  EXPECT_EQ(counted([&] { press_item(0); }), 1) << "a decoration is dragged, yet its press counts";
}
