#pragma once
#include <map>
#include <string>

namespace eng {

class Log;

// Persistent integer preferences (has, get with default, set, flush). Kept in one small text
// file of "key=value" lines, written atomically by flush().
class Preferences {
 public:
  Preferences(std::string file_path, Log& log);

  bool has(const std::string& key) const { return values_.count(key) > 0; }
  int get_int(const std::string& key, int fallback = 0) const;
  void set_int(const std::string& key, int value);
  void remove(const std::string& key);
  // Writes the file if anything changed since the last flush; false (and a logged error) on failure.
  bool flush();

  const std::string& file_path() const { return path_; }

 private:
  void load();
  std::string path_;
  Log& log_;
  std::map<std::string, int> values_;
  bool dirty_ = false;
};

}  // namespace eng
