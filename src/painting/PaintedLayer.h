#pragma once
#include <memory>
#include <string>

namespace eng {
class Engine;
class Texture;
}  // namespace eng

namespace game {

// Why a painted layer read back from its PNG file cannot be painted on, or empty when it can:
// the painter reads its pixels together with its category's pictures, so they must be one size.
// The makeup scene and the nail salon both check their files with it.
std::string PaintedSizeFault(const eng::Texture& painted, const eng::Texture& pictures);

// Saves a painted layer as its PNG file in the data folder ("/Makeup3.png"), or, with no
// texture and `remove`, deletes the file where there is one. The save store does it in a later
// frame (DataManager::SaveLater), so a scene saving all its layers at once spreads them out;
// the texture is held until then. `what` names the layer in the log ("The painted face").
void SavePaintedLayer(eng::Engine& engine, const std::string& file, std::shared_ptr<eng::Texture> painted, bool remove,
                      const std::string& what);

}  // namespace game
