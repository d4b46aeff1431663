/*
 * Reads local time, tests dates, finds month names and draws random numbers. The clock has two
 * paths: without a fixed start it asks the system, and with one it turns the start into
 * milliseconds since 1970, adds the time gathered by advance() and splits the sum into a date
 * again. The two calendar helpers are inverses, and both count years from March so that a leap day
 * falls at the end.
 */
#include "platform/Services.h"

#include <langinfo.h>
#include <locale.h>
#include <sys/time.h>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace eng {

namespace {
// Days since 1970-01-01, negative before it. January and February count as months 10 and 11 of the
// year before: 2000-03-01 gives era 5, yoe 0, doy 0, so 5 * 146097 - 719468 = 11017.
std::int64_t days_from_civil(int y, int m, int d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = static_cast<int>(y - era * 400);
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

DateTime civil_from_millis(std::int64_t ms) {
  // Rounds down, not towards zero, so that rest stays within the day: -1 ms is day -1 with rest
  // 86399999, which reads 23:59:59.999.
  std::int64_t days = ms >= 0 ? ms / 86400000 : -((-ms + 86399999) / 86400000);
  std::int64_t rest = ms - days * 86400000;
  const std::int64_t z = days + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int doe = static_cast<int>(z - era * 146097);
  // Leap days are taken out before dividing. The last day of an era, doe 146096, gives 145999 /
  // 365 = 399, where plain division would give 400.
  const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int mp = (5 * doy + 2) / 153;
  DateTime t;
  t.day = doy - (153 * mp + 2) / 5 + 1;
  t.month = mp < 10 ? mp + 3 : mp - 9;
  t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2));
  t.hour = static_cast<int>(rest / 3600000);
  t.minute = static_cast<int>(rest / 60000 % 60);
  t.second = static_cast<int>(rest / 1000 % 60);
  t.millisecond = static_cast<int>(rest % 1000);
  return t;
}
}  // namespace

DateTime Clock::now() const {
  if (fixed_) {
    const DateTime& f = *fixed_;
    // The fixed start is counted without a time zone, so no daylight saving shift can disturb a
    // replay.
    const std::int64_t base = days_from_civil(f.year, f.month, f.day) * 86400000 +
                              (f.hour * 3600 + f.minute * 60 + f.second) * 1000LL + f.millisecond;
    return civil_from_millis(base + static_cast<std::int64_t>(std::floor(elapsed_ * 1000)));
  }
  timeval tv{};
  gettimeofday(&tv, nullptr);
  std::tm local{};
  const std::time_t secs = tv.tv_sec;
  localtime_r(&secs, &local);
  return {local.tm_year + 1900,
          local.tm_mon + 1,
          local.tm_mday,
          local.tm_hour,
          local.tm_min,
          local.tm_sec,
          static_cast<int>(tv.tv_usec / 1000)};
}

void Clock::set_fixed(DateTime start) {
  // advance() adds up even while the system clock is in use, so the sum restarts here.
  fixed_ = start;
  elapsed_ = 0;
}

bool Clock::parse(const std::string& text, DateTime& out) {
  DateTime t;
  int used = 0;
  // %n is not counted in the 7, and comparing its position with the length refuses trailing text.
  // `out` is written only on success.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d.%3d%n", &t.year, &t.month, &t.day, &t.hour, &t.minute,
                  &t.second, &t.millisecond, &used) != 7 ||
      used != static_cast<int>(text.size()))
    return false;
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > days_in_month(t.year, t.month) || t.hour > 23 ||
      t.minute > 59 || t.second > 59 || t.hour < 0 || t.minute < 0 || t.second < 0 || t.millisecond < 0)
    return false;
  out = t;
  return true;
}

int Clock::days_in_month(int year, int month) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Zero days makes each day of such a month out of range.
  if (month < 1 || month > 12) return 0;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[month - 1];
}

std::vector<std::string> Clock::english_month_names() {
  return {"January", "February", "March",     "April",   "May",      "June",
          "July",    "August",   "September", "October", "November", "December"};
}

std::vector<std::string> Clock::month_names(const std::string& locale) {
  std::vector<std::string> names = english_month_names();
  locale_t loc = newlocale(LC_TIME_MASK, locale.c_str(), static_cast<locale_t>(nullptr));
  if (!loc) return names;
  for (int m = 0; m < 12; ++m) {
    const char* n = nl_langinfo_l(static_cast<nl_item>(MON_1 + m), loc);
    // Copied into the vector before freelocale, since the text belongs to the locale. A missing
    // name keeps its English one.
    if (n && *n) names[m] = n;
  }
  freelocale(loc);
  return names;
}

bool Clock::has_locale(const std::string& locale) {
  locale_t loc = newlocale(LC_TIME_MASK, locale.c_str(), static_cast<locale_t>(nullptr));
  if (!loc) return false;
  freelocale(loc);
  return true;
}

int Random::range(int min, int max_exclusive) {
  // The distribution needs its lower bound not above its upper one.
  if (max_exclusive <= min) return min;
  std::uniform_int_distribution<int> d(min, max_exclusive - 1);
  return d(gen_);
}

float Random::value() {
  std::uniform_real_distribution<float> d(0.f, 1.f);
  return d(gen_);
}

}  // namespace eng
