// The Undo button's memory and time in the makeup scene, where its steps are largest: ten
// shuffles, each keeping the seven whole painted layers it replaced, and ten strokes down the
// whole face; and the frame that takes back a shuffle.
#include <benchmark/benchmark.h>

#include "GameStage.h"

#include "core/Scenes.h"
#include "core/UndoSteps.h"
#include "makeup/MakeupManager.h"
#include "painting/ButtonsDetails.h"
#include "painting/SwipeTrail.h"
#include "platform/Engine.h"

namespace {

struct Game : bench::GameStage {
  Game() {
    engine->start_scene(game::kMakeup);
    frames(120);
  }
  void shuffle() {
    game::MakeupManager::instance->Shuffle();
    frames(150);  // behind the black fade, and back
  }
  game::UndoSteps& steps() { return *game::UndoSteps::instance; }
};

// Ten shuffles after a first one: each of the ten steps keeps seven layers of whole item pictures.
void BM_UndoMemoryTenShuffles(benchmark::State& state) {
  for (auto _ : state) {
    Game g;
    g.shuffle();
    for (int i = 0; i < 10; ++i) g.shuffle();
    state.counters["steps"] = static_cast<double>(g.steps().Count());
    state.counters["MB"] = static_cast<double>(g.steps().Bytes()) / (1 << 20);
  }
}
BENCHMARK(BM_UndoMemoryTenShuffles)->Iterations(1)->Unit(benchmark::kMillisecond);

// Ten strokes with the blush brush from the top of the face to its bottom, each over the last:
// each step keeps every row of the layer, and where the layer was painted before, its clear pixels.
void BM_UndoMemoryTenWholeStrokes(benchmark::State& state) {
  for (auto _ : state) {
    Game g;
    auto* painter = game::SwipeTrail::instance;
    auto& mm = *game::MakeupManager::instance;
    for (int i = 0; i < 10; ++i) {
      // The eyeshadow, with an item of its own each time, painted from row 0 to the last.
      mm.LocalSaveMakeup[0] = i % 4;
      game::ButtonsDetails::instance->CurrentCategoryIndex = 0;
      mm.PrepareMakeupForDraw();
      eng::Object& tip = g.engine->create_object("BenchTip");
      painter->Varf = &tip;
      painter->canDraw = true;
      g.engine->pointer_down({360, 10});
      for (int y = 0; y <= 1280; y += 20) {
        tip.set_position({0, -5 + y * 10.f / 1280, 0});
        g.frames(1);
      }
      g.engine->pointer_up();
      g.frames(1);
      tip.destroy();
    }
    state.counters["steps"] = static_cast<double>(g.steps().Count());
    state.counters["MB"] = static_cast<double>(g.steps().Bytes()) / (1 << 20);
  }
}
BENCHMARK(BM_UndoMemoryTenWholeStrokes)->Iterations(1)->Unit(benchmark::kMillisecond);

// The frame in which a shuffle is taken back: seven layers unpacked and the face shown again.
void BM_UndoFrameOfAShuffle(benchmark::State& state) {
  Game g;
  g.shuffle();
  for (auto _ : state) {
    state.PauseTiming();
    g.shuffle();
    state.ResumeTiming();
    g.steps().Undo();
    g.frames(1);
  }
}
BENCHMARK(BM_UndoFrameOfAShuffle)->Unit(benchmark::kMillisecond);

// The frame of the press of Shuffle itself, which packs the seven layers it replaces.
void BM_ShufflePressFrame(benchmark::State& state) {
  Game g;
  g.shuffle();
  for (auto _ : state) {
    game::MakeupManager::instance->Shuffle();
    g.frames(1);
    state.PauseTiming();
    g.frames(150);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ShufflePressFrame)->Unit(benchmark::kMillisecond);

}  // namespace
