#pragma once
#include "platform/Component.h"

namespace eng {

// The root of an interface: its children are laid out in canvas pixels (reference 720 x 1280).
// An overlay canvas covers the screen, scaled by height and centred, above everything the
// camera sees; a world canvas sits in the world (scale its object to 1/128 so that 1280
// canvas pixels are 10 world units) and is seen through the camera, captures included.
class Canvas : public Component {
 public:
  enum class Mode { Overlay, World };
  Mode mode = Mode::Overlay;
  int sort_order = 0;  // overlay canvases draw in this order, later ones on top
  static constexpr float kReferenceWidth = 720, kReferenceHeight = 1280;
  const char* type_name() const override { return "Canvas"; }
};

// Lets the pointer reach the graphics of its canvas; switched off to hold input (transitions).
class InputReceiver : public Component {
 public:
  const char* type_name() const override { return "InputReceiver"; }
};

}  // namespace eng
