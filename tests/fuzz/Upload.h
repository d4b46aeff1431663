#pragma once
// The upload of a picture into a texture, as the renderer makes it the first time a layer is
// drawn: SDL's software renderer into memory, no window.
#include "fuzz/FuzzTarget.h"
#include "painting/PaintedLayer.h"
#include "platform/Png.h"
#include "platform/Render.h"
#include "platform/SdlRenderer.h"

namespace fuzz {

inline void upload(eng::Texture& picture) {
  static const auto renderer = eng::SdlRenderer::create_in_memory(32, 32);
  FUZZ_CHECK(renderer != nullptr);
  eng::DrawList list;
  eng::DrawItem item;
  item.texture = &picture;
  item.v[0] = {0, 32, 0, 0};
  item.v[1] = {32, 32, 1, 0};
  item.v[2] = {32, 0, 1, 1};
  item.v[3] = {0, 0, 0, 1};
  list.items.push_back(item);
  renderer->draw(list, 32, 32);
  FUZZ_CHECK(picture.handle != nullptr && picture.dirty_y0 == picture.dirty_y1);
}

// A painted layer read back from its PNG file as its scene loads it: decoded, checked against
// the size of its category's pictures, and uploaded. The pictures here are 27 x 48 where the
// assets ship them at 720 x 1280, and the seeds are painted layers of that size: the reader is
// the same at any size, and a small layer costs a run microseconds where a shipped one costs
// milliseconds.
inline int painted_layer(const std::uint8_t* data, size_t size) {
  std::string error;
  std::unique_ptr<eng::Texture> painted = eng::decode_png(text(data, size), &error);
  if (!painted) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  static const eng::Texture pictures(27, 48);
  if (!game::PaintedSizeFault(*painted, pictures).empty()) return 0;
  upload(*painted);
  return 0;
}

}  // namespace fuzz
