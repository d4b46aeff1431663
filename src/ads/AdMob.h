#pragma once

namespace game {

// The ad service's click counter: counted actions pace the interstitial. Not kept between runs.
class AdMob {
 public:
  static inline int clicksForInterstitialAd = 5;
  static inline int clicksForAd = 0;

  static void AddClickForAd() { ++clicksForAd; }
  static void ResetClicksForAd() { clicksForAd = 0; }
  static bool EnoughClicksForInterstitialAd() { return clicksForAd >= clicksForInterstitialAd; }
};

}  // namespace game
