/*
 * Fits a portrait play area into a screen of any shape, and turns the frame a backend draws into a
 * texture or, through read_frame(), a PNG file.
 */
#include "platform/Backend.h"

#include <algorithm>
#include <cmath>

#include "platform/Files.h"
#include "platform/Png.h"
#include "platform/Texture.h"

namespace eng {

GameArea game_area(int w, int h) {
  GameArea a{0, 0, w, h};
  if (w <= 0 || h <= 0) return a;
  // Cross-multiplying keeps the comparison in integers: 1920 x 1080 is wider than 9:16, so w
  // becomes 608 and x 656.
  if (w * 16 > h * 9) {
    a.w = std::max(1, static_cast<int>(std::lround(h * 9.0 / 16.0)));
    a.x = (w - a.w) / 2;
  } else if (w * 21 < h * 9) {
    a.h = std::max(1, static_cast<int>(std::lround(w * 21.0 / 9.0)));
    a.y = (h - a.h) / 2;
  }
  return a;
}

std::unique_ptr<Texture> Backend::read_frame(std::string* error) {
  std::string why;
  auto frame = draw_and_read(why);
  if (!frame && error) *error = why;
  return frame;
}

bool Backend::save_frame(const std::string& file, std::string& error) {
  const auto frame = read_frame(&error);
  if (!frame) return false;
  const Bytes png = encode_png(*frame, {1, false, true}, &error);
  if (png.empty()) return false;
  return write_file_atomically(file, {reinterpret_cast<const char*>(png.data()), png.size()}, &error);
}

}  // namespace eng
