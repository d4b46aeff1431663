#pragma once
#include <functional>

#include "platform/Component.h"

namespace eng {
class Button;
class Label;
class LinkText;
class Object;
class Slider;
}  // namespace eng

// The pop-up manager's panels. They only show and hide and keep what is on the screen; the
// manager wires their buttons once and writes what they change.
namespace game::PopUps {

// The settings: the two volume sliders and the ways to the privacy pop-ups.
class Settings : public eng::Component {
 public:
  static inline bool IsActive = false;
  eng::Object* Panel = nullptr;
  eng::Button* CloseBtn = nullptr;
  eng::Button* PrivacyPolicyBtn = nullptr;
  eng::Button* PrivacySettingsBtn = nullptr;
  eng::Button* WithdrawConsentBtn = nullptr;
  eng::Slider* EffectsSlider = nullptr;
  eng::Slider* MusicSlider = nullptr;

  // The sliders start at the given values before their actions are attached.
  void Initialize(std::function<void()> privacyPolicyBtn, std::function<void(float)> effectsSlider,
                  std::function<void(float)> musicSlider, std::function<void()> closeBtn,
                  std::function<void()> privacySettingsBtn, std::function<void()> withdrawConsentBtn,
                  float effectsSliderValue, float musicSliderValue);
  void TogglePanel(bool isActive);
  const char* type_name() const override { return "PopUps.Settings"; }
};

// The consent question: yes or no with a check mark, stored only through the exit button.
class PrivacySettings : public eng::Component {
 public:
  eng::Object* Panel = nullptr;
  eng::Button* ExitBtn = nullptr;
  eng::Button* YesBtn = nullptr;
  eng::Button* NoBtn = nullptr;
  eng::Object* YesCheck = nullptr;
  eng::Object* NoCheck = nullptr;
  bool hasConsent = true;  // the choice on the panel, not yet stored

  void Initialize(std::function<void(bool)> exitBtn);
  void TogglePanel(bool isActive, bool consent);
  void UpdateConsentUI(bool consent);
  void created() override;
  const char* type_name() const override { return "PopUps.PrivacySettings"; }
};

class WithdrawConsent : public eng::Component {
 public:
  eng::Object* Panel = nullptr;
  eng::Button* YesBtn = nullptr;
  eng::Button* NoBtn = nullptr;

  void Initialize(std::function<void()> yesBtn, std::function<void()> noBtn);
  void TogglePanel(bool isActive);
  const char* type_name() const override { return "PopUps.WithdrawConsent"; }
};

// The privacy policy, the underage or the overage text by the player's age.
class PrivacyPolicy : public eng::Component {
 public:
  eng::Object* Panel = nullptr;
  eng::Button* Close = nullptr;
  eng::Label* Title = nullptr;
  eng::LinkText* PrivacyPolicyText = nullptr;

  void Initialize(std::function<void()> closeBtn);
  void TogglePanel(bool isActive);
  const char* type_name() const override { return "PopUps.PrivacyPolicy"; }
};

}  // namespace game::PopUps

namespace eng {
class Engine;
}

namespace game {
// The policy text for the player's age ("Privacy Policy/Underage" or ".../Overage"), with the
// log line that tells which; empty (and a log line naming it) when the text is missing.
std::string PolicyTextForAge(eng::Engine& engine);
}  // namespace game
