// Entering the bride's dress-up (every layer of her figure loaded in the background, one
// after the other) and drawing one frame of her, dressed, in the software renderer.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>

#include "app/CommandLine.h"
#include "app/GameScenes.h"
#include "core/DataManager.h"
#include "core/Scenes.h"
#include "core/TranzitieScript.h"
#include "dressup/DressupManager.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/sdl/SdlRenderer.h"

namespace {

struct Game {
  std::string dir;
  std::unique_ptr<eng::Engine> engine;
  std::unique_ptr<eng::SdlRenderer> renderer;

  Game() {
    std::string pattern = (std::filesystem::temp_directory_path() / "wedding-bench-XXXXXX").string();
    dir = mkdtemp(pattern.data());
    eng::EngineOptions o;
    o.data_dir = dir;
    o.prefs_dir = dir;
    o.assets_dir = WEDDING_BENCH_ASSETS_DIR;
    o.log_to_stderr = false;
    o.screen = {720, 1280};
    renderer = eng::SdlRenderer::create_in_memory(720, 1280);
    engine = std::make_unique<eng::Engine>(o);
    engine->set_renderer(renderer.get());
    game::setup_scenes(*engine, app::Options{});
    engine->start_scene(game::kHub);
    engine->step(1.0 / 60);
  }
  ~Game() {
    engine->shutdown();
    engine.reset();
    std::filesystem::remove_all(dir);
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

void BM_DressedBrideFrame(benchmark::State& state) {
  Game g;
  g.enter_bride();
  game::DressupManager::instance->Shuffle();
  for (int i = 0; i < 200; ++i) g.engine->step(1.0 / 60);
  eng::DrawList list;
  for (auto _ : state) {
    g.engine->step(1.0 / 60);
    g.engine->build_draw_list(list);
    g.renderer->draw(list, 720, 1280);
    benchmark::DoNotOptimize(g.renderer->read_frame());
  }
  state.counters["quads"] = static_cast<double>(list.items.size());
}
BENCHMARK(BM_DressedBrideFrame)->Unit(benchmark::kMillisecond);

}  // namespace
