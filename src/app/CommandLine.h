#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Files.h"
#include "platform/Services.h"

namespace app {

struct Options {
  bool headless = false;
  std::string script;
  std::string data_dir, prefs_dir, pictures_dir, assets_dir;
  int screen_w = 1080, screen_h = 1920;
  bool screen_given = false;
  std::optional<std::uint64_t> seed;
  std::optional<eng::DateTime> now;
  std::string locale;
  std::string ads;                  // ok | fail | offline; empty: ok in a window, offline headless
  std::string gallery = "granted";  // granted | denied | denied-forever
  eng::Platform platform = eng::Platform::Desktop;
  std::string renderer = "auto";  // auto | software | accelerated
  std::vector<std::pair<std::string, int>> prefs;
  bool verbose = false;  // information lines on the terminal too
  bool click_to_drag = false;
  bool gamepads = true;
  bool help = false, version = false;
};

// Parses the command line. On a bad option returns false with a message in `error`.
bool parse_command_line(int argc, char** argv, Options& out, std::string& error);
std::string usage(const char* program);

// Makes every folder the command line names absolute, a relative one taken from `current`
// (the current folder): the game tells the player's own files from its resources by their
// absolute paths, and no folder may change meaning if the current folder does.
void make_folders_absolute(Options& o, const std::string& current);
// Whether any folder the command line names is relative.
bool names_a_relative_folder(const Options& o);

// The folders the desktop uses when the command line names none (XDG base directories under
// the player's home, eng::home_folder).
std::string default_data_dir(const std::string& identifier, const eng::GetEnv& env = eng::process_env());
std::string default_prefs_dir(const std::string& identifier, const eng::GetEnv& env = eng::process_env());
std::string default_assets_dir(const char* argv0);

}  // namespace app
