#pragma once
#include <functional>
#include <vector>

#include "platform/Math.h"
#include "platform/Selectable.h"
#include "platform/WidgetSupport.h"

namespace eng {

class Graphic;
class Object;
class ToggleGroup;

// An on/off control: a click flips it (while interactable), its `checkmark` object shows
// the on state, and listeners hear every change with the new state. In a group it is one
// of a set of radio buttons.
class Toggle : public Selectable {
 public:
  Object* checkmark = nullptr;        // shown while on
  Graphic* target_graphic = nullptr;  // tinted when not interactable; defaults to a graphic on the object
  Color disabled_tint{0.6f, 0.6f, 0.6f, 0.75f};

  bool is_on() const { return on_; }
  void set_is_on(bool on);                 // listeners hear it when it changes
  void set_is_on_without_notify(bool on);  // only the look follows
  int add_listener(std::function<void(bool)> fn) { return listeners_.add(std::move(fn)); }  // a token
  void remove_listener(int token) { listeners_.remove(token); }
  void remove_all_listeners() { listeners_.clear(); }

  ToggleGroup* group() const { return group_; }
  void set_group(ToggleGroup* g);

  void set_interactable(bool on) override;
  void created() override;
  void destroyed() override;
  unsigned pointer_events() const override { return kPointerClick; }
  void pointer_click(PointerEvent&) override;
  const char* type_name() const override { return "Toggle"; }

 private:
  friend class ToggleGroup;
  void apply(bool on, bool notify);
  void refresh();
  bool on_ = false;
  ToggleGroup* group_ = nullptr;
  Listeners<bool> listeners_;
  Tint tint_;
};

// Radio behaviour: at most one toggle of the group is on; turning one on turns the others
// off (their listeners hear it). Without allow_switch_off a click on the one that is on
// keeps it on.
class ToggleGroup : public Component {
 public:
  bool allow_switch_off = false;

  const std::vector<Toggle*>& toggles() const { return toggles_; }
  Toggle* active_toggle() const;
  void set_all_off();
  void destroyed() override;
  const char* type_name() const override { return "ToggleGroup"; }

 private:
  friend class Toggle;
  void turned_on(Toggle* t);
  std::vector<Toggle*> toggles_;
};

}  // namespace eng
