/*
 * Plays one particle system by moving its object to a place, setting its scale and starting it.
 * The static calls forward to the current instance and do nothing without one. A spawn index is
 * resolved first against the per-item places, then against the two parallel spawn lists. With
 * LoadPositions set, the per-item places are recorded by keyboard instead of being used.
 */
#include "core/ParticleManager.h"

#include "core/Activity.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Particles.h"

namespace game {

void ParticleManager::created() {
  publish(instance);
  currentParticleSystem = object().get<eng::ParticleSystem>();
  // Recording starts from an empty list, so places configured before are dropped.
  if (LoadPositions) AdditionalPositions.clear();
}

void ParticleManager::Burst(eng::Vec3 position, float scale) {
  object().set_position(position);
  object().set_local_scale({scale, scale, scale});
  if (currentParticleSystem) currentParticleSystem->play();
}

void ParticleManager::Spawn(int index) {
  // -1 replays the system where the object stands, at its present scale.
  if (index == -1) {
    if (currentParticleSystem) currentParticleSystem->play();
    return;
  }
  // MainIndex is one higher than the index, so index 2 looks for 3. An item without a recorded
  // place falls through to the general lists below.
  if (!LoadPositions) {
    for (const SpecificPosition& sp : AdditionalPositions) {
      if (sp.MainIndex != static_cast<float>(index + 1)) continue;
      // The open activity knows the chosen item, so this service names none of them.
      const Activity* activity = Activity::Current();
      const int item = activity ? activity->CurrentItem() : -1;
      if (item < 0 || item >= static_cast<int>(sp.PositionScale.size())) break;
      const eng::Vec3 ps = sp.PositionScale[item];
      Burst({ps.x, ps.y, -2.8f}, ps.z);
      return;
    }
  }
  if (index < 0 || index >= static_cast<int>(SpawnPositions.size()) || index >= static_cast<int>(SpawnSizes.size())) {
    engine().log().error("Wrong Name in Particle System");
    return;
  }
  Burst({SpawnPositions[index].x, SpawnPositions[index].y, 0}, SpawnSizes[index]);
}

void ParticleManager::SpawnParticles(int index) {
  if (instance) instance->Spawn(index);
}

// The z of pos is ignored: the burst stays at the object's present depth, for example -2.8 after a
// per-item burst.
void ParticleManager::SpawnAtPosition(eng::Vec3 pos, float scale) {
  if (!instance) return;
  const float z = instance->object().position().z;
  instance->Burst({pos.x, pos.y, z}, scale);
}

void ParticleManager::every_frame() {
  if (!LoadPositions) return;
  // Recording mode: a content aid for filling in the per-item places.
  if (engine().key_pressed(eng::keys::KeypadEnter)) AdditionalPositions.push_back({});
  // The order of presses counts: the first press fills item 0 of the newest entry, the second item
  // 1.
  if (engine().key_pressed(eng::keys::Space) && !AdditionalPositions.empty()) {
    const eng::Vec3 p = object().local_position();
    AdditionalPositions.back().PositionScale.push_back({p.x, p.y, object().local_scale().x});
  }
  if (engine().key_pressed(eng::keys::Backspace) && !AdditionalPositions.empty()) {
    auto& list = AdditionalPositions.back().PositionScale;
    if (!list.empty()) {
      const eng::Vec3 last = list.back();
      for (auto it = list.begin(); it != list.end(); ++it)
        if (*it == last) {
          list.erase(it);
          break;
        }
    }
  }
}

}  // namespace game
