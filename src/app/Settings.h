#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Files.h"

namespace eng {
class Log;
}

namespace app {

struct Options;

// A settings key: its name in the files, which is also its option (--NAME, and --no-NAME for
// a boolean), and its line in --help.
struct SettingsKey {
  const char* name;
  bool boolean;
  const char* value;  // what --help shows after a key that takes a value
  const char* help;
};
const std::vector<SettingsKey>& settings_keys();
const SettingsKey* find_settings_key(std::string_view name);

// One value given to a key, and where it was given ("FILE line N", "the command line").
struct SettingValue {
  std::string key, value, from;
};

// What a settings file says. Lines are "key = value", "#" starts a comment; only the system
// file may say "locked = key, key…". A line that cannot be used is left out with a warning
// naming the file and the line, and the rest still applies.
struct SettingsFile {
  std::vector<SettingValue> values;
  std::vector<std::string> locked;
  std::vector<SettingValue> locked_from;  // each locked key with the line that locked it
  std::vector<std::string> warnings;
};
SettingsFile parse_settings(std::string_view text, const std::string& file, bool system);

// Checks a value for a key and writes it the one way it is kept (booleans as "true" or
// "false"); false with `why`. Folders in a file must be absolute: a file has no current folder.
bool check_setting(const SettingsKey& key, std::string& value, bool in_file, std::string& why);

// The sources in the order they count: the system files (the most important first, as XDG
// orders its folders), the player's file, the command line.
struct SettingsSources {
  std::vector<SettingsFile> system;
  SettingsFile user;
  std::vector<SettingValue> command_line;
};

// The value in force for every key some source gave, and what the log is to say about it.
struct Settings {
  std::map<std::string, SettingValue> values;
  std::vector<std::string> info, warnings, errors;
};
// A later source overrides an earlier one, and a more important system folder a less important
// one; a key a system file locks keeps the system files' value (or the game's default), and the
// log says once which value is in force and where it came from.
Settings resolve_settings(const SettingsSources& sources);

// Where the files are: settings.conf in the game's folder under each of $XDG_CONFIG_DIRS
// (/etc/xdg by default), the first the most important, and under $XDG_CONFIG_HOME
// (~/.config by default).
std::vector<std::string> system_settings_files(const std::string& identifier, const eng::GetEnv& env);
std::string user_settings_file(const std::string& identifier, const eng::GetEnv& env);

// Reads the files (a missing one says nothing; an unreadable system file is an error, an
// unreadable player's file a warning, and the game goes on) and resolves them with the
// command line's values.
Settings load_settings(const std::string& identifier, const eng::GetEnv& env,
                       const std::vector<SettingValue>& command_line);

// Sets one checked value on the options.
void apply_setting(Options& o, const std::string& key, const std::string& value);
void apply_settings(const Settings& s, Options& o);
// What reading the settings found, once the log is there.
void log_settings(const Settings& s, eng::Log& log);

// The run's own folder for start-fresh: made empty under the temporary folder ($TMPDIR, else
// /tmp), removed with everything in it when this goes.
class FreshFolder {
 public:
  FreshFolder() = default;
  ~FreshFolder();
  FreshFolder(const FreshFolder&) = delete;
  FreshFolder& operator=(const FreshFolder&) = delete;
  bool make(const eng::GetEnv& env, std::string& error);
  const std::string& root() const { return root_; }

 private:
  std::string root_;
};

// The keys for --help: one line each.
std::string settings_help();

}  // namespace app
