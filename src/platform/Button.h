#pragma once
#include <functional>
#include <vector>

#include "platform/Math.h"
#include "platform/Selectable.h"

namespace eng {

class Graphic;

// A clickable control: a click on its object (or any child picture without a handler of its
// own) calls the listeners in the order added, while it is interactable. A non-interactable
// button shows its target graphic with the disabled tint.
class Button : public Selectable {
 public:
  Graphic* target_graphic = nullptr;  // tinted; defaults to a graphic on the same object
  Color disabled_tint{0.6f, 0.6f, 0.6f, 0.75f};
  Color pressed_tint{0.85f, 0.85f, 0.85f, 1};

  void add_listener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
  void remove_all_listeners() { listeners_.clear(); }
  size_t listener_count() const { return listeners_.size(); }
  // What a click does (also used by code that presses the button itself).
  void click();

  void set_interactable(bool on) override;
  void created() override;
  unsigned pointer_events() const override { return kPointerDown | kPointerUp | kPointerClick; }
  void pointer_down(PointerEvent&) override;
  void pointer_up(PointerEvent&) override;
  void pointer_click(PointerEvent&) override;
  const char* type_name() const override { return "Button"; }

 private:
  void refresh_tint();
  std::vector<std::function<void()>> listeners_;
  Color base_color_{1, 1, 1, 1};
  bool base_known_ = false;
  bool pressed_ = false;
};

}  // namespace eng
