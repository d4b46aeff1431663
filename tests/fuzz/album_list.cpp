// ScreenShoot.txt, the album list: one album picture per line.
#include "core/DataManager.h"
#include "fuzz/FuzzTarget.h"
#include "platform/DataFolder.h"

using game::DataManager;

FUZZ_TARGET(album_list) {
  const eng::DataFolder folder("/data");
  for (const std::string& line : DataManager::LinesOf(fuzz::text(data, size))) {
    const std::string name = DataManager::AlbumNameFor(line);
    if (name.empty()) continue;
    // A line never leads the album outside the data folder.
    FUZZ_CHECK(eng::DataFolder::is_plain_name(name));
    const std::string path = folder.path("/" + name);
    FUZZ_CHECK(path == "/data/" + name);
  }
  return 0;
}
