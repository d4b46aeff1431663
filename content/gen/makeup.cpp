/*
 * Paints make-up onto a face and draws the tools used to apply it. drawMakeup looks the layer name
 * up in a table of painters, and the chosen painter reads style and colours from the catalogue
 * item and draws at offsets from the head centre. Paired features are drawn in a loop over s = -1
 * and 1, where multiplying horizontal offsets by s mirrors one design onto the other side.
 * Scattered details use fixed random seeds, so the same item gives the same scatter on each run.
 * Tools take a separate path: drawBrush checks the kind, then brushTip draws it in its own frame.
 */
#include "makeup.h"

#include <map>

namespace art {

namespace {

// One eye in figure units: centre (cx, cy), half width ew, half height eh. The side s is -1 or 1
// and points away from the nose, so cx - s * ew is towards the inner corner and cx + s * ew
// towards the outer one.
struct Eye {
  double cx, cy, ew, eh;
  int s;
};
Eye eyeOf(const Fig& f, int s) { return {f.head.x + s * 34, f.head.y + 12, 17, 20, s}; }

// The upper lid curve from the inner to the outer corner (the same curve the face draws).
void lidCurve(cairo_t* cr, const Eye& e, bool move) {
  // With move false the curve continues the caller's path, which must then already stand at the
  // inner corner.
  if (move) cairo_move_to(cr, e.cx - e.s * e.ew * 1.05, e.cy + 2);
  cairo_curve_to(cr, e.cx - e.s * e.ew * 0.7, e.cy - e.eh * 1.15, e.cx + e.s * e.ew * 0.7, e.cy - e.eh * 1.15,
                 e.cx + e.s * e.ew * 1.08, e.cy - 1);
}

// Builds the closed area between the lid and a higher arc: out along the lid, then back over the
// top to the inner corner. The height is a fraction of eh added to the arc; at 0.45 its upper
// control point lies 20 * 1.5 = 30 units above the eye centre. The path is left on the context so
// that callers can either fill it or clip to it.
void shadowShape(cairo_t* cr, const Eye& e, double height) {
  lidCurve(cr, e, true);
  cairo_curve_to(cr, e.cx + e.s * e.ew * 1.2, e.cy - e.eh * 0.5, e.cx + e.s * e.ew * 1.1, e.cy - e.eh * (0.9 + height),
                 e.cx + e.s * e.ew * 0.2, e.cy - e.eh * (1.05 + height));
  cairo_curve_to(cr, e.cx - e.s * e.ew * 0.8, e.cy - e.eh * (1.0 + height), e.cx - e.s * e.ew * 1.3, e.cy - e.eh * 0.6,
                 e.cx - e.s * e.ew * 1.05, e.cy + 2);
  cairo_close_path(cr);
}

// Fills a path with a vertical blend from bottom at y0 to top at y1. As y grows downward, y0 is
// the larger value here.
void gradientFill(cairo_t* cr, const PathFn& path, Col bottom, Col top, double y0, double y1) {
  cairo_save(cr);
  cairo_new_path(cr);
  path(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_pattern_add_color_stop_rgba(p, 1, top.r, top.g, top.b, top.a);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  // The context holds its own reference to the pattern, so ours can be dropped here; the restore
  // below then puts the previous source back.
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

void sparkles(cairo_t* cr, Rng& r, int n, double x0, double y0, double x1, double y1, double rmin, double rmax, Col c) {
  for (int i = 0; i < n; ++i) {
    // Three draws per sparkle, in this fixed order. Adding or reordering draws changes the
    // position and size of the sparkles that follow, even with the same seed.
    double x = r.range(x0, x1), y = r.range(y0, y1), rr = r.range(rmin, rmax);
    fillOnly(
        cr, [&](cairo_t* k) { sparklePath(k, x, y, rr); }, c);
  }
}

void eyeshadow(cairo_t* cr, const Fig& f, const json& it) {
  std::string st = str(it, "style", "matte");
  Col c = colour(it, "color", "#c99bd8"), c2 = colour(it, "accent", "#ffffff");
  double height = st == "smoky" ? 0.7 : 0.45;
  for (int s : {-1, 1}) {
    Eye e = eyeOf(f, s);
    // The fade ends slightly above the shape's highest control points: for height 0.45 that is 20
    // * 1.55 = 31 units above the eye centre, for smoky 36.
    double y0 = e.cy, y1 = e.cy - e.eh * (1.1 + height);
    gradientFill(
        cr, [&](cairo_t* k) { shadowShape(k, e, height); }, withAlpha(c, 1.0), withAlpha(c, 0.35), y0, y1);
    if (st == "duo") {
      // The second colour is a soft spot on the inner half of the lid. The clip keeps its edge
      // inside the shadow shape, and the save and restore pair stops the clip from affecting later
      // drawing.
      cairo_save(cr);
      shadowShape(cr, e, height);
      cairo_clip(cr);
      softSpot(cr, e.cx - e.s * e.ew * 0.5, e.cy - e.eh * 0.6, e.ew * 0.8, e.eh * 0.7, withAlpha(c2, 0.85));
      cairo_restore(cr);
    }
    if (st == "shimmer" || st == "glitter") {
      // A seed per side keeps the two lids from carrying the same scatter while staying
      // repeatable.
      Rng r(e.s > 0 ? 5 : 9);
      cairo_save(cr);
      shadowShape(cr, e, height);
      cairo_clip(cr);
      sparkles(cr, r, st == "glitter" ? 18 : 9, e.cx - e.ew * 1.2, e.cy - e.eh * 1.3, e.cx + e.ew * 1.2, e.cy, 1.2, 3,
               withAlpha(c2, 0.95));
      cairo_restore(cr);
    }
  }
}

void eyeliner(cairo_t* cr, const Fig& f, const json& it) {
  std::string st = str(it, "style", "wing");
  Col c = colour(it, "color", "#2a1c24");
  double w = st == "thin" ? 1.6 : st == "cat" ? 3.6 : 2.6;
  for (int s : {-1, 1}) {
    Eye e = eyeOf(f, s);
    strokeLine(
        cr, [&](cairo_t* k) { lidCurve(k, e, true); }, c, w);
    // The wing is a filled triangle that starts on the lid and ends at the outer corner, so it
    // merges with the line above. Its tip depends on len: for cat it is 17 * 2.08, about 35 units
    // out and 16 up; for the shorter wing about 29 out and 11 up. The dots style gets this wing
    // too.
    if (st != "thin" && st != "lower") {
      double len = st == "cat" ? 1.0 : 0.6;
      fillOnly(
          cr,
          [&](cairo_t* k) {
            cairo_move_to(k, e.cx + s * e.ew * 0.7, e.cy - e.eh * 0.5);
            cairo_line_to(k, e.cx + s * e.ew * (1.08 + len), e.cy - e.eh * (0.2 + len * 0.6));
            cairo_line_to(k, e.cx + s * e.ew * 1.05, e.cy + 1);
            cairo_close_path(k);
          },
          c);
    }
    // The line under the eye ends at the same outer point as the wing, so the two meet in the cat
    // style. It has half the upper line's width, 1.8 for cat.
    if (st == "lower" || st == "cat")
      strokeLine(
          cr,
          [&](cairo_t* k) {
            cairo_move_to(k, e.cx - s * e.ew * 0.6, e.cy + e.eh * 0.95);
            cairo_curve_to(k, e.cx, e.cy + e.eh * 1.15, e.cx + s * e.ew * 0.7, e.cy + e.eh * 0.9,
                           e.cx + s * e.ew * 1.05, e.cy + 1);
          },
          withAlpha(c, 0.85), w * 0.5);
    if (st == "dots")
      for (int i = 0; i < 4; ++i)
        fillOnly(
            cr,
            [&](cairo_t* k) {
              // Each dot sits 3.2 units further out and 4 units higher than the one before,
              // starting beyond the outer corner.
              ellipsePath(k, e.cx + s * (e.ew * 1.3 + i * 3.2), e.cy - e.eh * (0.3 + i * 0.2), 1.5, 1.5);
            },
            c);
  }
}

void lashes(cairo_t* cr, const Fig& f, const json& it) {
  std::string st = str(it, "style", "natural");
  Col c = colour(it, "color", "#2a1c24");
  int n = st == "natural" ? 5 : st == "doll" ? 9 : 7;
  double len = st == "natural" ? 6 : st == "dramatic" ? 12 : 9;
  for (int s : {-1, 1}) {
    Eye e = eyeOf(f, s);
    for (int i = 0; i < n; ++i) {
      // Lashes start a quarter of the way along the lid, leaving the inner corner bare, and the
      // last one is at the outer end. With n = 5, t runs 0.25, 0.4375, 0.625, 0.8125, 1. The
      // division needs n to be at least 2.
      double t = 0.25 + 0.75 * i / (n - 1);
      double u = 1 - t;
      // point on the lid bezier
      double x0 = e.cx - s * e.ew * 1.05, y0 = e.cy + 2, x1 = e.cx - s * e.ew * 0.7, y1 = e.cy - e.eh * 1.15,
             x2 = e.cx + s * e.ew * 0.7, y2 = e.cy - e.eh * 1.15, x3 = e.cx + s * e.ew * 1.08, y3 = e.cy - 1;
      // Cubic Bezier evaluated at t. The four control points repeat those of lidCurve and must
      // change together with it, or the lash roots leave the lid.
      double x = u * u * u * x0 + 3 * u * u * t * x1 + 3 * u * t * t * x2 + t * t * t * x3;
      double y = u * u * u * y0 + 3 * u * u * t * y1 + 3 * u * t * t * y2 + t * t * t * y3;
      // Straight up is -pi/2 because y points down. The lean outward grows with t, from about 0.43
      // radians at the first lash to 1.1 at the outer corner.
      double ang = -kPi / 2 + s * (0.2 + t * 0.9);
      // Outer lashes are longer: natural, with len 6, goes from 4.5 at t = 0.25 to 7.2 at t = 1.
      double l = len * (0.6 + t * 0.6);
      strokeLine(
          cr,
          [&](cairo_t* k) {
            cairo_move_to(k, x, y);
            // The later control points turn a further 0.4 and 0.5 radians outward, which curls the
            // lash instead of leaving it straight.
            cairo_curve_to(k, x + std::cos(ang) * l * 0.5, y + std::sin(ang) * l * 0.5, x + std::cos(ang + s * 0.4) * l,
                           y + std::sin(ang + s * 0.4) * l, x + std::cos(ang + s * 0.5) * l * 1.1,
                           y + std::sin(ang + s * 0.5) * l * 1.1);
          },
          c, st == "dramatic" ? 1.6 : 1.2);
    }
    if (st == "bottom" || st == "doll")
      for (int i = 0; i < 4; ++i) {
        // The subtraction is 2.25 for the end lashes and 0.75 for the middle two, so the roots
        // follow the rounded lower edge of the eye.
        double x = e.cx - s * e.ew * 0.3 + s * i * e.ew * 0.35, y = e.cy + e.eh * 1.0 - std::abs(i - 1.5) * 1.5;
        strokeLine(
            cr,
            [&](cairo_t* k) {
              cairo_move_to(k, x, y);
              cairo_line_to(k, x + s * 1.5, y + 4);
            },
            c, 0.9);
      }
    if (st == "gems")
      for (int i = 0; i < 3; ++i)
        fillOnly(
            cr, [&](cairo_t* k) { sparklePath(k, e.cx + s * (e.ew * 0.4 + i * 5), e.cy - e.eh * 1.2 - i * 1.2, 2.6); },
            hex("#bfe9ff"));
  }
}

// Layers the lips from the base up: colour, ombre centre, parting line, then highlight or
// sparkles. The same slightly grown lip outline serves for the fill, the clips and the matte edge,
// so these stay aligned.
void lipstick(cairo_t* cr, const Fig& f, const json& it) {
  std::string st = str(it, "style", "gloss");
  Col c = colour(it, "color", "#d94b6a");
  fillOnly(
      cr, [&](cairo_t* k) { lipPath(k, f, 0.04); }, c);
  if (st == "ombre") {
    cairo_save(cr);
    lipPath(cr, f, 0.04);
    cairo_clip(cr);
    softSpot(cr, f.head.x, f.head.y + 64, 12, 7, darker(c, 0.55));
    cairo_restore(cr);
  }
  // The parting line comes after the fill and the ombre spot, which would otherwise cover it.
  strokeLine(
      cr,
      [&](cairo_t* k) {
        cairo_move_to(k, f.head.x - 19, f.head.y + 62);
        cairo_curve_to(k, f.head.x - 8, f.head.y + 66, f.head.x + 8, f.head.y + 66, f.head.x + 19, f.head.y + 62);
      },
      darker(c, 0.55), 0.9);
  // The highlight sits below the parting line, which dips to about y + 65 in the middle, so the
  // shine falls on the lower lip.
  if (st == "gloss" || st == "glitter")
    fillOnly(
        cr, [&](cairo_t* k) { ellipsePath(k, f.head.x - 5, f.head.y + 69, 6, 2.2); }, withAlpha(hex("#ffffff"), 0.75));
  if (st == "glitter") {
    Rng r(21);
    cairo_save(cr);
    lipPath(cr, f, 0.04);
    cairo_clip(cr);
    sparkles(cr, r, 12, f.head.x - 20, f.head.y + 52, f.head.x + 20, f.head.y + 76, 0.8, 1.8,
             withAlpha(hex("#ffffff"), 0.9));
    cairo_restore(cr);
  }
  if (st == "matte")
    strokeLine(
        cr, [&](cairo_t* k) { lipPath(k, f, 0.04); }, darker(c, 0.8), 0.7);
}

void brows(cairo_t* cr, const Fig& f, const json& it) {
  std::string st = str(it, "style", "arch");
  Col c = colour(it, "color", "#6b4130");
  double hx = f.head.x, hy = f.head.y;
  for (int s : {-1, 1}) {
    fillOnly(
        cr,
        [&](cairo_t* k) {
          // Lift raises the control points, not the brow itself; the curve reaches about three
          // quarters of it. For arch, lift 12 puts the top edge near 31 units above the head
          // centre.
          double lift = st == "arch" ? 12 : st == "straight" ? 2 : st == "bold" ? 9 : 7;
          double thick = st == "bold" ? 6 : st == "thin" ? 2.4 : 4;
          cairo_move_to(k, hx + s * 15, hy - 20);
          cairo_curve_to(k, hx + s * 26, hy - 22 - lift, hx + s * 42, hy - 24 - lift, hx + s * 55, hy - 20);
          // The lower edge runs back from the outer end, where both edges share one point, so the
          // brow tapers to nothing there and is thick units deep at the inner end.
          cairo_curve_to(k, hx + s * 42, hy - 24 - lift + thick, hx + s * 26, hy - 22 - lift + thick * 1.2, hx + s * 15,
                         hy - 20 + thick);
          cairo_close_path(k);
        },
        c);
    if (st == "feather")
      for (int i = 0; i < 6; ++i)
        strokeLine(
            cr,
            [&](cairo_t* k) {
              double x = hx + s * (18 + i * 6);
              cairo_move_to(k, x, hy - 20);
              // Hair tips rise by one unit up to the fourth hair and then fall: 29, 30, 31, 32,
              // 31, 30 above the head centre, echoing the arch.
              cairo_line_to(k, x + s * 3, hy - 29 - (i < 4 ? i : 6 - i));
            },
            darker(c, 0.8), 0.9);
  }
}

void blush(cairo_t* cr, const Fig& f, const json& it) {
  std::string st = str(it, "style", "round");
  Col c = colour(it, "color", "#f28b9b");
  for (int s : {-1, 1}) {
    double x = f.head.x + s * 54, y = f.head.y + 46;
    if (st == "round")
      softSpot(cr, x, y, 24, 16, withAlpha(c, 0.75));
    else if (st == "sweep") {
      cairo_save(cr);
      // The origin moves to the cheek before the rotation, so the spot turns about its own centre.
      // The sign of s makes the outer end rise on both cheeks.
      cairo_translate(cr, x + s * 4, y - 6);
      cairo_rotate(cr, -s * 0.45);
      softSpot(cr, 0, 0, 30, 11, withAlpha(c, 0.75));
      cairo_restore(cr);
    } else if (st == "hearts") {
      softSpot(cr, x, y, 22, 14, withAlpha(c, 0.35));
      fillOnly(
          cr, [&](cairo_t* k) { heartPath(k, x, y, 16); }, withAlpha(c, 0.9));
      fillOnly(
          cr, [&](cairo_t* k) { heartPath(k, x + s * 14, y - 10, 8); }, withAlpha(c, 0.8));
    } else if (st == "freckles") {
      softSpot(cr, x, y, 22, 14, withAlpha(c, 0.4));
      Rng r(s > 0 ? 3 : 4);
      for (int i = 0; i < 9; ++i)
        fillOnly(
            cr, [&](cairo_t* k) { ellipsePath(k, x + r.range(-16, 16), y + r.range(-10, 8), 1.4, 1.4); },
            hex("#b9765a"));
    } else
      throw ContentError("unknown blush style '" + st + "'");
  }
}

void glitter(cairo_t* cr, const Fig& f, const json& it) {
  std::string st = str(it, "style", "dust");
  Col c = colour(it, "color", "#ffe38a");
  // The seed depends on the length of the style name: dust gives 29, stars 36, hearts 43. One
  // generator serves both cheeks in turn, so the second continues the sequence and is not a mirror
  // of the first.
  Rng r(st.size() * 7 + 1);
  for (int s : {-1, 1}) {
    double x = f.head.x + s * 60, y = f.head.y + 20;
    for (int i = 0; i < (st == "dust" ? 30 : 10); ++i) {
      // Points further from the cheek centre are lifted, by 7.8 units at the full 26, which bends
      // the cloud into an arch.
      double px = x + r.range(-26, 26), py = y + r.range(-22, 30) - std::abs(px - x) * 0.3;
      double rr = st == "dust" ? r.range(1.2, 3) : r.range(3, 5.5);
      if (st == "hearts")
        fillOnly(
            cr, [&](cairo_t* k) { heartPath(k, px, py, rr * 2); }, withAlpha(c, 0.95));
      else if (st == "stars")
        fillOnly(
            cr, [&](cairo_t* k) { starPath(k, px, py, rr, rr * 0.45, 5); }, withAlpha(c, 0.95));
      else
        fillOnly(
            cr, [&](cairo_t* k) { sparklePath(k, px, py, rr); }, withAlpha(c, 0.95));
    }
  }
}

void gems(cairo_t* cr, const Fig& f, const json& it) {
  std::string st = str(it, "style", "arc");
  Col c = colour(it, "color", "#a8e1ff");
  // A stone is a fill, a darker rim and a white glint. The glint is always up and to the left,
  // unmirrored, so the light comes from one direction on both sides.
  auto stone = [&](double x, double y, double r) {
    fillOnly(
        cr, [&](cairo_t* k) { ellipsePath(k, x, y, r, r); }, c);
    strokeLine(
        cr, [&](cairo_t* k) { ellipsePath(k, x, y, r, r); }, darker(c, 0.6), 0.5);
    fillOnly(
        cr, [&](cairo_t* k) { ellipsePath(k, x - r * 0.3, y - r * 0.3, r * 0.35, r * 0.35); },
        withAlpha(hex("#ffffff"), 0.9));
  };
  for (int s : {-1, 1}) {
    double x = f.head.x + s * 60, y = f.head.y + 8;
    if (st == "arc")
      for (int i = 0; i < 6; ++i) {
        // Six stones spread from -0.9 to 0.9 radians, bulging away from the nose. Radii shrink
        // from 2.45 for the middle pair to 1.85 at the ends.
        double a = -0.9 + i * 0.36;
        stone(x + s * std::cos(a) * 14, y + std::sin(a) * 18, 2.6 - std::abs(i - 2.5) * 0.3);
      }
    else if (st == "stars") {
      fillOnly(
          cr, [&](cairo_t* k) { starPath(k, x + s * 10, y - 2, 6, 2.6, 5); }, c);
      fillOnly(
          cr, [&](cairo_t* k) { starPath(k, x + s * 4, y + 12, 3.5, 1.5, 5); }, c);
    } else if (st == "hearts") {
      fillOnly(
          cr, [&](cairo_t* k) { heartPath(k, x + s * 10, y + 2, 10); }, c);
      stone(x + s * 2, y + 14, 1.8);
    } else if (st == "pearls") {
      for (int i = 0; i < 5; ++i) stone(x + s * (6 + i * 2), y - 8 + i * 6, 2.2);
    } else if (st == "butterfly") {
      for (int sd : {-1, 1})
        fillOnly(
            cr, [&](cairo_t* k) { ellipsePath(k, x + s * 10 + sd * 5, y + 2, 4.5, 6); }, c);
      strokeLine(
          cr,
          [&](cairo_t* k) {
            cairo_move_to(k, x + s * 10, y - 4);
            cairo_line_to(k, x + s * 10, y + 8);
          },
          darker(c, 0.5), 1);
    } else
      throw ContentError("unknown face gem style '" + st + "'");
  }
}

using Fn = void (*)(cairo_t*, const Fig&, const json&);
// The single list of layers: makeupKnown and drawMakeup both read it, so a new painter becomes
// available by adding its entry. The map is built on the first call and only read afterwards.
const std::map<std::string, Fn>& fns() {
  static const std::map<std::string, Fn> m{{"eyeshadow", eyeshadow}, {"eyeliner", eyeliner}, {"lashes", lashes},
                                           {"lipstick", lipstick},   {"brows", brows},       {"blush", blush},
                                           {"glitter", glitter},     {"gems", gems}};
  return m;
}

// ---------------------------------------------------------------- the brushes the player drags

void brushTip(cairo_t* cr, const std::string& kind, Col c) {
  // Frame kBrushW x kBrushH, tip at (kBrushW/2, 24), handle hanging down.
  double x = kBrushW / 2.0;
  Toon t;
  t.line = 4;
  Col wood = hex("#f3b8cc"), metal = hex("#e6e1ea");
  if (kind == "lipstick") {
    toon(
        cr, [&](cairo_t* k) { roundRect(k, x - 36, 170, 72, 200, 14); }, wood, t);
    toon(
        cr, [&](cairo_t* k) { roundRect(k, x - 30, 110, 60, 70, 8); }, metal, t);
    toon(
        cr,
        [&](cairo_t* k) {
          cairo_move_to(k, x - 24, 116);
          cairo_line_to(k, x - 24, 50);
          cairo_line_to(k, x + 24, 20);
          cairo_line_to(k, x + 24, 116);
          cairo_close_path(k);
        },
        c, t);
    return;
  }
  if (kind == "pencil" || kind == "pen") {
    Col body = kind == "pen" ? hex("#3c2f45") : hex("#f6d7a7");
    toon(
        cr, [&](cairo_t* k) { roundRect(k, x - 16, 110, 32, 270, 10); }, body, t);
    toon(
        cr,
        [&](cairo_t* k) {
          polyPath(k, {{x - 16, 112}, {x + 16, 112}, {x + 4, 34}, {x - 4, 34}});
        },
        kind == "pen" ? metal : hex("#f3dcc0"), t);
    toon(
        cr,
        [&](cairo_t* k) {
          polyPath(k, {{x - 6, 60}, {x + 6, 60}, {x + 2, 22}, {x - 2, 22}});
        },
        c, t);
    toon(
        cr, [&](cairo_t* k) { roundRect(k, x - 16, 150, 32, 14, 4); }, c, t);
    return;
  }
  if (kind == "wand") {
    toon(
        cr, [&](cairo_t* k) { roundRect(k, x - 10, 90, 20, 290, 8); }, wood, t);
    toon(
        cr, [&](cairo_t* k) { starPath(k, x, 56, 40, 17, 5); }, c, t);
    fillOnly(
        cr, [&](cairo_t* k) { sparklePath(k, x + 34, 24, 10); }, hex("#ffffff"));
    return;
  }
  // brushes: handle, ferrule, bristles dipped in colour
  double bw = kind == "big" ? 40 : 22, bl = 104;  // tip at y 24
  // Parts go from the handle up, each overlapping the last, so the ferrule hides the top of the
  // handle and the bristles hide the ferrule's edge.
  toon(
      cr,
      [&](cairo_t* k) {
        smoothClosed(k, {{x - 12, 200}, {x + 12, 200}, {x + 16, 300}, {x + 12, 390}, {x - 12, 390}, {x - 16, 300}});
      },
      wood, t);
  toon(
      cr,
      [&](cairo_t* k) {
        polyPath(k, {{x - bw * 0.55, 130}, {x + bw * 0.55, 130}, {x + 13, 206}, {x - 13, 206}});
      },
      metal, t);
  toon(
      cr,
      [&](cairo_t* k) {
        cairo_move_to(k, x - bw * 0.55, 134);
        cairo_curve_to(k, x - bw, 134 - bl * 0.5, x - bw * 0.3, 134 - bl, x, 134 - bl - 6);
        cairo_curve_to(k, x + bw * 0.3, 134 - bl, x + bw, 134 - bl * 0.5, x + bw * 0.55, 134);
        cairo_close_path(k);
      },
      hex("#f7efe6"), t);
  cairo_save(cr);
  // Limits the colour to the upper bristles, down to 134 - 104 * 0.45 = 87.2. The path below
  // repeats the bristle outline and must stay identical to it, or the dipped part no longer fits
  // the brush.
  cairo_rectangle(cr, 0, 0, kBrushW, 134 - bl * 0.45);
  cairo_clip(cr);
  fillOnly(
      cr,
      [&](cairo_t* k) {
        cairo_move_to(k, x - bw * 0.55, 134);
        cairo_curve_to(k, x - bw, 134 - bl * 0.5, x - bw * 0.3, 134 - bl, x, 134 - bl - 6);
        cairo_curve_to(k, x + bw * 0.3, 134 - bl, x + bw, 134 - bl * 0.5, x + bw * 0.55, 134);
        cairo_close_path(k);
      },
      c);
  cairo_restore(cr);
}

}  // namespace

bool makeupKnown(const std::string& layer) { return fns().count(layer) != 0; }

void drawMakeup(cairo_t* cr, const Fig& f, const std::string& layer, const json& item) {
  auto it = fns().find(layer);
  if (it == fns().end()) throw ContentError("unknown makeup layer '" + layer + "'");
  it->second(cr, f, item);
}

// The kind is checked here because brushTip draws any kind it doesn't match as the narrow brush. A
// new kind needs an entry in this list as well as its drawing.
void drawBrush(cairo_t* cr, const std::string& kind, Col c) {
  static const char* known[] = {"lipstick", "pencil", "pen", "wand", "small", "big"};
  bool ok = false;
  for (auto k : known) ok = ok || kind == k;
  if (!ok) throw ContentError("unknown makeup brush '" + kind + "'");
  brushTip(cr, kind, c);
}

// The boxes follow from the face frame, where the head centre is at (360, 560) and figure offsets
// are tripled. The lips lie about 64 units below the centre, so near y = 560 + 192 = 752, and
// their box is centred on (360, 750). Layers not named here get the eye region, so a new layer
// elsewhere on the face needs its own box.
Box makeupCrop(const std::string& layer) {
  // regions of the face frame for the item-button icons
  if (layer == "lipstick") return {250, 660, 470, 840};
  if (layer == "blush" || layer == "glitter") return {130, 440, 590, 800};
  if (layer == "gems") return {150, 440, 570, 720};
  if (layer == "brows") return {170, 400, 550, 600};
  return {170, 440, 550, 690};
}

}  // namespace art
