/*
 * Hooks one shared callback onto both paging actions; the audio manager is looked up at each turn,
 * so it may be absent.
 */
#include "core/NaviButtonsSound.h"

#include "core/AudioManager.h"
#include "platform/Object.h"
#include "platform/ScrollSnap.h"

namespace game {

void NaviButtonsSound::first_frame() {
  if (!Pager) Pager = object().get<eng::ScrollSnap>();
  if (!Pager) return;
  auto slide = [] {
    if (AudioManager::instance) AudioManager::instance->PlayClip("slide");
  };
  Pager->add_next_action(slide);
  Pager->add_previous_action(slide);
}

}  // namespace game
