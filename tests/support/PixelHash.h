#pragma once
// A texture's pixels in one number, to compare the textures of a scene before and after a step.
#include <cstdint>

#include "platform/Texture.h"

namespace testing_support {

// 0 for no texture; otherwise a hash of the size and every pixel's four bytes.
inline std::uint64_t pixel_hash(const eng::Texture* t) {
  if (!t) return 0;
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&h](std::uint64_t v) {
    h ^= v;
    h *= 1099511628211ull;
  };
  mix(static_cast<std::uint64_t>(t->width()) << 32 | static_cast<std::uint32_t>(t->height()));
  const eng::Color32* p = t->data();
  for (size_t i = 0, n = static_cast<size_t>(t->width()) * t->height(); i < n; ++i)
    mix(static_cast<std::uint64_t>(p[i].r) | p[i].g << 8 | p[i].b << 16 | static_cast<std::uint64_t>(p[i].a) << 24);
  return h | 1;
}

}  // namespace testing_support
