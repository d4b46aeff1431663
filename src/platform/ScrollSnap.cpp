/*
 * Turns the content of a ScrollView into a row of pages as wide as the view and brings it to rest
 * on one of them. Page i is in view when the content's x is -i times the page width. Buttons,
 * wheel and the end of a drag all lead to go_to_page(), which sets current_ and either jumps or
 * leaves the slide to every_frame(). bind() has to run before the view is used, so the entry
 * points call it and every_frame() repeats it to follow a replaced ScrollView.
 */
#include "platform/ScrollSnap.h"

#include <algorithm>
#include <cmath>

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/ScrollView.h"

namespace eng {

ScrollView* ScrollSnap::scroll() const { return object().get<ScrollView>(); }

Object* ScrollSnap::content() const {
  ScrollView* s = scroll();
  return s ? s->content : nullptr;
}

// Built anew at each call. Children about to be destroyed are left out, so a page index can differ
// from the child index.
std::vector<Object*> ScrollSnap::pages() const {
  std::vector<Object*> out;
  if (Object* c = content())
    for (size_t i = 0; i < c->child_count(); ++i)
      if (!c->child(i).doomed()) out.push_back(&c->child(i));
  return out;
}

int ScrollSnap::page_count() const { return static_cast<int>(pages().size()); }

Object* ScrollSnap::page(int index) const {
  const auto ps = pages();
  return index >= 0 && index < static_cast<int>(ps.size()) ? ps[index] : nullptr;
}

int ScrollSnap::current_page() const { return current_; }

float ScrollSnap::page_width() const {
  ScrollView* s = scroll();
  if (!s) return 0;
  Object& view = s->viewport ? *s->viewport : object();
  return view.rect_size().x;
}

float ScrollSnap::position_of(int index) const { return -static_cast<float>(index) * page_width(); }

int ScrollSnap::nearest_page() const {
  const float w = page_width();
  Object* c = content();
  const int n = page_count();
  if (!c || w <= 0 || n == 0) return 0;
  // At width 300 an x of -460 gives 1.53, so page 2. The clamp covers content pulled past either
  // end, and needs the check for no pages above it.
  return std::clamp(static_cast<int>(std::lround(-c->local_position().x / w)), 0, n - 1);
}

// Cheap to repeat: it returns at once while the ScrollView is the same. The old view's handlers
// capture this object, so they are taken off before the new view gets its own.
void ScrollSnap::bind() {
  ScrollView* s = scroll();
  if (s == bound_) return;
  if (bound_) {
    bound_->remove_drag_end_listener(drag_token_);
    bound_->set_wheel_handler({});
  }
  bound_ = s;
  if (!s) return;
  s->horizontal = true;
  s->vertical = false;
  drag_token_ = s->add_drag_end_listener([this] { snap_after_drag(); });
  s->set_wheel_handler([this](Vec2 notches) { wheel(notches); });
  layout();
}

void ScrollSnap::created() {
  bind();
  go_to_page(current_, false);
}

// The button listeners stay registered; clearing the flag is what makes them do nothing from here
// on.
void ScrollSnap::destroyed() {
  *alive_ = false;
  if (bound_) {
    bound_->remove_drag_end_listener(drag_token_);
    bound_->set_wheel_handler({});
  }
  bound_ = nullptr;
}

// Three pages in a view 300 wide make the content 900 wide, with pages at x 0, 300 and 600. The
// content's own position is left alone, so a caller that changes the width must place it again.
void ScrollSnap::layout() {
  ScrollView* s = scroll();
  Object* c = content();
  if (!s || !c) return;
  Object& view = s->viewport ? *s->viewport : object();
  const Vec2 size = view.rect_size();
  // every_frame() compares the view with this size to notice a resize.
  laid_size_ = size;
  const auto ps = pages();
  auto& cr = c->rect();
  cr.anchor_min = cr.anchor_max = cr.pivot = {0, 0.5f};
  cr.size_delta = {size.x * static_cast<float>(ps.size()), size.y};
  for (size_t i = 0; i < ps.size(); ++i) {
    auto& r = ps[i]->rect();
    r.anchor_min = r.anchor_max = r.pivot = {0, 0.5f};
    if (fit_pages) r.size_delta = size;
    ps[i]->set_local_position({size.x * static_cast<float>(i), 0, ps[i]->local_position().z});
  }
}

void ScrollSnap::add_page(Object& p) {
  bind();
  Object* c = content();
  if (!c) return;
  p.set_parent(c, false);
  layout();
  refresh_buttons();
}

// The page is not destroyed: it is returned inactive, as a child of this object, until the caller
// moves it.
Object* ScrollSnap::remove_page(int index) {
  bind();
  auto ps = pages();
  if (index < 0 || index >= static_cast<int>(ps.size())) return nullptr;
  Object* p = ps[index];
  p->set_active(false);
  p->set_parent(&object(), false);
  layout();
  // The list was made before the removal, hence the minus one. Removing the shown page when others
  // follow changes no index: the next page simply takes its place.
  const int n = static_cast<int>(ps.size()) - 1;
  if (ScrollView* s = scroll(); s && index < current_) {
    // The pages after the removed one moved one page left: follow them, so the page the
    // player sees stays in view.
    Vec3 pos = s->content_position();
    // Removing page 0 while page 2 is shown at width 300 moves x from -600 to -300, and current_
    // becomes 1.
    pos.x += page_width();
    s->set_content_position(pos);
    set_current(current_ - 1);
  } else if (current_ >= n) {
    go_to_page(std::max(0, n - 1));
  }
  refresh_buttons();
  return p;
}

// Any index is accepted and clamped. The page counts as current, and listeners hear of it, before
// the view has moved.
void ScrollSnap::go_to_page(int index, bool slide) {
  bind();
  const int n = page_count();
  index = n == 0 ? 0 : std::clamp(index, 0, n - 1);
  set_current(index);
  ScrollView* s = scroll();
  if (!s || !s->content) return;
  // Movement left over from a drag would otherwise carry the content away from the page.
  s->stop_movement();
  if (slide) {
    sliding_ = true;
  } else {
    sliding_ = false;
    Vec3 pos = s->content_position();
    pos.x = position_of(index);
    s->set_content_position(pos);
  }
  // Needed even when current_ did not change, because the number of pages may have.
  refresh_buttons();
}

void ScrollSnap::next_page() {
  if (current_ + 1 < page_count()) go_to_page(current_ + 1);
}

void ScrollSnap::previous_page() {
  if (current_ > 0) go_to_page(current_ - 1);
}

void ScrollSnap::set_buttons(Button* next, Button* previous) {
  next_ = next;
  previous_ = previous;
  // The buttons may outlive the pager (another object); they then do nothing.
  std::weak_ptr<bool> alive = alive_;
  if (next_)
    next_->add_listener([this, alive] {
      // The pointer has expired once the pager is freed; the flag covers the time between
      // destroyed() and then.
      if (alive.expired() || !*alive.lock()) return;
      next_actions_.call();
      next_page();
    });
  if (previous_)
    previous_->add_listener([this, alive] {
      if (alive.expired() || !*alive.lock()) return;
      previous_actions_.call();
      previous_page();
    });
  refresh_buttons();
}

void ScrollSnap::refresh_buttons() {
  const int n = page_count();
  if (next_) next_->set_interactable(current_ + 1 < n);
  if (previous_) previous_->set_interactable(current_ > 0);
}

void ScrollSnap::set_current(int index) {
  if (index == current_) return;
  current_ = index;
  refresh_buttons();
  page_changed_.call(current_);
}

void ScrollSnap::snap_after_drag() {
  ScrollView* s = scroll();
  if (!s) return;
  int target = nearest_page();
  // A quick swipe turns the page even when it has not been pulled halfway.
  const float v = s->velocity().x;
  // Speed counts only if the nearest page is still the one the drag began on, so a pull past
  // halfway is not turned twice. Negative speed moves the content left, to the next page;
  // go_to_page() clamps a step past the ends.
  if (target == drag_start_page_ && std::fabs(v) > swipe_speed) target += v < 0 ? 1 : -1;
  go_to_page(target);
}

void ScrollSnap::wheel(Vec2 notches) {
  // Notches of (0, -1) give 1 and turn forward, (0, 1) gives -1 and turns back. Only the sign
  // matters: three notches in one call turn one page.
  const float forward = notches.x - notches.y;
  if (forward > 0 && current_ + 1 < page_count()) {
    next_actions_.call();
    next_page();
  } else if (forward < 0 && current_ > 0) {
    previous_actions_.call();
    previous_page();
  }
}

void ScrollSnap::every_frame() {
  bind();
  ScrollView* s = scroll();
  Object* c = content();
  if (!s || !c) return;
  // A pager stretched over its canvas learns its size only once the canvas is laid out
  // (asking where it is on screen lays it out).
  if (laid_size_.x <= 0) engine().object_to_pixels(object());
  if (Object& view = s->viewport ? *s->viewport : object(); view.rect_size() != laid_size_) {
    layout();
    // The old x belongs to the old page width. During a drag the content is left to the player,
    // and the snap at its end puts it right.
    if (!s->dragging()) go_to_page(current_, false);
  }
  if (s->dragging()) {
    // Must come before set_current(), which changes current_ as the drag goes on;
    // snap_after_drag() needs the page it began on.
    if (!was_dragging_) drag_start_page_ = current_;
    was_dragging_ = true;
    sliding_ = false;
    set_current(nearest_page());
    return;
  }
  was_dragging_ = false;
  if (!sliding_) return;
  s->stop_movement();
  Vec3 pos = s->content_position();
  const float target = position_of(current_);
  const float dt = engine().delta_time();
  // Covers a share of the remaining way: at a factor of 0.25, 300 left becomes 225. The upper
  // limit of 1 keeps a long frame from overshooting.
  pos.x += (target - pos.x) * clampf(snap_speed * dt, 0, 1);
  // Shares of a shrinking distance would hardly ever end on the target, so the last half unit is
  // jumped.
  if (std::fabs(target - pos.x) < 0.5f) {
    pos.x = target;
    sliding_ = false;
  }
  s->set_content_position(pos);
}

}  // namespace eng
