/*
 * Queued raw pointer events become calls on components, using the draw list's record of what was
 * drawn where. A press hit-tests once and fixes separate targets for press, drag and carry, which
 * the moves and the release then use without searching again. Targets are found by climbing from
 * the hit object through its parents, and each event goes to that one object's matching
 * components. The stored targets are bare pointers, so forget() has to run while a departing
 * object's parent chain can still be walked.
 */
#include "platform/Pointer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/Canvas.h"
#include "platform/DrawList.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"

namespace eng {

namespace {
// Climbs from `o` itself upwards and stops at the first object with an enabled component that
// takes any event in `mask`. A null start gives null, so a miss needs no check by the caller.
Object* handler_for(Object* o, unsigned mask) {
  for (; o; o = o->parent())
    for (auto& c : o->components())
      if (c->enabled() && (c->pointer_events() & mask)) return o;
  return nullptr;
}

// Every matching component of the object hears the event, not just the first. The loop goes by
// index and reads the size again each round, since a handler may add components.
template <class Fn>
void send(Object* o, unsigned mask, PointerEvent& e, Fn fn) {
  if (!o || o->doomed()) return;
  e.target = o;
  for (size_t i = 0; i < o->components().size(); ++i) {
    Component* c = o->components()[i].get();
    if (c->active_and_enabled() && (c->pointer_events() & mask)) fn(*c, e);
  }
}
}  // namespace

PointerDispatch::PointerDispatch(const Engine& engine, const DrawListBuilder& draw) : engine_(engine), draw_(draw) {}

// Eight pixels is the floor: a screen 720 high would give 5.76 and uses 8, one 2000 high gives 16.
float PointerDispatch::drag_threshold() const { return std::max(8.f, engine_.screen_size().y * 0.008f); }

void PointerDispatch::forget(const Object& gone) {
  if (press_ && (press_ == &gone || press_->is_descendant_of(gone))) press_ = nullptr;
  if (drag_ && (drag_ == &gone || drag_->is_descendant_of(gone))) drag_ = nullptr;
  if (carry_ && (carry_ == &gone || carry_->is_descendant_of(gone))) carry_ = nullptr;
}

void PointerDispatch::dispatch() {
  went_down_ = went_up_ = false;
  // Taking the queue first means events that handlers queue during this call wait for the next
  // one.
  auto events = std::exchange(raw_, {});
  const float threshold = drag_threshold();
  bool pressed = false;
  for (size_t i = 0; i < events.size(); ++i) {
    const RawEvent& ev = events[i];
    if ((ev.kind == RawEvent::Up || ev.kind == RawEvent::Cancel) && pressed) {
      // The rest goes in front of anything handlers queued, so order holds. Down, Move, Up, Down
      // sends the first two now and the last two next time.
      raw_.insert(raw_.begin(), events.begin() + static_cast<long>(i), events.end());
      break;
    }
    PointerEvent e;
    e.position = ev.pos;
    e.press_position = press_pos_;
    e.delta = ev.pos - position_;
    switch (ev.kind) {
      case RawEvent::Down: {
        went_down_ = held_ = pressed = true;
        position_ = last_pos_ = press_pos_ = ev.pos;
        e.press_position = ev.pos;
        e.delta = {};
        Graphic* g = hit_test(ev.pos);
        Object* hit = g ? &g->object() : nullptr;
        press_ = handler_for(hit, kPointerDown);
        // An object that takes only clicks still becomes the press target; the send below then
        // reaches none of its components.
        if (!press_) press_ = handler_for(hit, kPointerClick);
        drag_ = handler_for(hit, kPointerDrag);
        carry_ = handler_for(hit, kPointerCarry);
        dragging_ = false;
        send(press_, kPointerDown, e, [](Component& c, PointerEvent& pe) { c.pointer_down(pe); });
        break;
      }
      case RawEvent::Move: {
        position_ = ev.pos;
        if (!held_) break;
        if (drag_ && !dragging_) {
          const Vec2 d = ev.pos - press_pos_;
          // Straight distance from the press point, not path length: 6 across and 8 up is 10
          // pixels. Once begun, a drag stays one even if the pointer comes back.
          if (std::sqrt(d.x * d.x + d.y * d.y) >= threshold) {
            dragging_ = true;
            send(drag_, kPointerDrag, e, [](Component& c, PointerEvent& pe) { c.begin_drag(pe); });
            // An object that takes both press and drag keeps its press, so a release over it still
            // clicks after the drag.
            if (press_ != drag_) {
              // A drag taken by another object (a scroll view) cancels the press.
              send(press_, kPointerUp, e, [](Component& c, PointerEvent& pe) { c.pointer_up(pe); });
              press_ = nullptr;
            }
          }
        }
        // The move that begins a drag also sends its first drag event.
        if (dragging_) send(drag_, kPointerDrag, e, [](Component& c, PointerEvent& pe) { c.drag(pe); });
        last_pos_ = ev.pos;
        break;
      }
      case RawEvent::Up: {
        went_up_ = true;
        held_ = false;
        Object* pressed = std::exchange(press_, nullptr);
        send(pressed, kPointerUp, e, [](Component& c, PointerEvent& pe) { c.pointer_up(pe); });
        if (pressed) {
          // up() stored its position when it was queued; position_ also includes moves dispatched
          // since then.
          Graphic* g = hit_test(position_);
          if (handler_for(g ? &g->object() : nullptr, kPointerClick) == pressed)
            send(pressed, kPointerClick, e, [](Component& c, PointerEvent& pe) { c.pointer_click(pe); });
        }
        if (dragging_) send(drag_, kPointerDrag, e, [](Component& c, PointerEvent& pe) { c.end_drag(pe); });
        drag_ = carry_ = nullptr;
        dragging_ = false;
        break;
      }
      case RawEvent::Cancel: {
        went_up_ = true;
        held_ = false;
        Object* pressed = std::exchange(press_, nullptr);
        Object* dragged = std::exchange(drag_, nullptr);
        send(std::exchange(carry_, nullptr), kPointerCarry, e, [](Component& c, PointerEvent& pe) { c.put_back(pe); });
        send(pressed, kPointerUp, e, [](Component& c, PointerEvent& pe) { c.pointer_up(pe); });
        if (dragging_) send(dragged, kPointerDrag, e, [](Component& c, PointerEvent& pe) { c.end_drag(pe); });
        dragging_ = false;
        // The next move's delta is thus measured from the press point.
        position_ = last_pos_ = press_pos_;
        break;
      }
      case RawEvent::Scroll: {
        Graphic* g = hit_test(ev.pos);
        e.delta = ev.notches;
        send(handler_for(g ? &g->object() : nullptr, kPointerScroll), kPointerScroll, e,
             [](Component& c, PointerEvent& pe) { c.scroll(pe); });
        break;
      }
    }
  }
}

Object* PointerDispatch::handler_at(Vec2 screen, unsigned mask) const {
  Graphic* g = hit_test(screen);
  return handler_for(g ? &g->object() : nullptr, mask);
}

Graphic* PointerDispatch::hit_test(Vec2 screen) const {
  const Camera* cam = engine_.main_camera();
  const auto visits = draw_.screen_visits(cam);
  // Visits are in pixels with y down, the pointer has y up: on a screen 1080 high, y 100 becomes
  // 980.
  const Vec2 px{screen.x, engine_.screen_size().y - screen.y};
  // Later visits are drawn over earlier ones, so the search runs backwards.
  for (auto it = visits.rbegin(); it != visits.rend(); ++it) {
    if (!it->canvas || !it->graphic->raycast_target) continue;
    if (it->clipped && !it->clip.contains(px)) continue;
    const auto* receiver = it->canvas->object().get<InputReceiver>();
    if (!receiver || !receiver->enabled()) continue;
    if (!it->on_canvas && !cam) continue;
    // Testing in the graphic's own space lets its bounds stay a plain rectangle however it is
    // placed on screen.
    const Vec2 local = it->to_pixels.inverse().apply(px);
    if (it->graphic->local_bounds(it->on_canvas).contains(local)) return const_cast<Graphic*>(it->graphic);
  }
  return nullptr;
}

}  // namespace eng
