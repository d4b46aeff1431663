// One frame of a 30-layer, 720 x 1280 scene drawn by the engine, next to SDL's renderer drawing
// the same 30 textures in a bare loop. Software renderer in memory, and the accelerated renderer
// when a display is there (run under xvfb-run for a virtual one).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/SdlRenderer.h"
#include "platform/headless/Headless.h"
#include "support/TempDir.h"

namespace {

using namespace eng;

constexpr int kW = 720, kH = 1280, kLayers = 30;

// A layer as the figures have them: a coloured shape over transparency, soft at the edge.
std::shared_ptr<Texture> layer(int i) {
  auto t = std::make_shared<Texture>(kW, kH);
  const float cx = kW * (0.3f + 0.4f * ((i * 7) % 10) / 10.f), cy = kH * (0.2f + 0.6f * ((i * 3) % 10) / 10.f);
  const float r = 150 + 10.f * (i % 12);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const float d = std::hypot(x - cx, y - cy);
      const float a = std::clamp((r - d) / 6.f, 0.f, 1.f);
      t->set_pixel(x, y,
                   {static_cast<std::uint8_t>(40 + i * 7), static_cast<std::uint8_t>(200 - i * 5),
                    static_cast<std::uint8_t>(90 + i * 4), static_cast<std::uint8_t>(a * 255)});
    }
  return t;
}

const std::vector<std::shared_ptr<Texture>>& layers() {
  static const std::vector<std::shared_ptr<Texture>> all = [] {
    std::vector<std::shared_ptr<Texture>> v;
    for (int i = 0; i < kLayers; ++i) v.push_back(layer(i));
    return v;
  }();
  return all;
}

struct Stage {
  testing_support::TempDir folder{"wedding-bench"};  // outlives the engine
  std::unique_ptr<Engine> engine;
  std::unique_ptr<Headless> headless;  // the software renderer, in memory
  SDL_Window* window = nullptr;
  std::unique_ptr<SdlRenderer> window_renderer;
  SDL_Texture* target = nullptr;    // the accelerated renderer draws off screen
  SdlRenderer* renderer = nullptr;  // the one drawing
  std::string error;

  explicit Stage(bool accelerated) {
    EngineOptions o;
    o.data_dir = o.prefs_dir = o.assets_dir = folder.path();
    o.log_to_stderr = false;
    o.screen = {kW, kH};
    engine = std::make_unique<Engine>(o);
    if (accelerated) {
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || std::string(SDL_GetCurrentVideoDriver()) == "offscreen") {
        error = "no display";
        return;
      }
      window = SDL_CreateWindow("bench", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
      window_renderer = window ? SdlRenderer::create_for_window(window, false, &error) : nullptr;
      if (!window_renderer) return;
      target = SDL_CreateTexture(window_renderer->sdl(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, kW, kH);
      SDL_SetRenderTarget(window_renderer->sdl(), target);
      renderer = window_renderer.get();
      engine->set_renderer(renderer);
    } else {
      headless = std::make_unique<Headless>(*engine);
      renderer = headless->renderer();
      if (!renderer) {
        error = "no software renderer";
        return;
      }
    }
    engine->add_scene({"Layers",
                       [](Engine& e) {
                         e.create_object("Main Camera").add<Camera>();
                         for (int i = 0; i < kLayers; ++i) {
                           auto& img = e.create_object("Layer" + std::to_string(i)).add<Image>();
                           img.native = true;
                           img.sprite = Sprite::whole(layers()[i], {kW / 2.f, kH / 2.f});
                         }
                       },
                       {}});
    engine->start_scene(0);
  }
  ~Stage() {
    engine->shutdown();
    engine->set_renderer(nullptr);
    if (target) SDL_DestroyTexture(target);
    window_renderer.reset();
    if (window) SDL_DestroyWindow(window);
    headless.reset();
    engine.reset();
  }
  // Waits for the drawing to be done, the same way for both loops.
  void finish() {
    Uint32 px;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer->sdl(), &one, SDL_PIXELFORMAT_RGBA32, &px, 4);
    benchmark::DoNotOptimize(px);
  }
};

void engine_frame(benchmark::State& state, bool accelerated) {
  Stage s(accelerated);
  if (!s.renderer) {
    state.SkipWithError(s.error.c_str());
    return;
  }
  DrawList list;
  for (auto _ : state) {
    s.engine->step(1.0 / 60);
    s.engine->build_draw_list(list);
    s.renderer->draw(list, kW, kH);
    s.finish();
  }
  state.SetLabel(s.renderer->name());
}

void bare_loop(benchmark::State& state, bool accelerated) {
  Stage s(accelerated);
  if (!s.renderer) {
    state.SkipWithError(s.error.c_str());
    return;
  }
  // Textures uploaded once, as the engine's are after its first frame.
  std::vector<SDL_Texture*> textures;
  for (const auto& t : layers()) {
    SDL_Texture* tex = SDL_CreateTexture(s.renderer->sdl(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kW, kH);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);  // as the engine's pictures
    // Top row first, as the engine stores them, so both draw without a flip.
    std::vector<Color32> rows(static_cast<size_t>(kW) * kH);
    for (int y = 0; y < kH; ++y)
      std::copy(t->row(y), t->row(y) + kW, rows.begin() + static_cast<long>(kH - 1 - y) * kW);
    SDL_UpdateTexture(tex, nullptr, rows.data(), kW * 4);
    textures.push_back(tex);
  }
  SDL_Renderer* r = s.renderer->sdl();
  for (auto _ : state) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (SDL_Texture* tex : textures) SDL_RenderCopy(r, tex, nullptr, nullptr);
    s.finish();
  }
  for (SDL_Texture* tex : textures) SDL_DestroyTexture(tex);
  state.SetLabel(s.renderer->name());
}

BENCHMARK_CAPTURE(engine_frame, software, false)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(bare_loop, software, false)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(engine_frame, accelerated, true)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(bare_loop, accelerated, true)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

}  // namespace
