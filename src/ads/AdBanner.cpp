#include "ads/AdBanner.h"

#include "ads/AdEvents.h"
#include "ads/AdMob.h"
#include "core/LinksManager.h"
#include "core/TranzitieScript.h"
#include "platform/AdNetwork.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace game {

bool AdBanner::Hidden() {
  const AdBanner* b = AdMob::Banner();
  return b && b->hidden;
}

void AdBanner::SetHidden(bool value) {
  if (AdBanner* b = AdMob::Banner()) b->WriteHidden(value);
}

float AdBanner::StripHeight() {
  const AdBanner* b = AdMob::Banner();
  return b ? b->Strip() : 0;
}

void AdBanner::WriteHidden(bool value) {
  if (!ad) return;
  hidden = value;
  if (value)
    ad->hide();
  else
    hidden = !Show();
}

bool AdBanner::Show() {
  if (!ad) return false;
  ad->show();
  return true;
}

std::string AdBanner::UnitId() const {
  const LinksManager* links = LinksManager::instance;
  if (!links || links->isTesting) return adTestId;
  return adUnitId.empty() ? links->BannerId : adUnitId;
}

void AdBanner::Request() {
  if (onTimeout) return;
  DestroyView();
  engine().log().info("Requesting banner ad...");
  eng::AdNetwork* network = engine().ads();
  std::shared_ptr<AdEvents> events = AdMob::Events();
  if (!network || !events) return;
  ad = network->create_banner(UnitId(), eng::AdSize::standard_banner(), eng::AdPosition::Bottom);
  // The events come on the network's thread; the work waits for the main thread, and an
  // event of a view that has since been replaced is dropped.
  const eng::BannerView* view = ad.get();
  ad->set_on_loaded([events, this, view] {
    events->post([this, view] {
      if (ad.get() == view) Loaded();
    });
  });
  ad->set_on_failed([events, this, view](const std::string& message) {
    events->post([this, view, message] {
      if (ad.get() == view) Failed(message);
    });
  });
  ad->load(AdMob::GetAdRequest());
}

void AdBanner::Loaded() {
  engine().log().info("Loaded banner ad");
  bannerHeight = ad->height_in_pixels() + 10;
  WriteHidden(hidden);  // a banner meant to be hidden goes now
}

void AdBanner::Failed(const std::string& message) {
  engine().log().info("Failed to load banner ad: " + message);
  if (!onTimeout) start(Timeout());
}

eng::Routine AdBanner::Timeout() {
  engine().log().info("Timing out banner...");
  onTimeout = true;
  co_await wait_seconds(timeoutSeconds);
  engine().log().info("Finish timeout for banner");
  onTimeout = false;
  Request();
}

void AdBanner::after_every_frame() {
  // The bar under the banner, drawn like a GUI pass every frame; the banner is drawn after it.
  if (hidden || !ad) return;
  const float width = engine().screen_size().x;
  engine().draw_on_screen({0, 0, width, Strip()}, nullptr, {0, 0, 0, 1});
}

void AdBanner::DestroyView() {
  if (!ad) return;
  ad->destroy();
  ad.reset();
}

void AdBanner::created() {
  // The transitions cover the screen: the banner keeps out of the way while they do. Only the
  // service's banner is the game's switch (a second hub visit brings a duplicate that goes).
  transitions_ = TranzitieScript::Listen([this](TranzitieScript::Transition, bool covering) {
    if (AdMob::Banner() == this) WriteHidden(covering);
  });
}

void AdBanner::application_quit() { DestroyView(); }

void AdBanner::destroyed() {
  TranzitieScript::Unlisten(transitions_);
  DestroyView();
}

}  // namespace game
