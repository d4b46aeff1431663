/*
 * Keeps a picture's pixels and what is known of them. The pixels sit either in memory or, once
 * given away, in the renderer's handle alone, and reading them through pixels() brings them back.
 * Writers change pixels first and then call apply_rows(), which gives a new version and widens two
 * row ranges, one for upload and one for content(). The results of opaque() and content() are kept
 * with the version they were worked out for, so a change that is not applied leaves them stale.
 */
#include "platform/Texture.h"

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <new>

namespace eng {

namespace {
// One counter serves all textures, so two never share a version. The first is 1, which leaves 0
// free to mean that nothing was worked out yet.
std::uint64_t next_version() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

// Mapped below this, the system's calls would cost more than the heap's hole.
constexpr size_t kMapped = 1 << 20;

// Under AddressSanitizer every picture stays in the heap, where it watches its edges.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMapBig = true;
#else
constexpr bool kMapBig = true;
#endif

std::atomic<size_t> mapped_total{0};
}  // namespace

// An empty picture still gets room for one pixel. The limit is in bytes: 512 x 512 pixels of 4
// bytes make exactly 1 << 20 and are mapped. The deleter carries the size, because munmap needs it
// and a nonzero size tells the two kinds of memory apart.
Texture::Pixels Texture::allocate(size_t count) {
  const size_t bytes = std::max<size_t>(1, count) * sizeof(Color32);
  if (kMapBig && bytes >= kMapped) {
    void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    mapped_total += bytes;
    return Pixels(static_cast<Color32*>(p), Free{bytes});
  }
  return Pixels(static_cast<Color32*>(::operator new(bytes)), Free{});
}

void Texture::Free::operator()(Color32* p) const {
  if (mapped) {
    ::munmap(p, mapped);
    mapped_total -= mapped;
  } else {
    ::operator delete(p);
  }
}

size_t Texture::mapped_bytes() { return mapped_total; }

Texture::Texture(int width, int height, Color32 fill) : Texture(width, height, Unfilled{}) { this->fill(fill); }

// Color32 is an aggregate of bytes: raw memory holds its pixels without a constructor run.
Texture::Texture(int width, int height, Unfilled)
    : width_(std::max(0, width)), height_(std::max(0, height)), pixels_(allocate(count())), version_(next_version()) {
  // The whole picture waits for its first upload.
  dirty_y1 = height_;
}

// Does not change the version: apply() must follow.
void Texture::fill(Color32 c) {
  if (held_) {
    held_ = false;  // every pixel is written: nothing to take back
    pixels_ = allocate(count());
  }
  std::fill(pixels_.get(), pixels_.get() + count(), c);
  renderer_may_hold = false;
}

// Without a handle there would be no other copy, so the pixels stay.
void Texture::give_pixels_to_handle() {
  if (held_ || !handle || count() == 0) return;
  pixels_.reset();
  held_ = true;
}

void Texture::copy_rows(int y0, int y1, Color32* out) const {
  y0 = std::clamp(y0, 0, height_);
  y1 = std::clamp(y1, y0, height_);
  // If the handle cannot read its rows, pixels() below takes the usual way back.
  if (held_ && handle && handle->read_rows(*this, y0, y1, out)) return;
  const Color32* from = pixels() + static_cast<size_t>(y0) * width_;
  std::copy(from, from + static_cast<size_t>(y1 - y0) * width_, out);
}

void Texture::take_pixels_back() const {
  if (!held_) return;
  // Cleared before read_rows gets this texture, so that a call to pixels() from there cannot start
  // this again.
  held_ = false;
  pixels_ = allocate(count());
  if (handle) handle->read_rows(*this, 0, height_, pixels_.get());
  // Read once, read again: a painter's source keeps its own copy.
  const_cast<Texture*>(this)->renderer_may_hold = false;
}

std::shared_ptr<Texture> Texture::copy_of(const Texture& from) {
  auto t = std::make_shared<Texture>(from.width_, from.height_, Unfilled{});
  const Color32* p = from.pixels();
  std::copy(p, p + from.count(), t->pixels_.get());
  t->apply();
  // Knowledge passes on only when it belongs to the current pixels, and is filed under the copy's
  // own version.
  if (from.content_version_ == from.version_) {
    t->content_ = from.content_;
    t->content_version_ = t->version_;
    // apply() marked all rows as changed. With that cleared, a later apply_rows(10, 20) makes
    // content() look at ten rows only.
    t->changed_y0_ = t->changed_y1_ = 0;
  }
  if (from.opaque_version_ == from.version_) {
    t->opaque_ = from.opaque_;
    t->opaque_version_ = t->version_;
  }
  return t;
}

void Texture::apply_rows(int y0, int y1) {
  y0 = std::clamp(y0, 0, height_);
  y1 = std::clamp(y1, 0, height_);
  if (y0 >= y1) return;
  version_ = next_version();
  // An empty range is 0 to 0, and taking the minimum with it would pull the start down to row 0.
  // Rows 5 to 8 and then 20 to 22 become 5 to 22, the gap included.
  changed_y0_ = changed_y0_ == changed_y1_ ? y0 : std::min(changed_y0_, y0);
  changed_y1_ = std::max(changed_y1_, y1);
  // Kept apart from the changed rows because mark_uploaded() empties this range and content() the
  // other.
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
    const Color32* p = pixels();
    // all_of holds for no pixels at all, so an empty picture is ruled out first.
    opaque_ = count() > 0 && std::all_of(p, p + count(), [](Color32 c) { return c.a == 255; });
    opaque_version_ = version_;
  }
  return opaque_;
}

Texture::Box Texture::content() const {
  if (content_version_ == version_) return content_;
  // Only the rows applied since can have changed; all of them on the first call.
  const bool all = content_version_ == 0 || (changed_y0_ == 0 && changed_y1_ == height_);
  // The old box is only ever widened, as the rows outside the changed range are not read again.
  Box box = all ? Box{} : content_;
  const int y0 = all ? 0 : changed_y0_, y1 = all ? height_ : changed_y1_;
  for (int y = y0; y < y1; ++y) {
    const Color32* r = row(y);
    int a = 0;
    while (a < width_ && r[a].a <= 1) ++a;
    if (a == width_) continue;
    // Needs no lower bound: pixel a shows, so the scan stops there at the latest.
    int b = width_;
    while (r[b - 1].a <= 1) --b;
    // An empty box is replaced, not joined, or its zeros would stretch the result to the corner. A
    // row 7 that shows in columns 3 to 5 gives {3, 7, 6, 8}.
    if (box.x0 == box.x1) {
      box = {a, y, b, y + 1};
    } else {
      box = {std::min(box.x0, a), std::min(box.y0, y), std::max(box.x1, b), std::max(box.y1, y + 1)};
    }
  }
  content_ = box;
  content_version_ = version_;
  changed_y0_ = changed_y1_ = 0;
  return content_;
}

std::shared_ptr<Sprite> Sprite::whole(std::shared_ptr<Texture> texture, Vec2 pivot) {
  auto s = std::make_shared<Sprite>();
  // The texture must not be null. Its size and name are read before the pointer is moved into the
  // sprite.
  s->rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  s->pivot = pivot;
  s->path = texture->name;
  s->texture = std::move(texture);
  return s;
}

}  // namespace eng
