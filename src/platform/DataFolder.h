#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/Files.h"

namespace eng {

// The application's private data folder. Files are named by a plain file name, optionally with
// one leading "/" ("BrideDressup.txt" or "/Makeup3.png"); anything that could reach outside the
// folder (another "/", "..") is refused. Every write is atomic (see write_file_atomically);
// a write may leave its syncs to `later` (Sync::Later), else it syncs at once.
class DataFolder {
 public:
  explicit DataFolder(std::string root, DiskSync* later = nullptr);

  const std::string& root() const { return root_; }
  // root + "/" + name; empty when the name is not a plain file name.
  std::string path(std::string_view name) const;
  static bool is_plain_name(std::string_view name);

  bool exists(std::string_view name) const;  // a regular file (or a link to one)
  bool taken(std::string_view name) const;   // anything: a file, a folder, a link leading nowhere
  bool write_lines(std::string_view name, const std::vector<std::string>& lines, Sync when = Sync::Now);
  // A read takes a regular file of at most `cap` bytes, else it reads nothing (see read_file);
  // nothing in the folder is larger than a picture.
  FileRead read_lines(std::string_view name, std::vector<std::string>& lines, size_t cap = kPictureFileCap);
  bool write_bytes(std::string_view name, std::string_view bytes, Sync when = Sync::Now);
  FileRead read_bytes(std::string_view name, Bytes& bytes, size_t cap = kPictureFileCap);
  bool remove(std::string_view name);
  // Moves a damaged file out of the way, beside it under the first of "<name>.damaged",
  // "<name>.damaged-2", ... that nothing has (see taken()), and names it in `kept`. False, with
  // last_error(), when it cannot be moved: it is then still where it was.
  bool set_aside(std::string_view name, std::string& kept);
  // Removes the temporary files of writes killed before they were published; how many.
  int remove_unfinished();

  // Why the last failing call failed.
  const std::string& last_error() const { return error_; }

 private:
  bool resolve(std::string_view name, std::string& out);
  template <class Buffer>
  FileRead read(std::string_view name, Buffer& out, size_t cap);
  std::string root_;
  DiskSync* later_;
  std::string error_;
};

}  // namespace eng
