#include "core/LinksManager.h"

#include "platform/Engine.h"
#include "platform/Services.h"

namespace game {

void LinksManager::created() {
  if (instance && instance != this) {
    object().destroy();  // a later scene's duplicate; the first keeps its values
    return;
  }
  publish(instance);
  engine().keep_across_loads(object());
  GameUrl = "market://details?id=" + engine().app().identifier;
}

}  // namespace game
