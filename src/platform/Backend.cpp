#include "platform/Backend.h"

#include "platform/Files.h"
#include "platform/Png.h"
#include "platform/Texture.h"

namespace eng {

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
