/*
 * Moves a figure by the pointer's world-space change since the last frame, from the press until
 * the pointer is released or a put-back ends the drag.
 */
#include "photoroom/DragAndDrop.h"

#include "photoroom/PhotoroomRingController.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "ring/SmallStoneScript.h"

namespace game {

void DragAndDrop::pointer_down(eng::PointerEvent&) {
  if (auto* ring = PhotoroomRingController::instance; ring && (ring->ZoomIn || ring->ZoomOut || ring->isCameraOnZoom))
    return;
  isDrag = true;
  LastMousePosition = PointerInWorld(engine());
  StartPosition = object().position();
  // Read before the next line changes it, so that put_back can restore the drawing order.
  StartIndex = object().sibling_index();
  object().set_as_last_sibling();
}

void DragAndDrop::put_back(eng::PointerEvent&) {
  if (!isDrag) return;
  isDrag = false;
  object().set_position(StartPosition);
  object().set_sibling_index(StartIndex);
}

void DragAndDrop::every_frame() {
  if (!isDrag) return;
  if (!engine().pointer_held()) {
    // The figure stays where it was let go and in front; a put_back after this does nothing.
    isDrag = false;
    return;
  }
  MousePosition = PointerInWorld(engine());
  const float dx = MousePosition.x - LastMousePosition.x, dy = MousePosition.y - LastMousePosition.y;
  const eng::Vec3 p = object().position();
  // From y = 1.2 a dy of 0.5 gives 1.4, not 1.7; the excess is dropped, so moving back down lowers
  // the figure at once.
  const float y = p.y + dy >= 1.4f ? 1.4f : p.y + dy <= -4 ? -4.f : p.y + dy;
  object().set_position({p.x + dx, y, p.z});
  LastMousePosition = MousePosition;
}

}  // namespace game
