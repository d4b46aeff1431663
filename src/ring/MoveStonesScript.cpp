/*
 * Moves the options panel's current stone for as long as a direction control is held. The press
 * opens an undo step in the ring; every later frame proposes a position, which reaches the stone
 * only once the ring's placement test accepts it. The first frame that finds the pointer up saves
 * the stone and closes the step.
 */
#include "ring/MoveStonesScript.h"

#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "ring/RingManager.h"

namespace game {

void MoveStonesScript::first_frame() {
  if (OptiuniPietreController::instance) Speed = OptiuniPietreController::instance->MovingAmount;
}

void MoveStonesScript::pointer_down(eng::PointerEvent&) {
  isPressed = true;
  // However long it is held, and with the tap its release makes, the move is one step.
  if (RingManager::instance) RingManager::instance->BeginStoneStep();
}

void MoveStonesScript::every_frame() {
  if (!isPressed) return;
  auto* panel = OptiuniPietreController::instance;
  auto* ring = RingManager::instance;
  if (!engine().pointer_held()) {
    isPressed = false;
    // Save first: the held frames moved only the stone object, and EndStoneStep compares the
    // ring's lists with those kept at the press.
    if (panel) panel->SaveCurrentPiatra();
    if (ring) ring->EndStoneStep();
    return;
  }
  if (!panel || !ring || !panel->CurrentPiatra) return;
  eng::Object& stone = panel->CurrentPiatra->object();
  const eng::Vec3 p = stone.local_position();
  using D = OptiuniPietreController::Directions;
  if (Direction == D::Up || Direction == D::Down) {
    piatraMovingPosition = {p.x, p.y + (Direction == D::Up ? Speed : -Speed), p.z};
    if (ring->verifyPosition(piatraMovingPosition.x, piatraMovingPosition.y))
      stone.set_local_position(piatraMovingPosition);
    return;
  }
  piatraMovingPosition = {p.x + (Direction == D::Left ? -Speed : Speed), p.y, p.z};
  // Sideways the stone follows the band's slope: each refusal proposes a step back into it.
  for (int corrections = 0; !ring->verifyPosition(piatraMovingPosition.x, piatraMovingPosition.y); ++corrections) {
    // Where the ring offers no correction, AddedDirection is zero and the same point is tested
    // until the count reaches 20; the stone then keeps its last accepted place.
    if (corrections == 20) {
      engine().log().info("Too many attempts");
      return;
    }
    piatraMovingPosition.x += ring->AddedDirection.x;
    piatraMovingPosition.y += ring->AddedDirection.y;
  }
  stone.set_local_position(piatraMovingPosition);
}

}  // namespace game
