#pragma once
// Pixel loops of the software renderer done here where SDL's are slow, giving SDL's pixels to
// the bit: its bilinear scaling worked out only where a draw needs it, its blended fill.
#include <cstdint>

namespace eng {

// A rectangle of pixels: columns x0 to x1 and rows y0 to y1, the ends left out.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x0 >= x1 || y0 >= y1; }
  int width() const { return x1 - x0; }
  int height() const { return y1 - y0; }
};

// The window `win` of SDL's bilinear stretch of a `src_w` x `src_h` picture onto a whole
// `dst_w` x `dst_h` one (SDL_SoftStretchLinear), bit for bit as SDL's SSE2 scaler makes it,
// but nothing else of it: a layer that shows a small face on a whole-frame picture, or a
// picture reaching past the screen, needs only a window, and SDL would scale it all.
// Pixels are 32-bit words, rows top first; pitches count words. `src` is the source's
// top-left pixel; `out` receives the window, its top-left pixel first.
void stretch_linear(const std::uint32_t* src, int src_pitch, int src_w, int src_h, int dst_w, int dst_h, PixelBox win,
                    std::uint32_t* out, int out_pitch);

// The same arithmetic without SIMD: the scaler where SSE2 is missing, and a check on it.
void stretch_linear_plain(const std::uint32_t* src, int src_pitch, int src_w, int src_h, int dst_w, int dst_h,
                          PixelBox win, std::uint32_t* out, int out_pitch);

// The columns (or rows) of the stretch of `src_n` onto `dst_n` that read a source pixel of
// [from, to): a window outside them shows nothing of a picture whose other pixels are clear.
void stretch_reach(int src_n, int dst_n, int from, int to, int& first, int& last_plus_one);

// SDL's blended fill (SDL_BLENDMODE_BLEND) of `color` (0xAARRGGBB) over `w` x `h` pixels of
// 0xAARRGGBB words, `pitch` words a row, as its software renderer fills: each channel
// premultiplied by the colour's alpha, the pixel's kept by the rest, both truncated.
void blend_fill(std::uint32_t* pixels, int pitch, int w, int h, std::uint32_t color);
void blend_fill_plain(std::uint32_t* pixels, int pitch, int w, int h, std::uint32_t color);

}  // namespace eng
