#pragma once
#include <memory>
#include <random>
#include <vector>

#include "platform/Graphic.h"

namespace eng {

// A burst of sparkles at its object's position, at its object's scale, drawn in the normal
// sibling order (place it after what it should cover). Units are world units; on a canvas they
// are taken as 1/128 of the canvas (128 pixels per unit), so the same settings look alike.
class ParticleSystem : public Graphic {
 public:
  ParticleSystem() { raycast_target = false; }

  int count = 36;
  float lifetime = 0.9f, lifetime_jitter = 0.35f;  // seconds
  float speed_min = 1.2f, speed_max = 3.6f;        // units per second, in every direction
  float upward = 1.5f;                             // added to every particle's upward speed
  float gravity = -5.f;                            // units per second squared
  float drag = 1.2f;                               // per second
  float size_min = 0.14f, size_max = 0.32f;        // units
  float spin = 270.f;                              // degrees per second at most, either way
  std::vector<Color> colors{{1.f, 0.86f, 0.35f, 1}, {1.f, 0.55f, 0.75f, 1}, {1, 1, 1, 1}, {0.75f, 0.6f, 1.f, 1}};
  std::shared_ptr<Sprite> sprite;  // null: a built-in four-pointed sparkle

  // Starts a new burst (a running one keeps going alongside).
  void play();
  void stop() { particles_.clear(); }
  bool is_playing() const { return !particles_.empty(); }
  size_t alive() const { return particles_.size(); }

  void every_frame() override { advance(engine_delta()); }
  // Moves the particles on by `dt` seconds (the engine does it every frame).
  void advance(float dt);
  Rect local_bounds(bool) const override { return {}; }
  void draw(DrawList& list, const Affine& to_pixels, bool on_canvas) const override;
  const char* type_name() const override { return "ParticleSystem"; }

  // The built-in sparkle picture (white, soft edged), shared by every system.
  static std::shared_ptr<Sprite> sparkle();

 private:
  struct Particle {
    Vec2 pos, vel;
    float age, life, size, angle, spin;
    Color color;
  };
  float engine_delta() const;
  std::vector<Particle> particles_;
  std::minstd_rand rng_{12345};
};

}  // namespace eng
