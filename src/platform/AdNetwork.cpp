#include "platform/AdNetwork.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <mutex>

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Graphic.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Png.h"
#include "platform/Resources.h"
#include "platform/Routine.h"
#include "platform/Texture.h"

namespace eng {

std::optional<AdMode> parse_ad_mode(std::string_view text) {
  if (text == "ok") return AdMode::Ok;
  if (text == "fail") return AdMode::Fail;
  if (text == "offline") return AdMode::Offline;
  return std::nullopt;
}

std::optional<std::string> AdRequest::extra(const std::string& key) const {
  const auto it = extras_.find(key);
  if (it == extras_.end()) return std::nullopt;
  return it->second;
}

// ---------------------------------------------------------------- shared state

// Events are raised with `events` held, so that destroy() on another thread waits for an event
// being raised and none comes after it; recursive, since a handler may destroy its own unit.
struct UnitEvents {
  std::recursive_mutex events;
  std::atomic<bool> destroyed{false};
};

struct BannerUnit : UnitEvents {
  BannerView::Loaded on_loaded;
  BannerView::Failed on_failed;
  // Under AdCore::mutex:
  std::string unit_id;
  AdSize size;
  AdPosition position = AdPosition::Bottom;
  bool loaded = false;
  bool shown = true;
  unsigned generation = 0;
  std::shared_ptr<Texture> picture;
};

struct InterstitialUnit : UnitEvents {
  InterstitialAd::Event on_loaded, on_closed;
  InterstitialAd::Failed on_failed;
  // Under AdCore::mutex:
  std::string unit_id;
  bool loaded = false;
  bool showing = false;
  unsigned generation = 0;
  std::shared_ptr<Texture> picture;
};

struct AdCore {
  using Clock = std::chrono::steady_clock;
  struct Job {
    Clock::time_point at;
    std::function<void()> run;
  };

  AdCore(Log& l, AdNetwork::Config c) : log(l), config(std::move(c)), mode(config.mode) {}

  Log& log;
  const AdNetwork::Config config;

  mutable std::mutex mutex;
  std::condition_variable wake;
  mutable std::condition_variable idle;
  std::vector<Job> jobs;  // by time, then by arrival
  int busy = 0;
  bool stopping = false;
  std::thread worker;

  AdMode mode;
  bool initialized = false;
  std::vector<AdRequestRecord> records;
  Vec2 screen{1080, 1920};
  std::weak_ptr<BannerUnit> banner;                // the latest banner view made
  std::shared_ptr<InterstitialUnit> interstitial;  // the one on the screen

  // Worker-only: the house pictures, read once.
  std::shared_ptr<Texture> banner_picture, interstitial_picture;

  void start() {
    worker = std::thread([this] { run(); });
  }

  void stop() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
      jobs.clear();
      interstitial.reset();
    }
    wake.notify_all();
    if (worker.joinable()) worker.join();
    idle.notify_all();
  }

  void post(std::chrono::milliseconds delay, std::function<void()> fn) {
    {
      std::lock_guard lock(mutex);
      if (stopping) return;
      const Clock::time_point at = Clock::now() + delay;
      auto it =
          std::upper_bound(jobs.begin(), jobs.end(), at, [](Clock::time_point t, const Job& j) { return t < j.at; });
      jobs.insert(it, Job{at, std::move(fn)});
    }
    wake.notify_all();
  }

  void run() {
    std::unique_lock lock(mutex);
    for (;;) {
      if (stopping) return;
      if (jobs.empty()) {
        idle.notify_all();
        wake.wait(lock);
        continue;
      }
      // A copy: the queue may grow (and move) while this waits.
      const Clock::time_point next = jobs.front().at;
      if (Clock::now() < next) {
        wake.wait_until(lock, next);
        continue;
      }
      Job job = std::move(jobs.front());
      jobs.erase(jobs.begin());
      ++busy;
      lock.unlock();
      job.run();
      job.run = nullptr;  // handlers it holds go before the network counts as idle
      lock.lock();
      --busy;
    }
  }

  void record(AdRequestRecord::Unit unit, const std::string& id, const AdRequest& request) {
    std::lock_guard lock(mutex);
    records.push_back({unit, id, request});
  }

  // Empty when a load may succeed now, else the network's message.
  std::string failure_now() const {
    std::lock_guard lock(mutex);
    switch (mode) {
      case AdMode::Ok:
        return {};
      case AdMode::Fail:
        return "No fill: the ad network has no ad for this request";
      case AdMode::Offline:
        return "Network error: the ad network cannot be reached";
    }
    return "unknown";
  }

  std::shared_ptr<Texture> house_picture(bool banner_kind) {
    auto& slot = banner_kind ? banner_picture : interstitial_picture;
    if (slot) return slot;
    const std::string& path = banner_kind ? config.banner_picture : config.interstitial_picture;
    std::string error = "no assets folder";
    std::unique_ptr<Texture> decoded;
    if (!config.assets_dir.empty()) {
      Bytes bytes;
      const std::string file = config.assets_dir + "/" + path + ".png";
      if (read_whole_file(file, bytes, &error))
        decoded = decode_png({reinterpret_cast<const char*>(bytes.data()), bytes.size()}, &error);
    }
    if (!decoded) {
      log.warning("House ad picture " + path + " is missing (" + error + "); showing a plain colour");
      decoded = banner_kind ? std::make_unique<Texture>(320, 50, Color32{236, 120, 160, 255})
                            : std::make_unique<Texture>(360, 640, Color32{150, 120, 210, 255});
    }
    decoded->name = path;
    slot = std::move(decoded);
    return slot;
  }

  float density() const { return std::max(1.f, std::min(screen.x, screen.y) / 360.f); }

  void finish_banner(const std::shared_ptr<BannerUnit>& u, unsigned generation) {
    const std::string failure = failure_now();
    std::shared_ptr<Texture> picture = failure.empty() ? house_picture(true) : nullptr;
    {
      std::lock_guard lock(mutex);
      if (u->generation != generation) return;  // a newer load replaced this one
      u->loaded = failure.empty();
      u->picture = picture;
    }
    std::lock_guard events(u->events);
    if (u->destroyed) return;
    // Copies: a handler may destroy its unit, which drops the stored ones while they run.
    if (failure.empty()) {
      if (auto fn = u->on_loaded) fn();
    } else if (auto fn = u->on_failed) {
      fn(failure);
    }
  }

  void finish_interstitial(const std::shared_ptr<InterstitialUnit>& u, unsigned generation) {
    const std::string failure = failure_now();
    std::shared_ptr<Texture> picture = failure.empty() ? house_picture(false) : nullptr;
    {
      std::lock_guard lock(mutex);
      if (u->generation != generation) return;
      u->loaded = failure.empty();
      u->picture = picture;
    }
    std::lock_guard events(u->events);
    if (u->destroyed) return;
    // Copies: a handler may destroy its unit, which drops the stored ones while they run.
    if (failure.empty()) {
      if (auto fn = u->on_loaded) fn();
    } else if (auto fn = u->on_failed) {
      fn(failure);
    }
  }

  void close_interstitial() {
    std::shared_ptr<InterstitialUnit> u;
    {
      std::lock_guard lock(mutex);
      u = std::exchange(interstitial, nullptr);
      if (!u) return;
      u->showing = false;
    }
    post(std::chrono::milliseconds(0), [u] {
      std::lock_guard events(u->events);
      if (auto fn = u->on_closed; fn && !u->destroyed) fn();
    });
  }

  // What the screen shows, read by the main thread once per frame.
  struct Display {
    std::shared_ptr<Texture> banner, interstitial;
    Rect banner_rect;  // screen pixels, origin lower-left
  };
  Display display(Vec2 screen_now) {
    std::lock_guard lock(mutex);
    screen = screen_now;
    Display d;
    if (stopping) return d;
    if (auto b = banner.lock(); b && b->loaded && b->shown && !b->destroyed && b->picture) {
      const float k = density();
      const float w = std::round(b->size.width_dp * k), h = std::round(b->size.height_dp * k);
      d.banner = b->picture;
      d.banner_rect = {std::round((screen.x - w) / 2), b->position == AdPosition::Bottom ? 0 : screen.y - h, w, h};
    }
    if (interstitial) d.interstitial = interstitial->picture;
    return d;
  }
};

// ---------------------------------------------------------------- banner

BannerView::BannerView(std::shared_ptr<AdCore> core, std::string unit_id, AdSize size, AdPosition position)
    : core_(std::move(core)), unit_(std::make_shared<BannerUnit>()), unit_id_(std::move(unit_id)) {
  unit_->unit_id = unit_id_;
  unit_->size = size;
  unit_->position = position;
}

BannerView::~BannerView() { destroy(); }

void BannerView::set_on_loaded(Loaded fn) {
  std::lock_guard events(unit_->events);
  unit_->on_loaded = std::move(fn);
}

void BannerView::set_on_failed(Failed fn) {
  std::lock_guard events(unit_->events);
  unit_->on_failed = std::move(fn);
}

void BannerView::load(const AdRequest& request) {
  core_->record(AdRequestRecord::Unit::Banner, unit_id_, request);
  unsigned generation;
  {
    std::lock_guard lock(core_->mutex);
    if (unit_->destroyed) return;
    generation = ++unit_->generation;
  }
  AdCore* core = core_.get();
  core_->post(core_->config.load_delay, [core, u = unit_, generation] { core->finish_banner(u, generation); });
}

void BannerView::show() {
  std::lock_guard lock(core_->mutex);
  unit_->shown = true;
}

void BannerView::hide() {
  std::lock_guard lock(core_->mutex);
  unit_->shown = false;
}

void BannerView::destroy() {
  std::lock_guard events(unit_->events);
  std::lock_guard lock(core_->mutex);
  unit_->destroyed = true;
  unit_->loaded = false;
  unit_->on_loaded = nullptr;
  unit_->on_failed = nullptr;
}

float BannerView::height_in_pixels() const {
  std::lock_guard lock(core_->mutex);
  return std::round(unit_->size.height_dp * core_->density());
}

bool BannerView::loaded() const {
  std::lock_guard lock(core_->mutex);
  return unit_->loaded;
}

bool BannerView::visible() const {
  std::lock_guard lock(core_->mutex);
  return unit_->loaded && unit_->shown && !unit_->destroyed && core_->banner.lock() == unit_;
}

// ---------------------------------------------------------------- interstitial

InterstitialAd::InterstitialAd(std::shared_ptr<AdCore> core, std::string unit_id)
    : core_(std::move(core)), unit_(std::make_shared<InterstitialUnit>()), unit_id_(std::move(unit_id)) {
  unit_->unit_id = unit_id_;
}

InterstitialAd::~InterstitialAd() { destroy(); }

void InterstitialAd::set_on_loaded(Event fn) {
  std::lock_guard events(unit_->events);
  unit_->on_loaded = std::move(fn);
}

void InterstitialAd::set_on_failed(Failed fn) {
  std::lock_guard events(unit_->events);
  unit_->on_failed = std::move(fn);
}

void InterstitialAd::set_on_closed(Event fn) {
  std::lock_guard events(unit_->events);
  unit_->on_closed = std::move(fn);
}

void InterstitialAd::load(const AdRequest& request) {
  core_->record(AdRequestRecord::Unit::Interstitial, unit_id_, request);
  unsigned generation;
  {
    std::lock_guard lock(core_->mutex);
    if (unit_->destroyed) return;
    generation = ++unit_->generation;
  }
  AdCore* core = core_.get();
  core_->post(core_->config.load_delay, [core, u = unit_, generation] { core->finish_interstitial(u, generation); });
}

bool InterstitialAd::is_loaded() const {
  std::lock_guard lock(core_->mutex);
  return unit_->loaded && !unit_->destroyed;
}

bool InterstitialAd::show() {
  {
    std::lock_guard lock(core_->mutex);
    if (!unit_->destroyed && unit_->loaded && !unit_->showing && !core_->interstitial && !core_->stopping) {
      unit_->loaded = false;  // one showing per load
      unit_->showing = true;
      core_->interstitial = unit_;
      return true;
    }
  }
  core_->log.warning("The interstitial ad is not ready to show");
  return false;
}

bool InterstitialAd::showing() const {
  std::lock_guard lock(core_->mutex);
  return unit_->showing;
}

void InterstitialAd::destroy() {
  std::lock_guard events(unit_->events);
  std::lock_guard lock(core_->mutex);
  unit_->destroyed = true;
  unit_->loaded = unit_->showing = false;
  if (core_->interstitial == unit_) core_->interstitial.reset();
  unit_->on_loaded = unit_->on_closed = nullptr;
  unit_->on_failed = nullptr;
}

// ---------------------------------------------------------------- drawing

namespace {

// A round dark button with a white cross.
std::shared_ptr<Texture> make_close_box(int size) {
  auto t = std::make_shared<Texture>(size, size, Color32{0, 0, 0, 0});
  const float c = (size - 1) / 2.f, r = size / 2.f, arm = size * 0.28f, half_width = size * 0.06f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float dx = x - c, dy = y - c;
      const float d = std::sqrt(dx * dx + dy * dy);
      if (d > r) continue;
      const float a = std::min(1.f, r - d);
      const bool cross = std::max(std::fabs(dx), std::fabs(dy)) <= arm &&
                         (std::fabs(dx - dy) <= half_width * 1.41f || std::fabs(dx + dy) <= half_width * 1.41f);
      const std::uint8_t v = cross ? 255 : 40;
      t->set_pixel(x, y, {v, v, v, static_cast<std::uint8_t>(a * (cross ? 255 : 210))});
    }
  t->name = "ad close box";
  return t;
}

// The part of the screen a picture covers when fitted inside it, keeping its shape.
Rect fit(Vec2 screen, const Texture& t) {
  const float k = std::min(screen.x / t.width(), screen.y / t.height());
  const float w = t.width() * k, h = t.height() * k;
  return {(screen.x - w) / 2, (screen.y - h) / 2, w, h};
}

class AdTap : public Component {
 public:
  std::function<void()> on_click;
  unsigned pointer_events() const override { return kPointerClick; }
  void pointer_click(PointerEvent&) override {
    if (on_click) on_click();
  }
  const char* type_name() const override { return "AdTap"; }
};

// Draws the ads on the screen and takes the player's input on them. The pictures go through
// the engine's screen drawing at the end of the frame, so nothing the game draws that frame
// (the black bar behind the banner included) covers them; invisible pointer targets on an
// overlay canvas above every other canvas keep taps from reaching the game beneath. Made
// before any scene, it is the first component of every frame and sees the back key first.
class AdOverlay : public Component {
 public:
  std::shared_ptr<AdCore> core;
  Object* banner_target = nullptr;
  Object* interstitial_target = nullptr;
  Object* close_target = nullptr;
  std::shared_ptr<Texture> close_box;

  void created() override { start(draw_loop()); }

  void every_frame() override {
    AdCore::Display d = core->display(engine().screen_size());
    if (d.interstitial && engine().back_pressed()) {
      // The ad answers the back key; the game beneath never sees it.
      engine().consume_back();
      engine().log().info("Back key closes the interstitial ad");
      core->close_interstitial();
      d = core->display(engine().screen_size());
    }
    layout(d);
  }
  void after_every_frame() override { layout(core->display(engine().screen_size())); }
  const char* type_name() const override { return "AdOverlay"; }

 private:
  Routine draw_loop() {
    for (;;) {
      co_await end_of_frame();
      draw(core->display(engine().screen_size()));
    }
  }

  Rect close_rect(Vec2 s) const {
    const float c = std::round(std::min(s.x, s.y) * 0.09f), margin = std::round(c / 3);
    return {s.x - margin - c, s.y - margin - c, c, c};
  }

  // Pointer targets follow what is drawn, in canvas units (the canvas is scaled by height).
  void layout(const AdCore::Display& d) {
    const Vec2 s = engine().screen_size();
    const float k = s.y > 0 ? s.y / Canvas::kReferenceHeight : 1;
    banner_target->set_active(d.banner != nullptr);
    if (d.banner) {
      auto& r = banner_target->rect();
      r.anchor_min = r.anchor_max = r.pivot = {0.5f, d.banner_rect.y > 0 ? 1.f : 0.f};
      r.size_delta = {d.banner_rect.w / k, d.banner_rect.h / k};
      banner_target->set_local_position({0, 0, 0});
    }
    interstitial_target->set_active(d.interstitial != nullptr);
    if (d.interstitial) {
      const Rect c = close_rect(s);
      auto& r = close_target->rect();
      r.anchor_min = r.anchor_max = r.pivot = {1, 1};
      r.size_delta = {c.w / k, c.h / k};
      close_target->set_local_position({-(s.x - c.x - c.w) / k, -(s.y - c.y - c.h) / k, 0});
    }
  }

  void draw(const AdCore::Display& d) {
    const Vec2 s = engine().screen_size();
    if (d.banner) engine().draw_on_screen(d.banner_rect, d.banner, {1, 1, 1, 1});
    if (d.interstitial) {
      engine().draw_on_screen({0, 0, s.x, s.y}, nullptr, {0, 0, 0, 1});
      engine().draw_on_screen(fit(s, *d.interstitial), d.interstitial, {1, 1, 1, 1});
      engine().draw_on_screen(close_rect(s), close_box, {1, 1, 1, 1});
    }
  }
};

void build_overlay(Engine& engine, const std::shared_ptr<AdCore>& core) {
  Object& root = engine.create_object("AdsOverlay");
  engine.keep_across_loads(root);
  auto& canvas = root.add<Canvas>();
  canvas.mode = Canvas::Mode::Overlay;
  canvas.sort_order = 1 << 30;
  root.add<InputReceiver>();

  auto invisible_target = [](Object& o) {
    auto& img = o.add<Image>();
    img.color = {0, 0, 0, 0};  // drawn by the overlay; here only to catch the pointer
  };
  Object& banner = root.add_child("BannerAd");
  invisible_target(banner);
  banner.add<AdTap>().on_click = [&log = engine.log()] { log.info("Banner ad tapped"); };
  banner.set_active(false);

  Object& inter = root.add_child("InterstitialAd");
  auto& r = inter.rect();
  r.anchor_min = {0, 0};
  r.anchor_max = {1, 1};
  r.size_delta = {0, 0};
  invisible_target(inter);
  Object& close = inter.add_child("InterstitialClose");
  invisible_target(close);
  close.add<AdTap>().on_click = [c = core.get()] { c->close_interstitial(); };
  inter.set_active(false);

  auto& overlay = root.add<AdOverlay>();
  overlay.core = core;
  overlay.banner_target = &banner;
  overlay.interstitial_target = &inter;
  overlay.close_target = &close;
  overlay.close_box = make_close_box(96);
}

}  // namespace

// ---------------------------------------------------------------- network

AdNetwork::AdNetwork(Log& log, Config config, Engine* engine) {
  if (engine && config.assets_dir.empty()) config.assets_dir = engine->resources().assets_dir();
  core_ = std::make_shared<AdCore>(log, std::move(config));
  if (engine) {
    core_->screen = engine->screen_size();
    build_overlay(*engine, core_);
  }
  core_->start();
}

AdNetwork::~AdNetwork() { core_->stop(); }

void AdNetwork::initialize(std::function<void()> on_complete) {
  AdCore* core = core_.get();
  core_->post(core_->config.init_delay, [core, fn = std::move(on_complete)] {
    {
      std::lock_guard lock(core->mutex);
      core->initialized = true;
    }
    if (fn) fn();
  });
}

bool AdNetwork::initialized() const {
  std::lock_guard lock(core_->mutex);
  return core_->initialized;
}

std::shared_ptr<BannerView> AdNetwork::create_banner(std::string unit_id, AdSize size, AdPosition position) {
  auto view = std::make_shared<BannerView>(core_, std::move(unit_id), size, position);
  std::lock_guard lock(core_->mutex);
  core_->banner = view->unit_;
  return view;
}

std::shared_ptr<InterstitialAd> AdNetwork::create_interstitial(std::string unit_id) {
  return std::make_shared<InterstitialAd>(core_, std::move(unit_id));
}

void AdNetwork::set_mode(AdMode mode) {
  std::lock_guard lock(core_->mutex);
  core_->mode = mode;
}

AdMode AdNetwork::mode() const {
  std::lock_guard lock(core_->mutex);
  return core_->mode;
}

std::vector<AdRequestRecord> AdNetwork::requests() const {
  std::lock_guard lock(core_->mutex);
  return core_->records;
}

void AdNetwork::clear_requests() {
  std::lock_guard lock(core_->mutex);
  core_->records.clear();
}

void AdNetwork::close_interstitial() { core_->close_interstitial(); }

std::thread::id AdNetwork::event_thread() const { return core_->worker.get_id(); }

bool AdNetwork::wait_idle(std::chrono::milliseconds limit) const {
  std::unique_lock lock(core_->mutex);
  return core_->idle.wait_for(lock, limit,
                              [&] { return core_->stopping || (core_->jobs.empty() && core_->busy == 0); });
}

}  // namespace eng
