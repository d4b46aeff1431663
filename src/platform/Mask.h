#pragma once
#include "platform/Component.h"

namespace eng {

// Clips what its object's children draw to the object's rectangle, and lets the pointer
// reach them only inside it (a scroll view's viewport). The renderer cuts each picture at
// the rectangle's whole pixels, turned ones too.
class Mask : public Component {
 public:
  const char* type_name() const override { return "Mask"; }
};

}  // namespace eng
