#include "platform/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace eng {

std::string quote_line(std::string_view text, size_t limit) {
  size_t cut = std::min(limit, text.size());
  // Back off to the start of a UTF-8 character.
  if (cut < text.size())
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  std::string out = "\"";
  for (unsigned char c : text.substr(0, cut)) {
    if (c < 0x20 || c == 0x7f) {
      static const char hex[] = "0123456789abcdef";
      out += "\\x";
      // One digit per half byte: 0x1b becomes \x1b.
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
  if (cut < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

Log::~Log() {
  if (file_) std::fclose(file_);
}

bool Log::open_file(const std::string& path, std::string* error) {
  std::lock_guard lock(mutex_);
  if (file_) std::fclose(std::exchange(file_, nullptr));
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  // Whatever stands in the log's place and is no file of ours is left alone: a link would have
  // the log truncate a file elsewhere, a FIFO would hold the start, a device would take the lines.
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
    return fail(S_ISLNK(st.st_mode) ? "a link stands in its place" : "something other than a file stands in its place");
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) return fail(errno == ELOOP ? "a link stands in its place" : std::strerror(errno));
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return fail("something other than a file stands in its place");
  }
  // Emptied only once it is known to be a file of its own.
  if (::ftruncate(fd, 0) != 0) {
    const int err = errno;
    ::close(fd);
    return fail(std::strerror(err));
  }
  file_ = ::fdopen(fd, "w");
  if (!file_) {
    const int err = errno;
    ::close(fd);
    return fail(std::strerror(err));
  }
  return true;
}

void Log::write(LogLevel level, std::string_view text, LogLevel weight) {
  const char* tag = level == LogLevel::Info ? "info" : level == LogLevel::Warning ? "warning" : "error";
  std::string line = std::string(tag) + ": " + std::string(text);
  std::lock_guard lock(mutex_);
  if (echo_ && (verbose_ || weight != LogLevel::Info)) std::fprintf(stderr, "%s\n", line.c_str());
  if (file_) {
    std::fprintf(file_, "%s\n", line.c_str());
    std::fflush(file_);
  }
  lines_.push_back(std::move(line));
  if (lines_.size() > kKeep) lines_.pop_front();
}

// Takes no lock itself: count() does, and the mutex cannot be locked twice by one thread.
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
