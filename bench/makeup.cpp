// The makeup painter's stamp with its upload, and one frame of the makeup scene with every
// layer shown, in the software renderer.
#include <benchmark/benchmark.h>

#include "GameStage.h"

#include "core/Scenes.h"
#include "makeup/MakeupManager.h"
#include "painting/SwipeTrail.h"
#include "platform/Engine.h"
#include "platform/Render.h"
#include "platform/SdlRenderer.h"
#include "scenes/table.h"

namespace {

struct Game : bench::GameStage {
  Game() {
    engine->start_scene(game::kMakeup);
    for (int i = 0; i < 120; ++i) engine->step(1.0 / 60);
  }
};

// One disc of radius 30 on a 720 x 1280 target, and the upload that brings it to the screen:
// only the 61 rows it changed. The target is drawn as one pixel, so the draw costs nothing.
void BM_CircleRadius30WithUpload(benchmark::State& state) {
  Game g;
  auto* painter = game::SwipeTrail::instance;
  auto target = std::make_shared<eng::Texture>(720, 1280, game::SwipeTrail::kUnpainted);
  painter->SourceTextureColors.assign(720 * 1280, eng::Color32{220, 90, 120, 255});
  auto renderer = eng::SdlRenderer::create_in_memory(16, 16);
  eng::DrawList list;
  eng::DrawItem item;
  item.texture = target.get();
  item.v[0] = {0, 1, 0, 0};
  item.v[1] = {1, 1, 1, 0};
  item.v[2] = {1, 0, 1, 1};
  item.v[3] = {0, 0, 0, 1};
  list.items.push_back(item);
  renderer->draw(list, 16, 16);  // the first upload of the whole texture, before timing
  int x = 100;
  for (auto _ : state) {
    painter->Circle(*target, x, 640, 30, true);
    renderer->draw(list, 16, 16);
    x = x >= 600 ? 100 : x + 7;
  }
}
BENCHMARK(BM_CircleRadius30WithUpload)->Unit(benchmark::kMicrosecond);

// A frame of the face with every makeup layer painted whole and the four dress-up layers on.
void BM_MakeupSceneFrame(benchmark::State& state) {
  Game g;
  game::MakeupManager::instance->Shuffle();
  for (int i = 0; i < 240; ++i) g.engine->step(1.0 / 60);
  for (auto _ : state) {
    g.headless->step();
    benchmark::DoNotOptimize(g.headless->read_frame());
  }
  eng::DrawList list;
  g.engine->build_draw_list(list);
  state.counters["quads"] = static_cast<double>(list.items.size());
}
BENCHMARK(BM_MakeupSceneFrame)->Unit(benchmark::kMillisecond);

}  // namespace
