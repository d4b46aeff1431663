#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class Engine;
}

namespace game {

// The catalogue of a character or activity: picture paths grouped by category.
// Item k of category c is picture Start(c) + k, with Start(c) = Decals[0] + ... + Decals[c];
// a category's default look is the last picture of its group.
struct _data_new_string {
  std::string name;
  std::vector<std::string> ModifiableImages;
  std::vector<std::string> AdditionalImages;
  std::vector<std::string> MainButtonImages;
  std::vector<std::string> SecondaryButtonImages;
  std::int32_t CategoryNo = 0;
  std::vector<std::int32_t> Decals;
  std::vector<std::int32_t> Defaults;

  int categories() const { return Decals.empty() ? 0 : static_cast<int>(Decals.size()) - 1; }
  int Start(int category) const;
  int Item(int category, int k) const { return Start(category) + k; }
  int Default(int category) const { return Start(category + 1) - 1; }
  bool HasDefault(int category) const {
    return category >= 0 && category < static_cast<int>(Defaults.size()) && Defaults[category] == 1;
  }
  // The picture at an index of ModifiableImages, or "" when the index is outside the list.
  const std::string& Modifiable(int index) const;
  // Whether item k of the category is one the catalogue offers, so a slot may hold it.
  bool HoldsItem(int category, int k) const {
    return k >= 0 && k < CategoryNo && category >= 0 && category < categories() &&
           !Modifiable(Item(category, k)).empty();
  }
  // Every picture it names, in all four lists, each once.
  std::vector<std::string> Pictures() const;
};

// The ring designer's catalogue: band pictures indexed colour + 9 * shape, stones, icons.
struct _data_ring_string {
  std::string name;
  std::vector<std::string> FrontSprites;
  std::vector<std::string> BackSprites;
  std::vector<std::string> BigStones;
  std::vector<std::string> SmallStones;
  std::vector<std::string> SecondaryButtons;
  // Every picture it names, in all five lists, each once.
  std::vector<std::string> Pictures() const;
};

// Where "Catalogues/<name>.json" is in the assets.
std::string catalogue_file(eng::Engine& engine, const std::string& name);
// Loads "Catalogues/<name>.json" from the assets. Null, with an error naming the file and
// what is wrong, when it is missing or does not match the record's shape.
std::shared_ptr<const _data_new_string> load_catalogue(eng::Engine& engine, const std::string& name);
std::shared_ptr<const _data_ring_string> load_ring_catalogue(eng::Engine& engine, const std::string& name);
// Every picture the catalogue of that name names, of either kind: all a scene drawing from it
// can load. Empty, with an error as load_catalogue's, when it cannot be read.
std::vector<std::string> catalogue_pictures(eng::Engine& engine, const std::string& name);
// Parses a catalogue's text; false with `error` on any mismatch.
bool parse_catalogue(const std::string& text, _data_new_string& out, std::string& error);
bool parse_ring_catalogue(const std::string& text, _data_ring_string& out, std::string& error);

}  // namespace game
