#pragma once
#include <cstdio>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

// A piece of a file for a log line: in double quotes, control bytes written as \xNN, and cut
// after `limit` bytes (at a character boundary) with the full length said, so that no file,
// however long or strange, is ever copied into the log.
std::string quote_line(std::string_view text, size_t limit = 80);

// The game's log: plain sentences to a log file and, for problems, to standard error. Recent
// lines stay in memory so the script driver and the tests can look for them. Safe to call from
// any thread.
class Log {
 public:
  Log() = default;
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  // Also append every line to this file (created or emptied). Only a regular file is written:
  // false, with `error`, when the file cannot be opened or something else stands in its place
  // (a link, a FIFO, a device), which is then left as it is.
  bool open_file(const std::string& path, std::string* error = nullptr);
  // Standard error gets warnings and errors, information too when verbose, nothing without echo.
  void set_echo(bool to_stderr) { echo_ = to_stderr; }
  void set_verbose(bool verbose) { verbose_ = verbose; }

  void info(std::string_view text) { write(LogLevel::Info, text); }
  void warning(std::string_view text) { write(LogLevel::Warning, text); }
  void error(std::string_view text) { write(LogLevel::Error, text); }
  // A warning the game gives on its ordinary road (a scene's duplicate of a lasting service
  // dropped): the log keeps it as a warning; the terminal counts it as information.
  void expected_warning(std::string_view text) { write(LogLevel::Warning, text, LogLevel::Info); }
  void write(LogLevel level, std::string_view text) { write(level, text, level); }
  // `weight`: how much the line counts for the terminal.
  void write(LogLevel level, std::string_view text, LogLevel weight);

  bool contains(std::string_view text) const;
  size_t count(std::string_view text) const;
  std::vector<std::string> lines() const;
  void clear();

 private:
  mutable std::mutex mutex_;
  std::deque<std::string> lines_;
  std::FILE* file_ = nullptr;
  bool echo_ = true;
  bool verbose_ = false;
  static constexpr size_t kKeep = 20000;
};

}  // namespace eng
