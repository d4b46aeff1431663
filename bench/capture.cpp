// A 600 x 960 capture of the main camera plus its PNG encoding (the snapshot), and PNG sizes and
// times at a few compression settings to choose the game's from.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Png.h"
#include "platform/headless/Headless.h"
#include "support/TempDir.h"

namespace {

using namespace eng;

// Smooth cartoon-like art: a gradient sky, soft discs and a striped dress, opaque and
// transparent parts, as the photo room shows.
std::shared_ptr<Texture> art(int w, int h, int seed) {
  auto t = std::make_shared<Texture>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float fx = static_cast<float>(x) / w, fy = static_cast<float>(y) / h;
      const float d = std::hypot(fx - 0.5f, fy - 0.5f);
      const bool inside = d < 0.45f;
      const bool stripe = ((x + y * (seed % 3)) / 12 + seed) % 2 == 0;
      const auto shade = static_cast<std::uint8_t>(120 + 100 * std::sin(fx * 6 + seed) * std::cos(fy * 4));
      t->set_pixel(x, y,
                   {static_cast<std::uint8_t>(stripe ? 240 : shade), static_cast<std::uint8_t>(160 + 60 * fy),
                    static_cast<std::uint8_t>(200 - 80 * fx), static_cast<std::uint8_t>(inside ? 255 : 0)});
    }
  return t;
}

struct Scene {
  testing_support::TempDir folder{"wedding-bench"};  // outlives the engine
  std::unique_ptr<Engine> engine;
  std::unique_ptr<Headless> headless;  // the renderer the captures draw with
  Scene() {
    EngineOptions o;
    o.data_dir = o.prefs_dir = o.assets_dir = folder.path();
    o.log_to_stderr = false;
    o.screen = {720, 1280};
    engine = std::make_unique<Engine>(o);
    headless = std::make_unique<Headless>(*engine);
    engine->add_scene(
        {"Photo",
         [](Engine& e) {
           e.create_object("Main Camera").add<Camera>().background = {0.95f, 0.85f, 0.9f, 1};
           const float sizes[][2] = {{720, 1280}, {400, 700}, {360, 640}, {300, 500}, {200, 200}, {128, 128}};
           int i = 0;
           for (auto& s : sizes) {
             Object& o = e.create_object("Layer" + std::to_string(i));
             auto& img = o.add<Image>();
             img.native = true;
             img.sprite = Sprite::whole(art(static_cast<int>(s[0]), static_cast<int>(s[1]), i), {s[0] / 2, s[1] / 2});
             o.set_local_position({-1.5f + i * 0.6f, -1 + i * 0.4f, 0});
             ++i;
           }
         },
         {}});
    engine->start_scene(0);
    engine->step(1.0 / 60);
  }
  ~Scene() {
    engine->shutdown();
    headless.reset();
    engine.reset();
  }
};

Scene& scene() {
  static Scene s;
  return s;
}

// The snapshot as the game takes it: capture, then encode at the game's setting.
void capture_and_encode(benchmark::State& state) {
  const PngOptions options{1, false, true};
  size_t bytes = 0;
  for (auto _ : state) {
    auto shot = scene().engine->capture_camera(600, 960);
    const Bytes png = encode_png(*shot, options);
    bytes = png.size();
    benchmark::DoNotOptimize(png.data());
  }
  state.counters["png_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(capture_and_encode)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

void capture_only(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(scene().engine->capture_camera(600, 960));
}
BENCHMARK(capture_only)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

// Encoding alone: args are the zlib level and filtering (0 none, 1 adaptive).
void encode(benchmark::State& state) {
  static const std::unique_ptr<Texture> shot = scene().engine->capture_camera(600, 960);
  const PngOptions options{static_cast<int>(state.range(0)), state.range(1) != 0, true};
  size_t bytes = 0;
  for (auto _ : state) {
    const Bytes png = encode_png(*shot, options);
    bytes = png.size();
    benchmark::DoNotOptimize(png.data());
  }
  state.counters["png_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(encode)
    ->ArgsProduct({{0, 1, 3, 6, 9}, {0, 1}})
    ->ArgNames({"level", "filter"})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
