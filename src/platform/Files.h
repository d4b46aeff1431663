#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

using Bytes = std::vector<std::uint8_t>;

// How a finished file takes its name.
enum class Publish {
  Replace,       // over whatever has the name (saves, preferences)
  NeverReplace,  // only a free name: an existing file keeps its name and bytes (the gallery)
};

// What a write did. On failure `failed` names the step, `err` its errno and `path` the name
// being published, so that each caller can word its own message.
struct FileWrite {
  enum class Step { None, Create, Write, Flush, Close, Publish, NoFreeName };
  Step failed = Step::None;
  int err = 0;
  std::string path;  // the name the file took
  explicit operator bool() const { return failed == Step::None; }
};

// When a write waits for the disk.
enum class Sync {
  Now,    // before it returns: the file's data reaches the disk before its name does
  Later,  // after: it returns once published, and a DiskSync brings it to the disk
};

// Brings published files to the disk on a thread of its own, so that a writer waits only for
// the page cache. A kill cannot lose what was published. A power loss can lose what is still
// queued, and on a file system that may write a new name before the file's data it can leave
// such a file short; so only files whose readers cope with that are left for later, and the
// queue is waited for whenever the process may be stopped (pause and quit).
//
// Why the order is safe: each file is synced through the descriptor it was written with, kept
// open from its creation, never by name. A later write under the same name is a file of its
// own, queued behind, so no sync can land on the wrong file (the replaced one is only synced
// for nothing, or after it was deleted). Each batch syncs its files' data first and only then
// their folders, so once the queue is empty every name points at data on the disk.
class DiskSync {
 public:
  // `sync` flushes one open file or folder: fsync unless a test gives its own.
  explicit DiskSync(std::function<int(int fd)> sync = {});
  ~DiskSync();  // waits for everything handed in
  DiskSync(const DiskSync&) = delete;
  DiskSync& operator=(const DiskSync&) = delete;

  // Takes over `fd`, the file just published as `path` in `folder`: its data is synced, the
  // descriptor closed, then the folder synced. Waits while 64 files are waiting already.
  void add(int fd, std::string folder, std::string path);
  // Returns once everything handed in before the call is on the disk; false when a file could
  // not be synced since the last wait, `error` saying which.
  bool wait(std::string* error = nullptr);

 private:
  struct State;
  std::unique_ptr<State> s_;
};

// The names a file may take in its folder, the first choice at attempt 1; an empty name when
// there are no more. Asked right before each publishing attempt.
using NameChoice = std::function<std::string(int attempt)>;

// Writes `data` into `folder` so that a crash or a kill at any moment leaves no partial file
// under a final name: a uniquely named temporary file beside it gets every byte, is flushed to
// disk and published under `name(1)` (Replace), or under the first of `name(1)`, `name(2)`, ...
// that is free at the moment of publishing (NeverReplace); then the folder is synced. With
// `later`, the syncs are left to it instead (Sync::Later), the file published unsynced. On
// failure the temporary file is removed.
FileWrite write_file(const std::string& folder, std::string_view data, Publish publish, const NameChoice& name,
                     DiskSync* later = nullptr);

// Replaces `path` with `data` through write_file: a crash leaves either the old file or the
// new one, never a mix. On failure `error` says why, and false is returned.
bool write_file_atomically(const std::string& path, std::string_view data, std::string* error = nullptr,
                           DiskSync* later = nullptr);

bool read_whole_file(const std::string& path, Bytes& out, std::string* error = nullptr);
bool read_whole_file(const std::string& path, std::string& out, std::string* error = nullptr);

// What reading one of the game's own files found. Refused and Failed are both "there but not
// read", which a caller must tell from Missing: such a file is never written over, moved or
// removed in that run, since what it holds is unknown.
struct FileRead {
  enum class Status {
    Read,
    Missing,  // nothing has the name
    Refused,  // not a regular file (a FIFO, a device, a folder, a link to one) or larger than the cap
    Failed,   // it could not be opened or read (`error` says why)
  };
  Status status = Status::Read;
  std::string error;  // names the file
  explicit operator bool() const { return status == Status::Read; }
  bool unreadable() const { return status == Status::Refused || status == Status::Failed; }
};

// The largest picture file of the player's that is read (a painted layer or an album picture
// is a few MiB at most).
inline constexpr size_t kPictureFileCap = 16 << 20;

// Reads a whole regular file of at most `cap` bytes. A FIFO would never end the read (or
// block the open), a device such as /dev/zero would fill the memory: the file is opened
// without waiting and refused unless it is a regular file, and refused beyond `cap` bytes
// (also when it grows past them while being read).
FileRead read_file(const std::string& path, Bytes& out, size_t cap);
FileRead read_file(const std::string& path, std::string& out, size_t cap);
// "4 KiB", "16 MiB", "100 bytes": a cap as the messages name it.
std::string size_text(size_t bytes);

// Splits text into lines ending at "\n", "\r" or "\r\n"; a last line without an ending counts.
std::vector<std::string> split_lines(std::string_view text);

// Creates the folder and its parents; true when it exists afterwards.
bool make_folders(const std::string& path);
bool file_exists(const std::string& path);
// True when anything has this name: a file, a folder, a link (even one leading nowhere).
bool path_taken(const std::string& path);

// Removes what writes killed before publishing left in `folder`: regular files named as
// write_file names its temporary files, "." + name + ".XXXXXX", for a final name that `ours`
// accepts. Nothing else is touched. Returns how many were removed.
int remove_unfinished_writes(const std::string& folder, const std::function<bool(std::string_view name)>& ours);

// An exclusive lock (flock) on `path`, a file made when missing, held while this lives (and
// given up by the process's end, however it ends). Nothing is ever written into the file.
class FileLock {
 public:
  enum class State {
    Held,
    Busy,         // another process holds it
    Unavailable,  // no lock can be had here (`error` says why): the file system has none, or the
                  // file cannot be opened or is not a regular file
  };
  explicit FileLock(const std::string& path);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  State state() const { return state_; }
  const std::string& error() const { return error_; }

 private:
  int fd_ = -1;
  State state_ = State::Unavailable;
  std::string error_;
};

// An environment lookup, so that tests can give their own.
using GetEnv = std::function<std::optional<std::string>(const char* name)>;
GetEnv process_env();
// The player's home folder: $HOME when it is an absolute path, else the account's home in the
// password database, else "/"; never the current folder.
std::string home_folder(const GetEnv& env);

}  // namespace eng
