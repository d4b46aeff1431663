#include <gtest/gtest.h>

#include <filesystem>

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "support/TestGame.h"

using namespace testing_support;
using game::DataManager;
using game::GameManager;

namespace {

std::vector<std::string> lines_of(const std::string& file) {
  std::string text;
  eng::read_whole_file(file, text);
  return eng::split_lines(text);
}

void put(const TestGame& g, const std::string& name, const std::string& text) {
  ASSERT_TRUE(eng::write_file_atomically(g.data(name), text));
}

std::vector<std::string> folder(const TestGame& g) {
  std::vector<std::string> names;
  for (auto& e : std::filesystem::directory_iterator(g.dir / "data")) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

TEST(SaveStore, AFirstRunCreatesTheSevenFilesWithTheirDefaults) {
  TestGame g;
  g.start();
  auto names = folder(g);
  std::erase(names, "wedding.log");
  EXPECT_EQ(names, (std::vector<std::string>{"BrideDressup.txt", "BrideMakeup.txt", "Groom.txt", "Nails.txt",
                                             "Pers2.txt", "Ring.txt", "Settings.txt"}));
  EXPECT_EQ(lines_of(g.data("Nails.txt")), std::vector<std::string>{"0,0,-1,0,0,-1"});
  EXPECT_EQ(lines_of(g.data("Settings.txt")), (std::vector<std::string>{"0", "0", "1", "1", "1", "1"}));
  auto& d = *DataManager::instance;
  EXPECT_EQ(d.Data[2], (std::vector<int>{0, 0, -1, 0, 0, -1}));
  EXPECT_EQ(d.Data[0].size(), 12u);
  EXPECT_EQ(d.Ring.ColorIndex, 0);
  EXPECT_TRUE(d.Ring.SmallStonesPositions.empty());
  auto& s = *GameManager::instance->Settings;
  EXPECT_FLOAT_EQ(s.SoundVolume, 1);
  EXPECT_FLOAT_EQ(s.MusicVolume, 1);
  EXPECT_FALSE(s.FirstTimePlaying);
  EXPECT_TRUE(s.PersonalizedAds());
  EXPECT_EQ(g.engine->prefs().get_int("PersonalizedAds", -1), 1);

  g.engine->pause(true);
  EXPECT_EQ(lines_of(g.data("Settings.txt")), (std::vector<std::string>{"1", "0", "1", "1"}));
  EXPECT_FALSE(eng::file_exists(g.data("ScreenShoot.txt")));
}

TEST(SaveStore, TheRingRecordWritesAndReadsBackExactly) {
  TestGame g;
  g.start();
  auto& ring = DataManager::instance->Ring;
  ring.ColorIndex = 2;
  ring.ShapeIndex = 1;
  ring.BigStoneIndex = 3;
  ring.SmallStonesPositions = {{10.5f, -3, 2}, {0.25f, 1, 1}};
  ring.SmallStonesParameters = {{1, 0}, {0.5f, 30}};
  g.engine->pause(true);
  EXPECT_EQ(lines_of(g.data("Ring.txt")),
            (std::vector<std::string>{"2", "1", "3", "10.5,-3,2,1,0", "0.25,1,1,0.5,30"}));
  g.engine->shutdown();

  TestGame again;
  std::filesystem::copy(g.dir / "data/Ring.txt", again.dir / "data/Ring.txt");
  again.start();
  const auto& back = DataManager::instance->Ring;
  EXPECT_EQ(back.ShapeIndex, 1);
  ASSERT_EQ(back.SmallStonesPositions.size(), 2u);
  EXPECT_EQ(back.SmallStonesPositions[0], (eng::Vec3{10.5f, -3, 2}));
  EXPECT_EQ(back.SmallStonesParameters[1], (eng::Vec2{0.5f, 30}));
}

TEST(SaveStore, FilesAsThisGameWritesThemLoadAsTheyAre) {
  TestGame g;
  put(g, "Ring.txt", "1\n2\n3\n7\n");                   // one field on line 4: no stones
  put(g, "BrideDressup.txt", "5,-1\nignored\n");        // length kept as stored
  put(g, "Settings.txt", "0\r\n1\r\n0.5\r\n0.25\r\n");  // CRLF; first line unused
  put(g, "ScreenShoot.txt", "/elsewhere/albumFile3.png\nalbumFile4.png\n/etc/passwd\nalbumFileX.png\n");
  g.start();
  auto& d = *DataManager::instance;
  EXPECT_TRUE(d.Ring.SmallStonesPositions.empty());
  EXPECT_EQ(d.Ring.BigStoneIndex, 3);
  EXPECT_EQ(d.Data[0], (std::vector<int>{5, -1}));
  auto& s = *GameManager::instance->Settings;
  EXPECT_TRUE(s.PersonalizedAds()) << "the preference (absent: 1) decides, not line 1";
  EXPECT_TRUE(s.FirstTimePlaying);
  EXPECT_FLOAT_EQ(s.SoundVolume, 0.5f);
  // Album lines stand for album pictures of this data folder, nothing else.
  EXPECT_EQ(d.AlbumPaths, (std::vector<std::string>{g.data("albumFile3.png"), g.data("albumFile4.png")}));
  EXPECT_TRUE(g.engine->log().contains("dropped: /etc/passwd"));

  d.AlbumPaths.clear();
  g.engine->pause(true);
  EXPECT_FALSE(eng::file_exists(g.data("ScreenShoot.txt"))) << "an empty album deletes its list";
}

TEST(SaveStore, ADamagedFileIsKeptAsideAndMadeAgainWhileTheOthersLoad) {
  struct Case {
    const char* file;
    const char* text;
  };
  for (const Case c : {Case{"Nails.txt", "1,x,3"}, Case{"Nails.txt", ""}, Case{"Settings.txt", "1\n0\n1"},
                       Case{"Settings.txt", "1\n0\nloud\n1"}, Case{"Ring.txt", "1\n2\n3"},
                       Case{"Ring.txt", "1\n2\n3\n1,2,3,4,5\n1,2,3"}, Case{"Ring.txt", "a\n2\n3\n0"}}) {
    SCOPED_TRACE(std::string(c.file) + ": " + c.text);
    TestGame g;
    put(g, c.file, c.text);
    put(g, "Groom.txt", "1,2,3,4,5,6");
    g.start();
    EXPECT_TRUE(g.engine->log().contains(std::string("The save file ") + c.file + " is damaged"));
    std::string kept;
    ASSERT_TRUE(eng::read_whole_file(g.data(std::string(c.file) + ".damaged"), kept));
    EXPECT_EQ(kept, c.text) << "the player's file is kept as it was";
    EXPECT_EQ(lines_of(g.data(c.file)), DataManager::DefaultLines(c.file));
    EXPECT_EQ(DataManager::instance->Data[4], (std::vector<int>{1, 2, 3, 4, 5, 6}));
  }
}

TEST(SaveStore, PersonalizedAdsIsStoredAtOnce) {
  TestGame g;
  g.start();
  GameManager::instance->Settings->SetPersonalizedAds(false);
  eng::Log log;
  log.set_echo(false);
  eng::Preferences from_disk(g.dir / "prefs/prefs.txt", log);
  EXPECT_EQ(from_disk.get_int("PersonalizedAds", -1), 0) << "flushed before any save";
}

TEST(SaveStore, AnUnwritableDataFolderIsReportedOnceAndTheGameRunsOnDefaults) {
  TestGame g;
  // A file where the data folder should be: nothing can be written there, even by root.
  std::filesystem::remove_all(g.dir / "data");
  ASSERT_TRUE(eng::write_file_atomically(g.dir / "data", "not a folder"));
  g.start();
  EXPECT_EQ(DataManager::instance->Data[2], (std::vector<int>{0, 0, -1, 0, 0, -1}));
  g.engine->pause(true);
  g.engine->pause(true);
  EXPECT_EQ(g.engine->log().count("The save files cannot be written"), 1u) << "said once, not per file";
}
