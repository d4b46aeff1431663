/*
 * Turns settings files and command-line values into one value per key, then writes those onto
 * Options. load_settings reads the system files and then the player's, has parse_settings check
 * each text, and leaves precedence and locks to resolve_settings; apply_settings then copies the
 * result and log_settings reports what was found. The table in settings_keys drives checking,
 * locking, applying and the help text, and its names must match the string comparisons further
 * down. FreshFolder stands apart: it makes a temporary folder and removes it again.
 */
#include "app/Settings.h"

#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>

#include "app/CommandLine.h"
#include "platform/Log.h"
#include "platform/Translations.h"

namespace app {

namespace {

// Settings files are a few lines; anything bigger is not one.
constexpr size_t kSettingsFileCap = 64 << 10;
constexpr const char* kFileName = "settings.conf";

// Returns a view into the caller's text, so that text must outlive it. Dropping '\r' lets files
// with CRLF line ends read like those with plain newlines.
std::string_view trim(std::string_view s) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

// The whole text must be the number: "12px", an empty text and a value too big for long long all
// fail.
bool to_int(std::string_view s, long long& v) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && p == s.data() + s.size();
}

std::string where(const std::string& file, int line) { return file + " line " + std::to_string(line); }

}  // namespace

// A new boolean key passes check_setting as it is, but a new key with a value is taken for a
// folder there unless it gets its own branch. Either kind also needs a line in apply_setting and
// one in apply_settings.
const std::vector<SettingsKey>& settings_keys() {
  static const std::vector<SettingsKey> keys = {
      {"fullscreen", true, "", "open the window full screen (--screen wins over it)"},
      {"window-size", false, "WxH", "the window's size (--screen wins over it); else the window as it was left"},
      {"no-quit", true, "", "the back key on the level selection does not leave the game; closing the window does"},
      {"mute", true, "", "no sound in this run (the game's own volume settings stay as they are)"},
      {"grab-pointer", true, "", "keep the mouse pointer inside the window"},
      {"hide-cursor", true, "", "hide the mouse pointer (touch screens)"},
      {"data-dir", false, "DIR", "the save folder (one copy of the game plays with it at a time)"},
      {"pictures-dir", false, "DIR", "the Pictures folder the gallery export writes into"},
      {"start-fresh", true, "", "play in empty save and preferences folders of the run's own, removed at exit"},
      {"ads", false, "ok|fail|offline|off", "how the ad network behaves; off: no ads and no age question"},
      {"language", false, "CODE", "the language of the game's texts: en, es or fr (else the system's, else English)"},
      {"click-to-drag", true, "", "a click lifts what can be dragged and a second click drops it"},
  };
  return keys;
}

// The match is exact, case included. The pointer leads into the static table, so it stays good
// after the call.
const SettingsKey* find_settings_key(std::string_view name) {
  for (const SettingsKey& k : settings_keys())
    if (name == k.name) return &k;
  return nullptr;
}

namespace {
// Splits at the first 'x', so "540x960" gives 540 and 960, while "540X960" or "540x" fails. Each
// side must lie in 16 to 16384, which also makes the casts to int lossless; w and h are written
// only on success.
bool parse_size(std::string_view v, int& w, int& h) {
  const auto x = v.find('x');
  long long lw = 0, lh = 0;
  if (x == std::string_view::npos || !to_int(v.substr(0, x), lw) || !to_int(v.substr(x + 1), lh) || lw < 16 ||
      lh < 16 || lw > 16384 || lh > 16384)
    return false;
  w = static_cast<int>(lw);
  h = static_cast<int>(lh);
  return true;
}
}  // namespace

bool check_setting(const SettingsKey& key, std::string& value, bool in_file, std::string& why) {
  const std::string k = key.name;
  if (key.boolean) {
    if (value == "true" || value == "yes" || value == "1") {
      // One spelling is kept because apply_setting compares with "true" alone.
      value = "true";
    } else if (value == "false" || value == "no" || value == "0") {
      value = "false";
    } else {
      why = k + " wants true or false, yes or no, 1 or 0, not \"" + value + "\"";
      return false;
    }
    return true;
  }
  if (k == "window-size") {
    int w = 0, h = 0;
    if (!parse_size(value, w, h)) {
      why = "window-size wants WIDTHxHEIGHT, for example 540x960, not \"" + value + "\"";
      return false;
    }
    return true;
  }
  if (k == "ads") {
    if (value != "ok" && value != "fail" && value != "offline" && value != "off") {
      why = "ads wants ok, fail, offline or off, not \"" + value + "\"";
      return false;
    }
    return true;
  }
  // The value stays as it was written; apply_setting turns it into the code.
  if (k == "language") {
    if (eng::language_code(value).empty()) {
      why = "language wants a language code such as en, es or fr, not \"" + value + "\"";
      return false;
    }
    return true;
  }
  // A folder.
  if (value.empty()) {
    why = k + " wants a folder";
    return false;
  }
  if (in_file && value.front() != '/') {
    why = k + " in a settings file wants an absolute folder, not \"" + value + "\"";
    return false;
  }
  return true;
}

SettingsFile parse_settings(std::string_view text, const std::string& file, bool system) {
  SettingsFile out;
  int number = 0;
  for (size_t pos = 0; pos < text.size();) {
    // Blank and comment lines count too, so the number in a warning is the line an editor shows.
    ++number;
    const auto end = text.find('\n', pos);
    std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    // Moved on before any check, so each continue below goes to the next line. A last line without
    // a newline ends the loop.
    pos = end == std::string_view::npos ? text.size() : end + 1;
    // A comment is a whole line: a folder's name may hold a "#".
    line = trim(line);
    if (line.empty() || line.front() == '#') continue;
    const auto warn = [&](const std::string& what) { out.warnings.push_back(where(file, number) + ": " + what); };
    // The first '=' splits the line, so a value may hold more of them: "data-dir = /a=b" gives
    // "/a=b".
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) {
      warn("not a line \"key = value\"; it is left out");
      continue;
    }
    const std::string key(trim(line.substr(0, eq)));
    std::string value(trim(line.substr(eq + 1)));
    // Handled before the table lookup, since "locked" is not a settings key and would be reported
    // as unknown.
    if (key == "locked") {
      if (!system) {
        warn("only the system's settings file can lock keys; the line is left out");
        continue;
      }
      // Every name is checked before any is taken, so a typo locks nothing half-way.
      std::vector<std::string> names;
      // Takes one name per round: "mute, ads" gives "mute" and "ads", while "mute," ends in an
      // empty name and drops the whole line.
      std::string_view rest = value;
      bool ok = true;
      while (ok) {
        const auto comma = rest.find(',');
        const std::string name(trim(rest.substr(0, comma)));
        if (name.empty() || !find_settings_key(name)) {
          warn(name.empty() ? "an empty name in the locked keys; the line is left out"
                            : "no settings key \"" + name + "\" to lock; the line is left out");
          ok = false;
        }
        names.push_back(name);
        if (comma == std::string_view::npos) break;
        rest = rest.substr(comma + 1);
      }
      if (!ok) continue;
      for (const std::string& name : names) {
        // A key locked twice in one file keeps the first line as its source.
        if (std::find(out.locked.begin(), out.locked.end(), name) != out.locked.end()) continue;
        out.locked.push_back(name);
        out.locked_from.push_back({name, "", where(file, number)});
      }
      continue;
    }
    const SettingsKey* k = find_settings_key(key);
    if (!k) {
      warn("no settings key \"" + key + "\"; the line is left out");
      continue;
    }
    std::string why;
    if (!check_setting(*k, value, true, why)) {
      warn(why + "; the line is left out");
      continue;
    }
    // A key given twice is stored twice, in file order; resolve_settings lets the later one win.
    out.values.push_back({key, value, where(file, number)});
  }
  return out;
}

// System values go in first, and locks from all system files are gathered before the player's file
// and the command line are looked at. A lock therefore holds whichever system folder it came from,
// yet a more important system file can still change the value a lesser one locked.
Settings resolve_settings(const SettingsSources& sources) {
  Settings s;
  std::map<std::string, std::string> locked_by;  // key: the line that locked it
  // The least important system folder first, so that a more important one overrides it.
  for (auto it = sources.system.rbegin(); it != sources.system.rend(); ++it) {
    for (const SettingValue& v : it->values) s.values[v.key] = v;
    // When several files lock a key, the most important one is named, because it is written last.
    for (const SettingValue& l : it->locked_from) locked_by[l.key] = l.from;
  }
  std::map<std::string, std::vector<std::string>> refused;  // a locked key: who tried to change it
  // A value for a locked key is dropped and only its source is noted, once per source, for the
  // message below.
  const auto take = [&](const SettingValue& v) {
    if (locked_by.count(v.key)) {
      auto& who = refused[v.key];
      if (std::find(who.begin(), who.end(), v.from) == who.end()) who.push_back(v.from);
      return;
    }
    s.values[v.key] = v;
  };
  for (const SettingValue& v : sources.user.values) take(v);
  for (const SettingValue& v : sources.command_line) take(v);
  for (const auto& [key, lock] : locked_by) {
    const auto it = s.values.find(key);
    std::string line = "The setting " + key + " is locked by " + lock + " at ";
    // A lock needs no value: "locked = mute" with no system file setting mute holds the game's
    // default.
    line += it == s.values.end() ? "the game's default" : "\"" + it->second.value + "\" (from " + it->second.from + ")";
    // An attempt to change a locked key makes the line a warning, even if the value asked for was
    // the same; otherwise it is just information.
    if (const auto r = refused.find(key); r != refused.end()) {
      line += "; not changed by ";
      for (size_t i = 0; i < r->second.size(); ++i) line += (i ? ", " : "") + r->second[i];
      s.warnings.push_back(line);
    } else {
      s.info.push_back(line);
    }
  }
  return s;
}

namespace {
std::string config_base(const eng::GetEnv& env) {
  // Relative values are invalid under the XDG rules and are ignored.
  if (auto v = env("XDG_CONFIG_HOME"); v && !v->empty() && v->front() == '/') return *v;
  const std::string home = eng::home_folder(env);
  // A home of "/" becomes empty, giving "/.config" rather than "//.config".
  return (home == "/" ? "" : home) + "/.config";
}
}  // namespace

// Keeps the order of the folders, which resolve_settings relies on for precedence. The default
// applies only when the variable is unset or empty: one that holds nothing but relative folders
// gives an empty list.
std::vector<std::string> system_settings_files(const std::string& identifier, const eng::GetEnv& env) {
  std::string dirs = "/etc/xdg";
  if (auto v = env("XDG_CONFIG_DIRS"); v && !v->empty()) dirs = *v;
  std::vector<std::string> files;
  std::string_view rest = dirs;
  while (true) {
    const auto colon = rest.find(':');
    std::string dir(rest.substr(0, colon));
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    if (!dir.empty() && dir.front() == '/') {
      std::string file = (dir == "/" ? "" : dir) + "/" + identifier + "/" + kFileName;
      // Trailing slashes are gone by now, so "/a/:/a" names one file, listed once at its first and
      // most important place.
      if (std::find(files.begin(), files.end(), file) == files.end()) files.push_back(std::move(file));
    }
    if (colon == std::string_view::npos) break;
    rest = rest.substr(colon + 1);
  }
  return files;
}

std::string user_settings_file(const std::string& identifier, const eng::GetEnv& env) {
  return config_base(env) + "/" + identifier + "/" + kFileName;
}

// Problems met while reading are collected apart, since resolve_settings returns a fresh Settings,
// and are joined to it at the end.
Settings load_settings(const std::string& identifier, const eng::GetEnv& env,
                       const std::vector<SettingValue>& command_line) {
  SettingsSources sources;
  std::vector<std::string> errors, warnings;
  const auto read = [&](const std::string& file, bool system, SettingsFile& into) {
    std::string text;
    const eng::FileRead r = eng::read_file(file, text, kSettingsFileCap);
    // Returns before any message, as having no settings file is normal.
    if (r.status == eng::FileRead::Status::Missing) return false;
    if (!r) {
      const std::string line = "The settings file " + file + " cannot be read (" + r.error + "); it is left out";
      (system ? errors : warnings).push_back(line);
      return false;
    }
    into = parse_settings(text, file, system);
    warnings.insert(warnings.end(), into.warnings.begin(), into.warnings.end());
    return true;
  };
  for (const std::string& file : system_settings_files(identifier, env)) {
    SettingsFile f;
    if (read(file, true, f)) sources.system.push_back(std::move(f));
  }
  // The result is not needed: when the file is missing or unreadable, sources.user stays empty and
  // adds nothing.
  read(user_settings_file(identifier, env), false, sources.user);
  sources.command_line = command_line;
  Settings s = resolve_settings(sources);
  // Put at the front so the log tells of unreadable files and bad lines before it tells of locks.
  s.errors.insert(s.errors.begin(), errors.begin(), errors.end());
  s.warnings.insert(s.warnings.begin(), warnings.begin(), warnings.end());
  return s;
}

// Expects a value check_setting has passed: any text but "true" turns a boolean off, and a size
// that does not parse leaves the option as it was. An unknown key changes nothing.
void apply_setting(Options& o, const std::string& key, const std::string& value) {
  const bool on = value == "true";
  if (key == "fullscreen") {
    o.fullscreen = on;
  } else if (key == "window-size") {
    int w = 0, h = 0;
    if (parse_size(value, w, h)) o.window_size = {w, h};
  } else if (key == "no-quit") {
    o.no_quit = on;
  } else if (key == "mute") {
    o.mute = on;
  } else if (key == "grab-pointer") {
    o.grab_pointer = on;
  } else if (key == "hide-cursor") {
    o.hide_cursor = on;
  } else if (key == "data-dir") {
    o.data_dir = value;
  } else if (key == "pictures-dir") {
    o.pictures_dir = value;
  } else if (key == "start-fresh") {
    o.start_fresh = on;
  } else if (key == "ads") {
    o.ads = value;
  } else if (key == "language") {
    o.language = eng::language_code(value);
  } else if (key == "click-to-drag") {
    o.click_to_drag = on;
  }
}

void apply_settings(const Settings& s, Options& o) {
  // The command line set its keys as it was read; one that a lock keeps goes back to the
  // game's default unless a system file gives it a value.
  const Options d;
  // Every key of the table is either set or reset, so a command-line value survives only if it was
  // also passed to load_settings. Options without a key here are left alone.
  for (const SettingsKey& k : settings_keys()) {
    if (const auto it = s.values.find(k.name); it != s.values.end()) {
      apply_setting(o, k.name, it->second.value);
      continue;
    }
    const std::string key = k.name;
    if (key == "fullscreen") o.fullscreen = d.fullscreen;
    if (key == "window-size") o.window_size = d.window_size;
    if (key == "no-quit") o.no_quit = d.no_quit;
    if (key == "mute") o.mute = d.mute;
    if (key == "grab-pointer") o.grab_pointer = d.grab_pointer;
    if (key == "hide-cursor") o.hide_cursor = d.hide_cursor;
    if (key == "data-dir") o.data_dir = d.data_dir;
    if (key == "pictures-dir") o.pictures_dir = d.pictures_dir;
    if (key == "start-fresh") o.start_fresh = d.start_fresh;
    if (key == "ads") o.ads = d.ads;
    if (key == "language") o.language = d.language;
    if (key == "click-to-drag") o.click_to_drag = d.click_to_drag;
  }
}

void log_settings(const Settings& s, eng::Log& log) {
  for (const std::string& line : s.errors) log.error(line);
  for (const std::string& line : s.warnings) log.warning(line);
  for (const std::string& line : s.info) log.info(line);
}

FreshFolder::~FreshFolder() {
  // Empty when make was not called or failed, so there is nothing to remove.
  if (root_.empty()) return;
  // With an error code remove_all reports a failure there instead of throwing, which must not
  // happen in a destructor.
  std::error_code ec;
  std::filesystem::remove_all(root_, ec);
}

bool FreshFolder::make(const eng::GetEnv& env, std::string& error) {
  std::string base = "/tmp";
  if (auto v = env("TMPDIR"); v && !v->empty() && v->front() == '/') base = *v;
  std::string name = base + "/wedding-fresh-XXXXXX";
  // mkdtemp replaces the six X's in place with a unique ending and creates the folder, open to its
  // owner only.
  if (!mkdtemp(name.data())) {
    error = "cannot make a folder in " + base + " (" + std::strerror(errno) + ")";
    return false;
  }
  // Set only after success, so the destructor never removes a folder this object did not make.
  root_ = name;
  return true;
}

// Help texts start at column 29, counted from 0. "  --mute, --no-mute" has 19 characters and is
// padded; "  --click-to-drag, --no-click-to-drag" has 37, so its help goes on the next line,
// indented to the same column.
std::string settings_help() {
  std::string out;
  for (const SettingsKey& k : settings_keys()) {
    std::string option = std::string("  --") + k.name;
    if (k.boolean)
      option += ", --no-" + std::string(k.name);
    else
      option += " " + std::string(k.value);
    if (option.size() < 29)
      option.resize(29, ' ');
    else
      option += "\n" + std::string(29, ' ');
    out += option + k.help + "\n";
  }
  return out;
}

}  // namespace app
