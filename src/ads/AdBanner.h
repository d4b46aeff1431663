#pragma once
#include <memory>
#include <string>

#include "platform/Component.h"

namespace eng {
class BannerView;
}

namespace game {

// The bottom banner on its black bar. Every screen-covering element hides or shows it through
// Hidden; while no banner view exists, writing it does nothing (the value is not kept). A
// failed load is retried after timeoutSeconds, without limit, one pause at a time.
class AdBanner : public eng::Component {
 public:
  std::string adUnitId;  // empty: the links record's banner identifier
  std::string adTestId = "ca-app-pub-3940256099942544/6300978111";
  float timeoutSeconds = 6;
  std::shared_ptr<eng::BannerView> ad;
  bool hidden = false;
  bool onTimeout = false;
  static inline float bannerHeight = 0;  // screen pixels of the black bar

  // The game-wide switch, on the ad service's banner (nothing without one).
  static bool Hidden();
  static void SetHidden(bool value);
  void WriteHidden(bool value);
  // Screen pixels of the black strip as it is drawn now: bannerHeight while a banner view
  // exists and is not hidden, else 0.
  static float StripHeight();
  // Screen pixels the strip keeps at the bottom of the screen: from the first banner loaded in
  // the run, its strip's height, whether it shows or is hidden just then, so that nothing moves
  // as it comes and goes; 0 before (no age answered yet, no network, no ad to serve). The
  // interface at the bottom keeps above it and the world cameras frame their view above it.
  static float StripSpace() { return bannerHeight; }

  void Request();
  bool Show();

  void created() override;
  void after_every_frame() override;
  void application_quit() override;
  void destroyed() override;
  const char* type_name() const override { return "AdBanner"; }

 private:
  std::string UnitId() const;
  float Strip() const { return hidden || !ad ? 0 : bannerHeight; }
  void Loaded();
  void Failed(const std::string& message);
  eng::Routine Timeout();
  void DestroyView();
  int transitions_ = 0;
};

}  // namespace game
