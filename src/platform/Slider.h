#pragma once
#include <functional>

#include "platform/Math.h"
#include "platform/Selectable.h"
#include "platform/WidgetSupport.h"

namespace eng {

class Graphic;
class Object;

// A value between min_value and max_value, left to right along the slider's rectangle. A
// press sets the value under the pointer, dragging moves it; listeners hear each actual
// change once (setting the value it already has is no change).
class Slider : public Selectable {
 public:
  float min_value = 0, max_value = 1;
  bool whole_numbers = false;
  // The look: the fill's right edge and the handle follow the value (anchors along x).
  Object* fill = nullptr;
  Object* handle = nullptr;
  Graphic* target_graphic = nullptr;  // tinted when not interactable (the handle's picture if unset)
  Color disabled_tint{0.6f, 0.6f, 0.6f, 0.75f};

  float value() const { return value_; }
  void set_value(float v);
  void set_value_without_notify(float v);
  float normalized_value() const;
  void set_normalized_value(float t);
  int add_listener(std::function<void(float)> fn) { return listeners_.add(std::move(fn)); }  // a token
  void remove_listener(int token) { listeners_.remove(token); }
  void remove_all_listeners() { listeners_.clear(); }

  // Builds a plain slider under `parent`: track, fill and handle as coloured quads.
  static Slider& create(Object& parent, std::string name, Vec2 size);

  void set_interactable(bool on) override;
  void created() override;
  unsigned pointer_events() const override { return kPointerDown | kPointerDrag; }
  void pointer_down(PointerEvent& e) override;
  void begin_drag(PointerEvent& e) override;
  void drag(PointerEvent& e) override;
  void end_drag(PointerEvent&) override { dragging_ = false; }
  const char* type_name() const override { return "Slider"; }

 private:
  void apply(float v, bool notify);
  void follow_pointer(Vec2 screen);
  void refresh();
  float value_ = 0;
  bool dragging_ = false;
  Listeners<float> listeners_;
  Tint tint_;
};

}  // namespace eng
