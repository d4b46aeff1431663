#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

using Bytes = std::vector<std::uint8_t>;

// How a finished file takes its name.
enum class Publish {
  Replace,       // over whatever has the name (saves, preferences)
  NeverReplace,  // only a free name: an existing file keeps its name and bytes (the gallery)
};

// What a write did. On failure `failed` names the step, `err` its errno and `path` the name
// being published, so that each caller can word its own message.
struct FileWrite {
  enum class Step { None, Create, Write, Flush, Close, Publish, NoFreeName };
  Step failed = Step::None;
  int err = 0;
  std::string path;  // the name the file took
  explicit operator bool() const { return failed == Step::None; }
};

// The names a file may take in its folder, the first choice at attempt 1; an empty name when
// there are no more. Asked right before each publishing attempt.
using NameChoice = std::function<std::string(int attempt)>;

// Writes `data` into `folder` so that a crash or a kill at any moment leaves no partial file
// under a final name: a uniquely named temporary file beside it gets every byte, is flushed to
// disk and published under `name(1)` (Replace), or under the first of `name(1)`, `name(2)`, ...
// that is free at the moment of publishing (NeverReplace); then the folder is synced. On
// failure the temporary file is removed.
FileWrite write_file(const std::string& folder, std::string_view data, Publish publish, const NameChoice& name);

// Replaces `path` with `data` through write_file: a crash leaves either the old file or the
// new one, never a mix. On failure `error` says why, and false is returned.
bool write_file_atomically(const std::string& path, std::string_view data, std::string* error = nullptr);

bool read_whole_file(const std::string& path, Bytes& out, std::string* error = nullptr);
bool read_whole_file(const std::string& path, std::string& out, std::string* error = nullptr);

// Splits text into lines ending at "\n", "\r" or "\r\n"; a last line without an ending counts.
std::vector<std::string> split_lines(std::string_view text);

// Creates the folder and its parents; true when it exists afterwards.
bool make_folders(const std::string& path);
bool file_exists(const std::string& path);
// True when anything has this name: a file, a folder, a link (even one leading nowhere).
bool path_taken(const std::string& path);

// Removes what writes killed before publishing left in `folder`: regular files named as
// write_file names its temporary files, "." + name + ".XXXXXX", for a final name that `ours`
// accepts. Nothing else is touched. Returns how many were removed.
int remove_unfinished_writes(const std::string& folder, const std::function<bool(std::string_view name)>& ours);

// An environment lookup, so that tests can give their own.
using GetEnv = std::function<std::optional<std::string>(const char* name)>;
GetEnv process_env();
// The player's home folder: $HOME when it is an absolute path, else the account's home in the
// password database, else "/"; never the current folder.
std::string home_folder(const GetEnv& env);

}  // namespace eng
