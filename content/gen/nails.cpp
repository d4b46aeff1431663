/*
 * Draws a hand, its nails and what goes on them, plus a bottle and its brush, all as cairo paths.
 * The finger table is the shared source: the hand's shapes come straight from it, and the nail
 * frames are derived from it once and then reused by the bare nails and by every decoration, so
 * moving a finger moves its nail too. Decorations are drawn over a hand that is already on the
 * canvas, one layer per call, so the caller's order of calls decides what covers what.
 */
#include "nails.h"

#include "makeup.h"

namespace art {

namespace {

// A finger is a centre line from root to tip in canvas coordinates, y downward, plus its
// thickness.
struct Finger {
  V base, tip;
  double w;
};
// The order matters: drawHand treats index 4 as the thumb and gives creases to indices 0 to 3, and
// drawPolish seeds its random specks from the position in the list.
const std::vector<Finger>& fingers() {
  static const std::vector<Finger> f{{{272, 830}, {208, 584}, 78},   // little finger
                                     {{345, 800}, {318, 472}, 88},   // ring finger
                                     {{425, 790}, {430, 420}, 92},   // middle finger
                                     {{505, 815}, {542, 484}, 86},   // index finger
                                     {{530, 990}, {648, 762}, 96}};  // thumb
  return f;
}

Col skin() { return figure(Fig::Bride).skin; }  // her hand

void palmPath(cairo_t* cr) {
  // The outline runs down to y 1290, past the canvas's bottom edge at 1280, so the wrist has no
  // closing line in the picture. Its two lowest points, x 300 and 532, have their middle at 416,
  // the x of kHandWrist; move them together.
  smoothClosed(cr, {{300, 1290},
                    {272, 1120},
                    {236, 960},
                    {236, 840},
                    {300, 772},
                    {420, 752},
                    {520, 780},
                    {580, 880},
                    {602, 1000},
                    {562, 1120},
                    {532, 1290}});
}

void fingerPath(cairo_t* cr, const Finger& f) {
  // Tapers slightly: a finger 92 wide is 96.6 at the root, 92 halfway and about 86.5 at the tip.
  tubePath(cr, {f.base, lerp(f.base, f.tip, 0.5), f.tip}, {f.w * 1.05, f.w, f.w * 0.94});
}

}  // namespace

// Built on the first call and kept for the program's life, in the same order as fingers().
const std::vector<Nail>& nails() {
  static const std::vector<Nail> n = [] {
    std::vector<Nail> out;
    for (auto& f : fingers()) {
      V d = f.tip - f.base;
      double len = std::hypot(d.x, d.y);
      V u{d.x / len, d.y / len};
      double nl = f.w * 1.0;
      // The centre is set back from the fingertip along the finger. For the middle finger (w 92)
      // the nail is 92 long and 64.4 across, with its centre 17.2 behind the tip. The angle's
      // arguments are turned so that a finger pointing straight up, u = (0, -1), gives 0.
      out.push_back({f.tip - u * (nl * 0.1 + 8), nl, f.w * 0.7, std::atan2(u.x, -u.y)});
    }
    return out;
  }();
  return n;
}

// Adds the nail's outline to the current path without painting it. Cairo keeps path points in
// device space, so the shape stays in place after the rotation is restored.
void nailPath(cairo_t* cr, const Nail& n, double grow) {
  cairo_save(cr);
  cairo_translate(cr, n.c.x, n.c.y);
  cairo_rotate(cr, n.ang);
  // The names swap here: in the turned frame x runs across the finger, so the half-width comes
  // from n.h and the half-length from n.w. The fingertip is towards negative y.
  double w = n.h / 2 + grow, h = n.w / 2 + grow;
  cairo_move_to(cr, -w, h);
  cairo_line_to(cr, -w, -h * 0.3);
  // The control points lie beyond the edge; the curve itself peaks at -0.9 h, halfway along.
  cairo_curve_to(cr, -w, -h * 1.1, w, -h * 1.1, w, -h * 0.3);
  cairo_line_to(cr, w, h);
  cairo_curve_to(cr, w * 0.5, h * 1.15, -w * 0.5, h * 1.15, -w, h);
  cairo_close_path(cr);
  cairo_restore(cr);
}

void handOutline(cairo_t* cr) {
  for (const auto& f : fingers()) fingerPath(cr, f);
  palmPath(cr);
}

void drawHand(cairo_t* cr) { drawHand(cr, skin(), Toon{5, {9, 8}}); }

void drawHand(cairo_t* cr, Col s, const Toon& t) {
  auto& fs = fingers();
  // The finer lines (creases, the nails' edges) keep to the outline's proportion.
  const double fine = t.line * 0.6;
  // All five fingers are painted first, and the palm goes on after the last one to cover their
  // roots.
  for (size_t i = 0; i < fs.size(); ++i) {
    toon(
        cr, [&](cairo_t* c) { fingerPath(c, fs[i]); }, s, t);
    if (i == 4) toon(cr, palmPath, s, t);  // the palm hides the root of the thumb
  }
  // knuckle creases
  for (size_t i = 0; i < 4; ++i) {
    // A shallow curve a little under halfway from root to tip; the thumb gets none.
    V p = lerp(fs[i].base, fs[i].tip, 0.45);
    strokeLine(
        cr,
        [&](cairo_t* c) {
          cairo_move_to(c, p.x - fs[i].w * 0.22, p.y);
          cairo_curve_to(c, p.x - 6, p.y + 6, p.x + 6, p.y + 6, p.x + fs[i].w * 0.22, p.y);
        },
        withAlpha(inkFor(s), 0.35), fine);
  }
  // bare nails
  const V nudge = t.shade * (4.0 / 9);
  for (auto& n : nails()) {
    toon(
        cr, [&](cairo_t* c) { nailPath(c, n); }, hex("#fbe3dc"), Toon{fine, nudge, 0.9, true, 1});
    cairo_save(cr);
    cairo_translate(cr, n.c.x, n.c.y);
    cairo_rotate(cr, n.ang);
    // The pale half-moon near the nail's root: the upper part of a circle centred 0.32 of the
    // nail's length behind the middle.
    strokeLine(
        cr, [&](cairo_t* c) { cairo_arc(c, 0, n.w * 0.32, n.h * 0.32, kPi * 1.15, kPi * 1.85); },
        withAlpha(hex("#ffffff"), 0.8), fine);
    cairo_restore(cr);
  }
}

bool nailLayerKnown(const std::string& l) { return l == "polish" || l == "art" || l == "charm"; }

// Paints one layer on all five nails. An unknown layer throws before anything is drawn, while an
// unknown art or charm style throws at the first nail. Polish styles are not checked: anything but
// "shimmer" gives the plain coat.
void drawPolish(cairo_t* cr, const std::string& layer, const json& it) {
  if (!nailLayerKnown(layer)) throw ContentError("unknown nail layer '" + layer + "'");
  // "solid" suits polish only; art and charm have no such style and throw on it, so their items
  // must name one.
  std::string st = str(it, "style", "solid");
  // The accent colours the shimmer specks and the charms' highlight; the art styles use the main
  // colour alone.
  Col c = colour(it, "color", "#e85a86"), a = colour(it, "accent", "#ffffff");
  int idx = 0;
  for (auto& n : nails()) {
    ++idx;
    if (layer == "polish") {
      // Grown by half a unit so that the coat reaches over the bare nail's edge.
      toonInk(
          cr, [&](cairo_t* k) { nailPath(k, n, 0.5); }, c, darker(c, 0.55), Toon{2.5, {4, 4}, 0.86, true, 1});
      if (st == "shimmer") {
        // Seeded from the nail's number, so the five nails get different seeds.
        Rng r(idx * 13);
        cairo_save(cr);
        // The specks are scattered in an upright box that ignores the nail's tilt, so the clip has
        // to cut off those that fall outside.
        nailPath(cr, n);
        cairo_clip(cr);
        for (int i = 0; i < 14; ++i)
          fillOnly(
              cr, [&](cairo_t* k) { ellipsePath(k, n.c.x + r.range(-26, 26), n.c.y + r.range(-36, 36), 2, 2); },
              withAlpha(a, 0.9));
        cairo_restore(cr);
      }
      // A gloss streak left of the middle, in the nail's own frame so that it leans with the
      // finger.
      cairo_save(cr);
      cairo_translate(cr, n.c.x, n.c.y);
      cairo_rotate(cr, n.ang);
      fillOnly(
          cr, [&](cairo_t* k) { ellipsePath(k, -n.h * 0.2, -n.w * 0.12, n.h * 0.09, n.w * 0.26); },
          withAlpha(hex("#ffffff"), 0.55));
      cairo_restore(cr);
      continue;
    }
    cairo_save(cr);
    // The clip is taken before the move and turn, because nailPath applies the nail's placement
    // itself.
    nailPath(cr, n, 0.5);
    cairo_clip(cr);
    cairo_translate(cr, n.c.x, n.c.y);
    cairo_rotate(cr, n.ang);
    // Full sizes in the turned frame: the nail spans roughly -W/2 to W/2 and -H/2 to H/2, so
    // shapes reaching W or H rely on the clip.
    double W = n.h, H = n.w;
    if (layer == "art") {
      if (st == "french")
        fillOnly(
            cr, [&](cairo_t* k) { cairo_rectangle(k, -W, -H, 2 * W, H * 0.42); }, c);
      else if (st == "stripes") {
        // Seven slanted bars, each 6 wide and centred on multiples of 14 from -42 to 42.
        for (int i = -3; i <= 3; ++i)
          fillOnly(
              cr,
              [&](cairo_t* k) {
                cairo_save(k);
                cairo_rotate(k, 0.6);
                cairo_rectangle(k, i * 14 - 3, -H, 6, 2 * H);
                cairo_restore(k);
              },
              c);
      } else if (st == "dots") {
        for (int i = -2; i <= 2; ++i)
          for (int j = -3; j <= 3; ++j)
            if ((i + j) % 2 == 0)
              fillOnly(
                  cr, [&](cairo_t* k) { ellipsePath(k, i * 11, j * 11, 3.5, 3.5); }, c);
      } else if (st == "ombre") {
        // Full colour at the tip fading to nothing at the root, so the polish below shows through.
        // The source holds its own reference to the pattern, which can therefore be released right
        // after painting.
        cairo_pattern_t* p = cairo_pattern_create_linear(0, -H / 2, 0, H / 2);
        cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 1);
        cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
      } else if (st == "glitter") {
        Rng r(idx * 7 + 3);
        for (int i = 0; i < 30; ++i)
          fillOnly(
              cr,
              [&](cairo_t* k) {
                // The lower limit is itself random, so sparkles thin out towards the root. With H
                // 92, y starts at -46 and its limit falls between -4.6 and 41.4.
                sparklePath(k, r.range(-W / 2, W / 2), r.range(-H / 2, -H * 0.05 + r.range(0, H * 0.5)),
                            r.range(2, 4.5));
              },
              c);
      } else if (st == "hearts")
        fillOnly(
            cr, [&](cairo_t* k) { heartPath(k, 0, 2, W * 0.55); }, c);
      else if (st == "halfmoon")
        fillOnly(
            cr, [&](cairo_t* k) { ellipsePath(k, 0, H * 0.48, W * 0.42, H * 0.22); }, c);
      else if (st == "twotone")
        fillOnly(
            cr,
            [&](cairo_t* k) {
              // The long side passes through the nail's centre, so the colour takes the half on
              // one side of the diagonal.
              polyPath(k, {{-W, -H}, {W, -H}, {-W, H}});
            },
            c);
      else if (st == "zigzag")
        strokeLine(
            cr,
            [&](cairo_t* k) {
              cairo_move_to(k, -W, 0);
              // Six steps of W/3 lead from -W to W, alternating between 10 towards the tip and 0.
              for (int i = 0; i < 6; ++i) cairo_line_to(k, -W + (i + 1) * W / 3, (i % 2) ? 0 : -10);
            },
            c, 5);
      else {
        // Undoes the save before throwing, so the caller's context is left balanced.
        cairo_restore(cr);
        throw ContentError("unknown nail art style '" + st + "'");
      }
      cairo_restore(cr);
      continue;
    }
    cairo_restore(cr);
    // charms sit on top, not clipped, at the nail's centre
    cairo_save(cr);
    // The shift of 4 comes before the turn, so it is straight down the canvas whatever the
    // finger's angle.
    cairo_translate(cr, n.c.x, n.c.y + 4);
    cairo_rotate(cr, n.ang);
    Toon t{2.5, {3, 3}, 0.84, true, 1};
    // All charms are sized from this radius; on the middle finger it is 64.4 * 0.33, about 21.
    double r = std::min(n.h, n.w) * 0.33;
    if (st == "gem")
      toon(
          cr,
          [&](cairo_t* k) {
            polyPath(k, {{0, -r}, {r * 0.85, 0}, {0, r}, {-r * 0.85, 0}});
          },
          c, t);
    else if (st == "heart")
      toon(
          cr, [&](cairo_t* k) { heartPath(k, 0, 0, r * 2); }, c, t);
    else if (st == "star")
      toon(
          cr, [&](cairo_t* k) { starPath(k, 0, 0, r, r * 0.45, 5); }, c, t);
    else if (st == "pearl")
      toon(
          cr, [&](cairo_t* k) { ellipsePath(k, 0, 0, r * 0.7, r * 0.7); }, c, t);
    else if (st == "flower")
      for (int p = 0; p < 5; ++p) {
        // Petals sit 72 degrees apart and overlap, since neighbouring centres are about 0.59 r
        // apart and each petal is 0.9 r wide.
        double ang = p * 2 * kPi / 5;
        toon(
            cr,
            [&](cairo_t* k) { ellipsePath(k, std::cos(ang) * r * 0.5, std::sin(ang) * r * 0.5, r * 0.45, r * 0.45); },
            c, t);
      }
    else if (st == "bow")
      for (int sd : {-1, 1})
        toon(
            cr,
            [&](cairo_t* k) {
              // sd mirrors one loop to each side; both meet at the centre.
              smoothClosed(k, {{0, 0}, {sd * r, -r * 0.7}, {sd * r, r * 0.7}});
            },
            c, t);
    else if (st == "butterfly")
      for (int sd : {-1, 1}) {
        toon(
            cr, [&](cairo_t* k) { ellipsePath(k, sd * r * 0.5, -r * 0.3, r * 0.5, r * 0.55); }, c, t);
        toon(
            cr, [&](cairo_t* k) { ellipsePath(k, sd * r * 0.4, r * 0.45, r * 0.35, r * 0.35); }, lighter(c, 0.3), t);
      }
    else if (st == "crown")
      toon(
          cr,
          [&](cairo_t* k) {
            polyPath(k, {{-r, r * 0.6},
                         {-r, -r * 0.5},
                         {-r * 0.5, 0},
                         {0, -r * 0.8},
                         {r * 0.5, 0},
                         {r, -r * 0.5},
                         {r, r * 0.6}});
          },
          c, t);
    else {
      cairo_restore(cr);
      throw ContentError("unknown nail charm '" + st + "'");
    }
    // A small glint at the upper left, shared by all charms and painted last to stay on top.
    fillOnly(
        cr, [&](cairo_t* k) { ellipsePath(k, -r * 0.25, -r * 0.3, r * 0.18, r * 0.14); }, withAlpha(a, 0.9));
    cairo_restore(cr);
  }
}

void drawBottleBrush(cairo_t* cr, Col c) {
  Toon t;
  t.line = 4;
  // Both bottle pictures are centred on x 80, so the brush lines up with the bottle's neck.
  double x = kBrushW / 2.0;
  toon(
      cr, [&](cairo_t* k) { roundRect(k, x - 6, 150, 12, 200, 5); }, hex("#d9d2dc"), t);
  toon(
      cr,
      [&](cairo_t* k) {
        cairo_move_to(k, x - 12, 340);
        cairo_curve_to(k, x - 16, 370, x - 6, 390, x, 392);
        cairo_curve_to(k, x + 6, 390, x + 16, 370, x + 12, 340);
        cairo_close_path(k);
      },
      c, t);
  // Drawn after the stem, so the cap hides the stem's top end between y 150 and 156.
  toon(
      cr, [&](cairo_t* k) { roundRect(k, x - 30, 24, 60, 132, 16); }, hex("#f6a8c2"), t);
  for (int i = 0; i < 4; ++i)
    strokeLine(
        cr,
        [&](cairo_t* k) {
          // Ribs at x 62, 74, 86 and 98, evenly placed about the middle.
          cairo_move_to(k, x - 18 + i * 12, 40);
          cairo_line_to(k, x - 18 + i * 12, 140);
        },
        withAlpha(hex("#ffffff"), 0.5), 3);
}

void drawBottle(cairo_t* cr, Col c) {
  Toon t;
  t.line = 4;
  double x = kBrushW / 2.0;
  toon(
      cr, [&](cairo_t* k) { roundRect(k, x - 20, 150, 40, 40, 6); }, hex("#f1eef4"), t);
  toon(
      cr,
      [&](cairo_t* k) {
        smoothClosed(k, {{x - 40, 190},
                         {x + 40, 190},
                         {x + 64, 240},
                         {x + 66, 330},
                         {x + 50, 388},
                         {x - 50, 388},
                         {x - 66, 330},
                         {x - 64, 240}});
      },
      withAlpha(hex("#ffffff"), 0.85), t);
  fillOnly(
      cr,
      [&](cairo_t* k) {
        // The colour is inset from the glass drawn before it, which leaves a pale rim around the
        // liquid.
        smoothClosed(k, {{x - 54, 224}, {x + 54, 224}, {x + 60, 300}, {x + 46, 376}, {x - 46, 376}, {x - 60, 300}});
      },
      c);
  fillOnly(
      cr, [&](cairo_t* k) { roundRect(k, x - 46, 236, 14, 110, 7); }, withAlpha(hex("#ffffff"), 0.55));
  toon(
      cr, [&](cairo_t* k) { heartPath(k, x + 10, 310, 34); }, hex("#ffffff"), Toon{3, {2, 2}, 0.9, false, 1});
}

}  // namespace art
