/*
 * Turns a list of painted textures into PNG bytes and back, entry for entry. PackLayers and
 * UnpackLayers both keep the list's length and order, so an index means the same layer on either
 * side and an empty entry stays empty.
 */
#include "painting/PackedLayers.h"

#include "platform/Png.h"
#include "platform/Texture.h"

namespace game {

std::vector<PackedLayer> PackLayers(const std::vector<std::shared_ptr<eng::Texture>>& layers) {
  std::vector<PackedLayer> out(layers.size());
  for (size_t i = 0; i < layers.size(); ++i) {
    const eng::Texture* tex = layers[i].get();
    if (!tex) continue;
    out[i].set = true;
    out[i].name = tex->name;
    if (tex->held_by_renderer()) {
      // A picture the renderer holds stays held: its rows are read from there.
      eng::Texture copy(tex->width(), tex->height(), eng::Texture::Unfilled{});
      // The copy starts with unfilled pixels, so all rows from 0 to the height must be read before
      // it is encoded.
      tex->copy_rows(0, tex->height(), copy.data());
      out[i].png = eng::encode_png(copy);
    } else {
      out[i].png = eng::encode_png(*tex);
    }
  }
  return out;
}

std::vector<std::shared_ptr<eng::Texture>> UnpackLayers(const std::vector<PackedLayer>& packed) {
  std::vector<std::shared_ptr<eng::Texture>> out(packed.size());
  for (size_t i = 0; i < packed.size(); ++i) {
    if (!packed[i].set) continue;
    std::unique_ptr<eng::Texture> tex =
        eng::decode_png({reinterpret_cast<const char*>(packed[i].png.data()), packed[i].png.size()});
    // Bytes that do not decode leave a null entry, just as an unset layer does, and the remaining
    // layers are still unpacked.
    if (!tex) continue;
    tex->name = packed[i].name;
    out[i] = std::shared_ptr<eng::Texture>(std::move(tex));
  }
  return out;
}

size_t PackedBytes(const std::vector<PackedLayer>& packed) {
  size_t n = 0;
  // Counts PNG data and names only, not the structs that hold them.
  for (const PackedLayer& p : packed) n += p.png.size() + p.name.size();
  return n;
}

}  // namespace game
