// Entering the bride's dress-up (every layer of her figure loaded in the background, one
// after the other, the scene opened directly) and one frame of her, dressed, in the software
// renderer as the game draws it, with the read-back of a frame apart.
#include <benchmark/benchmark.h>

#include "GameStage.h"
#include "core/DataManager.h"
#include "core/Scenes.h"
#include "core/TranzitieScript.h"
#include "dressup/DressupManager.h"
#include "platform/Engine.h"
#include "platform/Render.h"
#include "platform/Resources.h"
#include "platform/headless/Headless.h"
#include "scenes/table.h"
#include "support/TempDir.h"

namespace {

struct Game {
  testing_support::TempDir dir{"wedding-bench"};  // outlives the engine
  std::unique_ptr<eng::Engine> engine;
  std::unique_ptr<eng::Headless> headless;

  Game() {
    eng::EngineOptions o;
    o.data_dir = dir.path();
    o.prefs_dir = dir.path();
    o.assets_dir = WEDDING_BENCH_ASSETS_DIR;
    o.log_to_stderr = false;
    o.screen = {720, 1280};
    engine = std::make_unique<eng::Engine>(o);
    headless = std::make_unique<eng::Headless>(*engine);
    game::setup_scenes(*engine);
    engine->start_scene(game::kHub);
    engine->step(1.0 / 60);
  }
  ~Game() {
    engine->shutdown();
    headless.reset();
    engine.reset();
  }
  // Opens the bride's scene and runs frames until her figure is built.
  int enter_bride() {
    engine->load_scene(game::kDressupMireasa);
    int frames = 0;
    do {
      engine->step(1.0 / 60);
      ++frames;
    } while ((!game::DressupManager::instance || game::DressupManager::instance->running_routines() > 0) &&
             frames < 600);
    return frames;
  }
};

void BM_EnterBrideDressup(benchmark::State& state) {
  Game g;
  // A dressed bride: every slot but the two pieces holds an item.
  game::DataManager::instance->Data[0] = {3, 5, -1, -1, 2, 4, 1, 6, 7, 8, 9, 10};
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    g.engine->load_scene(game::kHub);
    g.engine->step(1.0 / 60);
    g.engine->resources().release_unused();  // every picture decodes again, as on a first visit
    state.ResumeTiming();
    frames = g.enter_bride();
  }
  state.counters["frames"] = frames;
}
BENCHMARK(BM_EnterBrideDressup)->Unit(benchmark::kMillisecond);

// The frame as the game draws it: the bride entered from the level selection through her
// transition, in a fixed outfit, standing still; each frame stepped, drawn and flushed. The
// read-back that screenshots add is measured on its own below.
struct DressedBride {
  bench::GameStage g;
  DressedBride() {
    g.to_level_selection();
    game::DataManager::instance->Data[0] = {3, 5, -1, -1, 2, 4, 1, 6, 7, 8, 9, 10};
    g.tap("Level2");
    for (int i = 0; i < 2000 && !g.taking_input(game::kDressupMireasa); ++i) g.frame();
    g.frames(60);
  }
};

void BM_DressedBrideFrame(benchmark::State& state) {
  DressedBride b;
  for (auto _ : state) benchmark::DoNotOptimize(b.g.frame());
  eng::DrawList list;
  b.g.engine->build_draw_list(list);
  state.counters["quads"] = static_cast<double>(list.items.size());
}
BENCHMARK(BM_DressedBrideFrame)->Unit(benchmark::kMillisecond);

void BM_FrameReadBack(benchmark::State& state) {
  DressedBride b;
  for (auto _ : state) benchmark::DoNotOptimize(b.g.renderer->read_frame());
}
BENCHMARK(BM_FrameReadBack)->Unit(benchmark::kMillisecond);

}  // namespace
