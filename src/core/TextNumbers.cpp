/*
 * Converts numbers and lists to and from text, using the charconv functions, which ignore the
 * locale. The number parsers accept outer blanks and a leading plus, demand that the rest of the
 * text is used up, and write to out only on success, so a caller's default survives a failure.
 */
#include "core/TextNumbers.h"

#include <charconv>
#include <cmath>

namespace game {

namespace {
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}
}  // namespace

std::string format_float(float value) {
  // parse_float rejects infinities and NaN, so they are written as "0", as is negative zero.
  if (value == 0 || !std::isfinite(value)) return "0";
  char buf[48];
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 7);
  std::string s(buf, r.ptr);
  for (char& c : s)
    if (c == 'e') c = 'E';
  return s;
}

bool parse_float(std::string_view text, float& out) {
  text = trim(text);
  // from_chars does not accept a leading plus itself.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  float v = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
  // "1.5x" fails because parsing stops at the x, and "1e99" because it does not fit a float.
  if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

bool parse_int(std::string_view text, std::int32_t& out) {
  text = trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  std::int32_t v = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
  out = v;
  return true;
}

std::string join_ints(const std::vector<std::int32_t>& values) {
  std::string s;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i) s += ',';
    s += std::to_string(values[i]);
  }
  return s;
}

// Empty parts are kept: "a,,b" gives three parts, "a," gives "a" and an empty one, and an empty
// text gives one empty part.
std::vector<std::string> split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(separator, start);
    parts.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return parts;
}

}  // namespace game
