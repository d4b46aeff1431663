/*
 * Calls a button's listeners on a click and tints its graphic to match its state. Pointer and
 * interactable changes update that state, then refresh_tint() works out the colour.
 */
#include "platform/Button.h"

#include "platform/Graphic.h"
#include "platform/Object.h"

namespace eng {

void Button::created() {
  if (!target_graphic) target_graphic = object().get<Graphic>();
  refresh_tint();
}

void Button::click() {
  if (!interactable() || !active_and_enabled()) return;
  // A listener may add or remove listeners (or destroy the scene); call a copy.
  auto calls = listeners_;
  for (auto& fn : calls) fn();
}

void Button::set_interactable(bool on) {
  Selectable::set_interactable(on);
  // Otherwise a button disabled mid-press could show the pressed tint once enabled again.
  if (!on) pressed_ = false;
  refresh_tint();
}

void Button::pointer_down(PointerEvent&) {
  if (!interactable()) return;
  pressed_ = true;
  refresh_tint();
}

void Button::pointer_up(PointerEvent&) {
  pressed_ = false;
  refresh_tint();
}

void Button::pointer_click(PointerEvent&) { click(); }

void Button::refresh_tint() {
  if (!target_graphic) return;
  // Captured once, so tints multiply the original colour and don't build up: a red of 0.5 shows as
  // 0.425 when pressed.
  if (!base_known_) {
    base_color_ = target_graphic->color;
    base_known_ = true;
  }
  const Color t = !interactable() ? disabled_tint : pressed_ ? pressed_tint : Color{1, 1, 1, 1};
  target_graphic->color = {base_color_.r * t.r, base_color_.g * t.g, base_color_.b * t.b, base_color_.a * t.a};
}

}  // namespace eng
