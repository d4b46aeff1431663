/*
 * Holds the build table in one list, where a row's position is its build index. Add fills the list
 * and the lookups read it; an index outside it gives a null row, an empty name or false instead of
 * an error.
 */
#include "core/SceneTable.h"

#include <algorithm>
#include <stdexcept>

#include "core/Catalogue.h"

namespace game {

namespace {
std::vector<SceneRow>& table() {
  // Made at first use, so rows can be added even while other statics are still being initialised.
  static std::vector<SceneRow> rows;
  return rows;
}
}  // namespace

int SceneTable::Add(SceneRow row) {
  auto& rows = table();
  const int index = static_cast<int>(rows.size());
  // With three rows held, the next may name 3 or -1; naming 5 throws before anything is stored.
  if (row.BuildIndex != -1 && row.BuildIndex != index)
    throw std::invalid_argument("The scene \"" + row.Name + "\" names build index " + std::to_string(row.BuildIndex) +
                                " at place " + std::to_string(index) + " of the table");
  row.BuildIndex = index;
  rows.push_back(std::move(row));
  return index;
}

std::vector<std::string> SceneRow::PicturesBeyondPreload(eng::Engine& engine) const {
  std::vector<std::string> out;
  // Duplicates are kept: a picture found in two catalogues is listed twice.
  for (const std::string& name : Catalogues) {
    auto pictures = catalogue_pictures(engine, name);
    out.insert(out.end(), pictures.begin(), pictures.end());
  }
  if (MorePictures) {
    auto more = MorePictures(engine);
    out.insert(out.end(), more.begin(), more.end());
  }
  return out;
}

void SceneTable::Clear() { table().clear(); }

const std::vector<SceneRow>& SceneTable::Rows() { return table(); }

// The pointer leads into the vector itself, so do not hold it across a later Add or Clear.
const SceneRow* SceneTable::Row(int index) {
  const auto& rows = table();
  return index >= 0 && index < static_cast<int>(rows.size()) ? &rows[index] : nullptr;
}

std::vector<std::int32_t> SceneTable::ScenesShowing(const std::string& name) {
  std::vector<std::int32_t> out;
  for (const SceneRow& row : table()) {
    const auto& b = row.UniversalButtons;
    if (std::find(b.begin(), b.end(), name) != b.end()) out.push_back(row.BuildIndex);
  }
  return out;
}

std::string_view SceneNames::operator[](int index) const {
  const SceneRow* row = SceneTable::Row(index);
  return row ? std::string_view(row->Name) : std::string_view();
}

int SceneNames::size() const { return static_cast<int>(SceneTable::Rows().size()); }

bool IsDressupScene(int index) {
  const SceneRow* row = SceneTable::Row(index);
  return row && row->ActivityName == "Dressup";
}

}  // namespace game
