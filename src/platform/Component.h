#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Routine.h"

namespace eng {

class Engine;
class Object;
struct PointerEvent;

// What pointer events a component handles (see Component::pointer_events).
enum PointerHandler : unsigned {
  kPointerDown = 1,
  kPointerUp = 2,
  kPointerClick = 4,
  kPointerDrag = 8,
  kPointerScroll = 16,
  // A press here lifts something that follows the pointer until the release (a brush, a stone):
  // the focus ring carries it, a click-to-drag click lifts it, and a cancel puts it back.
  kPointerCarry = 32
};

// Behaviour attached to a scene object. The engine calls the hooks in a fixed order:
//   created       when the object is first active in a live scene (after the whole scene or
//                 template is built), then enabled
//   first_frame   at the start of the component's first frame, before any every_frame of it
//   every_frame, then routines, then animators, then after_every_frame
//   destroyed     when it leaves (object destroyed at the end of a frame, or scene unloaded)
// Routines stop when the component is destroyed or its object leaves the active hierarchy.
class Component {
 public:
  virtual ~Component();
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Object& object() const { return *object_; }
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void set_enabled(bool on);
  // Enabled, and its object active in the hierarchy of a live scene.
  bool active_and_enabled() const;

  // Starts a routine now: it runs up to its first wait inside this call. The flag turns true
  // when the routine has finished or was stopped (null when it could not start).
  std::shared_ptr<bool> start(Routine routine);
  void stop_all_routines();
  size_t running_routines() const;
  // Delayed call by name: runs `fn` after `seconds` of frame time unless cancelled.
  void invoke(std::string name, float seconds, std::function<void()> fn);
  void cancel_invoke(const std::string& name);
  bool is_invoking(const std::string& name) const;

  Routine::Wait wait_seconds(float seconds) const;

  // Publishes this component through a static pointer; the pointer is cleared when the
  // component is destroyed, so nothing dangles after a scene change.
  template <class T>
  void publish(T*& slot) {
    T* self = static_cast<T*>(this);
    slot = self;
    clear_on_destroy_.push_back([&slot, self] {
      if (slot == self) slot = nullptr;
    });
  }

  // Hooks.
  virtual void created() {}
  virtual void first_frame() {}
  virtual void every_frame() {}
  virtual void after_every_frame() {}
  virtual void enabled_changed(bool on) {}
  virtual void destroyed() {}
  virtual void application_pause(bool paused) {}
  virtual void application_quit() {}
  virtual unsigned pointer_events() const { return 0; }
  virtual void pointer_down(PointerEvent&) {}
  virtual void pointer_up(PointerEvent&) {}
  virtual void pointer_click(PointerEvent&) {}
  virtual void begin_drag(PointerEvent&) {}
  virtual void drag(PointerEvent&) {}
  virtual void end_drag(PointerEvent&) {}
  // The mouse wheel over the object: delta is the turn in notches (x to the right, y away from
  // the player).
  virtual void scroll(PointerEvent&) {}
  // The lifted item goes back where it started, without effect: the pointer is let go with no
  // release over anything (the back key while it is carried). What it has already painted stays.
  virtual void put_back(PointerEvent&) {}
  // Animators advance in their own phase, after routines.
  virtual void animate(float dt) {}
  // A short type name for `print`.
  virtual const char* type_name() const { return "Component"; }

 private:
  friend class Object;
  friend class Engine;
  struct Running {
    Routine routine;
    std::string invoke_name;
    std::shared_ptr<bool> done;
    bool cancelled = false;
  };
  std::shared_ptr<bool> start_tracked(Routine routine, std::string invoke_name);
  void run_routines(bool end_of_frame_phase, long long frame);
  void step(Running& r, long long frame);
  void drop_routines();

  Object* object_ = nullptr;
  bool enabled_ = true;
  bool awake_ = false;
  bool started_ = false;
  bool was_active_ = false;  // last state reported through enabled_changed
  std::vector<std::unique_ptr<Running>> routines_;
  int running_depth_ = 0;
  std::vector<std::function<void()>> clear_on_destroy_;
};

}  // namespace eng
