/*
 * Keeps one link record alive across scene loads and hands outside links to the device's opener,
 * raising a failure when one does not open.
 */
#include "core/LinksManager.h"

#include "core/Failures.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Services.h"

namespace game {

void LinksManager::created() {
  // The early return keeps a duplicate from publishing itself over the first or being kept across
  // loads.
  if (instance && instance != this) {
    object().destroy();  // a later scene's duplicate; the first keeps its values
    return;
  }
  publish(instance);
  engine().keep_across_loads(object());
  GameUrl = "market://details?id=" + engine().app().identifier;
}

bool LinksManager::OpenLink(eng::Engine& engine, const std::string& url) {
  bool opened = false;
  if (engine.app().open_url)
    opened = engine.app().open_url(url);
  else
    engine.log().warning("There is no link opener; not opening " + url);
  if (!opened) Failures::Raise(Failure::Link);
  return opened;
}

}  // namespace game
