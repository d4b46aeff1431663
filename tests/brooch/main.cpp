// The game with the tests' brooch added after its own scenes.
#include "Brooch.h"
#include "app/Run.h"
#include "scenes/table.h"

int main(int argc, char** argv) {
  return app::run(argc, argv,
                  [](eng::Engine& engine, const app::Options&) { game::setup_scenes(engine, {brooch::Row()}); });
}
