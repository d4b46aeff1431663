// A frame of N layers of 720 x 1280 drawn by the engine, paired with SDL's renderer drawing the
// same textures in a bare loop: both upload before timing, and their frames alternate round by
// round, so a busy moment of the machine falls on both alike. The ratio (engine / bare, the
// median of the rounds') is the figure to read; the pixels of the two frames are compared once.
// Software renderer in memory, and the accelerated renderer when a display is there (run under
// xvfb-run for a virtual one).
//
// Arguments: the layer count (10, 20, 30, 60: the cost should stay linear) and the kind of
// layer: 0 a soft shape over transparency (as the figures have them), 1 opaque all over,
// 2 half transparent all over.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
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

constexpr int kW = 720, kH = 1280;

enum class Kind { Shape = 0, Opaque = 1, Translucent = 2 };

std::shared_ptr<Texture> layer(int i, Kind kind) {
  auto t = std::make_shared<Texture>(kW, kH);
  const float cx = kW * (0.3f + 0.4f * ((i * 7) % 10) / 10.f), cy = kH * (0.2f + 0.6f * ((i * 3) % 10) / 10.f);
  const float r = 150 + 10.f * (i % 12);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      float a = 1;
      if (kind == Kind::Shape) a = std::clamp((r - std::hypot(x - cx, y - cy)) / 6.f, 0.f, 1.f);
      if (kind == Kind::Translucent) a = 0.35f + 0.3f * static_cast<float>((x + y + i * 17) % 97) / 97.f;
      t->set_pixel(x, y,
                   {static_cast<std::uint8_t>(40 + i * 3), static_cast<std::uint8_t>(200 - i * 2),
                    static_cast<std::uint8_t>(90 + (x * 64) / kW), static_cast<std::uint8_t>(a * 255)});
    }
  return t;
}

// The layers of one kind, made once; a new kind replaces them (60 layers are 220 MB).
const std::vector<std::shared_ptr<Texture>>& layers(Kind kind, int count) {
  static Kind made_kind{};
  static std::vector<std::shared_ptr<Texture>> all;
  if (made_kind != kind) all.clear();
  made_kind = kind;
  while (static_cast<int>(all.size()) < count) all.push_back(layer(static_cast<int>(all.size()), kind));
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
  std::vector<SDL_Texture*> bare;   // the bare loop's copies of the layers
  std::string error;

  Stage(bool accelerated, Kind kind, int count) {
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
    const auto& pictures = layers(kind, count);
    engine->add_scene({"Layers",
                       [&pictures, count](Engine& e) {
                         e.create_object("Main Camera").add<Camera>();
                         for (int i = 0; i < count; ++i) {
                           auto& img = e.create_object("Layer" + std::to_string(i)).add<Image>();
                           img.native = true;
                           img.sprite = Sprite::whole(pictures[i], {kW / 2.f, kH / 2.f});
                         }
                       },
                       {}});
    engine->start_scene(0);
    for (int i = 0; i < count; ++i) {
      const Texture& t = *pictures[i];
      // In the engine's layout (0xAARRGGBB words, top row first), which SDL blends with the
      // same blitter, so that both frames can be the same to the bit.
      SDL_Texture* tex = SDL_CreateTexture(renderer->sdl(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kW, kH);
      SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);  // as the engine's pictures
      std::vector<Uint32> rows(static_cast<size_t>(kW) * kH);
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
          const Color32 c = t.row(y)[x];
          rows[static_cast<size_t>(kH - 1 - y) * kW + x] = Uint32{c.a} << 24 | Uint32{c.r} << 16 | Uint32{c.g} << 8 | c.b;
        }
      SDL_UpdateTexture(tex, nullptr, rows.data(), kW * 4);
      bare.push_back(tex);
    }
  }
  ~Stage() {
    for (SDL_Texture* tex : bare) SDL_DestroyTexture(tex);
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
  void engine_frame(DrawList& list) {
    engine->step(1.0 / 60);
    engine->build_draw_list(list);
    renderer->draw(list, kW, kH);
    finish();
  }
  void bare_frame() {
    SDL_Renderer* r = renderer->sdl();
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (SDL_Texture* tex : bare) SDL_RenderCopy(r, tex, nullptr, nullptr);
    finish();
  }
};

// The largest difference of a channel between the two frames.
int largest_difference(const Texture& a, const Texture& b) {
  if (a.width() != b.width() || a.height() != b.height()) return 256;
  int worst = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const Color32 p = a.pixel(x, y), q = b.pixel(x, y);
      worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
    }
  return worst;
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void paired_frame(benchmark::State& state, bool accelerated) {
  const int count = static_cast<int>(state.range(0));
  const Kind kind = static_cast<Kind>(state.range(1));
  Stage s(accelerated, kind, count);
  if (!s.renderer) {
    state.SkipWithError(s.error.c_str());
    return;
  }
  DrawList list;
  // The engine's uploads happen in its first frame: outside the timing, as the bare loop's.
  s.engine_frame(list);
  auto engine_pixels = s.renderer->read_frame();
  s.bare_frame();
  auto bare_pixels = s.renderer->read_frame();
  const int diff = engine_pixels && bare_pixels ? largest_difference(*engine_pixels, *bare_pixels) : 256;

  using Clock = std::chrono::steady_clock;
  std::vector<double> engine_ms, bare_ms, ratios;
  bool engine_first = true;
  for (auto _ : state) {
    // Each round draws both, in turn order alternating, and times only the engine's frame.
    double e = 0, b = 0;
    for (int k = 0; k < 2; ++k) {
      const bool engine_now = (k == 0) == engine_first;
      const auto t0 = Clock::now();
      if (engine_now)
        s.engine_frame(list);
      else
        s.bare_frame();
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
      (engine_now ? e : b) = ms;
    }
    engine_first = !engine_first;
    state.SetIterationTime(e / 1000);
    engine_ms.push_back(e);
    bare_ms.push_back(b);
    ratios.push_back(e / b);
  }
  state.counters["engine_ms"] = median(engine_ms);
  state.counters["bare_ms"] = median(bare_ms);
  state.counters["ratio"] = median(ratios);
  state.counters["max_px_diff"] = diff;
  state.SetLabel(std::string(s.renderer->name()) + (diff > 2 ? ", FRAMES DIFFER" : ""));
}

void layer_args(benchmark::internal::Benchmark* b) {
  b->ArgNames({"layers", "kind"});
  for (int kind : {0, 1, 2})
    for (int n : {10, 20, 30, 60}) b->Args({n, kind});
  b->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
}

BENCHMARK_CAPTURE(paired_frame, software, false)->Apply(layer_args);
BENCHMARK_CAPTURE(paired_frame, accelerated, true)->Apply(layer_args);

}  // namespace
