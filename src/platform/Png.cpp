#include "platform/Png.h"

#include <spng.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace eng {
namespace {

struct Ctx {
  spng_ctx* ctx;
  explicit Ctx(int flags) : ctx(spng_ctx_new(flags)) {}
  ~Ctx() { spng_ctx_free(ctx); }
};

bool failed(int rc, std::string* error, const char* what) {
  if (rc == 0) return false;
  if (error) *error = std::string(what) + ": " + spng_strerror(rc);
  return true;
}

// The bytes of compressed picture data (the IDAT chunks) as far as the chunk list can be read.
size_t image_data_bytes(std::string_view png) {
  auto be32 = [&](size_t at) {
    const auto* b = reinterpret_cast<const unsigned char*>(png.data() + at);
    return static_cast<size_t>(b[0]) << 24 | static_cast<size_t>(b[1]) << 16 | static_cast<size_t>(b[2]) << 8 | b[3];
  };
  size_t total = 0;
  for (size_t at = 8; at + 8 <= png.size();) {
    const size_t length = be32(at);
    const std::string_view type = png.substr(at + 4, 4);
    const size_t there = std::min(length, png.size() - at - 8);
    if (type == "IDAT") total += there;
    if (type == "IEND" || there < length) break;
    at += 12 + length;
  }
  return total;
}

// Deflate makes at most 1032 bytes of one: 258 repeated bytes cost two bits.
constexpr size_t kMaxInflation = 1032;
// The game's pictures are at most a few thousand pixels a side (the largest ships at 960 x 1280);
// a snapshot of a large screen fits as well.
constexpr unsigned kMaxSide = 4096;
constexpr size_t kMaxPixels = size_t{4096} * 2048;

}  // namespace

std::unique_ptr<Texture> decode_png(std::string_view bytes, std::string* error) {
  // Each chunk's CRC still catches damage; the zlib stream's own checksum only costs time.
  Ctx c(SPNG_CTX_IGNORE_ADLER32);
  if (!c.ctx) {
    if (error) *error = "out of memory";
    return nullptr;
  }
  spng_set_image_limits(c.ctx, kMaxSide, kMaxSide);
  spng_set_chunk_limits(c.ctx, 64u << 20, 64u << 20);
  if (failed(spng_set_png_buffer(c.ctx, bytes.data(), bytes.size()), error, "not a PNG")) return nullptr;
  spng_ihdr ihdr{};
  if (failed(spng_get_ihdr(c.ctx, &ihdr), error, "damaged PNG header")) return nullptr;
  size_t size = 0, stored = 0;
  if (failed(spng_decoded_image_size(c.ctx, SPNG_FMT_RGBA8, &size), error, "damaged PNG") ||
      failed(spng_decoded_image_size(c.ctx, SPNG_FMT_PNG, &stored), error, "damaged PNG"))
    return nullptr;
  const int w = static_cast<int>(ihdr.width), h = static_cast<int>(ihdr.height);
  if (size != static_cast<size_t>(w) * h * 4) {
    if (error) *error = "unexpected PNG size";
    return nullptr;
  }
  // Memory is taken only for a picture the file can hold: a header alone may claim any size.
  if (static_cast<size_t>(w) * h > kMaxPixels) {
    if (error) *error = "PNG too large: " + std::to_string(w) + " x " + std::to_string(h) + " pixels";
    return nullptr;
  }
  if (stored / kMaxInflation > image_data_bytes(bytes)) {
    if (error) *error = "damaged PNG: too little picture data for " + std::to_string(w) + " x " + std::to_string(h);
    return nullptr;
  }
  auto tex = std::make_unique<Texture>(w, h);
  const size_t stride = static_cast<size_t>(w) * 4;
  if (ihdr.interlace_method == SPNG_INTERLACE_NONE) {
    // Row by row straight into the picture, bottom row last: no second copy of it.
    if (failed(spng_decode_image(c.ctx, nullptr, 0, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE), error,
               "damaged PNG data"))
      return nullptr;
    for (int y = 0; y < h; ++y) {
      const int rc = spng_decode_row(c.ctx, tex->row(h - 1 - y), stride);
      if (rc != 0 && !(rc == SPNG_EOI && y == h - 1)) {
        failed(rc, error, "damaged PNG data");
        return nullptr;
      }
    }
    return tex;
  }
  std::vector<unsigned char> top_down(size);
  if (failed(spng_decode_image(c.ctx, top_down.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS), error,
             "damaged PNG data"))
    return nullptr;
  for (int y = 0; y < h; ++y) std::memcpy(tex->row(h - 1 - y), top_down.data() + y * stride, stride);
  return tex;
}

Bytes encode_png(const Texture& texture, const PngOptions& options, std::string* error) {
  Ctx c(SPNG_CTX_ENCODER);
  if (!c.ctx) return {};
  const int w = texture.width(), h = texture.height();
  if (w <= 0 || h <= 0) {
    if (error) *error = "empty picture";
    return {};
  }
  spng_set_option(c.ctx, SPNG_ENCODE_TO_BUFFER, 1);
  spng_set_option(c.ctx, SPNG_IMG_COMPRESSION_LEVEL, options.compression_level);
  spng_set_option(c.ctx, SPNG_FILTER_CHOICE, options.filter ? SPNG_FILTER_CHOICE_ALL : SPNG_DISABLE_FILTERING);
  spng_ihdr ihdr{};
  ihdr.width = static_cast<uint32_t>(w);
  ihdr.height = static_cast<uint32_t>(h);
  ihdr.bit_depth = 8;
  ihdr.color_type = options.rgb ? SPNG_COLOR_TYPE_TRUECOLOR : SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
  if (failed(spng_set_ihdr(c.ctx, &ihdr), error, "PNG header")) return {};
  const int channels = options.rgb ? 3 : 4;
  const size_t stride = static_cast<size_t>(w) * channels;
  std::vector<unsigned char> top_down(stride * h);
  for (int y = 0; y < h; ++y) {
    const Color32* src = texture.row(h - 1 - y);
    unsigned char* dst = top_down.data() + y * stride;
    if (channels == 4) {
      std::memcpy(dst, src, stride);
    } else {
      for (int x = 0; x < w; ++x) {
        dst[3 * x] = src[x].r;
        dst[3 * x + 1] = src[x].g;
        dst[3 * x + 2] = src[x].b;
      }
    }
  }
  if (failed(spng_encode_image(c.ctx, top_down.data(), top_down.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE), error,
             "PNG encoding"))
    return {};
  size_t len = 0;
  int rc = 0;
  void* buf = spng_get_png_buffer(c.ctx, &len, &rc);
  if (!buf || failed(rc, error, "PNG buffer")) {
    std::free(buf);
    return {};
  }
  Bytes out(static_cast<unsigned char*>(buf), static_cast<unsigned char*>(buf) + len);
  std::free(buf);
  return out;
}

}  // namespace eng
