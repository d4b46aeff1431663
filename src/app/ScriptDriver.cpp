#include "app/ScriptDriver.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>

#include "platform/Canvas.h"
#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Graphic.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Selectable.h"

namespace app {

namespace {

bool number(const std::string& s, double& v) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && p == s.data() + s.size();
}

bool whole(const std::string& s, long long& v) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && p == s.data() + s.size();
}

// Argument counts per command form: {command, subcommand} -> allowed word counts.
struct Form {
  const char* name;
  int min, max;  // words after the command (and subcommand)
};

const std::map<std::string, Form>& commands() {
  static const std::map<std::string, Form> table = {
      {"frames", {"frames N", 1, 1}},
      {"wait", {"wait S", 1, 1}},
      {"tap", {"tap NAME", 1, 1}},
      {"down", {"down NAME | down X Y", 1, 2}},
      {"move", {"move X Y", 2, 2}},
      {"up", {"up", 0, 0}},
      {"drag", {"drag NAME X Y [S]", 3, 4}},
      {"key", {"key back", 1, 1}},
      {"pause", {"pause", 0, 0}},
      {"resume", {"resume", 0, 0}},
      {"quit", {"quit", 0, 0}},
      {"screenshot", {"screenshot FILE.png", 1, 1}},
      {"print", {"print NAME", 1, 1}},
      {"expect", {"expect WHAT ...", 1, 4}},
  };
  return table;
}

const std::map<std::string, Form>& expectations() {
  static const std::map<std::string, Form> table = {
      {"scene", {"expect scene NAME_OR_INDEX", 1, 1}},
      {"active", {"expect active NAME", 1, 1}},
      {"inactive", {"expect inactive NAME", 1, 1}},
      {"interactable", {"expect interactable NAME", 1, 1}},
      {"not-interactable", {"expect not-interactable NAME", 1, 1}},
      {"text", {"expect text NAME \"TEXT\"", 2, 2}},
      {"file", {"expect file NAME", 1, 1}},
      {"nofile", {"expect nofile NAME", 1, 1}},
      {"line", {"expect line NAME N \"TEXT\"", 3, 3}},
      {"pref", {"expect pref KEY VALUE", 2, 2}},
      {"nopref", {"expect nopref KEY", 1, 1}},
      {"log", {"expect log \"TEXT\"", 1, 1}},
  };
  return table;
}

std::string fmt(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  return buf;
}

}  // namespace

ScriptDriver::ScriptDriver(eng::Engine& engine, std::function<void()> step,
                           std::function<bool(const std::string&, std::string&)> screenshot)
    : engine_(engine), step_(std::move(step)), screenshot_(std::move(screenshot)) {}

bool ScriptDriver::tokenize(const std::string& line, std::vector<std::string>& out, std::string& error) {
  out.clear();
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size() || line[i] == '#') break;
    std::string word;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char c = line[i++];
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

bool ScriptDriver::parse(const std::string& file, const std::string& text, std::vector<Command>& out,
                         std::string& error) const {
  out.clear();
  const auto lines = eng::split_lines(text);
  for (size_t n = 0; n < lines.size(); ++n) {
    Command c;
    c.line = static_cast<int>(n + 1);
    c.text = lines[n];
    std::string why;
    const std::string where = file + ":" + std::to_string(c.line) + ": ";
    if (!tokenize(lines[n], c.args, why)) {
      error = where + why;
      return false;
    }
    if (c.args.empty()) continue;
    const auto it = commands().find(c.args[0]);
    if (it == commands().end()) {
      error = where + "unknown command \"" + c.args[0] + "\"";
      return false;
    }
    const Form* form = &it->second;
    int words = static_cast<int>(c.args.size()) - 1;
    if (c.args[0] == "expect") {
      const auto e = words >= 1 ? expectations().find(c.args[1]) : expectations().end();
      if (e == expectations().end()) {
        error = where + "unknown expectation \"" + (words >= 1 ? c.args[1] : std::string()) + "\"";
        return false;
      }
      form = &e->second;
      --words;
    }
    if (words < form->min || words > form->max) {
      error = where + "expected \"" + form->name + "\"";
      return false;
    }
    // Numbers must be numbers.
    double d = 0;
    long long w = 0;
    auto bad = [&](const std::string& what) {
      error = where + what + " in \"" + c.text + "\"";
      return false;
    };
    const std::string& cmd = c.args[0];
    if (cmd == "frames" && (!whole(c.args[1], w) || w < 0)) return bad("a frame count must be a whole number");
    if (cmd == "wait" && (!number(c.args[1], d) || d < 0)) return bad("a wait must be seconds");
    if (cmd == "move" && (!number(c.args[1], d) || !number(c.args[2], d))) return bad("move wants X Y");
    if (cmd == "down" && words == 2 && (!number(c.args[1], d) || !number(c.args[2], d))) return bad("down wants X Y");
    if (cmd == "drag" && (!number(c.args[2], d) || !number(c.args[3], d) || (words == 4 && !number(c.args[4], d))))
      return bad("drag wants NAME X Y [S]");
    if (cmd == "key" && c.args[1] != "back") return bad("the only key is back");
    if (cmd == "expect" && c.args[1] == "line" && (!whole(c.args[3], w) || w < 1))
      return bad("a line number counts from 1");
    if (cmd == "expect" && c.args[1] == "pref" && !whole(c.args[3], w))
      return bad("a preference value is a whole number");
    out.push_back(std::move(c));
  }
  return true;
}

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

int ScriptDriver::run(const std::string& file, const std::vector<Command>& cmds) {
  for (const Command& c : cmds) {
    if (on_command) on_command(c);
    std::string failure;
    if (!execute(c, failure)) {
      std::fprintf(stderr, "script: %s:%d: %s\n  failed: %s\n", file.c_str(), c.line, c.text.c_str(), failure.c_str());
      return 1;
    }
    if (quit_) break;
  }
  std::printf("script: %s ran to its end (%lld frames, %.2f s of game time)\n", file.c_str(), engine_.frame(),
              engine_.time());
  return 0;
}

void ScriptDriver::frames(int n) {
  for (int i = 0; i < n && !engine_.quit_requested(); ++i) step_();
}

void ScriptDriver::to_engine(float x, float y, float& ex, float& ey) const {
  ex = x;
  ey = engine_.screen_size().y - y;
}

bool ScriptDriver::centre_of(const std::string& name, float& x, float& y, std::string& failure) {
  eng::Object* o = engine_.find(name);
  if (!o) {
    failure = "no active object \"" + name + "\"";
    return false;
  }
  bool on_canvas = false;
  for (const eng::Object* p = o; p; p = p->parent())
    if (p->get<eng::Canvas>()) on_canvas = true;
  eng::Rect r = o->local_rect();
  if (auto* g = o->get<eng::Graphic>()) r = g->local_bounds(on_canvas);
  const eng::Vec2 px = engine_.object_to_pixels(*o).apply({r.x + r.w / 2, r.y + r.h / 2});
  x = px.x;
  y = px.y;  // top-left origin
  return true;
}

bool ScriptDriver::execute(const Command& c, std::string& failure) {
  const auto& a = c.args;
  const std::string& cmd = a[0];
  auto f = [](const std::string& s) { return std::stof(s); };
  float ex = 0, ey = 0;
  if (cmd == "frames") {
    frames(std::stoi(a[1]));
  } else if (cmd == "wait") {
    frames(static_cast<int>(std::ceil(std::stod(a[1]) / frame_step - 1e-6)));
  } else if (cmd == "tap" || (cmd == "down" && a.size() == 2)) {
    float x, y;
    if (!centre_of(a[1], x, y, failure)) return false;
    to_engine(x, y, ex, ey);
    engine_.pointer_move({ex, ey});
    engine_.pointer_down({ex, ey});
    frames(1);
    if (cmd == "tap") {
      engine_.pointer_up();
      frames(1);
    }
  } else if (cmd == "down") {
    to_engine(f(a[1]), f(a[2]), ex, ey);
    engine_.pointer_move({ex, ey});
    engine_.pointer_down({ex, ey});
    frames(1);
  } else if (cmd == "move") {
    to_engine(f(a[1]), f(a[2]), ex, ey);
    engine_.pointer_move({ex, ey});
    frames(1);
  } else if (cmd == "up") {
    engine_.pointer_up();
    frames(1);
  } else if (cmd == "drag") {
    float x, y;
    if (!centre_of(a[1], x, y, failure)) return false;
    const float tx = f(a[2]), ty = f(a[3]);
    const float seconds = a.size() > 4 ? f(a[4]) : 0.3f;
    const int steps = std::max(1, static_cast<int>(std::ceil(seconds / frame_step - 1e-6)));
    to_engine(x, y, ex, ey);
    engine_.pointer_move({ex, ey});
    engine_.pointer_down({ex, ey});
    frames(1);
    for (int i = 1; i <= steps; ++i) {
      const float t = static_cast<float>(i) / steps;
      to_engine(x + (tx - x) * t, y + (ty - y) * t, ex, ey);
      engine_.pointer_move({ex, ey});
      frames(1);
    }
    engine_.pointer_up();
    frames(1);
  } else if (cmd == "key") {
    engine_.back_key();
  } else if (cmd == "pause") {
    engine_.pause(true);
  } else if (cmd == "resume") {
    engine_.pause(false);
  } else if (cmd == "quit") {
    engine_.quit();
    quit_ = true;
  } else if (cmd == "screenshot") {
    std::string error;
    if (!screenshot_ || !screenshot_(a[1], error)) {
      failure = "cannot write the screenshot " + a[1] + ": " + (error.empty() ? "no renderer" : error);
      return false;
    }
  } else if (cmd == "print") {
    eng::Object* o = engine_.find(a[1]);
    if (!o) o = engine_.find_any(a[1]);
    if (!o) {
      std::printf("print: no object \"%s\"\n", a[1].c_str());
    } else {
      const eng::Vec3 p = o->position();
      std::string comps;
      for (auto& comp : o->components()) comps += std::string(comps.empty() ? "" : ", ") + comp->type_name();
      std::printf("print: %s active=%s position=(%s, %s, %s) components=[%s]\n", o->path().c_str(),
                  o->active_in_hierarchy() ? "yes" : "no", fmt(p.x).c_str(), fmt(p.y).c_str(), fmt(p.z).c_str(),
                  comps.c_str());
    }
  } else if (cmd == "expect") {
    const std::string& what = a[1];
    if (what == "scene") {
      long long idx = 0;
      const bool by_index = whole(a[2], idx);
      const bool ok = by_index ? engine_.active_scene_index() == idx : engine_.active_scene_name() == a[2];
      if (!ok) {
        failure = "the active scene is " + std::to_string(engine_.active_scene_index()) + " \"" +
                  engine_.active_scene_name() + "\"";
        return false;
      }
    } else if (what == "active" || what == "inactive") {
      eng::Object* o = engine_.find(a[2]);
      const bool want = what == "active";
      if ((o != nullptr) != want) {
        eng::Object* any = engine_.find_any(a[2]);
        failure = want ? (any ? "\"" + a[2] + "\" exists but is inactive" : "there is no object \"" + a[2] + "\"")
                       : "\"" + a[2] + "\" is active";
        return false;
      }
    } else if (what == "interactable" || what == "not-interactable") {
      eng::Object* o = engine_.find(a[2]);
      auto* s = o ? o->get<eng::Selectable>() : nullptr;
      if (!s) {
        failure = o ? "\"" + a[2] + "\" is not a control" : "no active object \"" + a[2] + "\"";
        return false;
      }
      if (s->interactable() != (what == "interactable")) {
        failure = "\"" + a[2] + "\" is " + (s->interactable() ? "interactable" : "not interactable");
        return false;
      }
    } else if (what == "text") {
      eng::Object* o = engine_.find(a[2]);
      auto* l = o ? o->get_in_children<eng::Label>() : nullptr;
      if (!l) {
        failure = o ? "\"" + a[2] + "\" has no label" : "no active object \"" + a[2] + "\"";
        return false;
      }
      if (l->text != a[3]) {
        failure = "the text is \"" + l->text + "\"";
        return false;
      }
    } else if (what == "file" || what == "nofile") {
      const bool has = engine_.data().exists(a[2]);
      if (has != (what == "file")) {
        failure = has ? "the file exists" : "there is no file " + engine_.data().path(a[2]);
        return false;
      }
    } else if (what == "line") {
      std::vector<std::string> lines;
      if (!engine_.data().read_lines(a[2], lines)) {
        failure = engine_.data().last_error();
        return false;
      }
      const size_t n = std::stoul(a[3]);
      if (n > lines.size()) {
        failure = "the file has " + std::to_string(lines.size()) + " lines";
        return false;
      }
      if (lines[n - 1] != a[4]) {
        failure = "line " + a[3] + " is \"" + lines[n - 1] + "\"";
        return false;
      }
    } else if (what == "pref" || what == "nopref") {
      const bool has = engine_.prefs().has(a[2]);
      if (what == "nopref") {
        if (has) {
          failure = "the preference is " + std::to_string(engine_.prefs().get_int(a[2]));
          return false;
        }
      } else if (!has || engine_.prefs().get_int(a[2]) != std::stoi(a[3])) {
        failure = has ? "the preference is " + std::to_string(engine_.prefs().get_int(a[2])) : "no such preference";
        return false;
      }
    } else if (what == "log") {
      if (!engine_.log().contains(a[2])) {
        const auto lines = engine_.log().lines();
        failure = "no log line contains it (" + std::to_string(lines.size()) + " lines" +
                  (lines.empty() ? "" : ", the last: \"" + lines.back() + "\"") + ")";
        return false;
      }
    }
  }
  return true;
}

}  // namespace app
