#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/Files.h"
#include "platform/Texture.h"

namespace eng {

struct PngOptions {
  int compression_level = 1;  // zlib level; 1 without filtering is fast (snapshots, painted layers)
  bool filter = false;
  bool rgb = false;  // drop the alpha channel (opaque pictures such as snapshots)
};

// Decodes a PNG into a texture (row 0 at the bottom). Null and `error` set on any damage.
std::unique_ptr<Texture> decode_png(std::string_view bytes, std::string* error = nullptr);
// Encodes a texture as PNG (top row first, as the format stores it). Empty on failure.
Bytes encode_png(const Texture& texture, const PngOptions& options = {}, std::string* error = nullptr);

}  // namespace eng
