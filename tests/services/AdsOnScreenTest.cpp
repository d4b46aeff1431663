// The ad stand-in inside a running engine: what the screen shows, and where taps and the
// back key go while an ad is up.
#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>

#include "platform/AdNetwork.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Log.h"
#include "platform/headless/Headless.h"
#include "support/TempDir.h"

using namespace std::chrono_literals;
using eng::Color32;
using eng::Vec2;

namespace {

class BackWatcher : public eng::Component {
 public:
  bool* saw = nullptr;
  void every_frame() override {
    if (engine().back_pressed()) *saw = true;
  }
};

// Counts the events the network raised; waited for with a condition variable.
class Counter {
 public:
  void add() {
    {
      std::lock_guard lock(m_);
      ++n_;
    }
    cv_.notify_all();
  }
  bool wait_for(int n) {
    std::unique_lock lock(m_);
    return cv_.wait_for(lock, 20s, [&] { return n_ >= n; });
  }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  int n_ = 0;
};

constexpr Color32 kGame{0, 128, 0, 255};
constexpr Color32 kBanner{236, 120, 160, 255};        // the plain house banner
constexpr Color32 kInterstitial{150, 120, 210, 255};  // the plain house interstitial

class AdsOnScreen : public ::testing::Test {
 protected:
  testing_support::TempDir tmp;
  std::unique_ptr<eng::Engine> engine;
  std::unique_ptr<eng::Headless> headless;
  std::unique_ptr<eng::AdNetwork> ads;
  int game_clicks = 0;
  bool game_saw_back = false;

  void SetUp() override {
    eng::EngineOptions o;
    std::filesystem::create_directories(tmp / "data");
    std::filesystem::create_directories(tmp / "assets");  // no house-ad pictures in it
    o.data_dir = o.prefs_dir = tmp / "data";
    o.assets_dir = tmp / "assets";
    o.log_to_stderr = false;
    o.screen = {720, 1280};
    engine = std::make_unique<eng::Engine>(o);
    headless = std::make_unique<eng::Headless>(*engine);
    ASSERT_TRUE(headless->renderer()) << "no software renderer";

    eng::AdNetwork::Config c;
    c.init_delay = c.load_delay = 1ms;
    ads = std::make_unique<eng::AdNetwork>(engine->log(), c, engine.get());

    // The game: one button over the whole screen, and something that watches the back key.
    engine->add_scene({"game",
                       [this](eng::Engine& e) {
                         eng::Object& canvas = e.create_object("Canvas");
                         canvas.add<eng::Canvas>();
                         canvas.add<eng::InputReceiver>();
                         eng::Object& under = canvas.add_child("Under");
                         auto& r = under.rect();
                         r.anchor_min = {0, 0};
                         r.anchor_max = {1, 1};
                         r.size_delta = {0, 0};
                         under.add<eng::Image>().color = {0, 128 / 255.f, 0, 1};
                         under.add<eng::Button>().add_listener([this] { ++game_clicks; });
                         under.add<BackWatcher>().saw = &game_saw_back;
                       },
                       {}});
    engine->start_scene(0);
    engine->step(1.0 / 60);
  }

  void TearDown() override {
    ads.reset();
    if (engine) engine->shutdown();
  }

  std::unique_ptr<eng::Texture> frame() {
    headless->step();
    return headless->read_frame();
  }

  void tap(Vec2 p) {  // screen pixels, origin lower-left
    engine->pointer_move(p);
    engine->pointer_down(p);
    engine->step(1.0 / 60);
    engine->pointer_up();
    engine->step(1.0 / 60);
  }
};

TEST_F(AdsOnScreen, TheBannerDrawsAtTheBottomAtItsReportedHeightAndKeepsTapsFromTheGame) {
  Counter loaded;
  auto banner = ads->create_banner("b", eng::AdSize::standard_banner(), eng::AdPosition::Bottom);
  banner->set_on_loaded([&] { loaded.add(); });
  banner->load(eng::AdRequest::Builder().build());
  engine->step(1.0 / 60);  // the engine's clock: the answer comes with the next frame
  ASSERT_TRUE(loaded.wait_for(1));
  EXPECT_TRUE(engine->log().contains("House ad picture Ads/Banner is missing"));

  // 50 dp on a 720-pixel-wide screen: 640 x 100 pixels, centred.
  const int h = static_cast<int>(banner->height_in_pixels());
  ASSERT_EQ(h, 100);
  auto f = frame();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->pixel(360, 0), kBanner);
  EXPECT_EQ(f->pixel(360, h - 1), kBanner);
  EXPECT_EQ(f->pixel(360, h), kGame);
  EXPECT_EQ(f->pixel(40, 50), kBanner);
  EXPECT_EQ(f->pixel(39, 50), kGame);
  EXPECT_EQ(f->pixel(360, 640), kGame);

  tap({360, 50});
  EXPECT_EQ(game_clicks, 0);
  tap({360, 640});
  EXPECT_EQ(game_clicks, 1);

  banner->hide();
  EXPECT_EQ(frame()->pixel(360, 50), kGame);
  tap({360, 50});
  EXPECT_EQ(game_clicks, 2);  // a hidden banner takes no taps either
  banner->show();
  EXPECT_EQ(frame()->pixel(360, 50), kBanner);

  // Kept across scene loads.
  engine->load_scene(0);
  EXPECT_EQ(frame()->pixel(360, 50), kBanner);

  banner->destroy();
  EXPECT_EQ(frame()->pixel(360, 50), kGame);
}

TEST_F(AdsOnScreen, TheInterstitialCoversTheScreenUntilClosedByItsCloseBoxOrTheBackKey) {
  Counter loaded, closed;
  std::thread::id closed_on;
  auto ad = ads->create_interstitial("i");
  ad->set_on_loaded([&] { loaded.add(); });
  ad->set_on_closed([&] {
    closed_on = std::this_thread::get_id();
    closed.add();
  });
  ad->load(eng::AdRequest::Builder().build());
  engine->step(1.0 / 60);
  ASSERT_TRUE(loaded.wait_for(1));
  ASSERT_TRUE(ad->show());

  auto f = frame();
  EXPECT_EQ(f->pixel(360, 640), kInterstitial);
  EXPECT_EQ(f->pixel(5, 5), kInterstitial);
  // The close box sits in the top right corner: light cross on a dark disc.
  const Color32 cross = f->pixel(665, 1225);
  EXPECT_GT(cross.r, 200);
  EXPECT_NE(f->pixel(650, 1240), kInterstitial);

  tap({360, 640});
  EXPECT_EQ(game_clicks, 0);
  EXPECT_TRUE(ad->showing());

  tap({665, 1225});
  ASSERT_TRUE(closed.wait_for(1));
  EXPECT_NE(closed_on, std::this_thread::get_id());
  EXPECT_FALSE(ad->showing());
  EXPECT_EQ(game_clicks, 0);
  EXPECT_EQ(frame()->pixel(360, 640), kGame);

  // Again, closed by the back key this time; the game beneath never sees that key.
  ad->load(eng::AdRequest::Builder().build());
  engine->step(1.0 / 60);
  ASSERT_TRUE(loaded.wait_for(2));
  ASSERT_TRUE(ad->show());
  engine->step(1.0 / 60);
  engine->back_key();
  engine->step(1.0 / 60);
  ASSERT_TRUE(closed.wait_for(2));
  EXPECT_FALSE(game_saw_back);
  engine->back_key();
  engine->step(1.0 / 60);
  EXPECT_TRUE(game_saw_back);
}

// The close box lies over the scene's corner: the second tap of a double tap on it, or any
// tap in the next 0.4 s, is dropped; after that the game has its taps again. A tap on the ad
// itself is counted in the log and neither closes it nor reaches the game.
TEST_F(AdsOnScreen, TheAdTakesTapsOnItsPictureAndKeepsTheScreenForAMomentAfterItCloses) {
  Counter loaded;
  auto ad = ads->create_interstitial("i");
  ad->set_on_loaded([&] { loaded.add(); });
  ad->load(eng::AdRequest::Builder().build());
  engine->step(1.0 / 60);
  ASSERT_TRUE(loaded.wait_for(1));
  ASSERT_TRUE(ad->show());
  engine->step(1.0 / 60);

  tap({360, 640});
  EXPECT_EQ(engine->log().count("Interstitial ad tapped"), 1u);
  EXPECT_TRUE(ad->showing());
  EXPECT_EQ(game_clicks, 0);

  tap({665, 1225});
  EXPECT_FALSE(ad->showing());
  const double closed_at = engine->time();
  tap({665, 1225});  // the double tap's second half, where the scene's button is
  EXPECT_EQ(game_clicks, 0);
  while (engine->time() < closed_at + 0.35) engine->step(1.0 / 60);
  tap({360, 640});
  EXPECT_EQ(game_clicks, 0) << "still within 0.4 s of the close";
  EXPECT_EQ(engine->log().count("Interstitial ad tapped"), 1u) << "the ad is gone; nothing counts";
  while (engine->time() < closed_at + 0.4) engine->step(1.0 / 60);
  tap({665, 1225});
  EXPECT_EQ(game_clicks, 1);
  tap({360, 640});
  EXPECT_EQ(game_clicks, 2);
}

}  // namespace
