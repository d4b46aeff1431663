#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace eng {

class Component;
class LoadRequest;
bool load_finished(const LoadRequest& request);

// A timed routine: a C++20 coroutine owned by a component and advanced once per frame by the
// engine. Routines take their arguments by value (a reference dangles after the first wait).
// A lambda that captures more than `this` must not be written inside a co_await expression:
// g++ 12 destroys such a closure twice. Name the wait first (auto w = until(...); co_await w;)
// or await the thing itself (co_await request for a background load).
//
//   Routine Fade::run(float seconds) {
//     co_await wait_seconds(seconds);
//     co_await until([this] { return done_; });
//   }
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  // What the routine waits for; checked once per frame, never in the frame the wait began.
  struct Wait {
    std::function<bool()> ready;  // null: ready at the next check
    bool end_of_frame = false;    // checked after the frame is drawn instead of with the others
    long long since_frame = -1;   // frame in which the wait began (set by the runner)
  };

  struct promise_type {
    Wait wait;
    Component* owner = nullptr;  // set when the routine is started
    bool finished = false;
    std::exception_ptr error;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept {
      finished = true;
      return {};
    }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
    // co_await on a Wait value.
    auto await_transform(Wait w);
    // co_await on another routine: it runs on the same component and this one waits for it.
    auto await_transform(Routine child);
    // co_await on a background load: resumes once it is done (at once when it already is).
    auto await_transform(std::shared_ptr<LoadRequest> request);
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  bool valid() const { return static_cast<bool>(h_); }
  bool finished() const { return !h_ || h_.promise().finished; }
  promise_type& promise() { return h_.promise(); }
  // Runs the routine up to its next wait. Rethrows what escaped it.
  void resume();
  void reset() {
    if (h_) h_.destroy();
    h_ = {};
  }

 private:
  explicit Routine(Handle h) : h_(h) {}
  Handle h_;
};

// Starts `child` on `owner` (see Component::start); the flag turns true when it has finished.
std::shared_ptr<bool> start_child_routine(Component* owner, Routine child);

inline auto Routine::promise_type::await_transform(Wait w) {
  struct Awaiter {
    promise_type& p;
    Wait w;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) { p.wait = std::move(w); }
    void await_resume() const noexcept {}
  };
  return Awaiter{*this, std::move(w)};
}

inline auto Routine::promise_type::await_transform(Routine child) {
  std::shared_ptr<bool> done = start_child_routine(owner, std::move(child));
  Wait w;
  w.ready = [done] { return !done || *done; };
  return await_transform(std::move(w));
}

inline auto Routine::promise_type::await_transform(std::shared_ptr<LoadRequest> request) {
  // A load that is already done (a picture in the cache) goes on at once, in the same frame.
  struct Awaiter {
    promise_type& p;
    std::shared_ptr<LoadRequest> request;
    bool await_ready() const noexcept { return !request || load_finished(*request); }
    void await_suspend(std::coroutine_handle<>) {
      Wait w;
      w.ready = [r = request] { return load_finished(*r); };
      p.wait = std::move(w);
    }
    void await_resume() const noexcept {}
  };
  return Awaiter{*this, std::move(request)};
}

// Awaitables (wait_seconds is a Component member: it reads its engine's frame time).
Routine::Wait wait_frames(int frames);
Routine::Wait next_frame();
Routine::Wait end_of_frame();
Routine::Wait until(std::function<bool()> condition);
Routine::Wait while_true(std::function<bool()> condition);

}  // namespace eng
