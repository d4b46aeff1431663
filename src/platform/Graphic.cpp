/*
 * Turns rectangles in an object's local space into textured quads, and maps between world units
 * and screen pixels for an orthographic camera. An image chooses its rectangle and add_quad
 * transforms the corners and adds them to the draw list. The camera's screen conversions share one
 * scale and one view centre, which keeps them consistent with each other; points use a lower-left
 * origin, while the matrices flip y for a top-left one.
 */
#include "platform/Graphic.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Object.h"

namespace eng {
namespace {
// Clamping first keeps the cast in range, and the added half rounds: 0.5 becomes 128.
std::uint8_t to8(float v) { return static_cast<std::uint8_t>(clampf(v, 0, 1) * 255.f + 0.5f); }
}  // namespace

Rect Graphic::local_bounds(bool) const { return object().local_rect(); }

void Graphic::add_quad(DrawList& list, const Affine& m, Rect r, Texture* tex, Rect src, Color tint, Material material) {
  DrawItem item;
  item.texture = tex;
  item.color = {to8(tint.r), to8(tint.g), to8(tint.b), to8(tint.a)};
  item.material = material;
  float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
  if (tex && tex->width() > 0 && tex->height() > 0) {
    // Source pixels become fractions of the texture: 32 pixels from x 64 in a 128 wide texture run
    // from 0.5 to 0.75.
    u0 = src.x / tex->width();
    u1 = (src.x + src.w) / tex->width();
    v0 = src.y / tex->height();
    v1 = (src.y + src.h) / tex->height();
  }
  const Vec2 corners[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
  const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
  for (int i = 0; i < 4; ++i) {
    const Vec2 p = m.apply(corners[i]);
    item.v[i] = {p.x, p.y, us[i], vs[i]};
  }
  list.items.push_back(item);
}

Rect Image::local_bounds(bool on_canvas) const {
  if (!native || !sprite) return object().local_rect();
  const float k = on_canvas ? 1.f : 1.f / sprite->pixels_per_unit;
  // The pivot lands on the origin: a 100 by 50 sprite with pivot (50, 25) at 100 pixels per unit
  // spans (-0.5, -0.25) to (0.5, 0.25) off a canvas.
  return {-sprite->pivot.x * k, -sprite->pivot.y * k, sprite->rect.w * k, sprite->rect.h * k};
}

void Image::draw(DrawList& list, const Affine& to_pixels, bool on_canvas) const {
  if (color.a <= 0) return;
  if (!sprite) {
    if (!native) add_quad(list, to_pixels, object().local_rect(), nullptr, {}, color, material);
    return;
  }
  add_quad(list, to_pixels, local_bounds(on_canvas), sprite->texture.get(), sprite->rect, color, material);
}

float Camera::aspect() const {
  const Vec2 s = engine().screen_size();
  return s.y > 0 ? s.x / s.y : 1;
}

float Camera::pixels_per_unit() const {
  const Vec2 s = engine().screen_size();
  // The clamp below 1 keeps the divisor from reaching zero. With size 5 and overhang 0.1, 9 units
  // are kept; a 1000 pixel screen with inset 100 then gives 900 / 9 = 100 pixels per unit.
  const float kept = 2 * orthographic_size * (1 - std::clamp(overhang, 0.f, 0.99f));
  float k = (s.y - std::clamp(bottom_inset, 0.f, s.y)) / kept;
  if (fit_aspect > 0) k = std::min(k, s.x / (2 * orthographic_size * fit_aspect));
  return k;
}

Vec2 Camera::view_centre() const {
  // The kept part's lower edge on the inset's line; the view's middle lies above it by half the
  // view less the overhang.
  const Vec2 s = engine().screen_size();
  const float inset = std::clamp(bottom_inset, 0.f, s.y);
  const float ov = std::clamp(overhang, 0.f, 0.99f);
  return {s.x / 2, inset + orthographic_size * (1 - 2 * ov) * pixels_per_unit()};
}

Vec2 Camera::world_to_screen(Vec3 w) const {
  const Vec3 c = object().position();
  const Vec2 o = view_centre();
  const float k = pixels_per_unit();
  return {o.x + (w.x - c.x) * k, o.y + (w.y - c.y) * k};
}

Vec3 Camera::screen_to_world(Vec2 p) const {
  const Vec3 c = object().position();
  const Vec2 o = view_centre();
  const float k = pixels_per_unit();
  // Without a usable scale, as on a screen of no height, the camera's own position is the answer
  // instead of a division by zero.
  if (!(k > 0)) return c;
  return {c.x + (p.x - o.x) / k, c.y + (p.y - o.y) / k, c.z};
}

Affine Camera::world_to_screen_pixels() const {
  const Vec3 c = object().position();
  const Vec2 o = view_centre();
  const float k = pixels_per_unit();
  const float h = engine().screen_size().y;
  return {k, 0, 0, -k, o.x - c.x * k, h - o.y + c.y * k};
}

Affine Camera::world_to_pixels(Vec2 target) const {
  const Vec3 c = object().position();
  // Frames the full view height in the target, with no inset, overhang or width fit.
  const float k = target.y / (2 * orthographic_size);
  return {k, 0, 0, -k, target.x / 2 - c.x * k, target.y / 2 + c.y * k};
}

}  // namespace eng
