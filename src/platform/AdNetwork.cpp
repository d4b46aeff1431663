/*
 * Answers ad requests from a time-ordered queue served by one worker thread. A load is recorded
 * and posted with a delay; when it falls due, finish() reads the current mode, stores the result
 * in the unit and calls its handler. The worker releases due jobs itself in real time, while on
 * the engine's clock the main thread does so through answer_due(). Views and the network share one
 * AdCore, whose mutex guards the queue and display state, while each unit's own `events` lock
 * guards its handlers. Where both are needed, `events` is taken first.
 */
#include "platform/AdNetwork.h"

#include <algorithm>
#include <cmath>

#include "platform/AdCore.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Png.h"
#include "platform/Resources.h"
#include "platform/Routine.h"
#include "platform/Texture.h"

namespace eng {

// Matches whole lower-case words only; other text, the empty string included, gives nullopt.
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

std::string AdRequest::describe(const std::string& unit_word, const std::string& unit_id) const {
  std::string out = unit_word + " id=" + unit_id + " child_directed=";
  out += child_directed_ ? (*child_directed_ ? "true" : "false") : "unset";
  out += " extras=";
  for (size_t i = 0; i < order_.size(); ++i) {
    if (i) out += ",";
    // at() relies on the builder adding a key to order_ and extras_ together. A key added twice
    // keeps its first place and its last value: npa=0, then npa=1, prints a single npa=1.
    out += order_[i] + "=" + extras_.at(order_[i]);
  }
  return out;
}

// ---------------------------------------------------------------- the worker and its queue

void AdCore::start() {
  worker = std::thread([this] { run(); });
}

// Drops whatever is still queued but lets a job already running finish, since join() waits for it.
// With `stopping` set, post() ignores later work, so nothing is queued for a worker that has gone.
void AdCore::stop() {
  {
    std::lock_guard lock(mutex);
    stopping = true;
    jobs.clear();
    due.clear();
    interstitial.reset();
  }
  wake.notify_all();
  if (worker.joinable()) worker.join();
  // Waiters test `stopping` as well as the queue, so this wake-up releases them for good.
  idle.notify_all();
  delivered.notify_all();
}

namespace {
using Seconds = std::chrono::duration<double>;
using Steady = std::chrono::steady_clock;
}  // namespace

double AdCore::now() const { return on_frames() ? frame_time() : Seconds(Steady::now().time_since_epoch()).count(); }

void AdCore::post(std::chrono::milliseconds delay, std::function<void()> fn) {
  {
    std::lock_guard lock(mutex);
    if (stopping) return;
    const double at = now() + Seconds(delay).count();
    // upper_bound places a new job behind those due at the same moment: with jobs at 1.0 and 1.5,
    // another at 1.5 goes last. Equal times therefore keep their order of arrival.
    auto it = std::upper_bound(jobs.begin(), jobs.end(), at, [](double t, const Job& j) { return t < j.at; });
    jobs.insert(it, Job{at, std::move(fn)});
  }
  wake.notify_all();
}

void AdCore::release_due(double time) {
  // The same allowance as a routine's wait: frame times add up with rounding.
  while (!jobs.empty() && jobs.front().at <= time + 1e-9) {
    due.push_back(std::move(jobs.front()));
    jobs.erase(jobs.begin());
  }
}

void AdCore::answer_due(double time) {
  std::unique_lock lock(mutex);
  release_due(time);
  if (due.empty()) return;
  wake.notify_all();
  // `busy` is part of the test because the last job leaves `due` before it runs. The main thread
  // is blocked here, so a handler must not wait for it. A job posted by a handler goes to `jobs`
  // and stays there until the next call.
  delivered.wait(lock, [this] { return stopping || (due.empty() && busy == 0); });
}

void AdCore::run() {
  std::unique_lock lock(mutex);
  for (;;) {
    if (stopping) return;
    // On the engine's clock only answer_due() moves jobs into `due`; the worker must not release
    // them by itself, or answers would no longer be tied to a frame.
    if (!on_frames()) release_due(now());
    if (due.empty()) {
      delivered.notify_all();
      if (jobs.empty()) idle.notify_all();
      // In real time the worker sleeps until the earliest job is due. post() wakes it early, so
      // that a new job with a nearer time shortens the sleep.
      if (!on_frames() && !jobs.empty())
        wake.wait_until(lock,
                        Steady::time_point(std::chrono::duration_cast<Steady::duration>(Seconds(jobs.front().at))));
      else
        wake.wait(lock);
      continue;
    }
    Job job = std::move(due.front());
    due.pop_front();
    ++busy;
    // Jobs run without the mutex because they take it themselves, and a handler may call load(),
    // which posts another job.
    lock.unlock();
    job.run();
    job.run = nullptr;  // handlers it holds go before the network counts as idle
    lock.lock();
    --busy;
  }
}

// ---------------------------------------------------------------- units

void AdCore::load(const std::shared_ptr<AdUnit>& u, const AdRequest& request) {
  // Every request, whatever the network will answer, so a run shows what each one asked for.
  log.info("Ad request: " + request.describe(u->banner() ? "banner" : "interstitial", u->unit_id));
  unsigned generation;
  {
    std::lock_guard lock(mutex);
    records.push_back({u->kind, u->unit_id, request});
    // A destroyed unit's request is still logged and recorded, but gets no answer.
    if (u->destroyed) return;
    // Two quick loads get generations 1 and 2; the first answer then finds 2 in the unit and ends
    // without an event, so only the second is reported. `loaded` is left alone, so an earlier ad
    // stays usable until the new answer comes.
    generation = ++u->generation;
  }
  // The job shares ownership of the unit, so the answer has a valid unit even if its view is gone
  // by then.
  post(config.load_delay, [this, u, generation] { finish(u, generation); });
}

bool AdCore::loaded(const AdUnit& u) const {
  std::lock_guard lock(mutex);
  return u.loaded;
}

// Taking `events` waits for a handler running on another thread, so the caller must not hold a
// lock that handler needs. The order, `events` before `mutex`, matches handlers that call back
// into the core; reversing it could deadlock.
void AdCore::destroy(AdUnit& u, const std::function<void()>& also) {
  std::lock_guard events(u.events);
  std::lock_guard lock(mutex);
  u.destroyed = true;
  u.loaded = false;
  u.on_loaded = nullptr;
  u.on_failed = nullptr;
  if (also) also();
}

// Empty when a load may succeed now, else the network's message.
std::string AdCore::failure_now() const {
  std::lock_guard lock(mutex);
  switch (mode) {
    case AdMode::Ok:
      return {};
    case AdMode::Fail:
      return "No fill";
    case AdMode::Offline:
      return "Network unavailable";
  }
  return "unknown";
}

std::shared_ptr<Texture> AdCore::house_picture(bool banner_kind) {
  auto& slot = banner_kind ? banner_picture : interstitial_picture;
  // No lock is needed, as only the worker gets here. The plain-colour fallback is cached too, so a
  // missing file is tried and reported once per kind.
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

void AdCore::finish(const std::shared_ptr<AdUnit>& u, unsigned generation) {
  // The mode counts at the moment of the answer, not of the request. The picture is also read
  // before the mutex is taken, so slow file access does not hold up the main thread in display().
  const std::string failure = failure_now();
  std::shared_ptr<Texture> picture = failure.empty() ? house_picture(u->banner()) : nullptr;
  {
    std::lock_guard lock(mutex);
    if (u->generation != generation) return;  // a newer load replaced this one
    // A failed reload also clears the earlier result, so a banner that was on the screen
    // disappears.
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

void AdCore::close_interstitial() {
  std::shared_ptr<InterstitialUnit> u;
  {
    std::lock_guard lock(mutex);
    // Emptying the slot under the lock makes a second close return early, so one showing posts one
    // on_closed.
    u = std::exchange(interstitial, nullptr);
    if (!u) return;
    u->showing = false;
  }
  // Posted without delay rather than called here, so that the event comes from the worker like the
  // others.
  post(std::chrono::milliseconds(0), [u] {
    std::lock_guard events(u->events);
    if (auto fn = u->on_closed; fn && !u->destroyed) fn();
  });
}

AdCore::Display AdCore::display(Vec2 screen_now) {
  std::lock_guard lock(mutex);
  // Kept for density(), which height_in_pixels() also uses between frames.
  screen = screen_now;
  Display d;
  if (stopping) return d;
  if (auto b = banner.lock(); b && b->loaded && b->shown && !b->destroyed && b->picture) {
    const float k = density();
    const float w = std::round(b->size.width_dp * k), h = std::round(b->size.height_dp * k);
    d.banner = b->picture;
    // On a 1080 x 1920 screen the density is 1080 / 360 = 3, so a 320 x 50 banner is 960 x 150 at
    // x = 60, with y = 0 at the bottom or 1770 at the top.
    d.banner_rect = {std::round((screen.x - w) / 2), b->position == AdPosition::Bottom ? 0 : screen.y - h, w, h};
  }
  if (interstitial) d.interstitial = interstitial->picture;
  return d;
}

// ---------------------------------------------------------------- banner

BannerView::BannerView(std::shared_ptr<AdCore> core, std::string unit_id, AdSize size, AdPosition position)
    : core_(std::move(core)),
      unit_(std::make_shared<BannerUnit>(unit_id, size, position)),
      unit_id_(std::move(unit_id)) {}

BannerView::~BannerView() { destroy(); }

void BannerView::set_on_loaded(Loaded fn) { core_->set_handler(*unit_, unit_->on_loaded, std::move(fn)); }
void BannerView::set_on_failed(Failed fn) { core_->set_handler(*unit_, unit_->on_failed, std::move(fn)); }
void BannerView::load(const AdRequest& request) { core_->load(unit_, request); }

void BannerView::show() {
  std::lock_guard lock(core_->mutex);
  unit_->shown = true;
}

void BannerView::hide() {
  std::lock_guard lock(core_->mutex);
  unit_->shown = false;
}

void BannerView::destroy() { core_->destroy(*unit_); }

float BannerView::height_in_pixels() const {
  std::lock_guard lock(core_->mutex);
  return std::round(unit_->size.height_dp * core_->density());
}

bool BannerView::loaded() const { return core_->loaded(*unit_); }

bool BannerView::visible() const {
  std::lock_guard lock(core_->mutex);
  // Only the banner view created last is drawn, so an older one is not visible even when loaded
  // and shown.
  return unit_->loaded && unit_->shown && !unit_->destroyed && core_->banner.lock() == unit_;
}

// ---------------------------------------------------------------- interstitial

InterstitialAd::InterstitialAd(std::shared_ptr<AdCore> core, std::string unit_id)
    : core_(std::move(core)), unit_(std::make_shared<InterstitialUnit>(unit_id)), unit_id_(std::move(unit_id)) {}

InterstitialAd::~InterstitialAd() { destroy(); }

void InterstitialAd::set_on_loaded(Event fn) { core_->set_handler(*unit_, unit_->on_loaded, std::move(fn)); }
void InterstitialAd::set_on_failed(Failed fn) { core_->set_handler(*unit_, unit_->on_failed, std::move(fn)); }
void InterstitialAd::set_on_closed(Event fn) { core_->set_handler(*unit_, unit_->on_closed, std::move(fn)); }
void InterstitialAd::load(const AdRequest& request) { core_->load(unit_, request); }

// An answer already under way may set `loaded` again after destroy(), hence the second test.
bool InterstitialAd::is_loaded() const { return core_->loaded(*unit_) && !unit_->destroyed; }

bool InterstitialAd::show() {
  {
    std::lock_guard lock(core_->mutex);
    // One interstitial at a time may hold the screen, and a unit reloaded while showing must be
    // closed before it can show again.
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

// Takes a showing ad off the screen without raising on_closed. The slot is cleared only if this
// unit holds it, so another unit's ad stays up.
void InterstitialAd::destroy() {
  core_->destroy(*unit_, [this] {
    unit_->showing = false;
    if (core_->interstitial == unit_) core_->interstitial.reset();
    unit_->on_closed = nullptr;
  });
}

// ---------------------------------------------------------------- network

AdNetwork::AdNetwork(Log& log, Config config, Engine* engine) {
  if (engine && config.assets_dir.empty()) config.assets_dir = engine->resources().assets_dir();
  std::function<double()> frame_time;
  if (engine && engine->options().fixed_steps) frame_time = [engine] { return engine->time(); };
  core_ = std::make_shared<AdCore>(log, std::move(config), std::move(frame_time));
  if (engine) {
    core_->screen = engine->screen_size();
    build_ad_overlay(*engine, core_);
  }
  // Started last, so the screen size and overlay are set up before the worker can touch the core.
  core_->start();
}

AdNetwork::~AdNetwork() { core_->stop(); }

void AdNetwork::initialize(std::function<void()> on_complete) {
  AdCore* core = core_.get();
  // A plain pointer is enough: the destructor joins the worker before the network gives up its
  // share of the core. Completion is reported in every mode, offline included.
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

// Also returns true once the network is stopping. A handler calling this counts as busy itself, so
// it would otherwise wait out the whole limit.
bool AdNetwork::wait_idle(std::chrono::milliseconds limit) const {
  std::unique_lock lock(core_->mutex);
  return core_->idle.wait_for(
      lock, limit, [&] { return core_->stopping || (core_->jobs.empty() && core_->due.empty() && core_->busy == 0); });
}

}  // namespace eng
