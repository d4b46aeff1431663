#include "platform/Label.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Object.h"

namespace eng {

void Label::draw(DrawList& list, const Affine& to_pixels, bool on_canvas) const {
  TextRasterizer* rasterizer = engine().text_rasterizer();
  if (text.empty() || color.a <= 0 || !rasterizer) return;
  const Rect r = object().local_rect();
  // Render at the pixel size the screen shows, so text stays sharp at any window size.
  const float scale = std::sqrt(std::fabs(to_pixels.determinant()));
  const int px = std::max(1, static_cast<int>(font_size * scale + 0.5f));
  const int width = wrap ? static_cast<int>(r.w * scale) : 0;
  if (!cache_ || cached_text_ != text || cached_size_ != px || cached_width_ != width || cached_bold_ != bold) {
    cache_ = rasterizer->render(text, px, bold, width);
    cached_text_ = text;
    cached_size_ = px;
    cached_width_ = width;
    cached_bold_ = bold;
  }
  if (!cache_ || scale <= 0) return;
  const float w = cache_->width() / scale, h = cache_->height() / scale;
  float x = r.x + (r.w - w) / 2;
  if (align == Align::Left) x = r.x;
  if (align == Align::Right) x = r.x + r.w - w;
  const float y = r.y + (r.h - h) / 2;
  add_quad(list, to_pixels, {x, y, w, h}, cache_.get(),
           {0, 0, static_cast<float>(cache_->width()), static_cast<float>(cache_->height())}, color, material);
}

}  // namespace eng
