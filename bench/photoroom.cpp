// Entering the photo room with every painted picture on disk: the seven painted faces and the
// three nail layers of the left hand are read and decoded while the scene is built.
#include <benchmark/benchmark.h>

#include "GameStage.h"

#include "core/Scenes.h"
#include "photoroom/PhotoShootManager.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Png.h"
#include "platform/Texture.h"
#include "scenes/table.h"

namespace {

// A painted layer as the painter leaves it: unpainted pixels, and a band of colour.
void write_painted(const std::string& file) {
  eng::Texture t(720, 1280);
  for (int y = 560; y < 760; ++y)
    for (int x = 200; x < 520; ++x) t.data()[y * 720 + x] = {static_cast<unsigned char>(x), 60, 120, 255};
  const eng::Bytes png = eng::encode_png(t);
  eng::write_file_atomically(file, {reinterpret_cast<const char*>(png.data()), png.size()});
}

void BM_EnterPhotoroomWithSevenFacesAndThreeNails(benchmark::State& state) {
  bench::GameStage g;
  // The photo room reads the painted faces and nails as it is built.
  for (int c : {0, 2, 3, 4, 5, 6, 7}) write_painted(g.dir.path() + "/Makeup" + std::to_string(c) + ".png");
  for (int n = 0; n < 3; ++n) write_painted(g.dir.path() + "/NailsLeft" + std::to_string(n) + ".png");
  auto& engine = g.engine;
  engine->step(1.0 / 60);
  for (auto _ : state) {
    engine->start_scene(game::kPhotoroom);
    engine->step(1.0 / 60);  // the first frame, on the built figures
    benchmark::DoNotOptimize(game::PhotoShootManager::instance);
  }
}
BENCHMARK(BM_EnterPhotoroomWithSevenFacesAndThreeNails)->Unit(benchmark::kMillisecond);

}  // namespace
