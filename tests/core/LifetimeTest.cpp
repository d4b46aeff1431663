/*
 * Runs small scenes in an engine on a temporary folder to check two lifetimes: which instance of a
 * Singleton survives a scene change, and what a store created with ResetValuesOnPlay does to saves
 * already on disk. Both tests add scenes as build callbacks, start one, and then look at the
 * static instance and at the objects or files left. Shutdown comes last, and the singleton's
 * pointer must be null after it.
 */
#include <gtest/gtest.h>

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/Singleton.h"
#include "platform/Camera.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "support/TestEngine.h"

using namespace testing_support;
using namespace game;

namespace {
class OneOfAKind : public Singleton<OneOfAKind> {
 public:
  int value = 0;
};
}  // namespace

TEST(SingletonTest, TheFirstStaysAcrossScenesAndALaterDuplicateGoes) {
  TempDir d;
  eng::Engine e(options_in(d));
  e.add_scene({"A", [](eng::Engine& en) { en.create_object("First").add<OneOfAKind>().value = 1; }, {}});
  e.add_scene({"B", [](eng::Engine& en) { en.create_object("Second").add<OneOfAKind>().value = 2; }, {}});
  e.start_scene(0);
  e.load_scene(1);
  frames(e, 2);
  ASSERT_NE(OneOfAKind::Instance(), nullptr);
  // Scene A's object was given 1 and scene B's 2, so the value tells which of them is registered.
  EXPECT_EQ(OneOfAKind::Instance()->value, 1);
  EXPECT_EQ(e.find("Second"), nullptr);
  EXPECT_NE(e.find("First"), nullptr);
  EXPECT_TRUE(e.log().contains("Destroying ..."));
  e.shutdown();
  EXPECT_EQ(OneOfAKind::Instance(), nullptr);
}

TEST(SaveStoreReset, ResetValuesOnPlayRecreatesEveryFileAndStartsAnEmptyAlbum) {
  TempDir d;
  auto o = options_in(d);
  // Old saves that differ from the defaults, so a reset that skipped a file would show.
  ASSERT_TRUE(eng::write_file_atomically(d / "data/Nails.txt", "3,3,3,3,3,3\n"));
  ASSERT_TRUE(eng::write_file_atomically(d / "data/ScreenShoot.txt", "albumFile1.png\n"));
  ASSERT_TRUE(eng::write_file_atomically(d / "data/albumFile1.png", "picture"));
  eng::Engine e(o);
  e.add_scene({"Store",
               [](eng::Engine& en) {
                 en.create_object("Main Camera").add<eng::Camera>();
                 eng::Object& m = en.create_object("Managers");
                 m.add<GameManager>();
                 // Set before the store is created, as the scene's field is.
                 struct Resetting : DataManager {
                   Resetting() { ResetValuesOnPlay = true; }
                 };
                 m.add<Resetting>();
               },
               {}});
  e.start_scene(0);
  ASSERT_NE(DataManager::instance, nullptr);
  EXPECT_EQ(DataManager::instance->Data[2], (std::vector<int>{0, 0, -1, 0, 0, -1}));
  EXPECT_TRUE(DataManager::instance->AlbumPaths.empty());
  std::string nails;
  // Read before the pause, so the default line has to come from the reset itself and not from a
  // later save.
  eng::read_whole_file(d / "data/Nails.txt", nails);
  EXPECT_EQ(nails, "0,0,-1,0,0,-1\n");
  e.pause(true);
  EXPECT_FALSE(eng::file_exists(d / "data/ScreenShoot.txt")) << "the first save deletes the list";
  EXPECT_TRUE(eng::file_exists(d / "data/albumFile1.png")) << "the pictures stay on disk";
  e.shutdown();
}
