#include "platform/Focus.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/Canvas.h"
#include "platform/DrawList.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Object.h"
#include "platform/Pointer.h"
#include "platform/ScrollSnap.h"
#include "platform/ScrollView.h"
#include "platform/Selectable.h"
#include "platform/TapPoint.h"

namespace eng {

namespace {

// Right, left, up, down, on the screen (origin top-left).
constexpr int kArrows[4] = {keys::Right, keys::Left, keys::Up, keys::Down};
constexpr Vec2 kDirections[4] = {{1, 0}, {-1, 0}, {0, -1}, {0, 1}};
// A stick pushed this far picks a direction; less than the dead zone is at rest.
constexpr float kStickPick = 0.5f, kStickDead = 0.15f;
// The ring's first repeat while a direction is held, then the next ones.
constexpr float kFirstRepeat = 0.4f, kRepeat = 0.15f;

bool takes_taps(const Object& o) {
  for (auto& c : o.components()) {
    if (!c->enabled()) continue;
    const unsigned events = c->pointer_events();
    if (events & kPointerCarry) return true;
    if (auto* s = dynamic_cast<const Selectable*>(c.get()); s && s->interactable() && (events & kPointerClick))
      return true;
  }
  return false;
}

bool on_a_canvas(const Object& o) {
  for (const Object* p = &o; p; p = p->parent())
    if (p->get<Canvas>()) return true;
  return false;
}

Vec2 centre(const Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

int direction_of(Vec2 stick) {
  if (std::fabs(stick.x) < kStickPick && std::fabs(stick.y) < kStickPick) return -1;
  if (std::fabs(stick.x) >= std::fabs(stick.y)) return stick.x > 0 ? 0 : 1;
  return stick.y > 0 ? 2 : 3;  // the stick's y points away from the player: up on the screen
}

}  // namespace

Focus::Focus(Engine& engine, PointerDispatch& pointer) : engine_(engine), pointer_(pointer) {}

void Focus::forget(const Object& gone) {
  auto inside = [&gone](const Object* o) { return o == &gone || o->is_descendant_of(gone); };
  if (focused_ && inside(focused_)) {
    focused_ = nullptr;
    // What it carried went with it (a scene change): the keys let go of the pointer.
    if (std::exchange(carrying_, false)) pointer_.up();
  }
  std::erase_if(history_, inside);
}

// What a player sees of a control: its picture as drawn, else its rectangle.
static Rect screen_rect(const Engine& engine, const Object& o) {
  const bool canvas = on_a_canvas(o);
  Rect r = o.local_rect();
  if (auto* g = o.get<Graphic>()) r = g->local_bounds(canvas);
  return engine.object_to_pixels(o).bounds(r);
}

bool Focus::reachable(const Object& o) const {
  if (!o.active_in_hierarchy() || o.doomed()) return false;
  const auto at = tap_point(engine_, o);
  if (!at) return false;
  const Vec2 screen{at->x, engine_.screen_size().y - at->y};
  return pointer_.handler_at(screen, kPointerClick | kPointerCarry) == &o;
}

std::vector<Focus::Candidate> Focus::candidates() const {
  std::vector<Candidate> out;
  std::vector<Object*> stack;
  const auto roots = engine_.roots();
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(*it);
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    if (!o->active_self() || o->doomed()) continue;
    for (size_t i = o->child_count(); i-- > 0;) stack.push_back(&o->child(i));
    if (!takes_taps(*o)) continue;
    Candidate c{o, screen_rect(engine_, *o)};
    for (Object* p = o->parent(); p && !c.list; p = p->parent())
      if (auto* sv = p->get<ScrollView>(); sv && sv->enabled() && sv->content && o->is_descendant_of(*sv->content))
        c.list = p;
    if (reachable(*o)) {
      out.push_back(c);
      continue;
    }
    // Out of its list's view: in reach once the list is scrolled to it, while the list itself is.
    if (!c.list) continue;
    auto* sv = c.list->get<ScrollView>();
    const Object& view = sv->viewport ? *sv->viewport : *c.list;
    const auto mid = tap_point(engine_, view);
    if (!mid) continue;
    Graphic* g = engine_.hit_test({mid->x, engine_.screen_size().y - mid->y});
    if (g && (&g->object() == c.list || g->object().is_descendant_of(*c.list))) {
      c.hidden = true;
      out.push_back(c);
    }
  }
  return out;
}

Object* Focus::first(const std::vector<Candidate>& all) const {
  // One that says it is the one now (the open category), then one that always is.
  for (bool asked : {true, false})
    for (const Candidate& c : all)
      if (auto* start = c.object->get<FocusStart>();
          start && !c.hidden && (asked ? start->now && start->now() : !start->now))
        return c.object;
  // Reading order: the topmost row, then its leftmost control.
  const float row = std::max(1.f, engine_.screen_size().y * 0.04f);
  const Candidate* best = nullptr;
  for (const Candidate& c : all) {
    if (c.hidden) continue;
    if (!best || std::floor(c.rect.y / row) < std::floor(best->rect.y / row) ||
        (std::floor(c.rect.y / row) == std::floor(best->rect.y / row) && c.rect.x < best->rect.x))
      best = &c;
  }
  return best ? best->object : nullptr;
}

// Keeps the ring on a control in reach: where it went out of reach (a panel closed over it, a
// scene change) the last control pressed that is in reach again, else the scene's first.
void Focus::settle(const std::vector<Candidate>& all) {
  auto listed = [&all](const Object* o) {
    return o && std::any_of(all.begin(), all.end(), [o](const Candidate& c) { return c.object == o; });
  };
  if (listed(focused_)) return;
  for (auto it = history_.rbegin(); it != history_.rend(); ++it)
    if (listed(*it)) {
      focused_ = *it;
      return;
    }
  focused_ = first(all);
}

void Focus::move(Vec2 dir) {
  const auto all = candidates();
  settle(all);
  if (!focused_) return;
  const auto self = std::find_if(all.begin(), all.end(), [this](const Candidate& c) { return c.object == focused_; });
  const Rect from = self->rect;
  const Vec2 at = centre(from);
  const Candidate* best = nullptr;
  float best_score = 0;
  auto consider = [&](bool same_list) {
    for (const Candidate& c : all) {
      if (c.object == focused_ || (same_list ? c.list != self->list : c.hidden)) continue;
      const Vec2 to = centre(c.rect);
      const float primary = (to.x - at.x) * dir.x + (to.y - at.y) * dir.y;
      const float extent = dir.x != 0 ? std::min(from.w, c.rect.w) : std::min(from.h, c.rect.h);
      if (primary <= 0.3f * extent) continue;
      // Across the way: the gap between the two spans, nothing for controls side by side.
      float gap = 0;
      if (dir.x != 0)
        gap = std::max({0.f, c.rect.y - (from.y + from.h), from.y - (c.rect.y + c.rect.h)});
      else
        gap = std::max({0.f, c.rect.x - (from.x + from.w), from.x - (c.rect.x + c.rect.w)});
      const float off = dir.x != 0 ? std::fabs(to.y - at.y) : std::fabs(to.x - at.x);
      const float score = primary + 2 * gap + 0.1f * off;
      if (!best || score < best_score) best = &c, best_score = score;
    }
  };
  if (self->list) consider(true);
  if (!best) consider(false);
  if (!best) return;
  focused_ = best->object;
  if (best->hidden) scroll_into_view(*best);
}

void Focus::scroll_into_view(const Candidate& c) {
  auto* sv = c.list->get<ScrollView>();
  if (auto* pager = c.list->get<ScrollSnap>()) {
    for (int i = 0; i < pager->page_count(); ++i)
      if (Object* page = pager->page(i); page && (c.object == page || c.object->is_descendant_of(*page))) {
        pager->go_to_page(i);
        return;
      }
    return;
  }
  if (!sv->content || !sv->content->parent()) return;
  const Rect view = screen_rect(engine_, sv->viewport ? *sv->viewport : *c.list);
  Vec2 d{0, 0};
  if (c.rect.x < view.x) d.x = view.x - c.rect.x;
  if (c.rect.x + c.rect.w > view.x + view.w) d.x = view.x + view.w - (c.rect.x + c.rect.w);
  if (c.rect.y < view.y) d.y = view.y - c.rect.y;
  if (c.rect.y + c.rect.h > view.y + view.h) d.y = view.y + view.h - (c.rect.y + c.rect.h);
  const Affine back = engine_.object_to_pixels(*sv->content->parent()).inverse();
  const Vec2 a = back.apply(centre(c.rect)), b = back.apply(centre(c.rect) + d);
  sv->stop_movement();
  const Vec3 p = sv->content_position();
  sv->set_content_position({p.x + (sv->horizontal ? b.x - a.x : 0), p.y + (sv->vertical ? b.y - a.y : 0), p.z});
}

void Focus::press() {
  const float h = engine_.screen_size().y;
  if (carrying_) {
    carrying_ = false;
    pointer_.move({carried_.x, h - carried_.y});
    pointer_.up();
    return;
  }
  const auto all = candidates();
  settle(all);
  if (!focused_) return;
  const auto at = tap_point(engine_, *focused_);
  if (!at) return;  // still scrolling into view
  // What a press opens closes again onto the control that opened it.
  std::erase(history_, focused_);
  history_.push_back(focused_);
  if (history_.size() > 8) history_.erase(history_.begin());
  const Vec2 screen{at->x, h - at->y};
  pointer_.move(screen);
  pointer_.down(screen);
  if (!pointer_.handler_at(screen, kPointerCarry)) {
    pointer_.up();
    return;
  }
  carrying_ = true;
  held_for_ = 0;
  carried_ = *at;
  const Rect r = screen_rect(engine_, *focused_);
  carried_size_ = {r.w, r.h};
}

void Focus::put_back() {
  if (!carrying_) return;
  carrying_ = false;
  pointer_.cancel();
}

// The lifted control's middle kept far enough inside the screen for the whole of it to show.
Vec2 Focus::clamp_carried(Vec2 p) const {
  const Vec2 s = engine_.screen_size();
  const float hx = std::min(carried_size_.x / 2, s.x / 4), hy = std::min(carried_size_.y / 2, s.y / 4);
  return {std::clamp(p.x, hx, s.x - hx), std::clamp(p.y, hy, s.y - hy)};
}

void Focus::carry(float dt, Vec2 dir, bool fine) {
  // Screen heights a second: slow at first for a short way, quicker the longer it is held.
  const float speed = fine ? 0.08f : std::min(0.9f, 0.25f + 0.45f * held_for_);
  const float h = engine_.screen_size().y;
  carried_ = clamp_carried({carried_.x + dir.x * speed * h * dt, carried_.y + dir.y * speed * h * dt});
  pointer_.move({carried_.x, h - carried_.y});
}

void Focus::step(float dt, const std::vector<int>& pressed, const std::function<bool(int)>& held, Vec2 stick) {
  auto went = [&pressed](int k) { return std::find(pressed.begin(), pressed.end(), k) != pressed.end(); };
  const bool activate = went(keys::Enter) || went(keys::Space) || went(keys::KeypadEnter);
  const int stick_dir = direction_of(stick);
  bool arrow = false, holding = false;
  for (int k : kArrows) arrow = arrow || went(k), holding = holding || held(k);
  holding = holding || (carrying_ && std::hypot(stick.x, stick.y) > kStickDead);
  if (!arrow && !activate && stick_dir < 0 && !holding) {
    if (repeat_dir_ >= 0 && !held(kArrows[repeat_dir_])) repeat_dir_ = -1;
    if (carrying_) held_for_ = 0;
    return;
  }
  shown_ = true;
  if (carrying_) {
    Vec2 d{0, 0};
    for (int i = 0; i < 4; ++i)
      if (went(kArrows[i]) || held(kArrows[i])) d = d + kDirections[i];
    if (std::hypot(stick.x, stick.y) > kStickDead) d = d + Vec2{stick.x, -stick.y};
    const float len = std::hypot(d.x, d.y);
    if (len > 0) {
      held_for_ += dt;
      const float k = std::min(1.f, len) / len;
      carry(dt, {d.x * k, d.y * k}, held(keys::LeftShift) || held(keys::RightShift));
    } else {
      held_for_ = 0;
    }
    if (activate) press();
    return;
  }
  int dir = -1;
  for (int i = 0; i < 4 && dir < 0; ++i)
    if (went(kArrows[i])) dir = i;
  if (dir < 0 && stick_dir >= 0 && stick_dir != repeat_dir_) dir = stick_dir;
  if (dir >= 0) {
    repeat_dir_ = dir;
    repeat_in_ = kFirstRepeat;
    move(kDirections[dir]);
  } else if (repeat_dir_ >= 0 && (held(kArrows[repeat_dir_]) || stick_dir == repeat_dir_)) {
    repeat_in_ -= dt;
    if (repeat_in_ <= 0) {
      repeat_in_ = kRepeat;
      move(kDirections[repeat_dir_]);
    }
  } else {
    repeat_dir_ = -1;
  }
  if (activate) press();
}

void Focus::draw(DrawListBuilder& draw) {
  ring_ = {};
  if (!shown_) return;
  Rect r;
  if (carrying_) {
    r = {carried_.x - carried_size_.x / 2, carried_.y - carried_size_.y / 2, carried_size_.x, carried_size_.y};
  } else {
    if (!focused_ || !reachable(*focused_)) settle(candidates());
    if (!focused_) return;
    r = screen_rect(engine_, *focused_);
  }
  const Vec2 s = engine_.screen_size();
  const float t = std::max(3.f, std::round(s.y * 0.0045f));
  // Around the control, not over it, and whole on the screen: at an edge of the screen it keeps
  // to the edge rather than moving over the control.
  const float x0 = std::max(0.f, r.x - 2 * t), y0 = std::max(0.f, r.y - 2 * t);
  const float x1 = std::min(s.x, r.x + r.w + 2 * t), y1 = std::min(s.y, r.y + r.h + 2 * t);
  if (x1 - x0 < 4 * t || y1 - y0 < 4 * t) return;
  r = {x0, y0, x1 - x0, y1 - y0};
  ring_ = r;
  auto frame = [&](Rect f, float w, Color c) {
    // Screen quads count from the lower-left corner.
    const float bottom = s.y - (f.y + f.h);
    draw.add_ring_quad({f.x, bottom, f.w, w}, c);
    draw.add_ring_quad({f.x, bottom + f.h - w, f.w, w}, c);
    draw.add_ring_quad({f.x, bottom + w, w, f.h - 2 * w}, c);
    draw.add_ring_quad({f.x + f.w - w, bottom + w, w, f.h - 2 * w}, c);
  };
  frame(r, t, {0.25f, 0.05f, 0.2f, 0.9f});
  frame({r.x + t, r.y + t, r.w - 2 * t, r.h - 2 * t}, t, {1, 0.85f, 0.25f, 1});
}

}  // namespace eng
