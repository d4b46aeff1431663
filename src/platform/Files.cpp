#include "platform/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>
#include <utility>

namespace eng {
namespace {

std::string describe(const char* what, const std::string& path, int err) {
  return std::string(what) + " " + path + ": " + std::strerror(err);
}

void set(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

std::string parent_of(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Moves `temp` to `target` only if nothing is there yet; EEXIST in errno when taken.
#ifdef __EMSCRIPTEN__
// The browser's file system has neither the no-replace rename nor hard links. It belongs to
// this page alone, and every publish holds one lock (write_file), so a look before the rename
// stays true until it is done.
bool rename_no_replace(const std::string& temp, const std::string& target) {
  if (path_taken(target)) {
    errno = EEXIST;
    return false;
  }
  return ::rename(temp.c_str(), target.c_str()) == 0;
}
#else
bool rename_no_replace(const std::string& temp, const std::string& target) {
  if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // File systems without the no-replace rename: a hard link fails the same way on a taken name.
  if (::link(temp.c_str(), target.c_str()) != 0) return false;
  ::unlink(temp.c_str());
  return true;
}
#endif

}  // namespace

struct DiskSync::State {
  struct Item {
    int fd;
    std::string folder, path;
  };
  std::function<int(int)> sync;
  std::mutex mutex;
  std::condition_variable wake, done;
  std::vector<Item> queue;
  // Both counters only grow. Their difference also covers the batch the worker has taken off the
  // queue but not finished, which an empty queue would hide.
  std::uint64_t handed = 0, finished = 0;
  std::string error;  // the first failure since the last wait
  bool stop = false;
  std::thread worker;  // started by the first file handed in

  void run() {
    std::unique_lock lock(mutex);
    for (;;) {
      wake.wait(lock, [&] { return stop || !queue.empty(); });
      // An empty queue here means stop was set. While files remain the loop goes round again, so
      // stopping does not drop what is queued.
      if (queue.empty()) return;
      std::vector<Item> batch = std::exchange(queue, {});
      lock.unlock();
      std::string failed;
      std::vector<std::string> folders;
      for (const Item& item : batch) {
        // sync comes first in the condition, so each file is synced even after a failure; only the
        // first failure is kept, with errno read before close.
        if (sync(item.fd) != 0 && failed.empty()) failed = describe("cannot flush", item.path, errno);
        ::close(item.fd);
        if (std::find(folders.begin(), folders.end(), item.folder) == folders.end()) folders.push_back(item.folder);
      }
      // As write_file does when it syncs at once, a folder that cannot be synced is no failure.
      for (const std::string& folder : folders)
        if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
          sync(dir);
          ::close(dir);
        }
      lock.lock();
      // Counted only after the folders are synced, so wait cannot return early; files that failed
      // count too, or wait would never end.
      finished += batch.size();
      if (error.empty()) error = std::move(failed);
      done.notify_all();
    }
  }
};

DiskSync::DiskSync(std::function<int(int fd)> sync) : s_(std::make_unique<State>()) {
  s_->sync = sync ? std::move(sync) : [](int fd) { return ::fsync(fd); };
}

DiskSync::~DiskSync() {
  {
    std::lock_guard lock(s_->mutex);
    // Set under the lock, otherwise the worker could find nothing to do, miss the notification and
    // sleep on while join waits for it.
    s_->stop = true;
  }
  s_->wake.notify_one();
  if (s_->worker.joinable()) s_->worker.join();
}

void DiskSync::add(int fd, std::string folder, std::string path) {
  // Each waiting file holds a descriptor: a writer far ahead of the disk waits for it.
  constexpr std::uint64_t kMaxWaiting = 64;
  {
    std::unique_lock lock(s_->mutex);
    // Files being synced count as well: with 70 handed in and 6 finished, 64 are waiting and the
    // next add sleeps until a batch is done.
    s_->done.wait(lock, [&] { return s_->handed - s_->finished < kMaxWaiting; });
    s_->queue.push_back({fd, std::move(folder), std::move(path)});
    ++s_->handed;
    // The raw State pointer stays valid because the destructor joins the worker before the State
    // is freed.
    if (!s_->worker.joinable()) s_->worker = std::thread([s = s_.get()] { s->run(); });
  }
  s_->wake.notify_one();
}

bool DiskSync::wait(std::string* error) {
  std::unique_lock lock(s_->mutex);
  // A snapshot: with 7 handed in, wait ends once 7 are finished, even if other threads have added
  // more meanwhile.
  const std::uint64_t target = s_->handed;
  s_->done.wait(lock, [&] { return s_->finished >= target; });
  if (s_->error.empty()) return true;
  set(error, std::exchange(s_->error, {}));
  return false;
}

FileWrite write_file(const std::string& folder, std::string_view data, Publish publish, const NameChoice& name,
                     DiskSync* later) {
  using Step = FileWrite::Step;
  FileWrite result;
  result.path = folder + "/" + name(1);
  auto fail = [&](Step step, int err) {
    result.failed = step;
    result.err = err;
    return result;
  };
  std::string temp = folder + "/." + result.path.substr(folder.size() + 1) + ".XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return fail(Step::Create, errno);
  auto drop = [&](Step step, int err) {
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    return fail(step, err);
  };
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return drop(Step::Write, n < 0 ? errno : EIO);
    done += static_cast<size_t>(n);
  }
  ::fchmod(fd, 0644);
  // Synced before it takes its name, even a power loss leaves the old file or the new one. A
  // sync left for later keeps the descriptor open to sync this very file.
  if (!later) {
    if (::fsync(fd) != 0) return drop(Step::Flush, errno);
    const int closed = ::close(std::exchange(fd, -1));
    if (closed != 0) return drop(Step::Close, errno);
  }

#ifdef __EMSCRIPTEN__
  static std::mutex publishing;
  const std::lock_guard one_at_a_time(publishing);
#endif
  for (int attempt = 1;; ++attempt) {
    if (attempt > 1) result.path = folder + "/" + name(attempt);
    if (result.path.size() == folder.size() + 1) return drop(Step::NoFreeName, EEXIST);
    if (publish == Publish::Replace ? ::rename(temp.c_str(), result.path.c_str()) == 0
                                    : rename_no_replace(temp, result.path))
      break;
    if (publish == Publish::Replace || errno != EEXIST) return drop(Step::Publish, errno);
  }
  if (later) {
    later->add(fd, folder, result.path);
  } else if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return result;
}

bool write_file_atomically(const std::string& path, std::string_view data, std::string* error, DiskSync* later) {
  const auto slash = path.find_last_of('/');
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  const FileWrite w = write_file(
      parent_of(path), data, Publish::Replace, [&](int) { return base; }, later);
  if (w) return true;
  using Step = FileWrite::Step;
  const char* what = w.failed == Step::Create  ? "cannot create a temporary file for"
                     : w.failed == Step::Write ? "cannot write"
                     : w.failed == Step::Flush ? "cannot flush"
                     : w.failed == Step::Close ? "cannot close"
                                               : "cannot replace";
  set(error, describe(what, path, w.err));
  return false;
}

namespace {

// Reads what `fd` holds to its end, at most `cap` bytes; false with errno on a failed read,
// true with `over` set when there was more.
template <class Buffer>
bool read_all(int fd, Buffer& out, size_t cap, bool& over) {
  over = false;
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    if (static_cast<size_t>(n) > cap - out.size()) {
      over = true;
      return true;
    }
    out.insert(out.end(), buf, buf + n);
  }
}

template <class Buffer>
bool read_into(const std::string& path, Buffer& out, std::string* error) {
  out.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    set(error, describe("cannot open", path, errno));
    return false;
  }
  bool over = false;
  const bool read = read_all(fd, out, SIZE_MAX, over);
  const int err = errno;
  ::close(fd);
  if (!read) set(error, describe("cannot read", path, err));
  return read;
}

const char* kind_of(mode_t mode) {
  return S_ISFIFO(mode)   ? "a FIFO"
         : S_ISDIR(mode)  ? "a folder"
         : S_ISCHR(mode)  ? "a character device"
         : S_ISBLK(mode)  ? "a block device"
         : S_ISSOCK(mode) ? "a socket"
                          : "something else";
}

template <class Buffer>
FileRead read_capped(const std::string& path, Buffer& out, size_t cap) {
  using Status = FileRead::Status;
  out.clear();
  FileRead r;
  auto refuse = [&](Status status, std::string why) {
    out.clear();
    r.status = status;
    r.error = std::move(why);
    return r;
  };
  auto not_regular = [&](mode_t mode) {
    return refuse(Status::Refused, path + " is " + kind_of(mode) + ", not a regular file");
  };
  auto too_big = [&] { return refuse(Status::Refused, path + " is larger than " + size_text(cap)); };
  // What the name leads to is looked at before it is opened, so that no device is ever opened;
  // the open descriptor is looked at again, for whatever took the name in between.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    const int err = errno;
    return refuse(path_taken(path) ? Status::Failed : Status::Missing, describe("cannot open", path, err));
  }
  if (!S_ISREG(st.st_mode)) return not_regular(st.st_mode);
  if (static_cast<std::uintmax_t>(st.st_size) > cap) return too_big();
  // Without waiting: a FIFO put there since would hold the open until something writes.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    const int err = errno;
    return refuse(path_taken(path) ? Status::Failed : Status::Missing, describe("cannot open", path, err));
  }
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    return refuse(Status::Failed, describe("cannot open", path, err));
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return not_regular(st.st_mode);
  }
  bool over = false;
  const bool read = read_all(fd, out, cap, over);
  const int err = errno;
  ::close(fd);
  if (!read) return refuse(Status::Failed, describe("cannot read", path, err));
  if (over) return too_big();  // it grew while it was read
  return r;
}

}  // namespace

bool read_whole_file(const std::string& path, Bytes& out, std::string* error) { return read_into(path, out, error); }
bool read_whole_file(const std::string& path, std::string& out, std::string* error) {
  return read_into(path, out, error);
}

FileRead read_file(const std::string& path, Bytes& out, size_t cap) { return read_capped(path, out, cap); }
FileRead read_file(const std::string& path, std::string& out, size_t cap) { return read_capped(path, out, cap); }

std::string size_text(size_t bytes) {
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

// "a\r\nb\n\nc" gives "a", "b", "" and "c"; "a\n" gives only "a".
std::vector<std::string> split_lines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' || text[i] == '\r') {
      lines.emplace_back(text.substr(start, i - start));
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

bool make_folders(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  return std::filesystem::is_directory(path, ec);
}

bool file_exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool path_taken(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// A write still in progress has a file of just this shape, so run this before writes into the
// folder begin.
int remove_unfinished_writes(const std::string& folder, const std::function<bool(std::string_view name)>& ours) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return 0;
  constexpr size_t kSuffix = 7;  // "." and mkstemp's six letters or digits
  int removed = 0;
  while (const dirent* e = ::readdir(dir)) {
    const std::string_view n = e->d_name;
    if (n.size() < 2 + kSuffix || n.front() != '.' || n[n.size() - kSuffix] != '.') continue;
    bool random_tail = true;
    for (char c : n.substr(n.size() - kSuffix + 1))
      random_tail = random_tail && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'));
    // ".a.png.Ab12Cd" has 13 characters: the dot before the tail is at 13 - 7 = 6, and the final
    // name is the 5 characters from index 1, "a.png".
    const std::string_view final_name = n.substr(1, n.size() - 1 - kSuffix);
    if (!random_tail || !ours(final_name)) continue;
    const std::string path = folder + "/" + std::string(n);
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(path.c_str()) == 0) ++removed;
  }
  ::closedir(dir);
  return removed;
}

FileLock::FileLock(const std::string& path) {
  // Not inherited by the programs the game starts (a link's browser), which would hold the
  // lock after the game has gone.
  fd_ = ::open(path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    error_ = describe("cannot open", path, errno);
    return;
  }
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    error_ = path + " is " + kind_of(st.st_mode) + ", not a regular file";
  } else {
    int rc;
    while ((rc = ::flock(fd_, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (rc == 0) {
      state_ = State::Held;
      return;
    }
    if (errno == EWOULDBLOCK) {
      state_ = State::Busy;
    } else {
      error_ = describe("cannot lock", path, errno);
    }
  }
  ::close(std::exchange(fd_, -1));
}

FileLock::~FileLock() {
  if (fd_ >= 0) ::close(fd_);
}

GetEnv process_env() {
  return [](const char* name) -> std::optional<std::string> {
    if (const char* v = std::getenv(name)) return std::string(v);
    return std::nullopt;
  };
}

std::string home_folder(const GetEnv& env) {
  if (auto h = env("HOME"); h && !h->empty() && h->front() == '/') return *h;
  // getpwuid_r: the game's threads may look up other things at the same time.
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::string buffer(size > 0 ? static_cast<size_t>(size) : 16384, '\0');
  passwd pw{};
  passwd* found = nullptr;
  // getpwuid_r also returns 0 when the user has no entry, leaving found null. pw_dir points into
  // buffer, so the returned string has to be a copy.
  if (::getpwuid_r(::getuid(), &pw, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
      found->pw_dir[0] == '/')
    return found->pw_dir;
  return "/";
}

}  // namespace eng
