#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/Component.h"

namespace eng {
class InterstitialAd;
}

namespace game {

// The full-screen ad the scene loader shows when the player leaves the hub for an activity.
// Its events only log and set flags; the per-frame step does the work: a new request three
// frames after a close, and after a failed load a pause of timeoutSeconds first.
class AdInterstitial : public eng::Component {
 public:
  std::string adUnitId;  // empty: the links record's interstitial identifier
  std::string adTestId = "ca-app-pub-3940256099942544/1033173712";
  float timeoutSeconds = 6;
  // Runs once when an interstitial showing ends (Close), then is cleared.
  static inline std::function<void()> OnInterstitialClose;
  std::shared_ptr<eng::InterstitialAd> ad;
  bool flagTimeout = false;
  bool onTimeout = false;
  bool flagClose = false;
  // Puts the loaded ad on the screen; throws when the network does not show it.
  std::function<void(eng::InterstitialAd&)> ShowAd;

  AdInterstitial();
  void Request();
  void Show();
  void Close();

  void every_frame() override;
  void application_quit() override;
  void destroyed() override;
  const char* type_name() const override { return "AdInterstitial"; }

 private:
  std::string UnitId() const;
  eng::Routine AfterClose();
  eng::Routine Timeout();
  void DestroyAd();
};

}  // namespace game
