/*
 * Checks how command-line words become an Options value, how default and relative folders are
 * resolved, and how a script line is split into words. The option tests go through the parse
 * helper, which builds an argv the way a program's entry point receives it. The folder tests pass
 * the environment lookup and the current folder in as arguments, so their results don't hang on
 * the shell that runs them. Most tests walk a table of cases, each with fresh values.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/ScriptDriver.h"

using namespace app;

namespace {
// Takes args by value because argv points into these strings: they must be writable and outlive
// the call. The program name goes first, so the options start at index 1.
bool parse(std::vector<std::string> args, Options& o, std::string& error) {
  std::vector<char*> argv;
  static std::string program = "wedding";
  argv.push_back(program.data());
  for (auto& a : args) argv.push_back(a.data());
  return parse_command_line(static_cast<int>(argv.size()), argv.data(), o, error);
}
}  // namespace

TEST(CommandLine, HelpNamesEveryOption) {
  const std::string help = usage("wedding");
  for (const char* option :
       {"--headless", "--script",  "--data-dir",      "--prefs-dir",  "--pictures-dir", "--assets-dir", "--screen",
        "--seed",     "--now",     "--locale",        "--ads",        "--gallery",      "--platform",   "--renderer",
        "--set-pref", "--verbose", "--click-to-drag", "--no-gamepad", "--help",         "--version"})
    EXPECT_NE(help.find(option), std::string::npos) << option;
}

TEST(CommandLine, OptionsAreReadAndBadOnesAreRefusedWithAReason) {
  Options o;
  std::string error;
  ASSERT_TRUE(parse(
      {"--screen", "1080x2340", "--seed", "9", "--now", "2026-05-01T10:00:00.000", "--set-pref", "Age=30", "--set-pref",
       "TutorialRing=-1", "--ads", "offline", "--platform", "android", "--verbose", "--click-to-drag", "--no-gamepad"},
      o, error))
      << error;
  EXPECT_EQ(o.screen_h, 2340);
  // Dereferencing the seed and the date is sound only because the ASSERT_TRUE above ends the test
  // when parsing fails.
  EXPECT_EQ(*o.seed, 9u);
  EXPECT_EQ(o.now->month, 5);
  // A repeated --set-pref adds a pair instead of replacing the last one, order is kept, and a
  // negative value is accepted.
  EXPECT_EQ(o.prefs, (std::vector<std::pair<std::string, int>>{{"Age", 30}, {"TutorialRing", -1}}));
  EXPECT_EQ(o.platform, eng::Platform::Android);
  EXPECT_TRUE(o.verbose);
  EXPECT_TRUE(o.click_to_drag);
  EXPECT_FALSE(o.gamepads);
  EXPECT_FALSE(Options{}.click_to_drag);
  EXPECT_TRUE(Options{}.gamepads);
  struct Bad {
    std::vector<std::string> args;
    const char* says;
  };
  for (const Bad& b :
       {Bad{{"--screen", "wide"}, "--screen"}, Bad{{"--screen"}, "needs a value"}, Bad{{"--seed", "-3"}, "--seed"},
        Bad{{"--now", "tomorrow"}, "--now"}, Bad{{"--ads", "maybe"}, "--ads"}, Bad{{"--set-pref", "Age"}, "KEY=INT"},
        Bad{{"--set-pref", "Age=x"}, "KEY=INT"}, Bad{{"--frobnicate"}, "unknown option"}}) {
    Options fresh;
    EXPECT_FALSE(parse(b.args, fresh, error)) << b.args[0];
    EXPECT_NE(error.find(b.says), std::string::npos) << error;
  }
}

// Without a usable HOME the folders come from the account's home, never the current folder.
TEST(CommandLine, DefaultFoldersComeFromTheAccountsHomeWithoutAUsableHome) {
  // A lookup that finds no variable at all makes home_folder fall back to the account's own home.
  const std::string account = eng::home_folder([](const char*) { return std::nullopt; });
  // An account whose home is the root would otherwise give "//.local/share/org.x" in the expected
  // paths.
  const std::string base = account == "/" ? "" : account;
  ASSERT_EQ(account.front(), '/');
  struct Case {
    std::optional<std::string> home, data_home, config_home;
    std::string data, prefs;
  };
  // An XDG folder counts only when absolute: in the third row "rel/data" and "" both give way to
  // the folders under HOME. An empty or relative HOME is treated like an unset one.
  const Case cases[] = {
      {"/home/ann", {}, {}, "/home/ann/.local/share/org.x", "/home/ann/.config/org.x"},
      {"/home/ann", "/srv/data", "/srv/conf", "/srv/data/org.x", "/srv/conf/org.x"},
      {"/home/ann", "rel/data", "", "/home/ann/.local/share/org.x", "/home/ann/.config/org.x"},
      {{}, {}, {}, base + "/.local/share/org.x", base + "/.config/org.x"},
      {"", {}, {}, base + "/.local/share/org.x", base + "/.config/org.x"},
      {"relative", {}, {}, base + "/.local/share/org.x", base + "/.config/org.x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.home.value_or("(unset)"));
    const auto env = [&](const char* name) -> std::optional<std::string> {
      // Copied into a string so that == compares the text, not the pointers.
      const std::string n = name;
      return n == "HOME"              ? c.home
             : n == "XDG_DATA_HOME"   ? c.data_home
             : n == "XDG_CONFIG_HOME" ? c.config_home
                                      : std::nullopt;
    };
    EXPECT_EQ(default_data_dir("org.x", env), c.data);
    EXPECT_EQ(default_prefs_dir("org.x", env), c.prefs);
  }
}

// Every folder option is taken from the current folder when relative; an absolute one, or one
// not given (the default is found later), stays as it is.
TEST(CommandLine, RelativeFoldersAreMadeAbsoluteFromTheCurrentFolder) {
  struct Case {
    std::string given, current, absolute;
  };
  // Paths are joined as text and not tidied: "./saves/" in "/home/ann" keeps its "./" and its last
  // slash. A current folder of "/" adds no second slash.
  const Case cases[] = {
      {"data", "/home/ann/game", "/home/ann/game/data"}, {"./saves/", "/home/ann", "/home/ann/./saves/"},
      {"../elsewhere", "/srv/x", "/srv/x/../elsewhere"}, {"data", "/", "/data"},
      {"/srv/data", "/home/ann", "/srv/data"},           {"", "/home/ann", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given + " in " + c.current);
    // Setting one folder at a time through a member pointer shows that each of the four is noticed
    // and converted by itself.
    for (std::string Options::*folder :
         {&Options::data_dir, &Options::prefs_dir, &Options::pictures_dir, &Options::assets_dir}) {
      Options o;
      o.*folder = c.given;
      // In this table a path changes exactly when it is relative, so the comparison doubles as the
      // expected answer; "" counts as not relative.
      EXPECT_EQ(names_a_relative_folder(o), c.given != c.absolute);
      make_folders_absolute(o, c.current);
      EXPECT_EQ(o.*folder, c.absolute);
      EXPECT_FALSE(names_a_relative_folder(o));
    }
  }
}

TEST(ScriptLines, QuotedWordsAndMalformedLinesAreNamedWithTheirLine) {
  std::vector<std::string> words;
  std::string error;
  ASSERT_TRUE(ScriptDriver::tokenize(R"(expect text Version "Vers.: 1 \"x\"" # note)", words, error));
  // The quoted part stays one word despite its spaces, \" becomes a plain quote, and the text from
  // # on is dropped.
  EXPECT_EQ(words, (std::vector<std::string>{"expect", "text", "Version", "Vers.: 1 \"x\""}));
  EXPECT_FALSE(ScriptDriver::tokenize(R"(expect log "open)", words, error));
}
