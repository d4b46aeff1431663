#pragma once
// The real game for the benchmarks: its build table on the headless backend (every frame drawn,
// as a window draws it) or in a window at 60 Hz, with taps where a player would make them.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/DataManager.h"
#include "core/TranzitieScript.h"
#include "platform/Canvas.h"
#include "platform/DataFolder.h"
#include "platform/DrawList.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Png.h"
#include "platform/Preferences.h"
#include "platform/Render.h"
#include "platform/Resources.h"
#include "platform/SdlRenderer.h"
#include "platform/TapPoint.h"
#include "platform/headless/Headless.h"
#include "platform/sdl/Desktop.h"
#include "scenes/table.h"
#include "snapshot/ScreenShotFrame.h"
#include "support/TempDir.h"

namespace bench {

inline double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct GameStage {
  using Clock = std::chrono::steady_clock;

  testing_support::TempDir dir{"wedding-bench"};  // outlives the engine
  std::unique_ptr<eng::Engine> engine;
  std::unique_ptr<eng::Headless> headless;
  std::unique_ptr<eng::Desktop> desktop;
  eng::SdlRenderer* renderer = nullptr;
  std::string error;
  Clock::time_point next_frame = Clock::now();

  // `window`: a 540 x 960 window paced at 60 Hz with real-time loads, as the player has it
  // (empty `error` is then required, else there is no display); otherwise fixed steps at the
  // given screen size, drawn into memory.
  // `saves`: a save folder whose files the game starts with (none: a first run's).
  explicit GameStage(eng::Vec2 screen = {720, 1280}, bool window = false, const std::string& saves = "") {
    if (!saves.empty())
      std::filesystem::copy(
          saves, dir.path(),
          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    eng::EngineOptions o;
    o.data_dir = o.prefs_dir = dir.path();
    o.assets_dir = WEDDING_BENCH_ASSETS_DIR;
    o.log_to_stderr = false;
    o.screen = screen;
    o.seed = 1;
    o.fixed_steps = !window;
    engine = std::make_unique<eng::Engine>(o);
    // A player who answered the age question and saw both lessons before.
    engine->prefs().set_int("Age", 30);
    engine->prefs().set_int("TutorialNails", 1);
    engine->prefs().set_int("TutorialRing", 1);
    if (window) {
      eng::DesktopOptions d;
      d.renderer = eng::RendererMode::Software;
      desktop = eng::Desktop::open(*engine, d, error);
      if (!desktop) return;
      renderer = &desktop->renderer();
    } else {
      headless = std::make_unique<eng::Headless>(*engine);
      renderer = headless->renderer();
    }
    game::setup_scenes(*engine);
    engine->start_scene(0);
  }
  ~GameStage() {
    engine->shutdown();
    engine->set_renderer(nullptr);
    desktop.reset();
    headless.reset();
    engine.reset();
  }

  // One frame as the game plays it (step, draw, present in a window); its milliseconds.
  double frame() {
    const auto t0 = Clock::now();
    if (desktop) {
      desktop->frame(1.0 / 60);
    } else {
      engine->step(1.0 / 60);
      eng::DrawList list;
      engine->build_draw_list(list);
      const eng::Vec2 s = engine->screen_size();
      renderer->draw(list, static_cast<int>(s.x), static_cast<int>(s.y));
      SDL_RenderFlush(renderer->sdl());
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    if (desktop) {
      // The rest of the sixtieth of a second goes by, as in the game's loop.
      next_frame = std::max(next_frame + std::chrono::microseconds(16667), Clock::now());
      std::this_thread::sleep_until(next_frame);
    }
    return ms;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }

  eng::Object& object(const std::string& name) const {
    eng::Object* o = engine->find(name);
    if (!o) throw std::runtime_error("no active object " + name);
    return *o;
  }
  // Presses where a player would; the frame of the press and of the release, their times.
  std::pair<double, double> tap(const std::string& name) {
    std::string why;
    const auto at = eng::tap_point(*engine, object(name), &why);
    if (!at) throw std::runtime_error(why);
    const eng::Vec2 p{at->x, engine->screen_size().y - at->y};
    engine->pointer_move(p);
    engine->pointer_down(p);
    const double down = frame();
    engine->pointer_up();
    return {down, frame()};
  }

  // Presses on `name` and drags through `path` (points of the 720 x 1280 reference screen, from
  // its top-left corner), a frame at each point, then lets go; the worst frame's time.
  double stroke(const std::string& name, const std::vector<eng::Vec2>& path) {
    std::string why;
    const auto at = eng::tap_point(*engine, object(name), &why);
    if (!at) throw std::runtime_error(why);
    const eng::Vec2 screen = engine->screen_size();
    const float k = screen.x / 720;
    engine->pointer_move({at->x, screen.y - at->y});
    engine->pointer_down({at->x, screen.y - at->y});
    double worst = frame();
    for (eng::Vec2 p : path) {
      engine->pointer_move({p.x * k, screen.y - p.y * k});
      worst = std::max(worst, frame());
    }
    engine->pointer_up();
    return std::max(worst, frame());
  }

  // The scene takes input: no transition covers it and its canvas listens.
  bool taking_input(int scene) const {
    auto* t = game::TranzitieScript::instance;
    return engine->active_scene_index() == scene && !game::TranzitieScript::ClassicTranzitionIsOn &&
           !game::TranzitieScript::BlackFadeTranzitionIsOn && t && (!t->GR || t->GR->enabled());
  }

  // From the cover page to the level selection.
  void to_level_selection() {
    frames(2);
    tap("Play");
    for (int i = 0; i < 600 && !taking_input(0); ++i) frame();
    frames(5);
  }
};

// `n` album pictures: snapshots of the level selection, as the snapshot frame stores them.
inline void fill_album(GameStage& g, int n) {
  eng::DrawList list;
  g.engine->build_draw_list(list);
  auto shot = g.renderer->draw_to_texture(list, 600, 960);
  const eng::Bytes png = eng::encode_png(*shot, game::ScreenShotFrame::kAlbumPng);
  auto& store = *game::DataManager::instance;
  store.AlbumPaths.clear();
  for (int i = 0; i < n; ++i) {
    const std::string path = g.engine->data().path("albumFile" + std::to_string(i) + ".png");
    eng::write_file_atomically(path, {reinterpret_cast<const char*>(png.data()), png.size()});
    store.AlbumPaths.push_back(path);
  }
  store.WriteAlbumList();
}

}  // namespace bench
