/*
 * Works out one point, the centre of an object's bounds in screen pixels, and tests it first
 * against the screen and then against the masks of the object's ancestors. The first test that
 * fails returns empty and gives the reason if asked; a point that passes is returned unchanged.
 */
#include "platform/TapPoint.h"

#include <algorithm>
#include <cstdio>

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Mask.h"
#include "platform/Object.h"

namespace eng {

namespace {

// The pixels a mask lets through: its rectangle's bounding box on the screen, as the draw
// list clips.
Rect mask_pixels(const Engine& engine, const Object& o) { return engine.object_to_pixels(o).bounds(o.local_rect()); }

std::string point(Vec2 p) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%.1f, %.1f)", p.x, p.y);
  return buf;
}

}  // namespace

std::optional<Vec2> tap_point(const Engine& engine, const Object& o, std::string* why) {
  // The walk starts at the object itself, so a Canvas on it counts too; the answer only affects a
  // graphic's local_bounds.
  bool on_canvas = false;
  for (const Object* p = &o; p; p = p->parent())
    if (p->get<Canvas>()) on_canvas = true;
  Rect r = o.local_rect();
  if (auto* g = o.get<Graphic>()) r = g->local_bounds(on_canvas);
  const Vec2 at = engine.object_to_pixels(o).apply({r.x + r.w / 2, r.y + r.h / 2});

  const auto refuse = [&](const std::string& reason) -> std::optional<Vec2> {
    if (why) *why = "\"" + o.name() + "\" cannot be tapped: its centre " + point(at) + " " + reason;
    return std::nullopt;
  };
  const Vec2 screen = engine.screen_size();
  if (!Rect{0, 0, screen.x, screen.y}.contains(at)) {
    char size[64];
    std::snprintf(size, sizeof size, "%.0f x %.0f", screen.x, screen.y);
    return refuse("is off the " + std::string(size) + " screen");
  }
  // Starts at the parent, so a mask on the object itself doesn't count; the nearest mask that
  // refuses is the one named.
  for (const Object* p = o.parent(); p; p = p->parent())
    if (auto* mask = p->get<Mask>(); mask && mask->enabled() && !mask_pixels(engine, *p).contains(at))
      return refuse("is clipped by the mask of \"" + p->name() + "\"");
  return at;
}

}  // namespace eng
