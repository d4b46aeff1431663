#pragma once
#include <deque>
#include <functional>
#include <mutex>

namespace game {

// Ad events wait here until the main thread takes them: the network raises them on a thread
// of its own, and nothing of the game may run there. post() is safe from any thread.
class AdEvents {
 public:
  void post(std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(fn));
  }
  // Runs what has arrived, oldest first (main thread). Events posted meanwhile wait their turn.
  void run_posted() {
    std::deque<std::function<void()>> now;
    {
      std::lock_guard lock(mutex_);
      now.swap(queue_);
    }
    for (auto& fn : now) fn();
  }
  bool empty() const {
    std::lock_guard lock(mutex_);
    return queue_.empty();
  }

 private:
  mutable std::mutex mutex_;
  std::deque<std::function<void()>> queue_;
};

}  // namespace game
