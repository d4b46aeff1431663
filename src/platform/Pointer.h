#pragma once
#include <vector>

#include "platform/Math.h"

namespace eng {

class DrawListBuilder;
class Engine;
class Graphic;
class Object;

// Pointer dispatch: the backend queues raw events between frames; at the start of a frame
// they go, in order, to the objects under the pointer. One pointer. A release queued after a
// press waits for the next frame, so every press is held for at least one frame however fast
// the click (a poller of held() sees it) and still ends in its click. A press goes to the
// nearest object (the hit or a parent) that takes presses or clicks, a drag to the nearest
// that takes drags; a click needs the release over the pressed object, and a drag taken by
// another object cancels the press. The wheel goes to the nearest object under the pointer
// that takes it. A cancel ends a press as a release would, but with put_back instead of the
// click and the drop (the carried pointer's way back).
class PointerDispatch {
 public:
  PointerDispatch(const Engine& engine, const DrawListBuilder& draw);

  // Positions in screen pixels, origin lower-left.
  void down(Vec2 screen) { raw_.push_back({RawEvent::Down, screen, {}}); }
  void move(Vec2 screen) { raw_.push_back({RawEvent::Move, screen, {}}); }
  void up() { raw_.push_back({RawEvent::Up, position_, {}}); }
  // Lets go of a lifted item without a release: it hears put_back, the pointer returns to where
  // it went down, and nothing is clicked.
  void cancel() { raw_.push_back({RawEvent::Cancel, position_, {}}); }
  void scroll(Vec2 screen, Vec2 notches) { raw_.push_back({RawEvent::Scroll, screen, notches}); }
  // Sends the queued events (once a frame, before the components' frame hooks).
  void dispatch();

  // The topmost pointer target under a screen point on a canvas that takes input.
  Graphic* hit_test(Vec2 screen) const;
  // The object a press there would reach with one of `mask`'s events (the hit or a parent).
  Object* handler_at(Vec2 screen, unsigned mask) const;
  // Drops the press and the drag when their object is `gone` or inside it.
  void forget(const Object& gone);

  Vec2 position() const { return position_; }
  bool held() const { return held_; }
  bool went_down() const { return went_down_; }  // this frame
  bool went_up() const { return went_up_; }

 private:
  struct RawEvent {
    enum Kind { Down, Move, Up, Scroll, Cancel } kind;
    Vec2 pos;
    Vec2 notches;
  };
  // How far a press moves before it is a drag: a finger's wobble on a tall screen.
  float drag_threshold() const;

  const Engine& engine_;
  const DrawListBuilder& draw_;
  std::vector<RawEvent> raw_;
  Vec2 position_;
  bool held_ = false, went_down_ = false, went_up_ = false;
  Object* press_ = nullptr;  // receives up and click
  Object* drag_ = nullptr;   // receives drag events
  Object* carry_ = nullptr;  // lifted by the press: hears a cancel
  bool dragging_ = false;
  Vec2 press_pos_, last_pos_;
};

}  // namespace eng
