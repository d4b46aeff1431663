#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace eng {

class Object;

// What an animation track drives on its target object.
enum class AnimProperty {
  PositionX,
  PositionY,
  PositionZ,
  ScaleX,
  ScaleY,
  ScaleXY,
  Rotation,
  ColorR,
  ColorG,
  ColorB,
  ColorA,            // of the target's Graphic
  Active,            // > 0.5 active
  OrthographicSize,  // of the target's Camera
  AnchorX,           // both horizontal anchors of the target's rectangle (0 left edge, 1 right)
};

struct AnimKey {
  float time;  // seconds from the state's start
  float value;
};

struct AnimTrack {
  std::string target;  // path below the animator's object; "" is the object itself
  AnimProperty property;
  std::vector<AnimKey> keys;  // linear between keys, held before the first and after the last
};

struct AnimEvent {
  float time;
  std::function<void()> call;
};

struct AnimState {
  std::string name;
  float duration = 1;
  bool loop = false;
  std::vector<AnimTrack> tracks;
  std::vector<AnimEvent> events;
};

// A transition into `to` when every bool condition holds; from `from` ("" = any state other
// than `to`), optionally only once the current state's normalised time reaches exit_time.
struct AnimTransition {
  std::string from;
  std::string to;
  std::vector<std::pair<std::string, bool>> conditions;
  float exit_time = -1;  // < 0: no exit time
};

// Plays named states built by the scene, switched by play() or by bool parameters.
// Normalised time is elapsed time / duration and keeps growing past 1 (its whole part counts
// the loops), as code that asks "still animating?" expects.
class Animator : public Component {
 public:
  float speed = 1;

  void add_state(AnimState state);
  void add_transition(AnimTransition t) { transitions_.push_back(std::move(t)); }
  void set_default_state(std::string name) { default_ = std::move(name); }
  bool has_state(const std::string& name) const { return states_.count(name) > 0; }

  // Plays a state from a normalised time (0 = its start). Unknown names log a warning.
  void play(const std::string& state, int layer = 0, float normalized_time = 0);
  void set_bool(const std::string& name, bool value);
  bool get_bool(const std::string& name) const;

  const std::string& current_state() const { return current_; }
  bool is_in_state(const std::string& name) const { return current_ == name; }
  float normalized_time() const;
  // The current state's length in seconds at the animator's speed.
  float state_length() const;

  void created() override;
  void animate(float dt) override;
  const char* type_name() const override { return "Animator"; }

 private:
  void enter(const std::string& name, float normalized_time);
  void apply(const AnimState& s, float local_time);
  void fire_events(const AnimState& s, float from, float to, bool include_from);
  bool try_transitions();

  std::map<std::string, AnimState> states_;
  std::vector<AnimTransition> transitions_;
  std::map<std::string, bool> params_;
  std::string default_;
  std::string current_;
  float time_ = 0;  // seconds into the current state
  bool pending_apply_ = false;
};

}  // namespace eng
