// What of the log reaches the terminal: problems, and information only when asked for; the log
// file and the lines kept in memory have every line, whatever the terminal shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/Log.h"
#include "support/TempDir.h"

using namespace eng;
using namespace testing_support;

namespace {

// Writes one line of each kind and returns what standard error received.
std::string write_each_kind(Log& log) {
  ::testing::internal::CaptureStderr();
  log.info("Requesting banner ad...");
  log.warning("Missing picture \"UI/x\"");
  log.error("Wrong Name in Particle System");
  log.expected_warning("Destroying ...");
  return ::testing::internal::GetCapturedStderr();
}

const std::vector<std::string> kEveryLine = {"info: Requesting banner ad...", "warning: Missing picture \"UI/x\"",
                                             "error: Wrong Name in Particle System", "warning: Destroying ..."};

}  // namespace

TEST(LogTerminal, ShowsProblemsAndInformationOnlyWhenVerboseWhileTheFileKeepsEverything) {
  struct Case {
    const char* name;
    bool echo, verbose;
    std::string terminal;
  };
  const Case cases[] = {
      {"plain", true, false, "warning: Missing picture \"UI/x\"\nerror: Wrong Name in Particle System\n"},
      {"verbose", true, true,
       "info: Requesting banner ad...\nwarning: Missing picture \"UI/x\"\nerror: Wrong Name in Particle System\n"
       "warning: Destroying ...\n"},
      {"silent", false, false, ""},
      {"silent though verbose", false, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir d;
    Log log;
    log.set_echo(c.echo);
    log.set_verbose(c.verbose);
    ASSERT_TRUE(log.open_file(d / "wedding.log"));
    EXPECT_EQ(write_each_kind(log), c.terminal);
    EXPECT_EQ(log.lines(), kEveryLine);
    std::string file;
    ASSERT_TRUE(read_whole_file(d / "wedding.log", file));
    EXPECT_EQ(split_lines(file), kEveryLine) << "the file has every line, in its own words";
  }
}
