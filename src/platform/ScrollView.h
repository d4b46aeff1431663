#pragma once
#include <functional>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/WidgetSupport.h"

namespace eng {

class Object;

// A scrolled list: dragging anywhere on it moves its content object (vertically unless told
// otherwise); on release the content keeps going and slows down; past an end it is pulled
// back (elastic) or stopped at the end (clamped). The mouse wheel moves it a step a notch,
// within its ends (a horizontal list takes the wheel's turn away from the player as a move to
// the left). The viewport is the visible window: the scroll view's own object unless set.
//
// Content position is the content's local position (pixels). Normalised positions: vertical
// 1 at the top of the list and 0 at its bottom; horizontal 0 at the left and 1 at the right.
class ScrollView : public Component {
 public:
  enum class Movement { Elastic, Clamped };
  Object* content = nullptr;
  Object* viewport = nullptr;
  bool vertical = true;
  bool horizontal = false;
  Movement movement = Movement::Elastic;
  float elasticity = 0.1f;  // seconds to settle back inside
  bool inertia = true;
  float deceleration_rate = 0.135f;  // velocity kept after one second
  float scroll_sensitivity = 1;
  float wheel_step = 120;  // pixels of the content's parent a notch of the wheel moves

  void stop_movement() { velocity_ = {0, 0}; }
  Vec2 velocity() const { return velocity_; }
  void set_velocity(Vec2 v) { velocity_ = v; }
  bool dragging() const { return dragging_; }

  Vec3 content_position() const;
  void set_content_position(Vec3 p);
  float vertical_normalized_position() const;
  void set_vertical_normalized_position(float t);
  float horizontal_normalized_position() const;
  void set_horizontal_normalized_position(float t);

  // Heard when the content moves (with the normalised position) and when a drag ends.
  int add_listener(std::function<void(Vec2)> fn) { return moved_.add(std::move(fn)); }
  void remove_listener(int token) { moved_.remove(token); }
  int add_drag_end_listener(std::function<void()> fn) { return drag_end_.add(std::move(fn)); }
  void remove_drag_end_listener(int token) { drag_end_.remove(token); }
  // Takes the wheel instead of the list's own step (a pager turns its pages); empty to give it back.
  void set_wheel_handler(std::function<void(Vec2 notches)> fn) { wheel_ = std::move(fn); }

  // Builds a plain scroll view under `parent`: a viewport and a content object anchored at
  // its top (vertical) or left (horizontal) edge, content_size big.
  static ScrollView& create(Object& parent, std::string name, Vec2 size, Vec2 content_size, bool vertical = true);

  unsigned pointer_events() const override { return kPointerDrag | kPointerScroll; }
  void begin_drag(PointerEvent& e) override;
  void drag(PointerEvent& e) override;
  void end_drag(PointerEvent& e) override;
  void scroll(PointerEvent& e) override;
  void every_frame() override;
  void enabled_changed(bool on) override;
  const char* type_name() const override { return "ScrollView"; }

 private:
  Object& view() const;
  Rect content_bounds() const;       // in the viewport's space
  Vec2 overshoot(Vec2 delta) const;  // how far the content is past its ends after moving by delta
  Vec2 pointer_in_parent(Vec2 screen) const;
  void move_to(Vec2 local_xy);
  void finish_drag();
  Vec2 normalized() const;

  bool dragging_ = false;
  Vec2 velocity_;
  Vec2 pointer_start_, content_start_;
  Vec2 previous_;  // content position at the last frame, for the drag velocity
  Vec2 spring_;    // smooth_damp speeds while pulled back
  Listeners<Vec2> moved_;
  Listeners<> drag_end_;
  std::function<void(Vec2)> wheel_;
};

}  // namespace eng
