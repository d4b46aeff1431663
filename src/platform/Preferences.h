#pragma once
#include <map>
#include <string>
#include <string_view>

#include "platform/Files.h"

namespace eng {

class Log;

// Persistent integer preferences (has, get with default, set, flush). Kept in one small text
// file of "key=value" lines, written atomically by flush().
//
// A damaged file is kept aside as "<name>.damaged" and written again from the lines that could
// be read; a file that cannot be read at all is never written over in this run.
class Preferences {
 public:
  // A flush may leave its syncs to `later` (Sync::Later), else it syncs at once.
  Preferences(std::string file_path, Log& log, DiskSync* later = nullptr);

  bool has(const std::string& key) const { return values_.count(key) > 0; }
  int get_int(const std::string& key, int fallback = 0) const;
  void set_int(const std::string& key, int value);
  void remove(const std::string& key);
  // Writes the file if anything changed since the last flush; false on failure. A failure is
  // logged once a run, not at every flush.
  bool flush(Sync when = Sync::Now);

  // True when the key is absent but may have been stored: the file could not be read, or some
  // of its lines were damaged. A choice that must not be assumed then reads as its safe value.
  bool lost(const std::string& key) const { return !has(key) && (unreadable_ || damaged_); }

  const std::string& file_path() const { return path_; }

  // What a preferences file's text holds: its "key=value" lines, and the lines that are not
  // (counted, the first kept for the warning). Empty lines are neither.
  struct Parsed {
    std::map<std::string, int> values;
    size_t damaged = 0;
    std::string first_damaged;
  };
  static Parsed parse(std::string_view text);

 private:
  void load();
  void set_aside(size_t damaged_lines, const std::string& first);
  std::string path_;
  Log& log_;
  DiskSync* later_;
  std::map<std::string, int> values_;
  bool dirty_ = false;
  bool unreadable_ = false;  // the file is there but could not be read: never replaced
  bool damaged_ = false;
  bool failure_reported_ = false;
};

}  // namespace eng
