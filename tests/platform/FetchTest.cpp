// Where picture files must be fetched before a synchronous load can read them (a browser's), a
// scene's load fetches every picture the scene can load, on the worker, and decodes ahead only
// its preload list; the desktop's load asks for none of that. The strict mode names a
// synchronous load of a picture that the scene did not make available.
#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Png.h"
#include "platform/Resources.h"
#include "platform/Texture.h"
#include "support/TestEngine.h"

using namespace eng;
using namespace testing_support;

namespace {

constexpr const char* kNotFetched = "Synchronous load of a picture not fetched";

struct Fetching : ::testing::Test {
  TempDir dir;
  std::string assets = dir.sub("assets");
  std::unique_ptr<Engine> e;
  // What the scene's build loads synchronously, and what it got.
  std::vector<std::string> loads;
  std::vector<std::shared_ptr<Sprite>> held;
  int full_set_asked = 0;
  // The fetcher's record: every file asked for, on which thread, and which of them had been
  // asked for when the scene was built.
  std::mutex mutex;
  std::vector<std::string> fetched;
  bool on_main_thread = false;
  std::vector<std::string> fetched_before_build;
  size_t decoded_before_build = 0;

  void picture(const std::string& path) {
    Texture t(2, 2);
    const Bytes png = encode_png(t);
    std::filesystem::create_directories(std::filesystem::path(assets + "/" + path).parent_path());
    ASSERT_TRUE(
        write_file_atomically(assets + "/" + path + ".png", {reinterpret_cast<const char*>(png.data()), png.size()}));
  }
  std::string file(const std::string& path) const { return assets + "/" + path + ".png"; }

  // Scene 1 opens with "P/a" and can load "P/b" as it is played; "P/c" is no picture of its.
  Engine& start(bool preload_everything, bool strict, bool with_fetcher, const std::string& failing = "") {
    for (const char* p : {"P/a", "P/b", "P/c"}) picture(p);
    auto o = options_in(dir, assets);
    o.preload_everything = preload_everything;
    o.strict_fetches = strict;
    e = std::make_unique<Engine>(o);
    const std::thread::id main = std::this_thread::get_id();
    if (with_fetcher)
      e->resources().set_fetcher([this, main, failing](const std::string& f, std::string& error) {
        std::lock_guard lock(mutex);
        fetched.push_back(f);
        if (std::this_thread::get_id() == main) on_main_thread = true;
        if (f != failing) return true;
        error = "offline";
        return false;
      });
    e->add_scene({"First", [](Engine&) {}, {}});
    e->add_scene({"Shop",
                  [this](Engine& en) {
                    {
                      std::lock_guard lock(mutex);
                      fetched_before_build = fetched;
                    }
                    decoded_before_build = en.resources().cached();
                    for (const std::string& p : loads) held.push_back(en.resources().load_sprite(p));
                  },
                  [](Engine&) { return std::vector<std::string>{"P/a"}; },
                  [this](Engine&) {
                    ++full_set_asked;
                    return std::vector<std::string>{"P/b"};
                  }});
    e->start_scene(0);
    return *e;
  }
  // As the game's scene loader opens a scene: its pictures ahead while a curtain covers the
  // screen, then the load, which comes in once its pictures are there.
  void open(int index) {
    e->prefetch_scene(index);
    frames(*e, 3);
    auto load = e->load_scene_async(index);
    for (int i = 0; i < 20 && !load->done; ++i) frames(*e, 1);
    ASSERT_TRUE(load->done);
    ASSERT_EQ(e->active_scene_index(), index);
  }
  std::vector<std::string> strict_lines() const {
    std::vector<std::string> out;
    for (const std::string& line : e->log().lines())
      if (line.find(kNotFetched) != std::string::npos) out.push_back(line);
    return out;
  }
};

TEST_F(Fetching, StrictModeNamesASynchronousLoadOutsideTheScenesFullSet) {
  struct Case {
    const char* loaded;
    bool strict;
    bool named;
  };
  for (const Case c :
       {Case{"P/a", true, false}, Case{"P/b", true, false}, Case{"P/c", true, true}, Case{"P/c", false, false}}) {
    SCOPED_TRACE(std::string(c.loaded) + (c.strict ? ", strict" : ""));
    loads = {c.loaded};
    held.clear();
    start(false, c.strict, false);
    open(1);
    ASSERT_EQ(held.size(), 1u);
    EXPECT_TRUE(held[0]) << "the picture is loaded all the same";
    const auto lines = strict_lines();
    if (c.named) {
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_NE(lines[0].find(std::string(kNotFetched) + ": P/c"), std::string::npos) << lines[0];
    } else {
      EXPECT_TRUE(lines.empty()) << lines[0];
    }
    e.reset();
  }
}

TEST_F(Fetching, TheDesktopsLoadAsksForNoFullSetAndWaitsForNoFetch) {
  loads = {"P/b"};
  start(false, false, false);
  open(1);
  EXPECT_EQ(full_set_asked, 0) << "the desktop's scene change costs nothing more";
  EXPECT_TRUE(e->resources().fetch_ahead({"P/c"}).empty()) << "without a fetcher every file is there";
  EXPECT_FALSE(e->resources().pending());
}

TEST_F(Fetching, WithPreloadEverythingTheLoadFetchesTheWholeSetAheadAndDecodesOnlyThePreload) {
  loads = {"P/b"};
  start(true, true, true);
  open(1);
  std::sort(fetched_before_build.begin(), fetched_before_build.end());
  EXPECT_EQ(fetched_before_build, (std::vector<std::string>{file("P/a"), file("P/b")}))
      << "every picture of the scene is there before it is built, each fetched once";
  EXPECT_FALSE(on_main_thread) << "fetches wait on the worker, never in a frame";
  EXPECT_EQ(decoded_before_build, 1u) << "only the preload list is decoded ahead";
  EXPECT_TRUE(strict_lines().empty()) << strict_lines()[0];
  ASSERT_EQ(held.size(), 1u);
  EXPECT_TRUE(held[0]);
}

// The first scene of a run has no curtain to fetch behind: opened before its files are there,
// its synchronous loads are named.
TEST_F(Fetching, StrictModeWithAFetcherNamesAPictureOfTheSetNotFetchedYet) {
  loads = {"P/b"};
  start(true, true, true);
  e->start_scene(1);
  const auto lines = strict_lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("P/b"), std::string::npos) << lines[0];
}

TEST_F(Fetching, AFailedFetchReadsAsAMissingFile) {
  start(true, false, true, file("P/a"));
  auto failed = e->resources().load_sprite_async("P/a");
  auto missing = e->resources().load_sprite_async("P/none");
  frames(*e, 1);
  ASSERT_TRUE(failed->done());
  ASSERT_TRUE(missing->done());
  EXPECT_FALSE(failed->sprite());
  EXPECT_FALSE(missing->sprite());
  EXPECT_TRUE(e->log().contains("Cannot load picture \"P/a\": offline"));
  EXPECT_TRUE(e->log().contains("Cannot load picture \"P/none\": missing"));
  // A scene whose picture failed still comes in, and shows what a missing picture shows.
  open(1);
}

}  // namespace
