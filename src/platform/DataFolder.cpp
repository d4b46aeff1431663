#include "platform/DataFolder.h"

#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace eng {

// Trailing slashes go because path adds its own: "/data//" becomes "/data". The size check keeps a
// lone "/" from turning into an empty root.
DataFolder::DataFolder(std::string root, DiskSync* later) : root_(std::move(root)), later_(later) {
  while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
}

bool DataFolder::is_plain_name(std::string_view name) {
  // One slash is dropped, so "/a.txt" passes, while "//a.txt" still holds a slash and is refused
  // below.
  if (!name.empty() && name.front() == '/') name.remove_prefix(1);
  if (name.empty() || name == "." || name == "..") return false;
  // A zero byte is refused because calls such as unlink take a C string, which would end there and
  // name another file.
  return name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::string DataFolder::path(std::string_view name) const {
  if (!is_plain_name(name)) return {};
  if (name.front() == '/') name.remove_prefix(1);
  return root_ + "/" + std::string(name);
}

bool DataFolder::resolve(std::string_view name, std::string& out) {
  out = path(name);
  if (out.empty()) {
    error_ = "refused a file name outside the data folder: " + std::string(name);
    return false;
  }
  return true;
}

bool DataFolder::exists(std::string_view name) const {
  const std::string p = path(name);
  return !p.empty() && file_exists(p);
}

bool DataFolder::taken(std::string_view name) const {
  const std::string p = path(name);
  return !p.empty() && path_taken(p);
}

bool DataFolder::set_aside(std::string_view name, std::string& kept) {
  std::string from;
  if (!resolve(name, from)) return false;
  const std::string plain = from.substr(root_.size() + 1);
  kept = plain + ".damaged";
  for (int n = 2; taken(kept); ++n) kept = plain + ".damaged-" + std::to_string(n);
  if (::rename(from.c_str(), path(kept).c_str()) != 0) {
    error_ = "cannot rename " + plain + " to " + kept + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

int DataFolder::remove_unfinished() { return remove_unfinished_writes(root_, is_plain_name); }

bool DataFolder::write_lines(std::string_view name, const std::vector<std::string>& lines, Sync when) {
  std::string text;
  for (const auto& l : lines) text += l + "\n";
  return write_bytes(name, text, when);
}

template <class Buffer>
FileRead DataFolder::read(std::string_view name, Buffer& out, size_t cap) {
  std::string p;
  if (!resolve(name, p)) return {FileRead::Status::Refused, error_};
  FileRead r = read_file(p, out, cap);
  if (!r) error_ = r.error;
  return r;
}

FileRead DataFolder::read_lines(std::string_view name, std::vector<std::string>& lines, size_t cap) {
  std::string text;
  FileRead r = read(name, text, cap);
  if (r) lines = split_lines(text);
  return r;
}

bool DataFolder::write_bytes(std::string_view name, std::string_view bytes, Sync when) {
  std::string p;
  if (!resolve(name, p)) return false;
  // The folder is made after the name check, so a refused name creates nothing.
  if (!make_folders(root_)) {
    error_ = "cannot create the data folder " + root_;
    return false;
  }
  return write_file_atomically(p, bytes, &error_, when == Sync::Later ? later_ : nullptr);
}

FileRead DataFolder::read_bytes(std::string_view name, Bytes& bytes, size_t cap) { return read(name, bytes, cap); }

bool DataFolder::remove(std::string_view name) {
  std::string p;
  if (!resolve(name, p)) return false;
  // A file that is already gone counts as deleted, so removing twice succeeds.
  if (::unlink(p.c_str()) != 0 && errno != ENOENT) {
    error_ = "cannot delete " + p + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace eng
