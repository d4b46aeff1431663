#include "core/ParticleManager.h"
#include "core/Scenes.h"
#include "platform/Engine.h"
#include "platform/Particles.h"
#include "scenes/art.h"
#include "scenes/kit.h"
#include "scenes/scenes.h"

namespace scenes {

using namespace eng;

void build_activity_shell(Engine& e, int index) {
  main_camera(e);
  InputReceiver* input = nullptr;
  Object& stage = world_canvas(e, "Stage");
  picture(stage, "Background", art::kBackground[index], {0, 0}, {720, 1280});
  Object& ui = canvas(e, "Canvas", 0, &input);
  button(ui, "Done", art::kDone, {285, 565}, {100, 102});
  if (index != game::kAlbum) {
    button(ui, "SnapShot", art::kSnapShot, {-285, 565}, {100, 102});
    button(ui, "Reset", art::kReset, {-285, 450}, {100, 102});
  }
  Object& particles = e.create_object("Particles");
  particles.add<ParticleSystem>();
  auto& pm = particles.add<game::ParticleManager>();
  pm.SpawnPositions = {{0, 0}};
  pm.SpawnSizes = {1};
  transitions(e, input);
}

}  // namespace scenes
