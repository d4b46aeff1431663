#include "platform/Texture.h"

#include <algorithm>
#include <atomic>

namespace eng {

namespace {
std::uint64_t next_version() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}
}  // namespace

Texture::Texture(int width, int height, Color32 fill)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * height_, fill),
      version_(next_version()) {
  dirty_y1 = height_;
}

void Texture::fill(Color32 c) { std::fill(pixels_.begin(), pixels_.end(), c); }

void Texture::apply_rows(int y0, int y1) {
  y0 = std::clamp(y0, 0, height_);
  y1 = std::clamp(y1, 0, height_);
  if (y0 >= y1) return;
  version_ = next_version();
  if (dirty_y0 == dirty_y1) {
    dirty_y0 = y0;
    dirty_y1 = y1;
  } else {
    dirty_y0 = std::min(dirty_y0, y0);
    dirty_y1 = std::max(dirty_y1, y1);
  }
}

bool Texture::opaque() const {
  if (opaque_version_ != version_) {
    opaque_ = !pixels_.empty() && std::all_of(pixels_.begin(), pixels_.end(), [](Color32 c) { return c.a == 255; });
    opaque_version_ = version_;
  }
  return opaque_;
}

std::shared_ptr<Sprite> Sprite::whole(std::shared_ptr<Texture> texture, Vec2 pivot) {
  auto s = std::make_shared<Sprite>();
  s->rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  s->pivot = pivot;
  s->path = texture->name;
  s->texture = std::move(texture);
  return s;
}

}  // namespace eng
