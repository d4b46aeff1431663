// The data folder moves a damaged file aside under a name nothing has, and says so when it
// cannot: the save store and both brush scenes keep their damaged files this way.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/DataFolder.h"
#include "support/TempDir.h"
#include "support/Unreadable.h"

using namespace testing_support;
namespace fs = std::filesystem;

TEST(SetAside, TakesTheFirstNameNothingHasAndKeepsTheFileWhole) {
  enum class Way { Nothing, File, Folder, DanglingLink };
  struct Case {
    const char* name;
    Way in_the_way;  // what has ".damaged" already (with `twice`, ".damaged-2" as well)
    bool twice;
    const char* kept;
  };
  const Case cases[] = {
      {"a free name", Way::Nothing, false, "Ring.txt.damaged"},
      {"a file", Way::File, false, "Ring.txt.damaged-2"},
      {"a folder", Way::Folder, false, "Ring.txt.damaged-2"},
      {"a link leading nowhere", Way::DanglingLink, false, "Ring.txt.damaged-2"},
      {"two folders", Way::Folder, true, "Ring.txt.damaged-3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir d;
    eng::DataFolder folder(d.path());
    write_text(d / "Ring.txt", "1\n2\n");
    std::vector<std::string> taken;
    if (c.in_the_way != Way::Nothing) taken.push_back(d / "Ring.txt.damaged");
    if (c.twice) taken.push_back(d / "Ring.txt.damaged-2");
    std::vector<std::string> before;
    for (const std::string& path : taken) {
      if (c.in_the_way == Way::File) write_text(path, "older");
      if (c.in_the_way == Way::Folder) fs::create_directory(path);
      if (c.in_the_way == Way::DanglingLink) fs::create_symlink("nowhere", path);
      before.push_back(state_of(path));
    }
    std::string kept;
    ASSERT_TRUE(folder.set_aside("/Ring.txt", kept)) << folder.last_error();
    EXPECT_EQ(kept, c.kept);
    EXPECT_EQ(read_text(d / c.kept), "1\n2\n");
    EXPECT_FALSE(folder.taken("Ring.txt"));
    for (size_t i = 0; i < taken.size(); ++i) EXPECT_EQ(state_of(taken[i]), before[i]) << "what was there stays";
  }
}

TEST(SetAside, AFileThatCannotBeMovedStaysWhereItIs) {
  TempDir d;
  // "Ring.txt" fits the system's limit on a path there; "Ring.txt.damaged" does not.
  const std::string root = folder_of_length(d, 4080);
  eng::DataFolder folder(root);
  write_text(root + "/Ring.txt", "1\n2\n");
  std::string kept;
  EXPECT_FALSE(folder.set_aside("Ring.txt", kept));
  EXPECT_EQ(folder.last_error(), "cannot rename Ring.txt to Ring.txt.damaged: File name too long");
  EXPECT_EQ(read_text(root + "/Ring.txt"), "1\n2\n");

  EXPECT_FALSE(folder.set_aside("../Ring.txt", kept)) << "nothing outside the folder";
}
