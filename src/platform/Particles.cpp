/*
 * Simulates and draws bursts of short-lived quads around their object. play() appends particles to
 * one shared list, advance() ages and moves them and drops those whose life is over, and draw()
 * only reads the list, deriving size and opacity from age. Positions are relative to the object
 * and are placed by the matrix given to draw(), so a moving object carries its running bursts
 * along.
 */
#include "platform/Particles.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"

namespace eng {

float ParticleSystem::engine_delta() const { return engine().delta_time(); }

std::shared_ptr<Sprite> ParticleSystem::sparkle() {
  // Painted on the first call only; later calls hand out the same picture.
  static const std::shared_ptr<Sprite> shared = [] {
    constexpr int n = 32;
    auto tex = std::make_shared<Texture>(n, n);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        // Pixel centres mapped to -1..1: column 0 gives 0.5 / 32 * 2 - 1 = -0.96875, so the star
        // sits evenly about the middle.
        const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
        const float r = std::sqrt(dx * dx + dy * dy);
        // A star of two thin crossed beams over a soft round glow.
        const float beams = std::max(std::max(0.f, 1 - std::abs(dx) * 9) * std::max(0.f, 1 - std::abs(dy)),
                                     std::max(0.f, 1 - std::abs(dy) * 9) * std::max(0.f, 1 - std::abs(dx)));
        const float glow = std::max(0.f, 1 - r * 1.6f);
        const float a = std::clamp(beams + glow * glow * 1.4f, 0.f, 1.f);
        tex->set_pixel(x, y, {255, 255, 255, static_cast<std::uint8_t>(a * 255 + 0.5f)});
      }
    tex->name = "(sparkle)";
    return Sprite::whole(tex, {n / 2.f, n / 2.f});
  }();
  return shared;
}

void ParticleSystem::play() {
  std::uniform_real_distribution<float> unit(0, 1);
  auto between = [&](float a, float b) { return a + (b - a) * unit(rng_); };
  for (int i = 0; i < count; ++i) {
    Particle p;
    const float dir = between(0, 6.2831853f);
    const float speed = between(speed_min, speed_max);
    p.pos = {0, 0};
    p.vel = {std::cos(dir) * speed, std::sin(dir) * speed + upward};
    p.age = 0;
    // The floor keeps life above zero, since draw() divides by it.
    p.life = std::max(0.05f, lifetime + between(-lifetime_jitter, lifetime_jitter));
    p.size = between(size_min, size_max);
    p.angle = between(0, 360);
    p.spin = between(-spin, spin);
    // With four colors a draw of 0.6 gives 2.4, so index 2; the modulo wraps an index that rounds
    // up to the size back to 0.
    p.color = colors.empty() ? Color{} : colors[static_cast<size_t>(unit(rng_) * colors.size()) % colors.size()];
    particles_.push_back(p);
  }
}

void ParticleSystem::advance(float dt) {
  if (dt <= 0 || particles_.empty()) return;
  // Exponential decay makes the drag independent of the frame rate: two half steps multiply to the
  // same factor as one whole step.
  const float keep = std::exp(-drag * dt);
  for (Particle& p : particles_) {
    p.age += dt;
    p.vel = p.vel * keep;
    p.vel.y += gravity * dt;
    p.pos = p.pos + p.vel * dt;
    p.angle += p.spin * dt;
  }
  // Removal comes after ageing, so draw() sees only particles with age below life.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
}

void ParticleSystem::draw(DrawList& list, const Affine& to_pixels, bool on_canvas) const {
  if (particles_.empty() || color.a <= 0) return;
  const std::shared_ptr<Sprite> s = sprite ? sprite : sparkle();
  const float k = on_canvas ? 128.f : 1.f;
  for (const Particle& p : particles_) {
    const float t = p.age / p.life;
    // Pops in quickly, shrinks a little and fades out towards the end of its life.
    const float grow = std::min(1.f, t * 8);
    const float size = p.size * grow * (1 - 0.4f * t) * k;
    // Halfway through its life a particle keeps 1 - 0.25 = 75% of its opacity.
    const Color c{p.color.r * color.r, p.color.g * color.g, p.color.b * color.b, p.color.a * color.a * (1 - t * t)};
    const Affine m = to_pixels * Affine::trs(p.pos * k, p.angle, {size, size});
    add_quad(list, m, {-0.5f, -0.5f, 1, 1}, s->texture.get(), s->rect, c, material);
  }
}

}  // namespace eng
