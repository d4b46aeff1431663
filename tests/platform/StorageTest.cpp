#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <optional>

#include "platform/DataFolder.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "support/FileSizeLimit.h"
#include "support/SyncRecorder.h"
#include "support/TestEngine.h"

using namespace eng;
using namespace testing_support;

namespace {
// Counts what lies directly in the folder, subfolders included but not their contents.
size_t entries(const std::string& folder) {
  return std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator{});
}
// Listing the folder opens a descriptor that is counted too. It is in each count alike, so compare
// two results and do not read one as an exact number.
size_t open_descriptors() { return entries("/proc/self/fd"); }
using namespace std::chrono_literals;
}  // namespace

TEST(AtomicWrite, RoundTripsBytesIncludingNul) {
  TempDir d;
  // The length of 6 is given because a string built from the bare literal would end at the zero
  // byte, after "a".
  const std::string data("a\0b\r\nc", 6);
  ASSERT_TRUE(write_file_atomically(d / "f", data));
  std::string back;
  ASSERT_TRUE(read_whole_file(d / "f", back));
  EXPECT_EQ(back, data);
  EXPECT_EQ(entries(d.path()), 1u) << "no temporary file is left";
}

TEST(AtomicWrite, AFailedReplaceKeepsTheOldFileAndLeavesNoTemporary) {
  TempDir d;
  std::filesystem::create_directory(d / "target");  // renaming a file over a folder fails
  std::string error;
  EXPECT_FALSE(write_file_atomically(d / "target", "new", &error));
  EXPECT_NE(error.find("target"), std::string::npos) << error;
  EXPECT_EQ(entries(d.path()), 1u);
  EXPECT_FALSE(write_file_atomically(d / "missing-folder/x", "new", &error));
  // Root passes over permission bits, so the read-only folder below would stop nothing.
  if (geteuid() != 0) {
    ASSERT_TRUE(write_file_atomically(d / "old", "old"));
    // Without write permission on the folder no file can be created or renamed in it, although
    // "old" itself stays writable.
    chmod(d.path().c_str(), 0500);
    EXPECT_FALSE(write_file_atomically(d / "old", "new"));
    // The permission must come back before the folder can be emptied.
    chmod(d.path().c_str(), 0700);
    std::string back;
    read_whole_file(d / "old", back);
    EXPECT_EQ(back, "old");
  }
}

// A writer killed at a random moment leaves the old content or the new one, never a mix.
// Syncs left for later change nothing of it: what is published is whole.
TEST(AtomicWrite, AKillDuringWritesLeavesOldOrNewNeverTorn) {
  for (const Sync when : {Sync::Now, Sync::Later}) {
    SCOPED_TRACE(when == Sync::Now ? "synced at once" : "synced later");
    TempDir d;
    // Different letters and lengths, so a mixed or shortened file equals neither. The size makes
    // it likelier that a kill lands inside a write.
    const std::string a(200000, 'a'), b(300000, 'b');
    ASSERT_TRUE(write_file_atomically(d / "save", a));
    for (int round = 0; round < 12; ++round) {
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        // Made in the child, after the fork, because fork carries over only the calling thread: a
        // background thread started by the parent would not run here.
        std::optional<DiskSync> later;
        if (when == Sync::Later) later.emplace();
        // Even rounds write b and odd ones a, with no way out of the loop: the child must not
        // return into the test runner and ends by the kill alone.
        for (int i = 0;; ++i) write_file_atomically(d / "save", i % 2 ? a : b, nullptr, later ? &*later : nullptr);
      }
      // The delay grows from 2 ms in round 0 to 18.5 ms in round 11, so the kills fall at
      // different points of the writes.
      usleep(2000 + round * 1500);
      kill(child, SIGKILL);
      int status = 0;
      // Reaps the child and makes sure it has stopped writing before the file is read.
      waitpid(child, &status, 0);
      std::string back;
      ASSERT_TRUE(read_whole_file(d / "save", back));
      EXPECT_TRUE(back == a || back == b) << "torn file of " << back.size() << " bytes in round " << round;
    }
  }
}

// Whether the read worked is not returned, so a failure shows only when the caller compares the
// content.
std::string read(const std::string& file) {
  std::string back;
  read_whole_file(file, back);
  return back;
}

// "a", then "a (2)", "a (3)", ...
std::string numbered_a(int n) { return n == 1 ? "a" : "a (" + std::to_string(n) + ")"; }

TEST(AtomicWrite, ReplacePublishesOverTheNameAndNeverReplaceTakesTheNextFreeOne) {
  struct Case {
    const char* name;
    Publish publish;
    bool taken;  // "a" holds "old" before the write
    const char* published;
    const char* a_after;
  };
  const Case cases[] = {
      {"replace, free name", Publish::Replace, false, "a", "new"},
      {"replace, taken name", Publish::Replace, true, "a", "new"},
      {"never replace, free name", Publish::NeverReplace, false, "a", "new"},
      {"never replace, taken name", Publish::NeverReplace, true, "a (2)", "old"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir d;
    if (c.taken) {
      ASSERT_TRUE(write_file_atomically(d / "a", "old"));
    }
    // The name function is asked with n = 1 first. When "a" is taken, NeverReplace goes on to n =
    // 2 and gets "a (2)", while Replace publishes over "a".
    const FileWrite w = write_file(d.path(), "new", c.publish, numbered_a);
    ASSERT_TRUE(w) << static_cast<int>(w.failed);
    EXPECT_EQ(w.path, d / c.published);
    EXPECT_EQ(read(w.path), "new");
    EXPECT_EQ(read(d / "a"), c.a_after);
    // Two files remain only where the old one was kept beside the new one.
    EXPECT_EQ(entries(d.path()), c.taken && c.publish == Publish::NeverReplace ? 2u : 1u) << "no temporary file";
  }
}

// Another program takes the chosen name after the writer chose it and before it publishes.
TEST(AtomicWrite, NeverReplaceKeepsANameTakenJustBeforePublishing) {
  TempDir d;
  // The first two names are taken as they are chosen.
  const FileWrite w = write_file(d.path(), "mine", Publish::NeverReplace, [&](int n) {
    // The name is free when asked for and taken by the time it is returned. Looking beforehand
    // would not notice that, so publishing itself has to fail on an existing name and move on:
    // "a", then "a (2)", then "a (3)".
    if (n <= 2) write_file_atomically(d / numbered_a(n), "theirs");
    return numbered_a(n);
  });
  ASSERT_TRUE(w);
  EXPECT_EQ(w.path, d / "a (3)");
  EXPECT_EQ(read(d / "a"), "theirs");
  EXPECT_EQ(read(d / "a (2)"), "theirs");
  EXPECT_EQ(read(d / "a (3)"), "mine");

  // Every name taken: nothing of this write stays, what was there is untouched.
  TempDir e;
  const FileWrite none = write_file(e.path(), "mine", Publish::NeverReplace, [&](int n) {
    // An empty name means there are no more to try, which ends the search with NoFreeName. The two
    // files left are both "theirs".
    if (n > 2) return std::string();
    write_file_atomically(e / numbered_a(n), "theirs");
    return numbered_a(n);
  });
  EXPECT_FALSE(none);
  EXPECT_EQ(none.failed, FileWrite::Step::NoFreeName);
  EXPECT_EQ(entries(e.path()), 2u);
  EXPECT_EQ(read(e / "a"), "theirs");
}

// A write cut short (a full disk) leaves nothing half-written under the final name, and no
// temporary file: the old file stays as it was, a new name stays free.
TEST(AtomicWrite, AWriteCutShortLeavesNoPartialFileAndNoTemporary) {
  for (Publish publish : {Publish::Replace, Publish::NeverReplace}) {
    SCOPED_TRACE(publish == Publish::Replace ? "replace" : "never replace");
    TempDir d;
    ASSERT_TRUE(write_file_atomically(d / "old", "old"));
    FileWrite w;
    {
      // The limit holds for this block alone. Of 5000 bytes no more than 1000 fit, so the write
      // fails with EFBIG before any name is published. NeverReplace would have gone on to "new2",
      // and the entry count below shows that it is not there.
      FileSizeLimit full(1000);
      w = write_file(d.path(), std::string(5000, 'x'), publish,
                     [](int n) { return n == 1 ? std::string("old") : "new" + std::to_string(n); });
    }
    EXPECT_EQ(w.failed, FileWrite::Step::Write);
    EXPECT_EQ(w.err, EFBIG);
    EXPECT_EQ(read(d / "old"), "old");
    EXPECT_EQ(entries(d.path()), 1u);
  }
}

// A slow disk holds the syncs: the writes are whole under their names at once, each synced
// later through its own file (not the one its name holds by then), before its folder.
TEST(LaterSync, PublishesAtOnceAndSyncsEachWrittenFileBeforeItsFolder) {
  TempDir d;
  // Declared outside the block so that it outlives the DiskSync, which still syncs through it
  // while being destroyed.
  SyncRecorder disk;
  const size_t descriptors = open_descriptors();
  {
    DiskSync later(disk.call());
    disk.hold();
    ASSERT_TRUE(write_file_atomically(d / "a", "one", nullptr, &later));
    EXPECT_EQ(read(d / "a"), "one");
    EXPECT_EQ(entries(d.path()), 1u) << "no temporary file";
    // Noted before the second write puts another file under "a": from then on the inode is all
    // that identifies the first one in the record.
    const ino_t first = inode_of(d / "a");
    ASSERT_TRUE(write_file_atomically(d / "a", "two", nullptr, &later));
    EXPECT_EQ(read(d / "a"), "two");
    const ino_t second = inode_of(d / "a");
    // The first file is still open for its pending sync, so its inode number cannot be given to
    // the second.
    ASSERT_NE(first, second);
    EXPECT_TRUE(disk.synced().empty());

    // Must come before the wait, which blocks until the held syncs have run.
    disk.release_after(50ms);
    EXPECT_TRUE(later.wait());
    // The first file is synced too, although its name has passed to the second.
    EXPECT_TRUE(disk.synced_before_its_folder(first, inode_of(d.path())));
    EXPECT_TRUE(disk.synced_before_its_folder(second, inode_of(d.path())));
    EXPECT_EQ(open_descriptors(), descriptors) << "each descriptor is closed once synced";

    // Whatever is still waiting when it goes is synced first.
    disk.hold();
    ASSERT_TRUE(write_file_atomically(d / "b", "three", nullptr, &later));
    disk.release_after(50ms);
  }
  EXPECT_TRUE(disk.synced_before_its_folder(inode_of(d / "b"), inode_of(d.path())));
  EXPECT_EQ(open_descriptors(), descriptors);
}

TEST(LaterSync, AFileThatCannotBeSyncedIsReportedByTheNextWaitOnly) {
  TempDir d;
  SyncRecorder disk;
  disk.fail_files_with(EIO);
  DiskSync later(disk.call());
  // The write succeeds, since the file is whole under its name. The failed sync comes out at the
  // wait, with the path and the system's error text.
  ASSERT_TRUE(write_file_atomically(d / "a", "one", nullptr, &later));
  std::string error;
  EXPECT_FALSE(later.wait(&error));
  EXPECT_NE(error.find(d / "a"), std::string::npos) << error;
  EXPECT_NE(error.find(std::strerror(EIO)), std::string::npos) << error;
  // Reporting an error clears it, so a second wait with nothing new to sync succeeds.
  EXPECT_TRUE(later.wait()) << "said once";
}

// A write that fails before its name is taken hands nothing on and keeps no descriptor open.
TEST(LaterSync, AFailedWriteHandsNothingOnAndClosesItsFile) {
  // One way to fail for each step: writing the data, publishing the name, finding a free name.
  struct Case {
    const char* what;
    Publish publish;
    std::function<void(const TempDir&)> prepare;
    rlim_t size_limit;  // 0: none
    FileWrite::Step failed;
  };
  const Case cases[] = {
      {"cut short", Publish::Replace, [](const TempDir&) {}, 1000, FileWrite::Step::Write},
      {"a folder in the way", Publish::Replace, [](const TempDir& d) { std::filesystem::create_directory(d / "a"); }, 0,
       FileWrite::Step::Publish},
      {"no free name", Publish::NeverReplace, [](const TempDir& d) { write_file_atomically(d / "a", "old"); }, 0,
       FileWrite::Step::NoFreeName},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir d;
    c.prepare(d);
    SyncRecorder disk;
    DiskSync later(disk.call());
    const size_t descriptors = open_descriptors();
    FileWrite w;
    {
      // Set only for the case that has a limit, and lifted at the end of the block.
      std::optional<FileSizeLimit> full;
      if (c.size_limit) full.emplace(c.size_limit);
      w = write_file(
          d.path(), std::string(5000, 'x'), c.publish, [](int n) { return n == 1 ? std::string("a") : std::string(); },
          &later);
    }
    EXPECT_EQ(w.failed, c.failed);
    EXPECT_TRUE(later.wait());
    EXPECT_TRUE(disk.synced().empty());
    EXPECT_EQ(open_descriptors(), descriptors);
    // The case with the size limit starts from an empty folder. The other two keep the one entry
    // that prepare made.
    EXPECT_EQ(entries(d.path()), c.size_limit ? 0u : 1u) << "no temporary file";
  }
}

// The data folder and the preferences leave the syncs to the engine's background sync only when
// asked; pause and quit wait for it, and say when a file could not be synced.
TEST(LaterSync, FoldersAndPreferencesSyncLaterWhenAskedAndPauseAndQuitWaitForIt) {
  for (const Sync when : {Sync::Now, Sync::Later}) {
    SCOPED_TRACE(when == Sync::Now ? "now" : "later");
    TempDir d;
    SyncRecorder disk;
    Log log;
    log.set_echo(false);
    DiskSync later(disk.call());
    DataFolder folder(d.path(), &later);
    Preferences prefs(d / "prefs.txt", log, &later);
    ASSERT_TRUE(folder.write_lines("list.txt", {"1"}, when));
    prefs.set_int("Count", 1);
    ASSERT_TRUE(prefs.flush(when));
    EXPECT_TRUE(later.wait());
    // With Sync::Now the recorder must have seen nothing, even though both objects were given the
    // DiskSync: handing one over does not by itself put a sync off.
    EXPECT_EQ(disk.synced_before_its_folder(inode_of(d / "list.txt"), inode_of(d.path())), when == Sync::Later);
    EXPECT_EQ(disk.synced_before_its_folder(inode_of(d / "prefs.txt"), inode_of(d.path())), when == Sync::Later);
  }
  for (const bool quit : {false, true}) {
    SCOPED_TRACE(quit ? "quit" : "pause");
    TempDir d;
    SyncRecorder disk;
    EngineOptions o = options_in(d);
    o.file_sync = disk.call();
    Engine engine(o);
    // Held before the write, so the sync is still pending when quit or pause begins, and finding
    // it recorded afterwards shows that the call waited.
    disk.hold();
    ASSERT_TRUE(engine.data().write_bytes("x.png", "png", Sync::Later));
    disk.release_after(50ms);
    quit ? engine.quit() : engine.pause(true);
    EXPECT_TRUE(disk.synced_before_its_folder(inode_of(d / "data/x.png"), inode_of(d / "data")));
    EXPECT_FALSE(engine.log().contains("may not have reached the disk"));

    // The same call is made a second time, on an engine already paused or quit, and must still
    // wait and report.
    disk.fail_files_with(EIO);
    ASSERT_TRUE(engine.data().write_bytes("y.png", "png", Sync::Later));
    quit ? engine.quit() : engine.pause(true);
    EXPECT_TRUE(engine.log().contains("A saved file may not have reached the disk (cannot flush " + d / "data/y.png"));
  }
}

TEST(LogQuote, CutsTo80CharactersAndEscapesControlBytes) {
  struct Case {
    std::string text, quoted;
  };
  // The limit counts bytes. Exactly 80 pass uncut, and a longer text is followed by its full
  // length, as 10 << 20 = 10485760. In the last case the two bytes of the accented letter are the
  // 80th and 81st, so the cut falls after 79, and the length is 79 + 2 + 2 = 83.
  const Case cases[] = {
      {"plain text", "\"plain text\""},
      {std::string("a\0b\x01\x1b[m\t\x7f", 9), "\"a\\x00b\\x01\\x1b[m\\x09\\x7f\""},
      {std::string(80, 'x'), "\"" + std::string(80, 'x') + "\""},
      {std::string(10 << 20, 'x'), "\"" + std::string(80, 'x') + "\"... (10485760 bytes)"},
      // Never half a character: "é" is two bytes, the cut goes before it.
      {std::string(79, 'x') + "\xC3\xA9yz", "\"" + std::string(79, 'x') + "\"... (83 bytes)"},
  };
  for (const Case& c : cases) EXPECT_EQ(quote_line(c.text), c.quoted);
}

TEST(Lines, EndAtLfCrOrCrlf) {
  EXPECT_EQ(split_lines("a\nb\rc\r\nd"), (std::vector<std::string>{"a", "b", "c", "d"}));
  // An empty line in the middle counts, but a line end at the very end starts no further line.
  EXPECT_EQ(split_lines("a\n\nb\n"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_TRUE(split_lines("").empty());
}

TEST(DataFolderTest, WritesAndReadsAndRefusesNamesOutsideIt) {
  TempDir d;
  DataFolder f(d.path());
  // One leading slash is dropped, so this is the same file as the name without it below.
  ASSERT_TRUE(f.write_lines("/BrideDressup.txt", {"1,2", "x"}));
  EXPECT_TRUE(f.exists("BrideDressup.txt"));
  std::vector<std::string> lines;
  ASSERT_TRUE(f.read_lines("BrideDressup.txt", lines));
  EXPECT_EQ(lines, (std::vector<std::string>{"1,2", "x"}));
  ASSERT_TRUE(f.remove("BrideDressup.txt"));
  EXPECT_FALSE(f.exists("BrideDressup.txt"));
  EXPECT_TRUE(f.remove("BrideDressup.txt")) << "deleting what is gone is fine";
  // With one slash dropped, "/" is an empty name and "//x" still holds a slash, so both are
  // refused like the rest.
  for (const char* bad : {"../x", "a/b", "..", "", "/", "//x"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(f.write_bytes(bad, "x"));
    EXPECT_FALSE(f.exists(bad));
    EXPECT_FALSE(f.last_error().empty());
  }
}

TEST(PreferencesTest, PersistOnlyWhenFlushedAndSurviveDamage) {
  TempDir d;
  Log log;
  log.set_echo(false);
  {
    Preferences p(d / "prefs.txt", log);
    EXPECT_FALSE(p.has("Age"));
    EXPECT_EQ(p.get_int("Age", 7), 7);
    p.set_int("Age", 30);
    p.set_int("PersonalizedAds", 0);
    EXPECT_TRUE(p.has("Age"));
  }
  // Destroying the object does not save: the values set above are lost.
  EXPECT_FALSE(file_exists(d / "prefs.txt")) << "nothing is written before a flush";
  {
    Preferences p(d / "prefs.txt", log);
    p.set_int("Age", 30);
    p.set_int("Negative", -5);
    ASSERT_TRUE(p.flush());
  }
  Preferences back(d / "prefs.txt", log);
  EXPECT_EQ(back.get_int("Age"), 30);
  EXPECT_EQ(back.get_int("Negative"), -5);

  // Three lines are bad: one without an equals sign, one with a letter after its number and one
  // with an empty name. Each is skipped by itself, so the good lines before and after them still
  // count, the last even without a line end.
  ASSERT_TRUE(write_file_atomically(d / "bad.txt", "Age=12\ngarbage\nX=1y\n=3\nOk=4"));
  Preferences damaged(d / "bad.txt", log);
  EXPECT_EQ(damaged.get_int("Age"), 12);
  EXPECT_EQ(damaged.get_int("Ok"), 4);
  EXPECT_FALSE(damaged.has("X"));
  EXPECT_TRUE(log.contains("damaged preference line"));
}

namespace {
// A read that waits forever would hang the test: after `seconds` the test process ends with
// SIGALRM instead, named as such by the test runner.
struct HangGuard {
  explicit HangGuard(unsigned seconds) { alarm(seconds); }
  ~HangGuard() { alarm(0); }
};
}  // namespace

// The game reads only regular files of its own, up to a cap: a FIFO would hold the start for
// ever, /dev/zero would fill the memory. What is there but refused is told from what is missing.
TEST(ReadFile, TakesRegularFilesUpToTheCapAndRefusesTheRestWithoutWaiting) {
  using Status = FileRead::Status;
  TempDir d;
  const HangGuard guard(30);
  ASSERT_TRUE(write_file_atomically(d / "small", "hello"));
  ASSERT_TRUE(write_file_atomically(d / "at-cap", std::string(16, 'x')));
  ASSERT_TRUE(write_file_atomically(d / "over-cap", std::string(17, 'x')));
  ASSERT_EQ(mkfifo((d / "fifo").c_str(), 0644), 0);
  std::filesystem::create_symlink("/dev/zero", d / "zero");
  std::filesystem::create_symlink(d / "fifo", d / "to-fifo");
  std::filesystem::create_directory(d / "folder");
  std::filesystem::create_symlink(d / "nowhere", d / "dangling");
  // Files of /proc say they are empty and hold more: the cap holds while reading, too.
  std::filesystem::create_symlink("/proc/self/maps", d / "grows");
  struct Case {
    const char* name;
    Status status;
    const char* says;  // in the error, beside the file's path
  };
  const Case cases[] = {
      {"small", Status::Read, ""},
      {"at-cap", Status::Read, ""},
      {"over-cap", Status::Refused, "is larger than 16 bytes"},
      {"grows", Status::Refused, "is larger than 16 bytes"},
      {"fifo", Status::Refused, "is a FIFO, not a regular file"},
      {"to-fifo", Status::Refused, "is a FIFO, not a regular file"},
      {"zero", Status::Refused, "is a character device, not a regular file"},
      {"folder", Status::Refused, "is a folder, not a regular file"},
      {"dangling", Status::Failed, "No such file"},
      {"missing", Status::Missing, "No such file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = "left over";
    Bytes bytes{1, 2};
    const FileRead r = read_file(d / c.name, text, 16);
    EXPECT_EQ(r.status, read_file(d / c.name, bytes, 16).status);
    EXPECT_EQ(r.status, c.status) << r.error;
    EXPECT_EQ(static_cast<bool>(r), c.status == Status::Read);
    EXPECT_EQ(r.unreadable(), c.status == Status::Refused || c.status == Status::Failed);
    if (c.status == Status::Read) {
      EXPECT_EQ(text, testing_support::read_text(d / c.name));
      continue;
    }
    EXPECT_TRUE(text.empty() && bytes.empty()) << "nothing of a refused file is kept";
    EXPECT_NE(r.error.find(d / c.name), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
  }
  EXPECT_EQ(size_text(4 << 10), "4 KiB");
  EXPECT_EQ(size_text(16 << 20), "16 MiB");
  EXPECT_EQ(size_text(1000), "1000 bytes");
}

// The data folder's reads refuse as read_file does, each with the cap its caller gives, and
// with the largest picture's size when none is given.
TEST(ReadFile, TheDataFolderReadsWithItsCallersCapOrAPicturesAtMost) {
  TempDir d;
  const HangGuard guard(30);
  DataFolder f(d.path());
  ASSERT_TRUE(f.write_lines("Groom.txt", {"1,2,3"}));
  ASSERT_EQ(mkfifo((d / "Ring.txt").c_str(), 0644), 0);
  std::vector<std::string> lines;
  EXPECT_TRUE(f.read_lines("Groom.txt", lines, 6));
  EXPECT_EQ(lines, std::vector<std::string>{"1,2,3"});
  EXPECT_EQ(f.read_lines("Groom.txt", lines, 5).status, FileRead::Status::Refused);
  EXPECT_EQ(f.read_lines("Ring.txt", lines).status, FileRead::Status::Refused);
  EXPECT_NE(f.last_error().find("FIFO"), std::string::npos) << f.last_error();
  EXPECT_EQ(f.read_lines("Nails.txt", lines).status, FileRead::Status::Missing);
  std::filesystem::create_symlink("/dev/zero", d / "Makeup0.png");
  Bytes bytes;
  EXPECT_EQ(f.read_bytes("Makeup0.png", bytes).status, FileRead::Status::Refused);
  std::filesystem::resize_file(d / "Groom.txt", kPictureFileCap + 1);  // sparse: no disk taken
  EXPECT_EQ(f.read_bytes("Groom.txt", bytes).status, FileRead::Status::Refused);
  EXPECT_NE(f.last_error().find("is larger than 16 MiB"), std::string::npos) << f.last_error();
  EXPECT_EQ(f.read_bytes("../x", bytes).status, FileRead::Status::Refused);
}

// The log replaces only a regular file of its own: a link in its place would have it empty a
// file elsewhere, a FIFO would hold the start.
TEST(LogFile, IsWrittenOnlyWhereNothingOrARegularFileStands) {
  TempDir d;
  const HangGuard guard(30);
  const std::string outside = d / "outside.txt";
  enum class Put { Nothing, File, LinkToFile, DanglingLink, Fifo, Folder };
  struct Case {
    const char* name;
    Put put;
    bool written;
  };
  const Case cases[] = {
      {"nothing", Put::Nothing, true},
      {"an earlier log", Put::File, true},
      {"a link to a file elsewhere", Put::LinkToFile, false},
      {"a link leading nowhere", Put::DanglingLink, false},
      {"a FIFO", Put::Fifo, false},
      {"a folder", Put::Folder, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::write_text(outside, "the player's own text\n");
    const std::string path = d / "wedding.log";
    std::filesystem::remove_all(path);
    std::filesystem::remove_all(d / "nowhere");
    switch (c.put) {
      case Put::Nothing:
        break;
      case Put::File:
        testing_support::write_text(path, "lines of the last run\n");
        break;
      case Put::LinkToFile:
        std::filesystem::create_symlink(outside, path);
        break;
      case Put::DanglingLink:
        std::filesystem::create_symlink(d / "nowhere", path);
        break;
      case Put::Fifo:
        ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
        break;
      case Put::Folder:
        std::filesystem::create_directory(path);
        break;
    }
    const auto before = std::filesystem::symlink_status(path).type();
    {
      Log log;
      log.set_echo(false);
      std::string why;
      EXPECT_EQ(log.open_file(path, &why), c.written);
      EXPECT_EQ(why.empty(), c.written) << why;
      log.info("this run");
    }
    EXPECT_EQ(testing_support::read_text(outside), "the player's own text\n");
    EXPECT_FALSE(std::filesystem::exists(d / "nowhere")) << "nothing is made where a link leads";
    if (c.written) {
      EXPECT_EQ(testing_support::read_text(path), "info: this run\n");
    } else {
      EXPECT_EQ(std::filesystem::symlink_status(path).type(), before) << "left as it was";
    }
  }
}

// One holder at a time, until it lets go; where no lock can be had, that is said, not waited for.
TEST(FileLockTest, OneHolderAtATimeAndNoLockWhereNoneCanBeHad) {
  TempDir d;
  const HangGuard guard(30);
  const std::string path = d / "wedding.lock";
  pid_t child = -1;
  {
    FileLock first(path);
    EXPECT_EQ(first.state(), FileLock::State::Held) << first.error();
    FileLock second(path);  // a lock of its own on the file, as another process's would be
    EXPECT_EQ(second.state(), FileLock::State::Busy);
    // A program the holder starts (a link's browser) outlives it.
    int started[2];
    ASSERT_EQ(pipe2(started, O_CLOEXEC), 0);
    child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      execl("/bin/sleep", "sleep", "30", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(started[1]);
    char byte;
    EXPECT_EQ(read(started[0], &byte, 1), 0) << "the pipe closes once the program runs";
    close(started[0]);
  }
  FileLock again(path);
  EXPECT_EQ(again.state(), FileLock::State::Held) << "given up with its holder, not kept by what it started";
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  EXPECT_EQ(std::filesystem::file_size(path), 0u) << "nothing is written into it";

  std::filesystem::create_directory(d / "folder.lock");
  ASSERT_EQ(mkfifo((d / "fifo.lock").c_str(), 0644), 0);
  std::filesystem::create_symlink(path, d / "link.lock");
  for (const char* name : {"folder.lock", "fifo.lock", "link.lock", "no-folder/x.lock"}) {
    SCOPED_TRACE(name);
    FileLock none(d / name);
    EXPECT_EQ(none.state(), FileLock::State::Unavailable);
    EXPECT_NE(none.error().find(d / name), std::string::npos) << none.error();
  }
}

// A preferences file refused for what it is, or for its size, counts as one that cannot be
// read: defaults in memory, and the file is never written over in that run.
TEST(PreferencesTest, AFileThatIsNoPreferencesFileIsRefusedAndNeverWrittenOver) {
  TempDir d;
  const HangGuard guard(30);
  Log log;
  log.set_echo(false);
  ASSERT_TRUE(write_file_atomically(d / "big.txt", "Age=12\n" + std::string(64 << 10, '#')));
  ASSERT_EQ(mkfifo((d / "fifo.txt").c_str(), 0644), 0);
  std::filesystem::create_symlink("/dev/zero", d / "zero.txt");
  for (const char* name : {"big.txt", "fifo.txt", "zero.txt"}) {
    SCOPED_TRACE(name);
    const auto before = std::filesystem::symlink_status(d / name).type();
    log.clear();
    {
      Preferences p(d / name, log);
      EXPECT_FALSE(p.has("Age"));
      EXPECT_TRUE(p.lost("Age"));
      p.set_int("Age", 30);
      EXPECT_FALSE(p.flush());
    }
    EXPECT_EQ(log.count("warning: The preferences file " + d / name + " cannot be read"), 1u);
    EXPECT_EQ(std::filesystem::symlink_status(d / name).type(), before);
    EXPECT_FALSE(std::filesystem::exists(d / (std::string(name) + ".damaged")));
  }
  EXPECT_EQ(std::filesystem::file_size(d / "big.txt"), 7 + (64u << 10));
}
