#include "platform/Preferences.h"

#include <charconv>

#include "platform/Files.h"
#include "platform/Log.h"

namespace eng {

Preferences::Preferences(std::string file_path, Log& log) : path_(std::move(file_path)), log_(log) { load(); }

void Preferences::load() {
  std::string text;
  if (!file_exists(path_)) return;
  std::string error;
  if (!read_whole_file(path_, text, &error)) {
    log_.error("Preferences could not be read: " + error);
    return;
  }
  for (const std::string& line : split_lines(text)) {
    const auto eq = line.rfind('=');
    int value = 0;
    if (eq == std::string::npos || eq == 0) {
      if (!line.empty()) log_.warning("Ignoring a damaged preference line in " + path_ + ": " + line);
      continue;
    }
    const char* begin = line.data() + eq + 1;
    const char* end = line.data() + line.size();
    auto [p, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || p != end) {
      log_.warning("Ignoring a damaged preference line in " + path_ + ": " + line);
      continue;
    }
    values_[line.substr(0, eq)] = value;
  }
}

int Preferences::get_int(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

void Preferences::set_int(const std::string& key, int value) {
  auto [it, inserted] = values_.try_emplace(key, value);
  if (inserted || it->second != value) dirty_ = true;
  it->second = value;
}

void Preferences::remove(const std::string& key) {
  if (values_.erase(key)) dirty_ = true;
}

bool Preferences::flush() {
  if (!dirty_) return true;
  std::string text;
  for (const auto& [key, value] : values_) text += key + "=" + std::to_string(value) + "\n";
  std::string error;
  const auto slash = path_.find_last_of('/');
  if (slash != std::string::npos) make_folders(path_.substr(0, slash));
  if (!write_file_atomically(path_, text, &error)) {
    log_.error("Preferences could not be saved: " + error);
    return false;
  }
  dirty_ = false;
  return true;
}

}  // namespace eng
