#pragma once
#include "platform/Component.h"
#include "platform/Math.h"

namespace eng {

// An orthographic camera: it shows 2 * size world units of height around its object's position.
class Camera : public Component {
 public:
  float orthographic_size = 5;
  Color background{0, 0, 0, 1};

  float aspect() const;                     // screen width / height
  Vec2 world_to_screen(Vec3 world) const;   // screen pixels, origin lower-left
  Vec3 screen_to_world(Vec2 screen) const;  // z = camera's z
  // Maps world space to screen pixels with origin top-left (for drawing) at a target size.
  Affine world_to_pixels(Vec2 target_size) const;
  const char* type_name() const override { return "Camera"; }
};

}  // namespace eng
