#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

using Bytes = std::vector<std::uint8_t>;

// Replaces `path` with `data` so that a crash or a kill at any moment leaves either the old
// file or the new one, never a mix: a uniquely named temporary file beside it gets every byte,
// is flushed to disk and renamed over the old file, then the folder is synced. On failure the
// temporary file is removed, `error` says why, and false is returned.
bool write_file_atomically(const std::string& path, std::string_view data, std::string* error = nullptr);

bool read_whole_file(const std::string& path, Bytes& out, std::string* error = nullptr);
bool read_whole_file(const std::string& path, std::string& out, std::string* error = nullptr);

// Splits text into lines ending at "\n", "\r" or "\r\n"; a last line without an ending counts.
std::vector<std::string> split_lines(std::string_view text);

// Creates the folder and its parents; true when it exists afterwards.
bool make_folders(const std::string& path);
bool file_exists(const std::string& path);

}  // namespace eng
