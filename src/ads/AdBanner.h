#pragma once

namespace game {

// The bottom banner. Every screen-covering element hides or shows it through Hidden; while
// no banner view exists, writing it does nothing (the value is not kept).
class AdBanner {
 public:
  static inline AdBanner* instance = nullptr;
  static bool Hidden() { return instance && instance->hidden_; }
  static void SetHidden(bool value) {
    if (!instance || !instance->has_view_) return;
    instance->hidden_ = value;
  }

 private:
  bool has_view_ = false;
  bool hidden_ = false;
};

}  // namespace game
