// The Undo button's memory and time in the makeup scene, where its steps are largest: ten
// shuffles, each keeping the seven whole painted layers it replaced, and ten strokes down the
// whole face; and the frame that takes back a shuffle.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <utility>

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
  // A stroke with the brush of category c from the face's top to its bottom, `rows` pixel rows
  // a frame: begin(), then step() for each frame until it is false, then end().
  eng::Object* tip = nullptr;
  int y = 0, rows = 20;
  void begin(int c, int item, int step_rows) {
    auto& mm = *game::MakeupManager::instance;
    mm.LocalSaveMakeup[c] = item;
    game::ButtonsDetails::instance->CurrentCategoryIndex = c;
    mm.PrepareMakeupForDraw();
    tip = &engine->create_object("BenchTip");
    auto* painter = game::SwipeTrail::instance;
    painter->Varf = tip;
    painter->canDraw = true;
    engine->pointer_down({360, 10});
    y = 0;
    rows = step_rows;
  }
  bool step() {
    if (y > 1280) return false;
    tip->set_position({0, -5 + y * 10.f / 1280, 0});
    frames(1);
    y += rows;
    return true;
  }
  void end() {
    engine->pointer_up();
    frames(1);
    tip->destroy();
    tip = nullptr;
  }
  void stroke(int c, int item, int step_rows) {
    begin(c, item, step_rows);
    while (step()) {
    }
    end();
  }
  void paint_every_layer() {
    auto& mm = *game::MakeupManager::instance;
    for (int c = 0; c < game::MakeupManager::kMakeupCategories; ++c)
      if (mm.IsBrushCategory(c)) stroke(c, 1, 40);
  }
};

// The undo steps off ("steps:0"), as the game was before it had them, or on.
void keep_steps(const benchmark::State& state, game::UndoSteps*& kept) {
  if (state.range(0) == 0) kept = std::exchange(game::UndoSteps::instance, nullptr);
}
void restore_steps(game::UndoSteps* kept) {
  if (kept) game::UndoSteps::instance = kept;
}

// Ten shuffles after a stroke on each of the seven painted layers: the first of the ten steps
// keeps the seven painted layers, the others the item pictures the shuffle before showed. "MB"
// is what the ten steps keep at the end, "MBMost" the most they kept at any frame, with the
// pixels of a step still waiting to be packed on the worker.
void BM_UndoMemoryTenShuffles(benchmark::State& state) {
  for (auto _ : state) {
    Game g;
    g.paint_every_layer();
    double most = 0;
    for (int i = 0; i < 10; ++i) {
      game::MakeupManager::instance->Shuffle();
      for (int f = 0; f < 150; ++f) {
        g.frames(1);
        most = std::max(most, static_cast<double>(g.steps().Bytes()));
      }
    }
    state.counters["steps"] = static_cast<double>(g.steps().Count());
    state.counters["MB"] = static_cast<double>(g.steps().Bytes()) / (1 << 20);
    state.counters["MBMost"] = most / (1 << 20);
  }
}
BENCHMARK(BM_UndoMemoryTenShuffles)->Iterations(1)->Unit(benchmark::kMillisecond);

// Ten strokes with the blush brush from the top of the face to its bottom, each over the last:
// each step keeps every row of the layer, and where the layer was painted before, its clear pixels.
void BM_UndoMemoryTenWholeStrokes(benchmark::State& state) {
  for (auto _ : state) {
    Game g;
    // The eyeshadow, with an item of its own each time, painted from row 0 to the last.
    for (int i = 0; i < 10; ++i) g.stroke(0, i % 4, 20);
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

// The frame of the press of Shuffle or Reset itself, on a face with every layer painted, with
// the undo steps off and on: the step only keeps the layers it replaces there. The worker's
// time is outside the frame, and outside "CPU", which counts this thread's.
template <bool reset>
void BM_PressFrame(benchmark::State& state) {
  Game g;
  // As in a window: no frame waits for the worker, which packs the layers meanwhile.
  g.engine->resources().set_wait_for_worker(false);
  game::UndoSteps* kept = nullptr;
  keep_steps(state, kept);
  for (auto _ : state) {
    state.PauseTiming();
    g.paint_every_layer();
    state.ResumeTiming();
    if (reset)
      game::MakeupManager::instance->ResetScene();
    else
      game::MakeupManager::instance->Shuffle();
    g.frames(1);
    state.PauseTiming();
    g.frames(150);
    state.ResumeTiming();
  }
  restore_steps(kept);
}
BENCHMARK(BM_PressFrame<false>)
    ->Name("BM_ShufflePressFrame")
    ->ArgName("steps")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PressFrame<true>)
    ->Name("BM_ResetPressFrame")
    ->ArgName("steps")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

// A frame of a stroke down the whole face, 20 rows a frame, with the undo steps off and on: on,
// each stamp first keeps the rows it reaches that the stroke has not reached before.
void BM_StrokeFrame(benchmark::State& state) {
  Game g;
  game::UndoSteps* kept = nullptr;
  keep_steps(state, kept);
  int item = 0;
  for (auto _ : state) {
    if (!g.tip) {
      state.PauseTiming();
      g.begin(0, item++ % 4, 20);
      state.ResumeTiming();
    }
    if (!g.step()) {
      state.PauseTiming();
      g.end();
      g.begin(0, item++ % 4, 20);
      state.ResumeTiming();
      g.step();
    }
  }
  if (g.tip) g.end();
  restore_steps(kept);
}
BENCHMARK(BM_StrokeFrame)->ArgName("steps")->Arg(0)->Arg(1)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace
