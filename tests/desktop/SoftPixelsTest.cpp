// The renderer's own pixel loops against SDL's: every window of every stretch must be the
// pixels SDL_SoftStretchLinear makes there, and every blended fill what SDL's software
// renderer fills, to the bit, or pictures would change on screen.
#include <gtest/gtest.h>
#include <SDL.h>

#include <memory>
#include <random>
#include <vector>

#include "platform/SoftPixels.h"

namespace {

using eng::PixelBox;

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

Surface surface(int w, int h) { return Surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)); }

std::uint32_t* row(SDL_Surface* s, int y) {
  return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch);
}

// Noise with runs of one colour and of clear pixels, as in a painted layer: every channel
// at every value, sharp edges, and the extremes next to each other.
Surface picture(int w, int h, unsigned seed) {
  Surface s = surface(w, h);
  std::mt19937 rng(seed);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const unsigned r = rng();
      row(s.get(), y)[x] = (r & 3) == 0 ? 0u : (r & 3) == 1 ? 0xffffffffu : rng();
    }
  return s;
}

struct Case {
  int src_x, src_y, src_w, src_h, dst_w, dst_h;
};

TEST(Stretch, EveryWindowIsWhatSdlMakesThere) {
  const std::vector<Case> cases = {
      {0, 0, 720, 1280, 540, 960},  // a layer on the default window
      {0, 0, 960, 1280, 720, 960},  // a background in a snapshot
      {5, 3, 600, 960, 459, 734},   // a part of a picture, shrunk by an uneven ratio
      {0, 0, 720, 1280, 243, 432},  // a third
      {0, 0, 100, 60, 263, 158},    // a zoom
      {2, 1, 37, 29, 296, 232},     // eight times
      {0, 0, 1, 1, 7, 5},           // one pixel, and one row or column, stretched
      {0, 0, 1, 9, 6, 4},
      {0, 0, 9, 1, 4, 6},
      {0, 0, 2, 2, 3, 3},
      {0, 0, 64, 64, 64, 17},  // only one axis scaled
  };
  std::mt19937 rng(7);
  unsigned seed = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.src_w << "x" << c.src_h << " -> " << c.dst_w << "x" << c.dst_h);
    Surface src = picture(c.src_x + c.src_w + 3, c.src_y + c.src_h + 2, seed++);
    Surface want = surface(c.dst_w, c.dst_h);
    SDL_Rect from{c.src_x, c.src_y, c.src_w, c.src_h};
    ASSERT_EQ(SDL_SoftStretchLinear(src.get(), &from, want.get(), nullptr), 0) << SDL_GetError();
    const std::uint32_t* corner = row(src.get(), c.src_y) + c.src_x;
    const int pitch = src->pitch / 4;
    // The whole, then windows at the edges and anywhere.
    std::vector<PixelBox> windows{{0, 0, c.dst_w, c.dst_h}, {0, 0, 1, 1}, {c.dst_w - 1, c.dst_h - 1, c.dst_w, c.dst_h}};
    for (int k = 0; k < 12; ++k) {
      const int x0 = static_cast<int>(rng() % c.dst_w), y0 = static_cast<int>(rng() % c.dst_h);
      windows.push_back({x0, y0, x0 + 1 + static_cast<int>(rng() % (c.dst_w - x0)),
                         y0 + 1 + static_cast<int>(rng() % (c.dst_h - y0))});
    }
    for (const PixelBox& win : windows) {
      for (bool simd : {true, false}) {
        std::vector<std::uint32_t> got(static_cast<size_t>(win.width()) * win.height(), 0x12345678u);
        (simd ? eng::stretch_linear : eng::stretch_linear_plain)(corner, pitch, c.src_w, c.src_h, c.dst_w, c.dst_h,
                                                                 win, got.data(), win.width());
        int wrong = 0;
        for (int y = win.y0; y < win.y1 && wrong < 3; ++y)
          for (int x = win.x0; x < win.x1 && wrong < 3; ++x) {
            const std::uint32_t g = got[static_cast<size_t>(y - win.y0) * win.width() + (x - win.x0)];
            if (g != row(want.get(), y)[x]) {
              ++wrong;
              ADD_FAILURE() << (simd ? "simd" : "plain") << " pixel " << x << "," << y << ": " << std::hex << g
                            << " where SDL makes " << row(want.get(), y)[x];
            }
          }
      }
    }
  }
}

// The columns a picture's few visible pixels reach are exactly those the stretch shows them
// in (none, when a shrink passes over them).
TEST(Stretch, TheReachOfAFewPixelsHoldsEverythingTheyTouch) {
  for (const auto& [src_n, dst_n] : {std::pair{720, 540}, {100, 263}, {64, 17}, {5, 40}}) {
    for (const auto& [from, to] : {std::pair{0, 1}, {3, 4}, {src_n / 2, src_n / 2 + 3}, {src_n - 1, src_n}}) {
      SCOPED_TRACE(testing::Message() << src_n << " -> " << dst_n << ", pixels " << from << " to " << to);
      // A one-row picture clear but for [from, to), stretched to one row of dst_n.
      Surface src = surface(src_n, 1), want = surface(dst_n, 1);
      for (int x = 0; x < src_n; ++x) row(src.get(), 0)[x] = x >= from && x < to ? 0xff808080u : 0u;
      ASSERT_EQ(SDL_SoftStretchLinear(src.get(), nullptr, want.get(), nullptr), 0);
      int first = 0, end = 0;
      eng::stretch_reach(src_n, dst_n, from, to, first, end);
      for (int x = 0; x < dst_n; ++x)
        EXPECT_EQ(row(want.get(), 0)[x] != 0, x >= first && x < end) << "column " << x;
    }
  }
}

// Over every channel value, at the alphas the game's dims use and the extremes.
TEST(BlendFill, EveryPixelIsWhatSdlsSoftwareRendererFills) {
  constexpr int w = 67, h = 9;  // a width that leaves pixels after the groups of four
  for (const std::uint32_t color : {0x01ffffffu, 0x4d290f1fu, 0x80000000u, 0x99291020u, 0xfe10e0a0u, 0xff336699u}) {
    SCOPED_TRACE(testing::Message() << std::hex << color);
    Surface want = picture(w, h, color);
    Surface mine = picture(w, h, color);
    Surface plain = picture(w, h, color);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(want.get());
    ASSERT_TRUE(r) << SDL_GetError();
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, (color >> 16) & 0xff, (color >> 8) & 0xff, color & 0xff, color >> 24);
    const SDL_FRect all{0, 0, w, h};
    SDL_RenderFillRectF(r, &all);
    SDL_RenderFlush(r);
    SDL_DestroyRenderer(r);
    eng::blend_fill(row(mine.get(), 0), mine->pitch / 4, w, h, color);
    eng::blend_fill_plain(row(plain.get(), 0), plain->pitch / 4, w, h, color);
    int wrong = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w && wrong < 3; ++x) {
        const std::uint32_t sdl = row(want.get(), y)[x];
        if (row(mine.get(), y)[x] != sdl || row(plain.get(), y)[x] != sdl) {
          ++wrong;
          ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << row(mine.get(), y)[x] << " / "
                        << row(plain.get(), y)[x] << " where SDL fills " << sdl;
        }
      }
  }
}

}  // namespace
