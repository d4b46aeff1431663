#pragma once
#include "platform/Component.h"
#include "platform/Math.h"
#include "ring/OptiuniPietreController.h"

namespace game {

// A direction control that moves the current stone while it is held: up and down within the
// band, sideways along its slope (up to 20 correction steps a frame).
class MoveStonesScript : public eng::Component {
 public:
  float Speed = 1;  // taken from the options panel's step on the first frame
  OptiuniPietreController::Directions Direction = OptiuniPietreController::Directions::Up;
  eng::Vec3 piatraMovingPosition;
  bool isPressed = false;

  unsigned pointer_events() const override { return eng::kPointerDown; }
  void pointer_down(eng::PointerEvent&) override;
  void first_frame() override;
  void every_frame() override;
  const char* type_name() const override { return "MoveStonesScript"; }
};

}  // namespace game
