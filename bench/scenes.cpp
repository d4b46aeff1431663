// The game's scenes as a player meets them, every frame drawn in the software renderer.
//
// BM_Enter: from the tap on a level button to the scene taking input (no transition over it,
// its canvas listening): frames beyond the transition's fixed waits (1.5 s before the load,
// and the 0.5 s every scene but the bride's keeps its curtain), the wall time, and the worst
// single frame while entering. Headless (fixed steps, loads finish at the next frame) and in a
// window at 60 Hz with loads in real time (skipped without a display). Medians of five entries.
//
// BM_WorstFrames: each scene played through its states (entering, standing still, each
// category with its camera move, an item put on, a brush stroke, the hand switch, a stone
// dropped on the ring and its options, the photo room's ring zoom, the album's pages, the
// snapshot frame, a shuffle, a reset, leaving), five times; a counter per state is the median
// over the runs of that state's worst frame, in milliseconds. At 720 x 1280 and at the default
// window's 540 x 960. Run on one core: taskset -c 2 bench_scenes.
#include <benchmark/benchmark.h>

#include <map>

#include "GameStage.h"
#include "core/CoverLsManager.h"
#include "core/DataManager.h"
#include "core/Scenes.h"
#include "photoroom/PhotoroomRingController.h"
#include "platform/Button.h"
#include "platform/DataFolder.h"
#include "platform/Files.h"
#include "platform/Png.h"
#include "platform/Render.h"
#include "platform/TapPoint.h"
#include "snapshot/ScreenShotFrame.h"

namespace {

using bench::GameStage;

constexpr int kWaitBeforeLoad = 90;  // 1.5 s of 1/60 s frames
constexpr int kCurtainAfter = 30;    // 0.5 s

struct Entry {
  int beyond = 0;  // frames beyond the fixed waits
  double wall_ms = 0, worst_ms = 0;
};

// Every figure fully dressed: the most pictures to load.
void dress_everyone() {
  auto& data = game::DataManager::instance->Data;
  data[0] = {3, 5, -1, -1, 2, 4, 1, 6, 7, 8, 9, 10};
  data[4] = {2, 3, 1, 4, 0, 5};
  data[3] = {3, 5, -1, -1, 2, 4, 1, 6};
}

// From the level selection into `scene`; each frame's time goes to `each` as well.
Entry enter(GameStage& g, int scene, const std::function<void(double)>& each = {}) {
  dress_everyone();
  if (scene == game::kAlbum) {
    if (game::DataManager::instance->AlbumPaths.empty()) fill_album(g, 5);
    if (game::CoverLsManager::instance) game::CoverLsManager::instance->canAcessAlbum = true;
  }
  const auto t0 = GameStage::Clock::now();
  const auto [down, up] = g.tap("Level" + std::to_string(scene));  // the button acts on release
  Entry e;
  e.worst_ms = up;
  int frames = 0;  // after the frame of the tap
  for (; frames < 2000 && !g.taking_input(scene); ++frames) {
    const double ms = g.frame();
    e.worst_ms = std::max(e.worst_ms, ms);
    if (each) each(ms);
  }
  e.wall_ms = std::chrono::duration<double, std::milli>(GameStage::Clock::now() - t0).count() - down;
  e.beyond = frames - kWaitBeforeLoad - (scene == game::kDressupMireasa ? 0 : kCurtainAfter);
  return e;
}

// Back to the level selection ("Done"), unless the scene went there itself (the photo room's
// reset does).
void leave(GameStage& g, const std::function<void(double)>& each = {}) {
  if (g.engine->active_scene_index() != game::kHub) g.tap("Done");
  for (int i = 0; i < 2000 && !g.taking_input(game::kHub); ++i) {
    const double ms = g.frame();
    if (each) each(ms);
  }
  g.frames(3);
}

void BM_Enter(benchmark::State& state, bool window) {
  const int scene = static_cast<int>(state.range(0));
  GameStage g({720, 1280}, window);
  if (!g.renderer) {
    state.SkipWithError(("no window: " + g.error).c_str());
    return;
  }
  g.to_level_selection();
  std::vector<double> beyond, wall, worst;
  for (auto _ : state) {
    for (int run = 0; run < 5; ++run) {
      const Entry e = enter(g, scene);
      beyond.push_back(e.beyond);
      wall.push_back(e.wall_ms);
      worst.push_back(e.worst_ms);
      state.PauseTiming();
      leave(g);
      state.ResumeTiming();
    }
  }
  state.counters["frames_beyond"] = bench::median(beyond);
  state.counters["wall_ms"] = bench::median(wall);
  state.counters["worst_ms"] = bench::median(worst);
  state.SetLabel(game::kSceneNames[scene].data());
}
void scene_args(benchmark::internal::Benchmark* b) {
  b->ArgName("scene")->DenseRange(game::kMakeup, game::kAlbum)->Iterations(1)->Unit(benchmark::kMillisecond);
}
BENCHMARK_CAPTURE(BM_Enter, headless, false)->Apply(scene_args);
BENCHMARK_CAPTURE(BM_Enter, window, true)->Apply(scene_args);

// The worst frame of each named state of one visit.
class Tour {
 public:
  explicit Tour(GameStage& g) : g_(g) {}
  std::function<void(double)> into(const std::string& state) {
    return [this, state](double ms) { note(state, ms); };
  }
  void note(const std::string& state, double ms) {
    auto& w = worst_[state];
    w = std::max(w, ms);
  }
  void run(const std::string& state, int frames) {
    for (int i = 0; i < frames; ++i) note(state, g_.frame());
  }
  void tap(const std::string& state, const std::string& name) {
    const auto [down, up] = g_.tap(name);
    note(state, down);
    note(state, up);
  }
  bool can_tap(const std::string& name) const {
    eng::Object* o = g_.engine->find(name);
    if (!o || !eng::tap_point(*g_.engine, *o)) return false;
    auto* b = o->get<eng::Button>();
    return !b || b->interactable();
  }
  // Taps `name` when a player could, then lets `frames` go by.
  void tap_if(const std::string& state, const std::string& name, int frames) {
    if (!can_tap(name)) return;
    tap(state, name);
    run(state, frames);
  }
  void stroke(const std::string& state, const std::string& name, const std::vector<eng::Vec2>& path) {
    if (can_tap(name)) note(state, g_.stroke(name, path));
  }
  const std::map<std::string, double>& worst() const { return worst_; }

 private:
  GameStage& g_;
  std::map<std::string, double> worst_;
};

void visit(GameStage& g, Tour& t, int scene) {
  const Entry e = enter(g, scene, t.into("enter"));
  t.note("enter", e.worst_ms);
  t.run("still", 60);
  // Each category with its camera move (the dress-ups page their bar), an item put on.
  for (int c = 0; c <= 12 && scene != game::kPhotoroom && scene != game::kAlbum; ++c) {
    const std::string cat = "Category" + std::to_string(c);
    if (!g.engine->find(cat)) continue;
    for (int page = 0; page < 4 && !t.can_tap(cat) && t.can_tap("CategoriesNext"); ++page)
      t.tap_if("pager", "CategoriesNext", 40);
    if (!t.can_tap(cat)) continue;
    t.tap_if("category", cat, 50);
    t.tap_if("item", "Item1", 40);
  }
  if (scene == game::kMakeup || scene == game::kNails) {
    // A brush pulled from its button over the face or the nails.
    t.tap_if("category", "Category0", 70);
    const std::vector<eng::Vec2> face{{300, 900}, {340, 750}, {370, 640}, {380, 600},
                                      {350, 610}, {390, 590}, {360, 620}};
    const std::vector<eng::Vec2> nails{{350, 700}, {420, 420}, {430, 390}, {440, 380},
                                       {425, 400}, {520, 440}, {540, 430}};
    t.stroke("stroke", "Category0/Brush", scene == game::kMakeup ? face : nails);
    t.run("stroke", 30);
  }
  if (scene == game::kNails) {
    t.tap_if("hands", "ChangeHandBtn", 30);
    t.tap_if("hands", "ChangeHandBtn", 30);
  }
  if (scene == game::kRing && g.engine->find("Category4")) {
    // A small stone dragged onto the band, then its options: bigger, turned.
    t.tap_if("category", "Category4", 50);
    eng::Object* marker = g.engine->find("DummyImage");
    if (const auto to = marker ? eng::tap_point(*g.engine, *marker) : std::nullopt; to && t.can_tap("Item1")) {
      const float k = 720 / g.engine->screen_size().x;
      const eng::Vec2 mid{(to->x * k + 560) / 2, (to->y * k + 400) / 2};
      t.stroke("stone", "Item1", {mid, {to->x * k, to->y * k}});
      t.run("stone", 40);
    }
    t.tap_if("stone", "ZoomInBtn", 20);
    t.tap_if("stone", "RotateLeftBtn", 20);
  }
  if (scene == game::kPhotoroom) {
    t.tap_if("ring_zoom", "BrideRing", 90);
    auto* zoom = game::PhotoroomRingController::instance;
    if (zoom && zoom->isCameraOnZoom) t.tap_if("ring_zoom", "Done", 90);  // out of the zoom, not the room
  }
  if (scene == game::kAlbum)
    for (int p = 0; p < 3; ++p) t.tap_if("pages", "NextPage", 40);
  if (scene != game::kAlbum) {
    t.tap_if("snapshot", "SnapShot", 40);
    t.tap_if("snapshot", "CloseFrame", 40);
  }
  t.tap_if("shuffle", "Shuffle", 180);
  t.tap_if("reset", "Reset", 30);
  t.tap_if("reset", "ResetYes", 150);
  t.run("reset", 120);
  leave(g, t.into("leave"));
}

void BM_WorstFrames(benchmark::State& state) {
  const int scene = static_cast<int>(state.range(0));
  const eng::Vec2 screen = state.range(1) == 720 ? eng::Vec2{720, 1280} : eng::Vec2{540, 960};
  std::map<std::string, std::vector<double>> runs;
  for (auto _ : state) {
    for (int run = 0; run < 5; ++run) {
      GameStage g(screen);
      Tour t(g);
      if (scene == game::kHub) {
        t.run("cover", 60);
        t.tap("to_levels", "Play");
        for (int i = 0; i < 600 && !g.taking_input(game::kHub); ++i) t.note("to_levels", g.frame());
        t.run("levels", 60);
      } else {
        g.to_level_selection();
        visit(g, t, scene);
      }
      for (const auto& [name, ms] : t.worst()) runs[name].push_back(ms);
    }
  }
  double worst = 0;
  for (const auto& [name, list] : runs) {
    state.counters[name] = bench::median(list);
    worst = std::max(worst, bench::median(list));
  }
  state.counters["WORST"] = worst;
  state.SetLabel(std::string(game::kSceneNames[scene]) + " " + std::to_string(static_cast<int>(screen.x)) + "x" +
                 std::to_string(static_cast<int>(screen.y)));
}
BENCHMARK(BM_WorstFrames)
    ->ArgNames({"scene", "width"})
    ->ArgsProduct({benchmark::CreateDenseRange(game::kHub, game::kAlbum, 1), {720, 540}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
