/*
 * Builds the drawing recipes for the interface: buttons, panels, frames, level tiles, particles,
 * ads and full backgrounds. The unnamed namespace holds small Cairo helpers that either lay down a
 * path or paint a finished motif. addInterface combines them in lambdas, wraps each lambda in a
 * Pic with a resource path and a frame size, and adds it to the list. Painting happens when a
 * Pic's draw function is called, so those functions carry copies of the local data they need.
 * Within a picture the order of calls is the stacking order, usually shadow, body, then details.
 */
#include "ui.h"

#include "figures.h"
#include "makeup.h"
#include "nails.h"
#include "ring.h"

namespace art {

namespace {

// Shared palette. These sit at namespace scope, so the drawing lambdas can use them without a
// capture, even after addInterface has returned. One shade serves unrelated pictures: kPink
// colours the arrow buttons, several panel rims and the cover's blossoms, so a change here shows
// in many places.
const Col kPink = hex("#f59ab8"), kRose = hex("#e66f98"), kLav = hex("#b9a2e6"), kMint = hex("#8fd8c0"),
          kGold = hex("#f2c46b"), kCream = hex("#fff6ef"), kInk = hex("#5b3b4a"), kWhite = hex("#ffffff"),
          kSky = hex("#9dc9f0");

// The default pivot here is Centre, while a bare Pic starts with FrameOrigin; a picture that must
// be placed by its frame has to ask for it, as the makeup remover does. The whole flag keeps its
// default of false, so pictures made here are stored trimmed.
Pic pic(const std::string& path, int w, int h, std::function<void(cairo_t*)> d, Pivot pv = Pivot::Centre) {
  Pic p;
  p.path = path;
  p.w = w;
  p.h = h;
  p.pivot = pv;
  p.draw = std::move(d);
  return p;
}

// Fills a rectangle with a vertical gradient. The gradient's ends are y and y + h in the same
// coordinates as the rectangle, so it follows the current transform. Expects an empty current
// path, because the rectangle is appended to whatever path is pending and the fill would paint
// both. The gradient stays set as the source afterwards.
void vgrad(cairo_t* cr, double x, double y, double w, double h, Col top, Col bottom) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(cr, p);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
  // Drops our own reference; the context took another one in cairo_set_source, so the gradient
  // stays valid for as long as it is the source.
  cairo_pattern_destroy(p);
}

// White glyph with a dark rim, the look of every icon on a button.
void glyph(cairo_t* cr, const PathFn& path, Col fill = kWhite, double rim = 9) {
  // The rim goes first, centred on the outline, and the fill then hides its inner half. With the
  // default of 9 about 4.5 units of ink stay visible outside the shape; in the other order the rim
  // would eat into the white.
  strokeLine(cr, path, withAlpha(kInk, 0.85), rim);
  fillOnly(cr, path, fill);
}
// The counterpart of glyph for open paths that can't be filled, such as a tick. The ink line is 9
// wider than the white one, which leaves 4.5 on either side and so matches the default rim of
// glyph.
void glyphLine(cairo_t* cr, const PathFn& path, double w) {
  strokeLine(cr, path, withAlpha(kInk, 0.85), w + 9);
  strokeLine(cr, path, kWhite, w);
}

// Paints the round base on a frame s wide. The shadow is the same circle moved down by 5, so the
// frame must be a little taller than wide: for s = 128, r is 58 and the shadow ends at 64 + 5 + 58
// = 127, inside the 134 high frame. The callers in this file use s + 6 for the height.
void roundButton(cairo_t* cr, double s, Col c) {
  double r = s / 2 - 6;
  fillOnly(
      cr, [&](cairo_t* k) { ellipsePath(k, s / 2, s / 2 + 5, r, r); }, withAlpha(darker(c, 0.6), 0.9));
  Toon t;
  t.line = 5;
  t.shade = {0, 7};
  toonInk(
      cr, [&](cairo_t* k) { ellipsePath(k, s / 2, s / 2, r, r); }, c, darker(c, 0.55), t);
  // A flat gloss spot up and to the left of the middle. For s = 128 it is centred near (47, 32)
  // with half axes of about 24 and 10, well inside the circle of radius 58.
  fillOnly(
      cr, [&](cairo_t* k) { ellipsePath(k, s / 2 - r * 0.3, s / 2 - r * 0.55, r * 0.42, r * 0.18); },
      withAlpha(kWhite, 0.45));
}

// Adds a path and paints nothing; the caller fills it.
void gear(cairo_t* cr, double cx, double cy, double r) {
  for (int i = 0; i < 8; ++i) {
    double a = i * kPi / 4;
    // Save and restore limit the rotation to one tooth. The path is not part of Cairo's saved
    // state and its points are transformed as they are added, so the eight teeth survive the
    // restore and gather in one path.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, a);
    cairo_rectangle(cr, -r * 0.2, -r * 1.05, r * 0.4, r * 0.5);
    cairo_restore(cr);
  }
  // Without a new sub-path cairo_arc would join the last tooth to the start of the circle with a
  // straight line.
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r * 0.72, 0, 2 * kPi);
  cairo_new_sub_path(cr);
  // The hub runs the opposite way to the disc, so the two cancel out at the centre and leave a
  // hole under the winding rule as well as under even-odd.
  cairo_arc_negative(cr, cx, cy, r * 0.3, 2 * kPi, 0);
}

// Adds a path of a body, a hump on top and a lens opening, sized by s, which is half the body's
// width. The lens reaches up to cy - 0.34 s, just below the hump's lower edge at cy - 0.4 s, so
// the opening lies wholly within the body.
void camera(cairo_t* cr, double cx, double cy, double s) {
  roundRect(cr, cx - s, cy - s * 0.55, 2 * s, s * 1.3, s * 0.25);
  cairo_new_sub_path(cr);
  roundRect(cr, cx - s * 0.4, cy - s * 0.8, s * 0.8, s * 0.4, s * 0.1);
  cairo_new_sub_path(cr);
  cairo_arc_negative(cr, cx, cy + 0.08 * s, s * 0.42, 2 * kPi, 0);
}

// An open path of three points, meant to be stroked. s is a scale and not the exact width: the
// tick spans 0.55 s to the left of cx and 0.6 s to the right.
void checkPath(cairo_t* cr, double cx, double cy, double s) {
  cairo_move_to(cr, cx - s * 0.55, cy);
  cairo_line_to(cr, cx - s * 0.15, cy + s * 0.4);
  cairo_line_to(cr, cx + s * 0.6, cy - s * 0.45);
}

// The block arrow is laid out pointing right and turned about its centre. Since y runs downward,
// positive angles turn clockwise on screen: kPi / 2 points down and -kPi / 2 points up.
void arrowPath(cairo_t* cr, double cx, double cy, double s, double ang) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, ang);
  polyPath(cr, {{s * 0.6, 0},
                {-s * 0.1, -s * 0.55},
                {-s * 0.1, -s * 0.22},
                {-s * 0.6, -s * 0.22},
                {-s * 0.6, s * 0.22},
                {-s * 0.1, s * 0.22},
                {-s * 0.1, s * 0.55}});
  cairo_restore(cr);
}

// Fits the hand drawing into a square of side s around (cx, cy). No crop is passed, so the visible
// part of the hand is what gets scaled to the square, not the mostly empty canvas around it.
void handIcon(cairo_t* cr, double cx, double cy, double s, bool mirror) {
  cairo_save(cr);
  if (mirror) {
    // Together with the flip this maps x to 2 * cx - x, so the hand is mirrored about its own
    // centre line and stays in place. A flip without the shift would send it off to negative x.
    cairo_translate(cr, 2 * cx, 0);
    cairo_scale(cr, -1, 1);
  }
  drawFitted(
      cr, [](cairo_t* k) { drawHand(k); }, kCanvasW, kCanvasH, cx - s / 2, cy - s / 2, s, s);
  cairo_restore(cr);
}

// Backgrounds reach past the canvas on both sides, so that screens and captures up to 3 : 4
// (960 x 1280 canvas pixels) show no bare strip; their design keeps to the middle 720. They are
// drawn in canvas x, from kBgLeft to kBgLeft + kBgW.
constexpr int kBgW = 960;
// With the 720 wide canvas this is -120, so backgrounds cover x from -120 to 840. The divisor is a
// double to keep the half if the two widths ever differ by an odd number.
constexpr double kBgLeft = -(kBgW - kCanvasW) / 2.0;

// Scatters n shapes over a w x h area that starts at the origin. The generator is local and seeded
// by the caller, so the layout belongs to the seed. Centres may fall right at the border, where
// shapes are cut by the frame.
void heartsScatter(cairo_t* cr, int w, int h, uint64_t seed, int n, Col c) {
  Rng r(seed);
  for (int i = 0; i < n; ++i) {
    // The order of these draws is part of the design: x, y and size are taken one after the other
    // for each shape, and a heart takes one more number for its opacity. Adding, removing or
    // reordering a draw moves the shapes that come after it.
    double x = r.range(0, w), y = r.range(0, h), s = r.range(14, 40);
    // Shapes 0, 3, 6 and so on are white sparkles, the others are hearts, so about one in three
    // sparkles.
    if (i % 3)
      fillOnly(
          cr, [&](cairo_t* k) { heartPath(k, x, y, s); }, withAlpha(c, r.range(0.25, 0.6)));
    else
      fillOnly(
          cr, [&](cairo_t* k) { sparklePath(k, x, y, s * 0.5); }, withAlpha(kWhite, 0.8));
  }
}

// The half circle has the full width w as its diameter, so its centre lies at top + w / 2 and the
// posts begin there. On the cover, top 540 and w 560 put the centre at y 820 and the posts at x 80
// and 640.
void arch(cairo_t* cr, double cx, double top, double w, double bottom, Col c) {
  // a flower arch: two posts and a half circle of blossoms
  Col green = hex("#8cc084");
  strokeLine(
      cr,
      [&](cairo_t* k) {
        // With y downward, the angles from kPi to 2 * kPi run over the upper half of the circle.
        cairo_arc(k, cx, top + w / 2, w / 2, kPi, 2 * kPi);
        cairo_move_to(k, cx - w / 2, top + w / 2);
        cairo_line_to(k, cx - w / 2, bottom);
        cairo_move_to(k, cx + w / 2, top + w / 2);
        cairo_line_to(k, cx + w / 2, bottom);
      },
      hex("#ffffff"), 22);
  strokeLine(
      cr, [&](cairo_t* k) { cairo_arc(k, cx, top + w / 2, w / 2, kPi, 2 * kPi); }, withAlpha(green, 0.9), 12);
  // Seventeen blossoms for sixteen steps, so that one sits on top of each post. Even ones are
  // white, which makes both ends white, and odd ones take the colour c.
  for (int i = 0; i <= 16; ++i) {
    double a = kPi + i * kPi / 16;
    double x = cx + std::cos(a) * w / 2, y = top + w / 2 + std::sin(a) * w / 2;
    Toon t;
    t.line = 3;
    t.shade = {3, 3};
    toon(
        cr, [&](cairo_t* k) { ellipsePath(k, x, y, 22, 20); }, i % 2 ? c : hex("#ffffff"), t);
    // A curl of 4 radians inside the blossom. It starts at the blossom's own angle along the arch,
    // so the curls turn gradually from one flower to the next.
    strokeLine(
        cr, [&](cairo_t* k) { cairo_arc(k, x, y, 11, a, a + 4); }, darker(i % 2 ? c : hex("#f3dfe6"), 0.7), 2.5);
  }
}

// A string of little pennants across the top of a room.
void bunting(cairo_t* cr, double y, double sag) {
  const Col cols[] = {kPink, kMint, kLav, kGold, kSky};
  strokeLine(
      cr,
      [&](cairo_t* k) {
        // The string starts and ends 10 units beyond the background, which keeps its ends out of
        // sight.
        cairo_move_to(k, kBgLeft - 10, y);
        cairo_curve_to(k, 150, y + sag, 570, y + sag, kBgLeft + kBgW + 10, y);
      },
      kInk, 3);
  for (int i = 0; i < 14; ++i) {
    // Pennants sit at the middle of fourteen equal steps of the curve parameter, so none hangs at
    // the very ends. The two formulas below evaluate the same Bezier curve as the string; its
    // control points are repeated there and must be changed in both places, or the pennants leave
    // the string.
    double t = (i + 0.5) / 14, u = 1 - t;
    double x =
        u * u * u * (kBgLeft - 10) + 3 * u * u * t * 150 + 3 * u * t * t * 570 + t * t * t * (kBgLeft + kBgW + 10);
    // At t = 0.5 this gives y + 0.75 * sag, so the string hangs less deep than sag says: with y 40
    // and sag 90 its lowest point is at 107.5.
    double yy = u * u * u * y + 3 * u * u * t * (y + sag) + 3 * u * t * t * (y + sag) + t * t * t * y;
    Toon tt;
    tt.line = 3;
    tt.shade = {3, 3};
    toon(
        cr,
        [&](cairo_t* k) {
          polyPath(k, {{x - 24, yy}, {x + 24, yy}, {x, yy + 52}});
        },
        cols[i % 5], tt);
  }
}

// The four puffs share one path and one fill, so the translucent white is laid down once. Separate
// fills would show brighter patches where the puffs overlap.
void cloud(cairo_t* cr, double x, double y, double s) {
  fillOnly(
      cr,
      [&](cairo_t* k) {
        ellipsePath(k, x, y, 60 * s, 34 * s);
        ellipsePath(k, x - 50 * s, y + 10 * s, 40 * s, 26 * s);
        ellipsePath(k, x + 52 * s, y + 8 * s, 44 * s, 28 * s);
        ellipsePath(k, x + 10 * s, y - 24 * s, 40 * s, 30 * s);
      },
      withAlpha(kWhite, 0.85));
}

// Covers everything from y to the bottom of the canvas over the full background width. Scenes call
// it after objects whose feet should vanish behind the floor and before objects that stand on it.
// Inside this namespace the plain name floor means this function, not the one of the maths
// library.
void floor(cairo_t* cr, double y, Col c) {
  vgrad(cr, kBgLeft, y, kBgW, kCanvasH - y, c, darker(c, 0.85));
  strokeLine(
      cr,
      [&](cairo_t* k) {
        cairo_move_to(k, kBgLeft, y);
        cairo_line_to(k, kBgLeft + kBgW, y);
      },
      darker(c, 0.75), 4);
}

// Replaces whatever was painted before over the full background, so it has to be a scene's first
// call. Stripes 24 wide repeat every 60 from x -120, and rows of small hearts follow every 120.
void wallpaper(cairo_t* cr, Col a, Col b) {
  vgrad(cr, kBgLeft, 0, kBgW, kCanvasH, a, b);
  for (int x = -120; x < kCanvasW + 120; x += 60) {
    set(cr, withAlpha(kWhite, 0.25));
    cairo_rectangle(cr, x, 0, 24, kCanvasH);
    cairo_fill(cr);
  }
  // Every other row is shifted by half a step: y 60 gives 60 / 120 = 0 and starts at x -90, y 180
  // gives 1 and starts at -60, y 300 gives 2, which is even again. The division is meant to be an
  // integer one.
  for (int y = 60; y < kCanvasH; y += 120)
    for (int x = -90 + (y / 120 % 2) * 30; x < kCanvasW + 120; x += 60)
      fillOnly(
          cr, [&](cairo_t* k) { heartPath(k, x, y, 14); }, withAlpha(kWhite, 0.35));
}

// Hearts and sparkles over the whole width of a background.
void wideHearts(cairo_t* cr, int h, uint64_t seed, int n, Col c) {
  cairo_save(cr);
  cairo_translate(cr, kBgLeft, 0);
  // n is the number wanted on the canvas proper and is scaled up for the wider background to keep
  // the density. Multiplying first matters in integers: 46 * 960 / 720 gives 61, whereas 960 / 720
  // alone would be 1.
  heartsScatter(cr, kBgW, h, seed, n * kBgW / kCanvasW, c);
  cairo_restore(cr);
}

// Spaces n bulbs evenly by angle on an ellipse, starting at the right. The loop stops before n
// because angle n would land on bulb 0 again. The glow is painted before its bulb, so that the
// bulb stays crisp.
void bulbs(cairo_t* cr, double cx, double cy, double rx, double ry, int n) {
  for (int i = 0; i < n; ++i) {
    double a = i * 2 * kPi / n;
    double x = cx + std::cos(a) * rx, y = cy + std::sin(a) * ry;
    softSpot(cr, x, y, 34, 34, withAlpha(hex("#fff2b8"), 0.6));
    Toon t;
    t.line = 3;
    t.shade = {2, 2};
    toon(
        cr, [&](cairo_t* k) { ellipsePath(k, x, y, 14, 14); }, hex("#fff8dc"), t);
  }
}

// Everything is a multiple of s, including the line widths, so the same mark serves the small
// banner and the large cover. s is not the total width: the sparkles reach about 0.91 s to the
// right of cx and 0.9 s to the left.
void logo(cairo_t* cr, double cx, double cy, double s) {
  // two linked rings under a heart
  Col g = kGold;
  // The left ring is finished before the right one starts, so the right ring lies on top at both
  // crossings. The centres are 0.64 s apart and the radius is 0.45 s, which makes them overlap.
  for (int i : {-1, 1}) {
    strokeLine(
        cr, [&](cairo_t* k) { cairo_arc(k, cx + i * s * 0.32, cy + s * 0.12, s * 0.45, 0, 2 * kPi); }, darker(g, 0.55),
        s * 0.16);
    strokeLine(
        cr, [&](cairo_t* k) { cairo_arc(k, cx + i * s * 0.32, cy + s * 0.12, s * 0.45, 0, 2 * kPi); }, g, s * 0.1);
    // A short gleam between 1.1 and 1.4 kPi, which is the upper left of the ring with y downward.
    strokeLine(
        cr, [&](cairo_t* k) { cairo_arc(k, cx + i * s * 0.32, cy + s * 0.12, s * 0.45, kPi * 1.1, kPi * 1.4); },
        lighter(g, 0.7), s * 0.04);
  }
  Toon t;
  t.line = s * 0.04;
  t.shade = {s * 0.03, s * 0.03};
  toon(
      cr, [&](cairo_t* k) { heartPath(k, cx, cy - s * 0.55, s * 0.6); }, kRose, t);
  fillOnly(
      cr, [&](cairo_t* k) { sparklePath(k, cx + s * 0.75, cy - s * 0.6, s * 0.16); }, kWhite);
  fillOnly(
      cr, [&](cairo_t* k) { sparklePath(k, cx - s * 0.8, cy - s * 0.2, s * 0.1); }, kWhite);
}

// The turn glyph of the stone options: an open ring with an arrowhead, on a round button.
void turnGlyph(cairo_t* cr, double s, bool clockwise) {
  // The mirrored case maps x to s - x, which keeps the glyph centred because its centre is s / 2.
  // Arc and arrowhead are both drawn under this flip, so they can't drift apart.
  cairo_save(cr);
  if (clockwise) {
    cairo_translate(cr, s, 0);
    cairo_scale(cr, -1, 1);
  }
  const double cx = s / 2, cy = s / 2, r = s * 0.2;
  glyphLine(
      cr, [&](cairo_t* k) { cairo_arc_negative(k, cx, cy, r, -kPi * 0.35, kPi * 1.05); }, s * 0.08);
  // The arrowhead at the arc's start, pointing along the turn.
  const double a = -kPi * 0.35;
  const double hx = cx + r * std::cos(a), hy = cy + r * std::sin(a);
  glyph(cr, [&](cairo_t* k) {
    polyPath(k, {{hx - s * 0.13, hy - s * 0.02}, {hx + s * 0.11, hy - s * 0.06}, {hx + s * 0.02, hy + s * 0.16}});
  });
  cairo_restore(cr);
}

// Three stacked rounded rectangles: a shadow, a rim 10 higher, and the fill. The insets leave a
// rim band 18 wide on all four sides, for example at the bottom from h - 30 to h - 12. They are
// fixed and not scaled, so w and h must stay well above 48 and 52.
void panel(cairo_t* cr, double w, double h, Col fill, Col rim) {
  fillOnly(
      cr, [&](cairo_t* k) { roundRect(k, 6, 14, w - 12, h - 16, 40); }, withAlpha(darker(rim, 0.6), 0.5));
  Toon t;
  t.line = 8;
  t.shade = {0, 10};
  t.highlight = false;
  toonInk(
      cr, [&](cairo_t* k) { roundRect(k, 6, 4, w - 12, h - 16, 40); }, rim, darker(rim, 0.55), t);
  Toon t2;
  t2.line = 4;
  t2.shade = {0, 6};
  t2.highlight = false;
  // The rim below is a full shape and not a ring, so a fill with an alpha under 1 is tinted by the
  // rim's colour instead of letting the scene behind the panel through.
  toonInk(
      cr, [&](cairo_t* k) { roundRect(k, 24, 22, w - 48, h - 52, 28); }, fill, darker(rim, 0.75), t2);
  for (double x : {40.0, w - 40})
    for (double y : {36.0, h - 46})
      fillOnly(
          cr, [&](cairo_t* k) { heartPath(k, x, y, 18); }, withAlpha(kWhite, 0.9));
}

}  // namespace

// Adds the pictures group by group: buttons and other controls, transitions, panels and frames,
// level tiles, particles, ring shine, the makeup remover, ads and backgrounds. L is used while
// this function runs; the draw functions that are stored in it hold no reference to it.
void addInterface(PicList& L) {
  // A constant known at compile time, which is why the button lambda below can use its value
  // without capturing it. Don't confuse it with b, the button being added.
  const int B = 128;
  // One round button. The name becomes the last part of the resource path, and g draws the glyph
  // in fractions of the button's size, on top of the finished base.
  struct Btn {
    const char* name;
    Col c;
    std::function<void(cairo_t*, double)> g;  // glyph, s = button size
  };
  std::vector<Btn> buttons{
      {"Settings", kLav,
       [](cairo_t* cr, double s) {
         glyph(cr, [&](cairo_t* k) {
           cairo_set_fill_rule(k, CAIRO_FILL_RULE_EVEN_ODD);
           gear(k, s / 2, s / 2, s * 0.3);
         });
       }},
      {"MoreApps", kMint,
       [](cairo_t* cr, double s) {
         for (int i = 0; i < 4; ++i)
           glyph(cr, [&](cairo_t* k) {
             // i % 2 picks the column and i / 2 the row. Squares of 0.2 s at steps of 0.25 s leave
             // a gap of 0.05 s, and the grid spans 0.28 s to 0.73 s, close to the centre.
             roundRect(k, s * 0.28 + (i % 2) * s * 0.25, s * 0.28 + (i / 2) * s * 0.25, s * 0.2, s * 0.2, 6);
           });
       }},
      {"Rate", kGold,
       [](cairo_t* cr, double s) {
         glyph(cr, [&](cairo_t* k) { starPath(k, s / 2, s * 0.52, s * 0.32, s * 0.14, 5); });
       }},
      {"Done", kMint,
       [](cairo_t* cr, double s) {
         // Done, Yes and Confirm have the same colour and the same tick, stored under three paths.
         // A change of look has to be made in each of the three.
         glyphLine(
             cr, [&](cairo_t* k) { checkPath(k, s / 2, s / 2, s * 0.5); }, s * 0.1);
       }},
      {"SnapShot", kPink,
       [](cairo_t* cr, double s) {
         glyph(cr, [&](cairo_t* k) {
           cairo_set_fill_rule(k, CAIRO_FILL_RULE_EVEN_ODD);
           camera(k, s / 2, s * 0.52, s * 0.3);
         });
       }},
      {"Reset", kSky,
       [](cairo_t* cr, double s) {
         // Runs clockwise on screen from just below the right-hand side, through the bottom and
         // left, and ends at the upper right.
         glyphLine(
             cr, [&](cairo_t* k) { cairo_arc(k, s / 2, s / 2, s * 0.22, kPi * 0.1, kPi * 1.7); }, s * 0.08);
         glyph(cr, [&](cairo_t* k) {
           // The angle repeats the end of the arc above, so the head sits on the open end, at
           // about (0.63 s, 0.32 s). If the arc's end changes, this angle must follow.
           double a = kPi * 1.7;
           double x = s / 2 + std::cos(a) * s * 0.22, y = s / 2 + std::sin(a) * s * 0.22;
           polyPath(k, {{x - s * 0.12, y - s * 0.1}, {x + s * 0.12, y - s * 0.02}, {x - s * 0.02, y + s * 0.14}});
         });
       }},
      {"Privacy", kLav,
       [](cairo_t* cr, double s) {
         glyph(cr, [&](cairo_t* k) {
           cairo_move_to(k, s / 2, s * 0.22);
           cairo_curve_to(k, s * 0.62, s * 0.3, s * 0.72, s * 0.3, s * 0.74, s * 0.3);
           cairo_curve_to(k, s * 0.74, s * 0.56, s * 0.66, s * 0.72, s / 2, s * 0.8);
           cairo_curve_to(k, s * 0.34, s * 0.72, s * 0.26, s * 0.56, s * 0.26, s * 0.3);
           cairo_curve_to(k, s * 0.28, s * 0.3, s * 0.38, s * 0.3, s / 2, s * 0.22);
           cairo_close_path(k);
         });
         // The tick has the button's own colour, so it reads as cut out of the white shield. It
         // must be changed together with the colour at the head of this entry.
         strokeLine(
             cr, [&](cairo_t* k) { checkPath(k, s / 2, s * 0.5, s * 0.24); }, kLav, s * 0.05);
       }},
      {"Shuffle", kGold,
       [](cairo_t* cr, double s) {
         glyph(cr, [&](cairo_t* k) { roundRect(k, s * 0.28, s * 0.28, s * 0.44, s * 0.44, s * 0.09); });
         // The five of a die: four pips 0.1 s in from the edges and one in the middle.
         for (auto [x, y] : std::vector<std::pair<double, double>>{
                  {0.38, 0.38}, {0.62, 0.38}, {0.5, 0.5}, {0.38, 0.62}, {0.62, 0.62}})
           fillOnly(
               cr, [&](cairo_t* k) { ellipsePath(k, s * x, s * y, s * 0.045, s * 0.045); }, kRose);
       }},
      {"Undo", kLav,
       [](cairo_t* cr, double s) {
         // A hook that turns back over the top to the left, its head pointing down there.
         glyphLine(
             cr, [&](cairo_t* k) { cairo_arc(k, s * 0.52, s * 0.54, s * 0.2, kPi, kPi * 2.45); }, s * 0.08);
         glyph(cr, [&](cairo_t* k) {
           // The arc starts at angle kPi, which is its leftmost point: 0.52 s - 0.2 s = 0.32 s, at
           // the height of the centre. The head is placed there and its tip points down.
           const double x = s * 0.32, y = s * 0.54;
           polyPath(k, {{x - s * 0.13, y - s * 0.03}, {x + s * 0.13, y - s * 0.03}, {x, y + s * 0.15}});
         });
       }},
      {"Close", kRose,
       [](cairo_t* cr, double s) {
         // Close and No are drawn alike, in the same colour and with the same cross; keep the two
         // in step.
         glyphLine(
             cr,
             [&](cairo_t* k) {
               // Two separate strokes in one path. The second move_to lifts the pen, and drawing
               // both in one glyphLine call keeps the ink of one bar from crossing the white of
               // the other.
               cairo_move_to(k, s * 0.34, s * 0.34);
               cairo_line_to(k, s * 0.66, s * 0.66);
               cairo_move_to(k, s * 0.66, s * 0.34);
               cairo_line_to(k, s * 0.34, s * 0.66);
             },
             s * 0.09);
       }},
      {"Back", kSky,
       [](cairo_t* cr, double s) { glyph(cr, [&](cairo_t* k) { arrowPath(k, s / 2, s / 2, s * 0.55, kPi); }); }},
      {"Yes", kMint,
       [](cairo_t* cr, double s) {
         glyphLine(
             cr, [&](cairo_t* k) { checkPath(k, s / 2, s / 2, s * 0.5); }, s * 0.1);
       }},
      {"No", kRose,
       [](cairo_t* cr, double s) {
         glyphLine(
             cr,
             [&](cairo_t* k) {
               cairo_move_to(k, s * 0.34, s * 0.34);
               cairo_line_to(k, s * 0.66, s * 0.66);
               cairo_move_to(k, s * 0.66, s * 0.34);
               cairo_line_to(k, s * 0.34, s * 0.66);
             },
             s * 0.09);
       }},
      {"SaveToAlbum", kPink,
       [](cairo_t* cr, double s) {
         glyph(cr, [&](cairo_t* k) { roundRect(k, s * 0.28, s * 0.24, s * 0.44, s * 0.52, s * 0.05); });
         fillOnly(
             cr, [&](cairo_t* k) { heartPath(k, s / 2, s * 0.5, s * 0.22); }, kRose);
       }},
      {"SaveToPhone", kSky,
       [](cairo_t* cr, double s) {
         glyph(cr, [&](cairo_t* k) { roundRect(k, s * 0.32, s * 0.2, s * 0.36, s * 0.6, s * 0.06); });
         // The arrow lies on the white phone, so it is filled with the button's colour, and its
         // rim is reduced to 4 because the default would swamp a shape of this size.
         glyph(
             cr, [&](cairo_t* k) { arrowPath(k, s / 2, s * 0.48, s * 0.3, kPi / 2); }, kSky, 4);
       }},
      {"Delete", kRose,
       [](cairo_t* cr, double s) {
         glyph(cr, [&](cairo_t* k) {
           polyPath(k, {{s * 0.32, s * 0.36}, {s * 0.68, s * 0.36}, {s * 0.64, s * 0.76}, {s * 0.36, s * 0.76}});
         });
         // Lid and handle are one glyph drawn after the can. The handle ends at 0.27 s and the lid
         // begins at 0.26 s, so they overlap slightly and no gap can open between them.
         glyph(cr, [&](cairo_t* k) {
           roundRect(k, s * 0.28, s * 0.26, s * 0.44, s * 0.07, 3);
           roundRect(k, s * 0.44, s * 0.2, s * 0.12, s * 0.07, 3);
         });
       }},
      {"ZoomIn", kMint,
       [](cairo_t* cr, double s) {
         // The magnifier is repeated with the same numbers in ZoomIn, ZoomOut and ZoomToggle. The
         // handle starts about 0.184 s from the lens centre, just past the radius of 0.17 s, and
         // the thick line closes the difference.
         glyphLine(
             cr,
             [&](cairo_t* k) {
               cairo_arc(k, s * 0.45, s * 0.45, s * 0.17, 0, 2 * kPi);
               cairo_move_to(k, s * 0.58, s * 0.58);
               cairo_line_to(k, s * 0.72, s * 0.72);
             },
             s * 0.07);
         // The lens is only an outline, so the button's colour shows inside it and the sign is
         // drawn in ink. Its bars reach 0.08 s from the centre and stay clear of the lens rim.
         strokeLine(
             cr,
             [&](cairo_t* k) {
               cairo_move_to(k, s * 0.37, s * 0.45);
               cairo_line_to(k, s * 0.53, s * 0.45);
               cairo_move_to(k, s * 0.45, s * 0.37);
               cairo_line_to(k, s * 0.45, s * 0.53);
             },
             kInk, s * 0.05);
       }},
      {"ZoomOut", kMint,
       [](cairo_t* cr, double s) {
         glyphLine(
             cr,
             [&](cairo_t* k) {
               cairo_arc(k, s * 0.45, s * 0.45, s * 0.17, 0, 2 * kPi);
               cairo_move_to(k, s * 0.58, s * 0.58);
               cairo_line_to(k, s * 0.72, s * 0.72);
             },
             s * 0.07);
         strokeLine(
             cr,
             [&](cairo_t* k) {
               cairo_move_to(k, s * 0.37, s * 0.45);
               cairo_line_to(k, s * 0.53, s * 0.45);
             },
             kInk, s * 0.05);
       }},
      {"ZoomToggle", kLav,
       [](cairo_t* cr, double s) {
         glyphLine(
             cr,
             [&](cairo_t* k) {
               cairo_arc(k, s * 0.45, s * 0.45, s * 0.17, 0, 2 * kPi);
               cairo_move_to(k, s * 0.58, s * 0.58);
               cairo_line_to(k, s * 0.72, s * 0.72);
             },
             s * 0.07);
       }},
      {"LeftHand", kPink, [](cairo_t* cr, double s) { handIcon(cr, s / 2, s / 2, s * 0.62, false); }},
      {"RightHand", kPink, [](cairo_t* cr, double s) { handIcon(cr, s / 2, s / 2, s * 0.62, true); }},
      {"Characters", kLav,
       [](cairo_t* cr, double s) {
         for (int i : {-1, 1})
           glyph(cr, [&](cairo_t* k) {
             ellipsePath(k, s / 2 + i * s * 0.14, s * 0.4, s * 0.1, s * 0.1);
             cairo_new_sub_path(k);
             // Shoulders: the upper half of a circle, closed along its flat side. The new sub-path
             // before it prevents a line from the head to the shoulders.
             cairo_arc(k, s / 2 + i * s * 0.14, s * 0.72, s * 0.16, kPi, 2 * kPi);
             cairo_close_path(k);
           });
       }},
      {"Sound", kSky,
       [](cairo_t* cr, double s) {
         glyph(cr, [&](cairo_t* k) {
           polyPath(k, {{s * 0.28, s * 0.42},
                        {s * 0.38, s * 0.42},
                        {s * 0.52, s * 0.3},
                        {s * 0.52, s * 0.7},
                        {s * 0.38, s * 0.58},
                        {s * 0.28, s * 0.58}});
         });
         // The sound wave is centred on the speaker's wide end and opens about 46 degrees above
         // and below the horizontal.
         glyphLine(
             cr, [&](cairo_t* k) { cairo_arc(k, s * 0.52, s / 2, s * 0.16, -0.8, 0.8); }, s * 0.05);
       }},
      {"Music", kPink,
       [](cairo_t* cr, double s) {
         glyph(cr, [&](cairo_t* k) {
           ellipsePath(k, s * 0.4, s * 0.66, s * 0.09, s * 0.07);
           ellipsePath(k, s * 0.64, s * 0.6, s * 0.09, s * 0.07);
           polyPath(k, {{s * 0.46, s * 0.66},
                        {s * 0.46, s * 0.3},
                        {s * 0.72, s * 0.24},
                        {s * 0.72, s * 0.6},
                        {s * 0.68, s * 0.6},
                        {s * 0.68, s * 0.34},
                        {s * 0.5, s * 0.38},
                        {s * 0.5, s * 0.66}});
         });
       }},
      // A turn of the stone: three quarters of a circle and the arrowhead at its end, drawn
      // counter-clockwise for the left turn and mirrored for the right.
      {"RotateLeft", kSky, [](cairo_t* cr, double s) { turnGlyph(cr, s, false); }},
      {"RotateRight", kSky, [](cairo_t* cr, double s) { turnGlyph(cr, s, true); }},
      {"Confirm", kMint,
       [](cairo_t* cr, double s) {
         glyphLine(
             cr, [&](cairo_t* k) { checkPath(k, s / 2, s / 2, s * 0.5); }, s * 0.1);
       }},
  };
  // b is captured by copy because the vector of buttons is gone by the time the picture is drawn.
  // The six extra rows of the frame make room for the shadow of roundButton.
  for (auto& b : buttons)
    L.add(pic(std::string("UI/Buttons/") + b.name, B, B + 6, [b](cairo_t* cr) {
      roundButton(cr, B, b.c);
      b.g(cr, B);
    }));
  L.add(pic("UI/Buttons/Play", 240, 246, [](cairo_t* cr) {
    roundButton(cr, 240, kRose);
    glyph(
        cr,
        [](cairo_t* k) {
          // The triangle's box is right of the middle on purpose of balance: its centroid is at x
          // (96 + 176 + 96) / 3, about 122.7, close to the button's centre at 120.
          polyPath(k, {{96, 70}, {176, 120}, {96, 170}});
        },
        kWhite, 14);
  }));
  // The name is turned into a string at once, so the lambda needs just the angle. The arrow
  // reaches 0.6 * 56 = 33.6 from the centre, inside the base's radius of 44.
  for (auto [n, a] :
       std::vector<std::pair<const char*, double>>{{"Left", kPi}, {"Right", 0}, {"Up", -kPi / 2}, {"Down", kPi / 2}})
    L.add(pic(std::string("UI/Arrows/") + n, 100, 106, [a](cairo_t* cr) {
      roundButton(cr, 100, kPink);
      glyph(cr, [&](cairo_t* k) { arrowPath(k, 50, 50, 56, a); });
    }));

  L.add(pic("UI/Check", 90, 90, [](cairo_t* cr) {
    // The tick has no button beneath it, so the ink rim from glyphLine is what keeps it readable
    // on a light background. It shares its 90 x 90 frame size with the box that follows.
    glyphLine(
        cr, [](cairo_t* k) { checkPath(k, 45, 45, 70); }, 12);
  }));
  L.add(pic("UI/CheckBox", 90, 90, [](cairo_t* cr) {
    Toon t;
    t.line = 5;
    t.shade = {0, 4};
    toonInk(
        cr, [](cairo_t* k) { roundRect(k, 8, 8, 74, 74, 16); }, kCream, kInk, t);
  }));
  // The chosen item's halo: it sits behind the item's tile, so only its band around the tile
  // shows, and that band must read at a glance (bright gold, a white inner rim, sparkles on the
  // tile's rounded corners).
  L.add(pic("UI/Glow", 200, 200, [](cairo_t* cr) {
    Toon t;
    t.line = 5;
    t.shade = {0, 0};
    t.highlight = false;
    toonInk(
        cr, [](cairo_t* k) { roundRect(k, 4, 4, 192, 192, 44); }, hex("#ffd45c"), hex("#e08a2e"), t);
    strokeLine(
        cr, [](cairo_t* k) { roundRect(k, 14, 14, 172, 172, 36); }, withAlpha(kWhite, 0.95), 6);
    for (double x : {26.0, 174.0})
      for (double y : {26.0, 174.0})
        fillOnly(
            cr, [&](cairo_t* k) { sparklePath(k, x, y, 16); }, kWhite);
  }));
  L.add(pic("UI/TrashCan", 150, 170, [](cairo_t* cr) {
    Toon t;
    t.line = 5;
    t.shade = {6, 4};
    toon(
        cr,
        [](cairo_t* k) {
          polyPath(k, {{28, 50}, {122, 50}, {112, 160}, {38, 160}});
        },
        hex("#c9d6e8"), t);
    // The slats lean inward with the tapering can: their tops are at x 55, 75 and 95, their feet
    // at 57, 75 and 93. The lid is drawn afterwards and covers the can's top edge.
    for (int i = 0; i < 3; ++i)
      strokeLine(
          cr,
          [&](cairo_t* k) {
            cairo_move_to(k, 55 + i * 20, 70);
            cairo_line_to(k, 57 + i * 18, 145);
          },
          hex("#8e9bb3"), 5);
    toon(
        cr,
        [](cairo_t* k) {
          roundRect(k, 16, 30, 118, 20, 8);
          roundRect(k, 58, 14, 34, 18, 6);
        },
        hex("#aebbd2"), t);
  }));
  // Kept as a named lambda because two pictures need the identical shape. The rim picture works
  // only if its outline falls exactly on that of the back.
  auto loadingBack = [](cairo_t* cr) {
    Toon t;
    t.line = 5;
    t.shade = {0, 5};
    t.highlight = false;
    toonInk(
        cr, [](cairo_t* k) { roundRect(k, 4, 4, 512, 48, 24); }, hex("#fbe0ea"), kInk, t);
  };
  L.add(pic("UI/LoadingBar/Back", 520, 56, loadingBack));
  // The back again without its track (the fill's 500 x 36 in the middle), drawn over the fill.
  L.add(pic("UI/LoadingBar/Rim", 520, 56, [loadingBack](cairo_t* cr) {
    loadingBack(cr);
    cairo_save(cr);
    // Clear removes what is there; painting a transparent colour in the normal mode would leave
    // the track untouched. The hole starts at 10, from (520 - 500) / 2 and (56 - 36) / 2, and has
    // the same size and corner radius as the fill.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    roundRect(cr, 10, 10, 500, 36, 18);
    cairo_fill(cr);
    cairo_restore(cr);
  }));
  L.add(pic("UI/LoadingBar/Fill", 500, 36, [](cairo_t* cr) {
    // The clip gives both gradient and stripes the rounded ends. The stripe at x 480, for one,
    // leans out to 514 and is cut at the fill's edge. Save and restore keep the clip from
    // outliving this part.
    cairo_save(cr);
    roundRect(cr, 0, 0, 500, 36, 18);
    cairo_clip(cr);
    vgrad(cr, 0, 0, 500, 36, lighter(kRose, 0.3), kRose);
    for (int x = -40; x < 540; x += 40)
      fillOnly(
          cr,
          [&](cairo_t* k) {
            // The cast is needed because an int variable may not be narrowed to double inside
            // braces; the other points become double through 18.0 and its like.
            polyPath(k, {{(double)x, 36}, {x + 18.0, 0}, {x + 34.0, 0}, {x + 16.0, 36}});
          },
          withAlpha(kWhite, 0.25));
    cairo_restore(cr);
  }));
  for (int side : {-1, 1})
    L.add(pic(side < 0 ? "UI/Transition/Left" : "UI/Transition/Right", 360, 1280, [side](cairo_t* cr) {
      // velvet curtain with folds and a gold fringe
      Col c = hex("#d9577f");
      vgrad(cr, 0, 0, 360, 1280, c, darker(c, 0.8));
      // Six folds of 60 make up the width of 360 exactly. Each has its own gradient, dark at both
      // borders and light in the middle, so neighbouring folds meet in a dark crease.
      for (int i = 0; i < 6; ++i) {
        double x = 30 + i * 60;
        cairo_pattern_t* p = cairo_pattern_create_linear(x - 30, 0, x + 30, 0);
        cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.18);
        cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 0.12);
        cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.18);
        cairo_set_source(cr, p);
        cairo_rectangle(cr, x - 30, 0, 60, 1280);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
      }
      // The trim is on the side where the two halves meet: x 344 to 360 on the left curtain and 0
      // to 16 on the right one.
      double edge = side < 0 ? 352 : 8;
      set(cr, kGold);
      cairo_rectangle(cr, edge - 8, 0, 16, 1280);
      cairo_fill(cr);
      for (int y = 40; y < 1280; y += 160)
        fillOnly(
            cr, [&](cairo_t* k) { heartPath(k, edge, y, 26); }, hex("#fff3c4"));
    }));
  L.add(pic("UI/Transition/Badge", 300, 300, [](cairo_t* cr) {
    Toon t;
    t.line = 8;
    t.shade = {0, 8};
    toonInk(
        cr, [](cairo_t* k) { ellipsePath(k, 150, 150, 140, 140); }, kCream, darker(kGold, 0.6), t);
    logo(cr, 150, 170, 150);
  }));
  L.add(pic("UI/Panels/Popup", 640, 800, [](cairo_t* cr) { panel(cr, 640, 800, kCream, kPink); }));
  L.add(pic("UI/Panels/Small", 640, 440, [](cairo_t* cr) { panel(cr, 640, 440, kCream, kLav); }));
  L.add(pic("UI/Panels/Tall", 640, 1000, [](cairo_t* cr) { panel(cr, 640, 1000, kCream, kPink); }));
  // The alpha of 0.92 applies to the inner fill alone; rim and hearts keep the strength that panel
  // gives them.
  L.add(pic("UI/Panels/Items", 200, 1060, [](cairo_t* cr) { panel(cr, 200, 1060, withAlpha(kCream, 0.92), kPink); }));
  L.add(pic("UI/Panels/Categories", 720, 190, [](cairo_t* cr) { panel(cr, 720, 190, withAlpha(kCream, 0.92), kLav); }));
  L.add(
      pic("UI/Panels/StoneOptions", 560, 190, [](cairo_t* cr) { panel(cr, 560, 190, withAlpha(kCream, 0.94), kSky); }));
  L.add(pic("UI/Panels/Title", 520, 120, [](cairo_t* cr) {
    Toon t;
    t.line = 6;
    t.shade = {0, 6};
    // The ribbon's tails come first, so that the main band hides their inner ends at x 40 and 480.
    // s mirrors the shape: the left tail reaches x 0 with its notch at 14, the right one 520 with
    // its notch at 506.
    for (int s : {-1, 1})
      toon(
          cr,
          [&](cairo_t* k) {
            double x = s < 0 ? 40 : 480;
            polyPath(k, {{x, 40}, {x + s * 40, 30}, {x + s * 26, 62}, {x + s * 40, 96}, {x, 86}});
          },
          darker(kRose, 0.85), t);
    toon(
        cr, [](cairo_t* k) { roundRect(k, 40, 18, 440, 76, 20); }, kRose, t);
  }));
  L.add(pic("UI/Frames/Snapshot", 680, 1060, [](cairo_t* cr) {
    // 600 x 960 window in the middle, a white photo border and a gold frame
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    Toon t;
    t.line = 6;
    t.shade = {6, 6};
    toon(
        cr,
        [](cairo_t* k) {
          // With even-odd the inner rectangle is a hole whatever direction the two outlines run
          // in. The window must stay transparent, since the photo is seen through it.
          cairo_set_fill_rule(k, CAIRO_FILL_RULE_EVEN_ODD);
          roundRect(k, 6, 6, 668, 1048, 30);
          cairo_rectangle(k, 40, 50, 600, 960);
        },
        kGold, t);
    // The white border repeats the window's rectangle as its hole and is 14 wide all round: 40 -
    // 26 at the sides and 50 - 36 at the top. Both holes must be changed together, or one layer
    // would cover part of the window.
    fillOnly(
        cr,
        [](cairo_t* k) {
          cairo_set_fill_rule(k, CAIRO_FILL_RULE_EVEN_ODD);
          cairo_rectangle(k, 26, 36, 628, 988);
          cairo_rectangle(k, 40, 50, 600, 960);
        },
        kWhite);
    for (auto [x, y] : std::vector<std::pair<double, double>>{{26, 30}, {654, 30}, {26, 1030}, {654, 1030}})
      toon(
          cr, [&](cairo_t* k) { heartPath(k, x, y, 44); }, kRose, t);
  }));
  L.add(pic("UI/Frames/Album", 320, 480, [](cairo_t* cr) {
    Toon t;
    t.line = 5;
    t.shade = {4, 4};
    toon(
        cr,
        [](cairo_t* k) {
          // The same hole technique: a 280 x 432 window inside the card, leaving 16 of cream at
          // the sides and 20 at the top and bottom.
          cairo_set_fill_rule(k, CAIRO_FILL_RULE_EVEN_ODD);
          roundRect(k, 4, 4, 312, 472, 16);
          cairo_rectangle(k, 20, 24, 280, 432);
        },
        kCream, t);
    for (double x : {40.0, 280.0})
      toon(
          cr,
          [&](cairo_t* k) {
            polyPath(k, {{x - 30, 8}, {x + 30, 8}, {x + 30, 30}, {x - 30, 30}});
          },
          withAlpha(kPink, 0.7), t);
  }));
  L.add(pic("UI/Slider/Track", 420, 40, [](cairo_t* cr) {
    Toon t;
    t.line = 4;
    t.shade = {0, 4};
    t.highlight = false;
    toonInk(
        cr, [](cairo_t* k) { roundRect(k, 4, 6, 412, 28, 14); }, hex("#f3dbe5"), kInk, t);
  }));
  // Twenty smaller than the track's frame in both directions, so centred on it the bar leaves a
  // border of track visible around itself. The radius is half the height, which makes the ends
  // round.
  L.add(pic("UI/Slider/Fill", 400, 20, [](cairo_t* cr) {
    fillOnly(
        cr, [](cairo_t* k) { roundRect(k, 0, 0, 400, 20, 10); }, kRose);
  }));
  L.add(pic("UI/Slider/Knob", 76, 82, [](cairo_t* cr) {
    roundButton(cr, 76, kPink);
    fillOnly(
        cr, [](cairo_t* k) { heartPath(k, 38, 40, 30); }, kWhite);
  }));
  L.add(pic("UI/Toggle/On", 140, 76, [](cairo_t* cr) {
    Toon t;
    t.line = 5;
    t.shade = {0, 5};
    toonInk(
        cr, [](cairo_t* k) { roundRect(k, 4, 4, 132, 68, 34); }, kMint, kInk, t);
    // The knob is at x 100 here and at 40 in the off picture, mirrored about the middle at 70. The
    // capsule has the same geometry in both, so switching pictures moves the knob and not the
    // track.
    toon(
        cr, [](cairo_t* k) { ellipsePath(k, 100, 38, 28, 28); }, kWhite, t);
  }));
  L.add(pic("UI/Toggle/Off", 140, 76, [](cairo_t* cr) {
    Toon t;
    t.line = 5;
    t.shade = {0, 5};
    toonInk(
        cr, [](cairo_t* k) { roundRect(k, 4, 4, 132, 68, 34); }, hex("#d9cbd3"), kInk, t);
    toon(
        cr, [](cairo_t* k) { ellipsePath(k, 40, 38, 28, 28); }, kWhite, t);
  }));
  // The tutorial's pointing hand: the index finger up (its tip is where it points), the other
  // fingers curled, the thumb across them, a frilled cuff.
  L.add(pic("UI/Tutorial/Hand", 200, 240, [](cairo_t* cr) {
    Toon t;
    t.line = 6;
    t.shade = {6, 6};
    const Col skin = hex("#f9d7c3");
    toon(
        cr, [](cairo_t* k) { roundRect(k, 60, 196, 122, 36, 14); }, kRose, t);
    for (int i = 0; i < 5; ++i)
      fillOnly(
          cr, [i](cairo_t* k) { ellipsePath(k, 76 + i * 23, 214, 6, 6); }, withAlpha(kWhite, 0.85));
    // The finger is painted before the palm, so that its lower end at y 132 disappears beneath the
    // palm's outline, which begins higher up.
    toon(
        cr,
        [](cairo_t* k) {
          tubePath(k, {{76, 32}, {78, 132}}, {40, 46});
        },
        skin, t);
    toon(
        cr,
        [](cairo_t* k) {
          smoothClosed(k,
                       {{56, 120}, {104, 106}, {158, 112}, {184, 146}, {176, 194}, {122, 206}, {66, 200}, {46, 160}});
        },
        skin, t);
    Toon soft = t;
    soft.line = 5;
    soft.shade = {3, 3};
    // The three curled fingers, seen as knuckles. They lie on top of the palm and below the thumb,
    // which is drawn next and crosses them; soft gives these inner shapes a thinner line than the
    // silhouette.
    for (V c : {V{120, 114}, V{152, 124}, V{173, 145}})
      toon(
          cr, [c](cairo_t* k) { ellipsePath(k, c.x, c.y, 19, 15); }, skin, soft);
    toon(
        cr,
        [](cairo_t* k) {
          smoothClosed(k, {{52, 150}, {98, 140}, {134, 158}, {118, 178}, {68, 178}, {48, 166}});
        },
        skin, soft);
    toon(
        cr, [](cairo_t* k) { roundRect(k, 65, 18, 24, 24, 10); }, hex("#fbe6ec"), soft);
    strokeLine(
        cr,
        [](cairo_t* k) {
          smoothOpen(k, {{64, 100}, {77, 96}, {90, 100}});
        },
        withAlpha(kInk, 0.5), 4);
  }));
  L.add(pic("UI/Logo", 560, 380, [](cairo_t* cr) { logo(cr, 280, 220, 260); }));

  // hub level buttons: build indexes 1-7 and the album
  struct Level {
    int n;
    Col c;
    std::function<void(cairo_t*)> art;
  };
  // The figures are built once and copied into the lambdas that use them. A capture by reference
  // would dangle, as these variables end with this function.
  Fig bride = figure(Fig::Bride), groom = figure(Fig::Groom), maid = figure(Fig::Maid);
  // Wraps a drawing on an fw x fh frame so that it fits a 180 x 180 square at (40, 30) of the
  // tile. The copy capture matters because the returned function outlives the arguments. Without a
  // crop the visible part of the drawing is fitted.
  auto fitted = [](std::function<void(cairo_t*)> d, int fw, int fh, Box crop = {}) {
    return [=](cairo_t* cr) { drawFitted(cr, d, fw, fh, 40, 30, 180, 180, crop); };
  };
  std::vector<Level> levels{
      {1, kPink,
       fitted(
           [bride](cairo_t* cr) {
             // The layers are drawn with the figure that faceView returns, not with the
             // full-length bride. The crop below is 680 x 1020, so height decides the scale: 180 /
             // 1020 makes it 120 wide, with 30 left free on either side.
             Fig f = faceView(cr, bride);
             drawBody(cr, f);
             drawMakeup(cr, f, "lipstick", {{"color", "#e04a73"}, {"style", "gloss"}});
             drawMakeup(cr, f, "eyeshadow", {{"color", "#b48be0"}});
             drawLayer(cr, f, "hair", {{"style", "long"}, {"color", "#7a4a32"}});
           },
           kCanvasW, kCanvasH, {20, 40, 700, 1060})},
      {2, kLav,
       fitted(
           [bride](cairo_t* cr) {
             // The dress alone, with no body beneath it. With no crop given, it is scaled by its
             // own visible bounds.
             drawLayer(cr, bride, "dress",
                       {{"neck", "sweetheart"},
                        {"skirt", "ballgown"},
                        {"color", "#fffaf4"},
                        {"decor", "sparkle"},
                        {"accent", "#f2c9d2"}});
           },
           kCanvasW, kCanvasH)},
      {3, kSky,
       fitted(
           [groom](cairo_t* cr) {
             // The crop of 320 x 470 keeps the head and upper body, which explains why no trousers
             // or shoes are drawn. It comes out about 123 wide and 180 high.
             drawBody(cr, groom);
             drawLayer(cr, groom, "jacket", {{"style", "tux"}, {"color", "#2b2d38"}});
             drawLayer(cr, groom, "neckwear", {{"style", "bow"}, {"color", "#1d1f26"}});
             drawLayer(cr, groom, "hair", {{"style", "side"}, {"color", "#4a3024"}});
           },
           kCanvasW, kCanvasH, {200, 90, 520, 560})},
      {4, kMint,
       fitted(
           [maid](cairo_t* cr) {
             // A bouquet takes up a small part of the canvas. Fitting its visible bounds is what
             // makes it fill the tile; fitting the whole canvas would leave it tiny.
             drawLayer(cr, maid, "bouquet", {{"style", "round"}, {"color", "#f7a8c4"}, {"accent", "#fff4c2"}});
           },
           kCanvasW, kCanvasH)},
      {5, kPink,
       fitted(
           [](cairo_t* cr) {
             drawBottle(cr, hex("#e85a86"));
             drawBottleBrush(cr, hex("#e85a86"));
           },
           kBrushW, kBrushH)},
      {6, kGold,
       fitted(
           [](cairo_t* cr) {
             // Back to front: the rear of the band, the front of the band, then the stone on its
             // setting.
             drawRingBack(cr, 0, hex("#f2c46b"));
             drawRingFront(cr, 0, hex("#f2c46b"));
             drawBigStone(cr, "round", hex("#dff3ff"));
           },
           kRingFrame, kRingFrame)},
      {7, kLav,
       fitted(
           [](cairo_t* cr) {
             Toon t;
             t.line = 10;
             t.shade = {10, 10};
             toon(
                 cr,
                 [](cairo_t* k) {
                   cairo_set_fill_rule(k, CAIRO_FILL_RULE_EVEN_ODD);
                   camera(k, 200, 200, 150);
                 },
                 hex("#f59ab8"), t);
             // Placed on the lens centre that camera uses: 200 + 0.08 * 150 = 212. The opening has
             // a radius of 63, so this disc of 40 leaves a ring of 23 around it through which the
             // tile shows.
             fillOnly(
                 cr, [](cairo_t* k) { ellipsePath(k, 200, 212, 40, 40); }, hex("#9dc9f0"));
           },
           400, 400)},
      {8, kSky,
       fitted(
           [](cairo_t* cr) {
             Toon t;
             t.line = 10;
             t.shade = {10, 10};
             toon(
                 cr, [](cairo_t* k) { roundRect(k, 60, 40, 280, 320, 20); }, hex("#e66f98"), t);
             toon(
                 cr, [](cairo_t* k) { roundRect(k, 100, 90, 200, 150, 10); }, hex("#fff6ef"), t);
             fillOnly(
                 cr, [](cairo_t* k) { heartPath(k, 200, 165, 80); }, hex("#f59ab8"));
           },
           400, 400)},
  };
  // lv is copied for the same reason as the buttons. The shadow is the tile's shape 10 lower and
  // ends at 264, within the frame height of 270.
  for (auto& lv : levels)
    L.add(pic("UI/Levels/" + std::to_string(lv.n), 260, 270, [lv](cairo_t* cr) {
      fillOnly(
          cr, [](cairo_t* k) { roundRect(k, 6, 16, 248, 248, 44); }, withAlpha(darker(lv.c, 0.6), 0.8));
      Toon t;
      t.line = 6;
      t.shade = {0, 8};
      toonInk(
          cr, [](cairo_t* k) { roundRect(k, 6, 6, 248, 248, 44); }, lv.c, darker(lv.c, 0.55), t);
      // A pale wash over the middle, which keeps a border of the tile's colour and gives the motif
      // a lighter ground than the border.
      fillOnly(
          cr, [](cairo_t* k) { roundRect(k, 24, 22, 212, 212, 32); }, withAlpha(kWhite, 0.55));
      lv.art(cr);
    }));

  // The frame of the bride's portrait in the nail salon: a gilt frame with a rounded opening
  // of 300 x 470 in its 344 x 514, pink hearts at its corners. The scene shows her through a
  // rectangle a little larger than the opening, whose edges the border covers.
  L.add(pic("Nails/PortraitFrame", 344, 514, [](cairo_t* cr) {
    Toon t;
    t.line = 5;
    t.shade = {0, 6};
    toon(
        cr,
        [](cairo_t* k) {
          cairo_set_fill_rule(k, CAIRO_FILL_RULE_EVEN_ODD);
          roundRect(k, 3, 3, 338, 508, 26);
          roundRect(k, 22, 22, 300, 470, 16);
        },
        kGold, t);
    // A thin gleam halfway along the border, which runs from 3 to 22 on each side.
    strokeLine(
        cr, [](cairo_t* k) { roundRect(k, 12, 12, 320, 490, 20); }, withAlpha(lighter(kGold, 0.5), 0.7), 2);
    // The hearts are 15 from each edge: 344 - 15 = 329 and 514 - 15 = 499. They come last and
    // cover the corners of the frame.
    for (double x : {15.0, 329.0})
      for (double y : {15.0, 499.0})
        toon(
            cr, [&](cairo_t* k) { heartPath(k, x, y, 22); }, kPink, Toon{3, {2, 3}, 0.85, true, 1});
  }));

  // The photo room's character buttons: each character's face on a tile, the whole of it
  // dimmed, so that the selected look (which adds light) shows it lit while the character is
  // in the picture and dim while not. A pale picture would hardly change under that look.
  struct Face {
    const char* name;
    Fig fig;
    json hair;
  };
  const Face faces[] = {
      {"CharBride", bride, {{"style", "long"}, {"color", "#7a4a32"}, {"fringe", "part"}}},
      {"CharGroom", groom, {{"style", "side"}, {"color", "#4a3024"}}},
      {"CharMaid", maid, {{"style", "curls"}, {"color", "#3b2418"}, {"fringe", "part"}}},
  };
  // f is copied with its figure and hair settings, since the array lives no longer than this
  // function.
  for (const Face& f : faces)
    L.add(pic(std::string("UI/Buttons/") + f.name, 130, 136, [f](cairo_t* cr) {
      const Col tile = hex("#d2c6e6");
      fillOnly(
          cr, [](cairo_t* k) { roundRect(k, 5, 13, 120, 120, 30); }, withAlpha(darker(tile, 0.6), 0.85));
      Toon t;
      t.line = 5;
      t.shade = {0, 7};
      t.highlight = false;
      toonInk(
          cr, [](cairo_t* k) { roundRect(k, 5, 5, 120, 120, 30); }, tile, darker(tile, 0.5), t);
      cairo_save(cr);
      // Rounds off the portrait's corners to suit the tile. The portrait starts 4 lower than the
      // clip and has the same size, so its lowest 4 rows are cut off.
      roundRect(cr, 14, 12, 102, 102, 24);
      cairo_clip(cr);
      // The crop is a square of 300, so it fills the 102 x 102 target completely at a scale of
      // 0.34. A crop of another shape would leave free strips.
      drawFitted(cr,
                 [&](cairo_t* k) {
                   drawBody(k, f.fig);
                   drawLayer(k, f.fig, "hair", f.hair);
                 },
                 kCanvasW, kCanvasH, 14, 16, 102, 102, {210, 110, 510, 410});
      cairo_restore(cr);
      // Dimmed where anything is drawn.
      cairo_save(cr);
      // Atop tints existing pixels and leaves their alpha as it was, so the corners outside the
      // tile stay transparent. The default operator would veil the whole frame and spoil the
      // trimming. White, for example, drops in red to 0.78 + 0.22 * 0.12, about 0.81. The clip has
      // to be restored first, or the tile's border would stay bright.
      cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
      cairo_set_source_rgba(cr, 0.12, 0.08, 0.2, 0.22);
      cairo_paint(cr);
      cairo_restore(cr);
    }));

  // particles
  L.add(pic("Particles/Heart", 64, 64, [](cairo_t* cr) {
    // Toon is filled by position here, so the meaning of the numbers depends on the order of its
    // fields. The same holds for the other short forms below.
    toon(
        cr, [](cairo_t* k) { heartPath(k, 32, 33, 52); }, kRose, Toon{3, {3, 3}, 0.85, true, 1});
  }));
  L.add(pic("Particles/Sparkle", 64, 64, [](cairo_t* cr) {
    softSpot(cr, 32, 32, 30, 30, withAlpha(hex("#fff3b0"), 0.8));
    fillOnly(
        cr, [](cairo_t* k) { sparklePath(k, 32, 32, 28); }, kWhite);
  }));
  L.add(pic("Particles/Star", 64, 64, [](cairo_t* cr) {
    toon(
        cr, [](cairo_t* k) { starPath(k, 32, 34, 28, 12, 5); }, kGold, Toon{3, {3, 3}, 0.85, true, 1});
  }));
  L.add(pic("Particles/Petal", 64, 64, [](cairo_t* cr) {
    fillOnly(
        cr,
        [](cairo_t* k) {
          cairo_move_to(k, 32, 6);
          // The two curves mirror each other about x 32: control points 60 and 50 on the right
          // answer to 4 and 14 on the left.
          cairo_curve_to(k, 60, 20, 50, 56, 32, 58);
          cairo_curve_to(k, 14, 56, 4, 20, 32, 6);
          cairo_close_path(k);
        },
        hex("#f7b6c9"));
    strokeLine(
        cr,
        [](cairo_t* k) {
          cairo_move_to(k, 32, 14);
          cairo_line_to(k, 32, 50);
        },
        hex("#eb8fac"), 2);
  }));
  L.add(pic("Particles/Confetti", 64, 64, [](cairo_t* cr) {
    // Moving the origin to the centre first makes the paper strip turn about its own middle. The
    // transform is not undone, so anything added to this picture later would be turned as well.
    cairo_translate(cr, 32, 32);
    cairo_rotate(cr, 0.5);
    fillOnly(
        cr, [](cairo_t* k) { roundRect(k, -10, -22, 20, 44, 5); }, kLav);
  }));
  L.add(pic("Particles/Bubble", 64, 64, [](cairo_t* cr) {
    strokeLine(
        cr, [](cairo_t* k) { ellipsePath(k, 32, 32, 26, 26); }, withAlpha(kWhite, 0.9), 4);
    fillOnly(
        cr, [](cairo_t* k) { ellipsePath(k, 32, 32, 26, 26); }, withAlpha(kSky, 0.3));
    fillOnly(
        cr, [](cairo_t* k) { ellipsePath(k, 24, 22, 7, 5); }, withAlpha(kWhite, 0.9));
  }));
  for (int i = 0; i < 3; ++i)
    L.add(pic("Ring/Shine/" + std::to_string(i), 140, 140, [i](cairo_t* cr) {
      // Three sizes of one flash, with radii 30, 50 and 70. The largest just reaches the edge of
      // the 140 frame, so a bigger step would be cut off.
      double r = 30 + i * 20;
      softSpot(cr, 70, 70, r, r, withAlpha(kWhite, 0.7));
      fillOnly(
          cr, [&](cairo_t* k) { sparklePath(k, 70, 70, r); }, kWhite);
      // The two larger ones get a second sparkle of half the size, turned by 45 degrees, which
      // fills the gaps between the main rays. The smallest stays plain.
      if (i > 0)
        fillOnly(
            cr,
            [&](cairo_t* k) {
              cairo_translate(k, 70, 70);
              cairo_rotate(k, kPi / 4);
              sparklePath(k, 0, 0, r * 0.5);
            },
            withAlpha(kWhite, 0.8));
    }));

  // makeup remover: a cotton pad on a little bottle, tip at the pad
  L.add(pic(
      "Makeup/Remover", kBrushW, kBrushH,
      [](cairo_t* cr) {
        // Drawn on the brushes' frame and placed by the frame's corner, unlike the centred
        // pictures around it. Its position within the frame therefore matters: moving the drawing
        // moves it against the pointer.
        Toon t;
        t.line = 4;
        toon(
            cr, [](cairo_t* k) { roundRect(k, 40, 150, 80, 230, 22); }, hex("#bfe6f5"), t);
        toon(
            cr, [](cairo_t* k) { roundRect(k, 56, 110, 48, 48, 10); }, hex("#f6a8c2"), t);
        fillOnly(
            cr, [](cairo_t* k) { roundRect(k, 52, 190, 56, 90, 12); }, kWhite);
        fillOnly(
            cr, [](cairo_t* k) { heartPath(k, 80, 236, 34); }, kPink);
        // The pad's lower edge is at 64 + 46 = 110, where the cap begins, so pad and bottle touch.
        toon(
            cr, [](cairo_t* k) { ellipsePath(k, 80, 64, 58, 46); }, hex("#fffdf8"), t);
        for (int i = 0; i < 6; ++i)
          fillOnly(
              cr, [&](cairo_t* k) { ellipsePath(k, 50 + i * 12, 58 + (i % 2) * 10, 3, 3); }, hex("#eadfe4"));
      },
      Pivot::FrameOrigin));

  // house ads for the ad stand-in
  L.add(pic("Ads/Banner", 320, 50, [](cairo_t* cr) {
    // The gradient covers the whole frame, so trimming finds nothing to remove and the banner
    // keeps its full 320 x 50.
    vgrad(cr, 0, 0, 320, 50, hex("#fde1ea"), hex("#f7b8cc"));
    logo(cr, 32, 28, 34);
    for (int i = 0; i < 5; ++i)
      toon(
          cr, [&](cairo_t* k) { starPath(k, 90 + i * 26, 25, 11, 5, 5); }, kGold, Toon{2, {1, 1}, 0.85, false, 1});
    Toon t;
    t.line = 3;
    t.shade = {0, 3};
    toonInk(
        cr, [](cairo_t* k) { roundRect(k, 236, 9, 76, 32, 16); }, kMint, kInk, t);
    fillOnly(
        cr,
        [](cairo_t* k) {
          polyPath(k, {{266, 16}, {284, 25}, {266, 34}});
        },
        kWhite);
    set(cr, kInk);
    cairo_set_line_width(cr, 2);
    // The line is 2 wide and centred on this rectangle, so it covers 0 to 2 at each edge. A
    // rectangle at 0 would lose half of the line outside the frame.
    cairo_rectangle(cr, 1, 1, 318, 48);
    cairo_stroke(cr);
  }));
  L.add(pic("Ads/Interstitial", kCanvasW, kCanvasH, [](cairo_t* cr) {
    vgrad(cr, 0, 0, kCanvasW, kCanvasH, hex("#c9e7fb"), hex("#fde1ea"));
    // Called directly and not through wideHearts, because this picture is the plain canvas without
    // side margins.
    heartsScatter(cr, kCanvasW, kCanvasH, 77, 40, kPink);
    logo(cr, 360, 230, 200);
    // a cake, the star of the advertised game
    Toon t;
    t.line = 6;
    t.shade = {8, 6};
    Col cake = hex("#fff3e6"), cream = hex("#f7b8cc");
    for (int i = 0; i < 3; ++i) {
      // Tiers from bottom to top, 300, 230 and 160 wide. Each is 130 high and rises by 130, so
      // they stack without a gap: the lowest spans y 780 to 910, the next one 650 to 780.
      double w = 300 - i * 70, y = 900 - i * 130;
      toon(
          cr, [&](cairo_t* k) { roundRect(k, 360 - w / 2, y - 120, w, 130, 20); }, cake, t);
      strokeLine(
          cr,
          [&](cairo_t* k) {
            cairo_move_to(k, 360 - w / 2, y - 110);
            // Each pass adds one icing loop 30 wide that dips by up to 24 at its control points
            // and starts where the last one ended. The 300 wide tier takes ten of them.
            for (double x = -w / 2; x < w / 2; x += 30)
              cairo_curve_to(k, 360 + x + 10, y - 86, 360 + x + 20, y - 86, 360 + x + 30, y - 110);
          },
          cream, 14);
    }
    toon(
        cr, [](cairo_t* k) { heartPath(k, 360, 470, 90); }, kRose, t);
    for (int i = 0; i < 5; ++i)
      toon(
          cr, [&](cairo_t* k) { starPath(k, 200 + i * 80, 1010, 30, 13, 5); }, kGold, t);
    Toon tb;
    tb.line = 6;
    tb.shade = {0, 8};
    toonInk(
        cr, [](cairo_t* k) { roundRect(k, 200, 1080, 320, 110, 55); }, kMint, kInk, tb);
    fillOnly(
        cr,
        [](cairo_t* k) {
          polyPath(k, {{340, 1105}, {395, 1135}, {340, 1165}});
        },
        kWhite);
  }));

  // ---- backgrounds (opaque, the whole picture: the canvas and a margin on each side)
  auto bg = [&](const std::string& name, std::function<void(cairo_t*)> d) {
    // Names the picture and gives it the wide frame. d is copied into the stored function, while L
    // is reached by reference, which is fine as bg itself is called within addInterface alone.
    L.add(pic("Backgrounds/" + name, kBgW, kCanvasH, [d](cairo_t* cr) {
      // Shifts the origin by 120, so scenes can use canvas coordinates: x -120 lands on the left
      // edge of the picture and the canvas middle at 360 on 480, the middle of 960.
      cairo_translate(cr, -kBgLeft, 0);
      d(cr);
    }));
  };
  bg("Cover", [](cairo_t* cr) {
    vgrad(cr, kBgLeft, 0, kBgW, kCanvasH, hex("#fcd5e2"), hex("#fdf1e8"));
    softSpot(cr, 360, 420, 420, 420, withAlpha(kWhite, 0.7));
    wideHearts(cr, kCanvasH, 1, 46, kPink);
    arch(cr, 360, 540, 560, 1020, kPink);
    // Painted after the arch, whose posts run down to 1020, so the floor from 990 on hides their
    // feet.
    floor(cr, 990, hex("#f6c9d6"));
    softSpot(cr, 360, 1016, 280, 40, withAlpha(darker(hex("#f6c9d6"), 0.8), 0.6));
    // the couple under the arch, standing above the play button's place on the floor
    constexpr double kCouple = 0.44;
    Fig groom = figure(Fig::Groom), bride = figure(Fig::Bride);
    cairo_save(cr);
    // Puts the figure's centre line, x 360 on its own canvas, at x 452 after scaling. The bride's
    // goes to 268, so the pair is centred on (452 + 268) / 2 = 360. The shift comes before the
    // scale, which keeps it in canvas units.
    cairo_translate(cr, 452 - 360 * kCouple, 477);
    cairo_scale(cr, kCouple, kCouple);
    // Layers go on from back to front: the jacket covers the edges of the neckwear, and the flower
    // must follow the jacket it is pinned to.
    drawBody(cr, groom);
    drawLayer(cr, groom, "trousers", {{"style", "tux"}, {"color", "#1d1f26"}});
    drawLayer(cr, groom, "shoes", {{"style", "patent"}, {"color", "#101116"}});
    drawLayer(cr, groom, "neckwear", {{"style", "bow"}, {"color", "#1d1f26"}});
    drawLayer(cr, groom, "jacket", {{"style", "tux"}, {"color", "#24262e"}, {"accent", "#3a3d48"}});
    drawLayer(cr, groom, "boutonniere", {{"style", "rose"}, {"color", "#f59ab8"}});
    drawLayer(cr, groom, "hair", {{"style", "quiff"}, {"color", "#4a3024"}});
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 268 - 360 * kCouple, 483);
    cairo_scale(cr, kCouple, kCouple);
    // The bride is drawn after the groom, so her skirt lies over him where they overlap. The
    // bouquet is her last layer and ends up in front of dress and veil.
    drawBody(cr, bride);
    drawLayer(cr, bride, "dress",
              {{"neck", "sweetheart"},
               {"skirt", "ballgown"},
               {"color", "#fffaf4"},
               {"accent", "#f2c9d2"},
               {"decor", "sparkle"}});
    drawLayer(cr, bride, "necklace", {{"style", "pearls"}});
    drawLayer(cr, bride, "hair", {{"style", "waves"}, {"color", "#c9874f"}, {"fringe", "part"}});
    drawLayer(cr, bride, "headpiece", {{"style", "veil"}, {"edge", "lace"}, {"color", "#f2c9d2"}});
    drawLayer(cr, bride, "bouquet", {{"style", "round"}, {"color", "#f7a8c4"}, {"ribbon", "#ffffff"}});
    cairo_restore(cr);
    logo(cr, 360, 300, 220);
  });
  bg("LevelSelect", [](cairo_t* cr) {
    vgrad(cr, kBgLeft, 0, kBgW, kCanvasH, hex("#d9ecfb"), hex("#fde6ee"));
    wideHearts(cr, kCanvasH, 2, 36, kLav);
    cloud(cr, 140, 300, 1.2);
    cloud(cr, 560, 520, 1.0);
    cloud(cr, 220, 820, 0.8);
    bunting(cr, 40, 90);
    // Soft mounds centred exactly on the floor's edge. The floor is painted next and covers their
    // lower halves, which leaves low hills on the horizon.
    for (int i = 0; i < 4; ++i) softSpot(cr, 100 + i * 180, 1180, 160, 80, withAlpha(hex("#c7eed9"), 0.9));
    floor(cr, 1180, hex("#bfe5cf"));
  });
  bg("DressingRoom", [](cairo_t* cr) {
    wallpaper(cr, hex("#f9dbe6"), hex("#f3c7d8"));
    // big mirror and a clothes rail
    Toon t;
    t.line = 8;
    t.shade = {8, 8};
    toon(
        cr,
        [](cairo_t* k) {
          // Both corner radii are half the widths, 210 of 420 and 180 of 360, so the mirror has
          // fully round ends. The frame between the two outlines is 30 wide, and the glass is
          // filled in separately below.
          cairo_set_fill_rule(k, CAIRO_FILL_RULE_EVEN_ODD);
          roundRect(k, 150, 120, 420, 860, 210);
          roundRect(k, 180, 150, 360, 800, 180);
        },
        kGold, t);
    fillOnly(
        cr, [](cairo_t* k) { roundRect(k, 180, 150, 360, 800, 180); }, withAlpha(hex("#e6f3fb"), 0.8));
    fillOnly(
        cr,
        [](cairo_t* k) {
          polyPath(k, {{240, 260}, {300, 200}, {320, 220}, {260, 290}});
        },
        withAlpha(kWhite, 0.7));
    floor(cr, 1060, hex("#e8c7a8"));
    // Floorboard joints, each leaning 60 to the left on its way down. The loop runs past the
    // canvas to x 810, so the right margin gets boards too.
    for (int x = -90; x < kCanvasW + 180; x += 90)
      strokeLine(
          cr,
          [&](cairo_t* k) {
            cairo_move_to(k, x, 1060);
            cairo_line_to(k, x - 60, 1280);
          },
          withAlpha(hex("#c9a27f"), 0.6), 3);
    softSpot(cr, 360, 1180, 260, 60, withAlpha(hex("#f7b8cc"), 0.8));
  });
  bg("Makeup", [](cairo_t* cr) {
    wallpaper(cr, hex("#fde6ee"), hex("#f9d0de"));
    Toon t;
    t.line = 8;
    t.shade = {8, 8};
    toon(
        cr,
        [](cairo_t* k) {
          cairo_set_fill_rule(k, CAIRO_FILL_RULE_EVEN_ODD);
          ellipsePath(k, 360, 560, 340, 480);
          ellipsePath(k, 360, 560, 300, 440);
        },
        hex("#ffffff"), t);
    fillOnly(
        cr, [](cairo_t* k) { ellipsePath(k, 360, 560, 300, 440); }, hex("#eaf4fb"));
    // The bulbs follow the middle of the mirror's frame: 320 lies between the radii 300 and 340,
    // and 460 between 440 and 480.
    bulbs(cr, 360, 560, 320, 460, 16);
    floor(cr, 1100, hex("#f1c9b0"));
    // Jars of growing height on a common base. The top rises by 20 as the height grows by 20, so
    // the bottom stays at 1120, just below the floor's edge at 1100. They must come after the
    // floor.
    for (int i = 0; i < 3; ++i)
      toon(
          cr, [&](cairo_t* k) { roundRect(k, 60 + i * 60, 1040 - i * 20, 40, 80 + i * 20, 10); }, i % 2 ? kLav : kPink,
          t);
  });
  bg("Nails", [](cairo_t* cr) {
    vgrad(cr, kBgLeft, 0, kBgW, kCanvasH, hex("#e6dcfb"), hex("#fbe3ec"));
    // A height of 600 keeps the hearts on the upper wall, well above the table that starts at 900.
    wideHearts(cr, 600, 5, 20, kLav);
    // shelves of polish bottles either side of the bride's portrait (its frame spans x 188 to
    // 532 from y 58 down)
    set(cr, hex("#f7f0fa"));
    // Both shelves are 290 long, from -120 to 170 and from 550 to 840. They stop 18 short of the
    // portrait's frame on either side.
    cairo_rectangle(cr, kBgLeft, 250, 170 - kBgLeft, 24);
    cairo_rectangle(cr, 550, 250, kBgLeft + kBgW - 550, 24);
    cairo_fill(cr);
    const char* cols[] = {"#e85a86", "#f2a65a", "#f4d35e", "#7fc8a9"};
    // Two bottles a side, at x 10 and 90 and at x 560 and 640. Their boxes end at 120 + 130 = 250,
    // which is the top of the shelf. The colour is worked out per bottle in the capture.
    for (int i = 0; i < 4; ++i)
      drawFitted(
          cr,
          [c = hex(cols[i])](cairo_t* k) {
            drawBottle(k, c);
            drawBottleBrush(k, c);
          },
          kBrushW, kBrushH, i < 2 ? 10 + i * 80 : 560 + (i - 2) * 80, 120, 70, 130);
    vgrad(cr, kBgLeft, 900, kBgW, 380, hex("#fff6f0"), hex("#f4dcd0"));
    strokeLine(
        cr,
        [](cairo_t* k) {
          cairo_move_to(k, kBgLeft, 900);
          cairo_line_to(k, kBgLeft + kBgW, 900);
        },
        hex("#e7c3b4"), 4);
  });
  bg("Ring", [](cairo_t* cr) {
    vgrad(cr, kBgLeft, 0, kBgW, kCanvasH, hex("#5a2f55"), hex("#2c1a33"));
    softSpot(cr, 360, 520, 420, 420, withAlpha(hex("#b46fa8"), 0.6));
    wideHearts(cr, kCanvasH, 9, 30, hex("#f2c46b"));
    // velvet cushion
    Toon t;
    t.line = 8;
    t.shade = {10, 10};
    toon(
        cr,
        [](cairo_t* k) {
          smoothClosed(k, {{120, 820}, {360, 760}, {600, 820}, {640, 960}, {360, 1020}, {80, 960}});
        },
        hex("#c44f78"), t);
    // The floor starts at 1060, below the cushion's lowest outline point at 1020, so the two stay
    // apart.
    floor(cr, 1060, hex("#3b2340"));
  });
  bg("Photoroom", [](cairo_t* cr) {
    vgrad(cr, kBgLeft, 0, kBgW, kCanvasH, hex("#fde9d9"), hex("#fbd3df"));
    // Starts at -2 and ends at 13, which gives x from -90 to 810 and so covers both margins. Each
    // cord ends at y 110, where its light is centred.
    for (int i = -2; i < 14; ++i) {
      double x = 30 + i * 60;
      strokeLine(
          cr,
          [&](cairo_t* k) {
            cairo_move_to(k, x, 0);
            cairo_curve_to(k, x + 10, 40, x - 10, 80, x, 110);
          },
          withAlpha(hex("#8cc084"), 0.7), 3);
      softSpot(cr, x, 110, 18, 18, withAlpha(hex("#fff3b0"), 0.9));
    }
    // The posts run to the bottom of the canvas, and the floor drawn afterwards hides them from
    // 1080 on. The arch is painted before the bunting, which therefore hangs in front of it.
    arch(cr, 360, 200, 620, 1280, hex("#f7b6c9"));
    bunting(cr, 150, 60);
    floor(cr, 1080, hex("#f2dccd"));
    softSpot(cr, 360, 1160, 320, 70, withAlpha(kWhite, 0.6));
  });
  bg("Album", [](cairo_t* cr) {
    vgrad(cr, kBgLeft, 0, kBgW, kCanvasH, hex("#f4e3d3"), hex("#ecd2c0"));
    for (int y = 0; y < kCanvasH; y += 40) {
      set(cr, withAlpha(kWhite, 0.25));
      cairo_rectangle(cr, kBgLeft, y, kBgW, 2);
      cairo_fill(cr);
    }
    set(cr, withAlpha(kRose, 0.8));
    // The album's spine, 60 wide and centred on 360. The hearts are scattered afterwards and may
    // lie across it.
    cairo_rectangle(cr, 330, 0, 60, kCanvasH);
    cairo_fill(cr);
    wideHearts(cr, kCanvasH, 11, 26, kRose);
  });
  bg("AgeGate", [](cairo_t* cr) {
    vgrad(cr, kBgLeft, 0, kBgW, kCanvasH, hex("#fde1ea"), hex("#e6dcfb"));
    // The scattered backgrounds use different seeds, so no two share a layout. Reusing a seed with
    // the same area would repeat the positions.
    wideHearts(cr, kCanvasH, 13, 40, kPink);
    logo(cr, 360, 260, 160);
  });
}

}  // namespace art
