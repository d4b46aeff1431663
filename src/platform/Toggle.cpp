/*
 * Flips a toggle's state, updates its look and switches the rest of its group off when it turns
 * on. Clicks and setters meet in apply, which refreshes the look, lets the group's turned_on
 * switch the others off, and only then calls this toggle's listeners. Toggle and group point at
 * each other, so either one clears the link when destroyed.
 */
#include "platform/Toggle.h"

#include <algorithm>

#include "platform/Graphic.h"
#include "platform/Object.h"

namespace eng {

void Toggle::created() {
  if (!target_graphic) target_graphic = object().get<Graphic>();
  refresh();
}

void Toggle::destroyed() { set_group(nullptr); }

void Toggle::set_group(ToggleGroup* g) {
  if (group_ == g) return;
  if (group_) std::erase(group_->toggles_, this);
  group_ = g;
  if (!group_) return;
  group_->toggles_.push_back(this);
  if (on_) group_->turned_on(this);
}

void Toggle::set_is_on(bool on) { apply(on, true); }
void Toggle::set_is_on_without_notify(bool on) { apply(on, false); }

void Toggle::apply(bool on, bool notify) {
  if (on_ == on) return;
  on_ = on;
  refresh();
  if (on_ && group_) group_->turned_on(this);
  if (notify) listeners_.call(on_);
}

void Toggle::pointer_click(PointerEvent&) {
  if (!interactable() || !active_and_enabled()) return;
  // Holds for clicks only; set_is_on(false) can still leave the group with none on.
  if (on_ && group_ && !group_->allow_switch_off) return;
  set_is_on(!on_);
}

void Toggle::set_interactable(bool on) {
  Selectable::set_interactable(on);
  refresh();
}

void Toggle::refresh() {
  if (checkmark) checkmark->set_active(on_);
  tint_.apply(target_graphic, interactable() ? Color{1, 1, 1, 1} : disabled_tint);
}

Toggle* ToggleGroup::active_toggle() const {
  for (Toggle* t : toggles_)
    if (t->is_on()) return t;
  return nullptr;
}

void ToggleGroup::set_all_off() {
  auto copy = toggles_;
  for (Toggle* t : copy) t->set_is_on(false);
}

void ToggleGroup::turned_on(Toggle* on) {
  // A listener run by set_is_on may call set_group and change toggles_, so the loop walks a copy.
  auto copy = toggles_;
  for (Toggle* t : copy)
    if (t != on) t->set_is_on(false);
}

void ToggleGroup::destroyed() {
  for (Toggle* t : toggles_) t->group_ = nullptr;
  toggles_.clear();
}

}  // namespace eng
