#pragma once
// Files that are there but cannot be read, made the ways a player's folder can come to hold
// them, and folders with paths long enough to refuse a longer name inside them.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/TempDir.h"

namespace testing_support {

enum class Unreadable {
  Folder,        // a folder in the file's place
  DanglingLink,  // a link leading nowhere
  NoPermission,  // a file its owner may not read (root reads it all the same)
  IoError,       // a link to a process's memory, whose reading at address 0 fails with EIO
};

inline const char* name_of(Unreadable how) {
  switch (how) {
    case Unreadable::Folder:
      return "Folder";
    case Unreadable::DanglingLink:
      return "DanglingLink";
    case Unreadable::NoPermission:
      return "NoPermission";
    case Unreadable::IoError:
      return "IoError";
  }
  return "?";
}

// Puts an unreadable thing at `path`; false when this way makes none here (no permission, for
// root).
inline bool make_unreadable(const std::string& path, Unreadable how) {
  namespace fs = std::filesystem;
  switch (how) {
    case Unreadable::Folder:
      fs::create_directory(path);
      return true;
    case Unreadable::DanglingLink:
      fs::create_symlink(path + ".nowhere", path);
      return true;
    case Unreadable::NoPermission:
      if (geteuid() == 0) return false;
      write_text(path, "painted once");
      fs::permissions(path, fs::perms::none);
      return true;
    case Unreadable::IoError:
      fs::create_symlink("/proc/self/mem", path);
      return true;
  }
  return false;
}

// What a name stands for, as far as a test can tell without reading it: its kind, permissions,
// size and time, and where a link leads. Equal before and after when nothing touched it.
inline std::string state_of(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return "nothing";
  std::string s = std::to_string(st.st_mode) + " " + std::to_string(st.st_ino) + " " + std::to_string(st.st_size) +
                  " " + std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
  if (S_ISLNK(st.st_mode)) s += " -> " + std::filesystem::read_symlink(path).string();
  return s;
}

// A folder inside `dir` whose path is exactly `length` characters long (at most a little under
// the system's limit of 4096 for a whole path), made of nested folders.
inline std::string folder_of_length(const TempDir& dir, size_t length) {
  std::string p = dir.path();
  while (p.size() + 1 + 200 + 1 + 1 < length) p.append("/").append(200, 'd');
  p.append("/").append(length > p.size() + 1 ? length - p.size() - 1 : 1, 'e');
  std::filesystem::create_directories(p);
  return p;
}

}  // namespace testing_support
