/*
 * Paints square dabs into a copy of a texture and can bring the original pixels back. Each frame
 * turns the pointer's share of the screen into a pixel, skips it if it is the last one processed,
 * and passes a corner shifted by half the tool's size to Square.
 */
#include "painting/Paint.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Object.h"

namespace game {

void paint::created() {
  if (!original) original = std::make_shared<eng::Texture>(400, 300);
  brush = 6;
  erase = 20;
  drawcolor = {255, 0, 0, 255};
  // Painting goes into a copy, so `original` keeps the pixels that erasing reads.
  myimage = eng::Texture::copy_of(*original);
  myimage->name = "paint";
  myimage->point_filter = true;
  if (auto* img = object().get<eng::Image>()) img->sprite = eng::Sprite::whole(myimage, {0, 0});
}

void paint::Square(int size, bool restore) {
  const int w = myimage->width(), h = myimage->height();
  // These start crossed, so a square wholly outside the texture applies no rows.
  int low = h, high = -1;
  for (int i = 1; i <= size; ++i)
    for (int j = 1; j <= size; ++j) {
      const int x = px + i, y = py + j;
      if (x < 0 || x >= w || y < 0 || y >= h) continue;
      myimage->set_pixel(x, y, restore ? original->pixel(x, y) : drawcolor);
      low = std::min(low, y);
      high = std::max(high, y);
    }
  // The end row is exclusive: a square of 6 with py 10 fills rows 11 to 16 and applies 11 up to
  // 17.
  if (high >= low) myimage->apply_rows(low, high + 1);
}

void paint::every_frame() {
  if (!myimage) return;
  const eng::Vec2 screen = engine().screen_size();
  sw = static_cast<int>(screen.x);
  sh = static_cast<int>(screen.y);
  if (sw <= 0 || sh <= 0) return;
  const eng::Vec2 pointer = engine().pointer_position();
  mx = pointer.x / sw;
  my = pointer.y / sh;
  // Halves round to even.
  px = static_cast<int>(std::nearbyint(mx * myimage->width()));
  py = static_cast<int>(std::nearbyint(my * myimage->height())) - 1;
  if (oldp && oldp->first == px && oldp->second == py) return;
  oldp = std::make_pair(px, py);
  if (engine().pointer_held()) {
    const int shift = static_cast<int>(std::nearbyint(brush * 0.5f));
    px -= shift;
    py -= shift;
    Square(brush, false);
  }
  if (secondaryHeld) {
    const int shift = static_cast<int>(std::nearbyint(erase * 0.5f));
    px -= shift;
    py -= shift;
    Square(erase, true);
  }
}

}  // namespace game
