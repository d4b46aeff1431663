#pragma once

namespace game {

// The ads as the shared scene flow sees them: it counts the player's actions, lets the
// interstitial show during a load and hides and shows the banner, and names no ad unit for it.
// The ad service connects itself when it is made (the hub makes it on the run's first visit)
// and lets go when it goes; without one, each call does nothing.
class AdHooks {
 public:
  class Service {
   public:
    virtual void CountClick() = 0;
    // Shows the interstitial when enough actions have been counted since the last one.
    virtual void ShowInterstitialIfDue() = 0;
    virtual void SetBannerHidden(bool hidden) = 0;

   protected:
    ~Service() = default;
  };

  static void Connect(Service& service) { service_ = &service; }
  static void Disconnect(const Service& service) {
    if (service_ == &service) service_ = nullptr;
  }

  static void AddClickForAd() {
    if (service_) service_->CountClick();
  }
  static void ShowInterstitialIfDue() {
    if (service_) service_->ShowInterstitialIfDue();
  }
  static void SetBannerHidden(bool hidden) {
    if (service_) service_->SetBannerHidden(hidden);
  }

 private:
  static inline Service* service_ = nullptr;
};

}  // namespace game
