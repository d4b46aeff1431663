/*
 * Lets the player pull the remover tool with the pointer and hands it to the painter as the tip of
 * the wipe. pointer_down starts a pull if the open category can be wiped, every_frame moves the
 * tool while the pointer is held, and on release it goes back to where it was picked up. canDrag
 * carries the state of the pull between these calls.
 */
#include "makeup/DemachiantScript.h"

#include "makeup/MakeupManager.h"
#include "painting/ButtonsDetails.h"
#include "painting/MainBtnController.h"
#include "painting/SwipeTrail.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"

namespace game {

void DemachiantScript::created() {
  if (!instance) publish(instance);
  if (!DragAndDropItem) DragAndDropItem = &object();
}

void DemachiantScript::VerifyForDemachinat(bool isOn) {
  const bool usable = isOn && ButtonsDetails::instance && ButtonsDetails::instance->isDrag;
  for (size_t i = 0; i < object().child_count(); ++i)
    if (auto* img = object().child(i).get<eng::Image>()) img->color = usable ? eng::Color{1, 1, 1, 1} : DisabledColor;
}

bool DemachiantScript::CanWipe() const {
  auto* details = ButtonsDetails::instance;
  auto* makeup = MakeupManager::instance;
  if (!details || !makeup || !details->isDrag) return false;
  const int c = details->CurrentCategoryIndex;
  // A category without a painted texture has nothing to wipe, so the tool cannot be picked up
  // there.
  return c >= 0 && c < static_cast<int>(makeup->DrawTextures.size()) && makeup->DrawTextures[c] != nullptr;
}

// Takes the drag too while it can wipe, so nothing under it scrolls with the stroke.
unsigned DemachiantScript::pointer_events() const {
  // canDrag keeps the drag claimed for the rest of a pull even if CanWipe turns false meanwhile.
  return eng::kPointerDown | (canDrag || CanWipe() ? eng::kPointerDrag | eng::kPointerCarry : 0u);
}

void DemachiantScript::pointer_down(eng::PointerEvent&) {
  // While a pull is running a second press is ignored; otherwise InitialPosition would be
  // overwritten with a place in mid-pull.
  if (canDrag || !CanWipe() || !DragAndDropItem) return;
  InitialPosition = DragAndDropItem->local_position();
  LastMousePosition = PointerIn(*DragAndDropItem);
  canDrag = true;
  if (auto* painter = SwipeTrail::instance) {
    painter->Drawn = false;  // a wipe that paints nothing back must not read the last stroke's success
    painter->InitializeDemachiant(DragAndDropItem);
  }
}

void DemachiantScript::every_frame() {
  if (!canDrag || !DragAndDropItem) return;
  if (engine().pointer_held()) {
    MousePosition = PointerIn(*DragAndDropItem);
    const eng::Vec3 p = DragAndDropItem->position();
    // The tool moves by the pointer's change since the last frame, so it keeps its offset from the
    // pointer instead of jumping to it. Its depth is unchanged.
    DragAndDropItem->set_position(
        {p.x + MousePosition.x - LastMousePosition.x, p.y + MousePosition.y - LastMousePosition.y, p.z});
    LastMousePosition = MousePosition;
    return;
  }
  DragAndDropItem->set_local_position(InitialPosition);
  canDrag = false;
}

}  // namespace game
