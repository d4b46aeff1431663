// The age gate's first frame on a first run (its hundred years, twelve months and the days
// laid out, then drawn), and a hub frame with a pop-up up and the banner loaded beneath it.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/AdNetwork.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Render.h"
#include "platform/SdlRenderer.h"
#include "platform/headless/Headless.h"
#include "popups/PopUpManager.h"
#include "scenes/table.h"
#include "support/TempDir.h"

namespace {

struct Game {
  testing_support::TempDir dir{"wedding-bench"};  // outlives the engine
  std::unique_ptr<eng::Engine> engine;
  std::unique_ptr<eng::Headless> headless;
  std::unique_ptr<eng::AdNetwork> ads;

  explicit Game(bool adult) {
    eng::EngineOptions o;
    o.data_dir = dir.path();
    o.prefs_dir = dir.path();
    o.assets_dir = WEDDING_BENCH_ASSETS_DIR;
    o.log_to_stderr = false;
    o.screen = {720, 1280};
    engine = std::make_unique<eng::Engine>(o);
    if (adult) engine->prefs().set_int("Age", 30);
    headless = std::make_unique<eng::Headless>(*engine);
    ads = std::make_unique<eng::AdNetwork>(engine->log(), eng::AdNetwork::Config{}, engine.get());
    engine->set_ads(ads.get());
    game::setup_scenes(*engine);
    engine->start_scene(0);
  }
  // One frame as the game draws it: the step, the draw list, the drawing (no read-back);
  // the step's and the drawing's milliseconds added to `step_ms` and `draw_ms`.
  void frame(double& step_ms, double& draw_ms) {
    using Clock = std::chrono::steady_clock;
    const auto t0 = Clock::now();
    headless->step();
    const auto t1 = Clock::now();
    eng::DrawList list;
    engine->build_draw_list(list);
    const eng::Vec2 s = engine->screen_size();
    auto* r = static_cast<eng::SdlRenderer*>(engine->renderer());
    r->draw(list, static_cast<int>(s.x), static_cast<int>(s.y));
    SDL_RenderFlush(r->sdl());
    step_ms += std::chrono::duration<double, std::milli>(t1 - t0).count();
    draw_ms += std::chrono::duration<double, std::milli>(Clock::now() - t1).count();
  }
  ~Game() {
    engine->shutdown();
    engine->set_ads(nullptr);
    ads.reset();
    headless.reset();
    engine.reset();
  }
};

// Argument 1: a first run (no age stored, the gate's lists laid out); 0: the same first frame
// of the hub for a player who answered before, the yardstick for what the gate adds.
void BM_AgeGateFirstFrame(benchmark::State& state) {
  const bool first_run = state.range(0) == 1;
  std::unique_ptr<Game> g;
  double step_ms = 0, draw_ms = 0;
  for (auto _ : state) {
    state.PauseTiming();
    g.reset();
    g = std::make_unique<Game>(!first_run);
    state.ResumeTiming();
    g->frame(step_ms, draw_ms);
  }
  state.counters["step_ms"] = benchmark::Counter(step_ms, benchmark::Counter::kAvgIterations);
  state.counters["draw_ms"] = benchmark::Counter(draw_ms, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AgeGateFirstFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_HubFrameWithPopUpAndBanner(benchmark::State& state) {
  Game g(true);
  for (int i = 0; i < 90; ++i) g.headless->step();  // the banner loads after 1 s
  game::PopUpManager::instance->ActivatePanel(game::PopUpManager::PopUp::Settings);
  g.headless->step();
  for (auto _ : state) {
    g.headless->step();
    benchmark::DoNotOptimize(g.headless->read_frame());
  }
  eng::DrawList list;
  g.engine->build_draw_list(list);
  state.counters["quads"] = static_cast<double>(list.items.size());
}
BENCHMARK(BM_HubFrameWithPopUpAndBanner)->Unit(benchmark::kMillisecond);

}  // namespace
