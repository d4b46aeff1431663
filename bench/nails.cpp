// One frame of the nail salon with every nail layer of the hand shown painted, in the software
// renderer, as the game draws it (no read-back).
#include <benchmark/benchmark.h>

#include "GameStage.h"

#include "core/Scenes.h"
#include "nails/NailManager.h"
#include "platform/Engine.h"
#include "platform/Render.h"
#include "scenes/table.h"

namespace {

void BM_NailSceneFrame(benchmark::State& state) {
  bench::GameStage g;
  auto& engine = g.engine;
  engine->start_scene(game::kNails);
  for (int i = 0; i < 120; ++i) engine->step(1.0 / 60);
  game::NailManager::instance->Shuffle();  // polish, nail art and a decoration on all five nails
  for (int i = 0; i < 240; ++i) engine->step(1.0 / 60);
  for (auto _ : state) g.frame();  // as the game draws it: no read-back
  eng::DrawList list;
  engine->build_draw_list(list);
  state.counters["quads"] = static_cast<double>(list.items.size());
}
BENCHMARK(BM_NailSceneFrame)->Unit(benchmark::kMillisecond);

}  // namespace
