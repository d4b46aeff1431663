/*
 * Builds the pieces the tests need to set up a scene: engine options on a temporary folder, plain
 * textures, world sprites and a camera. Two colour helpers then turn a float colour into the bytes
 * expected on screen and measure how far a drawn pixel is from it.
 */
#pragma once
// Small scenes and folders for the desktop, rendering and particle tests.
#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Texture.h"
#include "support/TestEngine.h"

namespace kit {

using TempDir = testing_support::TempDir;

// The folders are created here and belong to dir, which must outlive the engine. The fixed seed
// makes random effects repeat from run to run.
inline eng::EngineOptions options_in(const TempDir& dir, eng::Vec2 screen = {720, 1280}) {
  eng::EngineOptions o;
  std::filesystem::create_directories(dir / "data");
  std::filesystem::create_directories(dir / "prefs");
  std::filesystem::create_directories(dir / "assets");
  o.data_dir = dir / "data";
  o.prefs_dir = dir / "prefs";
  o.assets_dir = dir / "assets";
  o.log_to_stderr = false;
  o.screen = screen;
  o.seed = 1;
  return o;
}

inline std::shared_ptr<eng::Texture> solid(int w, int h, eng::Color32 c) {
  return std::make_shared<eng::Texture>(w, h, c);
}

// A sprite object in the world, its picture drawn at 128 pixels per unit around its pivot.
inline eng::Image& world_sprite(eng::Engine& e, const std::string& name, std::shared_ptr<eng::Texture> tex,
                                eng::Vec3 pos) {
  eng::Object& o = e.create_object(name);
  auto& img = o.add<eng::Image>();
  img.native = true;
  // The pivot is the middle of the picture, (32, 16) for one of 64 x 32, so pos is where its
  // centre lands.
  img.sprite = eng::Sprite::whole(tex, {tex->width() / 2.f, tex->height() / 2.f});
  o.set_local_position(pos);
  return img;
}

inline eng::Camera& main_camera(eng::Engine& e, eng::Color background) {
  auto& cam = e.create_object("Main Camera").add<eng::Camera>();
  cam.background = background;
  return cam;
}

inline eng::Color32 to32(eng::Color c) {
  // Cuts the fraction off instead of rounding: 0.1 gives 25.5 and so 25. Channels must lie between
  // 0 and 1.
  auto b = [](float v) { return static_cast<std::uint8_t>(v * 255); };
  return {b(c.r), b(c.g), b(c.b), 255};
}

// Channel distance, for pictures drawn with filtering.
inline int distance(eng::Color32 a, eng::Color32 b) {
  // The largest difference of the three colours counts; alpha is left out.
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

}  // namespace kit
