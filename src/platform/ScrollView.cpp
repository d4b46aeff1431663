/*
 * Moves a content object under a viewport in answer to drags, the wheel and direct position calls,
 * and tells listeners the normalised position. begin_drag records where the pointer and the
 * content were, drag places the content relative to that start, and every_frame measures the speed
 * meanwhile, then lets the content coast or brings it back after release. The ends come from
 * overshoot, which gives the correction that would put the content back inside. velocity_ and
 * spring_ carry the motion between frames, and a fling passes from the first to the second beyond
 * an elastic end.
 */
#include "platform/ScrollView.h"

#include <cmath>
#include <string>

#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Mask.h"
#include "platform/Object.h"

namespace eng {
namespace {
// How far an overstretched list shows itself past its end: less and less as it is pulled.
float rubber(float over, float view_size) {
  // The result approaches view_size but stays below it: in a view of 500, a pull of 100 shows as
  // about 50 and one of 1000 as about 262.
  if (view_size <= 0) return over;
  return (1.f - 1.f / (std::fabs(over) * 0.55f / view_size + 1.f)) * view_size * (over < 0 ? -1.f : 1.f);
}
}  // namespace

ScrollView& ScrollView::create(Object& parent, std::string name, Vec2 size, Vec2 content_size, bool vertical) {
  Object& o = parent.add_child(std::move(name));
  o.rect().size_delta = size;
  o.add<Image>().color = {1, 1, 1, 0};  // catches the pointer over the empty parts
  Object& port = o.add_child("Viewport");
  port.rect().anchor_min = {0, 0};
  port.rect().anchor_max = {1, 1};
  port.rect().size_delta = {0, 0};
  port.add<Mask>();
  Object& content = port.add_child("Content");
  auto& r = content.rect();
  // The pivot sits on the anchored edge, so a later change of size along the scrolled axis moves
  // only the far end.
  r.anchor_min = r.anchor_max = r.pivot = vertical ? Vec2{0.5f, 1} : Vec2{0, 0.5f};
  r.size_delta = content_size;
  auto& s = o.add<ScrollView>();
  s.content = &content;
  s.viewport = &port;
  s.vertical = vertical;
  s.horizontal = !vertical;
  return s;
}

Object& ScrollView::view() const { return viewport ? *viewport : object(); }

Vec3 ScrollView::content_position() const { return content ? content->local_position() : Vec3{}; }

void ScrollView::set_content_position(Vec3 p) {
  if (!content) return;
  content->set_local_position(p);
  previous_ = p.xy();
  moved_.call(normalized());
}

Rect ScrollView::content_bounds() const { return rect_in(*content, view()); }

// The result is the correction to add, not the excess: content 30 past the left end gives -30.
// Content no bigger than the viewport is held at the left or the top, whichever way it strayed.
Vec2 ScrollView::overshoot(Vec2 delta) const {
  if (!content) return {};
  const Rect c = content_bounds(), v = view().local_rect();
  Vec2 off;
  if (horizontal) {
    const float lo = c.x + delta.x, hi = lo + c.w;
    if (c.w <= v.w || lo > v.x)
      off.x = v.x - lo;
    else if (hi < v.x + v.w)
      off.x = v.x + v.w - hi;
  }
  if (vertical) {
    const float lo = c.y + delta.y, hi = lo + c.h;
    if (c.h <= v.h || hi < v.y + v.h)
      off.y = v.y + v.h - hi;
    else if (lo > v.y)
      off.y = v.y - lo;
  }
  // From the viewport's space into the space the content's position is in.
  if (Object* p = content->parent(); p && p != &view()) {
    // apply_vector, because this is a distance: only the turn and scale between the two spaces
    // matter, not their origins.
    const Affine m = p->world_matrix().inverse() * view().world_matrix();
    off = m.apply_vector(off);
  }
  return off;
}

Vec2 ScrollView::pointer_in_parent(Vec2 screen) const {
  Object* p = content->parent();
  return p ? engine().screen_to_local(*p, screen) : screen;
}

// Needs content to be set. A locked axis keeps its coordinate, and listeners hear nothing when the
// position stays the same.
void ScrollView::move_to(Vec2 xy) {
  const Vec3 p = content->local_position();
  if (!horizontal) xy.x = p.x;
  if (!vertical) xy.y = p.y;
  if (xy.x == p.x && xy.y == p.y) return;
  content->set_local_position({xy.x, xy.y, p.z});
  moved_.call(normalized());
}

void ScrollView::begin_drag(PointerEvent& e) {
  if (!content || !active_and_enabled() || !takes_input(object())) return;
  dragging_ = true;
  velocity_ = spring_ = {0, 0};
  pointer_start_ = pointer_in_parent(e.position);
  content_start_ = content->local_position().xy();
  // Without this the first frame of the drag would count earlier movement as pointer speed.
  previous_ = content_start_;
}

void ScrollView::drag(PointerEvent& e) {
  if (!dragging_) return;
  if (!takes_input(object()) || !content) {
    finish_drag();
    velocity_ = {0, 0};
    return;
  }
  // Measured from the start of the drag rather than the last event, so corrections at the ends do
  // not add up.
  Vec2 target = content_start_ + (pointer_in_parent(e.position) - pointer_start_) * scroll_sensitivity;
  const Vec2 off = overshoot(target - content->local_position().xy());
  if (movement == Movement::Clamped) {
    target = target + off;
  } else {
    const Rect v = view().local_rect();
    // Takes the whole excess away and gives the softened part back: 100 too far in a view 500 wide
    // has off.x -100, so the target changes by about -50.5 and 49.5 stays visible.
    if (off.x != 0) target.x += off.x - rubber(off.x, v.w);
    if (off.y != 0) target.y += off.y - rubber(off.y, v.h);
  }
  move_to(target);
}

void ScrollView::end_drag(PointerEvent&) { finish_drag(); }

void ScrollView::scroll(PointerEvent& e) {
  if (!content || dragging_ || !active_and_enabled() || !takes_input(object())) return;
  e.used = true;
  if (wheel_) {
    wheel_(e.delta);
    return;
  }
  // Away from the player shows what is above (or, in a list that only runs sideways, to the left).
  const Vec2 d = horizontal && !vertical ? Vec2{(e.delta.y - e.delta.x) * wheel_step, 0}
                                         : Vec2{-e.delta.x * wheel_step, -e.delta.y * wheel_step};
  Vec2 target = content->local_position().xy() + d;
  // The wheel stops at the ends even when movement is Elastic.
  target = target + overshoot(target - content->local_position().xy());
  velocity_ = spring_ = {0, 0};
  move_to(target);
  previous_ = content->local_position().xy();
}

void ScrollView::finish_drag() {
  if (!dragging_) return;
  // Cleared before the call, so listeners see dragging() as false and a second end does not notify
  // them again.
  dragging_ = false;
  drag_end_.call();
}

void ScrollView::enabled_changed(bool on) {
  if (on) return;
  // Drag end listeners are not called here, and a later end_drag finds nothing to finish.
  dragging_ = false;
  velocity_ = spring_ = {0, 0};
}

void ScrollView::every_frame() {
  if (!content) return;
  const float dt = engine().delta_time();
  if (dt <= 0) return;
  // Stretched over a canvas that has not been laid out yet (nothing drawn or touched so
  // far): asking where it is on screen lays it out. Without a size there are no ends.
  if (Vec2 size = view().rect_size(); size.x <= 0 || size.y <= 0) {
    engine().object_to_pixels(object());
    size = view().rect_size();
    if (size.x <= 0 || size.y <= 0) return;
  }
  Vec2 pos = content->local_position().xy();
  if (dragging_) {
    if (inertia) {
      const Vec2 now = (pos - previous_) * (1.f / dt);
      // Smooths out uneven pointer events: at 60 frames a second a sixth of the difference is
      // taken, so a jump from rest to 600 gives 100 first. From a tenth of a second up, the new
      // speed is taken whole.
      velocity_ = velocity_ + (now - velocity_) * clampf(dt * 10, 0, 1);
    }
    previous_ = pos;
    return;
  }
  const Vec2 off = overshoot({0, 0});
  const bool axis_on[2] = {horizontal, vertical};
  float* p[2] = {&pos.x, &pos.y};
  float* v[2] = {&velocity_.x, &velocity_.y};
  float* s[2] = {&spring_.x, &spring_.y};
  const float o[2] = {off.x, off.y};
  for (int a = 0; a < 2; ++a) {
    if (!axis_on[a]) {
      *v[a] = 0;
      continue;
    }
    if (movement == Movement::Elastic && o[a] != 0) {
      // Pulled back inside; a fling into the end is absorbed by the spring.
      if (*s[a] == 0) *s[a] = *v[a];
      // Since o is a correction, this is where the content rests against its end.
      const float inside = *p[a] + o[a];
      *p[a] = smooth_damp(*p[a], inside, *s[a], elasticity, dt);
      *v[a] = 0;
      if (std::fabs(inside - *p[a]) < 0.01f) {
        *p[a] = inside;
        *s[a] = 0;
      }
    } else {
      *s[a] = 0;
      // The power of dt makes the slowdown independent of frame rate: at a rate of 0.135, a speed
      // of 1000 is 135 after one second.
      if (inertia) {
        *v[a] *= std::pow(deceleration_rate, dt);
        if (std::fabs(*v[a]) < 1) *v[a] = 0;
        *p[a] += *v[a] * dt;
      } else {
        *v[a] = 0;
      }
    }
  }
  if (movement == Movement::Clamped) {
    // pos is not applied yet, so the step is passed as a delta and the content never shows past
    // its end.
    const Vec2 after = overshoot(pos - content->local_position().xy());
    if (after.x != 0) velocity_.x = 0;
    if (after.y != 0) velocity_.y = 0;
    pos = pos + after;
  }
  move_to(pos);
  previous_ = pos;
}

Vec2 ScrollView::normalized() const { return {horizontal_normalized_position(), vertical_normalized_position()}; }

float ScrollView::vertical_normalized_position() const {
  if (!content) return 0;
  const Rect c = content_bounds(), v = view().local_rect();
  // There is no range to divide by when the content fits, so the answer is one end or the other.
  if (c.h <= v.h) return c.y > v.y ? 1.f : 0.f;
  return (v.y - c.y) / (c.h - v.h);
}

float ScrollView::horizontal_normalized_position() const {
  if (!content) return 0;
  const Rect c = content_bounds(), v = view().local_rect();
  if (c.w <= v.w) return v.x > c.x ? 1.f : 0.f;
  return (v.x - c.x) / (c.w - v.w);
}

void ScrollView::set_vertical_normalized_position(float t) {
  if (!content) return;
  const Rect c = content_bounds(), v = view().local_rect();
  // At t = 1, content 1000 high in a view of 400 has its bottom 600 below the view's, which lines
  // up the tops.
  const float want = v.y - clampf(t, 0, 1) * std::fmax(0.f, c.h - v.h);
  Vec2 d{0, want - c.y};
  if (Object* p = content->parent(); p && p != &view())
    d = (p->world_matrix().inverse() * view().world_matrix()).apply_vector(d);
  const Vec3 pos = content->local_position();
  content->set_local_position({pos.x, pos.y + d.y, pos.z});
  // Keeps a jump made during a drag out of the measured speed; velocity_ itself is left alone, so
  // a fling carries on from the new place.
  previous_ = content->local_position().xy();
  moved_.call(normalized());
}

void ScrollView::set_horizontal_normalized_position(float t) {
  if (!content) return;
  const Rect c = content_bounds(), v = view().local_rect();
  const float want = v.x - clampf(t, 0, 1) * std::fmax(0.f, c.w - v.w);
  Vec2 d{want - c.x, 0};
  if (Object* p = content->parent(); p && p != &view())
    d = (p->world_matrix().inverse() * view().world_matrix()).apply_vector(d);
  const Vec3 pos = content->local_position();
  content->set_local_position({pos.x + d.x, pos.y, pos.z});
  previous_ = content->local_position().xy();
  moved_.call(normalized());
}

}  // namespace eng
