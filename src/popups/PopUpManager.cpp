/*
 * Keeps one pop-up open at a time and moves the player between them. The callbacks wired in
 * initializePanels close the current panel and then activate the next. Both steps write
 * CurrentActivePopUp, the backdrop and the banner, so the close must come first or it would undo
 * the opening. Changes to consent and volumes go through to the game manager's settings.
 */
#include "popups/PopUpManager.h"

#include "ads/AdBanner.h"
#include "core/AudioManager.h"
#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "popups/PermissionPanel.h"
#include "popups/PopUps.h"

namespace game {

namespace {
void PlayCategorii() {
  if (AudioManager::instance) AudioManager::instance->PlayClip("categorii");
}
}  // namespace

void PopUpManager::created() {
  publish(instance);
  back_key_ = BackKeyRules::Rule(BackKeyRules::Rank::PopUp, [this] {
    // With nothing open the rule does nothing and answers false; true tells that the key closed a
    // pop-up.
    if (CurrentActivePopUp == PopUp::None) return false;
    ClosePanel(true);
    return true;
  });
}

bool PopUpManager::Consent() const {
  const auto* gm = GameManager::instance;
  return gm && gm->Settings && gm->Settings->PersonalizedAds();
}

void PopUpManager::ActivatePanel(PopUp panel) {
  if (BlackAlphaScreen) BlackAlphaScreen->set_active(true);
  CurrentActivePopUp = panel;
  AdBanner::SetHidden(true);
  switch (panel) {
    case PopUp::Settings:
      if (Settings) Settings->TogglePanel(true);
      break;
    case PopUp::PrivacySettings:
      if (PrivacySettings) PrivacySettings->TogglePanel(true, Consent());
      break;
    case PopUp::WithdrawConsent:
      if (WithdrawConsent) WithdrawConsent->TogglePanel(true);
      break;
    case PopUp::PrivacyPolicy:
      if (PrivacyPolicy) PrivacyPolicy->TogglePanel(true);
      break;
    case PopUp::Permission:
      if (PermissionPanel::instance) PermissionPanel::instance->TogglePanel(true);
      break;
    default:
      break;  // the backdrop alone
  }
}

// Closing what is open without opening another (the back key, the permission notice's
// answers) leaves no pop-up up, so none is left to return to either.
void PopUpManager::ClosePanel(bool showBanner) {
  // Callbacks that go on to another pop-up use the two-argument form directly, because this one
  // also empties the way back.
  ClosePanel(CurrentActivePopUp, showBanner);
  queuePopUps.clear();
}

void PopUpManager::ClosePanel(PopUp panel, bool showBanner) {
  if (BlackAlphaScreen) BlackAlphaScreen->set_active(false);
  // Callers pass CurrentActivePopUp itself, but panel is a copy, so the switch below still sees
  // which pop-up was open.
  CurrentActivePopUp = PopUp::None;
  if (showBanner) AdBanner::SetHidden(false);
  switch (panel) {
    case PopUp::Settings:
      if (Settings) Settings->TogglePanel(false);
      break;
    case PopUp::PrivacySettings:
      // The stored consent is handed over on closing too, which drops a choice made on the panel
      // but not stored.
      if (PrivacySettings) PrivacySettings->TogglePanel(false, Consent());
      break;
    case PopUp::WithdrawConsent:
      if (WithdrawConsent) WithdrawConsent->TogglePanel(false);
      break;
    case PopUp::PrivacyPolicy:
      if (PrivacyPolicy) PrivacyPolicy->TogglePanel(false);
      break;
    case PopUp::Permission:
      if (PermissionPanel::instance) PermissionPanel::instance->TogglePanel(false);
      break;
    default:
      break;
  }
}

// Run from first_frame; each further call would add the listeners again. The callbacks keep the
// game manager found here, so it must exist by now and outlive them. If it is null, they store
// nothing.
void PopUpManager::initializePanels() {
  auto* gm = GameManager::instance;
  auto set_consent = [gm](bool consent) {
    if (gm && gm->Settings) gm->Settings->SetPersonalizedAds(consent);
  };
  auto volumes_changed = [] {
    if (AudioManager::instance) AudioManager::instance->ManageSoundVolume();
  };
  if (Settings) {
    const float effects = gm && gm->Settings ? gm->Settings->SoundVolume : 1;
    const float music = gm && gm->Settings ? gm->Settings->MusicVolume : 1;
    Settings->Initialize(
        [this] {
          ClosePanel(CurrentActivePopUp, false);
          // Only this route leaves a way back, so the policy's close button can return to the
          // settings.
          queuePopUps.push_back(PopUp::Settings);
          ActivatePanel(PopUp::PrivacyPolicy);
          PlayCategorii();
        },
        [gm, volumes_changed](float value) {
          if (gm && gm->Settings) gm->Settings->ChangeSoundVolume(value);
          volumes_changed();
        },
        [gm, volumes_changed](float value) {
          if (gm && gm->Settings) gm->Settings->ChangeMusicVolume(value);
          volumes_changed();
        },
        [this] {
          ClosePanel(CurrentActivePopUp, true);
          PlayCategorii();
        },
        [this] {
          ClosePanel(CurrentActivePopUp, false);
          ActivatePanel(PopUp::PrivacySettings);
          PlayCategorii();
        },
        [this] {
          ClosePanel(CurrentActivePopUp, false);
          ActivatePanel(PopUp::WithdrawConsent);
          PlayCategorii();
        },
        effects, music);
  }
  if (PrivacySettings)
    PrivacySettings->Initialize([this, set_consent](bool consent) {
      // Stored before the panels move, because the settings panel reads the consent when it opens
      // to decide whether withdrawing is possible.
      set_consent(consent);
      ClosePanel(CurrentActivePopUp, false);
      ActivatePanel(PopUp::Settings);
      PlayCategorii();
    });
  if (WithdrawConsent)
    WithdrawConsent->Initialize(
        [this, set_consent] {
          set_consent(false);
          ClosePanel(CurrentActivePopUp, false);
          ActivatePanel(PopUp::Settings);
          PlayCategorii();
        },
        [this] {
          ClosePanel(CurrentActivePopUp, false);
          ActivatePanel(PopUp::Settings);
          PlayCategorii();
        });
  if (PrivacyPolicy)
    PrivacyPolicy->Initialize([this] {
      // Opened from the settings, the policy finds {Settings} here: it closes without showing the
      // banner, takes Settings off the stack and opens it. With an empty stack nothing follows, so
      // the banner comes back.
      if (queuePopUps.empty()) {
        ClosePanel(CurrentActivePopUp, true);
      } else {
        ClosePanel(CurrentActivePopUp, false);
        const PopUp back = queuePopUps.back();
        queuePopUps.pop_back();
        ActivatePanel(back);
      }
      PlayCategorii();
    });
}

}  // namespace game
