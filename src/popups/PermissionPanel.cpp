#include "popups/PermissionPanel.h"

#include "ads/AdBanner.h"
#include "core/Failures.h"
#include "core/Scenes.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GallerySaver.h"
#include "platform/Object.h"
#include "popups/PopUpManager.h"

namespace game {

void PermissionPanel::created() {
  publish(instance);
  if (Panel) Panel->set_active(false);
  eng::Engine* e = &engine();
  Initialize(
      [e] {
        Close(false);
        if (e->gallery()) e->gallery()->open_app_settings();
        // The computer has no settings page that allows the game its photos: they stay not
        // allowed, and the player is told so rather than left waiting for a page.
        Failures::Raise(Failure::Photos);
      },
      [] { Close(false); });
}

void PermissionPanel::destroyed() {
  // The notice goes with its scene.
  if (instance == this) IsActive = false;
}

void PermissionPanel::Initialize(std::function<void()> yes, std::function<void()> no) {
  if (Yes) Yes->add_listener(std::move(yes));
  if (No) No->add_listener(std::move(no));
}

void PermissionPanel::TogglePanel(bool isActive) {
  IsActive = isActive;
  if (Panel) Panel->set_active(isActive);
  if (!isActive && engine().active_scene_index() == kAlbum) AdBanner::SetHidden(false);
}

void PermissionPanel::Open() {
  if (auto* popups = PopUpManager::instance) {
    popups->ActivatePanel(PopUpManager::PopUp::Permission);
    return;
  }
  AdBanner::SetHidden(true);
  if (instance) instance->TogglePanel(true);
}

void PermissionPanel::Close(bool showBanner) {
  if (auto* popups = PopUpManager::instance; popups && popups->CurrentActivePopUp == PopUpManager::PopUp::Permission) {
    popups->ClosePanel(showBanner);
    return;
  }
  if (instance) instance->TogglePanel(false);
  if (showBanner) AdBanner::SetHidden(false);
}

}  // namespace game
