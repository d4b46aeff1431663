#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <filesystem>

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "support/AddedSlotFile.h"
#include "support/FileSizeLimit.h"
#include "support/TestGame.h"

using namespace testing_support;
using game::DataManager;
using game::GameManager;

namespace {

// A read that waits forever would hang the test: after `seconds` the test process ends with
// SIGALRM instead, named as such by the test runner.
struct HangGuard {
  explicit HangGuard(unsigned seconds) { alarm(seconds); }
  ~HangGuard() { alarm(0); }
};

// The result of the read is not checked here; a caller that expects lines fails at its own
// comparison.
std::vector<std::string> lines_of(const std::string& file) {
  std::string text;
  eng::read_whole_file(file, text);
  return eng::split_lines(text);
}

// Has to run before start() for the load to see the file. ASSERT_TRUE leaves only this helper when
// it fails, so the calling test still goes on.
void put(const TestGame& g, const std::string& name, const std::string& text) {
  ASSERT_TRUE(eng::write_file_atomically(g.data(name), text));
}

// Sorted because a directory iterator gives names in no fixed order, and the caller compares the
// whole list.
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
  // What a first run writes, as the players' files hold it.
  struct Default {
    const char* file;
    const char* line;
  };
  for (const Default f : {Default{"BrideDressup.txt", "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1"},
                          Default{"BrideMakeup.txt", "-1,-1,-1,-1,-1,-1,-1,-1"}, Default{"Nails.txt", "0,0,-1,0,0,-1"},
                          Default{"Pers2.txt", "-1,-1,-1,-1,-1,-1,-1,-1"}, Default{"Groom.txt", "-1,-1,-1,-1,-1,-1"}}) {
    std::string text;
    ASSERT_TRUE(eng::read_whole_file(g.data(f.file), text));
    EXPECT_EQ(text, std::string(f.line) + "\n") << f.file;
  }
  EXPECT_EQ(lines_of(g.data("Ring.txt")), (std::vector<std::string>{"0", "0", "0", "0"}));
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
  ring.SmallStonesPositions = {{10.5f, -3, 2}, {0.25f, -1, 1}};
  ring.SmallStonesParameters = {{1, 0}, {0.5f, 30}};
  g.engine->pause(true);
  EXPECT_EQ(lines_of(g.data("Ring.txt")),
            (std::vector<std::string>{"2", "1", "3", "10.5,-3,2,1,0", "0.25,-1,1,0.5,30"}));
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
  put(g, "Ring.txt", "1\n2\n3\n7\n");  // one field on line 4: no stones
  put(g, "BrideDressup.txt", "5,-1,0,1,-1,-1,-1,-1,-1,-1,-1,-1\nignored\n");
  put(g, "Settings.txt", "0\r\n1\r\n0.5\r\n0.25\r\n");  // CRLF; first line unused
  // A valid line counts by its file name alone: the directory in "/elsewhere/albumFile3.png" is
  // replaced by this data folder. The last two lines fit no album picture name and are dropped,
  // which gives the count of 2 in the message below.
  put(g, "ScreenShoot.txt", "/elsewhere/albumFile3.png\nalbumFile4.png\n/etc/passwd\nalbumFileX.png\n");
  g.start();
  auto& d = *DataManager::instance;
  EXPECT_TRUE(d.Ring.SmallStonesPositions.empty());
  EXPECT_EQ(d.Ring.BigStoneIndex, 3);
  EXPECT_EQ(d.Data[0], (std::vector<int>{5, -1, 0, 1, -1, -1, -1, -1, -1, -1, -1, -1}));
  auto& s = *GameManager::instance->Settings;
  EXPECT_TRUE(s.PersonalizedAds()) << "the preference (absent: 1) decides, not line 1";
  EXPECT_TRUE(s.FirstTimePlaying);
  EXPECT_FLOAT_EQ(s.SoundVolume, 0.5f);
  // Album lines stand for album pictures of this data folder, nothing else.
  EXPECT_EQ(d.AlbumPaths, (std::vector<std::string>{g.data("albumFile3.png"), g.data("albumFile4.png")}));
  EXPECT_EQ(g.engine->log().count("The album list names 2 things that are not album pictures; dropped, the first: "
                                  "\"/etc/passwd\""),
            1u);
  // The album message begins with other words, so it does not count here.
  EXPECT_EQ(g.engine->log().count("The save file"), 0u) << "nothing else was wrong";

  d.AlbumPaths.clear();
  g.engine->pause(true);
  EXPECT_FALSE(eng::file_exists(g.data("ScreenShoot.txt"))) << "an empty album deletes its list";
}

// A ring holds what the ring scene can show and place: a colour, shape or big stone the
// catalogue lacks reads as none, and a stone is left out when it is of no kind the catalogue
// has, has a number that is not finite, a size outside 0.5 to 1.5 or a place off the band, or
// comes after 200 others. One warning says all of it.
TEST(SaveStore, RingValuesOutsideWhatTheRingSceneMakesAreMendedWithOneWarning) {
  // `count` stones of every kind in turn, on the centre line.
  auto stones = [](int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "0,-" + std::to_string(i % 60) + "," + std::to_string(1 + i % 8) + ",1,0\n";
    return text;
  };
  auto on_centre_line = [](int count) {
    std::vector<eng::Vec3> out;
    for (int i = 0; i < count; ++i) out.push_back({0, -static_cast<float>(i % 60), static_cast<float>(1 + i % 8)});
    return out;
  };
  struct Case {
    std::string text;
    std::int32_t colour, shape, big;
    std::vector<eng::Vec3> kept;        // the stones left, in order
    std::vector<eng::Vec2> parameters;  // theirs; empty: each (1, 0)
    const char* warning;                // what the one warning says after "The save file Ring.txt ", or none
  };
  const Case cases[] = {
      {"9\n-1\n3\n0\n", 0, 0, 3, {}, {}, "holds 2 values outside the ring's catalogue (read as none); it is written"},
      {"2\n8\n12\n1,-20,0,1,0\n2,-21,9,1,0\n3,-22,8,1,0\n",
       2,
       8,
       0,
       {{3, -22, 8}},
       {},
       "holds 1 value outside the ring's catalogue (read as none) and 2 small stones left out (2 of a kind the "
       "catalogue lacks); it is written"},
      {"0\n0\n0\nnan,-20,2,1,0\n4,-20,2,inf,0\n5,-20,2,1,1e99\n6,-20,1,1,0\n",
       0,
       0,
       0,
       {{6, -20, 1}},
       {},
       "holds 3 small stones left out (3 with a number that is not finite)"},
      {"8\n8\n8\n1,-20,8.5,1,0\n", 8, 8, 8, {{1, -20, 8.5f}}, {}, nullptr},
      // The sizes the options panel reaches, 0.5 and 1.5 among them, and none beyond.
      {"0\n0\n0\n1,-20,1,0,0\n1,-20,1,-1,0\n1,-20,1,0.49,0\n1,-20,1,0.5,90\n1,-20,1,1.5,359\n1,-20,1,1.51,0\n",
       0,
       0,
       0,
       {{1, -20, 1}, {1, -20, 1}},
       {{0.5f, 90}, {1.5f, 359}},
       "holds 4 small stones left out (4 of a size outside 0.5 to 1.5)"},
      // Off the band: far out, above the strip, beside it, below the band and above it. On it: a
      // dropped stone tested in whole units, the centre line's foot, the band's edges.
      {"0\n0\n0\n1e30,-20,1,1,0\n0,1,1,1,0\n170,-50,1,1,0\n1,-50,1,1,0\n100,-20,1,1,0\n"
       "0.6,-45.2,2,1,0\n0,-60,3,1,0\n-100,-40,4,1,0\n160,-37.5,5,1,0\n20,-2.9,6,1,0\n",
       0,
       0,
       0,
       {{0.6f, -45.2f, 2}, {0, -60, 3}, {-100, -40, 4}, {160, -37.5f, 5}, {20, -2.9f, 6}},
       {},
       "holds 5 small stones left out (5 off the band)"},
      // The first 200 stones that may be kept are.
      {"1\n1\n1\n-300,-20,1,1,0\n" + stones(250),
       1,
       1,
       1,
       on_centre_line(200),
       {},
       "holds 51 small stones left out (1 off the band and 50 beyond the 200 a ring holds)"},
      {"1\n1\n1\n" + stones(200), 1, 1, 1, on_centre_line(200), {}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 200));
    TestGame g;
    put(g, "Ring.txt", c.text);
    g.start();
    const auto& ring = DataManager::instance->Ring;
    EXPECT_EQ(ring.ColorIndex, c.colour);
    EXPECT_EQ(ring.ShapeIndex, c.shape);
    EXPECT_EQ(ring.BigStoneIndex, c.big);
    EXPECT_EQ(ring.SmallStonesPositions, c.kept);
    const std::vector<eng::Vec2> parameters =
        c.parameters.empty() ? std::vector<eng::Vec2>(c.kept.size(), eng::Vec2{1, 0}) : c.parameters;
    EXPECT_EQ(ring.SmallStonesParameters, parameters) << "the lists stay entry for entry";
    const auto& log = g.engine->log();
    EXPECT_EQ(log.count("The save file Ring.txt"), c.warning ? 1u : 0u) << "one warning for the file";
    if (c.warning) {
      EXPECT_TRUE(log.contains(std::string("The save file Ring.txt ") + c.warning));
    }
    EXPECT_FALSE(eng::file_exists(g.data("Ring.txt.damaged"))) << "mended, not set aside";
  }
}

// Damaged here means that the text cannot be taken apart at all: a field that is no number, an
// empty file, or too few lines or fields. Numbers that are merely out of range are mended instead,
// as the test above shows.
TEST(SaveStore, ADamagedFileIsKeptAsideAndMadeAgainWhileTheOthersLoad) {
  struct Case {
    const char* file;
    const char* text;
  };
  // Ring.txt with three lines is damaged because the fourth is absent, although a fourth line with
  // a single field would mean no stones. In the next Ring case the second stone has three of its
  // five fields, and that one line condemns the whole file.
  for (const Case c : {Case{"Nails.txt", "1,x,3"}, Case{"Nails.txt", ""}, Case{"Settings.txt", "1\n0\n1"},
                       Case{"Settings.txt", "1\n0\nloud\n1"}, Case{"Ring.txt", "1\n2\n3"},
                       Case{"Ring.txt", "1\n2\n3\n1,2,3,4,5\n1,2,3"}, Case{"Ring.txt", "a\n2\n3\n0"}}) {
    SCOPED_TRACE(std::string(c.file) + ": " + c.text);
    TestGame g;
    put(g, c.file, c.text);
    // An intact neighbour with values unlike the defaults, to show that the damage stays within
    // one file.
    put(g, "Groom.txt", "1,2,3,4,5,6");
    g.start();
    EXPECT_TRUE(g.engine->log().contains(std::string("The save file ") + c.file + " is damaged"));
    std::string kept;
    ASSERT_TRUE(eng::read_whole_file(g.data(std::string(c.file) + ".damaged"), kept));
    EXPECT_EQ(kept, c.text) << "the player's file is kept as it was";
    // No pause has happened yet, so the fresh default file is written during loading.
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
  // A second reader opens the file while the game is still running and has not been paused, so it
  // sees just what the setter itself brought to disk. The fallback of -1 would expose a key that
  // was never stored.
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
  // Two saves, both failing for the listed files, are needed to show that the report is not
  // repeated.
  g.engine->pause(true);
  g.engine->pause(true);
  EXPECT_EQ(g.engine->log().count("The save files cannot be written"), 1u) << "said once, not per file";
  EXPECT_EQ(g.engine->log().count("data folder"), 1u) << "the folder that cannot be made, once";
  EXPECT_TRUE(g.engine->log().contains(
      "this run's changes to BrideDressup.txt, BrideMakeup.txt, Nails.txt, Pers2.txt, Groom.txt, Ring.txt, "
      "Settings.txt will not be kept"));
}

// A new activity's save file is a row of the registry: made with its defaults, read with the
// rules every slot file has, and written after the eight files there have always been.
TEST(SaveStore, AnAddedSlotFileIsMadeReadAndWrittenAfterTheEight) {
  const AddedSlotFile extra({.Name = "Extra.txt", .Defaults = {-1, 3}});
  ASSERT_EQ(extra.index, 5) << "the first added file follows the five";
  EXPECT_EQ(DataManager::AddSlotFile({.Name = "Extra.txt", .Defaults = {1, 1, 1}}), 5) << "added twice, one row";
  EXPECT_EQ(DataManager::SlotCount(5), 2);
  {
    TestGame g;
    g.start();
    auto& d = *DataManager::instance;
    std::string text;
    ASSERT_TRUE(eng::read_whole_file(g.data("Extra.txt"), text));
    EXPECT_EQ(text, "-1,3\n");
    ASSERT_EQ(d.Data.size(), 6u);
    EXPECT_EQ(d.Data[5], (std::vector<int>{-1, 3}));
    EXPECT_EQ(d.Data[2], (std::vector<int>{0, 0, -1, 0, 0, -1})) << "the others keep their places";
    d.Data[5] = {4, 5};
    g.engine->pause(true);
    EXPECT_EQ(lines_of(g.data("Extra.txt")), std::vector<std::string>{"4,5"});
    EXPECT_EQ(g.engine->log().count("The save file"), 0u);

    // Every file in the way of its write: the one message names them in the order of writing.
    for (const char* name : {"BrideDressup.txt", "BrideMakeup.txt", "Nails.txt", "Pers2.txt", "Groom.txt", "Ring.txt",
                             "Settings.txt", "Extra.txt"}) {
      std::filesystem::remove(g.data(name));
      std::filesystem::create_directory(g.data(name));
    }
    std::filesystem::create_directory(g.data("ScreenShoot.txt"));
    d.AlbumPaths.push_back(g.data("albumFile0.png"));
    g.engine->pause(true);
    EXPECT_TRUE(g.engine->log().contains(
        "this run's changes to BrideDressup.txt, BrideMakeup.txt, Nails.txt, Pers2.txt, Groom.txt, Ring.txt, "
        "Settings.txt, ScreenShoot.txt, Extra.txt will not be kept"));
  }

  // Read as it was written, and like every slot file: a short line padded, a damaged one kept aside.
  struct Case {
    const char* text;
    std::vector<int> loaded;
    const char* warning;
  };
  for (const Case& c : {Case{"4,5", {4, 5}, nullptr}, Case{"7", {7, -1}, "holds 1 values where 2 belong"},
                        Case{"7,x", {-1, 3}, "is damaged"}}) {
    SCOPED_TRACE(c.text);
    TestGame g;
    put(g, "Extra.txt", c.text);
    g.start();
    EXPECT_EQ(DataManager::instance->Data[5], c.loaded);
    EXPECT_EQ(g.engine->log().count("The save file Extra.txt"), c.warning ? 1u : 0u);
    if (c.warning) {
      EXPECT_TRUE(g.engine->log().contains(c.warning));
    }
  }

  // Where it cannot be made, it is named after the others that cannot.
  TestGame g;
  std::filesystem::remove_all(g.dir / "data");
  ASSERT_TRUE(eng::write_file_atomically(g.dir / "data", "not a folder"));
  g.start();
  EXPECT_EQ(DataManager::instance->Data[5], (std::vector<int>{-1, 3}));
  EXPECT_TRUE(g.engine->log().contains(
      "this run's changes to BrideDressup.txt, BrideMakeup.txt, Nails.txt, Pers2.txt, Groom.txt, Ring.txt, "
      "Settings.txt, Extra.txt will not be kept"));
}

namespace {

// The one line of a slot file as numbers.
std::vector<int> slots_in(const TestGame& g, const std::string& name) {
  const auto lines = lines_of(g.data(name));
  std::vector<int> v;
  // An absent or empty file gives an empty result, which no expected slot list equals.
  if (lines.empty()) return v;
  std::string_view rest = lines[0];
  for (;;) {
    const auto comma = rest.find(',');
    // The field is stored before the end is tested, so the last one is not lost: "2,-1" gives 2,
    // then the rest "-1" has no comma, gives -1 and stops. An empty field makes stoi throw, so a
    // trailing comma in a saved file fails the test.
    v.push_back(std::stoi(std::string(rest.substr(0, comma))));
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return v;
}

// With three values the line is "0,0,0", or "0,0,0," with the trailing comma. The loader counts
// the empty piece after that comma as a field, so 5,000,000 values are reported as 5,000,001. The
// reserve holds two characters per value, which avoids regrowing a 10 MB string.
std::string big_line(size_t values, bool trailing_comma) {
  std::string line;
  line.reserve(values * 2);
  for (size_t i = 0; i < values; ++i) line += i + 1 < values || trailing_comma ? "0," : "0";
  return line;
}

}  // namespace

// Every slot array has its file's length: a short line is padded with -1, a long one cut, in one
// warning for the file; values that name no item become -1 in the same warning; the next save
// writes the file clean.
TEST(SaveStore, SlotLinesTakeTheirFilesLengthAndForeignValuesAreClearedInOneWarning) {
  struct Case {
    const char* file;
    std::string text;
    std::vector<int> loaded;
    const char* warning;  // null: the file is fine
  };
  const std::vector<int> bride_none(12, -1);
  const Case cases[] = {
      {"BrideDressup.txt", "5,-1", {5, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}, "holds 2 values where 12 belong"},
      {"BrideDressup.txt", "-1", bride_none, "holds 1 values where 12 belong"},
      {"BrideMakeup.txt", "-1,-1,-1", std::vector<int>(8, -1), "holds 3 values where 8 belong"},
      {"Pers2.txt", "0,1,-1,-1,-1,-1,-1,-1,-1,-1", {0, 1, -1, -1, -1, -1, -1, -1}, "holds 10 values where 8 belong"},
      {"Groom.txt", "1,2,3,4,5,6,7,8,x", {1, 2, 3, 4, 5, 6}, "the first 6 are kept"},
      {"Nails.txt", "0,0,-1,0,0,-1", {0, 0, -1, 0, 0, -1}, nullptr},
      {"Nails.txt", "0,0,-1,0,0,500", {0, 0, -1, 0, 0, -1}, "holds 1 value that is not an item"},
      {"Pers2.txt", "99,2,-7,-1,-1,-1,-1,-1", {-1, 2, -1, -1, -1, -1, -1, -1}, "holds 2 values that are not items"},
      {"Groom.txt",
       "99,-3",
       {-1, -1, -1, -1, -1, -1},
       "holds 2 values where 6 belong (the missing ones are nothing chosen) and 2 values that are not items"},
      {"BrideMakeup.txt", "-1,-1,-1,-1,-1,-1,-1,100000", std::vector<int>(8, -1), "1 value that is not an item"},
      // A long line (up to the most a slot file is read) costs its first fields: one warning, a
      // short log, a short save.
      {"BrideDressup.txt", big_line(2'000, false), std::vector<int>(12, 0), "holds 2000 values where 12 belong"},
      {"BrideDressup.txt", big_line(2'000, true), std::vector<int>(12, 0), "holds 2001 values where 12 belong"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + ": " + c.text.substr(0, 40));
    TestGame g;
    put(g, c.file, c.text);
    g.start();
    const int index = DataManager::SlotIndexOf(c.file);
    ASSERT_GE(index, 0);
    EXPECT_EQ(DataManager::instance->Data[index], c.loaded);
    const std::string about = std::string("The save file ") + c.file;
    EXPECT_EQ(g.engine->log().count(about), c.warning ? 1u : 0u);
    for (const auto& line : g.engine->log().lines()) {
      if (c.warning && line.find(about) != std::string::npos) {
        EXPECT_NE(line.find(c.warning), std::string::npos) << line.substr(0, 300);
      }
    }
    size_t logged = 0;
    for (const auto& line : g.engine->log().lines()) logged += line.size();
    EXPECT_LT(logged, 4000u) << "the log stays short";

    g.engine->pause(true);
    EXPECT_EQ(slots_in(g, c.file), c.loaded) << "the next save is clean";
    EXPECT_EQ(static_cast<int>(c.loaded.size()), DataManager::SlotCount(index));
  }
}

// A file that is there but cannot be read keeps what it holds: one error naming it, the
// defaults in memory, and nothing written over it in this run. The other files save normally.
TEST(SaveStore, AFileThatCannotBeReadIsNeverWrittenOver) {
  enum class Cause { Folder, DanglingLink, NoPermission, IoError, Fifo, EndlessFile, TooBig };
  struct Case {
    const char* name;
    Cause cause;
  };
  const Case causes[] = {{"a folder in its place", Cause::Folder},
                         {"a link leading nowhere", Cause::DanglingLink},
                         {"no permission", Cause::NoPermission},
                         // Reading a process's memory at address 0 fails with EIO.
                         {"an I/O error", Cause::IoError},
                         // Opened as files are, it would hold the start until something writes.
                         {"a FIFO", Cause::Fifo},
                         // Read to its end, it would take all the memory there is.
                         {"a link to /dev/zero", Cause::EndlessFile},
                         {"larger than any such file", Cause::TooBig}};
  struct File {
    const char* name;
    size_t cap;
  };
  const HangGuard guard(120);
  for (const File& f : {File{"Groom.txt", 4 << 10}, File{"Ring.txt", 64 << 10}, File{"Settings.txt", 1 << 10},
                        File{"ScreenShoot.txt", 64 << 10}}) {
    const char* file = f.name;
    for (const Case& c : causes) {
      SCOPED_TRACE(std::string(file) + ", " + c.name);
      if (c.cause == Cause::NoPermission && geteuid() == 0) continue;  // root reads anything
      TestGame g;
      const std::string path = g.data(file);
      switch (c.cause) {
        case Cause::Folder:
          std::filesystem::create_directory(path);
          break;
        case Cause::DanglingLink:
          std::filesystem::create_symlink(g.dir / "nowhere", path);
          break;
        case Cause::NoPermission:
          put(g, file, "1,2,3,4,5,6\n");
          std::filesystem::permissions(path, std::filesystem::perms::none);
          break;
        case Cause::IoError:
          std::filesystem::create_symlink("/proc/self/mem", path);
          break;
        case Cause::Fifo:
          ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
          break;
        case Cause::EndlessFile:
          std::filesystem::create_symlink("/dev/zero", path);
          break;
        case Cause::TooBig:
          // What it holds is fine; there is only too much of it.
          put(g, file, "1\n2\n3\n0\n" + std::string(f.cap - 7, '\n'));
          break;
      }
      const auto before = std::filesystem::symlink_status(path);
      g.start();
      EXPECT_EQ(g.engine->log().count(std::string("The save file ") + file + " cannot be read"), 1u);
      // Refused for what it is, not for a fault of the disk.
      const bool refused = c.cause == Cause::Folder || c.cause == Cause::Fifo || c.cause == Cause::EndlessFile ||
                           c.cause == Cause::TooBig;
      EXPECT_EQ(g.engine->log().count(std::string("warning: The save file ") + file + " cannot be read"),
                refused ? 1u : 0u);
      if (c.cause == Cause::TooBig) {
        EXPECT_TRUE(g.engine->log().contains(" is larger than " + eng::size_text(f.cap)));
      }
      EXPECT_TRUE(g.engine->log().contains(std::string("this run's changes to ") + file + " will not be kept"));
      auto& d = *DataManager::instance;
      if (std::string(file) == "Groom.txt") {
        EXPECT_EQ(d.Data[4], std::vector<int>(6, -1));
      }
      if (std::string(file) == "Settings.txt") {
        EXPECT_FLOAT_EQ(GameManager::instance->Settings->SoundVolume, 1);
      }
      d.Data[4][0] = 2;
      d.Ring.ColorIndex = 3;
      d.AlbumPaths.push_back(g.data("albumFile1.png"));
      g.engine->pause(true);
      g.engine->quit();

      const auto after = std::filesystem::symlink_status(path);
      EXPECT_EQ(after.type(), before.type()) << "still what it was";
      EXPECT_EQ(after.permissions(), before.permissions());
      if (c.cause == Cause::DanglingLink || c.cause == Cause::IoError || c.cause == Cause::EndlessFile) {
        EXPECT_EQ(std::filesystem::read_symlink(path), c.cause == Cause::IoError       ? "/proc/self/mem"
                                                       : c.cause == Cause::EndlessFile ? "/dev/zero"
                                                                                       : g.dir / "nowhere");
      }
      if (c.cause == Cause::TooBig) {
        EXPECT_EQ(std::filesystem::file_size(path), f.cap + 1);
      }
      EXPECT_FALSE(std::filesystem::exists(path + ".damaged"));
      // The others are saved as always.
      EXPECT_EQ(lines_of(g.data("Pers2.txt")), DataManager::DefaultLines("Pers2.txt"));
      if (std::string(file) != "Groom.txt") {
        EXPECT_EQ(slots_in(g, "Groom.txt")[0], 2);
      }
      if (std::string(file) != "Ring.txt") {
        EXPECT_EQ(lines_of(g.data("Ring.txt"))[0], "3");
      }
      EXPECT_EQ(g.engine->log().count("cannot be written"), 0u);
    }
  }
}

// A damaged album list is kept for the player as other damaged files are, not deleted by the
// first save of an empty album.
TEST(SaveStore, AnAlbumListWithNoValidLineIsKeptAside) {
  TestGame g;
  // Neither line names an album picture. With at least one valid line the bad ones would just be
  // dropped and no copy kept, as in the test of files loaded as they are.
  put(g, "ScreenShoot.txt", "/etc/passwd\nphoto.jpg\n");
  g.start();
  EXPECT_TRUE(DataManager::instance->AlbumPaths.empty());
  EXPECT_EQ(g.engine->log().count("The save file ScreenShoot.txt is damaged"), 1u);
  EXPECT_TRUE(g.engine->log().contains("kept as ScreenShoot.txt.damaged and the album starts empty"));
  // This save of an empty album removes the list, so the copy made at loading is all that remains
  // of the text.
  g.engine->pause(true);
  EXPECT_EQ(testing_support::read_text(g.data("ScreenShoot.txt.damaged")), "/etc/passwd\nphoto.jpg\n");
  EXPECT_FALSE(eng::file_exists(g.data("ScreenShoot.txt")));
}

// Some editors put a byte-order mark in front of UTF-8 text; every save file reads past it.
TEST(SaveStore, AByteOrderMarkAtTheStartOfASaveFileIsSkipped) {
  // Left in place, these three bytes would become part of the first field, so a number would no
  // longer parse and an album name would not match.
  const std::string bom = "\xEF\xBB\xBF";
  TestGame g;
  put(g, "Groom.txt", bom + "1,2,3,4,5,6\n");
  put(g, "Nails.txt", bom + "1,0,-1,0,0,-1\n");
  put(g, "Ring.txt", bom + "2\n1\n3\n0\n");
  put(g, "Settings.txt", bom + "0\n1\n0.5\n0.25\n");
  put(g, "ScreenShoot.txt", bom + "albumFile3.png\n");
  g.start();
  auto& d = *DataManager::instance;
  EXPECT_EQ(d.Data[4], (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(d.Data[2][0], 1);
  EXPECT_EQ(d.Ring.ColorIndex, 2);
  EXPECT_TRUE(GameManager::instance->Settings->FirstTimePlaying);
  EXPECT_FLOAT_EQ(GameManager::instance->Settings->MusicVolume, 0.25f);
  EXPECT_EQ(d.AlbumPaths, std::vector<std::string>{g.data("albumFile3.png")});
  EXPECT_EQ(g.engine->log().count("warning:"), 0u);
}

// What a file holds reaches the log as one quoted piece at most per file: cut to 80
// characters, control bytes escaped, whatever the file is.
TEST(SaveStore, TheLogQuotesAFileInOneShortEscapedPiece) {
  TestGame g;
  // A save file linked to a long "system" file: not copied into the log. (Larger ones than
  // these are not read at all.)
  std::string system;
  for (int i = 0; i < 1000; ++i) system += "user" + std::to_string(i) + ":x:1000:1000::/home/u:/bin/sh\n";
  testing_support::write_text(g.dir / "passwd", system);
  std::filesystem::create_symlink(g.dir / "passwd", g.data("ScreenShoot.txt"));
  put(g, "Ring.txt", std::string(60000, 'r'));                    // one long line
  put(g, "Settings.txt", "\x01\x1b[31mred\tx\n0\n1\n");           // control bytes
  put(g, "Nails.txt", "0,0,-1,0,0,-1," + std::string(200, '7'));  // cut, not damaged
  g.start();
  const auto lines = g.engine->log().lines();
  size_t from_system = 0;
  for (const auto& l : lines) {
    EXPECT_LT(l.size(), 400u) << l.substr(0, 100);
    if (l.find(":x:1000:1000:") != std::string::npos) ++from_system;
  }
  EXPECT_EQ(from_system, 1u) << "one line of the linked file is quoted, no more";
  EXPECT_TRUE(g.engine->log().contains("(60000 bytes)"));
  EXPECT_TRUE(g.engine->log().contains("\"\\x01\\x1b[31mred\\x09x\""));
  EXPECT_EQ(g.engine->log().count("The save file Nails.txt"), 1u);
  g.engine->pause(true);
  EXPECT_EQ(std::filesystem::file_size(g.dir / "passwd"), system.size()) << "the linked file is never written";
  EXPECT_TRUE(std::filesystem::is_symlink(g.data("ScreenShoot.txt.damaged")));
}

// A kill between writing and renaming leaves the writer's temporary file; the next start
// removes those, and only those, from the data and preferences folders.
TEST(SaveStore, TheNextStartRemovesWhatKilledWritesLeftAndNothingElse) {
  TestGame g;
  const std::string data = g.dir / "data", prefs = g.dir / "prefs";
  // Real leftovers: a writer killed at random moments.
  for (int round = 0; round < 400 && !std::filesystem::exists(g.data("BrideDressup.txt.left")); ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child never leaves this loop. Only the kill ends it, so it cannot run on into the rest
    // of the test.
    if (child == 0)
      for (;;) eng::write_file_atomically(g.data("BrideDressup.txt"), std::string(400000, '1'));
    // The delay steps through seven values from 1000 to 5200 microseconds, so that the kills fall
    // at different points of a write; round 3 waits 3100.
    usleep(1000 + (round % 7) * 700);
    kill(child, SIGKILL);
    // Waits until the child is really gone, so it can no longer rename or create files while the
    // folder is listed, and leaves no zombie behind.
    waitpid(child, nullptr, 0);
    for (auto& e : std::filesystem::directory_iterator(data))
      if (e.path().filename().string().starts_with(".BrideDressup.txt."))
        testing_support::write_text(g.data("BrideDressup.txt.left"), e.path().filename().string());
  }
  ASSERT_TRUE(std::filesystem::exists(g.data("BrideDressup.txt.left"))) << "no kill left a temporary file";
  std::filesystem::remove(g.data("BrideDressup.txt.left"));
  // The finished file may hold 400,000 digits from the writer. Without it the start makes a
  // default file, and only the temporary files remain from the killed writers.
  std::filesystem::remove(g.data("BrideDressup.txt"));
  // A writer's temporary name is a dot, the name of a file the game writes, another dot and six
  // letters or digits. Names made by hand cover the ring, an album picture and the preferences.
  for (const char* name : {".Ring.txt.AbC123", ".albumFile3.png.zz9ZZ9"})
    testing_support::write_text(data + "/" + name, "x");
  testing_support::write_text(prefs + "/.prefs.txt.Qw3rTy", "Age=1\n");
  // Not ours: other names, other shapes, a folder and a link with a writer's name.
  const std::vector<std::string> kept = {data + "/.hidden",          data + "/.Ring.txt.abc12",
                                         data + "/.Ring.txt.ab-c12", data + "/notes.txt",
                                         data + "/Ring.txt.AbC123",  prefs + "/.other.txt.AbC123",
                                         prefs + "/.prefs.txt",      prefs + "/.prefs.txt.AbC1234"};
  for (const auto& k : kept) testing_support::write_text(k, "keep");
  // The names of this folder and of the link below have the right shape with six letters, so only
  // their type can save them.
  std::filesystem::create_directory(data + "/.Groom.txt.FOLDER");
  std::filesystem::create_symlink(g.dir / "passwd", data + "/.Nails.txt.LINKED");
  g.start();
  for (auto& e : std::filesystem::directory_iterator(data)) {
    const std::string n = e.path().filename().string();
    EXPECT_FALSE(n.starts_with(".BrideDressup.txt.") || n == ".Ring.txt.AbC123" || n == ".albumFile3.png.zz9ZZ9") << n;
  }
  EXPECT_FALSE(std::filesystem::exists(prefs + "/.prefs.txt.Qw3rTy"));
  for (const auto& k : kept) EXPECT_TRUE(std::filesystem::exists(k)) << k;
  EXPECT_TRUE(std::filesystem::is_directory(data + "/.Groom.txt.FOLDER"));
  // The link leads to a file that was never created, so exists() would be false for it; is_symlink
  // examines the link itself.
  EXPECT_TRUE(std::filesystem::is_symlink(data + "/.Nails.txt.LINKED"));
  EXPECT_TRUE(g.engine->log().contains("unfinished files left by an interrupted save"));
}

// The personalised-ads choice lives in the preferences. One that may have been stored but
// cannot be read counts as "not personalised" until the player answers again, never as
// consent; a damaged preferences file is kept aside as the save files are.
TEST(SaveStore, APersonalizedAdsThatCannotBeReadCountsAsNotPersonalised) {
  // What stands in the file's place when it is not a file of text: each cannot be read.
  enum class Other { None, Folder, Fifo, EndlessFile };
  struct Case {
    const char* name;
    const char* prefs;  // null: no file (or `other` in its place)
    Other other;
    bool personalised;
    bool kept_aside;
  };
  const Case cases[] = {
      {"first run", nullptr, Other::None, true, false},
      {"stored 0", "PersonalizedAds=0\n", Other::None, false, false},
      {"stored 1", "Age=30\nPersonalizedAds=1\n", Other::None, true, false},
      {"byte-order mark, 0", "\xEF\xBB\xBFPersonalizedAds=0\n", Other::None, false, false},
      {"byte-order mark, 1", "\xEF\xBB\xBFPersonalizedAds=1\n", Other::None, true, false},
      {"trailing space, 0", "PersonalizedAds=0 \nAge=30\n", Other::None, false, true},
      {"trailing space, 1", "PersonalizedAds=1 \n", Other::None, false, true},
      {"another line damaged", "Age=30\ngarbage\n", Other::None, false, true},
      {"unreadable: a folder in its place", nullptr, Other::Folder, false, false},
      // Neither holds the start: one would wait for a writer, the other never end.
      {"unreadable: a FIFO in its place", nullptr, Other::Fifo, false, false},
      {"unreadable: a link to /dev/zero in its place", nullptr, Other::EndlessFile, false, false},
  };
  const HangGuard guard(60);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestGame g;
    const std::string file = g.dir / "prefs/prefs.txt";
    if (c.other == Other::Folder) std::filesystem::create_directory(file);
    if (c.other == Other::Fifo) {
      ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
    }
    if (c.other == Other::EndlessFile) std::filesystem::create_symlink("/dev/zero", file);
    if (c.prefs) testing_support::write_text(file, c.prefs);
    const auto kind = std::filesystem::symlink_status(file).type();
    g.start();
    EXPECT_EQ(GameManager::instance->Settings->PersonalizedAds(), c.personalised);
    EXPECT_EQ(std::filesystem::exists(file + ".damaged"), c.kept_aside);
    if (c.kept_aside) {
      EXPECT_EQ(testing_support::read_text(file + ".damaged"), c.prefs) << "kept as it was";
    }
    EXPECT_LE(g.engine->log().count("prefs.txt"), 1u) << "one message for the file";
    g.engine->pause(true);
    if (c.other != Other::None) {
      EXPECT_EQ(std::filesystem::symlink_status(file).type(), kind) << "never written over";
      EXPECT_EQ(g.engine->log().count("cannot be read"), 1u);
      continue;
    }
    eng::Log quiet;
    quiet.set_echo(false);
    eng::Preferences back(file, quiet);
    EXPECT_EQ(back.get_int("PersonalizedAds", -1), c.personalised ? 1 : 0);
    if (c.kept_aside && std::string(c.prefs).find("Age=30") != std::string::npos) {
      EXPECT_EQ(back.get_int("Age"), 30);
    }
    EXPECT_EQ(quiet.count("warning"), 0u) << "the file is written clean";
  }
}

TEST(SaveStore, AnUnwritablePreferencesFolderIsReportedOnceARun) {
  TestGame g;
  std::filesystem::remove_all(g.dir / "prefs");
  testing_support::write_text(g.dir / "prefs", "not a folder");
  g.start();
  // The setter stores at once and the two pauses save again, so several writes meet the blocked
  // folder in one run and may produce only one message.
  GameManager::instance->Settings->SetPersonalizedAds(false);
  g.engine->prefs().set_int("Age", 30);
  g.engine->pause(true);
  g.engine->pause(true);
  EXPECT_EQ(g.engine->log().count("The preferences cannot be saved"), 1u);
  EXPECT_TRUE(g.engine->log().contains("this run's changes to prefs.txt will not be kept"));
}

// A blank at either end of an album line (a space an editor left, a tab) is no part of the
// picture's name.
TEST(SaveStore, AnAlbumLineReadsPastBlanksAtEitherEnd) {
  TestGame g;
  put(g, "ScreenShoot.txt", "albumFile0.png \n\talbumFile1.png\n  /elsewhere/albumFile2.png\t \n \t\nalbumFile3.png\n");
  for (const char* name : {"albumFile0.png", "albumFile1.png", "albumFile2.png", "albumFile3.png"})
    put(g, name, "a picture");
  g.start();
  EXPECT_EQ(DataManager::instance->AlbumPaths,
            (std::vector<std::string>{g.data("albumFile0.png"), g.data("albumFile1.png"), g.data("albumFile2.png"),
                                      g.data("albumFile3.png")}));
  EXPECT_EQ(g.engine->log().count("warning:"), 0u);
  EXPECT_FALSE(std::filesystem::exists(g.data("ScreenShoot.txt.damaged")));
  for (const char* name : {"albumFile0.png", "albumFile1.png", "albumFile2.png", "albumFile3.png"})
    EXPECT_TRUE(eng::file_exists(g.data(name))) << name;
}

// An album picture no list names is one the player deleted (its file outlived its line) or one
// a list too long left out: it goes at the next start, but only when the list said line by line
// which pictures are the album's, or when there is no list at all.
TEST(SaveStore, AtStartTheAlbumPicturesTheListDoesNotNameAreRemovedWhenTheListIsKnown) {
  enum class List { Taken, None, WithARefusedLine, SetAside, SetAsideBefore, AFolder, AnIoError };
  struct Case {
    const char* what;
    List list;
    const char* text;
    std::vector<std::string> gone;  // of albumFile0.png ... albumFile3.png
  };
  const Case cases[] = {
      {"every line taken", List::Taken, "albumFile0.png\n\nalbumFile2.png \n", {"albumFile1.png", "albumFile3.png"}},
      {"no list", List::None, "", {"albumFile0.png", "albumFile1.png", "albumFile2.png", "albumFile3.png"}},
      {"a line that names no album picture", List::WithARefusedLine, "albumFile0.png\nalbumFile1.jpg\n", {}},
      {"a list set aside", List::SetAside, "photo.jpg\n", {}},
      // Until the player has looked at a list kept aside, its pictures may be what it names.
      {"a list set aside before, none now", List::SetAsideBefore, "", {}},
      {"a list set aside before, a new one taken", List::SetAsideBefore, "albumFile0.png\n", {}},
      {"a list that cannot be read: a folder", List::AFolder, "", {}},
      {"a list that cannot be read: an I/O error", List::AnIoError, "", {}},
  };
  const std::vector<std::string> pictures = {"albumFile0.png", "albumFile1.png", "albumFile2.png", "albumFile3.png"};
  // Not album pictures: they always stay.
  const std::vector<std::string> others = {"albumFileX.png", "albumFile1.png.damaged", "albumFile1.jpg",
                                           "myalbumFile1.png", "notes.txt"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame g;
    for (const std::string& p : pictures) put(g, p, "a picture");
    for (const std::string& o : others) put(g, o, "not a picture of the album");
    std::filesystem::create_directory(g.data("albumFile7.png"));
    switch (c.list) {
      case List::None:
        break;
      case List::AFolder:
        std::filesystem::create_directory(g.data("ScreenShoot.txt"));
        break;
      case List::AnIoError:
        std::filesystem::create_symlink("/proc/self/mem", g.data("ScreenShoot.txt"));
        break;
      case List::SetAsideBefore:
        put(g, "ScreenShoot.txt.damaged-2", "ALBUMFILE0.PNG\n");
        if (*c.text) put(g, "ScreenShoot.txt", c.text);
        break;
      default:
        put(g, "ScreenShoot.txt", c.text);
    }
    g.start();
    for (const std::string& p : pictures) {
      const bool gone = std::find(c.gone.begin(), c.gone.end(), p) != c.gone.end();
      EXPECT_EQ(eng::file_exists(g.data(p)), !gone) << p;
    }
    for (const std::string& o : others) EXPECT_TRUE(eng::file_exists(g.data(o))) << o;
    EXPECT_TRUE(std::filesystem::is_directory(g.data("albumFile7.png")));
    EXPECT_EQ(g.engine->log().count("Removed " + std::to_string(c.gone.size()) +
                                    " album pictures that the album list does not name"),
              c.gone.empty() ? 0u : 1u);
    EXPECT_EQ(g.engine->log().count("cannot be removed"), 0u);
  }
}

// A list cut to what the album holds that cannot be written again still names, on the disk,
// the pictures it left out: no picture goes until the list says so.
TEST(SaveStore, PicturesLeftOutOfAListThatCannotBeWrittenAgainStay) {
  TestGame g;
  std::string list;
  for (int n = 0; n <= DataManager::PicCount; ++n) {
    const std::string name = "albumFile" + std::to_string(n) + ".png";
    put(g, name, "a picture");
    list += name + "\n";
  }
  put(g, "ScreenShoot.txt", list);
  put(g, "albumFile99.png", "unlisted");
  {
    testing_support::FileSizeLimit full(512);  // the list of 20 full paths is larger
    g.start();
  }
  const auto& paths = DataManager::instance->AlbumPaths;
  ASSERT_EQ(paths.size(), static_cast<size_t>(DataManager::PicCount));
  EXPECT_EQ(paths.front(), g.data("albumFile1.png"));
  EXPECT_TRUE(g.engine->log().contains(
      "The album list has 1 line that repeats a picture or goes beyond the last 20 different ones"));
  EXPECT_TRUE(g.engine->log().contains("its list cannot be written now"));
  EXPECT_EQ(testing_support::read_text(g.data("ScreenShoot.txt")), list);
  EXPECT_TRUE(eng::file_exists(g.data("albumFile0.png")));
  EXPECT_TRUE(eng::file_exists(g.data("albumFile99.png")));
}
