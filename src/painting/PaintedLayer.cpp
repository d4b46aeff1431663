/*
 * Compares a painted layer's size with that of its pictures and words a difference as, for
 * example, "400 x 300, not the 512 x 512 of its pictures".
 */
#include "painting/PaintedLayer.h"

#include "platform/Texture.h"

namespace game {

std::string PaintedSizeFault(const eng::Texture& painted, const eng::Texture& pictures) {
  if (painted.width() == pictures.width() && painted.height() == pictures.height()) return {};
  return std::to_string(painted.width()) + " x " + std::to_string(painted.height()) + ", not the " +
         std::to_string(pictures.width()) + " x " + std::to_string(pictures.height()) + " of its pictures";
}

}  // namespace game
