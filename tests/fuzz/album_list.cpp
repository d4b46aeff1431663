// ScreenShoot.txt, the album list: one album picture per line.
#include "core/DataManager.h"
#include "fuzz/FuzzTarget.h"
#include "platform/DataFolder.h"

using game::DataManager;

FUZZ_TARGET(album_list) {
  const eng::DataFolder folder("/data");
  const DataManager::AlbumList list = DataManager::ReadAlbumList(DataManager::LinesOf(fuzz::text(data, size)));
  for (const std::string& name : list.names) {
    // A line never leads the album outside the data folder.
    FUZZ_CHECK(eng::DataFolder::is_plain_name(name));
    const std::string path = folder.path("/" + name);
    FUZZ_CHECK(path == "/data/" + name);
    // The name is one the folder's files are known by: the start's clean-up matches them so.
    FUZZ_CHECK(DataManager::AlbumNameFor(name) == name);
  }
  return 0;
}
