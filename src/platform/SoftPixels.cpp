#include "platform/SoftPixels.h"

#include <algorithm>
#include <climits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng {
namespace {

// SDL's scaler weighs two neighbours with 7-bit fractions, along each axis.
constexpr int kFracOne = 128;

// Where destination pixel `i` of a stretch of `src_n` onto `dst_n` reads: `index` weighted by
// kFracOne - frac, `index + 1` by frac (frac 0 reads `index` alone). SDL places the first
// centre half a step in, rounded as it rounds it, and the pixels that fall before the first
// source pixel or past the last but one take the edge pixel whole.
struct Tap {
  int index, frac;
};

struct Axis {
  long long start;
  int step, n;
  Tap at(int i) const {
    const long long fp = start + static_cast<long long>(i) * step;
    if (fp < 0) return {0, 0};
    const int index = static_cast<int>(fp >> 16);
    if (index > n - 2) return {n - 1, 0};
    return {index, static_cast<int>((fp >> 9) & (kFracOne - 1))};
  }
};

Axis axis(int src_n, int dst_n) {
  const int step = static_cast<int>((static_cast<unsigned>(src_n) << 16) / static_cast<unsigned>(dst_n));
  const long long x0 = (static_cast<long long>(step) * 0x8000 + 0x8000) >> 16;
  return {x0 - 0x8000, step, src_n};
}

// The columns a window reads, and each column's tap with its two weights in one word.
struct Columns {
  int lo = INT_MAX, hi = -1;  // source columns read, `hi` included
  std::vector<int> index;
  std::vector<std::uint32_t> weights;  // kFracOne - frac in the low half, frac in the high
};

Columns columns(int src_w, int dst_w, PixelBox win) {
  const Axis ax = axis(src_w, dst_w);
  Columns c;
  c.index.resize(win.width());
  c.weights.resize(win.width());
  for (int j = 0; j < win.width(); ++j) {
    const Tap t = ax.at(win.x0 + j);
    c.index[j] = t.index;
    c.weights[j] = static_cast<std::uint32_t>(t.frac) << 16 | static_cast<std::uint32_t>(kFracOne - t.frac);
    c.lo = std::min(c.lo, t.index);
    c.hi = std::max(c.hi, t.index + (t.frac ? 1 : 0));
  }
  return c;
}

// One row of the vertical step: each channel of the two rows weighed, kept in 16 bits.
// `v` holds the columns lo..hi and one more, left at zero, for a tap's unused neighbour.
void vertical_plain(const std::uint32_t* a, const std::uint32_t* b, int fa, int fb, int lo, int hi, std::uint16_t* v) {
  for (int x = lo; x <= hi; ++x) {
    const auto* pa = reinterpret_cast<const std::uint8_t*>(a + x);
    const auto* pb = reinterpret_cast<const std::uint8_t*>(b + x);
    std::uint16_t* out = v + 4 * (x - lo);
    for (int ch = 0; ch < 4; ++ch) out[ch] = static_cast<std::uint16_t>(pa[ch] * fa + pb[ch] * fb);
  }
}

std::uint32_t horizontal_plain(const std::uint16_t* v, std::uint32_t weights) {
  const std::uint32_t w0 = weights & 0xffff, w1 = weights >> 16;
  std::uint32_t out = 0;
  for (int ch = 0; ch < 4; ++ch) out |= ((v[ch] * w0 + v[4 + ch] * w1) >> 14) << (8 * ch);
  return out;
}

template <typename Row>
void each_row(int src_h, int dst_h, PixelBox win, const std::uint32_t* src, int src_pitch, Row row) {
  const Axis ax = axis(src_h, dst_h);
  for (int y = win.y0; y < win.y1; ++y) {
    const Tap t = ax.at(y);
    const std::uint32_t* a = src + static_cast<std::ptrdiff_t>(t.index) * src_pitch;
    const std::uint32_t* b = t.frac ? a + src_pitch : a;
    row(y - win.y0, a, b, kFracOne - t.frac, t.frac);
  }
}

bool usable(int src_w, int src_h, int dst_w, int dst_h, PixelBox win) {
  return src_w > 0 && src_h > 0 && dst_w > 0 && dst_h > 0 && src_w < 32768 && src_h < 32768 && !win.empty() &&
         win.x0 >= 0 && win.y0 >= 0 && win.x1 <= dst_w && win.y1 <= dst_h;
}

}  // namespace

void stretch_linear_plain(const std::uint32_t* src, int src_pitch, int src_w, int src_h, int dst_w, int dst_h,
                          PixelBox win, std::uint32_t* out, int out_pitch) {
  if (!usable(src_w, src_h, dst_w, dst_h, win)) return;
  const Columns c = columns(src_w, dst_w, win);
  std::vector<std::uint16_t> v(4 * static_cast<size_t>(c.hi - c.lo + 2));
  each_row(src_h, dst_h, win, src, src_pitch,
           [&](int r, const std::uint32_t* a, const std::uint32_t* b, int fa, int fb) {
             vertical_plain(a, b, fa, fb, c.lo, c.hi, v.data());
             std::uint32_t* to = out + static_cast<std::ptrdiff_t>(r) * out_pitch;
             for (int j = 0; j < win.width(); ++j) to[j] = horizontal_plain(&v[4 * (c.index[j] - c.lo)], c.weights[j]);
           });
}

void stretch_linear(const std::uint32_t* src, int src_pitch, int src_w, int src_h, int dst_w, int dst_h, PixelBox win,
                    std::uint32_t* out, int out_pitch) {
#if defined(__SSE2__)
  if (!usable(src_w, src_h, dst_w, dst_h, win)) return;
  const Columns c = columns(src_w, dst_w, win);
  const int n = c.hi - c.lo + 1;
  std::vector<std::uint16_t> v(4 * static_cast<size_t>(n + 1) + 8);
  const int w = win.width();
  each_row(src_h, dst_h, win, src, src_pitch,
           [&](int r, const std::uint32_t* a, const std::uint32_t* b, int fa, int fb) {
             // Vertical, four pixels at a time; whatever is left one at a time.
             const __m128i wa = _mm_set1_epi16(static_cast<short>(fa)), wb = _mm_set1_epi16(static_cast<short>(fb));
             const __m128i zero = _mm_setzero_si128();
             int x = 0;
             for (; x + 4 <= n; x += 4) {
               const __m128i pa = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + c.lo + x));
               const __m128i pb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + c.lo + x));
               const __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(pa, zero), wa),
                                                _mm_mullo_epi16(_mm_unpacklo_epi8(pb, zero), wb));
               const __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(pa, zero), wa),
                                                _mm_mullo_epi16(_mm_unpackhi_epi8(pb, zero), wb));
               _mm_storeu_si128(reinterpret_cast<__m128i*>(&v[4 * x]), lo);
               _mm_storeu_si128(reinterpret_cast<__m128i*>(&v[4 * x + 8]), hi);
             }
             if (x < n) vertical_plain(a, b, fa, fb, c.lo + x, c.hi, &v[4 * x]);
             // Horizontal: a tap's two pixels side by side, channel by channel, weighed in one
             // multiply-add; four pixels packed and stored together.
             std::uint32_t* to = out + static_cast<std::ptrdiff_t>(r) * out_pitch;
             const auto one = [&](int j) {
               const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&v[4 * (c.index[j] - c.lo)]));
               const __m128i pair = _mm_unpacklo_epi16(p, _mm_srli_si128(p, 8));
               const __m128i sum = _mm_madd_epi16(pair, _mm_set1_epi32(static_cast<int>(c.weights[j])));
               return _mm_srli_epi32(sum, 14);
             };
             int j = 0;
             for (; j + 4 <= w; j += 4) {
               const __m128i ab = _mm_packs_epi32(one(j), one(j + 1));
               const __m128i cd = _mm_packs_epi32(one(j + 2), one(j + 3));
               _mm_storeu_si128(reinterpret_cast<__m128i*>(to + j), _mm_packus_epi16(ab, cd));
             }
             for (; j < w; ++j) {
               const __m128i s = _mm_packs_epi32(one(j), one(j));
               to[j] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(s, s)));
             }
           });
#else
  stretch_linear_plain(src, src_pitch, src_w, src_h, dst_w, dst_h, win, out, out_pitch);
#endif
}

void stretch_reach(int src_n, int dst_n, int from, int to, int& first, int& last_plus_one) {
  first = 0;
  last_plus_one = 0;
  if (src_n <= 0 || dst_n <= 0 || from >= to) return;
  const Axis ax = axis(src_n, dst_n);
  int lo = dst_n, hi = -1;
  for (int i = 0; i < dst_n; ++i) {
    const Tap t = ax.at(i);
    const int top = t.index + (t.frac ? 1 : 0);
    if (top >= from && t.index < to) {
      lo = std::min(lo, i);
      hi = i;
    }
  }
  if (hi >= lo) {
    first = lo;
    last_plus_one = hi + 1;
  }
}

namespace {

// x / 255 for x up to 255 * 255, without a division.
constexpr unsigned div255(unsigned x) { return (x + 1 + (x >> 8)) >> 8; }

struct FillColor {
  unsigned keep;    // 255 - alpha: what stays of each channel
  unsigned add[4];  // per byte of the word: b, g, r premultiplied, then alpha
};

FillColor fill_color(std::uint32_t color) {
  const unsigned a = color >> 24;
  return {255 - a,
          {div255((color & 0xff) * a), div255(((color >> 8) & 0xff) * a), div255(((color >> 16) & 0xff) * a), a}};
}

}  // namespace

void blend_fill_plain(std::uint32_t* pixels, int pitch, int w, int h, std::uint32_t color) {
  const FillColor f = fill_color(color);
  for (int y = 0; y < h; ++y) {
    auto* p = reinterpret_cast<std::uint8_t*>(pixels + static_cast<std::ptrdiff_t>(y) * pitch);
    for (int x = 0; x < 4 * w; x += 4)
      for (int ch = 0; ch < 4; ++ch) p[x + ch] = static_cast<std::uint8_t>(div255(f.keep * p[x + ch]) + f.add[ch]);
  }
}

void blend_fill(std::uint32_t* pixels, int pitch, int w, int h, std::uint32_t color) {
#if defined(__SSE2__)
  const FillColor f = fill_color(color);
  const __m128i keep = _mm_set1_epi16(static_cast<short>(f.keep));
  const __m128i one = _mm_set1_epi16(1), zero = _mm_setzero_si128();
  const __m128i add =
      _mm_set_epi16(static_cast<short>(f.add[3]), static_cast<short>(f.add[2]), static_cast<short>(f.add[1]),
                    static_cast<short>(f.add[0]), static_cast<short>(f.add[3]), static_cast<short>(f.add[2]),
                    static_cast<short>(f.add[1]), static_cast<short>(f.add[0]));
  const auto blend = [&](__m128i px) {  // eight channels in 16 bits
    const __m128i x = _mm_mullo_epi16(px, keep);
    const __m128i q = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
    return _mm_add_epi16(q, add);
  };
  for (int y = 0; y < h; ++y) {
    std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
    int x = 0;
    for (; x + 4 <= w; x += 4) {
      const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
      const __m128i lo = blend(_mm_unpacklo_epi8(p, zero)), hi = blend(_mm_unpackhi_epi8(p, zero));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_packus_epi16(lo, hi));
    }
    if (x < w) blend_fill_plain(row + x, pitch, w - x, 1, color);
  }
#else
  blend_fill_plain(pixels, pitch, w, h, color);
#endif
}

}  // namespace eng
