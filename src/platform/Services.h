#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace eng {

struct DateTime {
  int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
};

// The local clock: the system's, or a fixed start (tests, --now) that advances with frame time.
class Clock {
 public:
  DateTime now() const;
  void set_fixed(DateTime start);
  bool fixed() const { return fixed_.has_value(); }
  void advance(double seconds) { elapsed_ += seconds; }

  static bool parse(const std::string& text, DateTime& out);  // YYYY-MM-DDTHH:MM:SS.mmm
  static int days_in_month(int year, int month);
  // The twelve month names of a locale ("" = the environment's), English when it has none.
  static std::vector<std::string> month_names(const std::string& locale);
  // January to December, as written (the source of their translations).
  static std::vector<std::string> english_month_names();
  // Whether the system knows that locale ("" is the environment's, always known).
  static bool has_locale(const std::string& locale);

 private:
  std::optional<DateTime> fixed_;
  double elapsed_ = 0;
};

// Uniform random integers; seedable so that scripts replay.
class Random {
 public:
  explicit Random(std::uint64_t seed) : gen_(seed) {}
  void seed(std::uint64_t s) { gen_.seed(s); }
  // A whole number in [min, max_exclusive); min when the range is empty.
  int range(int min, int max_exclusive);
  float value();  // [0, 1)

 private:
  std::mt19937_64 gen_;
};

enum class Platform { Desktop, Android };

// What the game knows about itself and the device.
struct AppInfo {
  std::string version;
  std::string product_name;
  std::string identifier;
  Platform platform = Platform::Desktop;
  bool reachable = true;  // network reachability
  // Opens an outside link; set by the backend. False when refused or failed.
  std::function<bool(const std::string&)> open_url;
};

}  // namespace eng
