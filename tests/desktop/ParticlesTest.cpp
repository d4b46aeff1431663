/*
 * Plays particle bursts in an otherwise empty scene and judges them by the quads in the engine's
 * draw list, without drawing a picture. Each test creates its systems after the scene has started,
 * steps the engine at 60 frames a second and reads the quad centres in screen pixels.
 */
#include <gtest/gtest.h>

#include "desktop/SceneKit.h"
#include "platform/Particles.h"

namespace {

using namespace eng;

class Burst : public ::testing::Test {
 protected:
  Burst() : engine(kit::options_in(dir)) {
    engine.add_scene({"Scene", [](Engine& e) { kit::main_camera(e, {0, 0, 0, 1}); }, {}});
    engine.start_scene(0);
  }
  // Shuts the engine down while its folder still exists; the members are destroyed after this
  // body.
  ~Burst() override { engine.shutdown(); }
  ParticleSystem& system(const char* name, Vec3 pos, float scale) {
    Object& o = engine.create_object(name);
    o.set_local_position(pos);
    o.set_local_scale({scale, scale, scale});
    return o.add<ParticleSystem>();
  }
  // The centre of every quad the engine draws this frame, in screen pixels (origin top-left).
  std::vector<Vec2> quad_centres() {
    // v[0] and v[2] are opposite corners, so their midpoint is the centre even when the quad is
    // turned.
    DrawList list;
    engine.build_draw_list(list);
    std::vector<Vec2> out;
    for (const DrawItem& i : list.items) out.push_back({(i.v[0].x + i.v[2].x) / 2, (i.v[0].y + i.v[2].y) / 2});
    return out;
  }
  void run_seconds(double s) {
    for (double t = 0; t < s; t += 1.0 / 60) engine.step(1.0 / 60);
  }

  // Declared before the engine, which takes its folders from it in the constructor and must be
  // destroyed first.
  kit::TempDir dir;
  Engine engine;
};

TEST_F(Burst, PlaysThenStops) {
  ParticleSystem& ps = system("Sparkles", {0, 0, 0}, 1);
  engine.step(1.0 / 60);
  EXPECT_FALSE(ps.is_playing());
  EXPECT_TRUE(quad_centres().empty());

  ps.play();
  run_seconds(0.2);
  EXPECT_TRUE(ps.is_playing());
  EXPECT_EQ(quad_centres().size(), static_cast<size_t>(ps.count));

  // Even a particle with the longest possible life has ended by then.
  run_seconds(ps.lifetime + ps.lifetime_jitter + 0.1);
  EXPECT_FALSE(ps.is_playing());
  EXPECT_TRUE(quad_centres().empty());
}

TEST_F(Burst, FollowsItsObjectsPlaceAndScale) {
  // Two systems draw the same random burst: one at the origin at scale 1, one moved and at
  // scale 2, so every particle of the second sits twice as far from its object.
  ParticleSystem& a = system("A", {0, 0, 0}, 1);
  a.play();
  run_seconds(0.25);
  const std::vector<Vec2> near = quad_centres();
  // Hidden so that the next list holds the quads of B alone.
  a.object().set_active(false);

  ParticleSystem& b = system("B", {2, -1, 0}, 2);
  b.play();
  run_seconds(0.25);
  const std::vector<Vec2> far = quad_centres();

  ASSERT_EQ(near.size(), far.size());
  ASSERT_FALSE(near.empty());
  const Vec2 pa = engine.main_camera()->world_to_pixels(engine.screen_size()).apply({0, 0});
  const Vec2 pb = engine.main_camera()->world_to_pixels(engine.screen_size()).apply({2, -1});
  float spread = 0;
  for (size_t i = 0; i < near.size(); ++i) {
    const Vec2 da = near[i] - pa, db = far[i] - pb;
    // Quads are paired by index, so both bursts must draw in the same order. A particle 30 pixels
    // right of A has to be 60 right of B.
    EXPECT_NEAR(db.x, 2 * da.x, 0.05f);
    EXPECT_NEAR(db.y, 2 * da.y, 0.05f);
    spread = std::max(spread, std::abs(da.x) + std::abs(da.y));
  }
  EXPECT_GT(spread, 10) << "the particles moved away from where they started";
}

}  // namespace
