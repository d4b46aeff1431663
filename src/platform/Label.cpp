/*
 * Lays out a label's text at the pixel size the screen shows, shrinks it when it overflows its
 * rectangle, and keeps the picture until something it depends on changes. Drawing and measuring
 * share layout_at and its single cache, and differ in where the scale comes from: the matrix
 * passed in or the engine. Calls that alternate between scales can therefore redo the layout each
 * time, and a returned layout points into the cache, which the next call may refill.
 */
#include "platform/Label.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Object.h"

namespace eng {

const TextLayout* Label::layout_at(float scale, Rect& placed) const {
  TextRasterizer* rasterizer = engine().text_rasterizer();
  const std::string& shown = shown_text();
  if (shown.empty() || !rasterizer || scale <= 0) return nullptr;
  const Rect r = object().local_rect();
  // Render at the pixel size the screen shows, so text stays sharp at any window size.
  const int px = std::max(1, static_cast<int>(font_size * scale + 0.5f));
  const int width = wrap ? static_cast<int>(r.w * scale) : 0;
  const int height = static_cast<int>(r.h * scale);
  // The height matters only when shrinking; without it, a rectangle that merely grows taller keeps
  // its picture and is just placed anew below.
  if (!cached_ || cached_text_ != shown || cached_size_ != px || cached_width_ != width || cached_bold_ != bold ||
      cached_align_ != align || cached_shrink_ != shrink_to_fit || (shrink_to_fit && cached_height_ != height)) {
    cache_ = rasterizer->layout(shown, px, bold, width, align);
    cached_fitted_ = px;
    const float box_w = r.w * scale, box_h = r.h * scale;
    if (shrink_to_fit && !fits(cache_, shown, box_w, box_h, wrap)) {
      // The largest size that fits, found by halving the range below the asked size.
      int lo = 1, hi = px - 1;
      TextLayout best;
      int best_px = 0;
      while (lo <= hi) {
        // With 40 asked and 25 the largest that fits, the sizes tried are 20, 30, 25, 27 and 26.
        // This relies on every size below a fitting one fitting too.
        const int mid = (lo + hi) / 2;
        TextLayout tried = rasterizer->layout(shown, mid, bold, width, align);
        if (fits(tried, shown, box_w, box_h, wrap)) {
          best = std::move(tried);
          best_px = mid;
          lo = mid + 1;
        } else {
          hi = mid - 1;
        }
      }
      // When not even one pixel fits, the layout at the asked size stays.
      if (best_px > 0) {
        cache_ = std::move(best);
        cached_fitted_ = best_px;
      }
    }
    cached_ = true;
    cached_shrink_ = shrink_to_fit;
    cached_height_ = height;
    cached_text_ = shown;
    cached_size_ = px;
    cached_width_ = width;
    cached_bold_ = bold;
    cached_align_ = align;
  }
  // An empty result is cached as well, so it is not tried again until one of the inputs changes.
  if (!cache_.picture) return nullptr;
  const float w = cache_.picture->width() / scale, h = cache_.picture->height() / scale;
  float x = r.x + (r.w - w) / 2;
  if (align == Align::Left) x = r.x;
  if (align == Align::Right) x = r.x + r.w - w;
  placed = {x, r.y + (r.h - h) / 2, w, h};
  return &cache_;
}

bool Label::fits(const TextLayout& layout, const std::string& shown, float box_w, float box_h, bool wrapped) {
  if (!layout.picture) return true;
  // A box is made for its lines at the canvas's scale; at another the font's size and each
  // line's height round to whole pixels, a pixel a line at most.
  if (box_h > 0 && layout.picture->height() > box_h + std::max(1, layout.line_count)) return false;
  if (!wrapped && box_w > 0 && layout.picture->width() > box_w + 1) return false;
  for (const TextWord& w : layout.words) {
    // A word followed directly by more text was split between letters by the rasterizer, which
    // counts as not fitting; the end of the text counts as a blank.
    const char after = w.end < shown.size() ? shown[w.end] : ' ';
    if (after != ' ' && after != '\n' && after != '\r' && after != '\t') return false;
  }
  return true;
}

const TextLayout* Label::current_layout(Rect& placed, float& scale) const {
  // The determinant is the area scale, so a doubling both ways gives 4 and the root 2. The
  // absolute value is needed because flipping y makes it negative.
  scale = std::sqrt(std::fabs(engine().object_to_pixels(object()).determinant()));
  return layout_at(scale, placed);
}

float Label::text_height() const {
  Rect placed;
  float scale = 0;
  return current_layout(placed, scale) ? placed.h : 0;
}

void Label::draw(DrawList& list, const Affine& to_pixels, bool on_canvas) const {
  if (color.a <= 0) return;
  const float scale = std::sqrt(std::fabs(to_pixels.determinant()));
  Rect placed;
  const TextLayout* l = layout_at(scale, placed);
  if (!l) return;
  add_quad(list, to_pixels, placed, l->picture.get(),
           {0, 0, static_cast<float>(l->picture->width()), static_cast<float>(l->picture->height())}, color, material);
}

}  // namespace eng
