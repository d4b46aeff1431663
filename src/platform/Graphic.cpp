/*
 * Turns sprites into textured quads for a DrawList and converts between world, screen and target
 * pixels for an orthographic camera. Image::draw takes a sprite's rectangle from local_bounds, and
 * add_quad maps its corners with the caller's transform. The Camera conversions share one scale:
 * the height in pixels divided by twice orthographic_size.
 */
#include "platform/Graphic.h"

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Object.h"

namespace eng {
namespace {
std::uint8_t to8(float v) { return static_cast<std::uint8_t>(clampf(v, 0, 1) * 255.f + 0.5f); }
}  // namespace

Rect Graphic::local_bounds(bool) const { return object().local_rect(); }

void Graphic::add_quad(DrawList& list, const Affine& m, Rect r, Texture* tex, Rect src, Color tint, Material material) {
  DrawItem item;
  item.texture = tex;
  item.color = {to8(tint.r), to8(tint.g), to8(tint.b), to8(tint.a)};
  item.material = material;
  float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
  // Without a usable texture the coordinates stay 0 to 1, and no division by a zero size happens.
  if (tex && tex->width() > 0 && tex->height() > 0) {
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
  // At 100 pixels per unit, a sprite 200 pixels wide with pivot x 50 spans -0.5 to 1.5 world
  // units.
  const float k = on_canvas ? 1.f : 1.f / sprite->pixels_per_unit;
  return {-sprite->pivot.x * k, -sprite->pivot.y * k, sprite->rect.w * k, sprite->rect.h * k};
}

void Image::draw(DrawList& list, const Affine& to_pixels, bool on_canvas) const {
  if (color.a <= 0) return;
  if (!sprite) {
    // A stretched image without a sprite becomes a plain coloured rectangle; a native one has no
    // size to take and adds nothing.
    if (!native) add_quad(list, to_pixels, object().local_rect(), nullptr, {}, color, material);
    return;
  }
  add_quad(list, to_pixels, local_bounds(on_canvas), sprite->texture.get(), sprite->rect, color, material);
}

float Camera::aspect() const {
  const Vec2 s = engine().screen_size();
  return s.y > 0 ? s.x / s.y : 1;
}

Vec2 Camera::world_to_screen(Vec3 w) const {
  const Vec2 s = engine().screen_size();
  const Vec3 c = object().position();
  const float k = s.y / (2 * orthographic_size);
  return {s.x / 2 + (w.x - c.x) * k, s.y / 2 + (w.y - c.y) * k};
}

Vec3 Camera::screen_to_world(Vec2 p) const {
  const Vec2 s = engine().screen_size();
  const Vec3 c = object().position();
  const float k = s.y / (2 * orthographic_size);
  return {c.x + (p.x - s.x / 2) / k, c.y + (p.y - s.y / 2) / k, c.z};
}

Affine Camera::world_to_pixels(Vec2 target) const {
  const Vec3 c = object().position();
  const float k = target.y / (2 * orthographic_size);
  // Target y runs downwards, hence -k. At height 1080 and size 5, k is 108, so a point one unit
  // above the camera lands at 540 - 108 = 432.
  return {k, 0, 0, -k, target.x / 2 - c.x * k, target.y / 2 + c.y * k};
}

}  // namespace eng
