#pragma once
#include "platform/Component.h"
#include "platform/Math.h"

namespace game {

// A figure of the photo room that the player drags around, drawn over the others while it is
// moved; up and down it stays between y = -4 and 1.4. No drag starts while the camera is on
// the ring or on its way there or back.
class DragAndDrop : public eng::Component {
 public:
  bool isDrag = false;
  eng::Vec3 MousePosition, LastMousePosition;
  eng::Vec3 StartPosition;  // where a put-back returns it
  int StartIndex = 0;

  unsigned pointer_events() const override { return eng::kPointerDown | eng::kPointerCarry; }
  void pointer_down(eng::PointerEvent&) override;
  void put_back(eng::PointerEvent&) override;
  void every_frame() override;
  const char* type_name() const override { return "DragAndDrop"; }
};

}  // namespace game
