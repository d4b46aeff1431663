#pragma once
#include "platform/Component.h"

namespace eng {

// A control the player can use (button, toggle, slider, drop-down); not interactable ones
// ignore the pointer and show their disabled look.
class Selectable : public Component {
 public:
  bool interactable() const { return interactable_; }
  virtual void set_interactable(bool on) { interactable_ = on; }
  const char* type_name() const override { return "Selectable"; }

 protected:
  bool interactable_ = true;
};

}  // namespace eng
