#pragma once
// A stand-in for fsync in the background sync: notes what it flushed (a file or a folder, by
// inode) and, while held, keeps the sync waiting as a slow disk would. It may fail every file
// with an error. Its state outlives the recorder, for the engine that holds its call.
#include <sys/stat.h>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace testing_support {

class SyncRecorder {
 public:
  struct Synced {
    ino_t inode;
    bool folder;
  };

  ~SyncRecorder() {
    release();
    for (std::thread& t : releasers_) t.join();
  }

  std::function<int(int fd)> call() const {
    return [s = s_](int fd) {
      std::unique_lock lock(s->mutex);
      s->wake.wait(lock, [&] { return !s->held; });
      struct stat st {};
      ::fstat(fd, &st);
      const bool folder = S_ISDIR(st.st_mode);
      if (!folder && s->fail_with) {
        errno = s->fail_with;
        return -1;
      }
      s->synced.push_back({st.st_ino, folder});
      return 0;
    };
  }

  void hold() {
    std::lock_guard lock(s_->mutex);
    s_->held = true;
  }
  void release() {
    {
      std::lock_guard lock(s_->mutex);
      s_->held = false;
    }
    s_->wake.notify_all();
  }
  // Lets the syncs go on after `delay` (or at release()), from a thread of its own, while the
  // test waits.
  void release_after(std::chrono::milliseconds delay) {
    releasers_.emplace_back([s = s_, delay] {
      std::unique_lock lock(s->mutex);
      s->wake.wait_for(lock, delay, [&] { return !s->held; });
      s->held = false;
      lock.unlock();
      s->wake.notify_all();
    });
  }
  void fail_files_with(int err) {
    std::lock_guard lock(s_->mutex);
    s_->fail_with = err;
  }
  std::vector<Synced> synced() const {
    std::lock_guard lock(s_->mutex);
    return s_->synced;
  }
  // True when the file `inode` was synced and a sync of the folder `folder` came after it.
  bool synced_before_its_folder(ino_t inode, ino_t folder) const {
    const std::vector<Synced> all = synced();
    for (size_t i = 0; i < all.size(); ++i)
      if (!all[i].folder && all[i].inode == inode)
        for (size_t j = i + 1; j < all.size(); ++j)
          if (all[j].folder && all[j].inode == folder) return true;
    return false;
  }

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable wake;
    bool held = false;
    int fail_with = 0;
    std::vector<Synced> synced;
  };
  std::shared_ptr<State> s_ = std::make_shared<State>();
  std::vector<std::thread> releasers_;
};

inline ino_t inode_of(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

}  // namespace testing_support
