#include "core/Activity.h"
#include "core/ParticleManager.h"
#include "core/Scenes.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Particles.h"
#include "scenes/art.h"
#include "scenes/kit.h"
#include "scenes/scenes.h"

namespace scenes {

using namespace eng;

namespace {

// Stands in for the manager of an activity that is not built yet: nothing to save, and on the
// way out the particles hide in the scenes that burst them, as they will with the real one.
class ShellActivity : public Component, public game::Activity {
 public:
  bool HidesParticles = true;

  Exit ExitStep() override { return HidesParticles ? Exit::HideParticlesAndLeave : Exit::Leave; }
  void created() override { Open(*this); }
  void destroyed() override { Close(*this); }
  const char* type_name() const override { return "ShellActivity"; }
};

}  // namespace

void build_activity_shell(Engine& e, int index) {
  main_camera(e);
  InputReceiver* input = nullptr;
  Object& stage = world_canvas(e, "Stage");
  // The photo room leaves with its particles as they are.
  stage.add<ShellActivity>().HidesParticles = index != game::kPhotoroom;
  background(stage, art::kBackground[index]);
  Object& ui = canvas(e, "Canvas", 0, &input);
  button(ui, "Done", art::kDone, {285, 565}, {100, 102});
  button(ui, "SnapShot", art::kSnapShot, {-285, 565}, {100, 102});
  button(ui, "Reset", art::kReset, {-285, 450}, {100, 102});
  Object& particles = e.create_object("Particles");
  particles.add<ParticleSystem>();
  auto& pm = particles.add<game::ParticleManager>();
  pm.SpawnPositions = {{0, 0}};
  pm.SpawnSizes = {1};
  snapshot_frame(e, nullptr);
  transitions(e, input);
}

std::vector<std::string> activity_shell_pictures(Engine&, int index) {
  std::vector<std::string> out{art::kBackground[index], art::kDone};
  if (index != game::kAlbum) out.insert(out.end(), {art::kSnapShot, art::kReset});
  for (const std::string& p : transition_pictures()) out.push_back(p);
  return out;
}

}  // namespace scenes
