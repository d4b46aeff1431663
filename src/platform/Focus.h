#pragma once
#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace eng {

class DrawListBuilder;
class Engine;
class Object;
class PointerDispatch;

// Marks the control the focus ring lands on first when it is in reach (the cover's play button,
// the first level), while `now` says so (the open category); without one the ring starts on the
// control nearest the top-left corner.
class FocusStart : public Component {
 public:
  std::function<bool()> now;
  const char* type_name() const override { return "FocusStart"; }
};

// Play without a pointer. The arrows (a gamepad's d-pad, its left stick) move a ring between the
// controls a tap could reach now, to the nearest one that way; Enter, Space (A) presses the one
// in the ring with the press and release a tap sends. Where that control carries something (a
// brush, a stone), the press lifts it instead: the pointer stays down and the arrows carry it,
// faster the longer they are held, finely with Shift; Enter drops it and put_back() takes it home.
// Within a list the ring scrolls the list, and a pager's next item turns the page. The ring shows
// from the first key or stick and hides at the next mouse move or touch; a lifted item and its
// ring are kept whole on the screen.
class Focus {
 public:
  Focus(Engine& engine, PointerDispatch& pointer);

  // One frame's keys (pressed this frame, held now) and stick, before the pointer's events go.
  void step(float dt, const std::vector<int>& pressed, const std::function<bool(int)>& held, Vec2 stick);
  // The ring over every graphic, under the screen quads, as things stand at the frame's end.
  void draw(DrawListBuilder& draw);

  void hide() { shown_ = false; }
  bool shown() const { return shown_; }
  bool carrying() const { return carrying_; }
  // The lifted item goes back where it started, without effect (the pointer's cancel).
  void put_back();
  Object* focused() const { return focused_; }
  // Where the ring was drawn last (screen pixels, origin top-left; empty when it was not).
  Rect ring() const { return ring_; }
  void forget(const Object& gone);

 private:
  struct Candidate {
    Object* object;
    Rect rect;               // screen pixels, origin top-left
    Object* list = nullptr;  // the scroll view it lies in, if any
    bool hidden = false;     // out of the list's view: scrolled in when chosen
  };
  std::vector<Candidate> candidates() const;
  bool reachable(const Object& o) const;
  Object* first(const std::vector<Candidate>& all) const;
  void settle(const std::vector<Candidate>& all);
  void move(Vec2 direction);
  void scroll_into_view(const Candidate& c);
  void press();
  void carry(float dt, Vec2 direction, bool fine);
  Vec2 clamp_carried(Vec2 top_left) const;

  Engine& engine_;
  PointerDispatch& pointer_;
  Object* focused_ = nullptr;
  std::vector<Object*> history_;  // the controls pressed last, to go back to when a panel closes
  bool shown_ = false;
  bool carrying_ = false;
  Vec2 carried_;       // the carried pointer, top-left origin
  Vec2 carried_size_;  // the lifted control's size on the screen
  Rect ring_;
  float held_for_ = 0;   // seconds the carrying keys have been held
  int repeat_dir_ = -1;  // the direction held for the ring's repeat (0 right, 1 left, 2 up, 3 down)
  float repeat_in_ = 0;
};

}  // namespace eng
