/*
 * Checks the catalogues, then registers a builder for each scene. The hub goes in first and the
 * rest follow in the order of their constants, so a scene's position matches its constant.
 */
#include "app/GameScenes.h"

#include <string>

#include "core/Catalogue.h"
#include "core/Scenes.h"
#include "platform/Engine.h"
#include "scenes/scenes.h"

namespace game {

void setup_scenes(eng::Engine& engine, const app::Options&) {
  // Every catalogue is checked once at start, so a damaged one is named before anyone plays.
  for (const char* name : {"BrideDressupNew", "GroomDressupNew", "BridesMaidDressupNew", "BrideMakeupBigNew",
                           "NailsNew", "NailsBrideStaticNew"})
    load_catalogue(engine, name);
  load_ring_catalogue(engine, "RingNew");

  engine.add_scene({std::string(kSceneNames[kHub]), scenes::build_hub, {}});
  for (int i = kMakeup; i <= kAlbum; ++i) {
    const bool dressup = i == kDressupMireasa || i == kDressupMire || i == kDressupBridesMaind;
    // i and dressup are captured by value: the builder runs when its scene starts, after this loop
    // has ended.
    engine.add_scene({std::string(kSceneNames[i]),
                      [i, dressup](eng::Engine& e) {
                        if (dressup)
                          scenes::build_dressup(e, i);
                        else
                          scenes::build_activity_shell(e, i);
                      },
                      {}});
  }
}

}  // namespace game
