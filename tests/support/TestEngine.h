#pragma once
// A fresh engine in its own temporary folders, for scene-level tests.
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/Engine.h"
#include "platform/TapPoint.h"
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

// Screen point (origin lower-left) where a player taps an object, the same point a script's
// tap uses; throws when a player could not tap it there (off the screen, clipped by a mask).
inline eng::Vec2 centre_of(eng::Engine& e, const eng::Object& o) {
  std::string why;
  const auto px = eng::tap_point(e, o, &why);
  if (!px) throw std::runtime_error(why);
  return {px->x, e.screen_size().y - px->y};
}

inline void tap(eng::Engine& e, eng::Vec2 p) {
  e.pointer_move(p);
  e.pointer_down(p);
  e.step(1.0 / 60.0);
  e.pointer_up();
  e.step(1.0 / 60.0);
}

}  // namespace testing_support
