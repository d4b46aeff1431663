#include "app/GameScenes.h"

#include "platform/Engine.h"

namespace game {

void setup_scenes(eng::Engine& engine, const app::Options&) {
}

}  // namespace game
