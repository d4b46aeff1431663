// The content generator itself: broken definitions stop it with a message that names the record
// and the entry, and a second run gives the very same bytes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// The link leads to the running test binary, so the generator is looked for in the same directory,
// whatever the working directory is. This depends on Linux's /proc.
fs::path generator() { return fs::read_symlink("/proc/self/exe").parent_path() / "content-gen"; }
fs::path dataDir() { return fs::path(WEDDING_TEST_SOURCE_DIR).parent_path() / "content" / "data"; }

std::string readText(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// status is what std::system returned, not a plain exit code. The tests rely only on 0 meaning
// success.
struct GenRun {
  int status;
  std::string err;
};
GenRun runGenerator(const fs::path& data, const fs::path& out) {
  // The log lies beside the output directory and not in it, so it never shows up in the list of
  // generated files that the second-run test compares.
  const fs::path log = out.string() + ".log";
  // Quotes as chars: GCC 12 warns falsely (-Wrestrict) on one-letter string literals here.
  auto quoted = [](const std::string& s) { return '\'' + s + '\''; };
  // Standard output is dropped and only standard error is kept, so the expected messages must be
  // written there.
  const std::string cmd = quoted(generator().string()) + " --data " + quoted(data.string()) + " --out " +
                          quoted(out.string()) + " > /dev/null 2> " + quoted(log.string());
  const int st = std::system(cmd.c_str());
  return {st, readText(log)};
}

class Generator : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping in SetUp also skips the test's body, but TearDown still runs. tmp_ is then empty,
    // which is why TearDown checks it before removing anything.
    if (!fs::exists(generator()) || !fs::exists(dataDir())) GTEST_SKIP() << "generator or definitions not found";
    // The process id and the test's name keep tests that run at the same time apart. A leftover
    // directory under the same name is removed before use.
    tmp_ = fs::temp_directory_path() / ("content-test-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(tmp_);
    fs::create_directories(tmp_);
  }
  void TearDown() override {
    if (!tmp_.empty()) fs::remove_all(tmp_);
  }
  fs::path tmp_;
};

// One way to spoil a definition: edit changes the parsed JSON of record in place, and the
// generator must then refuse it.
struct Breakage {
  const char* what;
  const char* record;
  std::function<void(json&)> edit;
  std::vector<const char*> expect;  // all of these appear in the message
};

TEST_F(Generator, BrokenDefinitionsStopWithTheRecordAndEntryNamed) {
  const std::vector<Breakage> cases{
      {"a category one item short",
       "BrideDressupNew",
       [](json& d) { d["categories"][3]["items"].erase(0); },
       {"BrideDressupNew", "category 3 (Top)", "CategoryNo is 16"}},
      {"a style nobody can draw",
       "GroomDressupNew",
       [](json& d) { d["categories"][0]["items"][2]["style"] = "mohawk"; },
       {"GroomDressupNew", "category 0 (Hair), item 2", "mohawk"}},
      {"a broken colour",
       "BridesMaidDressupNew",
       [](json& d) { d["categories"][1]["items"][5]["color"] = "#12"; },
       {"BridesMaidDressupNew", "category 1 (Dress), item 5", "not a colour"}},
      {"no painted category with a default look",
       "BrideMakeupBigNew",
       [](json& d) {
         // Only painted categories lose their default; a category without the paint key counts as
         // not painted and is left alone.
         for (auto& c : d["categories"])
           if (c.value("paint", false)) c.erase("default");
       },
       {"BrideMakeupBigNew", "default look"}},
      {"the groom's two extra ranges overlapping",
       "GroomDressupNew",
       [](json& d) { d["additional"]["slots"][1]["at"] = 6; },
       {"GroomDressupNew", "category 4 (Neckwear), item 0", "overlaps category 1"}},
      {"a ring with a big stone missing",
       "RingNew",
       [](json& d) { d["bigStones"].erase(7); },
       {"RingNew", "8 big stones"}},
      {"a partner record that does not exist",
       "BrideDressupNew",
       [](json& d) { d["additional"]["of"] = "NoSuchMakeup"; },
       {"BrideDressupNew", "NoSuchMakeup"}},
      {"nail bottles that do not line up with their static bottles",
       "NailsNew",
       [](json& d) {
         // The items are shortened together with the count, so the lists still agree with
         // categoryNo. What remains wrong is the total: 7 * 3 = 21 instead of 24.
         d["categoryNo"] = 7;
         for (auto& c : d["categories"]) c["items"].erase(7);
       },
       {"NailsNew", "24"}},
  };
  for (auto& b : cases) {
    SCOPED_TRACE(b.what);
    const fs::path data = tmp_ / "data";
    // Each case starts from a fresh copy of the definitions; otherwise an earlier breakage would
    // stay in place and could stop the generator first.
    fs::remove_all(data);
    fs::copy(dataDir(), data, fs::copy_options::recursive);
    const fs::path def = data / "catalogues" / (std::string(b.record) + ".json");
    json d = json::parse(readText(def));
    b.edit(d);
    // The temporary stream is closed at the end of this statement, so the whole file is written
    // before the generator reads it.
    std::ofstream(def) << d.dump(2);
    const GenRun r = runGenerator(data, tmp_ / "out");
    EXPECT_NE(r.status, 0);
    for (auto e : b.expect) EXPECT_NE(r.err.find(e), std::string::npos) << "'" << e << "' missing from: " << r.err;
  }
}

TEST_F(Generator, SecondRunGivesByteIdenticalAssets) {
  const fs::path built = WEDDING_TEST_ASSETS_DIR;
  ASSERT_TRUE(fs::exists(built / "sprites.json"));
  const GenRun r = runGenerator(dataDir(), tmp_ / "again");
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> a, b;
  // The build puts the languages' catalogues beside what the generator wrote (msgfmt's, in locale/).
  for (auto& e : fs::recursive_directory_iterator(built))
    if (e.is_regular_file() && !fs::relative(e.path(), built).generic_string().starts_with("locale/"))
      a.push_back(fs::relative(e.path(), built).generic_string());
  for (auto& e : fs::recursive_directory_iterator(tmp_ / "again"))
    if (e.is_regular_file()) b.push_back(fs::relative(e.path(), tmp_ / "again").generic_string());
  // Directory iteration has no fixed order, so both lists are sorted before they are compared.
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  // Comparing the names first catches missing and surplus files, and lets the loop below read each
  // name in both trees.
  ASSERT_EQ(a, b);
  size_t differ = 0;
  for (auto& f : a)
    if (readText(built / f) != readText(tmp_ / "again" / f)) {
      ++differ;
      ADD_FAILURE() << f << " differs between runs";
      // Stops after the sixth differing file, so that a change touching everything does not flood
      // the output.
      if (differ > 5) break;
    }
}

}  // namespace
