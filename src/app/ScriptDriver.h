#pragma once
#include <functional>
#include <string>
#include <vector>

namespace eng {
class Engine;
class Object;
}  // namespace eng

namespace app {

// Plays a headless script: one command per line, "#" starts a comment, time advances only
// through commands. Exit status: 0 when the script ran to its end, 1 at the first failed
// expect or a tap no player could make (with its line and what was found), 2 when the script
// cannot be read or a line is malformed (nothing runs then); `kill` ends the process at once
// with 0. What the game does at a script's end is its caller's. Every command is one row of a
// table (commands(), checks()); a new command is a new row.
class ScriptDriver {
 public:
  struct Command {
    int line = 0;
    std::string text;               // the line as written, for messages
    std::vector<std::string> args;  // args[0] is the command
  };

  // `step` runs one frame; `screenshot` writes the current frame to a PNG file.
  ScriptDriver(eng::Engine& engine, std::function<void()> step,
               std::function<bool(const std::string& file, std::string& error)> screenshot);

  // Splits a line into words; "double quoted" words may hold spaces and \" \\ escapes.
  static bool tokenize(const std::string& line, std::vector<std::string>& out, std::string& error);
  // Checks every line; false with "FILE:LINE: why" in error.
  static bool parse(const std::string& file, const std::string& text, std::vector<Command>& out, std::string& error);

  int run_file(const std::string& file);
  int run(const std::string& file, const std::vector<Command>& commands);

  // The commands as the README lists them, written from the command table.
  static std::string command_list();

  float frame_step = 1.f / 60.f;
  // Heard before each command runs (the headless demo says what it does).
  std::function<void(const Command&)> on_command;

 private:
  using Words = std::vector<std::string>;
  // One command: the parser checks a line against its row before anything runs, the
  // executor runs its handler, and the README's list is written from its usage.
  struct Row {
    const char* name;   // "a|b" when two names share the row (the handler tells them apart)
    const char* usage;  // forms separated by " | "; messages show the name as written
    int min, max;       // how many words follow the name
    // The words' form (numbers must be numbers): null when fine, else why not.
    const char* (*check)(const Words& args);
    bool (*run)(ScriptDriver& d, const Words& args, std::string& failure);
  };
  static const std::vector<Row>& commands();
  static const std::vector<Row>& checks();  // the words after "expect"
  // The row of a line's words; null with why ("unknown command ...") when there is none.
  static const Row* row_of(const Words& args, std::string& why);

  bool execute(const Command& c, std::string& failure);
  bool centre_of(const std::string& name, float& x, float& y, std::string& failure);
  void press(float x, float y);
  void key(int code, bool down);
  void frames(int n);
  void to_engine(float x, float y, float& ex, float& ey) const;

  eng::Engine& engine_;
  std::function<void()> step_;
  std::function<bool(const std::string&, std::string&)> screenshot_;
  bool quit_ = false;
};

}  // namespace app
