// The brushes of the makeup scene and the nail salon lean while the player pulls them, each
// category its own way, on the real scenes played headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/LoadSceneManager.h"
#include "core/Scenes.h"
#include "core/TranzitieScript.h"
#include "painting/MainBtnController.h"
#include "platform/ScrollSnap.h"
#include "support/TestGame.h"

using namespace testing_support;
using namespace game;

namespace {

struct Tilt {
  int scene;
  int category;
  float degrees;  // counter-clockwise, while the brush is pulled
};

std::string Describe(const ::testing::TestParamInfo<Tilt>& info) {
  return std::string(info.param.scene == kMakeup ? "Makeup" : "Nails") + std::to_string(info.param.category);
}

class BrushTilt : public ::testing::TestWithParam<Tilt> {
 protected:
  TestGame g;

  void SetUp() override {
    g.start({720, 1280});
    g.run(0.1);
    LoadSceneManager::instance->LoadScene(GetParam().scene, true);
    g.run(3);
    ASSERT_EQ(g.engine->active_scene_index(), GetParam().scene);
    ASSERT_FALSE(TranzitieScript::ClassicTranzitionIsOn) << "the scene is open for input";
  }

  // Opens the category (turning the makeup scene's pager to its page) and picks its first item,
  // so that its brush can be pulled.
  void choose() {
    const int c = GetParam().category;
    if (auto* categories = g.engine->find("Categories"))
      if (auto* pager = categories->get<eng::ScrollSnap>(); pager && pager->current_page() != c / 4) {
        pager->go_to_page(c / 4, false);
        g.run(0.05);
      }
    g.tap("Category" + std::to_string(c));
    g.run(1.2);
    g.tap("Item0");
    g.run(0.05);
  }
  std::string brush() const { return "Category" + std::to_string(GetParam().category) + "/Brush"; }
};

}  // namespace

TEST_P(BrushTilt, LeansAllTheWayThroughTheDragAndStraightensOnRelease) {
  choose();
  g.run(0.6);  // the wobble of a new item
  eng::Object& b = g.object(brush());
  ASSERT_EQ(b.rotation(), 0) << "upright in its button";
  const eng::Vec2 start = centre_of(*g.engine, b);
  g.engine->pointer_move(start);
  g.engine->pointer_down(start);
  g.run(1.0 / 60);
  for (int i = 1; i <= 12; ++i) {
    g.engine->pointer_move({start.x - 10.f * i, start.y - 30.f * i});
    g.run(1.0 / 60);
    EXPECT_FLOAT_EQ(b.rotation(), GetParam().degrees) << "frame " << i << " of the drag";
  }
  g.engine->pointer_up();
  g.run(0.1);
  EXPECT_EQ(b.rotation(), 0) << "back in its button, upright";
}

// Pulled at once after the item is picked, while the button still wobbles its brush: the drag
// leans it as always, and the wobble does not turn it about under the player's finger.
TEST_P(BrushTilt, PulledDuringTheWobbleItStillLeansItsOwnWay) {
  choose();
  eng::Object& b = g.object(brush());
  const eng::Vec2 start = centre_of(*g.engine, b);
  g.engine->pointer_move(start);
  g.engine->pointer_down(start);
  g.run(1.0 / 60);
  for (int i = 1; i <= 40; ++i) {
    g.engine->pointer_move({start.x - 4.f * i, start.y - 10.f * i});
    g.run(1.0 / 60);
    EXPECT_FLOAT_EQ(b.rotation(), GetParam().degrees) << "frame " << i << " of the drag";
  }
  g.engine->pointer_up();
  g.run(0.7);
  EXPECT_EQ(b.rotation(), 0) << "the wobble over, upright in its button";
}

INSTANTIATE_TEST_SUITE_P(EveryBrush, BrushTilt,
                         ::testing::Values(Tilt{kMakeup, 0, 15}, Tilt{kMakeup, 2, 15}, Tilt{kMakeup, 3, 15},
                                           Tilt{kMakeup, 4, -15}, Tilt{kMakeup, 5, 15}, Tilt{kMakeup, 6, 15},
                                           Tilt{kMakeup, 7, 15}, Tilt{kNails, 0, 15}, Tilt{kNails, 1, 15}),
                         Describe);
