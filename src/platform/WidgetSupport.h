#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "platform/Math.h"

namespace eng {

class Graphic;
class Object;

// Whether the pointer reaches this object now: the input receiver of its canvas is on. A
// widget in the middle of a drag checks it, so switching input off stops every widget.
bool takes_input(const Object& o);

// The object's corner points in the space of `space` (an ancestor, or any object on the
// same canvas), as the lower-left corner and size of their bounding box.
Rect rect_in(const Object& o, const Object& space);

// Change listeners with tokens, so one binding can be removed again.
template <class... Args>
class Listeners {
 public:
  int add(std::function<void(Args...)> fn) {
    entries_.push_back({next_, std::move(fn)});
    return next_++;
  }
  void remove(int token) {
    std::erase_if(entries_, [token](const Entry& e) { return e.token == token; });
  }
  void clear() { entries_.clear(); }
  size_t size() const { return entries_.size(); }
  // A listener may add or remove listeners (or destroy the scene); call a copy.
  void call(Args... args) const {
    auto copy = entries_;
    for (auto& e : copy) e.fn(args...);
  }

 private:
  struct Entry {
    int token;
    std::function<void(Args...)> fn;
  };
  std::vector<Entry> entries_;
  int next_ = 1;
};

// The look of a control's picture: its own colour times the state's tint, remembered once.
class Tint {
 public:
  void apply(Graphic* g, Color tint);

 private:
  Graphic* known_ = nullptr;
  Color base_{1, 1, 1, 1};
};

// Critically damped approach of `current` to `target`; `velocity` carries over frames.
float smooth_damp(float current, float target, float& velocity, float smooth_time, float dt);

}  // namespace eng
