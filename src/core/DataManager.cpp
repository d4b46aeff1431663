/*
 * Keeps the player's progress in memory and in small text files in the data folder: the chosen
 * items, the ring, the settings and the album list. At creation each file is read, checked and
 * mended into Data, Ring, the game manager's settings and AlbumPaths; a damaged one is set aside.
 * Slot files are described by the rows of a registry, and a row's position is also its index in
 * Data. Names in locked_ must not be written over, so the writers look there first. A pause or
 * quit runs the postponed writes, then the open activity's Save, then writes all files.
 */
#include "core/DataManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>

#include "core/Activity.h"
#include "core/Catalogue.h"
#include "core/Failures.h"
#include "core/GameManager.h"
#include "core/TextNumbers.h"
#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Preferences.h"

namespace game {

// The bare name is the key in locked_ and unwritten_ and what the folder's calls get, so a full
// path and a plain name have to come out alike: "saves/Ring.txt" and "Ring.txt" both give
// "Ring.txt".
std::string DataManager::NameOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

namespace {

using Slots = std::vector<std::int32_t>;

// The makeup scene's slots, each with its painted face (the lashes' slot 1 has none, but
// the reset and the check look for it as for the others).
constexpr int kFaces = 8;
std::string FaceFile(int c) { return "/Makeup" + std::to_string(c) + ".png"; }
std::string NailsFile(bool right, int n) { return (right ? "/NailsRight" : "/NailsLeft") + std::to_string(n) + ".png"; }

// The order of the rows fixes their indexes in Data, while Step alone sets the order in which they
// are wiped and checked. A row with its own Reset or Fresh is handled by that function; a row
// without one is set to, or compared with, its Defaults. Categories above 0 means that the slots
// go through the categories again and again, as the six slots of Nails.txt do for the two hands.
std::vector<DataManager::SlotFile> BuiltInSlotFiles() {
  // The salon's reset wipes only its painted nails: its slots (the items chosen in its
  // categories) stay as they are.
  auto nails_reset = [](DataManager& d, Slots&) {
    for (int n = 0; n < 3; ++n) {
      d.RemovePainted(NailsFile(false, n));
      d.RemovePainted(NailsFile(true, n));
    }
  };
  // The salon differs from a first run by the two polishes painted on either hand (the third
  // picture, the decorations, does not count) and by a decoration chosen for either hand
  // (slots 2 and 5).
  auto nails_fresh = [](DataManager& d, const Slots& s) {
    for (const std::string& f : {NailsFile(false, 0), NailsFile(false, 1), NailsFile(true, 0), NailsFile(true, 1)})
      if (d.engine().data().exists(f)) return false;
    // The lengths are tested first, so a list too short to have a decoration slot counts as having
    // no decoration.
    return (s.size() <= 2 || s[2] == -1) && (s.size() <= 5 || s[5] == -1);
  };
  auto makeup_reset = [](DataManager& d, Slots& s) {
    for (std::int32_t& v : s) v = -1;
    for (int c = 0; c < kFaces; ++c) d.RemovePainted(FaceFile(c));
  };
  auto makeup_fresh = [](DataManager& d, const Slots& s) {
    if (!std::all_of(s.begin(), s.end(), [](std::int32_t v) { return v == -1; })) return false;
    for (int c = 0; c < kFaces; ++c)
      if (d.engine().data().exists(FaceFile(c))) return false;
    return true;
  };
  return {
      {.Name = "BrideDressup.txt", .Defaults = Slots(12, -1), .Catalogue = "BrideDressupNew", .Step = 0},
      {.Name = "BrideMakeup.txt",
       .Defaults = Slots(kFaces, -1),
       .Catalogue = "BrideMakeupBigNew",
       .Reset = makeup_reset,
       .Fresh = makeup_fresh,
       .Step = 1},
      {.Name = "Nails.txt",
       .Defaults = {0, 0, -1, 0, 0, -1},
       .Catalogue = "NailsNew",
       .Categories = 3,
       .Reset = nails_reset,
       .Fresh = nails_fresh,
       .Step = 3},
      // The photo room builds the groom before the bridesmaid, and wipes and checks them so.
      {.Name = "Pers2.txt", .Defaults = Slots(8, -1), .Catalogue = "BridesMaidDressupNew", .Step = 5},
      {.Name = "Groom.txt", .Defaults = Slots(6, -1), .Catalogue = "GroomDressupNew", .Step = 4},
  };
}

// One list for the whole run, built at its first use. Adding a row can move the others in memory,
// so a reference to a row must not be held across AddSlotFile.
std::vector<DataManager::SlotFile>& Registry() {
  static std::vector<DataManager::SlotFile> rows = BuiltInSlotFiles();
  return rows;
}

}  // namespace

const std::vector<DataManager::SlotFile>& DataManager::SlotFiles() { return Registry(); }

// A name that is already registered gives its existing index and the new row is dropped, so a file
// added twice has one row. Nothing is added to Data here: it gets its size in Initialise.
int DataManager::AddSlotFile(SlotFile row) {
  if (const int known = SlotIndexOf(row.Name); known >= 0) return known;
  Registry().push_back(std::move(row));
  return static_cast<int>(Registry().size()) - 1;
}

void DataManager::RemoveSlotFile(const std::string& name) {
  const int i = SlotIndexOf(name);
  // An unknown name gives -1 and a built-in row an index below the bound, so neither is erased.
  if (i >= static_cast<int>(kFirstAddedSlotFile)) Registry().erase(Registry().begin() + i);
}

int DataManager::SlotIndexOf(const std::string& name) {
  const auto& rows = Registry();
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].Name == name) return static_cast<int>(i);
  return -1;
}

// at() throws on an index outside the registry, so the index has to name a row.
std::string DataManager::SlotPath(int ArrayIndex) const {
  return engine().data().path("/" + Registry().at(static_cast<size_t>(ArrayIndex)).Name);
}

// The text of a fresh file, in the form the parsers read: LoadFile also hands these lines to
// ParseSlots and ParseSettings when the file itself gives nothing usable. The ring's fourth line
// is a single field, which stands for no small stones. The album list has no default text and gets
// an empty answer.
std::vector<std::string> DataManager::DefaultLines(const std::string& name) {
  if (const int i = SlotIndexOf(name); i >= 0) return {join_ints(Registry()[static_cast<size_t>(i)].Defaults)};
  if (name == "Ring.txt") return {"0", "0", "0", "0"};
  if (name == "Settings.txt") return {"0", "0", "1", "1", "1", "1"};
  return {};
}

int DataManager::SlotCount(int ArrayIndex) {
  const auto& rows = Registry();
  return ArrayIndex >= 0 && ArrayIndex < static_cast<int>(rows.size())
             ? static_cast<int>(rows[static_cast<size_t>(ArrayIndex)].Defaults.size())
             : 0;
}

// The indexes of the slot files in the order of their Step, with -1 standing for the ring. The
// sort is stable, so rows of the same step keep their registry order, and the ring, put in first,
// goes before a row that shares its step. Among the built-in rows Groom.txt (index 4, step 4)
// comes before Pers2.txt (index 3, step 5).
std::vector<int> DataManager::Steps() {
  std::vector<int> out = {-1};
  for (size_t i = 0; i < Registry().size(); ++i) out.push_back(static_cast<int>(i));
  auto step = [](int i) { return i < 0 ? kRingStep : Registry()[static_cast<size_t>(i)].Step; };
  std::stable_sort(out.begin(), out.end(), [&](int a, int b) { return step(a) < step(b); });
  return out;
}

// The name comes with a leading slash, as in "/Makeup3.png"; exists takes it so, while remove gets
// it without. A picture that is not there is no error.
void DataManager::RemovePainted(const std::string& file) {
  if (engine().data().exists(file) && !engine().data().remove(file.substr(1)))
    engine().log().error("The painted picture " + file + " cannot be deleted: " + engine().data().last_error());
}

// Puts the activities back in the order of Steps. Painted pictures are deleted at once, but the
// new slot and ring values stay in memory until a save writes them.
void DataManager::ResetActivities() {
  for (const int i : Steps()) {
    if (i < 0) {
      Ring.ColorIndex = Ring.ShapeIndex = Ring.BigStoneIndex = 0;
      // Both stone lists, so a stone placed later takes no old stone's scale and turn.
      Ring.SmallStonesPositions.clear();
      Ring.SmallStonesParameters.clear();
      continue;
    }
    if (static_cast<size_t>(i) >= Data.size()) continue;  // added after the store was made: not read
    const SlotFile& row = Registry()[static_cast<size_t>(i)];
    auto& slots = Data[static_cast<size_t>(i)];
    if (row.Reset) {
      row.Reset(*this, slots);
      continue;
    }
    // A slot beyond the row's Defaults becomes -1, nothing chosen; AsAtFirstRun compares by the
    // same rule, and the two have to change together.
    for (size_t k = 0; k < slots.size(); ++k) slots[k] = k < row.Defaults.size() ? row.Defaults[k] : -1;
  }
}

// Walks the same steps as ResetActivities and stops at the first difference. The stones' scales
// and turns are not compared, since without positions there are no stones they could belong to.
bool DataManager::AsAtFirstRun() {
  for (const int i : Steps()) {
    if (i < 0) {
      if (Ring.ColorIndex != 0 || Ring.ShapeIndex != 0 || Ring.BigStoneIndex != 0 || !Ring.SmallStonesPositions.empty())
        return false;
      continue;
    }
    if (static_cast<size_t>(i) >= Data.size()) continue;
    const SlotFile& row = Registry()[static_cast<size_t>(i)];
    const auto& slots = Data[static_cast<size_t>(i)];
    if (row.Fresh) {
      if (!row.Fresh(*this, slots)) return false;
      continue;
    }
    for (size_t k = 0; k < slots.size(); ++k)
      if (slots[k] != (k < row.Defaults.size() ? row.Defaults[k] : -1)) return false;
  }
  return true;
}

bool DataManager::Write(const std::string& path, const std::vector<std::string>& lines) {
  const std::string name = NameOf(path);
  // A locked name fails without a note, because the log already said, when it was locked, that
  // this run's changes to it are lost. Other failures are noted for ReportUnwritable.
  if (locked_.count(name)) return false;
  if (engine().data().write_lines(name, lines)) return true;
  NoteUnwritable(name, engine().data().last_error());
  return false;
}

std::vector<std::string> DataManager::LinesOf(std::string_view text) {
  std::vector<std::string> lines = eng::split_lines(text);
  // A byte-order mark, as some editors put in front of UTF-8 text.
  if (!lines.empty() && lines[0].starts_with("\xEF\xBB\xBF")) lines[0].erase(0, 3);
  return lines;
}

// The most a save file is read up to, far above what the game writes (a slot line is a few
// dozen characters, the ring a line per stone, the album list twenty paths): a larger file
// is no save file of this game, and reading it could take the machine's memory.
static size_t save_file_cap(const std::string& name) {
  // In bytes: 1024 for the settings, 65536 for the ring and the album list, and 4096 for the rest,
  // which are the slot files.
  if (name == "Settings.txt") return 1 << 10;
  if (name == "Ring.txt" || name == "ScreenShoot.txt") return 64 << 10;
  return 4 << 10;
}

// The lines are emptied first, so a failed read leaves none of the caller's earlier ones. The
// returned status tells a refused file from one that failed to read, which LoadFile needs to
// choose the log level.
eng::FileRead DataManager::ReadLines(const std::string& path, std::vector<std::string>& lines) {
  lines.clear();
  eng::Bytes bytes;
  const std::string name = NameOf(path);
  eng::FileRead read = engine().data().read_bytes(name, bytes, save_file_cap(name));
  if (read) lines = LinesOf({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
  return read;
}

void DataManager::NoteUnwritable(const std::string& name, const std::string& why) {
  // Only the first reason is kept, and a name goes in once however often its write fails.
  if (unwritten_.empty()) unwritten_why_ = why;
  if (std::find(unwritten_.begin(), unwritten_.end(), name) == unwritten_.end()) unwritten_.push_back(name);
}

// Once a run, after a whole round of writes, so the one message names every file it concerns.
void DataManager::ReportUnwritable() {
  if (unwritten_.empty() || unwritable_reported_) return;
  unwritable_reported_ = true;
  std::string names;
  for (const std::string& n : unwritten_) names += (names.empty() ? "" : ", ") + n;
  engine().log().error("The save files cannot be written (" + unwritten_why_ +
                       "); the game goes on with what it holds in memory, and this run's changes to " + names +
                       " will not be kept");
  unwritten_.clear();
}

// Makes a file only where default text exists: the ring, the settings and the registered slot
// files. For the album list it does nothing, so SetAside can call it for whatever file it moved
// away.
void DataManager::CreateFile(const std::string& path) {
  bool known = path == RingPath || path == SettingsPath;
  for (int i = 0; !known && i < static_cast<int>(Registry().size()); ++i) known = path == SlotPath(i);
  if (known) Write(path, DefaultLines(NameOf(path)));
}

namespace {

// Up to `count` fields of a line split at ","; a long line costs no more than its first fields.
std::vector<std::string_view> first_fields(std::string_view line, size_t count) {
  // "4,7,9" with a count of 2 gives "4" and "7". Without a further comma the last field runs to
  // the end of the line, so an empty line gives one empty field. The views point into the line and
  // must not outlive it.
  std::vector<std::string_view> out;
  while (out.size() < count) {
    const size_t comma = line.find(',');
    out.push_back(line.substr(0, comma));
    if (comma == std::string_view::npos) break;
    line.remove_prefix(comma + 1);
  }
  return out;
}

size_t field_count(std::string_view line) { return std::count(line.begin(), line.end(), ',') + 1; }

}  // namespace

// Only the first line counts. With a count of 6, "0,0,3" sets stored to 3 and gives 0, 0, 3, -1,
// -1, -1; with nine values stored is 9 and the first six are kept, the rest not even parsed. One
// field among those kept that is no whole number refuses the line, and `out` then stays as it was.
bool DataManager::ParseSlots(const std::vector<std::string>& lines, int count, std::vector<std::int32_t>& out,
                             size_t& stored) {
  if (lines.empty()) return false;
  stored = field_count(lines[0]);
  std::vector<std::int32_t> values;
  for (std::string_view piece : first_fields(lines[0], static_cast<size_t>(count))) {
    std::int32_t v = 0;
    if (!parse_int(piece, v)) return false;
    values.push_back(v);
  }
  values.resize(static_cast<size_t>(count), -1);
  out = std::move(values);
  return true;
}

// Sets slots to -1 where the catalogue does not offer their value, and returns how many it
// changed. With Categories 3, slots 0 to 5 of Nails.txt are checked against categories 0, 1, 2, 0,
// 1, 2; with Categories 0, slot c belongs to category c. A slot past the catalogue's last category
// holds no item, so a value there is cleared too.
int DataManager::ClearForeignValues(int ArrayIndex) {
  const SlotFile& row = Registry()[static_cast<size_t>(ArrayIndex)];
  // Without its catalogue (a test's own assets) there is nothing to check against.
  if (row.Catalogue.empty() || !eng::file_exists(catalogue_file(engine(), row.Catalogue))) return 0;
  const auto record = load_catalogue(engine(), row.Catalogue);
  // load_catalogue has logged the reason; the slots stay as they were read.
  if (!record) return 0;
  int cleared = 0;
  auto& slots = Data[static_cast<size_t>(ArrayIndex)];
  for (size_t c = 0; c < slots.size(); ++c) {
    const int category =
        row.Categories ? static_cast<int>(c % static_cast<size_t>(row.Categories)) : static_cast<int>(c);
    if (slots[c] == -1 || record->HoldsItem(category, slots[c])) continue;
    slots[c] = -1;
    ++cleared;
  }
  return cleared;
}

// The band is where b = -|x| - 4y lies from -10 to 130, both ends included. At x = 100, y = -30
// gives b = 20, on the band, and y = -10 gives -60, above it. At x = 10, y = -50 gives 190, below
// it.
DataManager::RingData::Place DataManager::RingData::PlaceOf(float x, float y) {
  // Written as a negated whole so that NaN, which fails every comparison, also counts as Outside.
  if (!(x >= -160 && x <= 160 && y >= -60 && y <= 0)) return Place::Outside;
  if (x == 0) return Place::Band;  // the centre line takes any height
  const float b = -std::abs(x) - 4 * y;
  if (b > 130) return Place::Below;
  if (b < -10) return Place::Above;
  return Place::Band;
}

// The second try, with the fractions cut off, accepts a stone that only its fraction puts off the
// band. At (0.5, -40) b is 159.5, which is Below, but (0, -40) is on the centre line and passes.
bool DataManager::RingData::OnBand(float x, float y) {
  return PlaceOf(x, y) == Place::Band || PlaceOf(std::trunc(x), std::trunc(y)) == Place::Band;
}

// Corrects the ring in place and counts what it changed by reason. A stone is counted once, under
// the first test it fails. The finite test has to come first: NaN is neither below nor above a
// bound, so it would slip through the kind and scale tests.
DataManager::RingData::Mended DataManager::RingData::Mend() {
  Mended mended;
  for (std::int32_t* v : {&ColorIndex, &ShapeIndex, &BigStoneIndex}) {
    if (*v >= 0 && *v <= 8) continue;
    *v = 0;
    ++mended.indexes;
  }
  // Gives both lists one length, so the loop can read them side by side. A stone without
  // parameters gets scale 1 and turn 0; parameters without a stone are dropped.
  SmallStonesParameters.resize(SmallStonesPositions.size(), eng::Vec2{1, 0});
  size_t kept = 0;
  for (size_t i = 0; i < SmallStonesPositions.size(); ++i) {
    const eng::Vec3 p = SmallStonesPositions[i];
    const eng::Vec2 q = SmallStonesParameters[i];
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z) || !std::isfinite(q.x) || !std::isfinite(q.y))
      ++mended.not_finite;
    else if (p.z < 1 || p.z >= 9)
      ++mended.kind;
    else if (q.x < kMinScale || q.x > kMaxScale)
      ++mended.scale;
    else if (!OnBand(p.x, p.y))
      ++mended.place;
    else if (kept == kMaxStones)
      ++mended.beyond;
    else {
      // kept is at most i, so this writes only over entries already looked at, and the stones keep
      // their order. If the second of three is refused, the third moves to place 1 and both lists
      // are cut to 2 below.
      SmallStonesPositions[kept] = p;
      SmallStonesParameters[kept] = q;
      ++kept;
    }
  }
  SmallStonesPositions.resize(kept);
  SmallStonesParameters.resize(kept);
  return mended;
}

namespace {

// A stone's number as written, finite or not ("nan", "inf", or too big for a float): the ring
// rule leaves such a stone out, where text that is no number at all makes the file damaged.
bool stone_number(std::string_view text, float& out) {
  if (parse_float(text, out)) return true;
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  // from_chars accepts neither leading blanks nor a plus sign, so both have to go before the call.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  float v = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
  // The whole text must be used up: "12abc" is no number.
  if (r.ptr != text.data() + text.size()) return false;
  // from_chars leaves the value untouched when it is out of range. Infinity is put in its place,
  // so that a number like 1e50 reaches Mend and costs one stone, not the whole file.
  if (r.ec == std::errc::result_out_of_range)
    v = std::numeric_limits<float>::infinity();
  else if (r.ec != std::errc())
    return false;
  out = v;
  return true;
}

}  // namespace

// The first three lines are the indexes; from the fourth on, a line is one stone as x, y, z,
// scale, turn. Text that is no number refuses the file, while a number out of bounds is left for
// Mend and costs only that value or stone. The work is done on a local ring, so a file refused
// halfway leaves `out` and `mended` unchanged.
bool DataManager::ParseRing(const std::vector<std::string>& lines, RingData& out, RingData::Mended& mended) {
  if (lines.size() < 4) return false;
  RingData r;
  if (!parse_int(lines[0], r.ColorIndex) || !parse_int(lines[1], r.ShapeIndex) || !parse_int(lines[2], r.BigStoneIndex))
    return false;
  // A fourth line of one field, whatever it says, means no small stones.
  if (lines[3].find(',') != std::string::npos) {
    for (size_t i = 3; i < lines.size(); ++i) {
      const auto f = first_fields(lines[i], 5);
      // Too few fields refuse the file; fields after the fifth are not looked at.
      if (f.size() < 5) return false;
      float v[5];
      for (int k = 0; k < 5; ++k)
        if (!stone_number(f[k], v[k])) return false;
      r.SmallStonesPositions.push_back({v[0], v[1], v[2]});
      r.SmallStonesParameters.push_back({v[3], v[4]});
    }
  }
  mended = r.Mend();
  out = std::move(r);
  return true;
}

// Lines after the fourth are ignored, which is why the six default lines pass as well as the four
// that SaveFile writes. `out` changes only when all four could be read.
bool DataManager::ReadSettings(const std::vector<std::string>& lines, SettingsLines& out) {
  if (lines.size() < 4) return false;
  SettingsLines r;
  if (!parse_int(lines[0], r.personalized) || !parse_int(lines[1], r.first_time) || !parse_float(lines[2], r.sound) ||
      !parse_float(lines[3], r.music))
    return false;
  out = r;
  return true;
}

bool DataManager::ParseSettings(const std::vector<std::string>& lines) {
  SettingsLines read;
  if (!ReadSettings(lines, read)) return false;
  auto* gm = GameManager::instance;
  if (!gm) {
    engine().log().error("The settings were read before the game manager exists");
    // True although nothing was stored: false would make LoadFile set a readable file aside as
    // damaged.
    return true;
  }
  auto& prefs = engine().prefs();
  // The settings object is made anew at each read, so the reference below has to be taken after
  // this.
  gm->Settings = std::make_unique<GameManager::SettingsData>(prefs);
  auto& s = *gm->Settings;
  // The first line is written but not used: the choice lives in the preference. A choice that
  // may have been stored but cannot be read is taken as "not personalised" until the player
  // answers again, never as consent.
  s.SetPersonalizedAds(!prefs.lost("PersonalizedAds") && prefs.get_int("PersonalizedAds", 1) == 1);
  s.FirstTimePlaying = read.first_time == 1;
  s.SoundVolume = read.sound;
  s.MusicVolume = read.music;
  return true;
}

// Tries to keep the damaged file under another name, given back in `kept`, and then makes a
// default file in its place. The values in memory are the caller's task. If the file cannot be
// moved, its name is locked, and Write and WriteAlbumList refuse it from then on.
void DataManager::SetAside(const std::string& path, const std::string& why) {
  const std::string name = NameOf(path);
  const bool album = path == ScreenShootPath;
  std::string kept;
  if (!engine().data().set_aside(name, kept)) {
    // What cannot be kept aside is not written over either.
    locked_.insert(name);
    engine().log().warning("The save file " + name + " is damaged (" + why + ") and cannot be kept aside (" +
                           engine().data().last_error() +
                           "); it is left as it is, and this run's changes to it will not be kept");
    return;
  }
  engine().log().warning("The save file " + name + " is damaged (" + why + "); it is kept as " + kept +
                         (album ? " and the album starts empty" : " and made again with its defaults"));
  CreateFile(path);
}

namespace {

// Everything Mend changed in a ring file, for its one warning.
std::string RingFaults(const DataManager::RingData::Mended& m) {
  auto count = [](int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); };
  std::vector<std::string> faults;
  if (m.indexes) faults.push_back(count(m.indexes, "value", "values") + " outside the ring's catalogue (read as none)");
  if (m.stones()) {
    std::vector<std::string> why;
    if (m.not_finite) why.push_back(std::to_string(m.not_finite) + " with a number that is not finite");
    if (m.kind) why.push_back(std::to_string(m.kind) + " of a kind the catalogue lacks");
    if (m.scale) why.push_back(std::to_string(m.scale) + " of a size outside 0.5 to 1.5");
    if (m.place) why.push_back(std::to_string(m.place) + " off the band");
    if (m.beyond)
      why.push_back(std::to_string(m.beyond) + " beyond the " + std::to_string(DataManager::RingData::kMaxStones) +
                    " a ring holds");
    std::string list;
    // Joins the reasons as a sentence does: two become "a and b", three become "a, b and c".
    for (size_t i = 0; i < why.size(); ++i) list += (i == 0 ? "" : i + 1 == why.size() ? " and " : ", ") + why[i];
    faults.push_back(count(m.stones(), "small stone", "small stones") + " left out (" + list + ")");
  }
  // There has to be at least one fault here; LoadFile calls this only when mended.total() is not
  // zero.
  std::string text = "holds " + faults[0];
  if (faults.size() > 1) text += " and " + faults[1];
  return text + "; it is written cleanly at the next save";
}

}  // namespace

// An ArrayIndex inside Data means a slot file; otherwise, as with -1, the path tells which file it
// is. The outcomes are alike for slots, ring and settings: a file that could not be read gives the
// defaults, one that was read but cannot be parsed is also set aside, and a usable one is kept
// after mending, with a single warning.
void DataManager::LoadFile(const std::string& path, int ArrayIndex) {
  std::vector<std::string> lines;
  const std::string name = NameOf(path);
  const eng::FileRead got = ReadLines(path, lines);
  const bool read = static_cast<bool>(got);
  // Something is there under the name but cannot be read, so the name is locked: the next save
  // would otherwise replace the player's file with defaults. A name that is not taken stays
  // unlocked, and later saves may still create the file.
  if (!read && engine().data().taken(name)) {
    locked_.insert(name);
    // One refused for what it is (a FIFO, a device, far too big) is no fault of the disk.
    engine().log().write(got.status == eng::FileRead::Status::Refused ? eng::LogLevel::Warning : eng::LogLevel::Error,
                         "The save file " + name + " cannot be read (" + got.error +
                             "); the game goes on with its defaults, will not write over it, and this run's changes "
                             "to " +
                             name + " will not be kept");
  }
  const std::string first_line = lines.empty() ? std::string() : eng::quote_line(lines[0]);
  if (ArrayIndex >= 0 && ArrayIndex < static_cast<int>(Data.size())) {
    const int count = SlotCount(ArrayIndex);
    auto& slots = Data[static_cast<size_t>(ArrayIndex)];
    size_t stored = 0;
    if (!read || !ParseSlots(lines, count, slots, stored)) {
      if (read) SetAside(path, "not a list of whole numbers: " + first_line);
      // The defaults go through the same parser as a file, so the slots end up with their full
      // count here too.
      ParseSlots(DefaultLines(name), count, slots, stored);
      return;
    }
    // Everything wrong with the file in one warning; the next save writes it clean.
    std::vector<std::string> faults;
    if (stored != static_cast<size_t>(count))
      faults.push_back("holds " + std::to_string(stored) + " values where " + std::to_string(count) + " belong (" +
                       (stored < static_cast<size_t>(count) ? "the missing ones are nothing chosen"
                                                            : "the first " + std::to_string(count) + " are kept") +
                       ")");
    // Runs after the count check on slots already filled up with -1, so a missing value is not
    // counted again as a foreign one.
    if (const int foreign = ClearForeignValues(ArrayIndex))
      faults.push_back(std::string(faults.empty() ? "holds " : "") + std::to_string(foreign) +
                       (foreign == 1 ? " value that is not an item" : " values that are not items") +
                       " (shown as nothing chosen)");
    if (!faults.empty())
      engine().log().warning("The save file " + name + " " + faults[0] +
                             (faults.size() > 1 ? " and " + faults[1] : "") +
                             "; it is written cleanly at the next save");
  } else if (path == RingPath) {
    RingData::Mended mended;
    if (read && ParseRing(lines, Ring, mended)) {
      if (mended.total()) engine().log().warning("The save file Ring.txt " + RingFaults(mended));
      return;
    }
    if (read) SetAside(path, "not a ring: " + first_line);
    // ParseRing leaves Ring alone when it fails, so the empty ring has to be set here.
    Ring = RingData{};
  } else if (path == SettingsPath) {
    if (read && ParseSettings(lines)) return;
    if (read) SetAside(path, "not four settings lines: " + first_line);
    // Even without a usable file this gives the game manager its Settings, without which SaveFile
    // writes no settings at all.
    ParseSettings(DefaultLines(name));
  } else if (path == ScreenShootPath) {
    // Only a list read whole says which pictures are the album's.
    if (read && LoadAlbum(lines)) RemoveUnlistedPictures();
  }
}

// True means that AlbumPaths and the list on disk agree, and only then may LoadFile delete the
// pictures the list does not name. The names are joined to the present data folder, whatever
// folder a line had in front of them. Entries are added to AlbumPaths, which Initialise empties
// beforehand.
bool DataManager::LoadAlbum(const std::vector<std::string>& lines) {
  const AlbumList list = ReadAlbumList(lines);
  for (const std::string& name : list.names) AlbumPaths.push_back(engine().data().path(name));
  if (list.refused) {
    // Nothing usable at all: the whole list is kept for the player, as other damaged files are.
    if (AlbumPaths.empty()) {
      SetAside(ScreenShootPath, "no line names an album picture; the first: " + eng::quote_line(list.first_refused));
      return false;
    }
    engine().log().warning(
        "The album list names " + std::to_string(list.refused) +
        (list.refused == 1 ? " thing that is not an album picture" : " things that are not album pictures") +
        "; dropped, the first: " + eng::quote_line(list.first_refused));
  }
  // Nothing repeated or beyond the limit, so the file stays as it is; a refused line still makes
  // the answer false and keeps the unlisted pictures.
  if (!list.left_out) return !list.refused;
  // Every repeated line would be a page of its own: the list is made what the album holds.
  std::string why;
  const bool written = WriteAlbumList(&why);
  const std::string last = std::to_string(PicCount);
  engine().log().warning(
      "The album list has " + std::to_string(list.left_out) +
      (list.left_out == 1 ? " line that repeats a picture or goes" : " lines that repeat a picture or go") +
      " beyond the last " + last + " different ones; the album keeps the last " + last +
      " different pictures in their order, and " +
      (written ? "its list is written again" : "its list cannot be written now (" + why + ")"));
  // If the rewrite failed, the file still names the pictures left out here, so they must not be
  // deleted.
  return written && !list.refused;
}

// Keeps the last PicCount different names. The walk goes from the end so that the latest mention
// of a picture decides its place, and the result is turned round afterwards: with room for two, A,
// B, A gives B, A and left_out is 1. Blank lines are skipped without being counted as refused.
DataManager::AlbumList DataManager::ReadAlbumList(const std::vector<std::string>& lines) {
  AlbumList out;
  std::vector<std::string> named;
  for (const std::string& line : lines) {
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    std::string name = AlbumNameFor(line);
    if (!name.empty()) {
      named.push_back(std::move(name));
    } else if (!out.refused++) {
      out.first_refused = line;
    }
  }
  std::set<std::string> seen;
  for (auto it = named.rbegin(); it != named.rend() && out.names.size() < static_cast<size_t>(PicCount); ++it)
    if (seen.insert(*it).second) out.names.push_back(*it);
  std::reverse(out.names.begin(), out.names.end());
  out.left_out = named.size() - out.names.size();
  return out;
}

// Pictures the player deleted whose file outlived its line (a kill between the two, a delete
// that failed) and pictures a list too long left out: none of them is the album's any more.
void DataManager::RemoveUnlistedPictures() {
  std::set<std::string> listed;
  for (const std::string& path : AlbumPaths) listed.insert(NameOf(path));
  auto& folder = engine().data();
  std::vector<std::string> unlisted;
  const std::string set_aside = NameOf(ScreenShootPath) + ".damaged";
  bool list_set_aside = false;
  // Names are collected during the walk and deleted after it, since what an iterator shows of a
  // directory changed meanwhile is not specified.
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(folder.root(), ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code type_ec;
    // The name has to come back from AlbumNameFor unchanged, because that function trims blanks: a
    // file whose name begins with a space is not taken for an album picture. Directories are
    // passed over.
    if (AlbumNameFor(name) == name && !listed.count(name) && !it->is_directory(type_ec)) unlisted.push_back(name);
    // Compares only the beginning, so names with something after ".damaged" count as well.
    if (name.compare(0, set_aside.size(), set_aside) == 0) list_set_aside = true;
  }
  // A list kept aside may still be mended by hand, and its pictures with it.
  if (list_set_aside) {
    if (!unlisted.empty())
      engine().log().info("Album pictures the album list does not name are kept while " + set_aside + " is there");
    return;
  }
  size_t removed = 0;
  std::string why;
  for (const std::string& name : unlisted) {
    if (folder.remove(name))
      ++removed;
    else if (why.empty())
      why = folder.last_error();
  }
  if (removed)
    engine().log().info("Removed " + std::to_string(removed) + (removed == 1 ? " album picture" : " album pictures") +
                        " that the album list does not name");
  if (removed < unlisted.size())
    engine().log().warning(std::to_string(unlisted.size() - removed) +
                           (unlisted.size() - removed == 1 ? " album picture" : " album pictures") +
                           " that the album list does not name cannot be removed (" + why + ")");
}

// Gives the bare picture name in a line, or "" when there is none. "old/albumFile12.png" with
// blanks around it gives "albumFile12.png"; "albumFile.png" is refused by the length test, as no
// digit is left between prefix and suffix.
std::string DataManager::AlbumNameFor(const std::string& line) {
  const size_t from = line.find_first_not_of(" \t"), to = line.find_last_not_of(" \t");
  if (from == std::string::npos) return {};
  const std::string name = NameOf(line.substr(from, to - from + 1));
  constexpr std::string_view prefix = "albumFile", suffix = ".png";
  if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
    return {};
  const std::string number = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  // Up to 18 digits fit into a long long, so the conversion in AlbumNumberOf cannot overflow.
  if (number.size() > 18) return {};
  for (char c : number)
    if (c < '0' || c > '9') return {};
  return name;
}

// "albumFile12.png" has 15 characters; without the 9 in front and the 4 behind, "12" is left and
// the answer is 12. Real numbers are not negative, so -1 is free to mean no album picture.
long long DataManager::AlbumNumberOf(const std::string& path) {
  const std::string name = AlbumNameFor(path);
  if (name.empty()) return -1;
  constexpr size_t prefix = 9, suffix = 4;  // "albumFile", ".png"
  return std::stoll(name.substr(prefix, name.size() - prefix - suffix));
}

bool DataManager::WriteAlbumList(std::string* why) {
  const std::string name = NameOf(ScreenShootPath);
  auto& folder = engine().data();
  if (locked_.count(name)) {
    if (why) *why = "the list there could not be read at start and is not written over";
    return false;
  }
  // An empty album is stored as no file at all, which Initialise reads as an empty album at the
  // next start.
  if (AlbumPaths.empty() ? folder.remove(name) : folder.write_lines(name, AlbumPaths, eng::Sync::Later)) return true;
  if (why) *why = folder.last_error();
  return false;
}

// Finds the file's kind as LoadFile does: by ArrayIndex when it lies inside Data, otherwise by the
// path. A path it does not know writes nothing.
void DataManager::SaveFile(const std::string& path, int ArrayIndex) {
  if (ArrayIndex >= 0 && ArrayIndex < static_cast<int>(Data.size())) {
    Write(path, {join_ints(Data[static_cast<size_t>(ArrayIndex)])});
  } else if (path == RingPath) {
    std::vector<std::string> lines = {std::to_string(Ring.ColorIndex), std::to_string(Ring.ShapeIndex),
                                      std::to_string(Ring.BigStoneIndex)};
    // ParseRing wants four lines, and a fourth without a comma is its sign for no small stones.
    if (Ring.SmallStonesPositions.empty()) lines.push_back("0");
    for (size_t i = 0; i < Ring.SmallStonesPositions.size(); ++i) {
      const eng::Vec3 p = Ring.SmallStonesPositions[i];
      const eng::Vec2 q = i < Ring.SmallStonesParameters.size() ? Ring.SmallStonesParameters[i] : eng::Vec2{1, 0};
      lines.push_back(format_float(p.x) + "," + format_float(p.y) + "," + format_float(p.z) + "," + format_float(q.x) +
                      "," + format_float(q.y));
    }
    Write(path, lines);
  } else if (path == SettingsPath) {
    auto* gm = GameManager::instance;
    // Before the settings exist there is nothing to write, and the file keeps what it holds.
    if (!gm || !gm->Settings) return;
    const auto& s = *gm->Settings;
    // The order has to match ReadSettings: personalised, first time, sound, music.
    Write(path, {s.personalizedAds ? "1" : "0", s.FirstTimePlaying ? "1" : "0", format_float(s.SoundVolume),
                 format_float(s.MusicVolume)});
  } else if (path == ScreenShootPath) {
    if (AlbumPaths.empty()) {
      // A list locked at the start is not deleted either: AlbumPaths is empty then because the
      // list could not be used, not because the player emptied the album.
      if (!locked_.count(NameOf(path)) && !engine().data().remove(NameOf(path)))
        NoteUnwritable(NameOf(path), engine().data().last_error());
      return;
    }
    Write(path, AlbumPaths);
  }
}

void DataManager::SaveAllFiles() {
  // Counted by Data and not by the registry, so a row added after the last Initialise, which has
  // no slots yet, is not written.
  const int slot_files = static_cast<int>(Data.size());
  for (int i = 0; i < static_cast<int>(kFirstAddedSlotFile); ++i) SaveFile(SlotPath(i), i);
  SaveFile(RingPath, -1);
  SaveFile(SettingsPath, -1);
  SaveFile(ScreenShootPath, -1);
  for (int i = kFirstAddedSlotFile; i < slot_files; ++i) SaveFile(SlotPath(i), i);
  ReportUnwritable();
}

// A reset writes the defaults over the file before it is read; otherwise the file is made only
// when nothing has its name. Reading follows in either case, so the slots are filled even when the
// file could not be created.
void DataManager::InitialiseSlotFile(size_t i, bool reset) {
  const std::string path = SlotPath(static_cast<int>(i));
  if (reset || !engine().data().taken(NameOf(path))) CreateFile(path);
  LoadFile(path, static_cast<int>(i));
}

// Data gets its entries before the first load, because LoadFile does not treat an index outside
// Data as a slot file. With reset the album list is not read and AlbumPaths stays empty.
void DataManager::Initialise(bool reset) {
  Data.assign(Registry().size(), {});
  Ring = RingData{};
  AlbumPaths.clear();
  for (size_t i = 0; i < kFirstAddedSlotFile; ++i) InitialiseSlotFile(i, reset);
  for (const std::string* p : {&RingPath, &SettingsPath}) {
    if (reset || !engine().data().taken(NameOf(*p))) CreateFile(*p);
    LoadFile(*p, -1);
  }
  if (!reset) {
    // The list is looked for first because a missing one is a normal state, while one that is
    // there but unreadable must be locked and its pictures kept; LoadFile sees to that.
    if (engine().data().taken(NameOf(ScreenShootPath)))
      LoadFile(ScreenShootPath, -1);
    else
      RemoveUnlistedPictures();  // no list: an empty album
  }
  for (size_t i = kFirstAddedSlotFile; i < Data.size(); ++i) InitialiseSlotFile(i, reset);
  ReportUnwritable();
}

void DataManager::created() {
  if (!instance) publish(instance);
  auto& folder = engine().data();
  // The paths have to be set before Initialise: CreateFile and LoadFile tell the files apart by
  // comparing with them.
  BrideDressupPath = folder.path("/BrideDressup.txt");
  BrideMakeupPath = folder.path("/BrideMakeup.txt");
  NailsPath = folder.path("/Nails.txt");
  Pers2Path = folder.path("/Pers2.txt");
  GroomPath = folder.path("/Groom.txt");
  RingPath = folder.path("/Ring.txt");
  SettingsPath = folder.path("/Settings.txt");
  ScreenShootPath = folder.path("/ScreenShoot.txt");
  Initialise(ResetValuesOnPlay);
}

void DataManager::WorkNotKept() {
  // Raises no failure while the pause or quit steps run, since pausing_ is set then.
  if (!pausing_) Failures::Raise(Failure::Work);
}

// Postpones a write to a later frame. While the game pauses or quits there may be no later frame,
// so the write runs at once.
void DataManager::SaveLater(std::function<void()> write) {
  if (pausing_) {
    write();
    return;
  }
  // Only the first write of an empty queue sets the frame; those after it wait their turn. Three
  // asked for in frame 10 run in frames 11, 12 and 13, as every_frame takes one at a time.
  if (pending_.empty()) first_write_frame_ = engine().frame() + 1;
  pending_.push_back(std::move(write));
}

void DataManager::WritePendingSaves() {
  // A write may ask for another; each runs once, in order.
  for (size_t i = 0; i < pending_.size(); ++i) {
    // Moved out before the call, because a write that adds another could make the vector move its
    // entries. The loop goes by index for the same reason.
    auto write = std::move(pending_[i]);
    write();
  }
  pending_.clear();
}

void DataManager::every_frame() {
  if (pending_.empty() || engine().frame() < first_write_frame_) return;
  auto write = std::move(pending_.front());
  // Taken off before it runs, so a SaveLater from inside it sees the true queue; if that is empty,
  // the new write waits for the next frame.
  pending_.erase(pending_.begin());
  write();
}

// What an activity left to write later goes first, then the open activity hands in its
// working state, so the files hold what the player sees even when the game is closed from
// inside an activity.
void DataManager::application_pause(bool paused) {
  // Coming back from a pause needs no work. pausing_ covers the queue and the activity's Save, so
  // a write that Save hands to SaveLater runs at once and SaveAllFiles finds the results in
  // memory.
  if (!paused) return;
  pausing_ = true;
  WritePendingSaves();
  if (Activity* a = Activity::Current()) a->Save();
  pausing_ = false;
  SaveAllFiles();
}

// Takes the same steps in the same order as a pause, so a quit does not depend on a pause having
// come before it.
void DataManager::application_quit() {
  pausing_ = true;
  WritePendingSaves();
  if (Activity* a = Activity::Current()) a->Save();
  pausing_ = false;
  SaveAllFiles();
}

}  // namespace game
