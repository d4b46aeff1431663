/*
 * Starts the ad network and brings its answers back into the game's frame loop. Initialize hands
 * the network a callback that only posts to the shared event queue; every_frame runs what was
 * posted, and that reaches Initialized, which makes the first requests for the banner and the
 * interstitial.
 */
#include "ads/AdMob.h"

#include "ads/AdBanner.h"
#include "ads/AdEvents.h"
#include "ads/AdInterstitial.h"
#include "core/GameManager.h"
#include "core/PlayerAge.h"
#include "platform/AdNetwork.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Services.h"

namespace game {

AdMob::AdMob() : events_(std::make_shared<AdEvents>()) {}
AdMob::~AdMob() = default;

AdBanner* AdMob::Banner() { return Instance() ? Instance()->banner : nullptr; }
AdInterstitial* AdMob::Interstitial() { return Instance() ? Instance()->interstitial : nullptr; }
std::shared_ptr<AdEvents> AdMob::Events() { return Instance() ? Instance()->events_ : nullptr; }

void AdMob::Initialize() {
  if (IsInitialized) return;
  if (Off) {
    // IsInitialized stays false on this path, so a repeated call gets here again; off_said_ keeps
    // the message to one.
    if (!off_said_) engine().log().info("Ads are off: no banner and no full-screen ad in this run");
    off_said_ = true;
    return;
  }
  // The first move from the hub after start may already show an interstitial.
  clicksForAd = clicksForInterstitialAd;
  engine().log().info("AdMob initializing...");
  engine().log().info(std::string("Internet Reachability: ") + (engine().app().reachable ? "True" : "False"));
  eng::AdNetwork* network = engine().ads();
  if (!network) {
    engine().log().warning("There is no ad network; the game runs without ads");
    return;
  }
  // The callback holds its own share of the queue, so a late answer still finds it; `this` is used
  // only inside the posted step.
  network->initialize([events = events_, this] { events->post([this] { Initialized(); }); });
}

void AdMob::Initialized() {
  engine().log().info("AdMob initialized");
  if (banner) banner->Request();
  if (interstitial) interstitial->Request();
  IsInitialized = true;
}

eng::AdRequest AdMob::GetAdRequest() {
  const bool underage = PlayerAge::IsUnderage;
  // Without a settings record nothing says the player agreed.
  const auto* gm = GameManager::instance;
  const bool consent = gm && gm->Settings && gm->Settings->PersonalizedAds();
  eng::AdRequest::Builder request;
  request.tag_for_child_directed_treatment(underage);
  request.add_extra("max_ad_content_rating", "G");
  // Consent does not override age: an underage player gets "npa" whatever the settings say.
  if (underage || !consent) request.add_extra("npa", "1");
  return request.build();
}

void AdMob::every_frame() {
  if (!duplicate_) events_->run_posted();
}

void AdMob::destroyed() { AdHooks::Disconnect(*this); }

void AdMob::ShowInterstitialIfDue() {
  // With the default pace of 5, Initialize presets the counter to 5, so 5 >= 5 holds at once. The
  // counter is read here, not reset.
  if (!Off && EnoughClicksForInterstitialAd() && interstitial) interstitial->Show();
}

void AdMob::SetBannerHidden(bool hidden) {
  if (banner) banner->WriteHidden(hidden);
}

}  // namespace game
