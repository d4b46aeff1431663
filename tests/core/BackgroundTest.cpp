// Every scene's background reaches past the canvas, so a wide screen and the snapshot's capture
// of the camera show no bare strip beside it, and goes on above and below it, so a narrow screen
// and the banner strip's space (while the banner is hidden) show none above or below it.
#include <gtest/gtest.h>

#include "ads/AdBanner.h"
#include "ads/AdMob.h"
#include "core/LoadSceneManager.h"
#include "core/Scenes.h"
#include "platform/AdNetwork.h"
#include "platform/Camera.h"
#include "platform/Texture.h"
#include "support/TestGame.h"

using namespace testing_support;
using namespace game;

namespace {

constexpr eng::Color32 kBare{0, 255, 0, 255};  // the camera's clear colour, made unmistakable

// The pixels of the picture's leftmost and rightmost columns that show the camera's clear colour.
int bare_at_sides(const eng::Texture& picture) {
  int bare = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x : {0, 1, picture.width() - 2, picture.width() - 1}) bare += picture.pixel(x, y) == kBare;
  return bare;
}

// The pixels of the picture's top and bottom rows that show the camera's clear colour.
int bare_above_and_below(const eng::Texture& picture) {
  int bare = 0;
  for (int x = 0; x < picture.width(); ++x)
    for (int y : {0, 1, picture.height() - 2, picture.height() - 1}) bare += picture.pixel(x, y) == kBare;
  return bare;
}

struct Backgrounds : ::testing::Test {
  TestGame g;
  void bare_camera() {
    ASSERT_NE(g.engine->main_camera(), nullptr);
    g.engine->main_camera()->background = {0, 1, 0, 1};
  }
  std::unique_ptr<eng::Texture> screen() {
    std::string error;
    auto shot = g.backend->read_frame(&error);
    EXPECT_TRUE(shot) << error;
    return shot;
  }
};

}  // namespace

TEST_F(Backgrounds, CoverAThreeByFourScreenAndTheSnapshotsCaptureInEveryScene) {
  g.start({960, 1280});  // 3 : 4
  g.run(0.1);
  bare_camera();
  auto cover = screen();
  ASSERT_TRUE(cover);
  EXPECT_EQ(bare_at_sides(*cover), 0) << "the cover";
  g.tap("Play");
  g.run(2.2);
  bare_camera();
  auto levels = screen();
  ASSERT_TRUE(levels);
  EXPECT_EQ(bare_at_sides(*levels), 0) << "the level selection";

  for (int scene = kMakeup; scene <= kAlbum; ++scene) {
    SCOPED_TRACE(kSceneNames[scene]);
    LoadSceneManager::instance->LoadScene(scene, true);
    g.run(2.8);
    ASSERT_EQ(g.engine->active_scene_index(), scene);
    bare_camera();
    auto shot = g.engine->capture_camera(600, 960);  // the snapshot's size, 5 : 8
    ASSERT_TRUE(shot);
    EXPECT_EQ(bare_at_sides(*shot), 0) << "the capture";
    auto wide = screen();
    ASSERT_TRUE(wide);
    EXPECT_EQ(bare_at_sides(*wide), 0) << "the screen";
  }
}

TEST_F(Backgrounds, GoOnAboveAndBelowOnANarrowScreenAndUnderTheStripOfAHiddenBanner) {
  g.ad_mode = eng::AdMode::Ok;
  g.start({400, 933});  // 9 : 21
  g.run(1.5);
  ASSERT_GT(AdBanner::StripSpace(), 0);
  for (int scene = kMakeup; scene <= kAlbum; ++scene) {
    SCOPED_TRACE(kSceneNames[scene]);
    AdMob::clicksForAd = 0;  // no interstitial in the way
    LoadSceneManager::instance->LoadScene(scene, true);
    g.run(3);
    ASSERT_EQ(g.engine->active_scene_index(), scene);
    AdBanner::SetHidden(true);  // as a question over the scene hides it
    g.run(1.0 / 60);
    bare_camera();
    auto shot = screen();
    ASSERT_TRUE(shot);
    EXPECT_EQ(bare_above_and_below(*shot), 0);
    AdBanner::SetHidden(false);
  }
}
