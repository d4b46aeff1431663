#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Numbers in save files: plain decimal with "." whatever the language of the machine.
// Floats use at most 7 significant digits, no trailing zeros, and exponent notation only for
// magnitudes below 0.0001 or from 10,000,000 up (1, 0.5, -12.25, 1E-05, 1E+07).
std::string format_float(float value);
bool parse_float(std::string_view text, float& out);
bool parse_int(std::string_view text, std::int32_t& out);
std::string join_ints(const std::vector<std::int32_t>& values);
std::vector<std::string> split(std::string_view text, char separator);

}  // namespace game
