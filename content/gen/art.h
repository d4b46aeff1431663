// Drawing kit shared by every picture of the game: colours, paths and the toon fill
// (flat colour, a soft shadow crescent, a highlight and a darker outline of the same hue).
#pragma once

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace art {

constexpr double kPi = 3.14159265358979323846;

struct V {
  double x = 0, y = 0;
};
inline V operator+(V a, V b) { return {a.x + b.x, a.y + b.y}; }
inline V operator-(V a, V b) { return {a.x - b.x, a.y - b.y}; }
inline V operator*(V a, double s) { return {a.x * s, a.y * s}; }
inline V lerp(V a, V b, double t) { return a + (b - a) * t; }

struct Col {
  double r = 0, g = 0, b = 0, a = 1;
};
Col hex(const std::string& s);  // "#rrggbb" or "#rrggbbaa"; throws on anything else
Col mix(Col a, Col b, double t);
Col darker(Col c, double f);   // f of 1 keeps the colour, 0 gives black
Col lighter(Col c, double f);  // f of 0 keeps the colour, 1 gives white
Col withAlpha(Col c, double a);
Col inkFor(Col fill);  // the outline colour that goes with a fill
void set(cairo_t* cr, Col c);

// A content definition that cannot be drawn or recorded; the message names the record and entry.
struct ContentError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Deterministic random numbers (the same sequence on every machine and every build).
struct Rng {
  uint64_t s;
  explicit Rng(uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
  uint64_t next() {
    uint64_t z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  double uni() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
  double range(double a, double b) { return a + (b - a) * uni(); }
};

using PathFn = std::function<void(cairo_t*)>;

// Closed symmetric outline about x = cx. half = p0, then (c1, c2, p) triples describing the
// right half from the top of the centre line to its bottom, x measured from cx.
void symPath(cairo_t* cr, double cx, const std::vector<V>& half);
// Smooth tube along a polyline with a width per point and round ends (limbs, sleeves, stems).
void tubePath(cairo_t* cr, const std::vector<V>& pts, const std::vector<double>& widths);
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void heartPath(cairo_t* cr, double cx, double cy, double size);
void starPath(cairo_t* cr, double cx, double cy, double r1, double r2, int points, double rot = -kPi / 2);
void sparklePath(cairo_t* cr, double cx, double cy, double r);  // four-pointed twinkle
void polyPath(cairo_t* cr, const std::vector<V>& pts, bool close = true);
// Closed shape through the points with smooth (Catmull-Rom) curves.
void smoothClosed(cairo_t* cr, const std::vector<V>& pts);
void smoothOpen(cairo_t* cr, const std::vector<V>& pts);

struct Toon {
  double line = 4;  // outline width
  V shade{7, 6};    // how far the lit part is pushed away from the shadow
  double shadeAmount = 0.84;
  bool highlight = true;
  double alpha = 1;  // whole-shape opacity (veils, tulle)
};
// The house style: base colour, shadow crescent on the lower right, soft highlight, outline.
void toon(cairo_t* cr, const PathFn& path, Col fill, const Toon& t = {});
// Same with an explicit outline colour.
void toonInk(cairo_t* cr, const PathFn& path, Col fill, Col ink, const Toon& t = {});
void strokeLine(cairo_t* cr, const PathFn& path, Col c, double width, bool round = true);
void fillOnly(cairo_t* cr, const PathFn& path, Col c);
// Soft radial spot (blush, glows).
void softSpot(cairo_t* cr, double cx, double cy, double rx, double ry, Col c);

}  // namespace art
