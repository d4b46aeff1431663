#include "core/LoadSceneManager.h"

#include "core/AdHooks.h"
#include "core/DataManager.h"
#include "core/Scenes.h"
#include "core/TranzitieScript.h"
#include "platform/Engine.h"
#include "platform/Resources.h"

namespace game {

void LoadSceneManager::LoadScene(int buildIndex, bool async) {
  if (!async) {
    engine().load_scene(buildIndex);
    return;
  }
  const SceneRow* left = SceneTable::Row(engine().active_scene_index());
  const bool leaving_activity = left && left->ReleasedWhenLeft;
  if (leaving_activity) engine().resources().release_unused();
  AdHooks::SetBannerHidden(false);
  start(Loading(buildIndex, leaving_activity));
}

eng::Routine LoadSceneManager::Loading(int buildIndex, bool leaving_activity) {
  TranzitieScript::ToggleClassicTranzition(true, true);
  // The scene's pictures decode behind the curtain, so the load after the wait finds them.
  engine().prefetch_scene(buildIndex);
  co_await wait_seconds(1.5f);
  // The scene left may still be writing its painted layers, one a frame; the next one may read
  // them.
  while (DataManager::instance && DataManager::instance->SavesPending()) co_await eng::next_frame();
  // Leaving the hub for an activity after enough counted actions shows the interstitial; it
  // covers the screen while the scene loads beneath it.
  if (buildIndex != kHub && engine().active_scene_index() == kHub) AdHooks::ShowInterstitialIfDue();
  auto load = engine().load_scene_async(buildIndex);
  load->allow_activation = false;
  while (!load->done) {
    if (load->progress == 0.9f) load->allow_activation = true;
    co_await eng::next_frame();
  }
  // The pictures of the activity just left are unused only now that its scene is gone.
  if (leaving_activity) engine().resources().release_unused();
  engine().resources().give_back_memory();
}

}  // namespace game
