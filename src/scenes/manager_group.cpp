#include "ads/AdMob.h"
#include "core/AudioManager.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/LinksManager.h"
#include "core/LoadSceneManager.h"
#include "core/SceneTable.h"
#include "core/UniversalButtonManager.h"
#include "platform/Engine.h"
#include "popups/PopUpManager.h"
#include "scenes/kit.h"
#include "scenes/scenes.h"
#include "snapshot/ScreenShotFrame.h"

namespace scenes {

namespace {

void Play(const char* clip) {
  if (game::AudioManager::instance) game::AudioManager::instance->PlayClip(clip);
}

// The shared buttons of the pop-ups and of the snapshot frame; the bar knows its own.
void shared_buttons(game::UniversalButtonManager& bar) {
  using game::PopUpManager;
  bar.Handlers["Settings"] = [] {
    Play("categorii");
    if (PopUpManager::instance) PopUpManager::instance->ActivatePanel(PopUpManager::PopUp::Settings);
  };
  bar.Handlers["Privacy"] = [] {
    if (PopUpManager::instance) PopUpManager::instance->ActivatePanel(PopUpManager::PopUp::PrivacyPolicy);
    Play("categorii");
  };
  bar.Handlers["SnapShot"] = [] {
    game::AdMob::AddClickForAd();
    if (game::ScreenShotFrame::instance) game::ScreenShotFrame::instance->ActivateFrame();
  };
  // Wired in this order, each in the scenes whose row shows it. A button that shows in no
  // scene gets no entry: an empty list would wire it everywhere.
  for (const char* name : {"Settings", "MoreApps", "Rate", "Privacy", "Done", "SnapShot", "Reset"})
    if (auto scenes = game::SceneTable::ScenesShowing(name); !scenes.empty())
      bar.ButtonsAppearance.push_back({name, std::move(scenes)});
}

}  // namespace

const eng::Template& manager_group() {
  // The order matters: the game manager before the save store, which stores the settings
  // record in it; the save store before the sound manager reads that record.
  static const eng::Template group{"Manager", [](eng::Object& root) {
                                     root.add<game::GameManager>();
                                     root.add<game::DataManager>();
                                     root.add<game::LoadSceneManager>();
                                     shared_buttons(root.add<game::UniversalButtonManager>());
                                     root.add<game::AudioManager>();
                                     root.add<game::LinksManager>();
                                     // After the save store: its first frame reads the settings.
                                     pop_ups(root);
                                     failure_notice(root);
                                   }};
  return group;
}

}  // namespace scenes
