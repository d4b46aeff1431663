// Replays every seed and every past finding of each fuzz target through its entry function,
// with the normal compiler: a finding, once fixed, stays fixed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"

namespace fs = std::filesystem;

namespace fuzz {

// The map lives inside the function so that it is built on first use. FUZZ_TARGET calls add()
// while the static objects of the target files are being initialised, and C++ fixes no order for
// that between files, so a map at namespace scope might not exist yet.
std::map<std::string, Entry>& targets() {
  static std::map<std::string, Entry> all;
  return all;
}

bool add(const char* name, Entry entry) {
  // A name registered twice keeps only the later entry.
  targets()[name] = entry;
  return true;
}

}  // namespace fuzz

namespace {

const fs::path kFuzzDir = fs::path(WEDDING_TEST_SOURCE_DIR) / "fuzz";

// Lists only the regular files directly in dir. A missing folder gives an empty list, so a target
// without findings simply has nothing to replay.
std::vector<fs::path> files_in(const fs::path& dir) {
  std::vector<fs::path> out;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.is_regular_file()) out.push_back(e.path());
  // Directory order is unspecified; sorting makes each run replay in the same order.
  std::sort(out.begin(), out.end());
  return out;
}

std::string bytes_of(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FuzzReplay, EveryTargetHasASeedCorpusAndEveryTargetFileIsATarget) {
  ASSERT_FALSE(fuzz::targets().empty());
  for (const auto& [name, entry] : fuzz::targets())
    EXPECT_FALSE(files_in(kFuzzDir / "corpus" / name).empty()) << "no seeds for " << name;
  // A target file left out of the build never runs its registration, and this loop over the
  // sources notices it.
  for (const auto& e : fs::directory_iterator(kFuzzDir)) {
    const fs::path p = e.path();
    if (p.extension() != ".cpp" || p.stem() == "ReplayTest") continue;
    EXPECT_TRUE(fuzz::targets().count(p.stem().string())) << p.filename() << " registers no target of its name";
  }
  for (const auto& e : fs::directory_iterator(kFuzzDir / "corpus"))
    EXPECT_TRUE(fuzz::targets().count(e.path().filename().string())) << "a corpus for no target: " << e.path();
}

TEST(FuzzReplay, EverySeedAndEveryPastFindingRunsThroughItsTarget) {
  for (const auto& [name, entry] : fuzz::targets()) {
    for (const char* kind : {"corpus", "findings"}) {
      for (const fs::path& file : files_in(kFuzzDir / kind / name)) {
        SCOPED_TRACE(file.string());
        const std::string bytes = bytes_of(file);
        // A FUZZ_CHECK that does not hold aborts the whole test program before this comparison is
        // reached.
        EXPECT_EQ(entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
      }
    }
  }
}

}  // namespace
