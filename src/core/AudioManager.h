#pragma once
#include <string>

#include "platform/Component.h"

namespace eng {
class AudioSource;
}

namespace game {

// Plays the game's named effect clips and applies the settings' volumes.
class AudioManager : public eng::Component {
 public:
  static inline AudioManager* instance = nullptr;

  // Clip resource paths, set with the component.
  std::string LSsound = "Sounds/selectlevel";
  std::string ButoaneCategoriiSound = "Sounds/categorii";
  std::string ParticuleSound = "Sounds/particule";
  std::string SnapShotSound = "Sounds/snapshot";
  std::string SlideSound = "Sounds/slide";
  std::string Extras = "Sounds/extras";
  std::string Extras2 = "Sounds/extras2";
  std::string Ding = "Sounds/ding";  // an album picture exported to the gallery
  std::string Music = "Sounds/music";
  eng::AudioSource* BgSoundAudioSource = nullptr;
  eng::AudioSource* EffectsAudioSource = nullptr;

  // Exact, case-sensitive names; any other name plays nothing.
  void PlayClip(const std::string& clipName);
  void ManageSoundVolume();

  void created() override;
  void first_frame() override;
  const char* type_name() const override { return "AudioManager"; }
};

}  // namespace game
