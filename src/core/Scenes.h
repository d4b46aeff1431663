#pragma once
#include <string_view>

namespace game {

// The build table. Code compares both indices and names; the order is fixed.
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

inline constexpr std::string_view kSceneNames[] = {
    "Hub", "Makeup", "DressupMireasa", "DressupMire", "DressupBridesMaind", "Nails", "Ring", "Photoroom", "Album"};

// The bride's, the groom's and the bridesmaid's dress-up: one activity in three scenes.
constexpr bool IsDressupScene(int index) {
  return index == kDressupMireasa || index == kDressupMire || index == kDressupBridesMaind;
}

}  // namespace game
