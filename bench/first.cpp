// The first time, as a player meets it: every sample is a fresh process (this program started
// again with --sample), so nothing is decoded, uploaded, allocated or faulted in before it.
//
// BM_FirstEntry   from the tap on a level button to the scene taking input, its worst frame;
//                 every scene, with a first run's saves and with full saves (every painted
//                 layer, both hands' nails, a ring of 20 stones, 20 album pictures, an item in
//                 every category of every slot file); headless at 720 x 1280 and 540 x 960, and
//                 in a 540 x 960 window at 60 Hz paired with a bare SDL loop's worst frame.
// BM_FirstUse     the worst frame of a first use and the frames after it: the snapshot frame,
//                 the salon's first decoration, the first save to the album, the first shuffle
//                 in each activity, and leaving the makeup scene and the salon with full saves
//                 by Done and by the back key (the press to the hub taking input; tap_ms the
//                 press's own frames, writes_ms the frames that write the painted layers), and
//                 a pause there.
// BM_AlbumEntry   the album's entry with 1, 5, 10 and 20 pictures, its worst frame (and of the
//                 second after it): its cost must not grow with the count.
// BM_Memory       a tour of every scene with full saves: the peak resident memory (VmHWM), the
//                 resident memory on the hub after it (VmRSS), from /proc/self/status, and
//                 the live heap then (mallinfo2, with the pictures' pixels mapped outside it).
//
// Counters are the median of five samples, with the range as _min and _max. Run on one core:
//   taskset -c 2 bench_first                      (headless)
//   xvfb-run -s '-screen 0 1280x1200x24' taskset -c 2 bench_first --benchmark_filter=window
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "GameStage.h"
#include "core/CoverLsManager.h"
#include "core/DataManager.h"
#include "core/Scenes.h"
#include "makeup/MakeupManager.h"
#include "nails/NailManager.h"
#include "platform/Button.h"
#include "platform/DataFolder.h"
#include "platform/Files.h"
#include "platform/Png.h"
#include "platform/TapPoint.h"
#include "snapshot/ScreenShotFrame.h"

namespace {

using bench::GameStage;
using Results = std::map<std::string, double>;

// The scenes' names for the labels: the parent process never sets up the game's table.
constexpr const char* kNames[] = {"Hub",   "Makeup", "DressupMireasa", "DressupMire", "DressupBridesMaind",
                                  "Nails", "Ring",   "Photoroom",      "Album"};

std::string self_exe;  // this program, for the samples
std::string full_saves;

// ---------------------------------------------------------------- inside a sample

double until_input(GameStage& g, int scene, double worst) {
  for (int i = 0; i < 2000 && !g.taking_input(scene); ++i) {
    const double ms = g.frame();
    worst = std::max(worst, ms);
  }
  return worst;
}

double enter(GameStage& g, int scene) {
  if (scene == game::kAlbum && game::CoverLsManager::instance) game::CoverLsManager::instance->canAcessAlbum = true;
  const auto [down, up] = g.tap("Level" + std::to_string(scene));
  return until_input(g, scene, std::max(down, up));
}

void leave(GameStage& g) {
  if (g.engine->active_scene_index() != game::kHub) g.tap("Done");
  until_input(g, game::kHub, 0);
  g.frames(3);
}

bool can_tap(GameStage& g, const std::string& name) {
  eng::Object* o = g.engine->find(name);
  if (!o || !eng::tap_point(*g.engine, *o)) return false;
  auto* b = o->get<eng::Button>();
  return !b || b->interactable();
}

// The worst frame of a tap and the `frames` after it.
double tap_and_run(GameStage& g, const std::string& name, int frames) {
  const auto [down, up] = g.tap(name);
  double worst = std::max(down, up);
  for (int i = 0; i < frames; ++i) worst = std::max(worst, g.frame());
  return worst;
}

// Full saves into `into`, made by the game itself: every brush layer of the face painted with its
// first look, both hands shuffled, a ring of 20 stones, 20 album pictures, item 0 in every slot.
void make_full_saves(const std::string& into) {
  GameStage g;
  g.to_level_selection();
  auto& store = *game::DataManager::instance;
  enter(g, game::kMakeup);
  if (auto* m = game::MakeupManager::instance; m && m->MakeupData)
    for (int c = 0; c < static_cast<int>(m->DrawTextures.size()); ++c) {
      if (!m->IsBrushCategory(c)) continue;
      auto look = g.engine->resources().load_sprite(m->MakeupData->Modifiable(m->MakeupData->Item(c, 0)));
      if (look) m->DrawTextures[c] = eng::Texture::copy_of(*look->texture);
    }
  leave(g);
  enter(g, game::kNails);
  tap_and_run(g, "Shuffle", 180);
  tap_and_run(g, "ChangeHandBtn", 60);
  tap_and_run(g, "Shuffle", 180);
  leave(g);
  for (auto& slots : store.Data)
    for (auto& s : slots) s = 0;
  auto& ring = store.Ring;
  ring.ColorIndex = ring.ShapeIndex = ring.BigStoneIndex = 2;
  ring.SmallStonesPositions.clear();
  ring.SmallStonesParameters.clear();
  for (int i = 0; i < 20; ++i) {
    const float x = -150 + 15.0f * i;
    ring.SmallStonesPositions.push_back({x, -(std::abs(x) + 60) / 4, static_cast<float>(i % 6)});
    ring.SmallStonesParameters.push_back({1, 15.0f * i});
  }
  fill_album(g, 20);
  store.SaveAllFiles();
  std::filesystem::copy(g.dir.path(), into, std::filesystem::copy_options::recursive);
  std::filesystem::remove(std::filesystem::path(into) / "wedding.lock");
}

std::string status_field(const char* key) {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind(key, 0) == 0) return line;
  return "";
}
double status_mb(const char* key) {
  const std::string line = status_field(key);
  return line.empty() ? 0 : std::atof(line.c_str() + std::strlen(key)) / 1024;  // kB
}
// The heap in use, and the big pictures' pixels, which are mapped outside it.
double live_heap_mb() {
  const struct mallinfo2 m = mallinfo2();
  return static_cast<double>(m.uordblks + m.hblkhd + eng::Texture::mapped_bytes()) / (1024 * 1024);
}

// The least a program can do at 60 Hz in a window: its worst frame over `frames` presents.
double bare_loop(int frames) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return -1;
  SDL_Window* w = SDL_CreateWindow("bare", 0, 0, 540, 960, SDL_WINDOW_SHOWN);
  SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  SDL_Texture* t = r ? SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, 720, 1280) : nullptr;
  if (!t) return -1;
  std::vector<std::uint32_t> pixels(720 * 1280, 0xffc0a0f0u);
  SDL_UpdateTexture(t, nullptr, pixels.data(), 720 * 4);
  double worst = 0;
  auto next = GameStage::Clock::now();
  for (int i = 0; i < frames; ++i) {
    const auto t0 = GameStage::Clock::now();
    for (SDL_Event e; SDL_PollEvent(&e);) {
    }
    SDL_RenderCopy(r, t, nullptr, nullptr);
    SDL_RenderPresent(r);
    worst = std::max(worst, std::chrono::duration<double, std::milli>(GameStage::Clock::now() - t0).count());
    next = std::max(next + std::chrono::microseconds(16667), GameStage::Clock::now());
    std::this_thread::sleep_until(next);
  }
  SDL_DestroyTexture(t);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(w);
  SDL_Quit();
  return worst;
}

// One sample: `what` and its words; its figures as "name value" lines on standard output.
Results sample(const std::vector<std::string>& a) {
  Results out;
  const std::string& what = a.at(0);
  if (what == "bare") {
    out["worst_ms"] = bare_loop(std::stoi(a.at(1)));
    return out;
  }
  if (what == "make") {
    make_full_saves(a.at(1));
    return out;
  }
  // what SAVES WIDTH WINDOW [ARG]
  const std::string saves = a.at(1) == "-" ? "" : a.at(1);
  const int width = std::stoi(a.at(2));
  const eng::Vec2 screen{static_cast<float>(width), width * 16.0f / 9};
  GameStage g(screen, a.at(3) == "1", saves);
  if (!g.renderer) throw std::runtime_error("no window: " + g.error);
  g.to_level_selection();
  const int arg = a.size() > 4 ? std::stoi(a[4]) : 0;
  if (what == "entry") {
    const int frames_before = static_cast<int>(g.engine->frame());
    out["worst_ms"] = enter(g, arg);
    out["frames"] = static_cast<double>(g.engine->frame()) - frames_before;
  } else if (what == "album") {
    fill_album(g, arg);
    out["worst_ms"] = enter(g, game::kAlbum);
    double after = 0;
    for (int i = 0; i < 120; ++i) after = std::max(after, g.frame());
    out["after_ms"] = after;
  } else if (what == "snapshot" || what == "album_save") {
    enter(g, arg);
    out["worst_ms"] = tap_and_run(g, "SnapShot", 40);
    if (what == "album_save") out["worst_ms"] = tap_and_run(g, "SaveToAlbumBtn", 60);
  } else if (what == "decoration") {
    enter(g, game::kNails);
    tap_and_run(g, "Category2", 50);
    eng::Object* nail = g.engine->find("NailPlacer0");
    const auto to = nail ? eng::tap_point(*g.engine, *nail) : std::nullopt;
    if (!to || !can_tap(g, "Item1")) throw std::runtime_error("no decoration to drag");
    const float k = 720 / g.engine->screen_size().x;
    const eng::Vec2 end{to->x * k, to->y * k};
    double worst = g.stroke("Item1", {{(end.x + 600) / 2, (end.y + 1000) / 2}, end});
    for (int i = 0; i < 60; ++i) worst = std::max(worst, g.frame());
    out["worst_ms"] = worst;
  } else if (what == "shuffle") {
    enter(g, arg);
    out["worst_ms"] = tap_and_run(g, "Shuffle", 150);
  } else if (what == "pause") {
    enter(g, arg);
    g.frames(30);
    const auto t0 = std::chrono::steady_clock::now();
    g.engine->pause(true);
    out["worst_ms"] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    g.engine->pause(false);
  } else if (what == "done" || what == "back") {
    enter(g, arg);
    g.frames(30);
    double press = 0;
    if (what == "done") {
      const auto [down, up] = g.tap("Done");
      press = std::max(down, up);
    } else {
      g.engine->back_key();
      press = g.frame();
    }
    out["tap_ms"] = press;
    double writes = 0;
    while (game::DataManager::instance && game::DataManager::instance->SavesPending())
      writes = std::max(writes, g.frame());
    out["writes_ms"] = writes;
    out["worst_ms"] = until_input(g, game::kHub, std::max(press, writes));
  } else if (what == "memory") {
    for (int scene = game::kMakeup; scene <= game::kAlbum; ++scene) {
      enter(g, scene);
      g.frames(60);
      for (const char* name : {"Shuffle", "SnapShot", "CloseFrame", "NextPage"})
        if (can_tap(g, name)) tap_and_run(g, name, 150);
      leave(g);
    }
    g.frames(120);
    out["hwm_mb"] = status_mb("VmHWM:");
    out["hub_rss_mb"] = status_mb("VmRSS:");
    out["live_heap_mb"] = live_heap_mb();
  } else {
    throw std::runtime_error("unknown sample " + what);
  }
  return out;
}

// ---------------------------------------------------------------- the benchmarks

// Runs this program again for one sample; its figures.
Results run_sample(const std::string& words) {
  const std::string command = "'" + self_exe + "' --sample " + words;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) throw std::runtime_error("cannot start " + command);
  Results out;
  char line[256];
  while (std::fgets(line, sizeof line, pipe)) {
    char name[128];
    double v = 0;
    if (std::sscanf(line, "%127s %lf", name, &v) == 2) out[name] = v;
  }
  if (pclose(pipe) != 0) throw std::runtime_error("the sample failed: " + command);
  return out;
}

const std::string& full() {
  if (full_saves.empty()) {
    static testing_support::TempDir dir{"wedding-full-saves"};
    std::filesystem::remove_all(dir.path());
    run_sample("make " + dir.path());
    full_saves = dir.path();
  }
  return full_saves;
}

// Five samples (and with `paired`, each after a bare loop of as many frames): the median of
// each figure and its range.
void report(benchmark::State& state, const std::function<std::string()>& words, bool paired = false) {
  std::map<std::string, std::vector<double>> all;
  try {
    for (auto _ : state) {
      for (int run = 0; run < 5; ++run) {
        const Results r = run_sample(words());
        for (const auto& [k, v] : r) all[k].push_back(v);
        if (paired) {
          const Results bare = run_sample(
              "bare " + std::to_string(std::max(60, static_cast<int>(r.count("frames") ? r.at("frames") : 300))));
          all["bare_ms"].push_back(bare.at("worst_ms"));
          all["ratio"].push_back(r.at("worst_ms") / bare.at("worst_ms"));
        }
      }
    }
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  for (auto& [k, v] : all) {
    state.counters[k] = bench::median(v);
    state.counters[k + "_min"] = *std::min_element(v.begin(), v.end());
    state.counters[k + "_max"] = *std::max_element(v.begin(), v.end());
  }
}

std::string saves_of(int64_t full_saves_arg) { return full_saves_arg ? full() : "-"; }

void BM_FirstEntry(benchmark::State& state, bool window) {
  const int scene = static_cast<int>(state.range(0));
  const std::string saves = saves_of(state.range(1));
  const int width = window ? 540 : static_cast<int>(state.range(2));
  report(
      state,
      [&] { return "entry " + saves + " " + std::to_string(width) + (window ? " 1 " : " 0 ") + std::to_string(scene); },
      window);
  state.SetLabel(std::string(kNames[scene]) + (state.range(1) ? " full saves" : " fresh saves"));
}
BENCHMARK_CAPTURE(BM_FirstEntry, headless, false)
    ->ArgNames({"scene", "full", "width"})
    ->ArgsProduct({benchmark::CreateDenseRange(game::kMakeup, game::kAlbum, 1), {0, 1}, {720, 540}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstEntry, window, true)
    ->ArgNames({"scene", "full"})
    ->ArgsProduct({benchmark::CreateDenseRange(game::kMakeup, game::kAlbum, 1), {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// 0 the snapshot frame, 1 the first decoration, 2 the first save to the album, 3.. the first
// shuffle in activity 1..6, 9 and 10 Done in the makeup scene and the salon, 11 and 12 the back
// key there, 13 and 14 a pause there (which writes everything at once, and waits for the disk).
void BM_FirstUse(benchmark::State& state) {
  const int use = static_cast<int>(state.range(0));
  const std::string saves = saves_of(state.range(1));
  std::string words, label;
  if (use == 0) {
    words = "snapshot", label = "snapshot frame (makeup)";
  } else if (use == 1) {
    words = "decoration", label = "first decoration";
  } else if (use == 2) {
    words = "album_save", label = "first save to the album (makeup)";
  } else if (use <= 8) {
    words = "shuffle", label = "first shuffle in " + std::string(kNames[use - 2]);
  } else {
    words = use <= 10 ? "done" : use <= 12 ? "back" : "pause";
    label = std::string(use <= 10   ? "Done"
                        : use <= 12 ? "back key"
                                    : "pause") +
            " in " + (use % 2 ? "Makeup" : "Nails");
  }
  const int at = use >= 9 ? (use % 2 ? game::kMakeup : game::kNails) : use >= 3 ? use - 2 : game::kMakeup;
  const std::string scene = use == 1 ? "" : " " + std::to_string(at);
  report(state, [&] { return words + " " + saves + " 720 0" + scene; });
  state.SetLabel(label + (state.range(1) ? ", full saves" : ", fresh saves"));
}
BENCHMARK(BM_FirstUse)
    ->ArgNames({"use", "full"})
    ->ArgsProduct({benchmark::CreateDenseRange(0, 14, 1), {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_AlbumEntry(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  report(state, [&] { return "album - 720 0 " + std::to_string(n); });
}
BENCHMARK(BM_AlbumEntry)
    ->ArgName("pictures")
    ->Arg(1)
    ->Arg(5)
    ->Arg(10)
    ->Arg(20)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_Memory(benchmark::State& state) {
  report(state, [] { return "memory " + full() + " 720 0"; });
}
BENCHMARK(BM_Memory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  self_exe = std::filesystem::read_symlink("/proc/self/exe").string();
  if (argc > 1 && std::strcmp(argv[1], "--sample") == 0) {
    try {
      const Results r = sample(std::vector<std::string>(argv + 2, argv + argc));
      for (const auto& [k, v] : r) std::printf("%s %.3f\n", k.c_str(), v);
      return 0;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "sample: %s\n", e.what());
      return 1;
    }
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
