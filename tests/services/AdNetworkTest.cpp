#include "platform/AdNetwork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "support/TempDir.h"

using namespace std::chrono_literals;
using eng::AdMode;
using eng::AdNetwork;
using eng::AdRequest;
using eng::AdRequestRecord;

namespace {

constexpr auto kLimit = 20s;  // only ever reached when something is broken

// What the handlers saw, in order, with the thread each came from.
class Events {
 public:
  struct Event {
    std::string name, message;
    std::thread::id thread;
  };
  void add(std::string name, std::string message = {}) {
    {
      std::lock_guard lock(mutex_);
      events_.push_back({std::move(name), std::move(message), std::this_thread::get_id()});
    }
    changed_.notify_all();
  }
  // Waits for at least n events.
  std::vector<Event> wait_for(size_t n) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, kLimit, [&] { return events_.size() >= n; });
    return events_;
  }
  std::vector<Event> now() {
    std::lock_guard lock(mutex_);
    return events_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Event> events_;
};

AdNetwork::Config quick(AdMode mode = AdMode::Ok) {
  AdNetwork::Config c;
  c.mode = mode;
  c.init_delay = 1ms;
  c.load_delay = 1ms;
  return c;
}

class AdNetworkTest : public ::testing::Test {
 protected:
  AdNetworkTest() { log.set_echo(false); }
  eng::Log log;
  Events events;
  const std::thread::id main_thread = std::this_thread::get_id();

  std::shared_ptr<eng::BannerView> banner(AdNetwork& ads) {
    auto b = ads.create_banner("banner-unit", eng::AdSize::standard_banner(), eng::AdPosition::Bottom);
    b->set_on_loaded([this] { events.add("banner loaded"); });
    b->set_on_failed([this](const std::string& m) { events.add("banner failed", m); });
    return b;
  }
  std::shared_ptr<eng::InterstitialAd> interstitial(AdNetwork& ads) {
    auto i = ads.create_interstitial("interstitial-unit");
    i->set_on_loaded([this] { events.add("interstitial loaded"); });
    i->set_on_failed([this](const std::string& m) { events.add("interstitial failed", m); });
    i->set_on_closed([this] { events.add("interstitial closed"); });
    return i;
  }
};

TEST_F(AdNetworkTest, EveryEventComesFromTheNetworksOwnThread) {
  AdNetwork ads(log, quick());
  ads.initialize([this] { events.add("initialized"); });
  ASSERT_EQ(events.wait_for(1).size(), 1u);
  EXPECT_TRUE(ads.initialized());

  auto b = banner(ads);
  auto i = interstitial(ads);
  b->load(AdRequest::Builder().build());
  i->load(AdRequest::Builder().build());
  events.wait_for(3);
  EXPECT_TRUE(b->loaded());
  EXPECT_TRUE(b->visible());
  ASSERT_TRUE(i->is_loaded());
  ASSERT_TRUE(i->show());
  EXPECT_TRUE(i->showing());
  EXPECT_FALSE(i->is_loaded());  // one showing per load
  EXPECT_FALSE(i->show());
  ads.close_interstitial();  // as the player does
  const auto seen = events.wait_for(4);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[3].name, "interstitial closed");
  EXPECT_FALSE(i->showing());
  for (const auto& e : seen) {
    SCOPED_TRACE(e.name);
    EXPECT_NE(e.thread, main_thread);
    EXPECT_EQ(e.thread, ads.event_thread());
  }
}

TEST_F(AdNetworkTest, FailingAndOfflineModesFailEveryLoadWithAMessage) {
  for (AdMode mode : {AdMode::Fail, AdMode::Offline}) {
    SCOPED_TRACE(mode == AdMode::Fail ? "fail" : "offline");
    Events seen_here;
    AdNetwork ads(log, quick(mode));
    auto b = ads.create_banner("b", eng::AdSize::standard_banner(), eng::AdPosition::Bottom);
    auto i = ads.create_interstitial("i");
    b->set_on_loaded([&] { seen_here.add("loaded"); });
    b->set_on_failed([&](const std::string& m) { seen_here.add("failed", m); });
    i->set_on_loaded([&] { seen_here.add("loaded"); });
    i->set_on_failed([&](const std::string& m) { seen_here.add("failed", m); });
    for (size_t k = 1; k <= 3; ++k) {
      b->load(AdRequest::Builder().build());
      i->load(AdRequest::Builder().build());
      ASSERT_EQ(seen_here.wait_for(2 * k).size(), 2 * k);
    }
    ASSERT_TRUE(ads.wait_idle(kLimit));
    const auto seen = seen_here.now();
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& e : seen) {
      EXPECT_EQ(e.name, "failed");
      EXPECT_FALSE(e.message.empty());
      EXPECT_NE(e.thread, main_thread);
    }
    EXPECT_FALSE(b->loaded());
    EXPECT_FALSE(b->visible());
    EXPECT_FALSE(i->is_loaded());
    EXPECT_FALSE(i->show());

    // Back on the network, the next load works.
    ads.set_mode(AdMode::Ok);
    i->load(AdRequest::Builder().build());
    ASSERT_EQ(seen_here.wait_for(7).back().name, "loaded");
    EXPECT_TRUE(i->is_loaded());
  }
}

TEST_F(AdNetworkTest, RecordsEveryRequestWithItsTagAndExtras) {
  AdNetwork ads(log, quick(AdMode::Fail));  // failed loads are requests too
  auto b = banner(ads);
  auto i = interstitial(ads);
  b->load(AdRequest::Builder()
              .tag_for_child_directed_treatment(true)
              .add_extra("max_ad_content_rating", "G")
              .add_extra("npa", "1")
              .build());
  i->load(AdRequest::Builder().tag_for_child_directed_treatment(false).add_extra("max_ad_content_rating", "G").build());
  i->load(AdRequest::Builder().build());

  const auto r = ads.requests();
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].unit, AdRequestRecord::Unit::Banner);
  EXPECT_EQ(r[0].unit_id, "banner-unit");
  EXPECT_EQ(r[0].request.child_directed(), true);
  EXPECT_EQ(r[0].request.extras(), (std::map<std::string, std::string>{{"max_ad_content_rating", "G"}, {"npa", "1"}}));

  EXPECT_EQ(r[1].unit, AdRequestRecord::Unit::Interstitial);
  EXPECT_EQ(r[1].unit_id, "interstitial-unit");
  EXPECT_EQ(r[1].request.child_directed(), false);
  EXPECT_EQ(r[1].request.extra("max_ad_content_rating"), "G");
  EXPECT_EQ(r[1].request.extra("npa"), std::nullopt);

  EXPECT_EQ(r[2].request.child_directed(), std::nullopt);  // never tagged
  EXPECT_TRUE(r[2].request.extras().empty());
}

TEST_F(AdNetworkTest, ADestroyedUnitRaisesNoMoreEvents) {
  AdNetwork::Config slow = quick();
  slow.load_delay = 50ms;
  AdNetwork ads(log, slow);
  auto b = banner(ads);
  auto i = interstitial(ads);
  b->load(AdRequest::Builder().build());
  i->load(AdRequest::Builder().build());
  b->destroy();
  i->destroy();
  ASSERT_TRUE(ads.wait_idle(kLimit));
  EXPECT_TRUE(events.now().empty());
  EXPECT_FALSE(b->visible());
  EXPECT_FALSE(i->show());
}

// The game's banner acts inside its events: it reads the height, hides or shows the view, and
// after a failure throws the view away; none of that may deadlock or raise another event.
TEST_F(AdNetworkTest, HandlersMayUseTheirOwnUnitInsideTheEvent) {
  AdNetwork ads(log, quick());
  auto b = ads.create_banner("b", eng::AdSize::standard_banner(), eng::AdPosition::Bottom);
  float height = 0;
  b->set_on_loaded([&] {
    height = b->height_in_pixels();
    b->hide();
    b->show();
    events.add("loaded");
  });
  b->set_on_failed([&](const std::string&) {
    b->destroy();
    events.add("failed");
  });
  b->load(AdRequest::Builder().build());
  ASSERT_EQ(events.wait_for(1).size(), 1u);
  EXPECT_GT(height, 0);
  EXPECT_TRUE(b->visible());

  ads.set_mode(AdMode::Offline);
  b->load(AdRequest::Builder().build());
  ASSERT_EQ(events.wait_for(2).size(), 2u);
  EXPECT_FALSE(b->visible());
  b->load(AdRequest::Builder().build());  // destroyed: nothing more comes
  ASSERT_TRUE(ads.wait_idle(kLimit));
  EXPECT_EQ(events.now().size(), 2u);
}

TEST_F(AdNetworkTest, ANewerLoadReplacesOneStillUnderway) {
  AdNetwork::Config slow = quick();
  slow.load_delay = 30ms;
  AdNetwork ads(log, slow);
  auto i = interstitial(ads);
  i->load(AdRequest::Builder().build());
  i->load(AdRequest::Builder().build());
  ASSERT_TRUE(ads.wait_idle(kLimit));
  EXPECT_EQ(events.now().size(), 1u);
  EXPECT_EQ(ads.requests().size(), 2u);
}

// ---------------------------------------------------------------- on the engine's clock

constexpr double kFrame = 1.0 / 60;

struct EngineRun {
  testing_support::TempDir dir;
  std::unique_ptr<eng::Engine> engine;
  explicit EngineRun(bool fixed_steps) {
    eng::EngineOptions o;
    o.data_dir = o.prefs_dir = dir.sub("data");
    o.assets_dir = dir.sub("assets");  // no house pictures: plain colours
    o.log_to_stderr = false;
    o.screen = {720, 1280};
    o.fixed_steps = fixed_steps;
    engine = std::make_unique<eng::Engine>(o);
    engine->add_scene({"empty", [](eng::Engine&) {}, {}});
    engine->start_scene(0);
  }
  ~EngineRun() { engine->shutdown(); }
};

// The frames at which one run's answers came.
struct Answers {
  long long initialized = -1, banner = -1, interstitial = -1, closed = -1;
  bool operator==(const Answers&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Answers& a) {
  return os << "initialized " << a.initialized << ", banner " << a.banner << ", interstitial " << a.interstitial
            << ", closed " << a.closed;
}

// A fixed-step run with the network's own delays: it initialises, its handler asks for a
// banner and an interstitial, the interstitial shows once loaded and is closed a frame later.
// Each frame takes `wall` of real time besides its work.
Answers play(std::chrono::milliseconds wall) {
  EngineRun run(true);
  eng::Log log;
  log.set_echo(false);
  AdNetwork ads(log, AdNetwork::Config{}, run.engine.get());
  auto banner = ads.create_banner("b", eng::AdSize::standard_banner(), eng::AdPosition::Bottom);
  auto inter = ads.create_interstitial("i");

  std::atomic<long long> frame{0}, initialized{-1}, banner_at{-1}, inter_at{-1}, closed_at{-1};
  std::atomic<bool> foreign_thread{false};
  auto seen = [&](std::atomic<long long>& slot) {
    if (std::this_thread::get_id() != ads.event_thread()) foreign_thread = true;
    slot = frame.load();
  };
  banner->set_on_loaded([&] { seen(banner_at); });
  inter->set_on_loaded([&] { seen(inter_at); });
  inter->set_on_closed([&] { seen(closed_at); });
  ads.initialize([&] {
    seen(initialized);
    banner->load(AdRequest::Builder().build());
    inter->load(AdRequest::Builder().build());
  });
  bool close_asked = false;
  for (int i = 1; i <= 90; ++i) {
    frame = i;
    run.engine->step(kFrame);
    if (inter->is_loaded()) {
      EXPECT_TRUE(inter->show());
    } else if (inter->showing() && !close_asked) {
      ads.close_interstitial();
      close_asked = true;
    }
    std::this_thread::sleep_for(wall);
  }
  EXPECT_FALSE(foreign_thread) << "an event came from another thread than the network's";
  return {initialized, banner_at, inter_at, closed_at};
}

// A run on fixed steps gets every answer at the frame that game time says, however long its
// frames take on the wall clock: 500 ms to initialise is frame 30 at 60 frames a second, a
// load asked for then takes 500 ms more (frame 60), and the close asked after the frame that
// showed the ad comes with the frame after that.
TEST(AdNetworkOnTheEngineClock, AFixedStepRunGetsEveryAnswerAtTheSameFrame) {
  const Answers expected{30, 60, 60, 62};
  EXPECT_EQ(play(0ms), expected);
  EXPECT_EQ(play(25ms), expected) << "frames four times slower on the wall clock";
}

TEST(AdNetworkOnTheEngineClock, AWindowAnswersOnRealTimeAndFixedStepsOnlyWithFrames) {
  for (bool fixed_steps : {false, true}) {
    SCOPED_TRACE(fixed_steps ? "fixed steps" : "window");
    EngineRun run(fixed_steps);
    eng::Log log;
    log.set_echo(false);
    Events events;
    AdNetwork ads(log, quick(), run.engine.get());
    ads.initialize([&] { events.add("initialized"); });
    if (!fixed_steps) {
      // No frame at all: real time alone brings the answer.
      EXPECT_EQ(events.wait_for(1).size(), 1u);
      continue;
    }
    EXPECT_FALSE(ads.wait_idle(300ms)) << "the answer waits for its frame";
    EXPECT_TRUE(events.now().empty());
    run.engine->step(kFrame);
    EXPECT_EQ(events.now().size(), 1u) << "the frame raised it before it ended";
  }
}

}  // namespace
