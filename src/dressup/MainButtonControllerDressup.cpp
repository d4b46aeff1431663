/*
 * Marks one category button by giving the one whose ButtonIndex equals OnIndex the OnMaterial and
 * the others none; an index no button has unmarks them all.
 */
#include "dressup/MainButtonControllerDressup.h"

#include "dressup/MainButtonDelegateDressup.h"
#include "platform/Graphic.h"
#include "platform/Object.h"

namespace game {

void MainButtonControllerDressup::created() {
  if (!instance) publish(instance);
  CurrentMainIndex = -1;
}

void MainButtonControllerDressup::SwitchMainButtonsOff(int OnIndex) {
  for (MainButtonDelegateDressup* b : MainButtons)
    if (b && b->ButtonImage) b->ButtonImage->material = b->ButtonIndex == OnIndex ? OnMaterial : eng::Material::None;
}

}  // namespace game
