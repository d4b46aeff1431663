#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <sstream>

#include <atomic>
#include <chrono>
#include <thread>
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Png.h"
#include "platform/Render.h"
#include "platform/Resources.h"
#include "platform/Services.h"
#include "support/TestEngine.h"

using namespace eng;
using namespace testing_support;

// The start is half a second before midnight on a leap day. Adding 0.75 s gives 60.25 s past
// 23:59, so the carry must run through minute, hour, day and month and leave 1 March 00:00:00.250.
TEST(ClockTest, ParsesAndAdvancesAFixedClock) {
  DateTime t;
  ASSERT_TRUE(Clock::parse("2024-02-29T23:59:59.500", t));
  Clock c;
  c.set_fixed(t);
  c.advance(0.75);
  const DateTime n = c.now();
  EXPECT_EQ(n.year, 2024);
  EXPECT_EQ(n.month, 3);
  EXPECT_EQ(n.day, 1);
  EXPECT_EQ(n.hour, 0);
  EXPECT_EQ(n.second, 0);
  EXPECT_EQ(n.millisecond, 250);
  // A day that year lacks, a month past 12, a space in place of the T, no milliseconds, and an
  // hour of 24 with a letter after the end: each string must be refused as a whole.
  for (const char* bad : {"2023-02-29T00:00:00.000", "2024-13-01T00:00:00.000", "2024-01-01 00:00:00.000",
                          "2024-01-01T00:00:00", "2024-01-01T24:00:00.000x"})
    EXPECT_FALSE(Clock::parse(bad, t)) << bad;
}

TEST(ClockTest, DaysInMonthAndMonthNames) {
  struct Case {
    int year, month, days;
  };
  // 1900 divides by 100 but not by 400, so it is no leap year, while 2000 is one. A month outside
  // the year gives 0 days.
  for (const Case c : {Case{2023, 2, 28}, Case{2024, 2, 29}, Case{1900, 2, 28}, Case{2000, 2, 29}, Case{2024, 4, 30},
                       Case{2024, 12, 31}, Case{2024, 13, 0}})
    EXPECT_EQ(Clock::days_in_month(c.year, c.month), c.days) << c.year << "-" << c.month;
  const auto names = Clock::month_names("C");
  ASSERT_EQ(names.size(), 12u);
  EXPECT_EQ(names[0], "January");
  // An unknown locale falls back to the English names.
  EXPECT_EQ(Clock::month_names("no_such_locale")[11], "December");
}

TEST(RandomTest, IsSeededHalfOpenAndCoversTheRange) {
  // Both generators start from the same seed and must be drawn from in step: one extra call on
  // either would shift its sequence and break the comparison below.
  Random a(42), b(42);
  std::set<int> seen;
  for (int i = 0; i < 400; ++i) {
    const int v = a.range(0, 5);
    EXPECT_EQ(v, b.range(0, 5));
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 5);
    seen.insert(v);
  }
  // The upper bound is left out, so range(0, 5) has the five values 0 to 4. With fixed seeds the
  // 400 draws are the same on each run.
  EXPECT_EQ(seen.size(), 5u);
  // An empty range gives its lower bound.
  EXPECT_EQ(a.range(3, 3), 3);
}

TEST(ResourcesTest, MissingOrDamagedPicturesAreLoggedAndNull) {
  TempDir d;
  std::filesystem::create_directories(d / "assets/UI");
  // Only the PNG signature is right, so the file is found and has to fail in decoding, which is
  // logged differently from a missing one.
  ASSERT_TRUE(write_file_atomically(d / "assets/UI/Broken.png", "\x89PNG\r\n\x1a\nrubbish"));
  auto o = options_in(d, d / "assets");
  Engine e(o);
  EXPECT_EQ(e.resources().load_sprite("UI/Nothing"), nullptr);
  EXPECT_TRUE(e.log().contains("Missing picture \"UI/Nothing\""));
  EXPECT_EQ(e.resources().load_sprite("UI/Broken"), nullptr);
  EXPECT_TRUE(e.log().contains("Damaged picture \"UI/Broken\""));
  // A name that climbs out of the assets folder gives null too.
  EXPECT_EQ(e.resources().load_sprite("../secret"), nullptr);
  auto async = e.resources().load_sprite_async("UI/Broken");
  // At most 500 rounds of 2 ms, about a second of sleeping, so a request that hangs fails the test
  // and does not block it. The sleep gives the worker thread time to run.
  for (int i = 0; i < 500 && !async->done(); ++i) {
    e.step(1.0 / 60);
    if (!async->done()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // A failed load is done as well, with a null sprite: waiting for done is not enough to use the
  // result.
  EXPECT_TRUE(async->done());
  EXPECT_EQ(async->sprite(), nullptr);
  EXPECT_FALSE(e.resources().load_text("Nope").has_value());
}

TEST(ResourcesTest, AsyncLoadsDecodeOnTheWorkerAndFinishOnAFrame) {
  TempDir d;
  std::filesystem::create_directories(d / "assets/Pics");
  Texture t(4, 2, {9, 8, 7, 255});
  const Bytes png = encode_png(t);
  // The size goes along because PNG bytes contain zeros, at which a plain character pointer would
  // end.
  ASSERT_TRUE(write_file_atomically(d / "assets/Pics/A.png", {reinterpret_cast<const char*>(png.data()), png.size()}));
  ASSERT_TRUE(write_file_atomically(d / "assets/sprites.json", R"({"Pics/A": [1, 0]})"));
  Engine e(options_in(d, d / "assets"));
  auto req = e.resources().load_sprite_async("Pics/A");
  EXPECT_FALSE(req->done()) << "never done inside the call";
  for (int i = 0; i < 500 && !req->done(); ++i) {
    e.step(1.0 / 60);
    if (!req->done()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(req->done());
  ASSERT_NE(req->sprite(), nullptr);
  EXPECT_EQ(req->sprite()->texture->pixel(3, 1), (Color32{9, 8, 7, 255}));
  EXPECT_EQ(req->sprite()->pivot, (Vec2{1, 0})) << "pivot from the sprite index";
  EXPECT_EQ(e.resources().load_sprite("Pics/A"), req->sprite()) << "cached";
  // While keep holds the sprite, dropping the request frees nothing. Once the last holder outside
  // the cache lets go, release_unused counts one picture released.
  auto keep = req->sprite();
  req.reset();
  EXPECT_EQ(e.resources().release_unused(), 0u) << "still in use";
  keep.reset();
  EXPECT_EQ(e.resources().release_unused(), 1u);
}

// A picture decoded ahead (while a curtain is closed) reaches the renderer at the frame it
// arrives, not at the first frame that shows it; a picture loaded at once is not handed twice.
TEST(ResourcesTest, PicturesLoadedAheadAreUploadedAsTheyArrive) {
  // Draws nothing and notes the address of each texture handed to upload, in order, so that
  // repeats show.
  struct Uploads : Renderer {
    std::vector<const Texture*> seen;
    const char* name() const override { return "uploads"; }
    void draw(const DrawList&, int, int) override {}
    std::unique_ptr<Texture> draw_to_texture(const DrawList&, int, int) override { return nullptr; }
    void upload(Texture& t) override { seen.push_back(&t); }
  } uploads;
  TempDir d;
  std::filesystem::create_directories(d / "assets/Pics");
  const Bytes png = encode_png(Texture(4, 2, {9, 8, 7, 255}));
  for (const char* name : {"A", "B"})
    ASSERT_TRUE(write_file_atomically(d / ("assets/Pics/" + std::string(name) + ".png"),
                                      {reinterpret_cast<const char*>(png.data()), png.size()}));
  EngineOptions o = options_in(d, d / "assets");
  // With fixed steps the single step below must already bring in the decoded picture, so this test
  // needs no polling loop.
  o.fixed_steps = true;
  Engine e(o);
  e.set_renderer(&uploads);
  auto ahead = e.resources().prefetch({"Pics/A"});
  auto now = e.resources().load_sprite("Pics/B");
  EXPECT_TRUE(uploads.seen.empty()) << "nothing before a frame";
  e.step(1.0 / 60);
  // Two pictures are loaded by now but one upload is expected: B, loaded at once, is not announced
  // through upload.
  ASSERT_EQ(uploads.seen.size(), 1u);
  EXPECT_EQ(uploads.seen[0], e.resources().load_sprite("Pics/A")->texture.get());
  e.step(1.0 / 60);
  EXPECT_EQ(uploads.seen.size(), 1u) << "each picture once";
  e.set_renderer(nullptr);
}

// Pictures that arrive at one frame reach the renderer one a frame, the oldest first, so that
// no frame makes all their copies; one released before its turn is not copied at all.
TEST(ResourcesTest, PicturesArrivingTogetherAreUploadedOneAFrame) {
  struct Uploads : Renderer {
    std::vector<std::string> seen;
    const char* name() const override { return "uploads"; }
    void draw(const DrawList&, int, int) override {}
    std::unique_ptr<Texture> draw_to_texture(const DrawList&, int, int) override { return nullptr; }
    void upload(Texture& t) override { seen.push_back(t.name); }
  } uploads;
  TempDir d;
  std::filesystem::create_directories(d / "assets/Pics");
  const Bytes png = encode_png(Texture(4, 2, {9, 8, 7, 255}));
  for (const char* name : {"A", "B", "C", "D"})
    ASSERT_TRUE(write_file_atomically(d / ("assets/Pics/" + std::string(name) + ".png"),
                                      {reinterpret_cast<const char*>(png.data()), png.size()}));
  EngineOptions o = options_in(d, d / "assets");
  o.fixed_steps = true;
  Engine e(o);
  e.set_renderer(&uploads);
  std::vector<std::shared_ptr<LoadRequest>> loads;
  for (const char* name : {"Pics/A", "Pics/B", "Pics/C", "Pics/D"})
    loads.push_back(e.resources().load_sprite_async(name));
  e.step(1.0 / 60);
  ASSERT_TRUE(std::all_of(loads.begin(), loads.end(), [](const auto& r) { return r->done(); }));
  EXPECT_EQ(uploads.seen, (std::vector<std::string>{"Pics/A"}));
  const auto kept = loads[1]->sprite();  // B and C are shown; D goes before its turn
  const auto kept2 = loads[2]->sprite();
  loads.clear();
  e.resources().release_unused();
  for (int i = 0; i < 3; ++i) e.step(1.0 / 60);
  EXPECT_EQ(uploads.seen, (std::vector<std::string>{"Pics/A", "Pics/B", "Pics/C"}));
  e.set_renderer(nullptr);
}

// In real time the worker decodes in the time the frames leave: on a core it shares with the
// frames, a decode at the same priority would stretch the frame beside it by the scheduler's
// slice. Frames that wait for it (fixed steps) leave it at theirs.
TEST(ResourcesTest, TheWorkerGivesWayToFramesThatDoNotWaitForIt) {
  auto niceness = [] {  // of each thread of this process, from /proc
    std::vector<int> out;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
      std::string stat;
      if (!read_whole_file((task.path() / "stat").string(), stat)) continue;
      std::istringstream fields(stat.substr(stat.rfind(')') + 2));
      std::string f;
      for (int i = 3; i <= 19 && fields >> f; ++i)
        if (i == 19) out.push_back(std::stoi(f));
    }
    return out;
  };
  const auto before = niceness();
  const auto lowest = std::count(before.begin(), before.end(), 19);
  TempDir d;
  Log log;
  log.set_echo(false);
  for (const bool fixed : {true, false}) {
    SCOPED_TRACE(fixed ? "fixed steps" : "real time");
    Resources res(d / "assets", log);
    res.set_wait_for_worker(fixed);
    auto gone = res.load_sprite_async("Pics/Gone");
    while (!gone->done()) res.pump();  // the worker has taken a job
    // Besides the worker, the thread that packs what nothing waits for, at the lowest always.
    const long want = lowest + 1 + (fixed ? 0 : 1);
    auto with = niceness();
    for (int i = 0; i < 2000 && std::count(with.begin(), with.end(), 19) < want; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      with = niceness();
    }
    EXPECT_EQ(with.size(), before.size() + 2);
    EXPECT_EQ(std::count(with.begin(), with.end(), 19), want);
  }
}

// The player's own picture files decoded ahead: a scene takes the decode while the file is the
// one decoded, and the file as it is now once a save has replaced it; failures say which.
TEST(ResourcesTest, PictureFilesDecodedAheadAreHandedOverOnlyWhileUnchanged) {
  TempDir d;
  std::filesystem::create_directories(d / "assets/Pics");
  auto write_png = [](const std::string& path, Color32 c) {
    const Bytes png = encode_png(Texture(3, 2, c));
    ASSERT_TRUE(write_file_atomically(path, {reinterpret_cast<const char*>(png.data()), png.size()}));
  };
  write_png(d / "assets/Pics/A.png", {1, 1, 1, 255});
  const std::string kept = d / "Kept.png", saved = d / "Saved.png", damaged = d / "Damaged.png";
  const std::string gone = d / "Gone.png", untaken = d / "Untaken.png";
  write_png(kept, {10, 20, 30, 255});
  write_png(saved, {10, 20, 30, 255});
  write_png(gone, {10, 20, 30, 255});
  write_png(untaken, {10, 20, 30, 255});
  ASSERT_TRUE(write_file_atomically(damaged, "not a picture"));
  Log log;
  log.set_echo(false);
  Resources res(d / "assets", log);
  res.set_wait_for_worker(true);
  res.prefetch_files({untaken});
  res.prefetch_files({kept, saved, damaged, gone});  // the scene that wanted Untaken did not come
  // The worker takes its jobs in turn: once a picture asked after them is in, they are done.
  auto after = res.prefetch({"Pics/A"});
  res.pump();
  ASSERT_TRUE(after[0]->done());
  write_png(saved, {90, 80, 70, 255});  // a save replaces it after the decode
  std::filesystem::remove(gone);

  auto k = res.read_picture_file(kept);
  ASSERT_NE(k.texture, nullptr) << k.error;
  EXPECT_EQ(k.texture->pixel(2, 1), (Color32{10, 20, 30, 255}));
  auto s = res.read_picture_file(saved);
  ASSERT_NE(s.texture, nullptr) << s.error;
  EXPECT_EQ(s.texture->pixel(2, 1), (Color32{90, 80, 70, 255})) << "the file as the save left it";
  auto bad = res.read_picture_file(damaged);
  EXPECT_EQ(bad.texture, nullptr);
  EXPECT_FALSE(bad.unreadable) << "read, but not a picture";
  EXPECT_FALSE(bad.error.empty());
  auto g = res.read_picture_file(gone);
  EXPECT_EQ(g.texture, nullptr);
  EXPECT_TRUE(g.missing);
  EXPECT_FALSE(g.unreadable);
  for (const std::string& again : {kept, untaken}) {
    SCOPED_TRACE(again);
    auto a = res.read_picture_file(again);  // handed over once; then read as it is
    ASSERT_NE(a.texture, nullptr) << a.error;
    EXPECT_EQ(a.texture->pixel(0, 0), (Color32{10, 20, 30, 255}));
  }
  // A copy of its own: painting on one never shows in the next.
  k.texture->data()[0] = {0, 0, 0, 0};
  EXPECT_EQ(res.read_picture_file(kept).texture->pixel(0, 0), (Color32{10, 20, 30, 255}));
}

// A picture file of the player's that is no regular file or larger than any picture the game
// makes is refused without waiting, decoded ahead or not, and told from one that is missing.
TEST(ResourcesTest, PictureFilesAreReadOnlyWhenRegularAndNoLargerThanTheCap) {
  TempDir d;
  alarm(30);  // a FIFO read that waited would hang the test: end it instead
  const Bytes png = encode_png(Texture(3, 2, Color32{10, 20, 30, 255}));
  const std::string good = d / "albumFile1.png", fifo = d / "albumFile2.png", zero = d / "albumFile3.png";
  const std::string big = d / "albumFile4.png", gone = d / "albumFile5.png";
  ASSERT_TRUE(write_file_atomically(good, {reinterpret_cast<const char*>(png.data()), png.size()}));
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  std::filesystem::create_symlink("/dev/zero", zero);
  ASSERT_TRUE(write_file_atomically(big, {reinterpret_cast<const char*>(png.data()), png.size()}));
  std::filesystem::resize_file(big, kPictureFileCap + 1);  // sparse: no disk taken
  Log log;
  log.set_echo(false);
  Resources res(d / "assets", log);
  res.set_wait_for_worker(true);
  for (const bool ahead : {false, true}) {
    SCOPED_TRACE(ahead ? "decoded ahead" : "read at once");
    if (ahead) res.prefetch_files({good, fifo, zero, big, gone});
    EXPECT_NE(res.read_picture_file(good).texture, nullptr);
    for (const std::string& refused : {fifo, zero, big}) {
      SCOPED_TRACE(refused);
      const auto f = res.read_picture_file(refused);
      EXPECT_EQ(f.texture, nullptr);
      EXPECT_TRUE(f.unreadable);
      EXPECT_FALSE(f.missing);
      EXPECT_NE(f.error.find(refused), std::string::npos) << f.error;
    }
    const auto f = res.read_picture_file(gone);
    EXPECT_TRUE(f.missing);
    EXPECT_FALSE(f.unreadable);
  }
  EXPECT_NE(res.read_picture_file(big).error.find("larger than 16 MiB"), std::string::npos);
  alarm(0);
}

// A scene awaits a picture file of the player's frame by frame: the worker decodes it before
// the pictures it only decodes ahead (taking over a decode prefetch_files() started, or one of
// its own), the next scene's decodes ahead do not drop it, and the read after it neither waits
// nor decodes on the calling thread. A damaged or missing file reads as it would have at once.
TEST(ResourcesTest, AwaitedPictureFilesAreDecodedOnTheWorkerFirstAndHandedOverAfterwards) {
  TempDir d;
  std::filesystem::create_directories(d / "assets/Pics");
  auto write_png = [](const std::string& path, const Texture& t) {
    const Bytes png = encode_png(t);
    ASSERT_TRUE(write_file_atomically(path, {reinterpret_cast<const char*>(png.data()), png.size()}));
  };
  Texture busy(512, 512, {0, 0, 0, 255});
  for (int i = 0; i < 512 * 512; ++i)
    busy.data()[i] = {static_cast<uint8_t>(i * 7), static_cast<uint8_t>(i >> 5), 9, 255};
  std::vector<std::string> ahead_pictures;
  for (int i = 0; i < 24; ++i) {
    ahead_pictures.push_back("Pics/P" + std::to_string(i));
    write_png(d / ("assets/" + ahead_pictures.back() + ".png"), busy);
  }
  const std::string ahead = d / "Ahead.png", own = d / "Own.png", damaged = d / "Damaged.png";
  const std::string gone = d / "Gone.png", dropped = d / "Dropped.png", early = d / "Early.png";
  for (const std::string& p : {ahead, own, dropped, early}) write_png(p, Texture(3, 2, {10, 20, 30, 255}));
  ASSERT_TRUE(write_file_atomically(damaged, "not a picture"));
  Log log;
  log.set_echo(false);
  Resources res(d / "assets", log);
  for (const bool fixed : {false, true}) {
    SCOPED_TRACE(fixed ? "fixed frame steps" : "real time");
    res.set_wait_for_worker(fixed);
    const auto before = res.prefetch(ahead_pictures);
    res.prefetch_files({ahead, damaged, dropped});
    std::vector<std::shared_ptr<LoadRequest>> asked;
    for (const std::string& p : {ahead, own, damaged, gone, dropped, early})
      asked.push_back(res.load_picture_file_async(p));
    res.prefetch_files({});  // the next scene's: what is awaited goes on
    // Read before its request is done (by another part of the scene): the request is done still.
    EXPECT_NE(res.read_picture_file(early).texture, nullptr);
    auto all_done = [&asked] {
      return std::all_of(asked.begin(), asked.end(), [](const auto& r) { return r->done(); });
    };
    EXPECT_TRUE(std::none_of(asked.begin(), asked.end(), [](const auto& r) { return r->done(); }))
        << "done at a pump, which hands the pictures to the renderer";
    if (fixed) {
      res.pump();
      EXPECT_TRUE(all_done()) << "at the next pump, however long the worker takes";
    } else {
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
      while (!all_done() && std::chrono::steady_clock::now() < until) {
        res.pump();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
      ASSERT_TRUE(all_done());
      const auto ahead_done = std::count_if(before.begin(), before.end(), [](const auto& r) { return r->done(); });
      EXPECT_LT(ahead_done, 12) << "the awaited files went first";
    }
    const auto arrived = res.take_arrived();
    EXPECT_EQ(std::count_if(arrived.begin(), arrived.end(), [](const auto& t) { return t->width() == 3; }), 3)
        << "the three pictures, for the renderer to copy before they show";
    res.take_decoded_in_place();
    for (const std::string& p : {ahead, own, dropped}) {
      SCOPED_TRACE(p);
      const auto f = res.read_picture_file(p);
      ASSERT_NE(f.texture, nullptr) << f.error;
      EXPECT_EQ(f.texture->pixel(2, 1), (Color32{10, 20, 30, 255}));
    }
    const auto bad = res.read_picture_file(damaged);
    EXPECT_EQ(bad.texture, nullptr);
    EXPECT_FALSE(bad.unreadable) << "read, but not a picture";
    EXPECT_FALSE(bad.error.empty());
    EXPECT_TRUE(res.read_picture_file(gone).missing);
    const auto in_place = res.take_decoded_in_place();
    for (const std::string& p : {ahead, own, damaged, dropped})
      EXPECT_EQ(std::count(in_place.begin(), in_place.end(), p), 0) << p << " decoded on this thread";
    while (res.pending()) res.pump();
    res.release_unused();
  }
}

// Work handed to the worker runs there, and what follows it runs on the calling thread at a
// pump after, in the order given; no pump waits for it, with fixed frame steps either.
TEST(ResourcesTest, WorkOnTheWorkerIsFollowedUpWithoutAPumpWaitingForIt) {
  TempDir d;
  Log log;
  log.set_echo(false);
  Resources res(d / "assets", log);
  res.set_wait_for_worker(true);
  const std::thread::id here = std::this_thread::get_id();
  std::vector<std::string> seen;
  std::atomic<int> worked{0};
  for (int i = 0; i < 3; ++i)
    res.run_on_worker(
        [&worked, here, i] {
          std::this_thread::sleep_for(std::chrono::milliseconds(i == 0 ? 50 : 0));
          if (std::this_thread::get_id() != here) ++worked;
        },
        [&seen, &worked, here, i] {
          seen.push_back(std::to_string(i) + (std::this_thread::get_id() == here ? " here" : " elsewhere") + " after " +
                         std::to_string(worked.load()));
        });
  EXPECT_TRUE(seen.empty()) << "nothing follows before a pump";
  res.pump();
  EXPECT_LT(seen.size(), 3u) << "no pump waits for the work, with fixed steps either";
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (seen.size() < 3 && std::chrono::steady_clock::now() < until) {
    res.pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(seen.size(), 3u);
  // In the order given, each on this thread after its own work (the worker may be further on).
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(seen[i].substr(0, 7), std::to_string(i) + " here ") << seen[i];
    EXPECT_GE(seen[i].back() - '0', i + 1) << seen[i];
  }
  res.pump();
  EXPECT_EQ(seen.size(), 3u) << "once";
}
