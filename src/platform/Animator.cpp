/*
 * Advances one named state at a time and writes its sampled tracks onto the object and its
 * children. Both play() and the transitions go through enter(), which only records the state, its
 * time and a pending flag; nothing moves on screen until the next animate(). Each animate()
 * settles the transitions first, then advances the clock, applies the pose and fires the events
 * passed over. The clock is never wrapped or clamped, so loops are counted from it and only the
 * time used for the pose is folded into the duration.
 */
#include "platform/Animator.h"

#include <cmath>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Log.h"
#include "platform/Object.h"

namespace eng {

// The first state added becomes the default unless one was set earlier; adding a name again
// replaces that state.
void Animator::add_state(AnimState state) {
  if (default_.empty()) default_ = state.name;
  std::string name = state.name;
  states_[name] = std::move(state);
}

// A state already entered by play() before this hook is kept.
void Animator::created() {
  if (current_.empty() && !default_.empty()) enter(default_, 0);
}

// The layer is ignored. Playing the current state again restarts it.
void Animator::play(const std::string& state, int, float normalized_time) {
  if (!states_.count(state)) {
    engine().log().warning("Animator of " + object().path() + " has no state " + state);
    return;
  }
  enter(state, normalized_time);
}

void Animator::enter(const std::string& name, float normalized_time) {
  current_ = name;
  // Indexing the map would insert an empty state for an unknown name, so play() and
  // try_transitions() check the name first. Half of a 2 second state starts at 1 second.
  time_ = normalized_time * states_[name].duration;
  pending_apply_ = true;
}

void Animator::set_bool(const std::string& name, bool value) { params_[name] = value; }

bool Animator::get_bool(const std::string& name) const {
  auto it = params_.find(name);
  return it != params_.end() && it->second;
}

float Animator::normalized_time() const {
  auto it = states_.find(current_);
  // Counts as finished, so code waiting for the end does not hang.
  if (it == states_.end() || it->second.duration <= 0) return 1;
  return time_ / it->second.duration;
}

float Animator::state_length() const {
  auto it = states_.find(current_);
  if (it == states_.end()) return 0;
  const float s = std::fabs(speed);
  // At speed 2 a 1 second state lasts 0.5; at speed 0 the plain duration avoids a division by
  // zero.
  return s > 0 ? it->second.duration / s : it->second.duration;
}

namespace {
// Keys must be in time order. Two keys at the same time make a jump: the earlier value holds at
// that instant, the later one just after.
float sample(const std::vector<AnimKey>& keys, float t) {
  if (keys.empty()) return 0;
  if (t <= keys.front().time) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      const AnimKey& a = keys[i - 1];
      const AnimKey& b = keys[i];
      const float span = b.time - a.time;
      return span <= 0 ? b.value : a.value + (b.value - a.value) * (t - a.time) / span;
    }
  }
  return keys.back().value;
}
}  // namespace

void Animator::apply(const AnimState& s, float t) {
  for (const AnimTrack& tr : s.tracks) {
    Object* target = tr.target.empty() ? &object() : object().find_child(tr.target);
    if (!target) continue;
    const float v = sample(tr.keys, t);
    // Read afresh for each track, so separate X and Y tracks on one target combine.
    Vec3 p = target->local_position();
    Vec3 sc = target->local_scale();
    switch (tr.property) {
      case AnimProperty::PositionX:
        p.x = v;
        target->set_local_position(p);
        break;
      case AnimProperty::PositionY:
        p.y = v;
        target->set_local_position(p);
        break;
      case AnimProperty::PositionZ:
        p.z = v;
        target->set_local_position(p);
        break;
      case AnimProperty::ScaleX:
        sc.x = v;
        target->set_local_scale(sc);
        break;
      case AnimProperty::ScaleY:
        sc.y = v;
        target->set_local_scale(sc);
        break;
      case AnimProperty::ScaleXY:
        sc.x = sc.y = v;
        target->set_local_scale(sc);
        break;
      case AnimProperty::Rotation:
        target->set_local_rotation(v);
        break;
      case AnimProperty::ColorR:
      case AnimProperty::ColorG:
      case AnimProperty::ColorB:
      case AnimProperty::ColorA:
        if (auto* g = target->get<Graphic>()) {
          float* f = tr.property == AnimProperty::ColorR   ? &g->color.r
                     : tr.property == AnimProperty::ColorG ? &g->color.g
                     : tr.property == AnimProperty::ColorB ? &g->color.b
                                                           : &g->color.a;
          *f = v;
        }
        break;
      case AnimProperty::Active:
        target->set_active(v > 0.5f);
        break;
      case AnimProperty::OrthographicSize:
        if (auto* c = target->get<Camera>()) c->orthographic_size = v;
        break;
      case AnimProperty::AnchorX:
        target->rect().anchor_min.x = target->rect().anchor_max.x = v;
        break;
    }
  }
}

void Animator::fire_events(const AnimState& s, float from, float to, bool include_from) {
  // Events in (from, to] of the state's time; a looping state repeats them every duration.
  for (const AnimEvent& ev : s.events) {
    auto due = [&](float t) { return (t > from && t <= to) || (include_from && t == from); };
    if (s.loop && s.duration > 0) {
      // Starts at the last repeat not after `from`. With duration 2, an event at 0.5 and a step
      // from 3.9 to 4.6, k starts at 1 (2.5, not due), then 4.5 fires and 6.5 ends the loop.
      for (float k = std::max(0.f, std::floor((from - ev.time) / s.duration));; k += 1) {
        const float t = ev.time + k * s.duration;
        if (t > to) break;
        if (due(t)) ev.call();
      }
    } else if (due(ev.time)) {
      ev.call();
    }
  }
}

bool Animator::try_transitions() {
  // The first match in the order added wins; a bool never set reads as false.
  for (const AnimTransition& t : transitions_) {
    if (t.to == current_) continue;
    if (!t.from.empty() && t.from != current_) continue;
    bool ok = true;
    for (auto& [name, want] : t.conditions) ok = ok && get_bool(name) == want;
    if (!ok) continue;
    if (t.exit_time >= 0 && normalized_time() < t.exit_time) continue;
    if (!states_.count(t.to)) continue;
    enter(t.to, 0);
    return true;
  }
  return false;
}

void Animator::animate(float dt) {
  if (current_.empty()) {
    if (default_.empty()) return;
    enter(default_, 0);
  }
  // Several transitions may chain in one frame; the limit of four stops states that lead to each
  // other from looping forever.
  for (int guard = 0; guard < 4 && try_transitions(); ++guard) {
  }
  auto it = states_.find(current_);
  if (it == states_.end()) return;
  const AnimState& s = it->second;
  // A state just entered shows its starting pose this frame and advances from the next. The
  // pose reached comes before the events, so one that switches state leaves that pose behind.
  const bool entered = pending_apply_;
  // Cleared before the events run, so a play() made by one of them keeps its own flag for the next
  // frame.
  pending_apply_ = false;
  const float from = time_;
  if (!entered) time_ += dt * speed;
  // At 5 seconds into a 2 second state, a looping one shows its pose at 1, any other holds its end
  // at 2.
  apply(s, s.loop && s.duration > 0 ? std::fmod(time_, s.duration) : std::min(time_, s.duration));
  fire_events(s, from, time_, entered);
}

}  // namespace eng
