/*
 * Turns picture descriptions into pixels and files. PicList holds the descriptions under unique
 * resource paths; render runs a description's draw function on a fresh transparent surface, and
 * both the file writer and drawFitted build on that. Writing a picture normally trims it to its
 * visible pixels and reports where its pivot falls in the trimmed result. Failures are thrown, as
 * ContentError for faulty content and runtime_error for files that cannot be written.
 */
#include "pictures.h"

#include <spng.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace art {

namespace {

// Writes an ARGB32 surface as an RGBA PNG with the pixels cairo's own writer gives (the same
// unpremultiplying), but unfiltered: the game decodes unfiltered pictures several times faster,
// at about the same size.
bool writePng(cairo_surface_t* surface, const std::string& file) {
  // Cairo may still hold pending drawing, so flush before reading its memory directly.
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  std::vector<unsigned char> rgba(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    // Rows are found through the stride, which may be larger than w * 4.
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride);
    unsigned char* to = rgba.data() + static_cast<size_t>(y) * w * 4;
    for (int x = 0; x < w; ++x, to += 4) {
      const std::uint32_t px = row[x];
      const unsigned a = px >> 24;
      // Fully clear pixels have no colour to recover, and the divisions below would divide by
      // zero.
      if (a == 0) {
        to[0] = to[1] = to[2] = to[3] = 0;
        continue;
      }
      // Cairo stores colour multiplied by alpha; this divides it out, with a / 2 added to round to
      // nearest. Alpha 128 with red 64 gives (16320 + 64) / 128 = 128.
      to[0] = static_cast<unsigned char>((((px >> 16) & 0xff) * 255 + a / 2) / a);
      to[1] = static_cast<unsigned char>((((px >> 8) & 0xff) * 255 + a / 2) / a);
      to[2] = static_cast<unsigned char>(((px & 0xff) * 255 + a / 2) / a);
      to[3] = static_cast<unsigned char>(a);
    }
  }
  spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
  if (!ctx) return false;
  spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
  spng_set_option(ctx, SPNG_FILTER_CHOICE, SPNG_DISABLE_FILTERING);
  spng_ihdr ihdr{};
  ihdr.width = static_cast<std::uint32_t>(w);
  ihdr.height = static_cast<std::uint32_t>(h);
  ihdr.bit_depth = 8;
  ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
  spng_set_ihdr(ctx, &ihdr);
  bool ok = spng_encode_image(ctx, rgba.data(), rgba.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE) == 0;
  size_t size = 0;
  int err = 0;
  // The buffer becomes ours to release, hence the free below, which also accepts the null left by
  // a failed encode.
  void* png = ok ? spng_get_png_buffer(ctx, &size, &err) : nullptr;
  ok = png && err == 0;
  if (ok) {
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    f.write(static_cast<const char*>(png), static_cast<std::streamsize>(size));
    ok = static_cast<bool>(f);
  }
  free(png);
  spng_ctx_free(ctx);
  return ok;
}

}  // namespace

// Both checks come before any change, so a rejected picture leaves the list as it was.
void PicList::add(Pic p) {
  if (p.path.empty()) throw ContentError("a picture without a resource path");
  if (index_.count(p.path)) throw ContentError("picture '" + p.path + "' is made twice");
  // Must precede the push: the size is then the new picture's index, and p.path has not been moved
  // away yet.
  index_[p.path] = pics_.size();
  pics_.push_back(std::move(p));
}

const Pic& PicList::get(const std::string& path) const {
  auto it = index_.find(path);
  if (it == index_.end()) throw ContentError("no picture '" + path + "'");
  return pics_[it->second];
}

// The caller owns the returned surface and must destroy it. Round joins and caps are the starting
// state for every draw function.
cairo_surface_t* render(const Pic& p) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.w, p.h);
  cairo_t* cr = cairo_create(s);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  p.draw(cr);
  cairo_destroy(cr);
  cairo_surface_flush(s);
  return s;
}

// Any pixel with non-zero alpha counts. The far edges are exclusive: a single visible pixel at (3,
// 5) gives 3, 5, 4, 6.
Box visibleBounds(cairo_surface_t* s) {
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  int stride = cairo_image_surface_get_stride(s);
  const unsigned char* d = cairo_image_surface_get_data(s);
  // Starts inside out, so the first visible pixel sets all four edges; with none it stays that way
  // and callers test it with empty().
  Box b{w, h, 0, 0};
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(d + (size_t)y * stride);
    for (int x = 0; x < w; ++x) {
      if (row[x] >> 24) {
        if (x < b.x0) b.x0 = x;
        if (x + 1 > b.x1) b.x1 = x + 1;
        if (y < b.y0) b.y0 = y;
        if (y + 1 > b.y1) b.y1 = y + 1;
      }
    }
  }
  return b;
}

// Draws at the frame's own size, then scales the pixels into the target box, centred and with
// proportions kept. An empty crop means the visible part; if nothing is visible, nothing is
// painted.
void drawFitted(cairo_t* cr, const std::function<void(cairo_t*)>& draw, int fw, int fh, double tx, double ty, double tw,
                double th, Box crop) {
  Pic tmp;
  tmp.w = fw;
  tmp.h = fh;
  tmp.draw = draw;
  cairo_surface_t* s = render(tmp);
  if (crop.empty()) crop = visibleBounds(s);
  if (!crop.empty()) {
    double cw = crop.x1 - crop.x0, ch = crop.y1 - crop.y0;
    // The smaller ratio makes both sides fit: a 200 x 100 crop in a 100 x 100 target gets 0.5 and
    // sits 25 down.
    double k = std::min(tw / cw, th / ch);
    cairo_save(cr);
    cairo_translate(cr, tx + (tw - cw * k) / 2, ty + (th - ch * k) / 2);
    cairo_scale(cr, k, k);
    // The surface holds the whole frame, so without this clip the parts outside the crop would
    // show too.
    cairo_rectangle(cr, 0, 0, cw, ch);
    cairo_clip(cr);
    cairo_set_source_surface(cr, s, -crop.x0, -crop.y0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
  }
  cairo_surface_destroy(s);
}

void makeParents(const std::string& file) {
  std::filesystem::create_directories(std::filesystem::path(file).parent_path());
}

void writeFileBytes(const std::string& file, const std::string& bytes) {
  makeParents(file);
  std::ofstream f(file, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), (std::streamsize)bytes.size());
  if (!f) throw std::runtime_error("cannot write " + file);
}

// A whole picture keeps its full frame, is not checked for being empty and gets no pivot.
Written writePicture(const Pic& p, const std::string& outDir) {
  cairo_surface_t* s = render(p);
  Written w;
  std::string file = outDir + "/" + p.path + ".png";
  makeParents(file);
  cairo_surface_t* out = s;
  if (!p.whole) {
    Box b = visibleBounds(s);
    if (b.empty()) {
      cairo_surface_destroy(s);
      throw ContentError("picture '" + p.path + "' draws nothing");
    }
    out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, b.x1 - b.x0, b.y1 - b.y0);
    cairo_t* cr = cairo_create(out);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, s, -b.x0, -b.y0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(out);
    if (p.pivot == Pivot::FrameOrigin) {
      w.hasPivot = true;
      w.px = -b.x0;
      // Pivots are in pixels from the trimmed picture's lower left corner, y upward. With a frame
      // 400 high, x0 30 and y1 390, the frame's lower left corner lands at (-30, -10).
      w.py = b.y1 - p.h;
    } else if (p.pivot == Pivot::Point) {
      w.hasPivot = true;
      w.px = p.point.x - b.x0;
      // Flips y: a point at y 24 with y1 392 is 368 above the bottom edge.
      w.py = b.y1 - p.point.y;
    }
  }
  const bool written = writePng(out, file);
  // For a whole picture both names mean the same surface, which must be destroyed once. Both are
  // released before the throw below.
  if (out != s) cairo_surface_destroy(out);
  cairo_surface_destroy(s);
  if (!written) throw std::runtime_error("cannot write " + file);
  return w;
}

}  // namespace art
