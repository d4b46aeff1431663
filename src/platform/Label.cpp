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
  if (!cached_ || cached_text_ != shown || cached_size_ != px || cached_width_ != width || cached_bold_ != bold ||
      cached_align_ != align) {
    cache_ = rasterizer->layout(shown, px, bold, width, align);
    cached_ = true;
    cached_text_ = shown;
    cached_size_ = px;
    cached_width_ = width;
    cached_bold_ = bold;
    cached_align_ = align;
  }
  if (!cache_.picture) return nullptr;
  const float w = cache_.picture->width() / scale, h = cache_.picture->height() / scale;
  float x = r.x + (r.w - w) / 2;
  if (align == Align::Left) x = r.x;
  if (align == Align::Right) x = r.x + r.w - w;
  placed = {x, r.y + (r.h - h) / 2, w, h};
  return &cache_;
}

const TextLayout* Label::current_layout(Rect& placed, float& scale) const {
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
