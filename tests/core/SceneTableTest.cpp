// The build table: the hub's level page, the universal bar, the scene loader and the back key
// take what they know of a scene from its row, so a scene added after the game's own is played
// as they are.
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/LoadSceneManager.h"
#include "core/Scenes.h"
#include "core/UniversalButtonManager.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Label.h"
#include "platform/Resources.h"
#include "scenes/kit.h"
#include "support/TestGame.h"

using namespace testing_support;
using namespace game;

namespace {

constexpr int kAdded = kAlbum + 1;

// A scene of the test's own: pictures the hub does not show, the bar's buttons, the snapshot
// frame, the transition panels.
SceneRow added_row() {
  SceneRow row;
  row.Name = "Keepsake";
  row.Build = [](eng::Engine& e) {
    scenes::main_camera(e);
    eng::InputReceiver* input = nullptr;
    eng::Object& ui = scenes::canvas(e, "Canvas", 0, &input);
    eng::Object& stones = ui.add_child("Stones");
    for (int i = 0; i < 4; ++i)
      scenes::picture(stones, "Stone" + std::to_string(i), "Ring/BigStones/" + std::to_string(i), {0, 100.f * i});
    scenes::button(ui, "Done", "UI/Buttons/Done", {285, 565}, {100, 102});
    scenes::button(ui, "SnapShot", "UI/Buttons/SnapShot", {-285, 565}, {100, 102});
    scenes::button(ui, "Reset", "UI/Buttons/Reset", {-285, 400}, {100, 102});
    scenes::snapshot_frame(e, &stones);
    scenes::transitions(e, input);
  };
  row.Preload = [](eng::Engine&) { return std::vector<std::string>{}; };
  row.MorePictures = [](eng::Engine&) {
    std::vector<std::string> out{"UI/Buttons/Done", "UI/Buttons/SnapShot", "UI/Buttons/Reset"};
    for (int i = 0; i < 4; ++i) out.push_back("Ring/BigStones/" + std::to_string(i));
    for (const auto& more : {scenes::snapshot_frame_pictures(), scenes::transition_pictures()})
      out.insert(out.end(), more.begin(), more.end());
    return out;
  };
  row.HasSnapShotFrame = true;
  row.Level = LevelButton{"UI/Levels/6", "Keepsake", {0.5f, 1.5f}};
  row.UniversalButtons = {"Done", "SnapShot"};  // no Reset
  return row;
}

void to_levels(TestGame& g) {
  g.run(0.1);
  g.tap("Play");
  g.run(2.2);
}

void open_added(TestGame& g) {
  to_levels(g);
  g.tap("Level" + std::to_string(kAdded));
  g.run(2.6);
  ASSERT_EQ(g.engine->active_scene_index(), kAdded);
}

}  // namespace

TEST(SceneTable, TheBarWiresTheGameScenesAsItAlwaysHas) {
  TestGame g;
  g.start();
  g.run(0.1);
  using Entry = UniversalButtonManager::ButtonAppearances;
  // Settings' handler is added to a scene's buttons before Privacy's, Done's before SnapShot's
  // before Reset's: the order the bar's table has always had.
  const std::vector<Entry> expected{{"Settings", {0}},
                                    {"MoreApps", {0}},
                                    {"Rate", {0}},
                                    {"Privacy", {0}},
                                    {"Done", {1, 2, 3, 4, 5, 6, 7, 8}},
                                    {"SnapShot", {1, 2, 3, 4, 5, 6, 7}},
                                    {"Reset", {1, 2, 3, 4, 5, 6, 7}}};
  const auto& got = UniversalButtonManager::instance->ButtonsAppearance;
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].Name, expected[i].Name);
    EXPECT_EQ(got[i].Appearance, expected[i].Appearance) << got[i].Name;
  }
  EXPECT_EQ(kSceneNames[kNails], "Nails");
  EXPECT_TRUE(IsDressupScene(kDressupMire));
  EXPECT_FALSE(IsDressupScene(kMakeup));
}

TEST(SceneTable, AnAddedSceneHasItsLevelButtonAndTheBarButtonsItsRowShows) {
  TestGame g;
  g.added_scenes = {added_row()};
  g.start();
  ASSERT_EQ(g.engine->scene_index("Keepsake"), kAdded);
  to_levels(g);
  EXPECT_EQ(g.object("Level" + std::to_string(kAdded) + "/Caption").get<eng::Label>()->text, "Keepsake");
  EXPECT_NE(g.engine->find("Level8"), nullptr);  // the game's own stay

  g.tap("Level" + std::to_string(kAdded));
  g.run(2.6);
  ASSERT_EQ(g.engine->active_scene_index(), kAdded);
  // Reset is not in its row: its button gets no shared behaviour, so a press plays nothing.
  const size_t played = g.effects().size();
  g.tap("Reset");
  EXPECT_EQ(g.effects().size(), played);
  g.tap("Done");
  g.run(2.6);
  EXPECT_EQ(g.engine->active_scene_index(), kHub);
}

TEST(SceneTable, TheBackKeyClosesTheSnapshotFrameOfAnAddedScene) {
  TestGame g;
  g.added_scenes = {added_row()};
  g.start();
  open_added(g);
  g.tap("SnapShot");
  g.run(0.1);
  ASSERT_NE(g.engine->find("SaveToAlbumBtn"), nullptr);
  g.engine->back_key();
  g.run(0.1);
  // The frame closes and the player stays; the next press leaves.
  EXPECT_EQ(g.engine->find("SaveToAlbumBtn"), nullptr);
  g.run(2.6);
  EXPECT_EQ(g.engine->active_scene_index(), kAdded);
  g.engine->back_key();
  g.run(2.6);
  EXPECT_EQ(g.engine->active_scene_index(), kHub);
}

TEST(SceneTable, LeavingASceneReleasesItsPicturesOnlyWhenItsRowSaysSo) {
  size_t cached[2] = {};
  for (bool released : {false, true}) {
    SCOPED_TRACE(released ? "released" : "kept");
    TestGame g;
    SceneRow row = added_row();
    row.ReleasedWhenLeft = released;
    g.added_scenes = {row};
    g.start();
    open_added(g);
    g.tap("Done");
    g.run(2.6);
    ASSERT_EQ(g.engine->active_scene_index(), kHub);
    cached[released] = g.engine->resources().cached();
  }
  // The four stones, and the bar's and the frame's pictures the hub does not show.
  EXPECT_GE(cached[false], cached[true] + 4);
}

TEST(SceneTable, ARowThatNamesAnotherPlaceThanItsOwnIsRefused) {
  TestGame g;
  SceneRow row = added_row();
  row.BuildIndex = kAlbum;  // the album's place
  g.added_scenes = {row};
  EXPECT_THROW(g.start(), std::invalid_argument);
}
