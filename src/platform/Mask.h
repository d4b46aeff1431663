#pragma once
#include "platform/Component.h"

namespace eng {

// Clips what its object's children draw to the object's rectangle, and lets the pointer
// reach them only inside it (a scroll view's viewport). Axis-aligned pictures are cut
// exactly; a turned picture is dropped only when it lies wholly outside.
class Mask : public Component {
 public:
  const char* type_name() const override { return "Mask"; }
};

}  // namespace eng
