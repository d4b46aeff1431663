#pragma once
// A temporary folder for one test, removed with everything in it.
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/TestEngine.h"

namespace services_test {

// One temporary folder class for every test program.
using TempFolder = testing_support::TempDir;

inline void write_text(const std::string& file, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(file).parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

inline std::string read_text(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace services_test
