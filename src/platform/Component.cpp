/*
 * Runs a component's coroutines and tracks its enabled state. start() steps a routine at once up
 * to its first wait; run_routines() later resumes those whose phase, frame and condition allow it.
 * Stopping marks a routine cancelled, and drop_routines() erases it when no step is on the stack,
 * which running_depth_ tracks. The shared done flag tells its holders that a routine has finished
 * or was cancelled.
 */
#include "platform/Component.h"

#include <algorithm>
#include <cstdlib>
#include <exception>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"

namespace eng {

Component::~Component() {
  for (auto& clear : clear_on_destroy_) clear();
}

Engine& Component::engine() const { return object_->engine(); }

bool Component::active_and_enabled() const {
  return enabled_ && object_ && object_->live() && object_->active_in_hierarchy();
}

void Component::set_enabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // While the object is inactive just the flag changes; was_active_ prevents a repeated
  // notification below.
  if (!object_ || !object_->live() || !object_->active_in_hierarchy() || !awake_) return;
  if (on && !was_active_) {
    was_active_ = true;
    enabled_changed(true);
  } else if (!on && was_active_) {
    was_active_ = false;
    enabled_changed(false);
  }
}

std::shared_ptr<bool> start_child_routine(Component* owner, Routine child) {
  if (!owner) return nullptr;
  return owner->start(std::move(child));
}

void Component::step(Running& r, long long frame) {
  // An exception escaping a routine is a bug: said in the log, and fatal where it must be seen.
  try {
    r.routine.resume();
  } catch (const std::exception& e) {
    engine().log().error("A routine of " + object_->path() + " failed: " + e.what());
    if (engine().strict_routines()) std::abort();
  } catch (...) {
    engine().log().error("A routine of " + object_->path() + " failed");
    if (engine().strict_routines()) std::abort();
  }
  // Stamping the frame keeps an ordinary pass from resuming the routine again within the same
  // frame.
  if (r.routine.finished())
    *r.done = true;
  else
    r.routine.promise().wait.since_frame = frame;
}

std::shared_ptr<bool> Component::start_tracked(Routine routine, std::string invoke_name) {
  if (!routine.valid()) return nullptr;
  if (!object_ || !object_->live() || !object_->active_in_hierarchy()) {
    if (object_) engine().log().warning("A routine of " + object_->path() + " was not started: its object is inactive");
    return nullptr;
  }
  routine.promise().owner = this;
  auto r = std::make_unique<Running>();
  r->routine = std::move(routine);
  r->invoke_name = std::move(invoke_name);
  r->done = std::make_shared<bool>(false);
  // The first step may start more routines and regrow the vector; the heap object stays put, so
  // this pointer holds.
  Running* raw = r.get();
  routines_.push_back(std::move(r));
  // Copied out because drop_routines() may free the Running.
  auto done = raw->done;
  // Held above 0 so that a routine stopping itself isn't destroyed while it runs.
  ++running_depth_;
  step(*raw, engine().frame());
  --running_depth_;
  drop_routines();
  return done;
}

std::shared_ptr<bool> Component::start(Routine routine) { return start_tracked(std::move(routine), {}); }

void Component::stop_all_routines() {
  for (auto& r : routines_) {
    r->cancelled = true;
    *r->done = true;
  }
  drop_routines();
}

size_t Component::running_routines() const {
  return std::count_if(routines_.begin(), routines_.end(),
                       [](const auto& r) { return !r->cancelled && !r->routine.finished(); });
}

void Component::invoke(std::string name, float seconds, std::function<void()> fn) {
  struct Local {
    // Parameters are copied into the coroutine's frame, so the wait and callback outlive this
    // call; a lambda's captures would not.
    static Routine run(Routine::Wait w, std::function<void()> fn) {
      co_await std::move(w);
      fn();
    }
  };
  start_tracked(Local::run(wait_seconds(seconds), std::move(fn)), std::move(name));
}

void Component::cancel_invoke(const std::string& name) {
  // Several invokes may share a name; all of them are cancelled.
  for (auto& r : routines_)
    if (r->invoke_name == name) {
      r->cancelled = true;
      *r->done = true;
    }
  drop_routines();
}

bool Component::is_invoking(const std::string& name) const {
  return std::any_of(routines_.begin(), routines_.end(),
                     [&](const auto& r) { return r->invoke_name == name && !r->cancelled && !r->routine.finished(); });
}

Routine::Wait Component::wait_seconds(float seconds) const {
  Engine* e = &engine();
  const double target = e->time() + seconds;
  // A hair of tolerance so that sums of frame steps that should reach the target do.
  return {[e, target] { return e->time() >= target - 1e-9; }};
}

void Component::run_routines(bool end_of_frame_phase, long long frame) {
  // Routines added during the pass wait for a later one; erasing is deferred, so indices stay
  // valid.
  const size_t count = routines_.size();
  ++running_depth_;
  for (size_t i = 0; i < count && i < routines_.size(); ++i) {
    Running* r = routines_[i].get();
    if (r->cancelled || r->routine.finished()) continue;
    auto& wait = r->routine.promise().wait;
    if (wait.end_of_frame != end_of_frame_phase) continue;
    // Stepped in frame 10, a routine resumes here in frame 11 at the earliest; the end-of-frame
    // phase has no such bar.
    if (!end_of_frame_phase && wait.since_frame >= frame) continue;
    if (wait.ready && !wait.ready()) continue;
    if (r->cancelled) continue;  // the condition may stop routines
    step(*r, frame);
    // A step may destroy or deactivate the object; the remaining routines then get no step in this
    // pass.
    if (!object_->live() || !object_->active_in_hierarchy()) break;
  }
  --running_depth_;
  drop_routines();
}

void Component::drop_routines() {
  if (running_depth_ > 0) return;
  std::erase_if(routines_, [](const auto& r) {
    if (r->cancelled || r->routine.finished()) {
      *r->done = true;
      return true;
    }
    return false;
  });
}

}  // namespace eng
