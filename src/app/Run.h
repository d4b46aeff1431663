#pragma once
#include <functional>

#include "app/CommandLine.h"

namespace eng {
class Engine;
}

namespace app {

// Adds the scenes of the build table (index 0 first) and anything else the program needs.
using SceneSetup = std::function<void(eng::Engine&, const Options&)>;

// The whole program: command line, folders, the engine, then a window or a headless run.
int run(int argc, char** argv, const SceneSetup& setup);

}  // namespace app
