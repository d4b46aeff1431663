#pragma once
// A fresh engine in its own temporary folders, for scene-level tests.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/Engine.h"
#include "support/TempDir.h"

namespace testing_support {

inline eng::EngineOptions options_in(const TempDir& dir, const std::string& assets = WEDDING_TEST_ASSETS_DIR) {
  eng::EngineOptions o;
  std::error_code ec;  // a test may have put something else where a folder would be
  std::filesystem::create_directories(dir / "data", ec);
  std::filesystem::create_directories(dir / "prefs", ec);
  o.data_dir = dir / "data";
  o.prefs_dir = dir / "prefs";
  o.assets_dir = assets;
  o.log_to_stderr = false;
  o.screen = {720, 1280};
  o.seed = 1;
  return o;
}

// Runs frames of 1/60 s.
inline void frames(eng::Engine& e, int n, double dt = 1.0 / 60.0) {
  for (int i = 0; i < n; ++i) e.step(dt);
}

// Screen point (origin lower-left) of an object's centre, as a tap would hit it.
inline eng::Vec2 centre_of(eng::Engine& e, const eng::Object& o) {
  const eng::Rect r = o.local_rect();
  const eng::Vec2 px = e.object_to_pixels(o).apply({r.x + r.w / 2, r.y + r.h / 2});
  return {px.x, e.screen_size().y - px.y};
}

inline void tap(eng::Engine& e, eng::Vec2 p) {
  e.pointer_move(p);
  e.pointer_down(p);
  e.step(1.0 / 60.0);
  e.pointer_up();
  e.step(1.0 / 60.0);
}

}  // namespace testing_support
