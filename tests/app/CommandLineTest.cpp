#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/ScriptDriver.h"

using namespace app;

namespace {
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
       {"--headless", "--script", "--data-dir", "--prefs-dir", "--pictures-dir", "--assets-dir", "--screen", "--seed",
        "--now", "--locale", "--ads", "--gallery", "--platform", "--renderer", "--set-pref", "--help", "--version"})
    EXPECT_NE(help.find(option), std::string::npos) << option;
}

TEST(CommandLine, OptionsAreReadAndBadOnesAreRefusedWithAReason) {
  Options o;
  std::string error;
  ASSERT_TRUE(parse({"--screen", "1080x2340", "--seed", "9", "--now", "2026-05-01T10:00:00.000", "--set-pref", "Age=30",
                     "--set-pref", "TutorialRing=-1", "--ads", "offline", "--platform", "android"},
                    o, error))
      << error;
  EXPECT_EQ(o.screen_h, 2340);
  EXPECT_EQ(*o.seed, 9u);
  EXPECT_EQ(o.now->month, 5);
  EXPECT_EQ(o.prefs, (std::vector<std::pair<std::string, int>>{{"Age", 30}, {"TutorialRing", -1}}));
  EXPECT_EQ(o.platform, eng::Platform::Android);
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

TEST(ScriptLines, QuotedWordsAndMalformedLinesAreNamedWithTheirLine) {
  std::vector<std::string> words;
  std::string error;
  ASSERT_TRUE(ScriptDriver::tokenize(R"(expect text Version "Vers.: 1 \"x\"" # note)", words, error));
  EXPECT_EQ(words, (std::vector<std::string>{"expect", "text", "Version", "Vers.: 1 \"x\""}));
  EXPECT_FALSE(ScriptDriver::tokenize(R"(expect log "open)", words, error));
}
