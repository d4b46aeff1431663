#pragma once
#include <cstdint>
#include <memory>

#include "core/BackKeyRules.h"
#include "platform/Component.h"

namespace eng {
class Preferences;
}

namespace game {

// The first long-lived component: classifies the screen, shows the version on the hub, holds
// the settings record and answers the back key.
class GameManager : public eng::Component {
 public:
  enum class AspectRatios : std::int32_t { Normal = 0, High = 1, Wide = 2 };

  // The player's settings. The personalised-ads choice also lives in the preference
  // "PersonalizedAds", written and flushed at once whenever it is set.
  class SettingsData {
   public:
    explicit SettingsData(eng::Preferences& prefs) : prefs_(&prefs) {}
    bool personalizedAds = true;
    bool FirstTimePlaying = false;
    float SoundVolume = 0;
    float MusicVolume = 0;

    bool PersonalizedAds() const { return personalizedAds; }
    void SetPersonalizedAds(bool value);
    void ChangeSoundVolume(float volume) { SoundVolume = volume; }
    void ChangeMusicVolume(float volume) { MusicVolume = volume; }

   private:
    eng::Preferences* prefs_;
  };

  static inline GameManager* instance = nullptr;
  static inline AspectRatios AspectRatio = AspectRatios::Normal;
  static inline float LoadingBarPos = 0;
  std::unique_ptr<SettingsData> Settings;

  static AspectRatios Classify(float aspect);

  void created() override;
  void first_frame() override;
  void every_frame() override;
  void enabled_changed(bool on) override;
  const char* type_name() const override { return "GameManager"; }

 private:
  void AnswerBackKey();
  BackKeyRules::Rule put_back_;
  bool ShowVersion();  // false when the scene has no version label
  int scene_loaded_ = 0;
  void LeaveGame();
};

}  // namespace game
