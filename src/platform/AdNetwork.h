#pragma once
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace eng {

class Engine;
class Log;
struct AdCore;
struct BannerUnit;
struct InterstitialUnit;

// The desktop stand-in for the mobile ad network: the same calls and events, house ads from
// local pictures. Like the real network it answers after a while and raises every event on
// its own worker thread, never on the main thread; handlers must be ready for that. With an
// engine that steps fixed frames (EngineOptions::fixed_steps) the while is game time: the
// answers due by a frame are raised at its start, while the main thread waits, so a run
// replays frame for frame. In a window, and without an engine, it is real time.

enum class AdMode { Ok, Fail, Offline };                     // Fail: no ad to serve; Offline: no network
std::optional<AdMode> parse_ad_mode(std::string_view text);  // ok|fail|offline

class AdRequestBuilder;

// A built request: the child-directed tag and string extras ("npa", "max_ad_content_rating").
class AdRequest {
 public:
  using Builder = AdRequestBuilder;
  std::optional<bool> child_directed() const { return child_directed_; }  // unset unless tagged
  const std::map<std::string, std::string>& extras() const { return extras_; }
  // The extras in the order they were first added.
  const std::vector<std::string>& extra_keys() const { return order_; }
  std::optional<std::string> extra(const std::string& key) const;
  // One line: "banner id=ID child_directed=true extras=max_ad_content_rating=G,npa=1".
  std::string describe(const std::string& unit_word, const std::string& unit_id) const;

 private:
  friend class AdRequestBuilder;
  std::optional<bool> child_directed_;
  std::map<std::string, std::string> extras_;
  std::vector<std::string> order_;
};

class AdRequestBuilder {
 public:
  AdRequestBuilder& tag_for_child_directed_treatment(bool on) {
    request_.child_directed_ = on;
    return *this;
  }
  AdRequestBuilder& add_extra(std::string key, std::string value) {
    if (!request_.extras_.count(key)) request_.order_.push_back(key);
    request_.extras_[std::move(key)] = std::move(value);
    return *this;
  }
  AdRequest build() const { return request_; }

 private:
  AdRequest request_;
};

// Banner sizes in density-independent pixels.
struct AdSize {
  int width_dp = 320, height_dp = 50;
  static constexpr AdSize standard_banner() { return {320, 50}; }
};
enum class AdPosition { Bottom, Top };

// A banner view. Shown by default: once loaded it appears unless hide() was called. After
// destroy() no event of it is raised any more, and destroy() waits for one being raised.
class BannerView {
 public:
  using Loaded = std::function<void()>;
  using Failed = std::function<void(const std::string& message)>;
  void set_on_loaded(Loaded fn);
  void set_on_failed(Failed fn);

  void load(const AdRequest& request);
  void show();
  void hide();
  void destroy();
  float height_in_pixels() const;  // on the screen the game sees
  bool loaded() const;
  bool visible() const;  // loaded, shown and not destroyed
  const std::string& unit_id() const { return unit_id_; }

  // Internal: made by AdNetwork::create_banner.
  BannerView(std::shared_ptr<AdCore> core, std::string unit_id, AdSize size, AdPosition position);
  ~BannerView();
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

 private:
  friend class AdNetwork;
  std::shared_ptr<AdCore> core_;
  std::shared_ptr<BannerUnit> unit_;
  std::string unit_id_;
};

// A full-screen ad: load, then show once; it covers the screen until the player closes it.
class InterstitialAd {
 public:
  using Event = std::function<void()>;
  using Failed = std::function<void(const std::string& message)>;
  void set_on_loaded(Event fn);
  void set_on_failed(Failed fn);
  void set_on_closed(Event fn);

  void load(const AdRequest& request);
  bool is_loaded() const;
  // False (and nothing shows) unless loaded and not shown yet.
  bool show();
  bool showing() const;
  void destroy();
  const std::string& unit_id() const { return unit_id_; }

  // Internal: made by AdNetwork::create_interstitial.
  InterstitialAd(std::shared_ptr<AdCore> core, std::string unit_id);
  ~InterstitialAd();
  InterstitialAd(const InterstitialAd&) = delete;
  InterstitialAd& operator=(const InterstitialAd&) = delete;

 private:
  std::shared_ptr<AdCore> core_;
  std::shared_ptr<InterstitialUnit> unit_;
  std::string unit_id_;
};

// One request the network received.
struct AdRequestRecord {
  enum class Unit { Banner, Interstitial };
  Unit unit;
  std::string unit_id;
  AdRequest request;
};

class AdNetwork {
 public:
  struct Config {
    AdMode mode = AdMode::Ok;
    std::chrono::milliseconds init_delay{500};
    std::chrono::milliseconds load_delay{500};
    // House-ad pictures, resource paths under assets_dir (a plain colour when missing).
    std::string assets_dir;
    std::string banner_picture = "Ads/Banner";
    std::string interstitial_picture = "Ads/Interstitial";
  };
  // With an engine the ads appear on its screen, drawn over everything at the end of each
  // frame; the kept object "AdsOverlay" holds their pointer targets ("AdBannerView",
  // "AdInterstitialView" with the ad's picture "AdInterstitialPicture" and its close box
  // "AdInterstitialClose"), and the back key closes a showing interstitial before the game
  // sees it. A tap on either ad is logged and opens nothing; for 0.4 s after an interstitial
  // closes the screen takes no taps. Create on the main thread before the first scene is
  // built; the engine must outlive the network or be shut down first.
  AdNetwork(Log& log, Config config, Engine* engine = nullptr);
  ~AdNetwork();
  AdNetwork(const AdNetwork&) = delete;
  AdNetwork& operator=(const AdNetwork&) = delete;

  void initialize(std::function<void()> on_complete);
  bool initialized() const;
  std::shared_ptr<BannerView> create_banner(std::string unit_id, AdSize size, AdPosition position);
  std::shared_ptr<InterstitialAd> create_interstitial(std::string unit_id);

  void set_mode(AdMode mode);
  AdMode mode() const;
  std::vector<AdRequestRecord> requests() const;
  void clear_requests();
  // Closes the interstitial on the screen as the player does (close box, back key).
  void close_interstitial();
  // The thread every event comes from.
  std::thread::id event_thread() const;
  // Waits until nothing is queued or being delivered (tests). False when the time ran out;
  // on the engine's clock queued answers wait for their frame.
  bool wait_idle(std::chrono::milliseconds limit) const;

 private:
  std::shared_ptr<AdCore> core_;
};

}  // namespace eng
