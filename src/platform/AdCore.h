#pragma once
// Inside the ad network stand-in: the units, the queue of answers its worker thread delivers,
// and what the screen shows. Only AdNetwork.cpp and AdOverlay.cpp see it.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/AdNetwork.h"
#include "platform/Math.h"

namespace eng {

class Engine;
class Texture;

// What a banner and an interstitial share: their handlers, their load state and the picture a
// load brought. Events are raised with `events` held, so that destroy() on another thread waits
// for an event being raised and none comes after it; recursive, since a handler may destroy
// its own unit.
struct AdUnit {
  explicit AdUnit(AdRequestRecord::Unit k, std::string id) : kind(k), unit_id(std::move(id)) {}
  const AdRequestRecord::Unit kind;
  const std::string unit_id;

  std::recursive_mutex events;
  std::atomic<bool> destroyed{false};
  // Under `events`:
  std::function<void()> on_loaded;
  std::function<void(const std::string& message)> on_failed;
  // Under AdCore::mutex:
  bool loaded = false;
  unsigned generation = 0;  // of the latest load; an older answer is dropped
  std::shared_ptr<Texture> picture;

  bool banner() const { return kind == AdRequestRecord::Unit::Banner; }
};

struct BannerUnit : AdUnit {
  BannerUnit(std::string id, AdSize s, AdPosition p)
      : AdUnit(AdRequestRecord::Unit::Banner, std::move(id)), size(s), position(p) {}
  const AdSize size;
  const AdPosition position;
  bool shown = true;  // under AdCore::mutex
};

struct InterstitialUnit : AdUnit {
  explicit InterstitialUnit(std::string id) : AdUnit(AdRequestRecord::Unit::Interstitial, std::move(id)) {}
  std::function<void()> on_closed;  // under `events`
  bool showing = false;             // under AdCore::mutex
};

struct AdCore {
  // An answer and the moment it is due, in seconds of the network's clock.
  struct Job {
    double at;
    std::function<void()> run;
  };

  AdCore(Log& l, AdNetwork::Config c, std::function<double()> frame_clock)
      : log(l), config(std::move(c)), frame_time(std::move(frame_clock)), mode(config.mode) {}

  Log& log;
  const AdNetwork::Config config;
  // The engine's frame time when the answers go by it (fixed steps), else empty: real time.
  // Read on the main thread, and on the worker only while the main thread waits in
  // answer_due().
  const std::function<double()> frame_time;

  mutable std::mutex mutex;
  std::condition_variable wake;
  mutable std::condition_variable idle;
  std::condition_variable delivered;  // `due` ran dry
  std::vector<Job> jobs;              // waiting, by time, then by arrival
  std::deque<Job> due;                // handed to the worker, in order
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

  void start();
  void stop();
  bool on_frames() const { return frame_time != nullptr; }
  void post(std::chrono::milliseconds delay, std::function<void()> fn);
  // On the engine's clock, once a frame on the main thread: raises every answer due by `time`
  // (on the worker, as ever) and waits until they are all raised.
  void answer_due(double time);

  // A unit's part of the network: its handlers, a load (recorded, then answered after the
  // load delay) and its end.
  template <class Fn>
  void set_handler(AdUnit& u, Fn& slot, Fn fn) {
    std::lock_guard events(u.events);
    slot = std::move(fn);
  }
  void load(const std::shared_ptr<AdUnit>& u, const AdRequest& request);
  bool loaded(const AdUnit& u) const;
  // Marks the unit destroyed and drops its handlers; `also` runs under both locks.
  void destroy(AdUnit& u, const std::function<void()>& also = {});

  void close_interstitial();
  float density() const { return std::max(1.f, std::min(screen.x, screen.y) / 360.f); }

  // What the screen shows, read by the main thread once per frame.
  struct Display {
    std::shared_ptr<Texture> banner, interstitial;
    Rect banner_rect;  // screen pixels, origin lower-left
  };
  Display display(Vec2 screen_now);

 private:
  void run();
  double now() const;  // under `mutex`
  void release_due(double time);
  std::string failure_now() const;
  std::shared_ptr<Texture> house_picture(bool banner_kind);
  void finish(const std::shared_ptr<AdUnit>& u, unsigned generation);
};

// The ads on the engine's screen and the player's taps and back key on them (AdOverlay.cpp).
void build_ad_overlay(Engine& engine, const std::shared_ptr<AdCore>& core);

}  // namespace eng
