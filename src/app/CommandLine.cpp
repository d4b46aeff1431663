/*
 * Turns the program's arguments into an Options record and supplies default folders.
 * parse_command_line reads from left to right and writes as it goes, so a repeated option replaces
 * the earlier value, except --set-pref, which adds up, and a failed parse leaves the record partly
 * filled. The folder helpers come afterwards: the defaults fill in what was not named, then
 * make_folders_absolute anchors what is still relative.
 */
#include "app/CommandLine.h"

#include <unistd.h>
#include <array>
#include <charconv>
#include <filesystem>

#include "BuildInfo.h"

namespace app {

namespace {
// The whole string has to be a number: "12" and "-3" pass, while "12x", "+5", " 5" and the empty
// string fail. A value too large for long long fails through ec.
bool to_int(const std::string& s, long long& v) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

// The text is written by hand, so an option added to parse_command_line needs its line here as
// well.
std::string usage(const char* program) {
  return std::string("Usage: ") + program +
         " [options]\n"
         "A wedding makeover game.\n\n"
         "Options:\n"
         "  --headless                 run without a window (fixed 1/60 s frames)\n"
         "  --script FILE              play a script of commands (headless); at its end the game quits\n"
         "                             and saves as a closed window does, and exits 0\n"
         "  --data-dir DIR             the save folder\n"
         "  --prefs-dir DIR            the preferences folder\n"
         "  --pictures-dir DIR         the Pictures folder the gallery export writes into\n"
         "  --assets-dir DIR           the game's pictures, sounds and texts\n"
         "  --screen WxH               the screen (headless) or window size; the game shows in its part\n"
         "                             between 9:16 and 9:21, with bars beside or above and below\n"
         "  --seed N                   seed of the random numbers\n"
         "  --now YYYY-MM-DDTHH:MM:SS.mmm   a fixed local clock that advances with frame time\n"
         "  --locale NAME              the locale for month names\n"
         "  --ads ok|fail|offline      how the ad network behaves (ok in a window, offline headless)\n"
         "  --gallery granted|denied|denied-forever   the gallery permission\n"
         "  --platform desktop|android how platform-dependent rules behave\n"
         "  --renderer auto|software|accelerated   the window's renderer\n"
         "  --set-pref KEY=INT         store a preference before start (repeatable)\n"
         "  --click-to-drag            a click lifts what can be dragged and a second click drops it\n"
         "  --no-gamepad               leave gamepads alone\n"
         "  --verbose                  also show the log's information lines (the log file has them all)\n"
         "  --help                     show this help\n"
         "  --version                  show the version\n";
}

bool parse_command_line(int argc, char** argv, Options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the next argument whatever it looks like, so "--script --verbose" names a script
    // called "--verbose". Moving i forward keeps the loop from reading the value as an option.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = "option " + arg + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string v;
    if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--help" || arg == "-h") {
      // Only noted here. Parsing goes on, so a bad option further along still ends in an error
      // instead of the help.
      o.help = true;
    } else if (arg == "--version") {
      o.version = true;
    } else if (arg == "--verbose") {
      o.verbose = true;
    } else if (arg == "--click-to-drag") {
      o.click_to_drag = true;
    } else if (arg == "--no-gamepad") {
      o.gamepads = false;
    } else if (arg == "--script") {
      if (!value(o.script)) return false;
    } else if (arg == "--data-dir") {
      if (!value(o.data_dir)) return false;
    } else if (arg == "--prefs-dir") {
      if (!value(o.prefs_dir)) return false;
    } else if (arg == "--pictures-dir") {
      if (!value(o.pictures_dir)) return false;
    } else if (arg == "--assets-dir") {
      if (!value(o.assets_dir)) return false;
    } else if (arg == "--screen") {
      if (!value(v)) return false;
      const auto x = v.find('x');
      long long w = 0, h = 0;
      // The split is at the first "x": "1080x1920" gives 1080 and 1920, and "1x2x3" fails because
      // "2x3" is not a number. The limits are checked on the wide type, before the casts to int.
      if (x == std::string::npos || !to_int(v.substr(0, x), w) || !to_int(v.substr(x + 1), h) || w < 16 || h < 16 ||
          w > 16384 || h > 16384) {
        error = "--screen wants WIDTHxHEIGHT, for example 1080x1920, not \"" + v + "\"";
        return false;
      }
      o.screen_w = static_cast<int>(w);
      o.screen_h = static_cast<int>(h);
      // Tells a size that was asked for from the default 1080x1920; open_window lets the former
      // decide the window's size and turn full screen off.
      o.screen_given = true;
    } else if (arg == "--seed") {
      if (!value(v)) return false;
      long long s = 0;
      // Read as a signed number, so the largest seed is 9223372036854775807 although the field is
      // unsigned. 0 is a seed like the others, since the optional marks the absence of one.
      if (!to_int(v, s) || s < 0) {
        error = "--seed wants a whole number, not \"" + v + "\"";
        return false;
      }
      o.seed = static_cast<std::uint64_t>(s);
    } else if (arg == "--now") {
      if (!value(v)) return false;
      eng::DateTime t;
      if (!eng::Clock::parse(v, t)) {
        error = "--now wants YYYY-MM-DDTHH:MM:SS.mmm, not \"" + v + "\"";
        return false;
      }
      o.now = t;
    } else if (arg == "--locale") {
      if (!value(o.locale)) return false;
    } else if (arg == "--ads") {
      if (!value(o.ads)) return false;
      // An empty value is refused too, although an empty field is how the record says that no
      // choice was made.
      if (o.ads != "ok" && o.ads != "fail" && o.ads != "offline") {
        error = "--ads wants ok, fail or offline";
        return false;
      }
    } else if (arg == "--gallery") {
      if (!value(o.gallery)) return false;
      if (o.gallery != "granted" && o.gallery != "denied" && o.gallery != "denied-forever") {
        error = "--gallery wants granted, denied or denied-forever";
        return false;
      }
    } else if (arg == "--platform") {
      if (!value(v)) return false;
      if (v == "desktop") {
        o.platform = eng::Platform::Desktop;
      } else if (v == "android") {
        o.platform = eng::Platform::Android;
      } else {
        error = "--platform wants desktop or android";
        return false;
      }
    } else if (arg == "--renderer") {
      if (!value(o.renderer)) return false;
      if (o.renderer != "auto" && o.renderer != "software" && o.renderer != "accelerated") {
        error = "--renderer wants auto, software or accelerated";
        return false;
      }
    } else if (arg == "--set-pref") {
      if (!value(v)) return false;
      const auto eq = v.find('=');
      long long n = 0;
      // The split is at the first "=": "Age=30" gives the key "Age" and 30, "=5" has no key, and
      // "a=b=3" fails because "b=3" is not a number. The range check makes the cast to int below
      // lossless.
      if (eq == std::string::npos || eq == 0 || !to_int(v.substr(eq + 1), n) || n < INT32_MIN || n > INT32_MAX) {
        error = "--set-pref wants KEY=INT, not \"" + v + "\"";
        return false;
      }
      // Repeats are kept in order, and start_engine sets them one by one, so the last value for a
      // key is set last.
      o.prefs.emplace_back(v.substr(0, eq), static_cast<int>(n));
    } else {
      error = "unknown option \"" + arg + "\" (see --help)";
      return false;
    }
  }
  return true;
}

namespace {
// Pointers into the caller's record, so that the folders can be rewritten in place; they are good
// only while that record lives.
std::array<std::string*, 4> folders_of(Options& o) {
  return {&o.data_dir, &o.prefs_dir, &o.pictures_dir, &o.assets_dir};
}
// An empty folder means none was named, not the current folder, so it does not count as relative
// and is left empty.
bool relative(const std::string& folder) { return !folder.empty() && folder.front() != '/'; }
}  // namespace

bool names_a_relative_folder(const Options& o) {
  return relative(o.data_dir) || relative(o.prefs_dir) || relative(o.pictures_dir) || relative(o.assets_dir);
}

void make_folders_absolute(Options& o, const std::string& current) {
  // Ends in exactly one added slash at most: "/home" turns "saves" into "/home/saves", and "/"
  // gives "/saves", not "//saves". The parts are joined as text, so a ".." in the folder stays in
  // the result.
  const std::string base = current.empty() || current.back() != '/' ? current + "/" : current;
  for (std::string* folder : folders_of(o))
    if (relative(*folder)) *folder = base + *folder;
}

static std::string xdg(const eng::GetEnv& env, const char* var, const char* fallback) {
  // Relative values are invalid under the XDG rules and are ignored.
  if (auto v = env(var); v && !v->empty() && v->front() == '/') return *v;
  const std::string home = eng::home_folder(env);
  // A home of "/" is dropped because the fallback brings its own slash: "/" with "/.config" gives
  // "/.config", not "//.config".
  return (home == "/" ? "" : home) + fallback;
}

std::string default_data_dir(const std::string& id, const eng::GetEnv& env) {
  return xdg(env, "XDG_DATA_HOME", "/.local/share") + "/" + id;
}
std::string default_prefs_dir(const std::string& id, const eng::GetEnv& env) {
  return xdg(env, "XDG_CONFIG_HOME", "/.config") + "/" + id;
}

std::string default_assets_dir(const char* argv0) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // The link leads to the running program whatever the current folder is; argv0 is used only when
  // the link cannot be read.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) exe = fs::absolute(argv0, ec);
  const fs::path dir = exe.parent_path();
  // The build tree's folder first, then the installed layout's.
  for (const fs::path& candidate : {dir / "assets", (dir / WEDDING_INSTALLED_ASSETS).lexically_normal()})
    if (fs::is_directory(candidate, ec)) return candidate.string();
  // Neither folder exists, but the caller still gets a definite path.
  return (dir / "assets").string();
}

}  // namespace app
