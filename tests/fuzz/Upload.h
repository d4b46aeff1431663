#pragma once
// The upload of a picture into a texture, as the renderer makes it the first time a layer is
// drawn: SDL's software renderer into memory, no window.
#include "fuzz/FuzzTarget.h"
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

}  // namespace fuzz
