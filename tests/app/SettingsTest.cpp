// The settings a grown-up fixes: the files' lines, the order of the system folders, the player's
// file and the command line, the locked keys, and what a damaged or unreadable file does.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <map>

#include "app/CommandLine.h"
#include "app/Settings.h"
#include "platform/Files.h"
#include "support/Program.h"
#include "support/TempDir.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

const std::string kId = "org.weddingmakeover.WeddingMakeover";

// Two system folders (XDG_CONFIG_DIRS "sys1:sys2", sys1 the more important) and a player's
// folder, each with the settings file it is given.
struct Machine {
  // Must stay the first member, since env's values are built from its path.
  TempDir t;
  // The slash binds tighter than the plus, so the second value is two full paths joined by a
  // colon.
  std::map<std::string, std::string> env = {{"HOME", t / "home"},
                                            {"XDG_CONFIG_DIRS", t / "sys1" + ":" + t / "sys2"},
                                            {"XDG_CONFIG_HOME", t / "home/.config"}};
  // A folder that never gets this call has no settings file at all, which is how the tests stand
  // for a missing one.
  void file(const std::string& folder, const std::string& text) {
    fs::create_directories(t / (folder + "/" + kId));
    write_text(t / (folder + "/" + kId + "/settings.conf"), text);
  }
  eng::GetEnv get() const {
    // The map is copied into the function, so it stays valid after the Machine is gone and does
    // not see later changes to env. A name not in the map is unset, and the real environment is
    // not asked.
    return [env = env](const char* name) -> std::optional<std::string> {
      if (auto it = env.find(name); it != env.end()) return it->second;
      return std::nullopt;
    };
  }
  // The settings in force, the command line given as a player types it.
  app::Settings load(std::vector<std::string> words) const {
    // The program's name goes in before the pointers are gathered, since an insert may move the
    // strings they point to. words is a copy, so the caller's list stays as it was.
    words.insert(words.begin(), "wedding");
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    app::Options o;
    std::string error;
    // An EXPECT, because a fatal ASSERT can only be used in a function that returns void.
    EXPECT_TRUE(app::parse_command_line(static_cast<int>(argv.size()), argv.data(), o, error)) << error;
    // Only the settings named on the command line are handed over; load_settings() finds the files
    // itself through get().
    return app::load_settings(kId, get(), o.settings);
  }
};

// The text "(default)" stands for a key that no source has set, so the tables can name that
// outcome like a value.
std::string value_of(const app::Settings& s, const std::string& key) {
  const auto it = s.values.find(key);
  return it == s.values.end() ? "(default)" : it->second.value;
}

}  // namespace

TEST(SettingsFile, ReadsKeysCommentsBooleansAndTheLockedKeys) {
  // The last argument marks a system file, the kind that may lock keys. The text mixes spaces at
  // the start and round the equals sign, a carriage return, an empty line and a # inside a value,
  // which is part of the value and starts no comment.
  const auto f = app::parse_settings(
      "# a classroom\n"
      "  fullscreen = yes\n"
      "mute=1\n"
      "no-quit = false\r\n"
      "\n"
      "data-dir = /srv/wedding #1\n"
      "ads = off\n"
      "locked = ads, mute ,fullscreen\n",
      "/etc/xdg/x/settings.conf", true);
  // The message after << is evaluated only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(f.warnings.empty()) << f.warnings.front();
  std::map<std::string, std::string> got;
  for (const auto& v : f.values) got[v.key] = v.value;
  // Booleans come out as "true" or "false" however they were written, while ads keeps its word
  // "off". The locked line is not a value and has its own list.
  const std::map<std::string, std::string> want = {
      {"fullscreen", "true"}, {"mute", "true"}, {"no-quit", "false"}, {"data-dir", "/srv/wedding #1"}, {"ads", "off"}};
  EXPECT_EQ(got, want);
  EXPECT_EQ(f.locked, (std::vector<std::string>{"ads", "mute", "fullscreen"}));
  EXPECT_EQ(f.values[1].from, "/etc/xdg/x/settings.conf line 3");
}

// Each bad line is left out with one warning naming the file and its line; the lines around it
// still count.
TEST(SettingsFile, AMalformedLineGetsOneWarningAndTheRestApplies) {
  const struct {
    const char* line;
    const char* warning;
  } cases[] = {
      {"fullscreen", "not a line \"key = value\""},
      {"volume = 3", "no settings key \"volume\""},
      {"mute = maybe", "mute wants true or false"},
      {"window-size = big", "window-size wants WIDTHxHEIGHT"},
      {"window-size = 8x8", "window-size wants WIDTHxHEIGHT"},
      {"ads = never", "ads wants ok, fail, offline or off"},
      {"data-dir = saves", "wants an absolute folder"},
      {"data-dir =", "data-dir wants a folder"},
      {"language = fr fr", "language wants a language code"},
      {"locked = mute, colour", "no settings key \"colour\" to lock"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const auto f = app::parse_settings(std::string("mute = yes\n") + c.line + "\nhide-cursor = 1\n", "F", true);
    ASSERT_EQ(f.warnings.size(), 1u);
    EXPECT_TRUE(f.warnings[0].starts_with("F line 2: ")) << f.warnings[0];
    EXPECT_NE(f.warnings[0].find(c.warning), std::string::npos) << f.warnings[0];
    ASSERT_EQ(f.values.size(), 2u) << "the lines around it";
    EXPECT_EQ(f.values[0].key, "mute");
    EXPECT_EQ(f.values[1].key, "hide-cursor");
    EXPECT_TRUE(f.locked.empty()) << "a lock with a wrong name locks nothing";
  }
  // The line that would lock in a system file gets a warning in a player's file and locks nothing.
  const auto user = app::parse_settings("locked = mute\n", "U", false);
  ASSERT_EQ(user.warnings.size(), 1u);
  EXPECT_NE(user.warnings[0].find("only the system's settings file can lock"), std::string::npos);
  EXPECT_TRUE(user.locked.empty());
}

// System folders (the first named the most important), then the player's file, then the
// command line; a locked key keeps the system's value, or the game's default.
TEST(SettingsPrecedence, SystemThenUserThenOptionAndTheLockWins) {
  // Each row sets up to three files and the options, then names one key to look at. In the row
  // with locks in two folders, sys2 has the lock but sys1 the value: the lock holds whatever the
  // system files settle on together, "off", against both the player's "fail" and the option's
  // "offline".
  const struct {
    const char* name;
    const char* sys1;
    const char* sys2;
    const char* user;
    std::vector<std::string> options;
    const char* key;
    const char* want;
    const char* from;  // where the value in force came from (empty: the default)
  } cases[] = {
      {"nothing anywhere", "", "", "", {}, "mute", "(default)", ""},
      {"the system file alone", "", "mute = yes\n", "", {}, "mute", "true", "sys2"},
      {"the first system folder over the second", "mute = no\n", "mute = yes\n", "", {}, "mute", "false", "sys1"},
      {"the player's file over the system's", "mute = yes\n", "", "mute = no\n", {}, "mute", "false", "home/.config"},
      {"the option over both files", "mute = yes\n", "", "mute = yes\n", {"--no-mute"}, "mute", "false", ""},
      {"a value option over the files", "", "", "language = fr\n", {"--language", "es"}, "language", "es", ""},
      {"the lock over the player's file", "ads = off\nlocked = ads\n", "", "ads = ok\n", {}, "ads", "off", "sys1"},
      {"the lock over the option", "ads = off\nlocked = ads\n", "", "", {"--ads", "ok"}, "ads", "off", "sys1"},
      {"a lock in the second folder, the value in the first",
       "ads = off\n",
       "ads = ok\nlocked = ads\n",
       "ads = fail\n",
       {"--ads", "offline"},
       "ads",
       "off",
       "sys1"},
      {"a lock without a value keeps the default",
       "locked = no-quit\n",
       "",
       "no-quit = yes\n",
       {"--no-quit"},
       "no-quit",
       "(default)",
       ""},
      {"a lock leaves other keys free",
       "mute = yes\nlocked = mute\n",
       "",
       "",
       {"--fullscreen"},
       "fullscreen",
       "true",
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Machine m;
    // An empty text means no file is written, so these rows cover missing files too.
    if (*c.sys1) m.file("sys1", c.sys1);
    if (*c.sys2) m.file("sys2", c.sys2);
    if (*c.user) m.file("home/.config", c.user);
    const app::Settings s = m.load(c.options);
    // A missing file is no error, even when all three are missing.
    EXPECT_TRUE(s.errors.empty());
    EXPECT_EQ(value_of(s, c.key), c.want);
    // at() throws for a key without a value, so rows that expect the default must leave this
    // empty. Rows won by an option leave it empty as well.
    if (*c.from) {
      EXPECT_NE(s.values.at(c.key).from.find(m.t / c.from), std::string::npos) << s.values.at(c.key).from;
    }
    // What the game then plays with.
    app::Options o;
    // load() keeps its own Options to itself, so the same words are parsed again here to get a set
    // that the settings can be applied to.
    std::vector<std::string> words = {"wedding"};
    words.insert(words.end(), c.options.begin(), c.options.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    std::string error;
    ASSERT_TRUE(app::parse_command_line(static_cast<int>(argv.size()), argv.data(), o, error));
    // Must come after parsing: with "--ads ok" against a lock at "off", the settings in force have
    // the last word over the option.
    app::apply_settings(s, o);
    if (std::string(c.key) == "no-quit") {
      // The wanted "(default)" is not "true", so the locked row expects no_quit to be false
      // although both the player's file and the option ask for it.
      EXPECT_EQ(o.no_quit, std::string(c.want) == "true");
    }
    if (std::string(c.key) == "ads") {
      EXPECT_EQ(o.ads, c.want);
    }
  }
}

// The log names each locked key once, with its value in force and where it came from, and
// says so on the terminal when something tried to change it.
TEST(SettingsPrecedence, ALockedKeyIsSaidOnceWithItsValueAndSource) {
  Machine m;
  m.file("sys1", "ads = off\nlocked = ads, ads\nlocked = ads\n");
  m.file("home/.config", "ads = ok\n");
  const app::Settings s = m.load({"--ads", "fail"});
  // The player's file asks for "ok" and the option for "fail", and both are named in the one
  // warning.
  ASSERT_EQ(s.warnings.size(), 1u);
  EXPECT_TRUE(s.info.empty());
  const std::string& line = s.warnings[0];
  EXPECT_NE(line.find("The setting ads is locked by " + m.t / "sys1/" + kId + "/settings.conf line 2"),
            std::string::npos)
      << line;
  EXPECT_NE(line.find("at \"off\" (from " + m.t / "sys1/" + kId + "/settings.conf line 1)"), std::string::npos) << line;
  EXPECT_NE(line.find("the command line"), std::string::npos) << line;
  EXPECT_NE(line.find(m.t / "home/.config"), std::string::npos) << line;

  // Nobody tries to change the locked key here, so the same kind of message goes to info and not
  // to warnings.
  Machine quiet;
  quiet.file("sys2", "mute = yes\nlocked = mute\n");
  const app::Settings q = quiet.load({});
  EXPECT_TRUE(q.warnings.empty());
  ASSERT_EQ(q.info.size(), 1u);
  EXPECT_NE(q.info[0].find("The setting mute is locked"), std::string::npos);
}

TEST(SettingsFolders, XdgConfigDirsDefaultToEtcXdgAndTheHomeToDotConfig) {
  Machine m;
  // Replaces the whole map, so both XDG variables are unset and the defaults apply.
  m.env = {{"HOME", "/home/ann"}};
  EXPECT_EQ(app::system_settings_files(kId, m.get()), (std::vector<std::string>{"/etc/xdg/" + kId + "/settings.conf"}));
  EXPECT_EQ(app::user_settings_file(kId, m.get()), "/home/ann/.config/" + kId + "/settings.conf");
  // Five entries give two files: "/a/" loses its end slash, "relative" and the empty entry are
  // skipped, and the second "/a" is the same folder as the first.
  m.env = {{"HOME", "/home/ann"}, {"XDG_CONFIG_DIRS", "/a/:relative:/b::/a"}, {"XDG_CONFIG_HOME", "cfg"}};
  EXPECT_EQ(app::system_settings_files(kId, m.get()),
            (std::vector<std::string>{"/a/" + kId + "/settings.conf", "/b/" + kId + "/settings.conf"}));
  EXPECT_EQ(app::user_settings_file(kId, m.get()), "/home/ann/.config/" + kId + "/settings.conf")
      << "a relative XDG_CONFIG_HOME is ignored";
}

// A system file that cannot be read is one error; the other files still apply.
TEST(SettingsFolders, AnUnreadableSystemFileIsOneErrorAndTheRestApplies) {
  Machine m;
  fs::create_directories(m.t / ("sys1/" + kId + "/settings.conf"));  // a folder where the file goes
  m.file("sys2", "mute = yes\n");
  m.file("home/.config", "hide-cursor = yes\n");
  // One key from each source that can still be read, so the checks below show which one was lost
  // if any.
  const app::Settings s = m.load({"--fullscreen"});
  ASSERT_EQ(s.errors.size(), 1u);
  EXPECT_NE(s.errors[0].find(m.t / "sys1/" + kId + "/settings.conf cannot be read"), std::string::npos) << s.errors[0];
  EXPECT_TRUE(s.warnings.empty());
  EXPECT_EQ(value_of(s, "mute"), "true");
  EXPECT_EQ(value_of(s, "hide-cursor"), "true");
  EXPECT_EQ(value_of(s, "fullscreen"), "true");
}

TEST(SettingsOptions, EveryKeyIsAnOptionAndBooleansHaveTheirNoForm) {
  for (const app::SettingsKey& k : app::settings_keys()) {
    SCOPED_TRACE(k.name);
    // The value has to pass its key's own check; "/x" suits the keys that want an absolute folder.
    // A new key with another kind of value needs its own case here.
    const std::string value = std::string(k.name) == "window-size" ? "600x900"
                              : std::string(k.name) == "ads"       ? "off"
                              : std::string(k.name) == "language"  ? "fr"
                                                                   : "/x";
    // A boolean is given twice, first on and then off, so two settings are recorded in order and
    // the last is "false". Other keys take a value and are recorded once.
    std::vector<std::string> words = {"wedding", std::string("--") + k.name};
    if (!k.boolean) words.push_back(value);
    if (k.boolean) words.push_back(std::string("--no-") + k.name);
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    app::Options o;
    std::string error;
    ASSERT_TRUE(app::parse_command_line(static_cast<int>(argv.size()), argv.data(), o, error)) << error;
    ASSERT_EQ(o.settings.size(), k.boolean ? 2u : 1u);
    EXPECT_EQ(o.settings.back().value, k.boolean ? "false" : value);
    EXPECT_NE(app::usage("wedding").find(std::string("--") + k.name), std::string::npos) << "in --help";
  }
  app::Options o;
  std::string error;
  std::vector<std::string> words = {"wedding", "--no-data-dir"};
  std::vector<char*> argv = {words[0].data(), words[1].data()};
  // The key itself exists, so it is the no- form that gets the refusal.
  EXPECT_FALSE(app::parse_command_line(2, argv.data(), o, error)) << "only a boolean has a no- form";
}

// The game as a grown-up starts it: the system file's lock and a damaged line show in the log,
// and an unreadable system file lets the game start.
TEST(SettingsProgram, TheGameStartsWithAnUnreadableSystemFileAndLogsTheLock) {
  TempDir t;
  fs::create_directories(t / ("sys1/" + kId + "/settings.conf"));
  fs::create_directories(t / ("sys2/" + kId));
  write_text(t / ("sys2/" + kId + "/settings.conf"), "ads = off\nlocked = ads\nfullscreen\n");
  write_text(t / "quit.txt", "frames 2\nexpect inactive agePanel\nquit\n");
  // Data, preferences and pictures all go to the temporary folder. "--ads ok" is there to go
  // against the lock.
  const auto r =
      run_program({WEDDING_GAME_EXE, "--data-dir", t / "data", "--prefs-dir", t / "prefs", "--pictures-dir",
                   t / "pictures", "--assets-dir", WEDDING_TEST_ASSETS_DIR, "--script", t / "quit.txt", "--ads", "ok"},
                  t.path(), {"XDG_CONFIG_DIRS=" + t / "sys1" + ":" + t / "sys2"});
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string log = read_text(t / "data/wedding.log");
  const auto count = [&](const std::string& text) {
    size_t n = 0;
    // Going on from at + 1 finds each place the text starts, so a message logged twice counts as 2
    // and fails the checks for exactly one.
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count(t / "sys1/" + kId + "/settings.conf cannot be read"), 1u) << log;
  EXPECT_EQ(count(t / "sys2/" + kId + "/settings.conf line 3: not a line"), 1u) << log;
  EXPECT_EQ(count("The setting ads is locked"), 1u) << log;
  // Shows that the locked value reached the running game and not just the settings report.
  EXPECT_EQ(count("Ads are off"), 1u) << log;
  EXPECT_NE(r.err.find("cannot be read"), std::string::npos) << "errors reach the terminal";
}
