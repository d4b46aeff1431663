#include "platform/SdlRenderer.h"

#include <SDL.h>
#include <sys/mman.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/SoftPixels.h"

namespace eng {
namespace {

// Pictures and the memory target are kept as 0xAARRGGBB words, the layout of a window's
// surface: SDL's software renderer has its fast blends and fills only for that layout (a
// translucent full-screen fill costs two and a half times more on bytes in R, G, B, A order).
constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

Uint32 packed(Color32 c) {
  return static_cast<Uint32>(c.a) << 24 | static_cast<Uint32>(c.r) << 16 | static_cast<Uint32>(c.g) << 8 | c.b;
}

// A picture's pixel as it is drawn. One of alpha 1 (the painter's unpainted white) is drawn as
// nothing, as Texture::content counts it: SDL's blend would darken what is under it by a step or
// two, and a GPU's would lighten it by one.
Uint32 shown_pixel(Color32 c) { return c.a <= 1 ? 0 : packed(c); }

// Pixels [at, at + n) (by index from the bottom row) of one value.
struct Run {
  std::uint32_t at = 0, n = 0;
  Color32 c;
};

// A window of a picture's stretch to one size, kept while it lasts (see stretched).
struct Stretched {
  SDL_Texture* texture = nullptr;
  int capacity_w = 0, capacity_h = 0;
  int w = 0, h = 0;  // the whole stretch
  SDL_Rect from{};
  std::uint64_t version = 0;
  PixelBox held;  // of the whole stretch, at the texture's top-left
};

struct SdlTextureHandle : TextureHandle {
  SDL_Texture* texture = nullptr;
  SDL_Renderer* owner = nullptr;
  std::weak_ptr<int> owner_alive;  // SDL frees a renderer's textures with it
  int scale_mode = -1;             // set only when it changes: the GPU renderers flush their batch for it
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  // One for the screen and one for captures, which draw at their own size.
  Stretched stretched[2];
  // While the copy is the picture's only one: the picture, and the renderer's list of them.
  const Texture* picture = nullptr;
  std::weak_ptr<std::unordered_set<TextureHandle*>> held_in;
  std::vector<Run> aside;
  // A picture that shows little of itself (a face on a whole-frame layer) is kept as the box of
  // what shows alone: every pixel outside it is drawn as nothing, so it is stored as nothing.
  // In the stored copy's pixels (top row first); the whole picture when not boxed.
  bool boxed = false;
  PixelBox box;
  ~SdlTextureHandle() override {
    if (auto held = held_in.lock()) held->erase(this);
    if (owner_alive.expired()) return;
    if (texture) SDL_DestroyTexture(texture);
    for (Stretched& s : stretched)
      if (s.texture) SDL_DestroyTexture(s.texture);
  }

  bool read_rows(const Texture& tex, int y0, int y1, Color32* out) override {
    if (owner_alive.expired() || !texture || y0 >= y1) return false;
    const int width = tex.width(), height = tex.height();
    const size_t first = static_cast<size_t>(y0) * width, end = static_cast<size_t>(y1) * width;
    // Pixels kept aside, and nothing between them.
    const auto put_aside = [&](bool between) {
      size_t at = first;
      for (const Run& run : aside) {
        const size_t a = std::max<size_t>(run.at, first), b = std::min<size_t>(size_t{run.at} + run.n, end);
        if (a >= b) continue;
        if (between) std::fill(out + (at - first), out + (a - first), Color32{});
        std::fill(out + (a - first), out + (b - first), run.c);
        at = b;
      }
      if (between) std::fill(out + (at - first), out + (end - first), Color32{});
    };
    // A boxed copy holds nothing outside its box: the pixels drawn as nothing are written first,
    // each once, and the box's others over them.
    if (boxed) put_aside(true);
    // The rows asked for, top row first as the copy keeps them, as far as the copy holds them.
    const int s0 = std::max(height - y1, box.y0), s1 = std::min(height - y0, box.y1);
    if (s0 < s1) {
      const SDL_Rect area{0, s0 - box.y0, box.width(), s1 - s0};
      void* pixels = nullptr;
      int pitch = 0;
      if (SDL_LockTexture(texture, &area, &pixels, &pitch) != 0) return false;
      const auto colour = [](Uint32 p) {
        return Color32{static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                       static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 24)};
      };
      for (int sy = s0; sy < s1; ++sy) {
        const auto* from =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels) + static_cast<size_t>(sy - s0) * pitch);
        Color32* to = out + static_cast<size_t>(height - 1 - sy - y0) * width + box.x0;
        if (boxed) {
          for (int x = 0; x < box.width(); ++x)
            if (from[x]) to[x] = colour(from[x]);
        } else {
          for (int x = 0; x < box.width(); ++x) to[x] = colour(from[x]);
        }
      }
      SDL_UnlockTexture(texture);
    }
    if (!boxed) put_aside(false);
    return true;
  }
};

// The box of a picture's pixels that show, in the stored copy's pixels (top row first).
PixelBox stored_content(const Texture& tex) {
  const Texture::Box b = tex.content();  // from the bottom row
  return {b.x0, tex.height() - b.y1, b.x1, tex.height() - b.y0};
}

// The SDL texture of a picture, created or brought up to date (only the changed rows). A picture
// the renderer may hold alone gives its pixels up once its copy has every one of them exactly.
SdlTextureHandle* prepare(SDL_Renderer* r, bool software, const std::shared_ptr<int>& alive,
                          const std::shared_ptr<std::unordered_set<TextureHandle*>>& held, Texture& tex) {
  auto* h = dynamic_cast<SdlTextureHandle*>(tex.handle.get());
  // A boxed copy takes no rows: a picture written again gets a whole one.
  if (!h || h->owner != r || h->owner_alive.expired() || !h->texture || (h->boxed && tex.dirty_y1 > tex.dirty_y0)) {
    tex.take_pixels_back();  // from the copy about to go
    auto fresh = std::make_unique<SdlTextureHandle>();
    fresh->owner = r;
    fresh->owner_alive = alive;
    fresh->box = {0, 0, tex.width(), tex.height()};
    // Only a picture that only shows (not one a painter writes row by row), and only where the
    // drawing is done here: a GPU renderer draws every picture through its triangles.
    if (software && tex.renderer_may_hold) {
      const PixelBox c = stored_content(tex);
      const size_t area = c.empty() ? 1 : static_cast<size_t>(c.width()) * c.height();
      if (area * 2 <= static_cast<size_t>(tex.width()) * tex.height()) {
        fresh->boxed = true;
        fresh->box = c.empty() ? PixelBox{0, 0, 1, 1} : c;
      }
    }
    // Streaming: its rows are written in place, without a copy of the picture in between.
    fresh->texture =
        SDL_CreateTexture(r, kFormat, SDL_TEXTUREACCESS_STREAMING, fresh->box.width(), fresh->box.height());
    if (!fresh->texture) return nullptr;
    SDL_SetTextureBlendMode(fresh->texture, SDL_BLENDMODE_BLEND);
    h = fresh.get();
    tex.handle = std::move(fresh);
    tex.dirty_y0 = 0;
    tex.dirty_y1 = tex.height();
  }
  const SDL_ScaleMode mode = tex.point_filter ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
  if (h->scale_mode != mode) {
    SDL_SetTextureScaleMode(h->texture, mode);
    h->scale_mode = mode;
  }
  if (tex.dirty_y1 > tex.dirty_y0) {
    // SDL's copy keeps the top row first, so a picture draws without a vertical flip: the
    // software renderer's flipped copy is slow, and for some scales reads out of bounds.
    const int w = tex.width(), y0 = tex.dirty_y0, y1 = tex.dirty_y1;
    const PixelBox& box = h->box;  // a boxed copy is made whole: y0 is 0 and y1 the height
    const int s0 = h->boxed ? box.y0 : tex.height() - y1;
    const SDL_Rect area{0, s0 - box.y0, box.width(), h->boxed ? box.height() : y1 - y0};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(h->texture, &area, &pixels, &pitch) != 0) return nullptr;
    // The pixels drawn as nothing that hold more than nothing (the odd one of alpha 1 at an
    // edge, the unpainted white all over a painted layer) are kept aside as runs of one value,
    // so the copy gives the picture back exactly; a picture with too many runs keeps its own
    // pixels.
    const bool whole = tex.renderer_may_hold && y0 == 0 && y1 == tex.height();
    const size_t most = static_cast<size_t>(w) * tex.height() / 64;
    bool exact = whole;
    std::vector<Run> aside;
    for (int y = y0; y < y1; ++y) {
      const Color32* from = tex.row(y);
      const int sy = tex.height() - 1 - y;
      const bool kept = sy >= box.y0 && sy < box.y1;
      auto* to = kept ? reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + static_cast<ptrdiff_t>(sy - s0) * pitch)
                      : nullptr;
      const int x0 = kept ? box.x0 : 0, x1 = kept ? box.x1 : 0;
      if (!exact) {  // a plain copy of the row, as most uploads are
        for (int x = x0; x < x1; ++x) to[x - x0] = shown_pixel(from[x]);
        continue;
      }
      for (int x = 0; x < w; ++x) {
        const Uint32 shown = shown_pixel(from[x]);
        if (x >= x0 && x < x1) to[x - x0] = shown;
        if (shown != packed(from[x])) {
          const auto at = static_cast<std::uint32_t>(static_cast<size_t>(y) * w + x);
          if (!aside.empty() && aside.back().at + aside.back().n == at && aside.back().c == from[x]) {
            ++aside.back().n;
          } else {
            aside.push_back({at, 1, from[x]});
            exact = aside.size() <= most;
          }
        }
      }
    }
    SDL_UnlockTexture(h->texture);
    tex.mark_uploaded();
    if (exact) {
      // What the draw asks of the picture, worked out while its pixels are at hand.
      tex.opaque();
      tex.content();
      h->aside = std::move(aside);
      h->picture = &tex;
      h->held_in = held;
      held->insert(h);
      tex.give_pixels_to_handle();
    }
  }
  return h;
}

// A boxed copy made whole, for a draw that reads the picture beyond its box (SDL's own scaling,
// its triangles): the same stored pixels, nothing around the box. False when it cannot.
bool unbox(SDL_Renderer* r, const Texture& tex, SdlTextureHandle& h) {
  if (!h.boxed) return true;
  SDL_Texture* whole = SDL_CreateTexture(r, kFormat, SDL_TEXTUREACCESS_STREAMING, tex.width(), tex.height());
  if (!whole) return false;
  void *from = nullptr, *to = nullptr;
  int from_pitch = 0, to_pitch = 0;
  if (SDL_LockTexture(whole, nullptr, &to, &to_pitch) != 0) {
    SDL_DestroyTexture(whole);
    return false;
  }
  if (SDL_LockTexture(h.texture, nullptr, &from, &from_pitch) != 0) {
    SDL_UnlockTexture(whole);
    SDL_DestroyTexture(whole);
    return false;
  }
  const PixelBox& b = h.box;
  for (int y = 0; y < tex.height(); ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(to) + static_cast<ptrdiff_t>(y) * to_pitch);
    std::fill(row, row + tex.width(), Uint32{0});
    if (y >= b.y0 && y < b.y1)
      std::memcpy(row + b.x0, static_cast<const Uint8*>(from) + static_cast<ptrdiff_t>(y - b.y0) * from_pitch,
                  static_cast<size_t>(b.width()) * 4);
  }
  SDL_UnlockTexture(h.texture);
  SDL_UnlockTexture(whole);
  SDL_DestroyTexture(h.texture);
  h.texture = whole;
  SDL_SetTextureBlendMode(whole, h.blend);
  if (h.scale_mode >= 0) SDL_SetTextureScaleMode(whole, static_cast<SDL_ScaleMode>(h.scale_mode));
  h.boxed = false;
  h.box = {0, 0, tex.width(), tex.height()};
  return true;
}

// A quad wholly outside the target leaves every pixel as it is.
bool off_target(const DrawItem& item, int width, int height) {
  float x0 = item.v[0].x, x1 = x0, y0 = item.v[0].y, y1 = y0;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, item.v[i].x);
    x1 = std::max(x1, item.v[i].x);
    y0 = std::min(y0, item.v[i].y);
    y1 = std::max(y1, item.v[i].y);
  }
  return x1 <= 0 || y1 <= 0 || x0 >= width || y0 >= height;
}

// An opaque picture drawn as it is replaces what is under it: a plain copy, no blend.
void set_blend(SdlTextureHandle& h, SDL_BlendMode mode) {
  if (h.blend == mode) return;
  SDL_SetTextureBlendMode(h.texture, mode);
  h.blend = mode;
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::create_in_memory(int width, int height, std::string* error) {
  std::unique_ptr<SdlRenderer> r(new SdlRenderer());
  r->name_ = "software (memory)";
  if (!r->resize_memory(width, height)) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  return r;
}

std::unique_ptr<SdlRenderer> SdlRenderer::create_for_window(SDL_Window* window, bool software, std::string* error) {
  std::unique_ptr<SdlRenderer> r(new SdlRenderer());
  r->window_ = window;
  const Uint32 flags = software ? SDL_RENDERER_SOFTWARE : (SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  r->renderer_ = SDL_CreateRenderer(window, -1, flags | SDL_RENDERER_TARGETTEXTURE);
  if (!r->renderer_ && !software) r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!r->renderer_) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(r->renderer_, &info);
  r->software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  r->name_ = info.name ? info.name : "unknown";
  return r;
}

void SdlRenderer::take_back_held() {
  const auto handles = *held_;
  for (TextureHandle* h : handles) {
    auto* sdl = static_cast<SdlTextureHandle*>(h);
    if (sdl->picture) sdl->picture->take_pixels_back();
    sdl->held_in.reset();
  }
  held_->clear();
}

SdlRenderer::~SdlRenderer() {
  take_back_held();
  alive_.reset();
  if (capture_target_ && renderer_) SDL_DestroyTexture(capture_target_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

bool SdlRenderer::resize_memory(int width, int height) {
  if (surface_ && width == width_ && height == height_) return true;
  take_back_held();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  renderer_ = nullptr;
  capture_target_ = nullptr;
  alive_ = std::make_shared<int>(0);  // textures of the old renderer are gone with it
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kFormat);
  if (!surface_) return false;
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  width_ = width;
  height_ = height;
  return renderer_ != nullptr;
}

// A mirrored magnified picture reaching past the target's edges (a camera zoomed in; upright
// ones are stretched only where they land, see stretched) keeps only the source pixels that
// land on it, with a margin for the filter: SDL's scaler otherwise works through the whole
// magnified size, half a second for a background zoomed eight times. At the
// scale it had, so what shows moves by a fraction of a source pixel at most. False when
// nothing of it lands on the target.
static bool clip_axis(int& s0, int& sn, float& d0, float& dn, bool flipped, int target) {
  const float k = dn / sn;
  const float v0 = std::max(d0, 0.f), v1 = std::min(d0 + dn, static_cast<float>(target));
  if (v1 <= v0) return false;
  if (k < 1.5f || (d0 >= 0 && d0 + dn <= target)) return true;
  constexpr int kMargin = 2;
  // The visible span in source pixels, counted from the source edge that lands at d0.
  const float a = (v0 - d0) / k, b = (v1 - d0) / k;
  const float f0 = flipped ? sn - b : a, f1 = flipped ? sn - a : b;
  const int c0 = std::max(0, static_cast<int>(std::floor(f0)) - kMargin);
  const int c1 = std::min(sn, static_cast<int>(std::ceil(f1)) + kMargin);
  d0 += (flipped ? sn - c1 : c0) * k;
  dn = (c1 - c0) * k;
  s0 += c0;
  sn = c1 - c0;
  return true;
}

// A picture copied at its own size onto whole pixels is copied only where it shows (a painted
// face layer is a small face on a whole-frame picture): the pixels left out would change
// nothing, or by less than a step in 255. False when nothing is left, and for a picture with
// nothing that shows at any size.
// `box` is in the stored copy's pixels (top row first).
static bool trim_to_content(PixelBox box, SDL_Rect& src, SDL_FRect& dst, int flip) {
  if (box.empty()) return false;  // at any size: an unpainted layer
  const auto whole = [](float v) { return std::abs(v - std::round(v)) < 1e-3f; };
  if (src.w != static_cast<int>(std::lround(dst.w)) || src.h != static_cast<int>(std::lround(dst.h)) || !whole(dst.x) ||
      !whole(dst.y) || !whole(dst.w) || !whole(dst.h))
    return true;
  const int x0 = std::max(src.x, box.x0), x1 = std::min(src.x + src.w, box.x1);
  const int y0 = std::max(src.y, box.y0), y1 = std::min(src.y + src.h, box.y1);
  if (x0 >= x1 || y0 >= y1) return false;
  const float left = (flip & SDL_FLIP_HORIZONTAL) ? src.x + src.w - x1 : x0 - src.x;
  const float top = (flip & SDL_FLIP_VERTICAL) ? src.y + src.h - y1 : y0 - src.y;
  dst = {std::round(dst.x) + left, std::round(dst.y) + top, static_cast<float>(x1 - x0), static_cast<float>(y1 - y0)};
  src = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

static bool clip_magnified(SDL_Rect& src, SDL_FRect& dst, int flip, int width, int height) {
  if (width <= 0 || height <= 0) return true;
  return clip_axis(src.x, src.w, dst.x, dst.w, (flip & SDL_FLIP_HORIZONTAL) != 0, width) &&
         clip_axis(src.y, src.h, dst.y, dst.h, (flip & SDL_FLIP_VERTICAL) != 0, height);
}

static bool same_rect(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

static bool inside(const PixelBox& a, const PixelBox& b) {
  return a.x0 >= b.x0 && a.y0 >= b.y0 && a.x1 <= b.x1 && a.y1 <= b.y1;
}

// A scaled picture, drawn as SDL draws it: SDL stretches the whole source rectangle to the
// whole-pixel destination (truncated), then copies that with the picture's blend and tint,
// clipped to the target. Only the window of the stretch that reaches a pixel that shows and
// lands on the target, inside the item's clip, is made here (the rest would leave the target
// as it is), by a scaler that gives SDL's pixels to the bit, and it is kept for the next
// frames while the picture, its size and its source rectangle stay: a still screen of scaled layers (every layer on a
// screen of another size than 720 x 1280, the brush scenes' whole-frame pictures, the
// dress-up figures) scales nothing, and a small face on a whole-frame layer, or a background
// zoomed eight times, costs what shows of it. On return `src` and `dst` are what to copy, at
// its own size, from the texture returned; null when nothing shows, or when it cannot.
static SDL_Texture* stretched(SDL_Renderer* renderer, PixelBox shown, bool offscreen, SdlTextureHandle& h,
                              const Texture& tex, PixelBox box, SDL_Rect& src, SDL_FRect& dst, bool& nothing) {
  nothing = false;
  const int dx = static_cast<int>(dst.x), dy = static_cast<int>(dst.y);
  const int dw = static_cast<int>(dst.w), dh = static_cast<int>(dst.h);
  if (dw <= 0 || dh <= 0 || box.empty()) {
    nothing = true;
    return nullptr;
  }
  if (dw > 65535 || dh > 65535 || src.w >= 32768 || src.h >= 32768) return nullptr;
  // What shows of the source rectangle, then the stretch's pixels that reach it, on the target.
  const int bx0 = std::max(box.x0, src.x) - src.x, bx1 = std::min(box.x1, src.x + src.w) - src.x;
  const int by0 = std::max(box.y0, src.y) - src.y, by1 = std::min(box.y1, src.y + src.h) - src.y;
  PixelBox want;
  stretch_reach(src.w, dw, bx0, bx1, want.x0, want.x1);
  stretch_reach(src.h, dh, by0, by1, want.y0, want.y1);
  want = {std::max(want.x0, shown.x0 - dx), std::max(want.y0, shown.y0 - dy), std::min(want.x1, shown.x1 - dx),
          std::min(want.y1, shown.y1 - dy)};
  if (want.empty()) {
    nothing = true;
    return nullptr;
  }
  Stretched& c = h.stretched[offscreen ? 1 : 0];
  const bool kept = c.texture && c.w == dw && c.h == dh && same_rect(c.from, src) && c.version == tex.version() &&
                    inside(want, c.held);
  if (!kept) {
    if (c.texture && (c.capacity_w < want.width() || c.capacity_h < want.height())) {
      SDL_DestroyTexture(c.texture);
      c.texture = nullptr;
    }
    if (!c.texture) {
      c.texture = SDL_CreateTexture(renderer, kFormat, SDL_TEXTUREACCESS_STREAMING, want.width(), want.height());
      if (!c.texture) return nullptr;
      c.capacity_w = want.width();
      c.capacity_h = want.height();
    }
    void *from = nullptr, *to = nullptr;
    int from_pitch = 0, to_pitch = 0;
    if (SDL_LockTexture(h.texture, nullptr, &from, &from_pitch) != 0) return nullptr;
    const SDL_Rect area{0, 0, want.width(), want.height()};
    if (SDL_LockTexture(c.texture, &area, &to, &to_pitch) != 0) {
      SDL_UnlockTexture(h.texture);
      return nullptr;
    }
    const std::uint32_t* corner = nullptr;
    int pitch = from_pitch / 4;
    // A boxed copy is scaled from the source rectangle laid out whole for the while: fresh
    // mapped memory reads as nothing where the box is not, and only the box's pages are touched.
    void* laid = nullptr;
    const size_t laid_bytes = static_cast<size_t>(src.w) * src.h * 4;
    if (h.boxed) {
      laid = ::mmap(nullptr, laid_bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
      if (laid == MAP_FAILED) {
        SDL_UnlockTexture(c.texture);
        SDL_UnlockTexture(h.texture);
        return nullptr;
      }
      const PixelBox& b = h.box;
      const int x0 = std::max(b.x0, src.x), x1 = std::min(b.x1, src.x + src.w);
      for (int y = std::max(b.y0, src.y); y < std::min(b.y1, src.y + src.h) && x0 < x1; ++y)
        std::memcpy(static_cast<std::uint32_t*>(laid) + static_cast<ptrdiff_t>(y - src.y) * src.w + (x0 - src.x),
                    static_cast<const Uint8*>(from) + static_cast<ptrdiff_t>(y - b.y0) * from_pitch + (x0 - b.x0) * 4,
                    static_cast<size_t>(x1 - x0) * 4);
      corner = static_cast<const std::uint32_t*>(laid);
      pitch = src.w;
    } else {
      corner = static_cast<const std::uint32_t*>(from) + static_cast<ptrdiff_t>(src.y) * pitch + src.x;
    }
    stretch_linear(corner, pitch, src.w, src.h, dw, dh, want, static_cast<std::uint32_t*>(to), to_pitch / 4);
    if (laid) ::munmap(laid, laid_bytes);
    SDL_UnlockTexture(c.texture);
    SDL_UnlockTexture(h.texture);
    c.w = dw;
    c.h = dh;
    c.from = src;
    c.version = tex.version();
    c.held = want;
  }
  src = {want.x0 - c.held.x0, want.y0 - c.held.y0, want.width(), want.height()};
  dst = {static_cast<float>(dx + want.x0), static_cast<float>(dy + want.y0), static_cast<float>(want.width()),
         static_cast<float>(want.height())};
  return c.texture;
}

// An upright picture (mirrored or not, at any size) drawn as a plain copy: the software
// renderer's triangles cost ten times more for a big layer. False when it is not one.
bool SdlRenderer::copy_upright(const DrawItem& item, TextureHandle& handle) {
  const DrawVertex* q = item.v;
  constexpr float eps = 1e-3f;
  if (std::abs(q[0].y - q[1].y) > eps || std::abs(q[3].y - q[2].y) > eps || std::abs(q[0].x - q[3].x) > eps ||
      std::abs(q[1].x - q[2].x) > eps)
    return false;
  const int tw = item.texture->width(), th = item.texture->height();
  const float u0 = q[0].u, u1 = q[1].u, vb = q[0].v, vt = q[3].v;
  // Source rectangle in the stored copy (top row first), whole pixels only.
  const float sx = std::min(u0, u1) * tw, sw = std::abs(u1 - u0) * tw;
  const float sy = (1 - std::max(vb, vt)) * th, sh = std::abs(vt - vb) * th;
  SDL_Rect src{static_cast<int>(std::lround(sx)), static_cast<int>(std::lround(sy)), static_cast<int>(std::lround(sw)),
               static_cast<int>(std::lround(sh))};
  if (std::abs(sx - src.x) > 0.01f || std::abs(sy - src.y) > 0.01f || std::abs(sw - src.w) > 0.01f ||
      std::abs(sh - src.h) > 0.01f || src.w <= 0 || src.h <= 0)
    return false;
  SDL_FRect dst{std::min(q[0].x, q[1].x), std::min(q[0].y, q[3].y), std::abs(q[1].x - q[0].x),
                std::abs(q[0].y - q[3].y)};
  if (dst.w <= 0 || dst.h <= 0) return true;  // nothing to see
  int flip = SDL_FLIP_NONE;
  if ((q[1].x < q[0].x) != (u1 < u0)) flip |= SDL_FLIP_HORIZONTAL;
  if ((q[0].y > q[3].y) != (vt > vb)) flip |= SDL_FLIP_VERTICAL;  // the picture's bottom is not at the bottom
  auto& h = static_cast<SdlTextureHandle&>(handle);
  const PixelBox box = stored_content(*item.texture);
  SDL_Texture* t = nullptr;
  // The software renderer scales a copy's rectangle in whole pixels, truncated.
  const bool scaled = static_cast<int>(dst.w) != src.w || static_cast<int>(dst.h) != src.h;
  if (scaled && !item.texture->point_filter && flip == SDL_FLIP_NONE) {
    bool nothing = false;
    t = stretched(renderer_, shown_, offscreen_, h, *item.texture, box, src, dst, nothing);
    if (nothing) return true;
  }
  if (!t) {
    if (!clip_magnified(src, dst, flip, target_w_, target_h_)) return true;
    if (!trim_to_content(box, src, dst, flip)) return true;
    const PixelBox& b = h.box;
    if (h.boxed && !(src.x >= b.x0 && src.y >= b.y0 && src.x + src.w <= b.x1 && src.y + src.h <= b.y1) &&
        !unbox(renderer_, *item.texture, h))
      return true;
    src.x -= h.box.x0;  // in the copy's own pixels
    src.y -= h.box.y0;
    t = h.texture;
  }
  // Modulation leaves the software renderer's fast copy, so only a tinted picture pays for it.
  const bool tinted = !(item.color == Color32{255, 255, 255, 255});
  const SDL_BlendMode blend = !tinted && item.texture->opaque() ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  if (t == h.texture)
    set_blend(h, blend);
  else
    SDL_SetTextureBlendMode(t, blend);
  if (tinted) {
    SDL_SetTextureColorMod(t, item.color.r, item.color.g, item.color.b);
    SDL_SetTextureAlphaMod(t, item.color.a);
  }
  const bool cut = item.clipped && t == h.texture;  // a stretch is made only inside the clip
  if (cut) clip_to_item();
  SDL_RenderCopyExF(renderer_, t, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
  if (cut) SDL_RenderSetClipRect(renderer_, nullptr);
  if (tinted) {
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
  }
  return true;
}

// An upright plain colour quad drawn as a fill: the software renderer's triangles cost twenty
// times more for a full-screen tint. False when it is not one.
bool SdlRenderer::fill_upright(const DrawItem& item) {
  const DrawVertex* q = item.v;
  constexpr float eps = 1e-3f;
  if (std::abs(q[0].y - q[1].y) > eps || std::abs(q[3].y - q[2].y) > eps || std::abs(q[0].x - q[3].x) > eps ||
      std::abs(q[1].x - q[2].x) > eps)
    return false;
  const SDL_FRect r{std::min(q[0].x, q[1].x), std::min(q[0].y, q[3].y), std::abs(q[1].x - q[0].x),
                    std::abs(q[0].y - q[3].y)};
  if (r.w <= 0 || r.h <= 0 || item.color.a == 0) return true;  // nothing to see
  if (item.color.a < 255 && fill_target_) {
    // SDL blends a fill a pixel at a time (a full-screen dim costs 2.5 ms); the same pixels,
    // on the rectangle SDL takes (truncated, at least a pixel), four at a time.
    // In the viewport's pixels, then the surface's.
    const PixelBox& vp = fill_viewport_;
    const int x0 = std::max({shown_.x0, static_cast<int>(r.x), 0}),
              y0 = std::max({shown_.y0, static_cast<int>(r.y), 0});
    const int x1 = std::min({shown_.x1, static_cast<int>(r.x) + std::max(1, static_cast<int>(r.w)), vp.width()});
    const int y1 = std::min({shown_.y1, static_cast<int>(r.y) + std::max(1, static_cast<int>(r.h)), vp.height()});
    if (x0 >= x1 || y0 >= y1) return true;
    SDL_RenderFlush(renderer_);  // what is queued lies under the fill
    const int pitch = fill_target_->pitch / 4;
    blend_fill(
        static_cast<std::uint32_t*>(fill_target_->pixels) + static_cast<ptrdiff_t>(vp.y0 + y0) * pitch + vp.x0 + x0,
        pitch, x1 - x0, y1 - y0, packed(item.color));
    return true;
  }
  SDL_SetRenderDrawColor(renderer_, item.color.r, item.color.g, item.color.b, item.color.a);
  // An opaque colour replaces what is under it: blending it costs as much as a translucent one.
  if (item.color.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  if (item.clipped) clip_to_item();
  SDL_RenderFillRectF(renderer_, &r);
  if (item.clipped) SDL_RenderSetClipRect(renderer_, nullptr);
  if (item.color.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  return true;
}

void SdlRenderer::draw_items(const DrawList& list, int width, int height) {
  target_w_ = width;
  target_h_ = height;
  static const int indices[6] = {0, 1, 2, 0, 2, 3};
  // Four triangles around the centre: SDL's software renderer turns a two-triangle rectangle
  // into a plain copy that can only flip, which draws a quarter-turned picture wrongly.
  static const int fan[12] = {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0};
  const bool software = software_;
  SDL_Vertex v[5];
  for (const DrawItem& item : list.items) {
    if (off_target(item, width, height)) continue;  // not even uploaded: a curtain waiting aside
    shown_ = {0, 0, width, height};
    if (item.clipped) {
      // Whole pixels whose centres lie inside, as the triangles would cover them.
      const Rect& c = item.clip;
      shown_ = {std::max(0, static_cast<int>(std::lround(c.x))), std::max(0, static_cast<int>(std::lround(c.y))),
                std::min(width, static_cast<int>(std::lround(c.x + c.w))),
                std::min(height, static_cast<int>(std::lround(c.y + c.h)))};
      if (shown_.empty()) continue;
    }
    SdlTextureHandle* h = item.texture ? prepare(renderer_, software_, alive_, held_, *item.texture) : nullptr;
    if (item.texture && !h) continue;
    SDL_Texture* t = h ? h->texture : nullptr;
    for (int i = 0; i < 4; ++i) {
      v[i].position = {item.v[i].x, item.v[i].y};
      v[i].color = {item.color.r, item.color.g, item.color.b, item.color.a};
      v[i].tex_coord = {item.v[i].u, 1 - item.v[i].v};  // the copy is stored top row first
    }
    if (software && t && item.material == Material::None && copy_upright(item, *h)) continue;
    if (h && h->boxed) {
      if (!unbox(renderer_, *item.texture, *h)) continue;
      t = h->texture;
    }
    if (h) set_blend(*h, SDL_BLENDMODE_BLEND);
    if (software && !t && item.material == Material::None && fill_upright(item)) continue;
    // The picture's x axis runs up or down the screen: turned by a quarter.
    const bool turned =
        software && t && std::abs(v[1].position.y - v[0].position.y) > std::abs(v[1].position.x - v[0].position.x);
    const int* idx = indices;
    int nv = 4, ni = 6;
    if (turned) {
      v[4].position = {(v[0].position.x + v[2].position.x) / 2, (v[0].position.y + v[2].position.y) / 2};
      v[4].tex_coord = {(v[0].tex_coord.x + v[2].tex_coord.x) / 2, (v[0].tex_coord.y + v[2].tex_coord.y) / 2};
      v[4].color = v[0].color;
      idx = fan;
      nv = 5;
      ni = 12;
    }
    if (item.clipped) clip_to_item();
    SDL_RenderGeometry(renderer_, t, v, nv, idx, ni);
    if (item.material == Material::Highlight) {
      // A light additive pass over the same quad: the look of a selected button.
      for (auto& vert : v) vert.color = {70, 45, 55, item.color.a};
      if (h) set_blend(*h, SDL_BLENDMODE_ADD);
      SDL_RenderGeometry(renderer_, t, v, nv, idx, ni);
    }
    if (item.clipped) SDL_RenderSetClipRect(renderer_, nullptr);
  }
}

void SdlRenderer::clip_to_item() {
  const SDL_Rect r{shown_.x0, shown_.y0, shown_.width(), shown_.height()};
  SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderer::draw(const DrawList& list, int width, int height) {
  if (surface_ && !resize_memory(width, height)) return;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, list.clear.r, list.clear.g, list.clear.b, list.clear.a);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  fill_target_ = fill_target();
  draw_items(list, width, height);
  fill_target_ = nullptr;
  // One hidden picture a frame: its copy costs about a frame's memory work the first time.
  for (Texture* t : list.covered) {
    auto* h = dynamic_cast<SdlTextureHandle*>(t->handle.get());
    if (h && h->owner == renderer_ && !h->owner_alive.expired()) continue;
    prepare(renderer_, software_, alive_, held_, *t);
    break;
  }
}

// The pixels the software renderer draws into, when they can be blended here: the memory
// target, or a window's own surface while it is the size the renderer draws at, and only
// without scaling (a window draws the game in a viewport of its own). A capture's target
// texture keeps its pixels to itself.
SDL_Surface* SdlRenderer::fill_target() {
  SDL_Surface* s = surface_;
  if (!s && window_) {
    if (!software_) return nullptr;
    s = SDL_GetWindowSurface(window_);
    int w = 0, h = 0;
    if (!s || SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w != s->w || h != s->h) return nullptr;
  }
  if (!s || SDL_MUSTLOCK(s) || !s->pixels) return nullptr;
  const Uint32 f = s->format->format;
  if (f != SDL_PIXELFORMAT_ARGB8888 && f != SDL_PIXELFORMAT_RGB888) return nullptr;
  float sx = 1, sy = 1;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  SDL_Rect vp{};
  SDL_RenderGetViewport(renderer_, &vp);
  if (sx != 1 || sy != 1 || vp.x < 0 || vp.y < 0 || vp.x + vp.w > s->w || vp.y + vp.h > s->h) return nullptr;
  fill_viewport_ = {vp.x, vp.y, vp.x + vp.w, vp.y + vp.h};
  return s;
}

void SdlRenderer::upload(Texture& texture) { prepare(renderer_, software_, alive_, held_, texture); }

void SdlRenderer::present() {
  if (!window_) return;
  SDL_RenderPresent(renderer_);
  ++presents_;
}

// The target's pixels as a picture, row 0 at the bottom: read in the target's own layout (a
// plain copy) and turned into the picture's bytes here, in one pass.
static std::unique_ptr<Texture> read_back(SDL_Renderer* r, int width, int height, std::vector<Uint32>& scratch) {
  scratch.resize(static_cast<size_t>(width) * height);
  if (SDL_RenderReadPixels(r, nullptr, kFormat, scratch.data(), width * 4) != 0) return nullptr;
  auto out = std::make_unique<Texture>(width, height, Texture::Unfilled{});
  for (int y = 0; y < height; ++y) {
    const Uint32* from = scratch.data() + static_cast<size_t>(y) * width;
    Color32* to = out->row(height - 1 - y);
    for (int x = 0; x < width; ++x) {
      const Uint32 p = from[x];
      to[x] = {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p),
               static_cast<std::uint8_t>(p >> 24)};
    }
  }
  return out;
}

std::unique_ptr<Texture> SdlRenderer::read_frame() {
  if (surface_) {
    SDL_RenderFlush(renderer_);
    return read_back(renderer_, width_, height_, scratch_);
  }
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return read_back(renderer_, w, h, scratch_);
}

std::unique_ptr<Texture> SdlRenderer::draw_to_texture(const DrawList& list, int width, int height) {
  // One target, kept for the next capture of the same size.
  if (capture_target_ && (capture_w_ != width || capture_h_ != height)) {
    SDL_DestroyTexture(capture_target_);
    capture_target_ = nullptr;
  }
  if (!capture_target_) {
    capture_target_ = SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!capture_target_) return nullptr;
    capture_w_ = width;
    capture_h_ = height;
  }
  SDL_Texture* before = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, capture_target_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, list.clear.r, list.clear.g, list.clear.b, list.clear.a);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  offscreen_ = true;
  draw_items(list, width, height);
  offscreen_ = false;
  auto out = read_back(renderer_, width, height, scratch_);
  SDL_SetRenderTarget(renderer_, before);
  return out;
}

}  // namespace eng
