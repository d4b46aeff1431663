#include "core/DataManager.h"

#include <cstdio>
#include <filesystem>

#include "core/Activity.h"
#include "core/GameManager.h"
#include "core/TextNumbers.h"
#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "popups/PopUpManager.h"

namespace game {

std::string DataManager::NameOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::vector<std::string> DataManager::DefaultLines(const std::string& name) {
  if (name == "BrideDressup.txt") return {"-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1"};
  if (name == "BrideMakeup.txt") return {"-1,-1,-1,-1,-1,-1,-1,-1"};
  if (name == "Nails.txt") return {"0,0,-1,0,0,-1"};
  if (name == "Pers2.txt") return {"-1,-1,-1,-1,-1,-1,-1,-1"};
  if (name == "Groom.txt") return {"-1,-1,-1,-1,-1,-1"};
  if (name == "Ring.txt") return {"0", "0", "0", "0"};
  if (name == "Settings.txt") return {"0", "0", "1", "1", "1", "1"};
  return {};
}

bool DataManager::Write(const std::string& path, const std::vector<std::string>& lines) {
  if (engine().data().write_lines(NameOf(path), lines)) return true;
  ReportUnwritable(engine().data().last_error());
  return false;
}

bool DataManager::ReadLines(const std::string& path, std::vector<std::string>& lines) {
  lines.clear();
  return engine().data().read_lines(NameOf(path), lines);
}

void DataManager::ReportUnwritable(const std::string& why) {
  if (unwritable_reported_) return;
  unwritable_reported_ = true;
  engine().log().error("The save files cannot be written (" + why +
                       "); the game goes on with what it holds in memory, and this run's changes will not be kept");
}

void DataManager::CreateFile(const std::string& path) {
  for (const std::string* known :
       {&BrideDressupPath, &BrideMakeupPath, &NailsPath, &Pers2Path, &GroomPath, &RingPath, &SettingsPath}) {
    if (path == *known) {
      Write(path, DefaultLines(NameOf(path)));
      return;
    }
  }
}

bool DataManager::ParseSlots(const std::vector<std::string>& lines, std::vector<std::int32_t>& out) const {
  if (lines.empty()) return false;
  std::vector<std::int32_t> values;
  for (const std::string& piece : split(lines[0], ',')) {
    std::int32_t v = 0;
    if (!parse_int(piece, v)) return false;
    values.push_back(v);
  }
  out = std::move(values);
  return true;
}

bool DataManager::ParseRing(const std::vector<std::string>& lines, RingData& out) const {
  if (lines.size() < 4) return false;
  RingData r;
  if (!parse_int(lines[0], r.ColorIndex) || !parse_int(lines[1], r.ShapeIndex) || !parse_int(lines[2], r.BigStoneIndex))
    return false;
  // A fourth line of one field, whatever it says, means no small stones.
  if (split(lines[3], ',').size() > 1) {
    for (size_t i = 3; i < lines.size(); ++i) {
      const auto f = split(lines[i], ',');
      if (f.size() < 5) return false;
      float v[5];
      for (int k = 0; k < 5; ++k)
        if (!parse_float(f[k], v[k])) return false;
      r.SmallStonesPositions.push_back({v[0], v[1], v[2]});
      r.SmallStonesParameters.push_back({v[3], v[4]});
    }
  }
  out = std::move(r);
  return true;
}

bool DataManager::ParseSettings(const std::vector<std::string>& lines) {
  if (lines.size() < 4) return false;
  std::int32_t first = 0, second = 0;
  float sound = 0, music = 0;
  if (!parse_int(lines[0], first) || !parse_int(lines[1], second) || !parse_float(lines[2], sound) ||
      !parse_float(lines[3], music))
    return false;
  auto* gm = GameManager::instance;
  if (!gm) {
    engine().log().error("The settings were read before the game manager exists");
    return true;
  }
  gm->Settings = std::make_unique<GameManager::SettingsData>(engine().prefs());
  auto& s = *gm->Settings;
  // The first line is written but not used: the choice lives in the preference.
  s.SetPersonalizedAds(engine().prefs().get_int("PersonalizedAds", 1) == 1);
  s.FirstTimePlaying = second == 1;
  s.SoundVolume = sound;
  s.MusicVolume = music;
  return true;
}

void DataManager::SetAside(const std::string& path, const std::string& why) {
  const std::string name = NameOf(path);
  // A free name beside it: "Ring.txt.damaged", "Ring.txt.damaged-2", ...
  std::string kept = name + ".damaged";
  for (int n = 2; engine().data().exists(kept); ++n) kept = name + ".damaged-" + std::to_string(n);
  std::error_code ec;
  std::filesystem::rename(engine().data().path(name), engine().data().path(kept), ec);
  engine().log().warning("The save file " + name + " is damaged (" + why + "); it is kept as " + kept +
                         " and made again with its defaults");
  CreateFile(path);
}

void DataManager::LoadFile(const std::string& path, int ArrayIndex) {
  std::vector<std::string> lines;
  const std::string name = NameOf(path);
  const bool read = ReadLines(path, lines);
  if (!read && engine().data().exists(name))
    engine().log().error("The save file " + name + " cannot be read: " + engine().data().last_error());
  if (ArrayIndex >= 0 && ArrayIndex < 5) {
    if (read && ParseSlots(lines, Data[ArrayIndex])) return;
    if (read) SetAside(path, "not a list of whole numbers");
    ParseSlots(DefaultLines(name), Data[ArrayIndex]);
  } else if (path == RingPath) {
    if (read && ParseRing(lines, Ring)) return;
    if (read) SetAside(path, "not a ring");
    Ring = RingData{};
  } else if (path == SettingsPath) {
    if (read && ParseSettings(lines)) return;
    if (read) SetAside(path, "not four settings lines");
    ParseSettings(DefaultLines(name));
  } else if (path == ScreenShootPath) {
    for (const std::string& line : lines) {
      const std::string full = AlbumPathFor(line);
      if (full.empty()) {
        if (!line.empty())
          engine().log().warning("The album list names something that is not an album picture; dropped: " + line);
        continue;
      }
      AlbumPaths.push_back(full);
    }
  }
}

std::string DataManager::AlbumPathFor(const std::string& line) const {
  const std::string name = NameOf(line);
  constexpr std::string_view prefix = "albumFile", suffix = ".png";
  if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
    return {};
  const std::string number = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  for (char c : number)
    if (c < '0' || c > '9') return {};
  return engine().data().path("/" + name);
}

void DataManager::SaveFile(const std::string& path, int ArrayIndex) {
  if (ArrayIndex >= 0 && ArrayIndex < 5) {
    Write(path, {join_ints(Data[ArrayIndex])});
  } else if (path == RingPath) {
    std::vector<std::string> lines = {std::to_string(Ring.ColorIndex), std::to_string(Ring.ShapeIndex),
                                      std::to_string(Ring.BigStoneIndex)};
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
    if (!gm || !gm->Settings) return;
    const auto& s = *gm->Settings;
    Write(path, {s.personalizedAds ? "1" : "0", s.FirstTimePlaying ? "1" : "0", format_float(s.SoundVolume),
                 format_float(s.MusicVolume)});
  } else if (path == ScreenShootPath) {
    if (AlbumPaths.empty()) {
      if (!engine().data().remove(NameOf(path))) ReportUnwritable(engine().data().last_error());
      return;
    }
    Write(path, AlbumPaths);
  }
}

void DataManager::SaveAllFiles() {
  SaveFile(BrideDressupPath, 0);
  SaveFile(BrideMakeupPath, 1);
  SaveFile(NailsPath, 2);
  SaveFile(Pers2Path, 3);
  SaveFile(GroomPath, 4);
  SaveFile(RingPath, -1);
  SaveFile(SettingsPath, -1);
  SaveFile(ScreenShootPath, -1);
}

void DataManager::Initialise(bool reset) {
  for (auto& d : Data) d.clear();
  Ring = RingData{};
  AlbumPaths.clear();
  const std::string* slots[5] = {&BrideDressupPath, &BrideMakeupPath, &NailsPath, &Pers2Path, &GroomPath};
  for (int i = 0; i < 5; ++i) {
    if (reset || !engine().data().exists(NameOf(*slots[i]))) CreateFile(*slots[i]);
    LoadFile(*slots[i], i);
  }
  for (const std::string* p : {&RingPath, &SettingsPath}) {
    if (reset || !engine().data().exists(NameOf(*p))) CreateFile(*p);
    LoadFile(*p, -1);
  }
  if (!reset && engine().data().exists(NameOf(ScreenShootPath))) LoadFile(ScreenShootPath, -1);
}

void DataManager::created() {
  if (!instance) publish(instance);
  auto& folder = engine().data();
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

// The open activity hands in its working state first, so the files hold what the player sees
// even when the game is closed from inside an activity.
void DataManager::first_frame() {
  if (PopUpManager::instance) PopUpManager::instance->ActivateFirstTimeEnterPopUps();
}

void DataManager::application_pause(bool paused) {
  if (!paused) return;
  if (Activity* a = Activity::Current()) a->Save();
  SaveAllFiles();
}

void DataManager::application_quit() {
  if (Activity* a = Activity::Current()) a->Save();
  SaveAllFiles();
}

}  // namespace game
