// The first time in a process: what one run of this program measures is the first entry of one
// scene (from the tap on its level button to the scene taking input) and then its first uses,
// each the worst frame in milliseconds, printed as "name ms" lines. first.sh runs it in a fresh
// process per sample, with fresh saves and with full ones, and prints medians and ranges.
//
//   bench_first_frames prepare DIR            plays the game once to leave full saves in DIR
//   bench_first_frames SCENE [DIR|-] [WIDTH]  one fresh entry of SCENE (build index), DIR's saves
#include <filesystem>
#include <iostream>

#include "GameStage.h"
#include "core/CoverLsManager.h"
#include "core/DataManager.h"
#include "core/Scenes.h"
#include "platform/Files.h"
#include "platform/Png.h"
#include "platform/Render.h"
#include "platform/TapPoint.h"
#include "snapshot/ScreenShotFrame.h"

namespace {

using bench::GameStage;

void settle(GameStage& g, int scene) {
  for (int i = 0; i < 2000 && !g.taking_input(scene); ++i) g.frame();
}

void go(GameStage& g, int scene) {
  g.tap("Level" + std::to_string(scene));
  settle(g, scene);
}

void done(GameStage& g) {
  g.tap("Done");
  settle(g, game::kHub);
  g.frames(3);
}

void shuffle(GameStage& g) {
  g.tap("Shuffle");
  g.frames(200);
}

// Every activity played full: all seven painted face layers, all nail layers of both hands,
// everyone shuffled, and twenty album pictures.
int prepare(const std::string& to) {
  GameStage g({720, 1280});
  g.to_level_selection();
  for (int scene : {game::kDressupMireasa, game::kDressupMire, game::kDressupBridesMaind, game::kMakeup, game::kRing}) {
    go(g, scene);
    shuffle(g);
    done(g);
  }
  go(g, game::kNails);
  shuffle(g);
  g.tap("ChangeHandBtn");
  g.frames(30);
  shuffle(g);
  done(g);
  go(g, game::kPhotoroom);
  for (int n = 0; n < 20; ++n) {
    g.tap("SnapShot");
    g.frames(10);
    g.tap("SaveToAlbumBtn");
    g.frames(10);
    g.tap("CloseFrame");
    g.frames(10);
  }
  g.tap("Done");
  settle(g, game::kHub);
  // Twenty small stones along the band.
  auto& ring = game::DataManager::instance->Ring;
  ring.SmallStonesPositions.clear();
  ring.SmallStonesParameters.clear();
  for (int i = 0; i < 20; ++i) {
    const float x = -150.f + 15.f * i;
    const float y = -20.f - std::abs(x) / 4;
    if (!game::DataManager::RingData::OnBand(x, y)) continue;
    ring.SmallStonesPositions.push_back({x, y, static_cast<float>(1 + i % 8)});
    ring.SmallStonesParameters.push_back({1.f, 15.f * i});
  }
  std::cout << "ring stones " << ring.SmallStonesPositions.size() << "\n";
  game::DataManager::instance->SaveAllFiles();
  std::filesystem::create_directories(to);
  for (const auto& e : std::filesystem::directory_iterator(g.dir.path()))
    if (e.is_regular_file() && e.path().filename() != "wedding.lock" && e.path().filename() != "wedding.log")
      std::filesystem::copy_file(e.path(), std::filesystem::path(to) / e.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing);
  std::cout << "album pictures " << game::DataManager::instance->AlbumPaths.size() << "\n";
  return 0;
}

struct Worst {
  GameStage& g;
  double ms = 0;
  void run(int frames) {
    for (int i = 0; i < frames; ++i) ms = std::max(ms, g.frame());
  }
  void tap(const std::string& name) {
    const auto [down, up] = g.tap(name);
    ms = std::max({ms, down, up});
  }
};

bool can_tap(GameStage& g, const std::string& name) {
  eng::Object* o = g.engine->find(name);
  return o && eng::tap_point(*g.engine, *o);
}

void report(const char* what, double ms) { std::cout << what << " " << ms << "\n"; }

int measure(int scene, const std::string& saves, int width) {
  GameStage g(width == 540 ? eng::Vec2{540, 960} : eng::Vec2{720, 1280}, false, saves);
  g.to_level_selection();
  if (scene == game::kAlbum && game::CoverLsManager::instance) game::CoverLsManager::instance->canAcessAlbum = true;
  {
    Worst w{g};
    w.tap("Level" + std::to_string(scene));
    for (int i = 0; i < 2000 && !g.taking_input(scene); ++i) w.run(1);
    report("enter", w.ms);
  }
  if (scene == game::kHub || scene == game::kAlbum) return 0;
  if (scene == game::kNails && can_tap(g, "Category2")) {
    Worst w{g};
    w.tap("Category2");
    w.run(60);
    // The first decoration dragged onto a nail.
    if (can_tap(g, "Item1") && can_tap(g, "NailPlacer0")) {
      Worst d{g};
      const auto from = eng::tap_point(*g.engine, g.object("Item1"));
      const auto to = eng::tap_point(*g.engine, g.object("NailPlacer0"));
      const float h = g.engine->screen_size().y;
      g.engine->pointer_move({from->x, h - from->y});
      g.engine->pointer_down({from->x, h - from->y});
      d.run(1);
      for (int s = 1; s <= 8; ++s) {
        const eng::Vec2 p{from->x + (to->x - from->x) * s / 8, from->y + (to->y - from->y) * s / 8};
        g.engine->pointer_move({p.x, h - p.y});
        d.run(1);
      }
      g.engine->pointer_up();
      d.run(30);
      report("decoration", d.ms);
    }
  }
  {
    Worst w{g};
    w.tap("SnapShot");
    report("snapshot", w.ms);
    w.run(40);
    Worst a{g};
    a.tap("SaveToAlbumBtn");
    a.run(10);
    report("save_album", a.ms);
    Worst c{g};
    c.tap("CloseFrame");
    c.run(40);
  }
  if (can_tap(g, "Shuffle")) {
    Worst w{g};
    w.tap("Shuffle");
    w.run(180);
    report("shuffle", w.ms);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::string(argv[1]) == "prepare") return prepare(argv[2]);
  if (argc < 2) {
    std::cerr << "usage: bench_first_frames prepare DIR | bench_first_frames SCENE [DIR] [WIDTH]\n";
    return 2;
  }
  try {
    const std::string saves = argc > 2 && std::string(argv[2]) != "-" ? argv[2] : "";
    return measure(std::stoi(argv[1]), saves, argc > 3 ? std::stoi(argv[3]) : 720);
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
}
