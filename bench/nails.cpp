// One frame of the nail salon with every nail layer of the hand shown painted, in the software
// renderer.
#include <benchmark/benchmark.h>

#include "core/Scenes.h"
#include "nails/NailManager.h"
#include "platform/Engine.h"
#include "platform/Render.h"
#include "platform/headless/Headless.h"
#include "scenes/table.h"
#include "support/TempDir.h"

namespace {

void BM_NailSceneFrame(benchmark::State& state) {
  testing_support::TempDir dir{"wedding-bench"};  // outlives the engine
  eng::EngineOptions o;
  o.data_dir = dir.path();
  o.prefs_dir = dir.path();
  o.assets_dir = WEDDING_BENCH_ASSETS_DIR;
  o.log_to_stderr = false;
  o.screen = {720, 1280};
  auto engine = std::make_unique<eng::Engine>(o);
  auto headless = std::make_unique<eng::Headless>(*engine);
  game::setup_scenes(*engine);
  engine->start_scene(game::kNails);
  for (int i = 0; i < 120; ++i) engine->step(1.0 / 60);
  game::NailManager::instance->Shuffle();  // polish, nail art and a decoration on all five nails
  for (int i = 0; i < 240; ++i) engine->step(1.0 / 60);
  for (auto _ : state) {
    headless->step();
    benchmark::DoNotOptimize(headless->read_frame());
  }
  eng::DrawList list;
  engine->build_draw_list(list);
  state.counters["quads"] = static_cast<double>(list.items.size());
  engine->shutdown();
  headless.reset();
  engine.reset();
}
BENCHMARK(BM_NailSceneFrame)->Unit(benchmark::kMillisecond);

}  // namespace
