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
}

void UniversalButtonManager::enabled_changed(bool on) {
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
  eng::Engine* e = &engine();
  if (btnName == "MoreApps") {
    button->add_listener([e] {
      if (LinksManager::instance) LinksManager::OpenLink(*e, LinksManager::instance->MoreAppsUrl);
    });
  } else if (btnName == "Rate") {
    button->add_listener([] {
      Play("categorii");
      RateTheAppScript::ToggleRateTheApp(true);
    });
  } else if (btnName == "Done") {
    button->add_listener([] { ExitScene(); });
  } else if (btnName == "Reset") {
    button->add_listener([] { Play("categorii"); });
  }
}

void UniversalButtonManager::ExitScene() {
  if (!instance) return;
  AdHooks::AddClickForAd();
  if (Activity* activity = Activity::Current()) {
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
