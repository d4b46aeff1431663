/*
 * Lists the pictures shared by the activity scenes; the album gets no snapshot or reset button,
 * and transition pictures are added for all.
 */
#include "core/Scenes.h"
#include "scenes/art.h"
#include "scenes/kit.h"
#include "scenes/scenes.h"

namespace scenes {

std::vector<std::string> activity_shell_pictures(eng::Engine&, int index) {
  std::vector<std::string> out{art::kBackground[index], art::kDone};
  if (index != game::kAlbum) out.insert(out.end(), {art::kSnapShot, art::kReset});
  for (const std::string& p : transition_pictures()) out.push_back(p);
  return out;
}

}  // namespace scenes
