/*
 * Paints a tilted finger ring, its setting and its stones as vector shapes at fixed coordinates,
 * so that layers painted by separate calls line up when stacked. The back and front entry points
 * check the shape number and hand over to one band routine, which builds its outlines from
 * flattened ellipses and fills them with a metallic gradient. Only the front gets surface detail
 * and the cup with claws. Stones go on last: the big one sits at a point derived from the top of
 * the band, while small ones are placed by the caller.
 */
#include "ring.h"

#include <map>

namespace art {

namespace {

constexpr double kCx = 360, kCy = 450, kR = 210, kSY = 0.6;  // the ring is tilted toward the viewer
// Upper edge of the front band: 450 - 210 * 0.6 = 324. The setting and the big stone are measured
// from here, so they follow any change to the ring's centre, radius or tilt.
constexpr double kTop = kCy - kR * kSY;

struct Metal {
  Col base, light, dark;
};
Metal metal(Col c) { return {c, lighter(c, 0.55), darker(c, 0.62)}; }

// The back is filled from a darkened colour but outlined with ink from the original one, so both
// halves share the same line colour. The gradient spans the whole ring rather than the shape
// passed in, which keeps the highlights of separate bands aligned.
void metalFill(cairo_t* cr, const PathFn& path, Col c, bool back) {
  Metal m = metal(back ? darker(c, 0.72) : c);
  cairo_save(cr);
  cairo_new_path(cr);
  path(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(kCx - kR, kTop, kCx + kR, kCy + kR);
  cairo_pattern_add_color_stop_rgba(p, 0, m.light.r, m.light.g, m.light.b, 1);
  cairo_pattern_add_color_stop_rgba(p, 0.45, m.base.r, m.base.g, m.base.b, 1);
  cairo_pattern_add_color_stop_rgba(p, 0.55, m.light.r, m.light.g, m.light.b, 1);
  cairo_pattern_add_color_stop_rgba(p, 1, m.dark.r, m.dark.g, m.dark.b, 1);
  cairo_set_source(cr, p);
  // The band is two nested loops in one path; even-odd leaves the inner one open as the finger
  // hole. The fill keeps the path so that the stroke below can outline both edges.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_fill_preserve(cr);
  // The context holds its own reference to the pattern, so ours can be released here.
  cairo_pattern_destroy(p);
  set(cr, inkFor(c));
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Angles run clockwise on screen because y points down: 0 is right, pi/2 the near edge at the
// bottom, 3*pi/2 the top where the setting sits.
V onRing(double cx, double cy, double r, double a) { return {cx + r * std::cos(a), cy + r * std::sin(a) * kSY}; }

// Approximates the ellipse with 240 straight steps. The ripple makes 14 full periods per turn; a
// whole number is needed for the radius at the end to meet the one at the start.
void ellipseLoop(cairo_t* cr, double cx, double cy, double r, double wave, bool reverse) {
  const int n = 240;
  cairo_new_sub_path(cr);
  for (int i = 0; i <= n; ++i) {
    double a = (reverse ? -1 : 1) * i * 2 * kPi / n;
    V p = onRing(cx, cy, r + std::sin(a * 14) * wave, a);
    if (i == 0)
      cairo_move_to(cr, p.x, p.y);
    else
      cairo_line_to(cr, p.x, p.y);
  }
  cairo_close_path(cr);
}

void annulus(cairo_t* cr, double cx, double cy, double ro, double ri, double wave = 0) {
  ellipseLoop(cr, cx, cy, ro, wave, false);
  ellipseLoop(cr, cx, cy + (ro - ri) * 0.35, ri, 0, true);  // the band shows more of its width at the front
}

// Band width in frame units, indexed by shape 0 to 8 without a check here. Shape 6 has 0 because
// band() draws it with fixed radii and returns before using the width.
double thickness(int shape) {
  static const double t[9] = {34, 20, 54, 38, 34, 40, 0, 40, 34};
  return t[shape];
}

void band(cairo_t* cr, int shape, Col c, bool back) {
  double cy = back ? kCy - 18 : kCy;
  double T = thickness(shape);
  // The bands cover radii 210 to 194 and 186 to 170, leaving a gap of 8 between them. This shape
  // gets neither detail nor shine, on the front as well as the back.
  if (shape == 6) {  // two slim bands
    metalFill(
        cr, [&](cairo_t* k) { annulus(k, kCx, cy, kR, kR - 16); }, c, back);
    metalFill(
        cr, [&](cairo_t* k) { annulus(k, kCx, cy, kR - 24, kR - 40); }, c, back);
    return;
  }
  // For shape 4 the outer edge ripples by 6, so its radius swings between 204 and 216, while the
  // inner edge stays smooth.
  metalFill(
      cr, [&](cairo_t* k) { annulus(k, kCx, cy, kR, kR - T, shape == 4 ? 6 : 0); }, c, back);
  if (back) return;
  double mid = kR - T / 2;
  if (shape == 3) {  // twist
    for (int i = 0; i < 36; ++i) {
      double a = i * 2 * kPi / 36;
      strokeLine(
          cr,
          [&](cairo_t* k) {
            // Each groove crosses the band from just inside the outer edge (207) to just inside
            // the inner one (175 for a width of 38). The extra 0.09 radians at the inner end makes
            // it slant.
            V p0 = onRing(kCx, cy, kR - 3, a), p1 = onRing(kCx, cy + T * 0.3, kR - T + 3, a + 0.09);
            cairo_move_to(k, p0.x, p0.y);
            cairo_line_to(k, p1.x, p1.y);
          },
          withAlpha(darker(c, 0.6), 0.7), 3);
    }
  } else if (shape == 5) {  // eternity: small stones all around
    for (int i = 0; i < 30; ++i) {
      double a = i * 2 * kPi / 30;
      // The inner loop's centre is lowered by 0.35 of the width, so the middle of the band is
      // lowered by about half of that. The 0.18 here and in the shapes below keeps details centred
      // on the metal.
      V q = onRing(kCx, cy + T * 0.18, mid, a);
      double x = q.x, y = q.y;
      fillOnly(
          cr, [&](cairo_t* k) { ellipsePath(k, x, y, 12, 12); }, hex("#f4fbff"));
      strokeLine(
          cr, [&](cairo_t* k) { ellipsePath(k, x, y, 12, 12); }, darker(c, 0.6), 2.5);
      fillOnly(
          cr, [&](cairo_t* k) { sparklePath(k, x - 3, y - 3, 6); }, hex("#ffffff"));
    }
  } else if (shape == 7) {  // braid
    for (int i = 0; i < 48; ++i) {
      double a = i * 2 * kPi / 48;
      V q = onRing(kCx, cy + T * 0.18, mid, a);
      strokeLine(
          cr, [&](cairo_t* k) { cairo_arc(k, q.x, q.y, T * 0.42, a + 0.6, a + 2.6); }, withAlpha(darker(c, 0.6), 0.8),
          3);
    }
  } else if (shape == 8) {  // split shank toward the top
    // A dark strip 6 units wide over the quarter turn from 1.25 pi to 1.75 pi, centred on the top.
    // The points go out along its outer edge and come back along the inner one, forming a single
    // closed outline.
    fillOnly(
        cr,
        [&](cairo_t* k) {
          for (int i = 0; i <= 30; ++i) {
            V q = onRing(kCx, cy + T * 0.18, mid + 3, kPi * (1.25 + 0.5 * i / 30));
            i ? cairo_line_to(k, q.x, q.y) : cairo_move_to(k, q.x, q.y);
          }
          for (int i = 30; i >= 0; --i) {
            V q = onRing(kCx, cy + T * 0.18, mid - 3, kPi * (1.25 + 0.5 * i / 30));
            cairo_line_to(k, q.x, q.y);
          }
          cairo_close_path(k);
        },
        inkFor(c));
  } else if (shape == 4) {
    strokeLine(
        cr, [&](cairo_t* k) { ellipseLoop(k, kCx, cy + T * 0.18, mid, 0, false); }, withAlpha(lighter(c, 0.6), 0.7), 3);
  }
  // shine
  strokeLine(
      cr,
      [&](cairo_t* k) {
        for (int i = 0; i <= 20; ++i) {
          // An arc from 0.62 pi to 0.92 pi puts the highlight on the lower left of the band.
          V q = onRing(kCx, cy + T * 0.1, kR - T * 0.3, kPi * (0.62 + 0.3 * i / 20));
          i ? cairo_line_to(k, q.x, q.y) : cairo_move_to(k, q.x, q.y);
        }
      },
      withAlpha(hex("#ffffff"), 0.8), std::max(4.0, T * 0.16));
}

// The claws are drawn first so that the cup covers their feet. The cup reaches 8 units below the
// top of the band and must be drawn after it to hide the join.
void settingHead(cairo_t* cr, Col c) {
  // a little crown-shaped cup on top of the band, with claws reaching up to hold the stone
  Toon t;
  t.line = 5;
  t.shade = {5, 4};
  for (double sd : {-1.0, 1.0})
    toon(
        cr,
        [&](cairo_t* k) {
          tubePath(k, {{kCx + sd * 30, kTop - 20}, {kCx + sd * 50, kTop - 70}, {kCx + sd * 44, kTop - 120}},
                   {12, 10, 8});
        },
        c, t);
  toon(
      cr,
      [&](cairo_t* k) {
        cairo_move_to(k, kCx - 24, kTop + 8);
        cairo_curve_to(k, kCx - 36, kTop - 10, kCx - 52, kTop - 26, kCx - 54, kTop - 40);
        cairo_curve_to(k, kCx - 20, kTop - 30, kCx + 20, kTop - 30, kCx + 54, kTop - 40);
        cairo_curve_to(k, kCx + 52, kTop - 26, kCx + 36, kTop - 10, kCx + 24, kTop + 8);
        cairo_close_path(k);
      },
      c, t);
  strokeLine(
      cr,
      [&](cairo_t* k) {
        cairo_move_to(k, kCx - 40, kTop - 26);
        cairo_curve_to(k, kCx - 14, kTop - 18, kCx + 14, kTop - 18, kCx + 40, kTop - 26);
      },
      withAlpha(lighter(c, 0.6), 0.8), 4);
}

}  // namespace

// Evaluates to (360, 228). With the radius of 62 used for the big stone, a round cut reaches from
// y = 166 to 290 and overlaps both the claws and the cup rim.
V bigStoneCentre() { return {kCx, kTop - 96}; }  // resting on the prongs

void drawRingFront(cairo_t* cr, int shape, Col c) {
  // This check keeps the lookup in thickness() inside its nine entries; the back needs the same
  // one because either can be called alone.
  if (shape < 0 || shape > 8) throw ContentError("ring shape out of range");
  band(cr, shape, c, false);
  settingHead(cr, c);
}

void drawRingBack(cairo_t* cr, int shape, Col c) {
  if (shape < 0 || shape > 8) throw ContentError("ring shape out of range");
  band(cr, shape, c, true);
}

// Faceted cuts only set up two polygons, the outer edge and the flat table on top, and share the
// drawing code at the end. Heart, star, pearl and flower have no such polygons, so they paint
// themselves and return. An unknown cut throws before anything is painted.
void drawStone(cairo_t* cr, double x, double y, double r, const std::string& cut, Col c) {
  Col light = lighter(c, 0.55), dark = darker(c, 0.6), ink = inkFor(c);
  std::vector<V> outline, table;
  auto ring = [&](int n, double rr, double rot, double sy = 1) {
    std::vector<V> v;
    for (int i = 0; i < n; ++i) {
      double a = rot + i * 2 * kPi / n;
      v.push_back({x + rr * std::cos(a), y + rr * std::sin(a) * sy});
    }
    return v;
  };
  // Round and cushion differ only in the number of corners, 16 against 8. Starting at pi/8 gives
  // the eight-cornered shape a flat edge at the top.
  if (cut == "round" || cut == "cushion") {
    outline = ring(cut == "round" ? 16 : 8, r, kPi / 8);
    table = ring(8, r * 0.55, kPi / 8);
  } else if (cut == "oval") {
    outline = ring(16, r, 0, 1.3);
    table = ring(8, r * 0.55, kPi / 8, 1.3);
  } else if (cut == "emerald") {
    // Hand-written outlines and their tables start at matching corners and run the same way round,
    // because facets pair them by position in the list.
    outline = {{x - r * 0.7, y - r}, {x + r * 0.7, y - r}, {x + r, y - r * 0.7}, {x + r, y + r * 0.7},
               {x + r * 0.7, y + r}, {x - r * 0.7, y + r}, {x - r, y + r * 0.7}, {x - r, y - r * 0.7}};
    table = {{x - r * 0.4, y - r * 0.6},  {x + r * 0.4, y - r * 0.6}, {x + r * 0.55, y - r * 0.4},
             {x + r * 0.55, y + r * 0.4}, {x + r * 0.4, y + r * 0.6}, {x - r * 0.4, y + r * 0.6},
             {x - r * 0.55, y + r * 0.4}, {x - r * 0.55, y - r * 0.4}};
  } else if (cut == "princess") {
    // Four corners starting at 45 degrees make an upright square, with half a side of about 0.85
    // r.
    outline = ring(4, r * 1.2, kPi / 4);
    table = ring(4, r * 0.6, kPi / 4);
  } else if (cut == "marquise") {
    outline = {{x, y - r * 1.4}, {x + r * 0.55, y - r * 0.7}, {x + r * 0.7, y}, {x + r * 0.55, y + r * 0.7},
               {x, y + r * 1.4}, {x - r * 0.55, y + r * 0.7}, {x - r * 0.7, y}, {x - r * 0.55, y - r * 0.7}};
    table = {{x, y - r * 0.7}, {x + r * 0.3, y}, {x, y + r * 0.7}, {x - r * 0.3, y}};
  } else if (cut == "pear") {
    outline = {
        {x, y - r * 1.35}, {x + r * 0.5, y - r * 0.6},   {x + r * 0.9, y + r * 0.1}, {x + r * 0.75, y + r * 0.75},
        {x, y + r},        {x - r * 0.75, y + r * 0.75}, {x - r * 0.9, y + r * 0.1}, {x - r * 0.5, y - r * 0.6}};
    table = {{x, y - r * 0.5}, {x + r * 0.4, y + r * 0.1}, {x, y + r * 0.55}, {x - r * 0.4, y + r * 0.1}};
  } else if (cut == "heart") {
    toonInk(
        cr, [&](cairo_t* k) { heartPath(k, x, y, r * 2.2); }, c, ink, Toon{4, {r * 0.12, r * 0.1}, 0.7, true, 1});
    fillOnly(
        cr, [&](cairo_t* k) { heartPath(k, x - r * 0.1, y - r * 0.1, r * 1.1); }, withAlpha(light, 0.8));
    fillOnly(
        cr, [&](cairo_t* k) { sparklePath(k, x - r * 0.45, y - r * 0.45, r * 0.35); }, hex("#ffffff"));
    return;
  } else if (cut == "star") {
    toonInk(
        cr, [&](cairo_t* k) { starPath(k, x, y, r * 1.2, r * 0.55, 5); }, c, ink,
        Toon{3, {r * 0.1, r * 0.1}, 0.7, true, 1});
    fillOnly(
        cr, [&](cairo_t* k) { sparklePath(k, x - r * 0.3, y - r * 0.3, r * 0.35); }, hex("#ffffff"));
    return;
  } else if (cut == "pearl") {
    toonInk(
        cr, [&](cairo_t* k) { ellipsePath(k, x, y, r, r); }, c, ink, Toon{3, {r * 0.14, r * 0.12}, 0.8, true, 1});
    fillOnly(
        cr, [&](cairo_t* k) { ellipsePath(k, x - r * 0.35, y - r * 0.35, r * 0.28, r * 0.28); },
        withAlpha(hex("#ffffff"), 0.9));
    return;
  } else if (cut == "flower") {
    // Five petals 72 degrees apart, the first pointing up. The centre disc comes afterwards to
    // cover where they meet, and keeps its yellow whatever the stone colour.
    for (int i = 0; i < 5; ++i) {
      double a = i * 2 * kPi / 5 - kPi / 2;
      toonInk(
          cr,
          [&](cairo_t* k) {
            ellipsePath(k, x + std::cos(a) * r * 0.55, y + std::sin(a) * r * 0.55, r * 0.48, r * 0.48);
          },
          c, ink, Toon{3, {2, 2}, 0.8, true, 1});
    }
    fillOnly(
        cr, [&](cairo_t* k) { ellipsePath(k, x, y, r * 0.32, r * 0.32); }, hex("#ffe08a"));
    return;
  } else {
    throw ContentError("unknown stone cut '" + cut + "'");
  }
  fillOnly(
      cr, [&](cairo_t* k) { polyPath(k, outline); }, c);
  // facets: alternate light and dark wedges between the outline and the table
  size_t n = outline.size(), m = table.size();
  for (size_t i = 0; i < n; ++i) {
    // Spreads the table corners over the outline edges. With 8 edges and 4 table corners, edges 0
    // and 1 lead to corner 0, edges 2 and 3 to corner 1, and so on.
    V a = outline[i], b = outline[(i + 1) % n], t = table[(i * m / n) % m];
    // Each outline has an even number of edges, so light and dark still alternate where the last
    // wedge meets the first.
    Col fc = (i % 2) ? dark : light;
    if (i < n / 2) fc = mix(fc, light, 0.3);
    fillOnly(
        cr,
        [&](cairo_t* k) {
          polyPath(k, {a, b, t});
        },
        withAlpha(fc, 0.75));
  }
  fillOnly(
      cr, [&](cairo_t* k) { polyPath(k, table); }, mix(c, light, 0.4));
  strokeLine(
      cr, [&](cairo_t* k) { polyPath(k, table); }, withAlpha(dark, 0.6), 2);
  // Stroked after the facets, which would otherwise cover the inner half of the line.
  strokeLine(
      cr, [&](cairo_t* k) { polyPath(k, outline); }, ink, 4);
  fillOnly(
      cr, [&](cairo_t* k) { sparklePath(k, x - r * 0.35, y - r * 0.4, r * 0.38); }, hex("#ffffff"));
}

void drawBigStone(cairo_t* cr, const std::string& cut, Col c) {
  V p = bigStoneCentre();
  drawStone(cr, p.x, p.y, 62, cut, c);
}

}  // namespace art
