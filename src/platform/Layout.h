#pragma once
#include "platform/Component.h"

namespace eng {

// Shrinks an interface object, never grows it, so that its rectangle fits its parent's width
// less `margin` on each side: a row of controls laid out for the reference width stays whole,
// and clear of the edge-anchored controls beside it, on a narrower screen.
class FitWidth : public Component {
 public:
  float margin = 0;  // canvas pixels kept free at each side

  void every_frame() override { fit(); }
  const char* type_name() const override { return "FitWidth"; }

 private:
  void fit();
};

}  // namespace eng
