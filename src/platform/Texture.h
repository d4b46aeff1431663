#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace eng {

struct Color32 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  friend constexpr bool operator==(Color32, Color32) = default;
};

class Texture;

// What a renderer keeps for a texture (its own GPU or software copy); owned by the texture.
class TextureHandle {
 public:
  virtual ~TextureHandle() = default;
  // Rows [y0, y1) (from the bottom) of the picture as the renderer holds it, into `out`; false
  // when it cannot.
  virtual bool read_rows(const Texture& picture, int y0, int y1, Color32* out) {
    (void)picture, (void)y0, (void)y1, (void)out;
    return false;
  }
};

// An RGBA8 picture in memory, row 0 at the BOTTOM (pixel (x, y) counts from the lower-left
// corner, as the painter addresses it). Changes reach the screen after apply() or
// apply_rows(); only the changed rows are uploaded.
class Texture {
 public:
  Texture(int width, int height, Color32 fill = {});
  // Pixels left as the memory has them, for a decode or a copy that writes every one at once:
  // filling them first would touch each page twice.
  struct Unfilled {};
  Texture(int width, int height, Unfilled);
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  // A copy of the pixels, applied, knowing what `from` knows of itself (its opacity and the
  // box of what shows), so that the copy's first frame need not look them over again.
  static std::shared_ptr<Texture> copy_of(const Texture& from);

  int width() const { return width_; }
  int height() const { return height_; }
  Color32* data() { return pixels(); }
  const Color32* data() const { return pixels(); }
  Color32* row(int y) { return pixels() + static_cast<size_t>(y) * width_; }
  const Color32* row(int y) const { return pixels() + static_cast<size_t>(y) * width_; }
  Color32 pixel(int x, int y) const { return pixels()[static_cast<size_t>(y) * width_ + x]; }
  void set_pixel(int x, int y, Color32 c) { pixels()[static_cast<size_t>(y) * width_ + x] = c; }
  void fill(Color32 c);
  // Copies rows [y0, y1) into `out` without taking back pixels the renderer holds.
  void copy_rows(int y0, int y1, Color32* out) const;

  void apply() { apply_rows(0, height_); }
  void apply_rows(int y0, int y1);  // rows [y0, y1) changed

  // Point filtering (nearest pixel) instead of linear when drawn scaled.
  bool point_filter = false;
  std::string name;  // resource path or a description, for log lines

  // Changes with every apply, and differs between textures: what a frame showed of this one.
  std::uint64_t version() const { return version_; }
  // No pixel lets anything under it show (worked out once for each version).
  bool opaque() const;
  // Pixel columns [x0, x1) and rows [y0, y1) (from the bottom) holding every pixel that shows:
  // of alpha 2 or more (one of alpha 1, as the painter's unpainted white, moves what is under it
  // by less than one step in 255); empty (x0 == x1) when there is none. Worked out for each version from
  // the rows applied since: after an erase it may be larger than needed, never smaller.
  struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  };
  Box content() const;

  // Once uploaded, the renderer's copy may be the picture's only one: a decoded picture that
  // only shows. Its pixels come back from that copy the first time anything reads them (a
  // painter's source), and stay from then on.
  bool renderer_may_hold = false;
  bool held_by_renderer() const { return held_; }
  // Renderer side: the pixels the picture keeps, null while they are the handle's alone.
  const Color32* own_pixels() const { return held_ ? nullptr : pixels_.get(); }

  // Renderer side: the handle and the rows still to upload (empty range when up to date).
  std::unique_ptr<TextureHandle> handle;
  int dirty_y0 = 0, dirty_y1 = 0;
  void mark_uploaded() { dirty_y0 = dirty_y1 = 0; }
  // Lets the pixels go to the handle's copy, which holds every one of them exactly.
  void give_pixels_to_handle();
  // Takes them back, before the handle's copy goes.
  void take_pixels_back() const;

  // The bytes of big pictures' pixels, which live outside the heap (see allocate): for the
  // memory benchmarks' live figure beside the heap's.
  static size_t mapped_bytes();

 private:
  size_t count() const { return static_cast<size_t>(width_) * height_; }
  Color32* pixels() const {
    if (held_) take_pixels_back();
    return pixels_.get();
  }
  // Raw memory for a picture's pixels: Color32 is an aggregate of bytes, so none needs making.
  // A big picture's are mapped from the system on their own, so they go back to it the moment
  // they are let go (given to the renderer's copy, or with the picture) instead of staying in
  // the heap as a hole until it is trimmed.
  struct Free {
    size_t mapped = 0;  // bytes, when mapped
    void operator()(Color32* p) const;
  };
  using Pixels = std::unique_ptr<Color32[], Free>;
  static Pixels allocate(size_t count);

  int width_, height_;
  mutable Pixels pixels_;
  mutable bool held_ = false;  // the pixels are the handle's alone
  std::uint64_t version_;
  mutable std::uint64_t opaque_version_ = 0;
  mutable bool opaque_ = false;
  mutable std::uint64_t content_version_ = 0;  // 0: never worked out
  mutable Box content_;
  mutable int changed_y0_ = 0, changed_y1_ = 0;  // rows applied since content_ was worked out
};

// A rectangle of a texture with a pivot, as drawn by images and sprite renderers.
struct Sprite {
  std::shared_ptr<Texture> texture;
  Rect rect;                    // in texture pixels, from the lower-left corner
  Vec2 pivot;                   // in pixels from the rect's lower-left corner
  float pixels_per_unit = 128;  // for sprites drawn in world space: 1280 px = 10 units
  std::string path;             // resource path it was loaded from, if any

  // A sprite covering the whole texture, pivot in pixels from its lower-left corner.
  static std::shared_ptr<Sprite> whole(std::shared_ptr<Texture> texture, Vec2 pivot);
  Vec2 size() const { return {rect.w, rect.h}; }
};

}  // namespace eng
