/*
 * Asks before a picture is deleted: InitializePanel stores which one, TogglePanel shows the
 * question, and the yes button passes the stored path and place to MyAlbumManager.
 */
#include "album/DeletePhotoPanelScript.h"

#include "ads/AdBanner.h"
#include "album/MyAlbumManager.h"
#include "platform/Button.h"
#include "platform/Object.h"

namespace game {

void DeletePhotoPanelScript::created() {
  publish(instance);
  if (CloseBtn) CloseBtn->add_listener([this] { TogglePanel(false); });
  if (NoBtn) NoBtn->add_listener([this] { TogglePanel(false); });
  if (YesBtn)
    YesBtn->add_listener([this] {
      // Closed before deleting, so the question goes away even when DeleteFoto gives up.
      TogglePanel(false);
      if (MyAlbumManager::instance) MyAlbumManager::instance->DeleteFoto(Path, Index);
    });
}

void DeletePhotoPanelScript::InitializePanel(int index, std::string path) {
  Index = index;
  Path = std::move(path);
}

void DeletePhotoPanelScript::TogglePanel(bool isOn) {
  AdBanner::SetHidden(isOn);
  if (BG) BG->set_active(isOn);
  if (Panel) Panel->set_active(isOn);
}

bool DeletePhotoPanelScript::IsShown() const { return BG && BG->active_self(); }

}  // namespace game
