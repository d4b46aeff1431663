/*
 * Plays a text script against the engine, one command per line, and stops at the first one that
 * fails. run_file reads the text, parse turns every line into a Command before the first is
 * executed, and run hands them in order to execute. Both parse and execute look a command up with
 * row_of in one of two tables: commands() for actions, checks() for lines that begin with
 * "expect". A row holds the name, the usage text, the word limits, an optional test of the words
 * and the code to run. Game frames are stepped through frames, so a command that sends input
 * mostly steps one or more before the next line is reached.
 */
#include "app/ScriptDriver.h"

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

#include <unistd.h>

#include "platform/Canvas.h"
#include "platform/DataFolder.h"
#include "platform/Dropdown.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Focus.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Selectable.h"
#include "platform/Slider.h"
#include "platform/TapPoint.h"
#include "platform/Toggle.h"
#include "platform/WidgetSupport.h"

namespace app {

namespace {

// The whole string must be the number: "1.5s", " 1" and "+1" are refused, and so is an empty text.
// from_chars also reads "inf" and "nan", so callers that need a finite value test for it
// themselves.
bool number(const std::string& s, double& v) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && p == s.data() + s.size();
}

// The same rule for whole numbers: "3.0" fails because reading stops at the dot. A number too
// large for a long long fails through ec.
bool whole(const std::string& s, long long& v) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && p == s.data() + s.size();
}

// The numbers the commands run with: the checks accept only what these can hold, so a line
// that parses never throws or overflows when it runs.
bool whole_int(const std::string& s) {
  // Reads into the wider type first, so 2147483648 is seen as a whole number and then refused by
  // the range test.
  long long v = 0;
  return whole(s, v) && v >= INT_MIN && v <= INT_MAX;
}

// A screen coordinate: a finite number a float holds.
bool coordinate(const std::string& s) {
  // "inf" and "nan" parse as numbers, hence the finite test; the limit keeps the later narrowing
  // to float in range.
  double v = 0;
  return number(s, v) && std::isfinite(v) && std::fabs(v) <= FLT_MAX;
}

// Seconds of game time, at most a day: their frames stay countable.
bool seconds(const std::string& s) {
  // A "nan" is refused too, since every comparison with it is false.
  double v = 0;
  return number(s, v) && v >= 0 && v <= 86400;
}

// "a|b" names either a or b.
bool names(const char* name, const std::string& word) {
  // For "keydown|keyup" the loop compares "keydown" (0 to 7), then "keyup" (8 to 13), and ends
  // with at = 14, past the size of 13. Only whole parts match, so "key" does not name this row,
  // and an empty word names none.
  const std::string_view all(name);
  for (size_t at = 0; at <= all.size();) {
    const size_t bar = std::min(all.find('|', at), all.size());
    if (all.substr(at, bar - at) == word) return true;
    at = bar + 1;
  }
  return false;
}

// As a first word it sends the line to the checks table, and the arguments a row counts then start
// one place later.
const char* const kExpect = "expect";

// The keys a script presses, as the window's keyboard sends them (0: not a key).
int key_code(const std::string& name) {
  namespace k = eng::keys;
  static const std::pair<const char*, int> table[] = {
      {"left", k::Left},   {"right", k::Right},   {"up", k::Up},       {"down", k::Down},      {"enter", k::Enter},
      {"space", k::Space}, {"escape", k::Escape}, {"ctrl+z", k::Undo}, {"shift", k::LeftShift}};
  for (auto& [n, code] : table)
    if (name == n) return code;
  return 0;
}

// Leaves out untouched when the name is unknown, so it may be read only after a true result.
bool pad_button(const std::string& name, eng::PadButton& out) {
  using B = eng::PadButton;
  static const std::pair<const char*, B> table[] = {{"a", B::A},       {"b", B::B},         {"x", B::X},
                                                    {"y", B::Y},       {"up", B::Up},       {"down", B::Down},
                                                    {"left", B::Left}, {"right", B::Right}, {"shoulder", B::Shoulder}};
  for (auto& [n, b] : table)
    if (name == n) {
      out = b;
      return true;
    }
  return false;
}

// These two texts and the usage of `key` repeat the names in key_code by hand: a key added there
// must be added here as well.
const char* const kKeys = "a key is left, right, up, down, enter, space, escape, ctrl+z or shift";
const char* const kKeysOrBack = "a key is back, left, right, up, down, enter, space, escape, ctrl+z or shift";

// Does not report a word that is no number, so it is for words a row's check has already accepted.
// The value is read as a double and then narrowed.
float f(const std::string& s) {
  double v = 0;
  number(s, v);
  return static_cast<float>(v);
}

// Three decimals for messages and `print`: 1.23456 becomes "1.235". Text that does not fit the
// buffer is cut, not written past its end.
std::string fmt(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  return buf;
}

}  // namespace

// step must be callable, as frames calls it without a test. screenshot may be empty: the
// `screenshot` command then fails with "no renderer" while the others work.
ScriptDriver::ScriptDriver(eng::Engine& engine, std::function<void()> step,
                           std::function<bool(const std::string&, std::string&)> screenshot)
    : engine_(engine), step_(std::move(step)), screenshot_(std::move(screenshot)) {}

// Splits a line at spaces and tabs. Quotes count only at the start of a word, so `a"b` is one
// plain word, while `"Play again"` is one word with a space and `""` is an empty word that still
// counts as an argument.
bool ScriptDriver::tokenize(const std::string& line, std::vector<std::string>& out, std::string& error) {
  out.clear();
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    // A # starts a comment only where a word would begin: in `tap A#1` it belongs to the name.
    if (i >= line.size() || line[i] == '#') break;
    std::string word;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char c = line[i++];
        // A backslash takes the next character as it is, so \" puts a quote in the text and \n
        // gives just the letter n. As the last character of the line it is kept, and the quote
        // then counts as not closed.
        if (c == '\\' && i < line.size()) {
          word += line[i++];
        } else if (c == '"') {
          closed = true;
          break;
        } else {
          word += c;
        }
      }
      if (!closed) {
        error = "a quoted text is not closed";
        return false;
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') word += line[i++];
    }
    out.push_back(std::move(word));
  }
  return true;
}

// Fails on the first bad line with "file:line: reason", and by then nothing has been played, so a
// typing error on the last line shows before any game time is spent. On failure out still holds
// the commands before that line.
bool ScriptDriver::parse(const std::string& file, const std::string& text, std::vector<Command>& out,
                         std::string& error) {
  out.clear();
  const auto lines = eng::split_lines(text);
  for (size_t n = 0; n < lines.size(); ++n) {
    Command c;
    // Blank and comment lines count too, so the number matches what an editor shows.
    c.line = static_cast<int>(n + 1);
    c.text = lines[n];
    std::string why;
    const std::string where = file + ":" + std::to_string(c.line) + ": ";
    if (!tokenize(lines[n], c.args, why)) {
      error = where + why;
      return false;
    }
    if (c.args.empty()) continue;
    const Row* row = row_of(c.args, why);
    if (!row) {
      error = where + why;
      return false;
    }
    const bool check = c.args[0] == kExpect;
    // The command word is left out of the count, and for a check "expect" and its name both are.
    // `expect text Title "Hi"` has four words, of which two count.
    const int words = static_cast<int>(c.args.size()) - (check ? 2 : 1);
    if (words < row->min || words > row->max) {
      std::string usage = row->usage;
      // Shows the form the script used: a bad `expect inactive` line is told "expect inactive
      // NAME". A row whose name has a bar must repeat that name letter for letter in its usage, or
      // find gives npos and replace throws.
      if (std::strchr(row->name, '|'))
        usage.replace(usage.find(row->name), std::strlen(row->name), c.args[check ? 1 : 0]);
      error = where + "expected \"" + usage + "\"";
      return false;
    }
    // Runs after the count test, so a row's check may index every word its minimum promises. It
    // gives back a complaint, or null when the words are fine.
    if (const char* bad = row->check ? row->check(c.args) : nullptr) {
      error = where + bad + " in \"" + c.text + "\"";
      return false;
    }
    out.push_back(std::move(c));
  }
  return true;
}

// The result suits a process exit code: 2 when the script cannot be read or parsed, 1 when a
// command fails, 0 when it runs through or reaches `quit`.
int ScriptDriver::run_file(const std::string& file) {
  std::string text, error;
  if (!eng::read_whole_file(file, text, &error)) {
    std::fprintf(stderr, "script: %s\n", error.c_str());
    return 2;
  }
  std::vector<Command> cmds;
  if (!parse(file, text, cmds, error)) {
    std::fprintf(stderr, "script: %s\n", error.c_str());
    return 2;
  }
  return run(file, cmds);
}

// Expects commands that came from parse: execute neither counts the words nor calls the row's
// check again, and the rows index and convert them directly.
int ScriptDriver::run(const std::string& file, const std::vector<Command>& cmds) {
  for (const Command& c : cmds) {
    // Called before the command runs, so a listener also hears of the one that fails.
    if (on_command) on_command(c);
    std::string failure;
    if (!execute(c, failure)) {
      std::fprintf(stderr, "script: %s:%d: %s\n  failed: %s\n", file.c_str(), c.line, c.text.c_str(), failure.c_str());
      return 1;
    }
    // Only the `quit` command sets quit_. When the game itself asks to quit, frames stops stepping
    // but the remaining commands are still executed.
    if (quit_) break;
  }
  std::printf("script: %s ran to its end (%lld frames, %.2f s of game time)\n", file.c_str(), engine_.frame(),
              engine_.time());
  return 0;
}

// Asks before each step, so a quit request in the middle of a long wait ends it early.
void ScriptDriver::frames(int n) {
  for (int i = 0; i < n && !engine_.quit_requested(); ++i) step_();
}

// As the window's keyboard sends a key: Escape is the back key too, Ctrl+Z comes as Undo.
void ScriptDriver::key(int code, bool down) {
  // The back key has no release of its own, so it is sent on the press alone, ahead of the Escape
  // key itself.
  if (down) {
    if (code == eng::keys::Escape) engine_.back_key();
    engine_.key_down(code);
  } else {
    engine_.key_up(code);
  }
}

// Turns the y axis over: on a screen 1080 high, y = 100 from the top becomes 980 from the bottom.
// x stays as it is.
void ScriptDriver::to_engine(float x, float y, float& ex, float& ey) const {
  ex = x;
  ey = engine_.screen_size().y - y;
}

// Gives the point in the script's own top-left pixels, so the result goes through to_engine like
// typed coordinates. On failure x and y are not set and failure says why.
bool ScriptDriver::centre_of(const std::string& name, float& x, float& y, std::string& failure) {
  eng::Object* o = engine_.find(name);
  if (!o) {
    failure = "no active object \"" + name + "\"";
    return false;
  }
  const auto at = eng::tap_point(engine_, *o, &failure);
  if (!at) return false;
  x = at->x;
  y = at->y;  // top-left origin
  return true;
}

// Leaves the pointer held after one frame. `tap` and `drag` release it themselves; after `down` it
// stays held until a later command releases it.
void ScriptDriver::press(float x, float y) {
  float ex = 0, ey = 0;
  to_engine(x, y, ex, ey);
  engine_.pointer_move({ex, ey});
  engine_.pointer_down({ex, ey});
  frames(1);
}

// A lone "expect" has no second word, so an empty one is looked up, matches nothing and is
// reported as an unknown expectation. The pointer stays valid because the tables are static and
// never changed.
const ScriptDriver::Row* ScriptDriver::row_of(const Words& args, std::string& why) {
  const bool check = args[0] == kExpect;
  const std::string& word = check ? (args.size() > 1 ? args[1] : std::string()) : args[0];
  for (const Row& row : check ? checks() : commands())
    if (names(row.name, word)) return &row;
  why = std::string(check ? "unknown expectation" : "unknown command") + " \"" + word + "\"";
  return nullptr;
}

bool ScriptDriver::execute(const Command& c, std::string& failure) {
  const Row* row = row_of(c.args, failure);
  return row && row->run(*this, c.args, failure);
}

std::string ScriptDriver::command_list() {
  auto list = [](const std::vector<Row>& rows) {
    std::string out;
    for (const Row& row : rows) {
      if (!out.empty()) out += ", ";
      const std::string_view usage(row.usage);
      // Cuts a usage at " | " with spaces, so "down NAME | down X Y" gives two forms, while
      // "keydown|keyup NAME" stays whole. At the last form bar is npos and substr takes the rest.
      for (size_t at = 0;;) {
        const size_t bar = usage.find(" | ", at);
        out.append("`").append(usage.substr(at, bar - at)).append("`");
        if (bar == std::string_view::npos) break;
        out += " / ";
        at = bar + 3;
      }
    }
    return out;
  };
  return list(commands()) + ", and the checks " + list(checks());
}

// Screen pixels in scripts count from the top-left corner; the engine's pointer from the
// lower-left (to_engine).
const std::vector<ScriptDriver::Row>& ScriptDriver::commands() {
  // Each row is name, usage, fewest and most arguments, check, run. The name must not also fit an
  // earlier row, as row_of takes the first match.
  static const std::vector<Row> rows = {
      {"frames", "frames N", 1, 1,
       [](const Words& a) -> const char* {
         long long w = 0;
         return !whole(a[1], w) || w < 0 || !whole_int(a[1]) ? "a frame count must be a whole number" : nullptr;
       },
       [](ScriptDriver& d, const Words& a, std::string&) {
         d.frames(std::stoi(a[1]));
         return true;
       }},
      {"wait", "wait S", 1, 1,
       [](const Words& a) -> const char* { return !seconds(a[1]) ? "a wait must be seconds" : nullptr; },
       [](ScriptDriver& d, const Words& a, std::string&) {
         // Rounds up to whole frames: with a frame_step of 0.25, `wait 1` steps 4 and `wait 1.1`
         // steps 5. The small subtraction stops a quotient a hair above a whole number from
         // costing one more frame; `wait 0` steps none.
         d.frames(static_cast<int>(std::ceil(std::stod(a[1]) / d.frame_step - 1e-6)));
         return true;
       }},
      {"tap", "tap NAME", 1, 1, nullptr,
       [](ScriptDriver& d, const Words& a, std::string& failure) {
         float x, y;
         if (!d.centre_of(a[1], x, y, failure)) return false;
         // Press and release each get a frame of their own, so the game sees the pointer held
         // before it is let go.
         d.press(x, y);
         d.engine_.pointer_up();
         d.frames(1);
         return true;
       }},
      {"down", "down NAME | down X Y", 1, 2,
       [](const Words& a) -> const char* {
         // Three words, counting "down", mean a pixel; two mean an object's name, which is looked
         // up only when the command runs.
         return a.size() == 3 && (!coordinate(a[1]) || !coordinate(a[2])) ? "down wants X Y" : nullptr;
       },
       [](ScriptDriver& d, const Words& a, std::string& failure) {
         float x, y;
         if (a.size() == 3) {
           x = f(a[1]), y = f(a[2]);
         } else if (!d.centre_of(a[1], x, y, failure)) {
           return false;
         }
         d.press(x, y);
         return true;
       }},
      {"move", "move X Y", 2, 2,
       [](const Words& a) -> const char* {
         return !coordinate(a[1]) || !coordinate(a[2]) ? "move wants X Y" : nullptr;
       },
       [](ScriptDriver& d, const Words& a, std::string&) {
         float ex = 0, ey = 0;
         d.to_engine(f(a[1]), f(a[2]), ex, ey);
         d.engine_.pointer_move({ex, ey});
         d.frames(1);
         return true;
       }},
      {"up", "up", 0, 0, nullptr,
       [](ScriptDriver& d, const Words&, std::string&) {
         d.engine_.pointer_up();
         d.frames(1);
         return true;
       }},
      {"drag", "drag NAME X Y [S] | drag NAME TARGET [S]", 2, 4,
       [](const Words& a) -> const char* {
         double v = 0;
         // A number as second word: to a screen pixel; else to the centre of an object.
         if (number(a[2], v))
           return a.size() < 4 || !coordinate(a[2]) || !coordinate(a[3]) || (a.size() == 5 && !seconds(a[4]))
                      ? "drag wants NAME X Y [S]"
                      : nullptr;
         // With a target object the longest form is four words: drag, NAME, TARGET, S. Since the
         // second argument alone picks the form, an object whose name reads as a number, even
         // "inf", cannot be a target.
         return a.size() == 5 || (a.size() == 4 && !seconds(a[3])) ? "drag wants NAME TARGET [S]" : nullptr;
       },
       [](ScriptDriver& d, const Words& a, std::string& failure) {
         float x, y;
         if (!d.centre_of(a[1], x, y, failure)) return false;
         double v = 0;
         const bool to_pixel = number(a[2], v);
         // Both ends are fixed before the press. A missing target therefore fails with no pointer
         // left held, and a target that moves during the drag is not followed.
         float tx = 0, ty = 0;
         if (to_pixel) {
           tx = f(a[2]), ty = f(a[3]);
         } else if (!d.centre_of(a[2], tx, ty, failure)) {
           return false;
         }
         // The time follows the target: word 4 after X Y, word 3 after a name. Without it the drag
         // takes 0.3 seconds.
         const size_t seconds_at = to_pixel ? 4 : 3;
         const float seconds = a.size() > seconds_at ? f(a[seconds_at]) : 0.3f;
         // At least one step, so a drag of 0 seconds still moves to the target. With 0.5 seconds
         // and a frame_step of 0.125 there are 4 steps, at t = 0.25, 0.5, 0.75 and 1.
         const int steps = std::max(1, static_cast<int>(std::ceil(seconds / d.frame_step - 1e-6)));
         d.press(x, y);
         float ex = 0, ey = 0;
         for (int i = 1; i <= steps; ++i) {
           const float t = static_cast<float>(i) / steps;
           d.to_engine(x + (tx - x) * t, y + (ty - y) * t, ex, ey);
           d.engine_.pointer_move({ex, ey});
           d.frames(1);
         }
         d.engine_.pointer_up();
         d.frames(1);
         return true;
       }},
      {"select", "select NAME N", 2, 2,
       [](const Words& a) -> const char* {
         // Only the lower bound can be tested here; how many options the list has is known when
         // the command runs.
         long long w = 0;
         return !whole(a[2], w) || w < 0 ? "an option number is a whole number from 0" : nullptr;
       },
       [](ScriptDriver& d, const Words& a, std::string& failure) {
         eng::Object* o = d.engine_.find(a[1]);
         auto* list = o ? o->get<eng::Dropdown>() : nullptr;
         if (!list) {
           failure = o ? "\"" + a[1] + "\" is not a drop-down list" : "no active object \"" + a[1] + "\"";
           return false;
         }
         // Kept as a long long until it is compared with the option count, because the check lets
         // through numbers an int cannot hold. With 3 options, 0 to 2 pass and 3 fails.
         const long long n = std::stoll(a[2]);
         if (n >= list->option_count()) {
           failure = "\"" + a[1] + "\" has " + std::to_string(list->option_count()) + " options (0 to " +
                     std::to_string(list->option_count() - 1) + ")";
           return false;
         }
         // set_value is called directly, not through a tap, so this test is what keeps a script
         // from choosing in a list that is not taking input.
         if (!list->interactable() || !eng::takes_input(*o)) {
           failure = "\"" + a[1] + "\" does not take the player's choice now";
           return false;
         }
         // As a player's pick in the open list: the value changes and its listeners hear it.
         list->set_value(static_cast<int>(n));
         d.frames(1);
         return true;
       }},
      // A key goes down for a frame and up again, as the keyboard sends it; `back` is the back key
      // alone, as the mouse's back button sends it.
      {"key", "key back|left|right|up|down|enter|space|escape|ctrl+z|shift", 1, 1,
       [](const Words& a) -> const char* { return a[1] != "back" && !key_code(a[1]) ? kKeysOrBack : nullptr; },
       [](ScriptDriver& d, const Words& a, std::string&) {
         // No frame is stepped for `back`, whereas the other keys take two, one held and one
         // released.
         if (a[1] == "back") {
           d.engine_.back_key();
           return true;
         }
         d.key(key_code(a[1]), true);
         d.frames(1);
         d.key(key_code(a[1]), false);
         d.frames(1);
         return true;
       }},
      {"keydown|keyup", "keydown|keyup NAME", 1, 1,
       [](const Words& a) -> const char* { return !key_code(a[1]) ? kKeys : nullptr; },
       [](ScriptDriver& d, const Words& a, std::string&) {
         // `keydown` leaves the key held over the following commands until a `keyup` of the same
         // name.
         d.key(key_code(a[1]), a[0] == "keydown");
         d.frames(1);
         return true;
       }},
      {"pad", "pad a|b|x|y|up|down|left|right|shoulder", 1, 1,
       [](const Words& a) -> const char* {
         eng::PadButton b;
         return !pad_button(a[1], b) ? "a pad button is a, b, x, y, up, down, left, right or shoulder" : nullptr;
       },
       [](ScriptDriver& d, const Words& a, std::string&) {
         eng::PadButton b{};
         pad_button(a[1], b);
         d.engine_.pad_button(b, true);
         d.frames(1);
         d.engine_.pad_button(b, false);
         d.frames(1);
         return true;
       }},
      // The left stick held at X Y (each from -1 to 1, y away from the player) for S seconds, then
      // let go.
      {"stick", "stick X Y SECONDS", 3, 3,
       [](const Words& a) -> const char* {
         // The limits are written as "not (at most 1)" so that "nan", which fails every
         // comparison, is refused as well.
         double x = 0, y = 0;
         return !number(a[1], x) || !number(a[2], y) || !(std::fabs(x) <= 1) || !(std::fabs(y) <= 1) || !seconds(a[3])
                    ? "stick wants X Y from -1 to 1 and seconds"
                    : nullptr;
       },
       [](ScriptDriver& d, const Words& a, std::string&) {
         d.engine_.pad_stick({f(a[1]), f(a[2])});
         // The stick is held for at least one frame, even for 0 seconds, or the game would get no
         // frame with it tilted.
         d.frames(std::max(1, static_cast<int>(std::ceil(std::stod(a[3]) / d.frame_step - 1e-6))));
         // The engine is told to centre the stick explicitly, followed by a frame in which the
         // game can see it released.
         d.engine_.pad_stick({0, 0});
         d.frames(1);
         return true;
       }},
      {"pause", "pause", 0, 0, nullptr,
       [](ScriptDriver& d, const Words&, std::string&) {
         d.engine_.pause(true);
         return true;
       }},
      {"resume", "resume", 0, 0, nullptr,
       [](ScriptDriver& d, const Words&, std::string&) {
         d.engine_.pause(false);
         return true;
       }},
      {"quit", "quit", 0, 0, nullptr,
       [](ScriptDriver& d, const Words&, std::string&) {
         d.engine_.quit();
         // Makes run stop before the next line and still return 0, so lines after `quit` are
         // parsed but not played.
         d.quit_ = true;
         return true;
       }},
      // What a kill leaves: no quit handling, no destructors, no wait for the disk. Only the
      // terminal hears of it first.
      {"kill", "kill", 0, 0, nullptr,
       [](ScriptDriver& d, const Words&, std::string&) -> bool {
         std::printf("script: killed at frame %lld (%.2f s of game time)\n", d.engine_.frame(), d.engine_.time());
         // _exit does not write out what stdio still buffers, so without these two calls the
         // message could be lost when the output goes to a pipe or a file.
         std::fflush(stdout);
         std::fflush(stderr);
         _exit(0);
       }},
      {"screenshot", "screenshot FILE.png", 1, 1, nullptr,
       [](ScriptDriver& d, const Words& a, std::string& failure) {
         // An empty error stands for "no renderer", whether no function was given or it failed
         // without a reason.
         std::string error;
         if (!d.screenshot_ || !d.screenshot_(a[1], error)) {
           failure = "cannot write the screenshot " + a[1] + ": " + (error.empty() ? "no renderer" : error);
           return false;
         }
         return true;
       }},
      // A panel nothing in the game opens by itself (the hub's location question), for a
      // screenshot of it: NAME or a path to it, shown even while it is hidden.
      {"show", "show NAME", 1, 1, nullptr,
       [](ScriptDriver& d, const Words& a, std::string& failure) {
         // "Menu/Panel/Ask" is split at the first slash: "Menu" is looked up in the engine and
         // "Panel/Ask" is passed to find_child. Without a slash the whole word is the name. An
         // active object is preferred to an inactive one of that name.
         const auto slash = a[1].find('/');
         const std::string head = a[1].substr(0, slash);
         eng::Object* o = d.engine_.find(head);
         if (!o) o = d.engine_.find_any(head);
         if (o && slash != std::string::npos) o = o->find_child(a[1].substr(slash + 1));
         if (!o) {
           failure = "no object \"" + a[1] + "\"";
           return false;
         }
         o->set_active(true);
         return true;
       }},
      {"print", "print NAME", 1, 1, nullptr,
       [](ScriptDriver& d, const Words& a, std::string&) {
         // Only reports: a missing object is printed as such and the script goes on, so use
         // `expect active` where its absence should stop the run.
         eng::Object* o = d.engine_.find(a[1]);
         if (!o) o = d.engine_.find_any(a[1]);
         if (!o) {
           std::printf("print: no object \"%s\"\n", a[1].c_str());
           return true;
         }
         const eng::Vec3 p = o->position();
         std::string comps;
         for (auto& comp : o->components()) comps += std::string(comps.empty() ? "" : ", ") + comp->type_name();
         // Where a tap on it lands on the screen, when one can: another program may play the
         // same road by screen points (the browser test).
         std::string at;
         // An inactive object is not asked for a tap point; its line, like that of an object
         // without one, simply ends after the components.
         if (const auto t = o->active_in_hierarchy() ? eng::tap_point(d.engine_, *o) : std::nullopt)
           at = " tap=(" + fmt(t->x) + ", " + fmt(t->y) + ")";
         std::printf("print: %s active=%s position=(%s, %s, %s) components=[%s]%s\n", o->path().c_str(),
                     o->active_in_hierarchy() ? "yes" : "no", fmt(p.x).c_str(), fmt(p.y).c_str(), fmt(p.z).c_str(),
                     comps.c_str(), at.c_str());
         return true;
       }},
  };
  return rows;
}

// args[1] is the row's name, the words it counts start at args[2].
const std::vector<ScriptDriver::Row>& ScriptDriver::checks() {
  // The checks step no frames: they judge the state as the last command left it, so anything that
  // needs time wants a `wait` or `frames` before it.
  static const std::vector<Row> rows = {
      {"scene", "expect scene NAME_OR_INDEX", 1, 1, nullptr,
       [](ScriptDriver& d, const Words& a, std::string& failure) {
         eng::Engine& e = d.engine_;
         // A word that is a whole number is taken as an index, so a scene named "2" cannot be
         // checked by its name.
         long long idx = 0;
         const bool by_index = whole(a[2], idx);
         if (by_index ? e.active_scene_index() == idx : e.active_scene_name() == a[2]) return true;
         failure =
             "the active scene is " + std::to_string(e.active_scene_index()) + " \"" + e.active_scene_name() + "\"";
         return false;
       }},
      {"active|inactive", "expect active|inactive NAME", 1, 1, nullptr,
       [](ScriptDriver& d, const Words& a, std::string& failure) {
         // `inactive` means no active object has this name, so it also passes when there is no
         // such object at all; a misspelt name goes unnoticed.
         const bool want = a[1] == "active";
         if ((d.engine_.find(a[2]) != nullptr) == want) return true;
         eng::Object* any = d.engine_.find_any(a[2]);
         failure = want ? (any ? "\"" + a[2] + "\" exists but is inactive" : "there is no object \"" + a[2] + "\"")
                        : "\"" + a[2] + "\" is active";
         return false;
       }},
      {"interactable|not-interactable", "expect interactable|not-interactable NAME", 1, 1, nullptr,
       [](ScriptDriver& d, const Words& a, std::string& failure) {
         // Unlike `inactive`, `not-interactable` needs an active object that is a control: a
         // missing one fails both forms.
         eng::Object* o = d.engine_.find(a[2]);
         auto* s = o ? o->get<eng::Selectable>() : nullptr;
         if (!s) {
           failure = o ? "\"" + a[2] + "\" is not a control" : "no active object \"" + a[2] + "\"";
           return false;
         }
         if (s->interactable() == (a[1] == "interactable")) return true;
         failure = "\"" + a[2] + "\" is " + (s->interactable() ? "interactable" : "not interactable");
         return false;
       }},
      {"text", "expect text NAME \"TEXT\"", 2, 2, nullptr,
       [](ScriptDriver& d, const Words& a, std::string& failure) {
         eng::Object* o = d.engine_.find(a[2]);
         auto* l = o ? o->get_in_children<eng::Label>() : nullptr;
         if (!l) {
           failure = o ? "\"" + a[2] + "\" has no label" : "no active object \"" + a[2] + "\"";
           return false;
         }
         // The whole text must be equal, capitals and spaces included; part of it is not enough.
         if (l->text == a[3]) return true;
         failure = "the text is \"" + l->text + "\"";
         return false;
       }},
      {"file|nofile", "expect file|nofile NAME", 1, 1, nullptr,
       [](ScriptDriver& d, const Words& a, std::string& failure) {
         const bool has = d.engine_.data().exists(a[2]);
         if (has == (a[1] == "file")) return true;
         failure = has ? "the file exists" : "there is no file " + d.engine_.data().path(a[2]);
         return false;
       }},
      {"line", "expect line NAME N \"TEXT\"", 3, 3,
       [](const Words& a) -> const char* {
         long long w = 0;
         return !whole(a[3], w) || w < 1 ? "a line number counts from 1" : nullptr;
       },
       [](ScriptDriver& d, const Words& a, std::string& failure) {
         std::vector<std::string> lines;
         if (!d.engine_.data().read_lines(a[2], lines)) {
           failure = d.engine_.data().last_error();
           return false;
         }
         // The check made sure N is at least 1, so n - 1 cannot wrap around, and the test below
         // keeps it inside the file. In a file of 3 lines, N = 3 reads lines[2] and N = 4 fails.
         const size_t n = std::stoul(a[3]);
         if (n > lines.size()) {
           failure = "the file has " + std::to_string(lines.size()) + " lines";
           return false;
         }
         if (lines[n - 1] == a[4]) return true;
         failure = "line " + a[3] + " is \"" + lines[n - 1] + "\"";
         return false;
       }},
      {"pref", "expect pref KEY VALUE", 2, 2,
       [](const Words& a) -> const char* {
         return !whole_int(a[3]) ? "a preference value is a whole number" : nullptr;
       },
       [](ScriptDriver& d, const Words& a, std::string& failure) {
         eng::Preferences& prefs = d.engine_.prefs();
         // Asked first, so a key that was never stored fails even against 0 and is reported as
         // missing, not as a wrong value.
         const bool has = prefs.has(a[2]);
         if (has && prefs.get_int(a[2]) == std::stoi(a[3])) return true;
         failure = has ? "the preference is " + std::to_string(prefs.get_int(a[2])) : "no such preference";
         return false;
       }},
      {"nopref", "expect nopref KEY", 1, 1, nullptr,
       [](ScriptDriver& d, const Words& a, std::string& failure) {
         eng::Preferences& prefs = d.engine_.prefs();
         if (!prefs.has(a[2])) return true;
         failure = "the preference is " + std::to_string(prefs.get_int(a[2]));
         return false;
       }},
      {"value", "expect value NAME V", 2, 2,
       [](const Words& a) -> const char* {
         double v = 0;
         return !number(a[3], v) ? "a value is a number" : nullptr;
       },
       [](ScriptDriver& d, const Words& a, std::string& failure) {
         eng::Object* o = d.engine_.find(a[2]);
         if (!o) {
           failure = "no active object \"" + a[2] + "\"";
           return false;
         }
         // The three kinds are compared as one number: a toggle is 1 when on and 0 when off, a
         // list gives its chosen option. The first kind found on the object counts, slider before
         // toggle before list.
         double value = 0;
         if (auto* s = o->get<eng::Slider>())
           value = s->value();
         else if (auto* t = o->get<eng::Toggle>())
           value = t->is_on() ? 1 : 0;
         else if (auto* l = o->get<eng::Dropdown>())
           value = l->value();
         else {
           failure = "\"" + a[2] + "\" is not a slider, toggle or drop-down list";
           return false;
         }
         // The tolerance absorbs rounding, as a fraction such as 0.3 has no exact binary form: 0.5
         // accepts 0.5004 but not 0.502.
         if (std::fabs(value - std::stod(a[3])) <= 0.001) return true;
         failure = "the value is " + fmt(static_cast<float>(value));
         return false;
       }},
      // The control in the keys' focus ring (shown or not: the one the next key starts from).
      {"focus", "expect focus NAME", 1, 1, nullptr,
       [](ScriptDriver& d, const Words& a, std::string& failure) {
         eng::Object* o = d.engine_.focus().focused();
         // Compares the bare name, while the failure shows the full path, which tells apart
         // controls that share one.
         if (o && o->name() == a[2]) return true;
         failure = o ? "the focus is on \"" + o->path() + "\"" : "nothing has the focus";
         return false;
       }},
      {"log", "expect log \"TEXT\"", 1, 1, nullptr,
       [](ScriptDriver& d, const Words& a, std::string& failure) {
         // A part of a logged line is enough. On failure the count and the last line are shown, to
         // hint at how far the game got.
         if (d.engine_.log().contains(a[2])) return true;
         const auto lines = d.engine_.log().lines();
         failure = "no log line contains it (" + std::to_string(lines.size()) + " lines" +
                   (lines.empty() ? "" : ", the last: \"" + lines.back() + "\"") + ")";
         return false;
       }},
  };
  return rows;
}

}  // namespace app
