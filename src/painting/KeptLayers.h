#pragma once
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Files.h"

namespace eng {
class Engine;
class Texture;
}  // namespace eng

namespace game {

// Painted layers a reset or a shuffle replaced, for the Undo button to put back. The press
// only keeps them: a texture nothing paints on any more as it is, one that may still be painted
// on (the painter's, or one the scene goes on with) as a copy, a picture of the game's own
// that the resources hold by its name. The resources' worker then packs each kept texture
// small, PNG-compressed (the fast level the layer files use, which gives back its pixels
// exactly), and the pixels themselves go at the pump after; until then they are what is put
// back. A texture whose pixels the renderer holds is read back first, one a frame after the
// press.
class KeptLayers {
 public:
  // `goes_on` is the scene's list as it goes on after the step: a texture still in it is copied.
  static std::shared_ptr<KeptLayers> Keep(eng::Engine& engine, const std::vector<std::shared_ptr<eng::Texture>>& layers,
                                          const std::vector<std::shared_ptr<eng::Texture>>& goes_on = {});
  // The layers as they were kept: textures of their own, to paint on.
  std::vector<std::shared_ptr<eng::Texture>> Unpack(eng::Engine& engine) const;
  size_t Bytes() const;
  // Every kept texture is packed and its pixels let go.
  bool Packed() const;

 private:
  static void Pack(eng::Engine& engine, const std::shared_ptr<KeptLayers>& kept, size_t i);
  static void ReadBackThenPack(eng::Engine& engine, const std::shared_ptr<KeptLayers>& kept, std::vector<size_t> held);

  struct Layer {
    bool set = false;  // the entry held a texture
    std::string name;
    std::string picture;                // the resources' picture of this path, unchanged
    std::shared_ptr<eng::Texture> raw;  // until packed; let go on the main thread
    eng::Bytes png;
    bool packed = false;
  };
  mutable std::mutex mutex_;  // `png` and `packed`, written by the worker
  std::vector<Layer> layers_;
};

}  // namespace game
