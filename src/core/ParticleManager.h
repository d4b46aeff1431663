#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace eng {
class ParticleSystem;
}

namespace game {

// The particle bursts of a scene, at configured places per spawn index or at given places.
class ParticleManager : public eng::Component {
 public:
  struct SpecificPosition {
    float MainIndex = 0;                   // spawn index + 1
    std::vector<eng::Vec3> PositionScale;  // per item: x, y burst place; z its scale
  };

  static inline ParticleManager* instance = nullptr;
  std::vector<eng::Vec2> SpawnPositions;
  std::vector<float> SpawnSizes;
  std::vector<SpecificPosition> AdditionalPositions;
  bool LoadPositions = false;
  eng::ParticleSystem* currentParticleSystem = nullptr;

  static void SpawnParticles(int index);
  static void SpawnAtPosition(eng::Vec3 pos, float scale);

  void created() override;
  void every_frame() override;
  const char* type_name() const override { return "ParticleManager"; }

 private:
  void Spawn(int index);
  void Burst(eng::Vec3 position, float scale);
};

}  // namespace game
