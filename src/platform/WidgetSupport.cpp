/*
 * Helpers that widgets share for input checks, layout rectangles, tinting and eased motion. The
 * input check and the rectangle only read the object tree. The other two carry state between
 * calls: Tint keeps a graphic's untinted colour, and smooth_damp updates the velocity its caller
 * holds.
 */
#include "platform/WidgetSupport.h"

#include <algorithm>
#include <cmath>

#include "platform/Canvas.h"
#include "platform/Graphic.h"
#include "platform/Object.h"

namespace eng {

bool takes_input(const Object& o) {
  if (!o.live() || !o.active_in_hierarchy()) return false;
  // The innermost canvas with a receiver of its own decides; the engine's hit test agrees.
  for (const Object* p = &o; p; p = p->parent()) {
    const auto* canvas = p->get<Canvas>();
    // A disabled canvas is passed over even if it has a receiver, and the search goes on to its
    // parents.
    if (!canvas || !canvas->enabled()) continue;
    if (const auto* receiver = p->get<InputReceiver>()) return receiver->enabled();
  }
  return false;
}

Rect rect_in(const Object& o, const Object& space) {
  const Affine m = space.world_matrix().inverse() * o.world_matrix();
  const Rect r = o.local_rect();
  const Vec2 c[4] = {m.apply({r.x, r.y}), m.apply({r.x + r.w, r.y}), m.apply({r.x, r.y + r.h}),
                     m.apply({r.x + r.w, r.y + r.h})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  // Under rotation any corner can be the extreme one, so all four are compared.
  for (const Vec2& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

void Tint::apply(Graphic* g, Color t) {
  if (!g) return;
  // The base is taken only when the graphic changes, so tints never compound: base 0.8 under tint
  // 0.5 gives 0.4 on each call.
  if (g != known_) {
    known_ = g;
    base_ = g->color;
  }
  g->color = {base_.r * t.r, base_.g * t.g, base_.b * t.b, base_.a * t.a};
}

float smooth_damp(float current, float target, float& velocity, float smooth_time, float dt) {
  // Keeps the division below finite when the smoothing time is zero.
  smooth_time = std::max(0.0001f, smooth_time);
  const float omega = 2.f / smooth_time;
  const float x = omega * dt;
  const float k = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * k;
  float out = target + (change + temp) * k;
  // No overshoot past the target.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = 0;
  }
  return out;
}

}  // namespace eng
