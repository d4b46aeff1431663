#include "platform/Log.h"

namespace eng {

Log::~Log() {
  if (file_) std::fclose(file_);
}

bool Log::open_file(const std::string& path) {
  std::lock_guard lock(mutex_);
  if (file_) std::fclose(file_);
  file_ = std::fopen(path.c_str(), "w");
  return file_ != nullptr;
}

void Log::write(LogLevel level, std::string_view text) {
  const char* tag = level == LogLevel::Info ? "info" : level == LogLevel::Warning ? "warning" : "error";
  std::string line = std::string(tag) + ": " + std::string(text);
  std::lock_guard lock(mutex_);
  if (echo_) std::fprintf(stderr, "%s\n", line.c_str());
  if (file_) {
    std::fprintf(file_, "%s\n", line.c_str());
    std::fflush(file_);
  }
  lines_.push_back(std::move(line));
  if (lines_.size() > kKeep) lines_.pop_front();
}

bool Log::contains(std::string_view text) const { return count(text) > 0; }

size_t Log::count(std::string_view text) const {
  std::lock_guard lock(mutex_);
  size_t n = 0;
  for (const auto& l : lines_)
    if (l.find(text) != std::string::npos) ++n;
  return n;
}

std::vector<std::string> Log::lines() const {
  std::lock_guard lock(mutex_);
  return {lines_.begin(), lines_.end()};
}

void Log::clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace eng
