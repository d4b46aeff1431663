#pragma once
#include "platform/Component.h"
#include "platform/Math.h"

namespace eng {

// An orthographic camera: its view is 2 * size world units high around its object's position.
// On the screen the view is fitted above the lowest `bottom_inset` pixels: its part above the
// lowest `overhang` share of its height stands on that line, centred side to side, as large as
// fits above it (as high as the screen there and, when `fit_aspect` is set, as wide as the
// screen at most for a view of that shape, width to height); the overhang lies over the inset,
// and the world around the view shows on the rest of the screen. A capture takes the plain
// view: its height is the target's, centred on it.
class Camera : public Component {
 public:
  float orthographic_size = 5;
  Color background{0, 0, 0, 1};
  float fit_aspect = 0;    // 0: the view is as wide as the screen
  float bottom_inset = 0;  // screen pixels
  float overhang = 0;      // 0 to 1

  float aspect() const;                     // screen width / height
  Vec2 world_to_screen(Vec3 world) const;   // screen pixels, origin lower-left
  Vec3 screen_to_world(Vec2 screen) const;  // z = camera's z
  // Screen pixels per world unit, as the view is fitted.
  float pixels_per_unit() const;
  // Maps world space to the screen's pixels with origin top-left (for drawing), as the view is
  // fitted; world_to_pixels does so for a target of that size (a capture), with the plain view.
  Affine world_to_screen_pixels() const;
  Affine world_to_pixels(Vec2 target_size) const;
  const char* type_name() const override { return "Camera"; }

 private:
  Vec2 view_centre() const;  // screen pixels, origin lower-left
};

}  // namespace eng
