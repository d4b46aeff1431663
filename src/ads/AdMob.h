#pragma once
#include <memory>

#include "core/AdHooks.h"
#include "core/Singleton.h"

namespace eng {
class AdRequest;
}

namespace game {

class AdBanner;
class AdEvents;
class AdInterstitial;

// The ad service: starts the ad network once the age is known, builds every request from the
// player's age and consent, and counts the actions that pace the interstitial (the counter is
// not kept between runs). Every event of the network is handled here, on the main thread, at
// the start of the frame step after it arrived.
class AdMob : public Singleton<AdMob>, public AdHooks::Service {
 public:
  AdMob();
  ~AdMob() override;

  AdBanner* banner = nullptr;
  AdInterstitial* interstitial = nullptr;
  static inline int clicksForInterstitialAd = 5;
  static inline int clicksForAd = 0;
  static inline bool IsInitialized = false;
  // The ads are off for the run (set as the service is made): nothing is requested or counted.
  static inline bool Off = false;

  static AdBanner* Banner();
  static AdInterstitial* Interstitial();
  // The queue the units hand their events to; null without the service.
  static std::shared_ptr<AdEvents> Events();

  void Initialize();
  static eng::AdRequest GetAdRequest();

  static void AddClickForAd() {
    if (!Off) ++clicksForAd;
  }
  static void ResetClicksForAd() { clicksForAd = 0; }
  static bool EnoughClicksForInterstitialAd() { return clicksForAd >= clicksForInterstitialAd; }

  void every_frame() override;
  void destroyed() override;
  const char* type_name() const override { return "AdMob"; }

 private:
  // What the shared scene flow asks of the ads, once this is the one service.
  void SingletonCreated() override {
    Off = engine().options().ads_off;
    AdHooks::Connect(*this);
  }
  void CountClick() override { AddClickForAd(); }
  void ShowInterstitialIfDue() override;
  void SetBannerHidden(bool hidden) override;

  void Initialized();
  std::shared_ptr<AdEvents> events_;
  bool off_said_ = false;
};

}  // namespace game
