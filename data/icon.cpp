// Draws the game's icon as a PNG of the given size (the same shapes as icon.svg).
#include <cairo.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Takes hex as 0xRRGGBB: 0xff6f9c gives 255, 111 and 156, each divided by 255. Only the source
// colour changes, so it can be called while a path is pending.
void rgb(cairo_t* c, unsigned hex, double alpha = 1) {
  cairo_set_source_rgba(c, ((hex >> 16) & 255) / 255.0, ((hex >> 8) & 255) / 255.0, (hex & 255) / 255.0, alpha);
}

// Works in a square of 48 units, whatever the PNG size; the caller must set the scale first. Later
// shapes cover earlier ones, so the order of the blocks matters.
void draw(cairo_t* c) {
  cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
  // Heart.
  cairo_move_to(c, 24, 42);
  cairo_curve_to(c, 10, 32, 4, 25, 4, 16.5);
  cairo_curve_to(c, 4, 10, 9, 6, 14.5, 6);
  cairo_curve_to(c, 18.5, 6, 22, 8.5, 24, 12);
  cairo_curve_to(c, 26, 8.5, 29.5, 6, 33.5, 6);
  cairo_curve_to(c, 39, 6, 44, 10, 44, 16.5);
  cairo_curve_to(c, 44, 25, 38, 32, 24, 42);
  cairo_close_path(c);
  rgb(c, 0xff6f9c);
  // Keeps the path so the outline can reuse it; the plain stroke below then clears it for the next
  // shape.
  cairo_fill_preserve(c);
  rgb(c, 0xd6457a);
  cairo_set_line_width(c, 1.5);
  cairo_stroke(c);
  // Shine.
  cairo_save(c);
  cairo_translate(c, 13, 14);
  cairo_rotate(c, -35 * 3.14159265358979 / 180);
  cairo_scale(c, 3.2, 2);
  // The unit circle becomes a tilted ellipse with radii 3.2 and 2. Restoring drops the transform
  // but not the path already built.
  cairo_arc(c, 0, 0, 1, 0, 2 * 3.14159265358979);
  cairo_restore(c);
  rgb(c, 0xffffff, 0.65);
  cairo_fill(c);
  // Ring.
  cairo_arc(c, 24, 26, 7.5, 0, 2 * 3.14159265358979);
  rgb(c, 0xffd34d);
  cairo_set_line_width(c, 3);
  // The wide gold band keeps its path, and a thin darker line then runs along its middle.
  cairo_stroke_preserve(c);
  rgb(c, 0xc9962a);
  cairo_set_line_width(c, 0.6);
  cairo_stroke(c);
  // Stone.
  cairo_move_to(c, 20.5, 16.5);
  cairo_line_to(c, 24, 12.5);
  cairo_line_to(c, 27.5, 16.5);
  cairo_line_to(c, 24, 20);
  cairo_close_path(c);
  rgb(c, 0xc8f4ff);
  cairo_fill_preserve(c);
  rgb(c, 0x5bb8d6);
  cairo_set_line_width(c, 0.8);
  cairo_stroke(c);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SIZE OUT.png\n", argv[0]);
    return 2;
  }
  const int size = std::atoi(argv[1]);
  // Text that is not a number gives 0 from atoi and is refused here too.
  if (size < 16 || size > 1024) return 2;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* c = cairo_create(s);
  // Maps the 48 units onto the image: size 96 scales by 2.
  cairo_scale(c, size / 48.0, size / 48.0);
  draw(c);
  cairo_destroy(c);
  const cairo_status_t st = cairo_surface_write_to_png(s, argv[2]);
  cairo_surface_destroy(s);
  if (st != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "%s: %s\n", argv[2], cairo_status_to_string(st));
    return 1;
  }
  return 0;
}
