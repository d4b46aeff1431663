#pragma once
#include "core/SceneTable.h"

namespace game {

// The game's own scenes by build index. Code compares both indices and names, so their order
// is fixed; a scene added after them takes the next index of the table and needs no name here.
enum SceneIndex : int {
  kHub = 0,
  kMakeup = 1,
  kDressupMireasa = 2,
  kDressupMire = 3,
  kDressupBridesMaind = 4,
  kNails = 5,
  kRing = 6,
  kPhotoroom = 7,
  kAlbum = 8,
};

}  // namespace game
