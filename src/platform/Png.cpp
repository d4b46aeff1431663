#include "platform/Png.h"

#include <libdeflate.h>
#include <spng.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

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

std::uint32_t be32_at(std::string_view png, size_t at) {
  const auto* b = reinterpret_cast<const unsigned char*>(png.data() + at);
  return static_cast<std::uint32_t>(b[0]) << 24 | static_cast<std::uint32_t>(b[1]) << 16 |
         static_cast<std::uint32_t>(b[2]) << 8 | b[3];
}

// The bytes of compressed picture data (the IDAT chunks) as far as the chunk list can be read.
size_t image_data_bytes(std::string_view png) {
  size_t total = 0;
  for (size_t at = 8; at + 8 <= png.size();) {
    const size_t length = be32_at(png, at);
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

// The common case, 8-bit RGBA without interlacing, inflated by libdeflate: the game's pictures
// are mostly wholly transparent, and zlib inflates such long runs a byte at a time (10 ms for
// a 720 x 1280 picture that libdeflate inflates in one or two). Every chunk's CRC and the
// stream's checksum are checked; on anything unexpected it gives up (false) and the general
// decoder reads the file and words the error.
bool decode_rgba8_quickly(std::string_view png, Texture& tex) {
  const int w = tex.width(), h = tex.height();
  std::vector<unsigned char> data;
  bool ended = false;
  for (size_t at = 8; at + 12 <= png.size();) {
    const size_t length = be32_at(png, at);
    if (length > png.size() - at - 12) return false;
    const std::string_view type = png.substr(at + 4, 4);
    const auto* typed = reinterpret_cast<const unsigned char*>(png.data() + at + 4);
    if (libdeflate_crc32(0, typed, length + 4) != be32_at(png, at + 8 + length)) return false;
    if (type == "IDAT") data.insert(data.end(), typed + 4, typed + 4 + length);
    at += 12 + length;
    if (type == "IEND") {
      ended = true;
      break;
    }
  }
  if (!ended || data.empty()) return false;
  const size_t stride = static_cast<size_t>(w) * 4, raw_size = (stride + 1) * static_cast<size_t>(h);
  std::unique_ptr<unsigned char[]> raw(new unsigned char[raw_size]);  // every byte is written
  struct Free {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
  };
  thread_local std::unique_ptr<libdeflate_decompressor, Free> inflater(libdeflate_alloc_decompressor());
  if (!inflater) return false;
  size_t got = 0;
  if (libdeflate_zlib_decompress(inflater.get(), data.data(), data.size(), raw.get(), raw_size, &got) !=
          LIBDEFLATE_SUCCESS ||
      got != raw_size)
    return false;
  // Each row back from its filter, straight into the picture (bottom row last).
  const unsigned char* prev = nullptr;
  for (int y = 0; y < h; ++y) {
    const unsigned char* in = raw.get() + static_cast<size_t>(y) * (stride + 1);
    auto* out = reinterpret_cast<unsigned char*>(tex.row(h - 1 - y));
    const unsigned filter = in[0];
    ++in;
    switch (filter) {
      case 0:
        std::memcpy(out, in, stride);
        break;
      case 1:
        for (size_t i = 0; i < stride; ++i) out[i] = static_cast<unsigned char>(in[i] + (i >= 4 ? out[i - 4] : 0));
        break;
      case 2:
        for (size_t i = 0; i < stride; ++i) out[i] = static_cast<unsigned char>(in[i] + (prev ? prev[i] : 0));
        break;
      case 3:
        for (size_t i = 0; i < stride; ++i) {
          const unsigned left = i >= 4 ? out[i - 4] : 0, up = prev ? prev[i] : 0;
          out[i] = static_cast<unsigned char>(in[i] + ((left + up) >> 1));
        }
        break;
      case 4:
        for (size_t i = 0; i < stride; ++i) {
          const int a = i >= 4 ? out[i - 4] : 0, b = prev ? prev[i] : 0, c = i >= 4 && prev ? prev[i - 4] : 0;
          const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
          const int pred = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
          out[i] = static_cast<unsigned char>(in[i] + pred);
        }
        break;
      default:
        return false;
    }
    prev = out;
  }
  return true;
}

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
  auto tex = std::make_unique<Texture>(w, h, Texture::Unfilled{});
  const size_t stride = static_cast<size_t>(w) * 4;
  if (ihdr.bit_depth == 8 && ihdr.color_type == SPNG_COLOR_TYPE_TRUECOLOR_ALPHA &&
      ihdr.interlace_method == SPNG_INTERLACE_NONE && decode_rgba8_quickly(bytes, *tex))
    return tex;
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
  if (channels == 4 && texture.held_by_renderer()) {
    // A picture the renderer holds alone (a painted layer that only showed) is read from there
    // and stays held: taking it back would make a whole copy in the frame that saves it.
    texture.copy_rows(0, h, reinterpret_cast<Color32*>(top_down.data()));  // bottom row first
    for (int y = 0; y < h / 2; ++y) {
      unsigned char* row = top_down.data() + y * stride;
      std::swap_ranges(row, row + stride, top_down.data() + (h - 1 - y) * stride);
    }
  } else {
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
