/*
 * Attaches click handlers to the shared buttons of each scene as it loads. The object is kept
 * across scene changes, and while enabled it listens for loaded scenes; each one runs
 * GetGameObjects, which passes the names listed for that scene to DelegateBtn, where the button
 * found by name is joined to its entry in Handlers. ExitScene, the handler for "Done", consults
 * the open activity, saves it and loads the hub.
 */
#include "core/UniversalButtonManager.h"

#include <algorithm>

#include "core/Activity.h"
#include "core/AdHooks.h"
#include "core/AudioManager.h"
#include "core/LinksManager.h"
#include "core/LoadSceneManager.h"
#include "core/ParticleManager.h"
#include "core/RateTheAppScript.h"
#include "core/Scenes.h"
#include "core/TranzitieScript.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace game {

namespace {
void Play(const char* clip) {
  if (AudioManager::instance) AudioManager::instance->PlayClip(clip);
}
}  // namespace

void UniversalButtonManager::created() {
  publish(instance);
  engine().keep_across_loads(object());
  eng::Engine* e = &engine();
  // try_emplace keeps an entry that is already there, so a handler registered under one of these
  // names before this point wins over the one given here.
  Handlers.try_emplace("MoreApps", [e] {
    if (LinksManager::instance) LinksManager::OpenLink(*e, LinksManager::instance->MoreAppsUrl);
  });
  Handlers.try_emplace("Rate", [] {
    Play("categorii");
    RateTheAppScript::ToggleRateTheApp(true);
  });
  Handlers.try_emplace("Done", [] { ExitScene(); });
  Handlers.try_emplace("Reset", [] { Play("categorii"); });
}

void UniversalButtonManager::enabled_changed(bool on) {
  // A token of 0 means not subscribed, so a repeated call with the same state neither subscribes
  // twice nor removes twice.
  if (on && !token_) {
    token_ = engine().add_scene_loaded([this](int index) { OnLevelFinishedLoading(index); });
  } else if (!on && token_) {
    engine().remove_scene_loaded(token_);
    token_ = 0;
  }
}

void UniversalButtonManager::OnLevelFinishedLoading(int) {
  GetGameObjects();
  TranzitieScript::VerifyIfSwapped();
}

void UniversalButtonManager::GetGameObjects() {
  const int scene = engine().active_scene_index();
  if (scene == kHub) {
    TranzitieScript::ToggleClassicTranzition(false, false);
    // Play is wired directly, so it needs no entry in ButtonsAppearance or Handlers.
    eng::Object* play = engine().find("Play");
    if (auto* b = play ? play->get<eng::Button>() : nullptr) {
      b->add_listener([] {
        Play("selectlevel");
        TranzitieScript::SwapToLs();
      });
    } else {
      engine().log().warning("The hub has no \"Play\" button");
    }
  }
  for (const ButtonAppearances& entry : ButtonsAppearance) {
    const auto& a = entry.Appearance;
    if (a.empty() || std::find(a.begin(), a.end(), scene) != a.end()) DelegateBtn(entry.Name);
  }
}

void UniversalButtonManager::DelegateBtn(const std::string& btnName) {
  eng::Object* o = engine().find(btnName);
  auto* button = o ? o->get<eng::Button>() : nullptr;
  if (!button) {
    engine().log().warning("No active button \"" + btnName + "\" in scene " + engine().active_scene_name());
    return;
  }
  // A name nothing answers to is left alone.
  if (auto handler = Handlers.find(btnName); handler != Handlers.end()) button->add_listener(handler->second);
}

void UniversalButtonManager::ExitScene() {
  if (!instance) return;
  AdHooks::AddClickForAd();
  if (Activity* activity = Activity::Current()) {
    // The activity is asked before it is saved: Stay ends here with nothing saved or loaded,
    // though the click has already been counted for the ads. With no open activity the hub is
    // loaded straight away.
    const Activity::Exit step = activity->ExitStep();
    if (step == Activity::Exit::Stay) return;
    activity->Save();
    if (step == Activity::Exit::HideParticlesAndLeave && ParticleManager::instance)
      ParticleManager::instance->object().set_active(false);
  }
  if (LoadSceneManager::instance) LoadSceneManager::instance->LoadScene(kHub, true);
  Play("selectlevel");
}

}  // namespace game
