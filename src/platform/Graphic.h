#pragma once
#include <memory>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Render.h"
#include "platform/Texture.h"

namespace eng {

// Something drawn for its object: the engine walks objects in sibling order and asks each
// enabled graphic of an active object to add its quads. Graphics with raycast_target catch
// the pointer (the topmost one under it wins).
class Graphic : public Component {
 public:
  Color color{1, 1, 1, 1};
  bool raycast_target = true;
  Material material = Material::None;

  // The area that catches the pointer, in the object's local space. `on_canvas` tells whether
  // local units are canvas pixels (else world units).
  virtual Rect local_bounds(bool on_canvas) const;
  // Adds quads; `to_pixels` maps local space to target pixels (origin top-left, y down).
  virtual void draw(DrawList& list, const Affine& to_pixels, bool on_canvas) const = 0;
  const char* type_name() const override { return "Graphic"; }

 protected:
  // A quad over `local` showing the texture pixels `src` (from the lower-left corner).
  static void add_quad(DrawList& list, const Affine& to_pixels, Rect local, Texture* tex, Rect src, Color tint,
                       Material material);
};

// A sprite drawn in its object's rectangle (stretched), or at the sprite's own size with the
// sprite's pivot on the object's origin (native: layers of a figure share one origin however
// each picture is trimmed). Objects outside any canvas draw their sprite natively at
// pixels_per_unit pixels per world unit.
class Image : public Graphic {
 public:
  std::shared_ptr<Sprite> sprite;
  bool native = false;

  void set_sprite(std::shared_ptr<Sprite> s) { sprite = std::move(s); }
  Rect local_bounds(bool on_canvas) const override;
  void draw(DrawList& list, const Affine& to_pixels, bool on_canvas) const override;
  const char* type_name() const override { return "Image"; }
};

}  // namespace eng
