// The ad service and its two units on the ad stand-in: the requests by age and consent, the
// click counter, the banner's retries and its hidden flag, and the interstitial's flow.
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "ads/AdBanner.h"
#include "ads/AdInterstitial.h"
#include "ads/AdMob.h"
#include "core/CoverLsManager.h"
#include "core/GameManager.h"
#include "core/Scenes.h"
#include "platform/AdNetwork.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "popups/AgeData.h"
#include "popups/PopUpManager.h"
#include "support/TestGame.h"

using namespace testing_support;
using namespace game;

namespace {

// The mode has to be set before g.start(), and a later change goes through g.ads->set_mode, as the
// banner retry test does. start() already spends 0.05 s, so the waits in the tests count from
// there: a g.run(1.05) after it ends about 1.1 s into the run.
struct Ads : ::testing::Test {
  TestGame g;
  void start(eng::AdMode mode = eng::AdMode::Ok) {
    g.ad_mode = mode;
    g.start();
    g.run(0.05);
  }
  // Goes from the hub's cover to its level page; the 2.2 s let the move between them end before a
  // level is tapped.
  void to_levels() {
    g.tap("Play");
    g.run(2.2);
  }
  size_t count(const std::string& line) { return g.engine->log().count(line); }
  // Asks the engine's objects rather than AdMob, so it tells what is on the screen whatever the
  // units' own state says.
  bool interstitial_showing() { return g.engine->find("AdInterstitialView") != nullptr; }
};

}  // namespace

TEST(AdRequests, AgeAndConsentDecideTheTagAndTheExtras) {
  const struct {
    bool underage, consent;
    // The expected tag follows the age alone: consent changes it in neither pair of rows.
    bool tag;
    // Expected whenever the player is underage or has not consented. The row {true, true} shows
    // that consent does not lift it for an underage player.
    bool npa;
  } cases[] = {
      {false, true, false, false}, {false, false, false, true}, {true, true, true, true}, {true, false, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.underage ? "underage" : "adult") + (c.consent ? ", consent" : ", no consent"));
    TestGame g;
    g.start();
    g.run(0.05);
    // Both values change after the start, so the request has to read them when it is built.
    AgeData::IsUnderage = c.underage;
    GameManager::instance->Settings->SetPersonalizedAds(c.consent);
    const eng::AdRequest r = AdMob::GetAdRequest();
    EXPECT_EQ(r.child_directed(), c.tag);
    EXPECT_EQ(r.extra("max_ad_content_rating"), "G") << "for every player";
    // Where personalized ads are allowed the key must be absent altogether, not present with
    // another value.
    EXPECT_EQ(r.extra("npa"), c.npa ? std::optional<std::string>("1") : std::nullopt);
    EXPECT_EQ(r.extra_keys().front(), "max_ad_content_rating");
  }
}

TEST_F(Ads, StartingLogsTheReachabilityAndBothUnitsRequestOnTheMainThread) {
  g.adult = false;
  start();
  EXPECT_EQ(count("AdMob initializing..."), 0u) << "not before the age is known";
  // Cancelling the age question counts as underage, which is why the banner request logged below
  // is child-directed with npa=1.
  g.tap("CancelBtn");
  EXPECT_EQ(AdMob::clicksForAd, 5) << "the first move from the hub may show an interstitial";
  EXPECT_TRUE(g.engine->log().contains("Internet Reachability: True"));
  // The two waits bracket the initialization: not done 0.4 s after the answer, done by 0.6 s, with
  // both units' requests already made.
  g.run(0.4);
  EXPECT_FALSE(AdMob::IsInitialized);
  g.run(0.2);
  EXPECT_TRUE(AdMob::IsInitialized);
  const auto r = g.ads->requests();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].unit, eng::AdRequestRecord::Unit::Banner);
  EXPECT_EQ(r[0].unit_id, "ca-app-pub-3940256099942544/6300978111") << "the test units serve";
  EXPECT_EQ(r[1].unit_id, "ca-app-pub-3940256099942544/1033173712");
  EXPECT_TRUE(
      g.engine->log().contains("Ad request: banner id=ca-app-pub-3940256099942544/6300978111 "
                               "child_directed=true extras=max_ad_content_rating=G,npa=1"));
  // Each event's work ran on this thread, never on the network's.
  std::thread::id ran_on;
  AdInterstitial::OnInterstitialClose = [&] { ran_on = std::this_thread::get_id(); };
  g.run(0.6);
  to_levels();
  // The counter has stood at 5 since the start, so this first level brings the interstitial
  // without any counted action; 1.6 s outlast the 1.5 s wait before it shows.
  g.tap("Level3");
  g.run(1.6);
  ASSERT_TRUE(interstitial_showing());
  g.tap("AdInterstitialClose");
  g.run(0.1);
  EXPECT_EQ(ran_on, std::this_thread::get_id());
  EXPECT_NE(ran_on, g.ads->event_thread());
}

TEST_F(Ads, TheBannerRetriesSixSecondsAfterEveryFailureOnePauseAtATime) {
  start(eng::AdMode::Fail);
  // About half a second goes to the initialization and half to the load, so the first failure has
  // just arrived by now.
  g.run(1.05);
  EXPECT_EQ(count("Failed to load banner ad: No fill"), 1u);
  EXPECT_EQ(count("Timing out banner..."), 1u);
  EXPECT_EQ(count("Requesting banner ad..."), 1u);
  AdMob::Banner()->Request();
  EXPECT_EQ(count("Requesting banner ad..."), 1u) << "no request during the pause";
  // Stops just short of the six-second pause; the next 0.1 s carries it over the end, where the
  // second request goes out at once.
  g.run(5.9);
  EXPECT_EQ(count("Finish timeout for banner"), 0u);
  g.run(0.1);
  EXPECT_EQ(count("Finish timeout for banner"), 1u);
  EXPECT_EQ(count("Requesting banner ad..."), 2u);
  g.run(0.55);
  EXPECT_EQ(count("Failed to load banner ad: No fill"), 2u);
  EXPECT_EQ(count("Timing out banner..."), 2u);
  // The interstitial the same way, through its flag.
  EXPECT_EQ(count("Failed to load interstitial ad (No fill)"), 2u);
  EXPECT_EQ(count("Timing out interstitial ad..."), 2u);
  EXPECT_EQ(count("Finish timeout for interstitial ad"), 1u);
  // Back on the network, the next try loads and the banner shows on its black bar.
  g.ads->set_mode(eng::AdMode::Ok);
  // Covers what is left of the second six-second pause and the half second the load takes.
  g.run(6.6);
  EXPECT_EQ(count("Loaded banner ad"), 1u);
  // The strip is 10 pixels taller than the ad: an ad of 100 pixels would give a bannerHeight of
  // 110.
  EXPECT_EQ(AdBanner::bannerHeight, AdMob::Banner()->ad->height_in_pixels() + 10);
  EXPECT_TRUE(AdMob::Banner()->ad->visible());
}

TEST_F(Ads, OfflineLoadsFailWithTheNetworksMessage) {
  start(eng::AdMode::Offline);
  g.run(1.05);
  EXPECT_TRUE(g.engine->log().contains("Failed to load banner ad: Network unavailable"));
  EXPECT_TRUE(g.engine->log().contains("Failed to load interstitial ad (Network unavailable)"));
}

TEST_F(Ads, HiddenIsIgnoredBeforeTheViewAndKeptFromTheRequestToTheLoad) {
  g.adult = false;
  start();
  g.tap("CancelBtn");
  AdBanner::SetHidden(true);  // no view yet: not kept
  EXPECT_FALSE(AdBanner::Hidden());
  g.run(0.55);
  // By now the view exists but its load is still running, the state between the two halves of this
  // test.
  ASSERT_TRUE(AdMob::Banner()->ad);
  EXPECT_FALSE(AdMob::Banner()->ad->loaded());
  g.run(0.5);
  EXPECT_TRUE(AdMob::Banner()->ad->visible()) << "shown when it first loads";

  // A pop-up opened between the request and the load keeps the new banner hidden.
  AdMob::Banner()->Request();
  PopUpManager::instance->ActivatePanel(PopUpManager::PopUp::Settings);
  g.run(0.6);
  // The second load has to be complete here, or the banner would be invisible merely for not
  // having arrived.
  EXPECT_EQ(count("Loaded banner ad"), 2u);
  EXPECT_TRUE(AdBanner::Hidden());
  EXPECT_FALSE(AdMob::Banner()->ad->visible());
  PopUpManager::instance->ClosePanel(true);
  EXPECT_TRUE(AdMob::Banner()->ad->visible());
}

TEST_F(Ads, FiveCountedActionsBringTheInterstitialAndItIsAskedForAgainThreeFramesAfterItCloses) {
  start();
  g.run(1.1);
  to_levels();
  int closes = 0;
  AdInterstitial::OnInterstitialClose = [&] { ++closes; };
  g.tap("Level1");
  g.run(1.45);
  EXPECT_FALSE(interstitial_showing()) << "after the 1.5 s wait";
  g.run(0.1);
  ASSERT_TRUE(interstitial_showing());
  // Showing the ad starts the count again from 0, so the next one needs five new actions.
  EXPECT_EQ(AdMob::clicksForAd, 0);
  EXPECT_EQ(count("Showing interstitial ad"), 1u);
  g.run(1);
  EXPECT_EQ(g.engine->active_scene_index(), kMakeup) << "the scene loads beneath it";
  const size_t requests = count("Requesting interstitial ad...");
  g.ads->close_interstitial();
  // Single frames from here: the first handles the close, the second and third request nothing,
  // and the fourth sends the new request.
  g.engine->step(1.0 / 60);
  EXPECT_EQ(count("Closed interstitial ad"), 1u);
  g.engine->step(1.0 / 60);
  g.engine->step(1.0 / 60);
  EXPECT_EQ(count("Requesting interstitial ad..."), requests);
  g.engine->step(1.0 / 60);
  EXPECT_EQ(count("Requesting interstitial ad..."), requests + 1) << "three frames after the close";
  EXPECT_EQ(closes, 1);
  g.run(2);  // loaded again

  // Back to the hub (one counted action), three more: four in all, no interstitial.
  g.tap("Done");
  g.run(2.5);
  // Level3 finds the count at 4, too few, and leaves it there. Were it reset, the next "Done"
  // would make 1 instead of 5 and Level4 would show nothing.
  for (int i = 0; i < 3; ++i) AdMob::AddClickForAd();
  g.tap("Level3");
  g.run(1.6);
  EXPECT_FALSE(interstitial_showing());
  EXPECT_EQ(count("Showing interstitial ad"), 1u);
  g.run(1.5);
  g.tap("Done");  // five
  g.run(2.5);
  g.tap("Level4");
  g.run(1.6);
  EXPECT_TRUE(interstitial_showing());
  EXPECT_EQ(count("Showing interstitial ad"), 2u);
}

TEST_F(Ads, NothingLoadedOrAThrowingShowEndsTheShowingAndTheSceneStillLoads) {
  start();
  g.run(0.5);  // requested, still loading
  ASSERT_TRUE(AdMob::Interstitial()->ad);
  ASSERT_FALSE(AdMob::Interstitial()->ad->is_loaded());
  int closes = 0;
  AdInterstitial::OnInterstitialClose = [&] { ++closes; };
  AdMob::clicksForAd = 5;
  // With nothing loaded the close callback still runs, so whatever waits for it goes on, and the
  // count is kept since no ad was seen.
  AdMob::Interstitial()->Show();
  EXPECT_EQ(count("No interstitial ad to show"), 1u);
  EXPECT_EQ(AdMob::clicksForAd, 5) << "the next move from the hub tries again";
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(AdInterstitial::OnInterstitialClose) << "one-shot";

  to_levels();
  ASSERT_TRUE(AdMob::Interstitial()->ad->is_loaded());
  // Replaces the step that puts the ad on the screen. The exception must end inside the unit,
  // which logs its text and runs the close callback as after a real close.
  AdMob::Interstitial()->ShowAd = [](eng::InterstitialAd&) { throw std::runtime_error("the ad view broke"); };
  // Set anew because the first showing cleared it.
  AdInterstitial::OnInterstitialClose = [&] { ++closes; };
  g.tap("Level5");
  g.run(1.6);
  EXPECT_TRUE(g.engine->log().contains("The interstitial ad could not show: the ad view broke"));
  EXPECT_EQ(closes, 2);
  g.run(1.5);
  EXPECT_EQ(g.engine->active_scene_index(), kNails) << "the change went on";
}

TEST_F(Ads, QuittingDestroysBothAds) {
  start();
  g.run(1.1);
  // Both ads are taken before the quit because the banner unit lets go of its own afterwards, as
  // the last check shows; through these copies their state can still be read.
  auto banner = AdMob::Banner()->ad;
  auto inter = AdMob::Interstitial()->ad;
  ASSERT_TRUE(banner && banner->visible() && inter && inter->is_loaded());
  g.engine->quit();
  EXPECT_FALSE(banner->visible());
  EXPECT_FALSE(inter->is_loaded());
  EXPECT_FALSE(AdMob::Banner()->ad);
}

// The close box lies over the activity's "Done": the second tap of a double tap on it closes
// nothing more and leaves nothing, and a moment later "Done" answers as ever.
TEST_F(Ads, ADoubleTapOnTheInterstitialsCloseBoxStaysInTheActivity) {
  start();
  g.run(1.1);
  to_levels();
  g.tap("Level2");
  g.run(1.6);
  ASSERT_TRUE(interstitial_showing());
  // The activity loads beneath the open ad, so "Done" already exists under the close box when the
  // box is tapped.
  g.run(1.5);
  ASSERT_EQ(g.engine->active_scene_index(), kDressupMireasa);
  ASSERT_TRUE(g.engine->find("Done"));
  g.tap("AdInterstitialClose");
  EXPECT_FALSE(AdMob::Interstitial()->ad->showing());
  // No time is run between the two taps, which makes this the second half of a double tap.
  g.tap("Done");
  // As long as the move to the hub takes after the last tap below, so still being in the activity
  // means the tap was dropped, not that the change is slow.
  g.run(2.5);
  EXPECT_EQ(g.engine->active_scene_index(), kDressupMireasa) << "the second tap was dropped";
  g.tap("Done");
  g.run(2.5);
  EXPECT_EQ(g.engine->active_scene_index(), kHub);
}
