/*
 * Makes sure the long-lived manager group exists, then passes scene choices on to the loader; the
 * album is refused with a wobble of its button while it holds no pictures.
 */
#include "core/CoverLsManager.h"

#include "core/AudioManager.h"
#include "core/DataManager.h"
#include "core/LoadSceneManager.h"
#include "core/Scenes.h"
#include "platform/Animator.h"
#include "platform/Button.h"

namespace game {

void CoverLsManager::created() {
  if (!instance) publish(instance);
  // Finding the clone by name keeps a later visit from creating a second group.
  if (!engine().find("Manager(Clone)") && UnivManager) engine().instantiate(*UnivManager);
}

void CoverLsManager::first_frame() {
  if (DataManager::instance && DataManager::instance->AlbumPaths.empty()) canAcessAlbum = false;
}

void CoverLsManager::ChangeScene(int SceneIndex) {
  if (SceneIndex != kAlbum || canAcessAlbum) {
    if (AudioManager::instance) AudioManager::instance->PlayClip("selectlevel");
    if (LoadSceneManager::instance) LoadSceneManager::instance->LoadScene(SceneIndex, true);
    return;
  }
  auto* wobble = AlbumBtn ? AlbumBtn->object().get_in_children<eng::Animator>() : nullptr;
  if (wobble) wobble->play("WeddingAlbumWobble", 0, 0);
}

}  // namespace game
