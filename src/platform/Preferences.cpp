/*
 * Integer settings live in a sorted map that is filled from a text file on construction and
 * written back whole by flush(). Changes only touch the map and mark it dirty; nothing reaches the
 * disk until flush() is called. What loading met decides the rest of the run: a missing file
 * simply means no values, an unreadable one blocks every write, and a damaged one is renamed
 * before the surviving lines are saved.
 */
#include "platform/Preferences.h"

#include <charconv>
#include <cstdio>

#include "platform/Files.h"
#include "platform/Log.h"

namespace eng {

namespace {

// "a/b" gives "a", "b" gives "." and "/b" gives "/", so the result is never empty for a file in
// the root or the working folder.
std::string folder_of(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string name_of(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

Preferences::Preferences(std::string file_path, Log& log, DiskSync* later)
    : path_(std::move(file_path)), log_(log), later_(later) {
  load();
}

void Preferences::load() {
  const std::string name = name_of(path_);
  if (const int n = remove_unfinished_writes(folder_of(path_), [&](std::string_view f) { return f == name; }))
    log_.info("Removed " + std::to_string(n) + " unfinished copies of " + name + " left by an interrupted save");
  std::string text;
  // A few dozen short lines are written; a file far larger is none of this game's.
  const FileRead read = read_file(path_, text, 64 << 10);
  if (read.status == FileRead::Status::Missing) return;
  if (!read) {
    unreadable_ = true;
    log_.write(read.status == FileRead::Status::Refused ? LogLevel::Warning : LogLevel::Error,
               "The preferences file " + path_ + " cannot be read (" + read.error +
                   "); the game goes on with default preferences, will not write over it, and this run's changes "
                   "to " +
                   name + " will not be kept");
    return;
  }
  Parsed parsed = parse(text);
  values_ = std::move(parsed.values);
  if (parsed.damaged) set_aside(parsed.damaged, parsed.first_damaged);
}

Preferences::Parsed Preferences::parse(std::string_view body) {
  Parsed out;
  // A UTF-8 byte order mark would otherwise become part of the first key.
  if (body.starts_with("\xEF\xBB\xBF")) body.remove_prefix(3);
  for (const std::string& line : split_lines(body)) {
    if (line.empty()) continue;
    // Splitting at the last '=' lets a key contain one: "a=b=3" is key "a=b" with value 3.
    const auto eq = line.rfind('=');
    int value = 0;
    const char* end = line.data() + line.size();
    // The number must fill the rest of the line and fit an int, so "x=", "x=12a" and "=5" all
    // count as damaged.
    const bool ok = eq != std::string::npos && eq != 0 && [&] {
      auto [p, ec] = std::from_chars(line.data() + eq + 1, end, value);
      return ec == std::errc() && p == end;
    }();
    if (!ok) {
      if (out.damaged++ == 0) out.first_damaged = line;
      continue;
    }
    // When a key is repeated, the last line wins.
    out.values[line.substr(0, eq)] = value;
  }
  return out;
}

// Keeps the player's file as it was and writes a clean one at the next flush.
void Preferences::set_aside(size_t damaged_lines, const std::string& first) {
  // Stays set for the whole run, even after a clean file is written, because lost() relies on it.
  damaged_ = true;
  dirty_ = true;
  std::string kept = path_ + ".damaged";
  // Earlier kept copies are not replaced: after ".damaged" come ".damaged-2", ".damaged-3" and so
  // on.
  for (int n = 2; path_taken(kept); ++n) kept = path_ + ".damaged-" + std::to_string(n);
  const bool moved = std::rename(path_.c_str(), kept.c_str()) == 0;
  log_.warning("The preferences file " + path_ + " has " + std::to_string(damaged_lines) +
               (damaged_lines == 1 ? " damaged preference line" : " damaged preference lines") + " (the first " +
               quote_line(first) + "); " + (moved ? "it is kept as " + name_of(kept) + " and " : "it is ") +
               "written again from the lines that could be read");
}

int Preferences::get_int(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

void Preferences::set_int(const std::string& key, int value) {
  auto [it, inserted] = values_.try_emplace(key, value);
  // Storing the value a key already has leaves the map clean, so the next flush writes nothing.
  if (inserted || it->second != value) dirty_ = true;
  it->second = value;
}

void Preferences::remove(const std::string& key) {
  if (values_.erase(key)) dirty_ = true;
}

bool Preferences::flush(Sync when) {
  // Checked before unreadable_, so a run that changed nothing reports success even when the file
  // could not be read.
  if (!dirty_) return true;
  if (unreadable_) return false;  // said when it was found
  std::string text;
  for (const auto& [key, value] : values_) text += key + "=" + std::to_string(value) + "\n";
  std::string error;
  make_folders(folder_of(path_));
  if (!write_file_atomically(path_, text, &error, when == Sync::Later ? later_ : nullptr)) {
    if (!failure_reported_)
      log_.error("The preferences cannot be saved (" + error + "); this run's changes to " + name_of(path_) +
                 " will not be kept");
    failure_reported_ = true;
    // dirty_ is still set here, so the next flush tries again, without a second log line.
    return false;
  }
  dirty_ = false;
  return true;
}

}  // namespace eng
