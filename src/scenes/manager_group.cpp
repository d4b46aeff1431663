#include "core/AudioManager.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/LinksManager.h"
#include "core/LoadSceneManager.h"
#include "core/UniversalButtonManager.h"
#include "platform/Engine.h"
#include "scenes/kit.h"
#include "scenes/scenes.h"

namespace scenes {

const eng::Template& manager_group() {
  // The order matters: the game manager before the save store, which stores the settings
  // record in it; the save store before the sound manager reads that record.
  static const eng::Template group{"Manager", [](eng::Object& root) {
                                     root.add<game::GameManager>();
                                     root.add<game::DataManager>();
                                     root.add<game::LoadSceneManager>();
                                     auto& buttons = root.add<game::UniversalButtonManager>();
                                     buttons.ButtonsAppearance = {
                                         {"MoreApps", {0}},
                                         {"Rate", {0}},
                                         {"Done", {1, 2, 3, 4, 5, 6, 7, 8}},
                                         {"Reset", {1, 2, 3, 4, 5, 6, 7}},
                                     };
                                     root.add<game::AudioManager>();
                                     root.add<game::LinksManager>();
                                     // After the save store: its first frame reads the settings.
                                     pop_ups(root);
                                     failure_notice(root);
                                   }};
  return group;
}

}  // namespace scenes
