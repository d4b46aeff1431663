/*
 * Keeps one full-screen ad requested, shows it on demand and tells the waiting caller when the
 * showing is over. Network callbacks are posted to the shared event queue, where they only log or
 * raise flags; the per-frame step turns a flag into a coroutine that requests the next ad. A
 * showing that cannot happen ends through the same Close as one the player closed, so a caller
 * should set OnInterstitialClose before Show.
 */
#include "ads/AdInterstitial.h"

#include <stdexcept>

#include "ads/AdEvents.h"
#include "ads/AdMob.h"
#include "core/LinksManager.h"
#include "platform/AdNetwork.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace game {

AdInterstitial::AdInterstitial()
    : ShowAd([](eng::InterstitialAd& a) {
        // Turns a refusal into an exception, so Show handles it in its catch block and still calls
        // Close.
        if (!a.show()) throw std::runtime_error("the ad network did not show it");
      }) {}

std::string AdInterstitial::UnitId() const {
  const LinksManager* links = LinksManager::instance;
  if (!links || links->isTesting) return adTestId;
  return adUnitId.empty() ? links->InterstitialId : adUnitId;
}

void AdInterstitial::Request() {
  // During the pause after a failed load the current ad is left alone; Timeout makes the request
  // itself when the pause ends.
  if (onTimeout) return;
  DestroyAd();
  engine().log().info("Requesting interstitial ad...");
  eng::AdNetwork* network = engine().ads();
  std::shared_ptr<AdEvents> events = AdMob::Events();
  if (!network || !events) return;
  ad = network->create_interstitial(UnitId());
  const eng::InterstitialAd* current = ad.get();
  auto on_main = [events, this, current](std::function<void()> fn) {
    events->post([this, current, fn = std::move(fn)] {
      // Drops an event whose ad has been replaced or destroyed by the time the queue runs.
      if (ad.get() == current) fn();
    });
  };
  ad->set_on_loaded([this, on_main] { on_main([this] { engine().log().info("Loaded interstitial ad"); }); });
  ad->set_on_failed([this, on_main](const std::string& message) {
    on_main([this, message] {
      engine().log().info("Failed to load interstitial ad (" + message + ")");
      flagTimeout = true;
    });
  });
  ad->set_on_closed([this, on_main] {
    on_main([this] {
      engine().log().info("Closed interstitial ad");
      flagClose = true;
    });
  });
  ad->load(AdMob::GetAdRequest());
}

void AdInterstitial::every_frame() {
  if (flagClose) start(AfterClose());
  if (flagTimeout) start(Timeout());
}

eng::Routine AdInterstitial::AfterClose() {
  // Cleared before the wait, or every_frame would start this routine again during the three
  // frames.
  flagClose = false;
  co_await eng::wait_frames(3);
  Request();
  Close();
}

eng::Routine AdInterstitial::Timeout() {
  flagTimeout = false;
  engine().log().info("Timing out interstitial ad...");
  onTimeout = true;
  co_await wait_seconds(timeoutSeconds);
  engine().log().info("Finish timeout for interstitial ad");
  onTimeout = false;
  Request();
}

void AdInterstitial::Show() {
  if (ad && ad->is_loaded()) {
    // A failure here ends the showing, and the scene change that asked goes on.
    try {
      engine().log().info("Showing interstitial ad");
      // Comes before the showing, so a failed attempt resets the clicks as well.
      AdMob::ResetClicksForAd();
      ShowAd(*ad);
    } catch (const std::exception& e) {
      engine().log().error(std::string("The interstitial ad could not show: ") + e.what());
      Close();
    }
    return;
  }
  engine().log().info("No interstitial ad to show");
  Close();
}

void AdInterstitial::Close() {
  if (!OnInterstitialClose) return;
  // Emptied before the call, so the callback can set a new one without losing it, and a second
  // Close does nothing.
  auto fn = std::exchange(OnInterstitialClose, nullptr);
  fn();
}

void AdInterstitial::DestroyAd() {
  if (!ad) return;
  ad->destroy();
  ad.reset();
}

void AdInterstitial::application_quit() { DestroyAd(); }
void AdInterstitial::destroyed() { DestroyAd(); }

}  // namespace game
