/*
 * Lets a stone already on the ring be picked up and moved. pointer_down notes the starting place
 * and opens a stone step, every_frame adds the pointer's movement until it is let go, and Drop
 * then deletes the stone, stores its new place or sends it back. canDrag means the stone is held,
 * Dragged that it has really moved. Since index points into both of the ring's stone lists, a
 * deletion has to renumber the stones behind it.
 */
#include "ring/SmallStoneScript.h"

#include <algorithm>
#include <string>

#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Object.h"
#include "ring/OptiuniPietreController.h"
#include "ring/RingManager.h"
#include "ring/RingSecondaryControler.h"

namespace game {

// Without a main camera the result is the origin.
eng::Vec3 PointerInWorld(const eng::Engine& engine) {
  const eng::Camera* cam = engine.main_camera();
  if (!cam) return {};
  const eng::Vec3 w = cam->screen_to_world(engine.pointer_position());
  return {w.x, w.y, 0};
}

void SmallStoneScript::SetIndex(int i) {
  index = i;
  object().set_name("Stone" + std::to_string(i));
}

void SmallStoneScript::pointer_down(eng::PointerEvent&) {
  InitialPos = object().position();
  // Both positions start equal, so the first movement is counted from the press and a stone
  // gripped off its centre does not jump.
  LastMousePos = CurrentmousePos = PointerInWorld(engine());
  canDrag = true;
  // A move or a deletion in the bin, taken back as one step.
  if (RingManager::instance) RingManager::instance->BeginStoneStep();
}

// The item panel a drag slid away comes back, turning from where its slide got to.
void SmallStoneScript::SlideItemsBack() {
  // Dragged must still be set here, so callers clear it only afterwards.
  auto* items = RingSecondaryControler::instance;
  if (!items || !items->IsOn || !Dragged || !items->SecondaryButtonsAnimator) return;
  eng::Animator& a = *items->SecondaryButtonsAnimator;
  // If the outward slide is 0.3 done, the return starts at 0.7; the clamp holds the start at 0
  // once the time has passed 1.
  a.play("RingSecondaryAnimationOn", 0, std::max(0.f, 1 - a.normalized_time()));
}

void SmallStoneScript::put_back(eng::PointerEvent&) {
  if (!canDrag) return;
  object().set_position(InitialPos);
  SlideItemsBack();
  canDrag = false;
  Dragged = false;
}

void SmallStoneScript::every_frame() {
  if (!canDrag) return;
  if (!engine().pointer_held()) {
    Drop();
    return;
  }
  CurrentmousePos = PointerInWorld(engine());
  const eng::Vec3 d = CurrentmousePos - LastMousePos;
  const eng::Vec3 p = object().position();
  object().set_position({p.x + d.x, p.y + d.y, p.z});
  // A press without movement leaves the panel where it is.
  if (!Dragged && (d.x != 0 || d.y != 0)) {
    // The item panel slides out of the way while a stone is moved; it stays open.
    if (auto* items = RingSecondaryControler::instance; items && items->IsOn && items->SecondaryButtonsAnimator)
      items->SecondaryButtonsAnimator->play("RingSecondaryAnimationOff");
    Dragged = true;
  }
  LastMousePos = CurrentmousePos;
}

void SmallStoneScript::Drop() {
  auto* ring = RingManager::instance;
  auto* panel = OptiuniPietreController::instance;
  const eng::Vec3 at = object().position();
  if (ring && ring->TrashCan) {
    const eng::Vec3 trash = ring->TrashCan->position();
    // The bin's box reaches 0.4 to each side and 0.7 up and down, in world units. A bin at (2, -3)
    // takes stones with x from 1.6 to 2.4 and y from -3.7 to -2.3.
    if (trash.x - 0.4f <= at.x && at.x <= trash.x + 0.4f && trash.y - 0.7f <= at.y && at.y <= trash.y + 0.7f) {
      auto& positions = ring->RingStoneSmallLS;
      auto& parameters = ring->RingStoneSmallParametersLS;
      // Each list is checked against its own length, so one being shorter does no harm.
      if (index >= 0 && index < static_cast<int>(positions.size())) positions.erase(positions.begin() + index);
      if (index >= 0 && index < static_cast<int>(parameters.size())) parameters.erase(parameters.begin() + index);
      for (eng::Object* other : ring->Stones()) {
        auto* s = other->get<SmallStoneScript>();
        // Deleting stone 2 of 0 to 4 turns 3 and 4 into 2 and 3, matching the lists after the
        // erase.
        if (s != this && s->index > index) s->SetIndex(s->index - 1);
      }
      Removed = true;
    }
  }
  if (ring && !Removed) {
    // The casts cut toward zero: 12.8 is tested as 12 and -12.8 as -12.
    const eng::Vec3 p = object().local_position();
    // The test reads whole layer units; the stone keeps the place where it was let go.
    if (ring->verifyPosition(static_cast<float>(static_cast<int>(p.x)), static_cast<float>(static_cast<int>(p.y)))) {
      if (index >= 0 && index < static_cast<int>(ring->RingStoneSmallLS.size())) {
        // z holds the stone's kind and has to survive the move.
        const float kind = ring->RingStoneSmallLS[index].z;
        ring->RingStoneSmallLS[index] = {p.x, p.y, kind};
      }
    } else {
      // The list was not written, so it still holds the place the stone returns to.
      object().set_position(InitialPos);
    }
  }
  // A plain tap also ends in Drop, so tapping a stone opens its options.
  if (panel) {
    if (Removed)
      panel->StopPanel();
    else if (auto* img = object().get<eng::Image>())
      panel->InitializePanel(img->sprite, img);
  }
  SlideItemsBack();
  canDrag = false;
  Dragged = false;
  if (Removed) {
    if (ring) ring->VerifyForReset();
    object().destroy();
  }
  if (ring) ring->EndStoneStep();
}

}  // namespace game
