/*
 * Gives the button at position MainIndex - 1 the OnMaterial and the others Material::None; with
 * MainIndex -1 none is lit.
 */
#include "ring/RingMainButtonController.h"

#include "platform/Graphic.h"
#include "ring/RingManager.h"

namespace game {

void RingMainButtonController::ToggleMaiButtons() {
  for (size_t i = 0; i < MainButtons.size(); ++i)
    if (MainButtons[i])
      MainButtons[i]->material = static_cast<int>(i) + 1 == RingManager::MainIndex ? OnMaterial : eng::Material::None;
}

}  // namespace game
