#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/DataManager.h"
#include "platform/Math.h"

namespace eng {
class Engine;
}

namespace game {

// A scene's button on the hub's level page.
struct LevelButton {
  std::string Picture;  // resource path
  std::string Caption;
  eng::Vec2 Place;  // column (0 left, 1 right) and row (0 at the top) of the page's grid
};

// One scene of the build table: everything the shared code needs to know of it, so that a new
// activity is a row and the hub, the bar, the scene loader and the snapshot frame change not.
struct SceneRow {
  std::string Name{};   // what the engine and the code compare the active scene's name with
  int BuildIndex = -1;  // its place in the table; -1 takes the next one
  // The activity the scene belongs to: the bride's, the groom's and the bridesmaid's dress-up
  // are one activity in three scenes.
  std::string ActivityName{};
  std::function<void(eng::Engine&)> Build{};
  // The pictures it shows as it opens, decoded before the scene comes in.
  std::function<std::vector<std::string>(eng::Engine&)> Preload{};
  // The catalogues it draws pictures from, by name ("BrideDressupNew", "RingNew"): any picture
  // of theirs is one the scene can load as it is played (an item chosen, a default shown, a
  // button's picture).
  std::vector<std::string> Catalogues{};
  // Pictures of its own that it can load as it is played and its preload list leaves out.
  std::function<std::vector<std::string>(eng::Engine&)> MorePictures{};
  // The pictures nothing uses any more are let go when it is left: an activity's images would
  // otherwise stay in memory in the next. The hub, the photo room and the album keep theirs
  // (the photo room and the album show what the activities saved; the hub is seen every time).
  bool ReleasedWhenLeft = true;
  // It carries the snapshot frame, which the back key closes.
  bool HasSnapShotFrame = false;
  std::optional<LevelButton> Level{};
  // The universal bar's buttons wired in it, by name ("Done", "SnapShot", "Reset"; the hub's
  // "Settings", "MoreApps", "Rate", "Privacy").
  std::vector<std::string> UniversalButtons{};
  // The save files it keeps its state in, by name ("Ring.txt").
  std::vector<std::string> SaveFiles{};
  // Slot files of its own that the save store does not know: added to the store's registry at
  // set-up, before the store is made, so they are created, read, written and reset as the
  // game's own.
  std::vector<DataManager::SlotFile> SlotFiles{};

  // With the preload list, every picture the scene can load (its full set): its catalogues'
  // and its more pictures. Where picture files are fetched before they can be read, the
  // scene's load fetches them all ahead.
  std::vector<std::string> PicturesBeyondPreload(eng::Engine& engine) const;
};

// The build table, filled at set-up: index 0 is the hub, the first scene of a run.
class SceneTable {
 public:
  // Appends a row and returns its build index; a row that names another index than its place
  // is a fault of the table and throws.
  static int Add(SceneRow row);
  static void Clear();
  static const std::vector<SceneRow>& Rows();
  // The row of that build index, or null.
  static const SceneRow* Row(int index);
  // The build indices of the scenes whose row shows the universal button `name`.
  static std::vector<std::int32_t> ScenesShowing(const std::string& name);
};

// The scenes' names by build index, from the table; empty for an index it does not hold.
struct SceneNames {
  std::string_view operator[](int index) const;
  int size() const;
};
inline constexpr SceneNames kSceneNames{};

// The bride's, the groom's and the bridesmaid's dress-up: one activity in three scenes.
bool IsDressupScene(int index);

}  // namespace game
