/*
 * Keeps one value in step with pointer input, calls from code and the look of the fill and handle.
 * A press or drag goes through follow_pointer and set_normalized_value to apply, where the value
 * is clamped, rounded if asked, stored, shown by refresh and then told to listeners. create adds
 * the Slider component after its child objects and links them before its own refresh.
 */
#include "platform/Slider.h"

#include <cmath>
#include <string>

#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Object.h"

namespace eng {

Slider& Slider::create(Object& parent, std::string name, Vec2 size) {
  Object& o = parent.add_child(std::move(name));
  o.rect().size_delta = size;
  o.add<Image>().color = {0.85f, 0.8f, 0.88f, 1};
  Object& area = o.add_child("Fill Area");
  area.rect().anchor_min = {0, 0.25f};
  area.rect().anchor_max = {1, 0.75f};
  area.rect().size_delta = {0, 0};
  Object& fill = area.add_child("Fill");
  fill.rect().anchor_min = {0, 0};
  fill.rect().anchor_max = {0, 1};
  fill.rect().size_delta = {0, 0};
  auto& fill_img = fill.add<Image>();
  fill_img.color = {0.93f, 0.45f, 0.62f, 1};
  fill_img.raycast_target = false;
  Object& handle = o.add_child("Handle");
  handle.rect().anchor_min = handle.rect().anchor_max = {0, 0.5f};
  handle.rect().size_delta = {size.y * 1.2f, size.y * 1.2f};
  handle.add<Image>().color = {1, 1, 1, 1};
  auto& s = o.add<Slider>();
  s.fill = &fill;
  s.handle = &handle;
  s.target_graphic = handle.get<Image>();
  s.refresh();
  return s;
}

void Slider::created() {
  if (!target_graphic && handle) target_graphic = handle->get<Graphic>();
  if (!target_graphic) target_graphic = object().get<Graphic>();
  refresh();
}

float Slider::normalized_value() const {
  // An empty range would divide by zero, so it reads as 0. A reversed range still works: from 10
  // down to 0, value 8 gives -2 / -10 = 0.2.
  if (max_value == min_value) return 0;
  return clampf((value_ - min_value) / (max_value - min_value), 0, 1);
}

void Slider::set_normalized_value(float t) { set_value(lerpf(min_value, max_value, clampf(t, 0, 1))); }
void Slider::set_value(float v) { apply(v, true); }
void Slider::set_value_without_notify(float v) { apply(v, false); }

void Slider::apply(float v, bool notify) {
  const float lo = std::fmin(min_value, max_value), hi = std::fmax(min_value, max_value);
  v = clampf(v, lo, hi);
  if (whole_numbers) v = std::round(v);
  // Compared after clamping and rounding: with whole numbers, a drag from 3.1 to 3.4 stays at 3
  // and listeners hear nothing. The look is still redone, as the limits may have changed since.
  if (v == value_) {
    refresh();
    return;
  }
  value_ = v;
  refresh();
  if (notify) listeners_.call(value_);
}

void Slider::pointer_down(PointerEvent& e) {
  if (!interactable() || !takes_input(object())) return;
  follow_pointer(e.position);
}

void Slider::begin_drag(PointerEvent& e) {
  dragging_ = interactable();
  if (dragging_) follow_pointer(e.position);
}

void Slider::drag(PointerEvent& e) {
  // Input switched off mid-drag (a transition) ends the drag.
  if (!dragging_ || !interactable() || !takes_input(object())) {
    dragging_ = false;
    return;
  }
  follow_pointer(e.position);
}

void Slider::follow_pointer(Vec2 screen) {
  const Rect r = object().local_rect();
  if (r.w <= 0) return;
  const Vec2 local = engine().screen_to_local(object(), screen);
  // With r.x = -100 and r.w = 200, local.x = 50 gives 0.75; a pointer past either end is clamped
  // by set_normalized_value.
  set_normalized_value((local.x - r.x) / r.w);
}

void Slider::set_interactable(bool on) {
  Selectable::set_interactable(on);
  // Without this, switching input off and on again between two drag events would let the drag
  // carry on.
  if (!on) dragging_ = false;
  refresh();
}

void Slider::refresh() {
  const float t = normalized_value();
  if (fill && fill->has_rect()) fill->rect().anchor_max.x = t;
  if (handle && handle->has_rect()) {
    handle->rect().anchor_min.x = handle->rect().anchor_max.x = t;
    handle->set_local_position({0, handle->local_position().y, handle->local_position().z});
  }
  tint_.apply(target_graphic, interactable() ? Color{1, 1, 1, 1} : disabled_tint);
}

}  // namespace eng
