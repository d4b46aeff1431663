/*
 * Checks which links Links::check lets through and what Links::open does with them, using a shell
 * script in place of the real opener program. The script writes what it was started with to a file
 * in a temporary folder, so a test can see whether a process ran and exactly what reached it. That
 * process runs beside the test, so a test that expects a launch polls for the file. One that
 * expects a refusal looks at last_pid() and the log as soon as open returns.
 */
#include "platform/Links.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

#include "platform/Log.h"
#include "support/TempDir.h"

using eng::LinkCheck;
using eng::Links;
using testing_support::TempDir;

namespace {

// Polls until `done` holds; generous, since a loaded machine may be slow to start a process.
template <class F>
bool eventually(F done) {
  // 2000 rounds of 5 ms give at least 10 seconds before giving up, while a condition that already
  // holds costs no sleep.
  for (int i = 0; i < 2000; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // One last look, so a condition that came true during the final sleep still counts.
  return done();
}

// A stand-in for the opener: records its own name and each argument, one per line, into
// `args` (whole file at once), and starts nothing.
class RecordingOpener {
 public:
  RecordingOpener() {
    // Writing to args.part and renaming it with mv means that whoever sees args sees all of it.
    // The count line and the brackets show an argument that was split or came out empty: one
    // argument x gives the script's path, 1 and [x].
    testing_support::write_text(
        script(),
        "#!/bin/sh\n"
        "{ printf '%s\\n' \"$0\" \"$#\"; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; } > \"" +
            tmp / "args.part" +
            "\"\n"
            "mv \"" +
            tmp / "args.part" + "\" \"" + tmp / "args" + "\"\n");
    // Without the execute bit the script could not be started as a program.
    std::filesystem::permissions(script(), std::filesystem::perms::owner_all);
  }
  std::string script() const { return tmp / "opener"; }
  std::string args_file() const { return tmp / "args"; }
  // A half-written args.part counts too. A process that had not yet got that far would leave
  // neither file, so the tests check last_pid() as well.
  bool called() const { return std::filesystem::exists(args_file()) || std::filesystem::exists(tmp / "args.part"); }

 private:
  // Holds the script and its output, so tests declare the opener before the Links that starts it
  // and it is destroyed after.
  TempDir tmp;
};

// The refused links cover other schemes, characters a shell would act on, control and non-ASCII
// bytes, a leading dash that a program could take for an option, broken hosts, and store links
// without a known action or a query.
TEST(Links, RefusesEverythingButWebAndStoreLinks) {
  const char* refused[] = {
      "file:///etc/passwd",
      "FILE:///etc/passwd",
      "javascript:alert(1)",
      "data:text/html,hello",
      "ftp://example.com/file",
      "mailto:someone@example.com",
      "https://example.com/;rm -rf ~",
      "https://example.com/a;b",
      "https://example.com/$(id)",
      "https://example.com/`id`",
      "https://example.com/a|b",
      "https://example.com/a&b",
      "https://example.com/a>b",
      "https://example.com/'quoted'",
      "https://example.com/a\\b",
      "https://example.com/with space",
      "https://example.com/line\nnext",
      "https://example.com/tab\there",
      "https://example.com/\x01",
      "https://example.com/\x7f",
      "https://example.com/caf\xc3\xa9",
      "-https://example.com",
      "--help",
      "-",
      "",
      "https:",
      "https://",
      "https:///path",
      "https://user@example.com/",
      "https://-example.com/",
      "https://exa_mple.com/",
      "https://example.com:80x/",
      "example.com",
      "//example.com",
      "market://details",
      "market://details?",
      "market://install?id=org.example.game",
      "market:details?id=org.example.game",
  };
  for (const char* url : refused) {
    SCOPED_TRACE(url);
    const LinkCheck c = Links::check(url);
    EXPECT_FALSE(c.ok());
    EXPECT_FALSE(c.reason.empty());
  }
  // 3020 characters, each of them acceptable alone, so only the length can be the reason.
  EXPECT_FALSE(Links::check(std::string(3000, 'a').insert(0, "https://example.com/")).ok());

  // Scheme and host may be in capitals, and a port, percent escapes, commas and plus signs pass.
  const std::pair<const char*, LinkCheck::Kind> accepted[] = {
      {"https://example.com/privacy", LinkCheck::Kind::Web},
      {"http://example.com", LinkCheck::Kind::Web},
      {"HTTPS://Example.COM/a?b=c#top", LinkCheck::Kind::Web},
      {"https://example.com:8080/p/a-b_c.d~e?x=1%202,3+4", LinkCheck::Kind::Web},
      {"market://details?id=org.example.game", LinkCheck::Kind::Store},
      {"market://dev?id=1234567890", LinkCheck::Kind::Store},
      {"market://search?q=pub:Example", LinkCheck::Kind::Store},
  };
  for (auto [url, kind] : accepted) {
    SCOPED_TRACE(url);
    EXPECT_EQ(Links::check(url).kind, kind);
  }
}

TEST(Links, ARefusedLinkNeverReachesTheOpener) {
  RecordingOpener opener;
  eng::Log log;
  log.set_echo(false);
  // A store page is set, so the market link below is refused for its semicolon and not for want of
  // a store.
  Links links(log, {opener.script(), "https://store.example/"});
  for (const char* url :
       {"https://example.com/a;touch pwned", "https://example.com/$(touch pwned)", "file:///etc/passwd",
        "-https://example.com", "https://example.com/\n", "market://details?id=a;b"}) {
    SCOPED_TRACE(url);
    EXPECT_FALSE(links.open(url));
  }
  EXPECT_EQ(links.last_pid(), -1);  // nothing was started at all
  EXPECT_FALSE(opener.called());
  // One entry for each of the six links above.
  EXPECT_EQ(log.count("Refused to open a link"), 6u);
}

TEST(Links, AnAcceptedLinkReachesTheOpenerAsItsOneArgumentAndIsReaped) {
  RecordingOpener opener;
  eng::Log log;
  log.set_echo(false);
  Links links(log, {opener.script(), ""});
  // ?, #, ~, = and % mean something to a shell; here they must arrive untouched.
  const std::string url = "https://example.com/~me/a?b=c%20d#e";
  ASSERT_TRUE(links.open(url));
  ASSERT_TRUE(eventually([&] { return std::filesystem::exists(opener.args_file()); }));
  EXPECT_EQ(testing_support::read_text(opener.args_file()), opener.script() + "\n1\n[" + url + "]\n");
  // Reaped by the links service: once it has exited no zombie is left under its id.
  const pid_t pid = links.last_pid();
  ASSERT_GT(pid, 0);
  // Signal 0 only asks whether the process exists. A zombie still answers, so ESRCH comes only
  // after its parent has collected it.
  EXPECT_TRUE(eventually([&] { return ::kill(pid, 0) != 0 && errno == ESRCH; }));
}

TEST(Links, StoreLinksBecomeTheDesktopStorePageOrAreOnlyLogged) {
  {
    RecordingOpener opener;
    eng::Log log;
    log.set_echo(false);
    Links links(log, {opener.script(), "https://store.example/apps/"});
    ASSERT_TRUE(links.open("market://details?id=org.example.game"));
    ASSERT_TRUE(eventually([&] { return std::filesystem::exists(opener.args_file()); }));
    EXPECT_EQ(testing_support::read_text(opener.args_file()),
              opener.script() + "\n1\n[https://store.example/apps/details?id=org.example.game]\n");
  }
  {
    RecordingOpener opener;
    eng::Log log;
    log.set_echo(false);
    Links links(log, {opener.script(), ""});
    EXPECT_FALSE(links.open("market://details?id=org.example.game"));
    EXPECT_TRUE(log.contains("No app store on this desktop"));
    EXPECT_EQ(links.last_pid(), -1);
    EXPECT_FALSE(opener.called());
  }
}

TEST(Links, AMissingOpenerIsAWarningNotACrash) {
  TempDir tmp;
  eng::Log log;
  log.set_echo(false);
  // Nothing is created at this path, so the start itself fails and open has to report that to its
  // caller.
  Links links(log, {tmp / "no-such-opener", ""});
  EXPECT_FALSE(links.open("https://example.com/"));
  EXPECT_TRUE(log.contains("Cannot start"));
}

}  // namespace
