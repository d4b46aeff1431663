#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Files.h"

namespace eng {
class Texture;
}

namespace game {

// Painted layers kept small while no one paints them: what a reset or a shuffle replaced, for
// the Undo button to put back. Each is PNG-compressed (the same fast level the layer files use),
// which gives back its pixels exactly.
struct PackedLayer {
  bool set = false;  // the entry held a texture
  std::string name;
  eng::Bytes png;
};

std::vector<PackedLayer> PackLayers(const std::vector<std::shared_ptr<eng::Texture>>& layers);
std::vector<std::shared_ptr<eng::Texture>> UnpackLayers(const std::vector<PackedLayer>& packed);
size_t PackedBytes(const std::vector<PackedLayer>& packed);

}  // namespace game
