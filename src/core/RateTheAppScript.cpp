/*
 * Shows and hides the rating panel, keeping the ad banner hidden while it is open. Both buttons
 * and the back key close it through the same static toggle, so the flag, the panel and the banner
 * change together.
 */
#include "core/RateTheAppScript.h"

#include "core/AdHooks.h"
#include "core/AudioManager.h"
#include "core/LinksManager.h"
#include "platform/Button.h"
#include "platform/Engine.h"

namespace game {

void RateTheAppScript::created() {
  if (!instance) publish(instance);
  if (Yes)
    Yes->add_listener([this] {
      if (LinksManager::instance) LinksManager::OpenLink(engine(), LinksManager::instance->GameUrl);
      ToggleRateTheApp(false);
    });
  if (No)
    No->add_listener([] {
      if (AudioManager::instance) AudioManager::instance->PlayClip("categorii");
      ToggleRateTheApp(false);
    });
  back_key_ = BackKeyRules::Rule(BackKeyRules::Rank::RateTheApp, [] {
    // False leaves the press unanswered while the panel is closed.
    if (!isRateTheAppOn) return false;
    ToggleRateTheApp(false);
    return true;
  });
}

void RateTheAppScript::ToggleRateTheApp(bool on) {
  isRateTheAppOn = on;
  if (instance && instance->BG) instance->BG->set_active(on);
  AdHooks::SetBannerHidden(on);
}

}  // namespace game
