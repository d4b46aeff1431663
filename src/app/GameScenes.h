#pragma once
#include "app/CommandLine.h"

namespace eng {
class Engine;
}

namespace game {

// The game's build table: the hub at index 0, then the activities and the album.
void setup_scenes(eng::Engine& engine, const app::Options& options);

}  // namespace game
