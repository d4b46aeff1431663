#pragma once
#include <vector>

#include "core/SceneTable.h"

namespace eng {
class Engine;
}

namespace game {

// The game's build table: the hub at index 0, then the activities and the album, then the rows
// `added` by the program (an activity of its own), in their order. A fresh run starts here, so
// it begins with ResetRunState.
void setup_scenes(eng::Engine& engine, std::vector<SceneRow> added = {});

// Puts every static field the game changes while it plays back to its value at start: the
// transition flags, the loading bar, the ad click counter, the open category, and so on. The
// components' `instance` references are not among them: each clears its own when it goes.
void ResetRunState();

}  // namespace game
