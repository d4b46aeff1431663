#pragma once
#include <string>

namespace eng {
class Texture;
}

namespace game {

// Why a painted layer read back from its PNG file cannot be painted on, or empty when it can:
// the painter reads its pixels together with its category's pictures, so they must be one size.
// The makeup scene and the nail salon both check their files with it.
std::string PaintedSizeFault(const eng::Texture& painted, const eng::Texture& pictures);

}  // namespace game
