/*
 * Shows and hides the pop-up panels and passes their button presses to the actions given to
 * Initialize. What a panel displays is refreshed when it is toggled: the settings set their
 * buttons by age and consent, the consent question takes the consent it is handed, and the policy
 * loads its text. Parts that are not assigned are skipped.
 */
#include "popups/PopUps.h"

#include "core/GameManager.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/LinkText.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Resources.h"
#include "platform/Slider.h"
#include "popups/AgeData.h"

namespace game {

std::string PolicyTextForAge(eng::Engine& engine) {
  engine.log().info(std::string("~~~~~ IsUnderage: ") + (AgeData::IsUnderage ? "True" : "False"));
  // IsUnderage starts as true, so before the age is known the underage text is chosen.
  const std::string path = std::string("Privacy Policy/") + (AgeData::IsUnderage ? "Underage" : "Overage");
  auto text = engine.resources().load_text(path);
  if (!text) {
    engine.log().error("The privacy policy text " + path + " is missing; the panel shows no text");
    return {};
  }
  return *text;
}

namespace PopUps {

void Settings::Initialize(std::function<void()> privacyPolicyBtn, std::function<void(float)> effectsSlider,
                          std::function<void(float)> musicSlider, std::function<void()> closeBtn,
                          std::function<void()> privacySettingsBtn, std::function<void()> withdrawConsentBtn,
                          float effectsSliderValue, float musicSliderValue) {
  // Set silently and before the listeners exist, so the starting volumes are not reported as
  // changes made by the player.
  if (EffectsSlider) EffectsSlider->set_value_without_notify(effectsSliderValue);
  if (MusicSlider) MusicSlider->set_value_without_notify(musicSliderValue);
  if (PrivacyPolicyBtn) PrivacyPolicyBtn->add_listener(std::move(privacyPolicyBtn));
  if (EffectsSlider) EffectsSlider->add_listener(std::move(effectsSlider));
  if (MusicSlider) MusicSlider->add_listener(std::move(musicSlider));
  if (CloseBtn) CloseBtn->add_listener(std::move(closeBtn));
  if (PrivacySettingsBtn) PrivacySettingsBtn->add_listener(std::move(privacySettingsBtn));
  if (WithdrawConsentBtn) WithdrawConsentBtn->add_listener(std::move(withdrawConsentBtn));
}

void Settings::TogglePanel(bool isActive) {
  IsActive = isActive;
  if (Panel) Panel->set_active(isActive);
  // The buttons need refreshing only on opening, when age or consent may have changed since the
  // last time.
  if (!isActive) return;
  const auto* gm = GameManager::instance;
  const bool consent = gm && gm->Settings && gm->Settings->PersonalizedAds();
  if (PrivacySettingsBtn) PrivacySettingsBtn->set_interactable(!AgeData::IsUnderage);
  // Withdrawing also needs a consent to withdraw: an adult who gave none can open the privacy
  // settings but not this.
  if (WithdrawConsentBtn) WithdrawConsentBtn->set_interactable(!AgeData::IsUnderage && consent);
}

void PrivacySettings::created() {
  if (YesBtn)
    YesBtn->add_listener([this] {
      // Only the panel's own choice changes here; it reaches the stored settings when the exit
      // button passes it on.
      hasConsent = true;
      UpdateConsentUI(true);
    });
  if (NoBtn)
    NoBtn->add_listener([this] {
      hasConsent = false;
      UpdateConsentUI(false);
    });
}

void PrivacySettings::Initialize(std::function<void(bool)> exitBtn) {
  // hasConsent is read at the press, not at the wiring, so the action gets the latest choice.
  if (ExitBtn) ExitBtn->add_listener([this, exitBtn = std::move(exitBtn)] { exitBtn(hasConsent); });
}

// The choice is overwritten on closing as well as on opening, so a caller that wants to keep it
// must store it first.
void PrivacySettings::TogglePanel(bool isActive, bool consent) {
  hasConsent = consent;
  UpdateConsentUI(consent);
  if (Panel) Panel->set_active(isActive);
}

void PrivacySettings::UpdateConsentUI(bool consent) {
  if (YesCheck) YesCheck->set_active(consent);
  if (NoCheck) NoCheck->set_active(!consent);
}

void WithdrawConsent::Initialize(std::function<void()> yesBtn, std::function<void()> noBtn) {
  if (YesBtn) YesBtn->add_listener(std::move(yesBtn));
  if (NoBtn) NoBtn->add_listener(std::move(noBtn));
}

void WithdrawConsent::TogglePanel(bool isActive) {
  if (Panel) Panel->set_active(isActive);
}

void PrivacyPolicy::Initialize(std::function<void()> closeBtn) {
  if (Close) Close->add_listener(std::move(closeBtn));
}

void PrivacyPolicy::TogglePanel(bool isActive) {
  if (isActive) {
    // Loaded at each opening so that an age given in the meantime selects the right text. A
    // missing text leaves the label empty and the panel still opens.
    const std::string text = PolicyTextForAge(engine());
    if (PrivacyPolicyText) PrivacyPolicyText->text = text;
  }
  if (Panel) Panel->set_active(isActive);
}

}  // namespace PopUps
}  // namespace game
