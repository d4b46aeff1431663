// A snapshot as the player takes one in the bride's dress-up: the camera captured into 600 x 960,
// then stored in the album (PNG encoding and the file and list written); and the PNG encoding
// of that picture at a few compression settings, to choose the album's from.
#include <benchmark/benchmark.h>

#include "GameStage.h"

#include "core/DataManager.h"
#include "core/Scenes.h"
#include "dressup/DressupManager.h"
#include "platform/Engine.h"
#include "platform/Png.h"
#include "scenes/table.h"
#include "snapshot/ScreenShotFrame.h"

namespace {

struct Game : bench::GameStage {
  Game() {
    engine->step(1.0 / 60);
    // A dressed bride, her figure built.
    game::DataManager::instance->Data[0] = {3, 5, -1, -1, 2, 4, 1, 6, 7, 8, 9, 10};
    engine->load_scene(game::kDressupMireasa);
    for (int i = 0; i < 300; ++i) engine->step(1.0 / 60);
  }
  game::ScreenShotFrame& frame() { return *game::ScreenShotFrame::instance; }
};

// Capture, encode and album write, as the frame's two steps do them; the album stays at its
// limit of 20 after the first iterations, so the oldest picture is deleted each time too. This
// is what the player waits for: the picture, the list and the counter are published (written
// and renamed into place), their syncs to the disk left to the engine's background sync. Each
// iteration then waits, untimed, for those syncs, so that every snapshot meets an idle disk as
// a player's does (run with TMPDIR=/dev/shm to see the game's own part).
void BM_SnapshotIntoAlbum(benchmark::State& state) {
  Game g;
  for (auto _ : state) {
    g.frame().GetTexture();
    g.frame().SaveForAlbum();
    state.PauseTiming();
    g.engine->wait_for_disk();
    g.frame().DeActivateFrame(false);
    state.ResumeTiming();
  }
  state.counters["album"] = static_cast<double>(game::DataManager::instance->AlbumPaths.size());
}
BENCHMARK(BM_SnapshotIntoAlbum)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

// The same snapshot until its files are on the disk: what a pause right after it waits for.
void BM_SnapshotIntoAlbumOnDisk(benchmark::State& state) {
  Game g;
  for (auto _ : state) {
    g.frame().GetTexture();
    g.frame().SaveForAlbum();
    g.engine->wait_for_disk();
    state.PauseTiming();
    g.frame().DeActivateFrame(false);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SnapshotIntoAlbumOnDisk)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

void BM_SnapshotCapture(benchmark::State& state) {
  Game g;
  for (auto _ : state) {
    g.frame().GetTexture();
    state.PauseTiming();
    g.frame().DeActivateFrame(false);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SnapshotCapture)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

// The encoding of the real snapshot: args are the zlib level and filtering (0 none, 1 adaptive).
void BM_SnapshotEncode(benchmark::State& state) {
  static Game g;
  static const bool taken = (g.frame().GetTexture(), true);
  (void)taken;
  const eng::PngOptions options{static_cast<int>(state.range(0)), state.range(1) != 0, true};
  size_t bytes = 0;
  for (auto _ : state) {
    const eng::Bytes png = eng::encode_png(*g.frame().ss, options);
    bytes = png.size();
    benchmark::DoNotOptimize(png.data());
  }
  state.counters["png_kB"] = static_cast<double>(bytes) / 1024;
}
BENCHMARK(BM_SnapshotEncode)
    ->ArgsProduct({{0, 1, 2, 3, 6}, {0, 1}})
    ->ArgNames({"level", "filter"})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
