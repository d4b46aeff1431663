// Memory over play, headless, each figure from a process of its own:
//   bench_memory tour [WxH]   the peak resident memory (VmHWM) over a tour of every scene with
//                             full saves, then the resident memory (VmRSS) and the live heap on
//                             the hub after it; and each scene's as it takes input
//   bench_memory long [N]     N Shuffles in each activity, the hub's VmRSS after one round and
//                             after N
// and for the same tour in a window (bench/window_memory.sh):
//   bench_memory saves DIR [WxH]   the full saves, played into DIR
//   bench_memory clicks [WxH]      the tour's taps, as "click X Y" and "key Escape" lines, each
//                                  that returns to the hub followed by "# to the hub"
// The full saves (every painted layer, both hands, 20 album pictures, every slot file filled)
// are played into a fresh folder by a child process first, so the measured process starts as
// the player's next start does. Figures in MB (10^6 bytes).
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/TranzitieScript.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Preferences.h"
#include "platform/Render.h"
#include "platform/SdlRenderer.h"
#include "platform/TapPoint.h"
#include "platform/Texture.h"
#include "platform/headless/Headless.h"
#include "scenes/table.h"
#include "support/TempDir.h"

namespace {

double status_mb(const char* key) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const std::string want = std::string(key) + ":";
  while (std::getline(in, line))
    if (line.rfind(want, 0) == 0) return std::stod(line.substr(want.size())) * 1024 / 1e6;
  return 0;
}

// The heap in use, and the big pictures' pixels, which are mapped outside it.
double live_heap_mb() {
  const struct mallinfo2 m = mallinfo2();
  return static_cast<double>(m.uordblks + m.hblkhd + eng::Texture::mapped_bytes()) / 1e6;
}

struct Stage {
  std::unique_ptr<eng::Engine> engine;
  std::unique_ptr<eng::Headless> headless;

  Stage(const std::string& dir, eng::Vec2 screen) {
    eng::EngineOptions o;
    o.data_dir = o.prefs_dir = dir;
    o.assets_dir = WEDDING_BENCH_ASSETS_DIR;
    o.log_to_stderr = false;
    o.screen = screen;
    o.seed = 1;
    o.fixed_steps = true;
    engine = std::make_unique<eng::Engine>(o);
    engine->prefs().set_int("Age", 30);
    engine->prefs().set_int("TutorialNails", 1);
    engine->prefs().set_int("TutorialRing", 1);
    headless = std::make_unique<eng::Headless>(*engine);
    game::setup_scenes(*engine);
    engine->start_scene(0);
  }
  ~Stage() {
    engine->shutdown();
    engine->set_renderer(nullptr);
    headless.reset();
    engine.reset();
  }

  double worst_ms = 0;  // of every frame played

  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      engine->step(1.0 / 60);
      eng::DrawList list;
      engine->build_draw_list(list);
      const eng::Vec2 s = engine->screen_size();
      headless->renderer()->draw(list, static_cast<int>(s.x), static_cast<int>(s.y));
      SDL_RenderFlush(headless->renderer()->sdl());
      worst_ms =
          std::max(worst_ms, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
  }
  bool print_taps = false;  // as "click X Y" lines, for bench/window_memory.sh

  void tap(const std::string& name) {
    eng::Object* o = engine->find(name);
    if (!o) throw std::runtime_error("no active object " + name);
    std::string why;
    const auto at = eng::tap_point(*engine, *o, &why);
    if (!at) throw std::runtime_error(name + ": " + why);
    if (print_taps) std::printf("click %d %d\n", static_cast<int>(at->x), static_cast<int>(at->y));
    const eng::Vec2 p{at->x, engine->screen_size().y - at->y};
    engine->pointer_move(p);
    engine->pointer_down(p);
    frames(1);
    engine->pointer_up();
    frames(1);
  }
  bool taking_input(int scene) const {
    auto* t = game::TranzitieScript::instance;
    return engine->active_scene_index() == scene && !game::TranzitieScript::ClassicTranzitionIsOn &&
           !game::TranzitieScript::BlackFadeTranzitionIsOn && t && (!t->GR || t->GR->enabled());
  }
  void settle(int scene) {
    for (int i = 0; i < 900 && !taking_input(scene); ++i) frames(1);
    frames(5);
  }
  void enter(int level) {
    tap("Level" + std::to_string(level));
    settle(level);
  }
  void leave() {
    tap("Done");
    if (print_taps) std::printf("# to the hub\n");
    settle(0);
  }
  void shuffle(int scene) {
    tap("Shuffle");
    settle(scene);
  }
  void back() {
    if (print_taps) std::printf("key Escape\n# to the hub\n");
    engine->back_key();
    settle(0);
  }
};

// Every scene entered and left (the album by the back key, after a page turned), with
// `at_scene` called in each as it takes input.
void tour(Stage& s, const std::function<void(int)>& at_scene) {
  for (int level : {1, 2, 3, 4, 5, 6, 7}) {
    s.enter(level);
    at_scene(level);
    s.leave();
  }
  s.enter(8);
  at_scene(8);
  s.tap("NextPage");
  s.frames(60);
  s.back();
  s.frames(60);
}

// Plays `body` in a child process on the folder and waits for it.
void in_child(const std::function<void()>& body) {
  const pid_t pid = fork();
  if (pid == 0) {
    try {
      body();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s\n", e.what());
      _exit(1);
    }
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("the saves could not be played");
}

// Every activity shuffled (painted faces and both hands included) and 20 snapshots in the album.
void play_full_saves(const std::string& dir, eng::Vec2 screen) {
  Stage s(dir, screen);
  s.frames(2);
  s.tap("Play");
  s.settle(0);
  for (int level : {1, 2, 3, 4, 6}) {
    s.enter(level);
    s.shuffle(level);
    s.leave();
  }
  s.enter(5);
  s.shuffle(5);
  s.tap("ChangeHandBtn");
  s.frames(30);
  s.shuffle(5);
  s.leave();
  s.enter(2);
  for (int i = 0; i < 20; ++i) {
    s.tap("SnapShot");
    s.frames(10);
    s.tap("SaveToAlbumBtn");
    s.frames(30);
    s.tap("CloseFrame");
    s.frames(30);
  }
  s.leave();
  s.engine->quit();
}

eng::Vec2 parse_screen(const char* text) {
  int w = 720, h = 1280;
  if (text && std::sscanf(text, "%dx%d", &w, &h) != 2) throw std::runtime_error("a screen is WxH");
  return {static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "tour";
  try {
    if (mode == "saves") {
      if (argc < 3) throw std::runtime_error("saves needs a folder");
      std::filesystem::create_directories(argv[2]);
      in_child([&] { play_full_saves(argv[2], parse_screen(argc > 3 ? argv[3] : nullptr)); });
      return 0;
    }
    testing_support::TempDir dir{"wedding-memory"};
    const bool screen_given = (mode == "tour" || mode == "clicks") && argc > 2;
    const eng::Vec2 screen = parse_screen(screen_given ? argv[2] : nullptr);
    in_child([&] { play_full_saves(dir.path(), screen); });
    if (mode == "clicks") {
      // The tour's taps in the screen's pixels, for a window of that size to replay.
      Stage s(dir.path(), screen);
      s.print_taps = true;
      s.frames(2);
      s.tap("Play");
      s.settle(0);
      tour(s, [](int) {});
      return 0;
    }
    int pictures = 0;
    for (const auto& f : std::filesystem::directory_iterator(dir.path()))
      if (f.path().extension() == ".png") ++pictures;
    std::printf("saves: %d pictures\n", pictures);
    Stage s(dir.path(), screen);
    s.frames(2);
    s.tap("Play");
    s.settle(0);
    // Where the memory is: each scene as it takes input.
    const auto scene_line = [](int level) {
      std::printf("  scene %d: VmRSS %.1f MB (anonymous %.1f, files %.1f), live heap %.1f MB\n", level,
                  status_mb("VmRSS"), status_mb("RssAnon"), status_mb("RssFile"), live_heap_mb());
    };
    if (mode == "tour") {
      tour(s, scene_line);
      std::printf("tour %gx%g: VmHWM %.1f MB, hub VmRSS %.1f MB, live heap %.1f MB (worst frame %.1f ms)\n", screen.x,
                  screen.y, status_mb("VmHWM"), status_mb("VmRSS"), live_heap_mb(), s.worst_ms);
      return 0;
    }
    const int n = argc > 2 ? std::stoi(argv[2]) : 100;
    const auto round = [&s](int shuffles) {
      for (int level : {1, 2, 3, 4, 5, 6}) {
        s.enter(level);
        for (int i = 0; i < shuffles; ++i) s.shuffle(level);
        s.leave();
      }
      s.frames(30);
      return status_mb("VmRSS");
    };
    const double first = round(1);
    const double last = round(n - 1);
    std::printf(
        "long play: hub VmRSS %.1f MB after one Shuffle in each activity, %.1f MB after %d (live heap %.1f MB)\n",
        first, last, n, live_heap_mb());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_memory: %s\n", e.what());
    return 1;
  }
  return 0;
}
