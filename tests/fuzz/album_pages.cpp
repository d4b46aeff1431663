// The album's pages: the album list as the start reads it, then each listed picture as it reads
// when the album opens. The input's first line says how the pictures read, one byte each in
// list order ('r' readable, 'm' missing, 'd' damaged, 'u' not readable now; any other byte by
// its value; readable past the line's end); the rest is the list.
#include <algorithm>
#include <map>
#include <set>

#include "album/MyAlbumManager.h"
#include "core/DataManager.h"
#include "fuzz/FuzzTarget.h"

using game::DataManager;
using game::MyAlbumManager;
using Picture = MyAlbumManager::Picture;

namespace {

Picture state_of(unsigned char c) {
  switch (c) {
    case 'r':
      return Picture::Readable;
    case 'm':
      return Picture::Missing;
    case 'd':
      return Picture::Damaged;
    case 'u':
      return Picture::Unreadable;
  }
  constexpr Picture kAll[] = {Picture::Readable, Picture::Missing, Picture::Damaged, Picture::Unreadable};
  return kAll[c % 4];
}

}  // namespace

FUZZ_TARGET(album_pages) {
  const std::string_view text = fuzz::text(data, size);
  const size_t end = text.find('\n');
  const std::string_view states = text.substr(0, end);
  const std::vector<std::string> lines =
      DataManager::LinesOf(end == std::string_view::npos ? std::string_view() : text.substr(end + 1));
  const DataManager::AlbumList list = DataManager::ReadAlbumList(lines);
  const std::vector<std::string>& names = list.names;
  const size_t most = DataManager::PicCount;

  // The list: at most what the album holds, each picture once, the newest ones, in the order of
  // the lines that last name them.
  std::map<std::string, size_t> last;
  size_t named = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string name = DataManager::AlbumNameFor(lines[i]);
    if (name.empty()) continue;
    last[name] = i;
    ++named;
  }
  FUZZ_CHECK(names.size() == std::min(last.size(), most));
  FUZZ_CHECK(names.size() + list.left_out == named);
  for (size_t k = 0; k < names.size(); ++k) {
    FUZZ_CHECK(last.count(names[k]));
    if (k > 0) FUZZ_CHECK(last[names[k - 1]] < last[names[k]]);
  }
  for (const auto& [name, at] : last)
    if (std::find(names.begin(), names.end(), name) == names.end()) FUZZ_CHECK(at < last[names.front()]);

  // The pages: each picture asked once, in list order; a page for each readable one, in list
  // order, none twice; the list keeps all but the missing and the damaged, in its order.
  std::vector<Picture> asked;
  const MyAlbumManager::Pages pages = MyAlbumManager::PlanPages(names, [&](size_t i) {
    FUZZ_CHECK(i == asked.size());
    asked.push_back(i < states.size() ? state_of(static_cast<unsigned char>(states[i])) : Picture::Readable);
    return asked.back();
  });
  FUZZ_CHECK(asked.size() == names.size());
  FUZZ_CHECK(pages.shown.size() <= most);
  std::set<std::string> shown;
  for (size_t k = 0; k < pages.shown.size(); ++k) {
    const size_t at = pages.shown[k];
    FUZZ_CHECK(at < names.size() && asked[at] == Picture::Readable);
    FUZZ_CHECK(shown.insert(names[at]).second);
    if (k > 0) FUZZ_CHECK(pages.shown[k - 1] < at);
  }
  std::vector<std::string> kept;
  for (size_t i = 0; i < names.size(); ++i) {
    if (asked[i] == Picture::Readable) FUZZ_CHECK(shown.count(names[i]));
    if (asked[i] == Picture::Readable || asked[i] == Picture::Unreadable) kept.push_back(names[i]);
  }
  FUZZ_CHECK(pages.kept == kept);
  FUZZ_CHECK(pages.kept.size() + pages.dropped.size() == names.size());
  return 0;
}
