/*
 * Advances a coroutine to its next wait and builds the Wait values whose conditions decide when it
 * goes on.
 */
#include "platform/Routine.h"

namespace eng {

void Routine::resume() {
  if (!h_ || h_.promise().finished) return;
  h_.resume();
  if (auto e = h_.promise().error) {
    h_.promise().error = nullptr;
    h_.promise().finished = true;
    std::rethrow_exception(e);
  }
}

Routine::Wait wait_frames(int frames) {
  // Shared, so copies of the std::function count down together; 3 answers false, false, true.
  auto left = std::make_shared<int>(frames);
  return {[left] { return --*left <= 0; }};
}

Routine::Wait next_frame() { return {}; }

Routine::Wait end_of_frame() {
  Routine::Wait w;
  w.end_of_frame = true;
  return w;
}

Routine::Wait until(std::function<bool()> condition) { return {std::move(condition)}; }

Routine::Wait while_true(std::function<bool()> condition) {
  return {[c = std::move(condition)] { return !c(); }};
}

}  // namespace eng
