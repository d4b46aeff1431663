// The game's program as a player starts it: one copy at a time on a save folder, and folders
// given relative to the current one.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/Files.h"
#include "platform/Png.h"
#include "platform/Texture.h"
#include "support/Program.h"
#include "support/TempDir.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

const std::string kRunning = "Wedding Makeover is already running with this save folder";

struct Folders {
  TempDir t;
  std::string data = t / "data", prefs = t / "prefs", pictures = t / "pictures";
  // The game's options for these folders, with `more` after them.
  std::vector<std::string> args(std::vector<std::string> more) const {
    std::vector<std::string> a = {WEDDING_GAME_EXE, "--data-dir", data,           "--prefs-dir",          prefs,
                                  "--pictures-dir", pictures,     "--assets-dir", WEDDING_TEST_ASSETS_DIR};
    a.insert(a.end(), more.begin(), more.end());
    return a;
  }
  std::string script(const std::string& name, const std::string& text) const {
    write_text(t / name, text);
    return t / name;
  }
};

// Everything in a folder tree: each name with its kind, size, time and contents.
std::map<std::string, std::string> tree(const std::string& root) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    struct stat st {};
    lstat(e.path().c_str(), &st);
    std::string what = std::to_string(st.st_mode) + " " + std::to_string(st.st_size) + " " +
                       std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
    if (S_ISREG(st.st_mode)) what += " " + read_text(e.path());
    out[e.path().string()] = what;
  }
  return out;
}

// Holds the lock as another process would: a descriptor of its own on the lock file.
struct HeldLock {
  int fd;
  explicit HeldLock(const std::string& file) : fd(open(file.c_str(), O_RDONLY | O_CREAT, 0644)) {
    EXPECT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
  }
  ~HeldLock() { close(fd); }
};

bool held_by_another(const std::string& file) {
  const int fd = open(file.c_str(), O_RDONLY);
  if (fd < 0) return false;
  const bool busy = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  close(fd);
  return busy;
}

}  // namespace

// A second copy on the folder a first one plays with writes nothing at all: no log, no saves,
// and above all no clean-up of the first copy's unfinished writes, which it would take for
// the leftovers of a crash. It says why it stops and leaves with status 3, started headless or
// for a window.
TEST(SingleCopy, ASecondCopyOnTheSameSaveFolderWritesNothingAndLeavesWithStatus3) {
  Folders f;
  const std::string quit = f.script("quit.txt", "frames 2\npause\nquit\n");
  ASSERT_EQ(run_program(f.args({"--script", quit}), f.t.path()).status, 0);
  // A first copy's writes under way, in all three folders it cleans up at start.
  write_text(f.data + "/.Ring.txt.AbC123", "1\n2\n");
  write_text(f.prefs + "/.prefs.txt.Qw3rTy", "Age=30\n");
  write_text(f.pictures + "/Wedding Makeover/.Wedding 1.png.Zx9Yw8", "png");
  const HeldLock first(f.data + "/wedding.lock");
  const auto before = tree(f.t.path());
  ASSERT_TRUE(before.count(f.data + "/wedding.log"));

  struct Start {
    const char* name;
    std::vector<std::string> args;
  };
  for (const Start& s : {Start{"headless, with a script", {"--script", quit}}, Start{"headless demo", {"--headless"}},
                         Start{"for a window", {}}}) {
    SCOPED_TRACE(s.name);
    const auto r = run_program(f.args(s.args), f.t.path());
    EXPECT_EQ(r.status, 3) << r.err;
    // (Looking for a display, the window's libraries may add lines of their own.)
    EXPECT_TRUE(r.err.starts_with(kRunning + "\n")) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(tree(f.t.path()), before) << "nothing written, moved or removed";
  }
}

// Two real copies: the second leaves while the first plays; once the first has gone, however
// it went, the next copy plays.
TEST(SingleCopy, TheLockGoesWithTheCopyThatHeldIt) {
  Folders f;
  Program first(f.args({"--script", f.script("long.txt", "wait 100000000\n")}), f.t.path());
  const std::string lock = f.data + "/wedding.lock";
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!held_by_another(lock) && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(held_by_another(lock)) << "the first copy never took the lock";

  const std::string quit = f.script("quit.txt", "frames 2\nquit\n");
  const auto second = run_program(f.args({"--script", quit}), f.t.path());
  EXPECT_EQ(second.status, 3);
  EXPECT_NE(second.err.find(kRunning), std::string::npos) << second.err;

  first.kill();  // a kill leaves no chance to let go: the system does
  EXPECT_EQ(first.wait().status, 128 + SIGKILL);
  const auto third = run_program(f.args({"--script", quit}), f.t.path());
  EXPECT_EQ(third.status, 0) << third.err;
}

// Where the save folder cannot be locked the game still plays, and says once that a second
// copy would not be stopped.
TEST(SingleCopy, WhereNoLockCanBeHadTheGamePlaysAndSaysSoOnce) {
  Folders f;
  fs::create_directories(f.data + "/wedding.lock");  // no file can be locked there
  const auto r = run_program(f.args({"--script", f.script("quit.txt", "frames 2\npause\nquit\n")}), f.t.path());
  EXPECT_EQ(r.status, 0) << r.err;
  std::string log;
  ASSERT_TRUE(eng::read_whole_file(f.data + "/wedding.log", log));
  size_t warnings = 0;
  for (const std::string& line : eng::split_lines(log))
    if (line.starts_with("warning: The save folder " + f.data + " cannot be locked")) ++warnings;
  EXPECT_EQ(warnings, 1u) << log;
  EXPECT_TRUE(fs::exists(f.data + "/Groom.txt")) << "the game saved as always";
}

// A relative folder means the same folder as its absolute path: the player's pictures (a
// painted face, an album picture) are decoded ahead as the scenes open, never taken for the
// game's own pictures and reported missing.
TEST(Folders, RelativeFoldersAreTheFoldersTheyNameFromTheCurrentFolder) {
  Folders f;
  fs::create_directories(f.data);
  const eng::Bytes png = eng::encode_png(eng::Texture(6, 4, eng::Color32{200, 100, 50, 255}));
  const std::string bytes(reinterpret_cast<const char*>(png.data()), png.size());
  ASSERT_TRUE(eng::write_file_atomically(f.data + "/Makeup0.png", bytes));
  ASSERT_TRUE(eng::write_file_atomically(f.data + "/albumFile1.png", bytes));
  ASSERT_TRUE(eng::write_file_atomically(f.data + "/ScreenShoot.txt", f.data + "/albumFile1.png\n"));
  const std::string script = f.script("road.txt",
                                      "frames 1\ntap Play\nwait 2.2\ntap Level1\nwait 3\nexpect scene Makeup\n"
                                      "tap Done\nwait 2.5\nexpect scene 0\ntap Level8\nwait 2.5\nexpect scene Album\n"
                                      "expect active DeleteFoto0\nquit\n");
  const std::string assets = fs::relative(WEDDING_TEST_ASSETS_DIR, f.t.path()).string();
  const auto r = run_program({WEDDING_GAME_EXE, "--script", "road.txt", "--data-dir", "data", "--prefs-dir", "./prefs",
                              "--pictures-dir", "pictures", "--assets-dir", assets, "--set-pref", "Age=30"},
                             f.t.path());
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  std::string log;
  ASSERT_TRUE(eng::read_whole_file(f.data + "/wedding.log", log));
  for (const std::string& line : eng::split_lines(log)) {
    EXPECT_EQ(line.find("Cannot load picture"), std::string::npos) << line;
    EXPECT_EQ(line.find("Missing picture"), std::string::npos) << line;
    if (line.find("as it opened, not ahead") != std::string::npos) {
      EXPECT_EQ(line.find("albumFile1.png"), std::string::npos) << line;
      EXPECT_EQ(line.find("Makeup0.png"), std::string::npos) << line;
    }
  }
  EXPECT_NE(log.find("Gallery pictures go to " + f.pictures + "/"), std::string::npos) << log;
  EXPECT_TRUE(fs::exists(f.prefs + "/prefs.txt"));
}

// Started for a window where there is no display, the game plays its demo as a headless run
// does, to its end (a window's real-time steps would leave its taps ahead of the scenes).
TEST(NoDisplay, TheGameStartedForAWindowPlaysTheDemoToItsEnd) {
  Folders f;
  const auto r = run_program(f.args({}), f.t.path());
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("demo ran to its end"), std::string::npos) << r.out;
}

// start-fresh: each run plays in an empty folder of its own, which is gone after it; the album a
// child filled does not show to the next, and what went to Pictures stays.
TEST(StartFresh, EachRunStartsEmptyAndLeavesNothingButItsPictures) {
  Folders f;
  const std::string tmp = f.t / "tmp";
  fs::create_directories(tmp);
  const std::string first = f.script("first.txt",
                                     "frames 2\ntap Play\nwait 2.2\ntap Level2\nwait 2.5\ntap SnapShot\nwait 0.5\n"
                                     "tap SaveToAlbumBtn\nwait 1\ntap SaveToPhoneBtn\nwait 1\npause\n"
                                     "expect file ScreenShoot.txt\nexpect file albumFile0.png\n"
                                     "expect log \"Playing afresh in " +
                                         tmp + "/wedding-fresh-\"\n");
  const std::string second =
      f.script("second.txt", "frames 2\nexpect nofile ScreenShoot.txt\nexpect nofile albumFile0.png\n");
  for (const std::string& script : {first, second}) {
    SCOPED_TRACE(script);
    const auto r = run_program(f.args({"--start-fresh", "--set-pref", "Age=30", "--script", script}), f.t.path(),
                               {"TMPDIR=" + tmp});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(fs::is_empty(tmp)) << "the run's folder is removed at exit";
    EXPECT_FALSE(fs::exists(f.data)) << "the save folder of every run is left alone";
    EXPECT_FALSE(fs::exists(f.prefs));
  }
  size_t pictures = 0;
  for (const auto& e : fs::directory_iterator(f.pictures + "/Wedding Makeover")) pictures += e.is_regular_file();
  EXPECT_EQ(pictures, 1u) << "the export to Pictures stays";
}

// Without a settings file or a settings option a run writes what it wrote before: no line of the
// log speaks of settings.
TEST(StartFresh, NoSettingsMeansNoSettingsLines) {
  Folders f;
  const auto r = run_program(f.args({"--script", f.script("q.txt", "frames 2\nquit\n")}), f.t.path());
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string log = read_text(f.data + "/wedding.log");
  for (const char* text : {"The setting ", "afresh", "muted", "Ads are off", "settings.conf"})
    EXPECT_EQ(log.find(text), std::string::npos) << text << " in\n" << log;
}

// The game started as a player starts it takes its language from the command line, else from
// the locale's variables; its log stays English.
TEST(Languages, TheCommandLineElseTheLocaleChoosesTheLanguage) {
  struct Case {
    std::vector<std::pair<const char*, const char*>> env;
    std::vector<std::string> args;
    const char* caption;
  } cases[] = {
      {{{"LANG", "es_ES.UTF-8"}}, {}, "Maquillaje"},
      {{{"LANG", "es_ES.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}}, {}, "Maquillage"},
      {{{"LANG", "fr_FR.UTF-8"}, {"LC_ALL", "C"}}, {}, "Makeup"},
      {{{"LANG", "de_DE.UTF-8"}}, {}, "Makeup"},
      {{{"LANG", "fr_FR.UTF-8"}}, {"--language", "es"}, "Maquillaje"},
      {{{"LANG", "fr_FR.UTF-8"}}, {"--language", "en"}, "Makeup"},
  };
  for (const Case& c : cases) {
    Folders f;
    const std::string script = f.script(
        "s.txt", std::string("frames 2\nexpect text Level1/Caption \"") + c.caption + "\"\nexpect log \"starting\"\n");
    std::vector<std::string> args = f.args({"--headless", "--set-pref", "Age=30", "--script", script});
    args.insert(args.end(), c.args.begin(), c.args.end());
    for (auto [var, value] : c.env) setenv(var, value, 1);
    const auto r = run_program(args, f.t.path());
    for (auto [var, value] : c.env) unsetenv(var);
    setenv("LANG", "C.UTF-8", 1);
    EXPECT_EQ(r.status, 0) << c.caption << "\n" << r.out << r.err;
  }
}
