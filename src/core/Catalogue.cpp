/*
 * Reads the JSON catalogues that name the pictures of an activity, checks them against one of two
 * record shapes and answers index questions about them. A loader builds the path, reads the text,
 * parses it into a fresh record and hands that out as shared and const, or logs the reason and
 * returns null. The parsers log nothing: they leave the reason in `error` for the loader's
 * message. The index arithmetic counts on the checks made while parsing, above all that the groups
 * in Decals fit into ModifiableImages.
 */
#include "core/Catalogue.h"

#include <nlohmann/json.hpp>
#include <set>
#include <type_traits>

#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace game {

// Decals[0] is where the first group starts and Decals[c + 1] is the size of group c, so the sum
// includes the entry at `category`. With Decals {2, 3, 4}, Start(0) is 2, Start(1) is 5 and
// Start(2) is 9, the end of the last group, from which Default(1) gets 8. A category past the list
// gives the whole sum, a negative one gives 0.
int _data_new_string::Start(int category) const {
  int sum = 0;
  for (int i = 0; i <= category && i < static_cast<int>(Decals.size()); ++i) sum += Decals[i];
  return sum;
}

// The answer is a reference, so the empty text has to be static to outlive the call.
const std::string& _data_new_string::Modifiable(int index) const {
  static const std::string none;
  return index >= 0 && index < static_cast<int>(ModifiableImages.size()) ? ModifiableImages[index] : none;
}

namespace {

// The non-empty entries of the lists, each once, in list order.
std::vector<std::string> distinct(std::initializer_list<const std::vector<std::string>*> lists) {
  std::vector<std::string> out;
  // The set only remembers what was taken; the order comes from the vector, since walking the set
  // would give the paths sorted.
  std::set<std::string> seen;
  for (const auto* list : lists)
    for (const std::string& path : *list)
      if (!path.empty() && seen.insert(path).second) out.push_back(path);
  return out;
}

}  // namespace

std::vector<std::string> _data_new_string::Pictures() const {
  return distinct({&ModifiableImages, &AdditionalImages, &MainButtonImages, &SecondaryButtonImages});
}

std::vector<std::string> _data_ring_string::Pictures() const {
  return distinct({&FrontSprites, &BackSprites, &BigStones, &SmallStones, &SecondaryButtons});
}

namespace {

using nlohmann::json;

// A list field of one element type: every entry must be of it ("a text", "a whole number").
template <class T>
bool list_of(const json& j, const char* field, std::vector<T>& out, std::string& error) {
  // The key is looked for first because the const operator[] of the JSON library needs it to
  // exist.
  if (!j.contains(field) || !j[field].is_array()) {
    error = std::string("the field ") + field + " is missing or not a list";
    return false;
  }
  // When an entry is refused, the ones before it stay in the list, so a caller that gets false has
  // to drop the whole record.
  out.clear();
  for (size_t i = 0; i < j[field].size(); ++i) {
    const json& v = j[field][i];
    // A number written as 3.0 is refused as well, since the library parses it as a floating-point
    // value.
    const bool ok = std::is_same_v<T, std::string> ? v.is_string() : v.is_number_integer();
    if (!ok) {
      error = std::string(field) + "[" + std::to_string(i) + "] is not " +
              (std::is_same_v<T, std::string> ? "a text" : "a whole number");
      return false;
    }
    out.push_back(v.get<T>());
  }
  return true;
}

bool strings(const json& j, const char* field, std::vector<std::string>& out, std::string& error) {
  return list_of(j, field, out, error);
}

bool ints(const json& j, const char* field, std::vector<std::int32_t>& out, std::string& error) {
  return list_of(j, field, out, error);
}

}  // namespace

std::string catalogue_file(eng::Engine& engine, const std::string& name) {
  return engine.resources().assets_dir() + "/Catalogues/" + name + ".json";
}

namespace {

template <class Record>
std::shared_ptr<const Record> load(eng::Engine& engine, const std::string& name,
                                   bool (*parse)(const std::string&, Record&, std::string&)) {
  const std::string file = catalogue_file(engine, name);
  std::string text, error;
  if (!eng::read_whole_file(file, text, &error)) {
    engine.log().error("The catalogue " + name + " cannot be read: " + error);
    return nullptr;
  }
  auto record = std::make_shared<Record>();
  if (!parse(text, *record, error)) {
    engine.log().error("The catalogue " + name + " (" + file + ") does not match its record: " + error);
    return nullptr;
  }
  // The name does not come from the JSON text; it is the one the caller asked for.
  record->name = name;
  return record;
}

// The text of a record: a JSON object.
bool parse_record(const std::string& text, json& j, std::string& error) {
  try {
    // The parser throws on malformed text; the exception ends here and becomes a false with its
    // message.
    j = json::parse(text);
  } catch (const std::exception& e) {
    error = std::string("not JSON: ") + e.what();
    return false;
  }
  // A text such as [1, 2] is valid JSON but has no named fields to look up.
  if (!j.is_object()) {
    error = "not a record";
    return false;
  }
  return true;
}

}  // namespace

bool parse_catalogue(const std::string& text, _data_new_string& out, std::string& error) {
  json j;
  if (!parse_record(text, j, error)) return false;
  if (!strings(j, "ModifiableImages", out.ModifiableImages, error) ||
      !strings(j, "AdditionalImages", out.AdditionalImages, error) ||
      !strings(j, "MainButtonImages", out.MainButtonImages, error) ||
      !strings(j, "SecondaryButtonImages", out.SecondaryButtonImages, error) || !ints(j, "Decals", out.Decals, error) ||
      !ints(j, "Defaults", out.Defaults, error))
    return false;
  if (!j.contains("CategoryNo") || !j["CategoryNo"].is_number_integer() || j["CategoryNo"].get<int>() < 0) {
    error = "CategoryNo is missing or not a whole number of at least 0";
    return false;
  }
  out.CategoryNo = j["CategoryNo"].get<std::int32_t>();
  // Three categories need three Defaults and four Decals: the leading offset and one size each.
  // Start(category + 1) in Default stays inside the list only because of this.
  if (out.Decals.empty() || out.Decals.size() != out.Defaults.size() + 1) {
    error = "Decals must have one entry more than Defaults (one per category)";
    return false;
  }
  // The sum is the end of the last group: Decals {2, 3, 4} need at least 9 pictures. Pictures
  // after that end are allowed, as no group reaches them.
  long total = 0;
  for (size_t i = 0; i < out.Decals.size(); ++i) {
    if (out.Decals[i] < 0) {
      error = "Decals[" + std::to_string(i) + "] is negative";
      return false;
    }
    total += out.Decals[i];
  }
  if (total > static_cast<long>(out.ModifiableImages.size())) {
    error = "the Decals groups need " + std::to_string(total) + " pictures, ModifiableImages has " +
            std::to_string(out.ModifiableImages.size());
    return false;
  }
  return true;
}

bool parse_ring_catalogue(const std::string& text, _data_ring_string& out, std::string& error) {
  json j;
  if (!parse_record(text, j, error)) return false;
  // The chain stops at the first list that fails, so `error` names that one.
  return strings(j, "FrontSprites", out.FrontSprites, error) && strings(j, "BackSprites", out.BackSprites, error) &&
         strings(j, "BigStones", out.BigStones, error) && strings(j, "SmallStones", out.SmallStones, error) &&
         strings(j, "SecondaryButtons", out.SecondaryButtons, error);
}

std::shared_ptr<const _data_new_string> load_catalogue(eng::Engine& engine, const std::string& name) {
  return load<_data_new_string>(engine, name, parse_catalogue);
}

std::shared_ptr<const _data_ring_string> load_ring_catalogue(eng::Engine& engine, const std::string& name) {
  return load<_data_ring_string>(engine, name, parse_ring_catalogue);
}

std::vector<std::string> catalogue_pictures(eng::Engine& engine, const std::string& name) {
  std::string text, error;
  if (!eng::read_whole_file(catalogue_file(engine, name), text, &error)) {
    engine.log().error("The catalogue " + name + " cannot be read: " + error);
    return {};
  }
  // The ring's record has none of the item record's lists, so at most one of them matches.
  if (_data_new_string items; parse_catalogue(text, items, error)) return items.Pictures();
  if (_data_ring_string ring; parse_ring_catalogue(text, ring, error)) return ring.Pictures();
  engine.log().error("The catalogue " + name + " (" + catalogue_file(engine, name) +
                     ") matches neither catalogue record: " + error);
  return {};
}

}  // namespace game
