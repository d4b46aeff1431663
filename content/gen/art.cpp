/*
 * Turns colour strings and point lists into cairo outlines and paints them. The path functions
 * append to the context's current path and paint nothing, so a caller can wrap one in a PathFn and
 * hand it to toon, toonInk, strokeLine or fillOnly. Those painters clear the current path, run the
 * callback, then fill or stroke between a cairo_save and a cairo_restore, so their colours, line
 * settings and transforms don't leak out. Bad colour text raises ContentError, while malformed
 * point lists raise std::logic_error.
 */
#include "art.h"

#include <algorithm>

namespace art {

Col hex(const std::string& s) {
  auto bad = [&] { return ContentError("not a colour: '" + s + "' (use #rrggbb or #rrggbbaa)"); };
  // Checking the length first keeps the indexing below in range, an empty string included.
  if (s.size() != 7 && s.size() != 9) throw bad();
  if (s[0] != '#') throw bad();
  auto nib = [&](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    throw bad();
  };
  // Two hex digits make one channel from 0 to 1: "80" gives (8 * 16 + 0) / 255, about 0.502.
  auto byte = [&](size_t i) { return (nib(s[i]) * 16 + nib(s[i + 1])) / 255.0; };
  Col c{byte(1), byte(3), byte(5), 1};
  if (s.size() == 9) c.a = byte(7);
  return c;
}

Col mix(Col a, Col b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Col darker(Col c, double f) { return {c.r * f, c.g * f, c.b * f, c.a}; }
// White takes the alpha of c, so mixing changes the colour but not the opacity.
Col lighter(Col c, double f) { return mix(c, {1, 1, 1, c.a}, f); }
Col withAlpha(Col c, double a) { return {c.r, c.g, c.b, a}; }
Col inkFor(Col fill) {
  // A deep plum pulled toward the fill's hue: soft, never pure black.
  Col plum{0.30, 0.17, 0.24, 1};
  Col d = darker(fill, 0.42);
  // Plum is opaque, so the ink of a translucent fill is more solid than the fill: alpha 0.4
  // becomes 0.4 + 0.6 * 0.55 = 0.73.
  return mix(d, plum, 0.55);
}
void set(cairo_t* cr, Col c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void symPath(cairo_t* cr, double cx, const std::vector<V>& half) {
  // One point plus whole triples means sizes 1, 4, 7 and so on. The last point should have x = 0,
  // because the first mirrored curve starts from wherever the right half ended.
  if (half.empty() || (half.size() - 1) % 3 != 0) throw std::logic_error("symPath needs p0 + triples");
  cairo_move_to(cr, cx + half[0].x, half[0].y);
  for (size_t i = 1; i + 2 < half.size(); i += 3)
    cairo_curve_to(cr, cx + half[i].x, half[i].y, cx + half[i + 1].x, half[i + 1].y, cx + half[i + 2].x, half[i + 2].y);
  // mirrored, walking back up
  for (size_t i = half.size() - 1; i >= 3; i -= 3) {
    const V& c1 = half[i - 2];
    const V& c2 = half[i - 1];
    const V& p = half[i - 3];
    // Running a Bezier backwards swaps its control points, so c2 comes before c1. With 7 points
    // the loop visits i = 6, then 3, and ends at the mirror of half[0].
    cairo_curve_to(cr, cx - c2.x, c2.y, cx - c1.x, c1.y, cx - p.x, p.y);
  }
  cairo_close_path(cr);
}

// Converts a Catmull-Rom spline to one cubic Bezier per segment. Fewer than two points add nothing
// to the path.
static void catmull(cairo_t* cr, const std::vector<V>& p, bool closed) {
  size_t n = p.size();
  if (n < 2) return;
  auto at = [&](long i) -> V {
    // The remainder of a negative number is negative in C++, hence the second step: i = -1 with n
    // = 5 gives -1, then 4, the last point.
    if (closed) return p[(size_t)((i % (long)n + (long)n) % (long)n)];
    // An open curve repeats its end points as the missing neighbours.
    return p[(size_t)std::clamp<long>(i, 0, (long)n - 1)];
  };
  cairo_move_to(cr, p[0].x, p[0].y);
  size_t segs = closed ? n : n - 1;
  for (size_t i = 0; i < segs; ++i) {
    V p0 = at((long)i - 1), p1 = at((long)i), p2 = at((long)i + 1), p3 = at((long)i + 2);
    // The tangent at a point is half the span between its neighbours, and a Bezier handle is a
    // third of that, hence 1/6. For an open curve through x = 0, 6, 12 the first segment gets
    // handles at x = 1 and 4.
    V c1 = p1 + (p2 - p0) * (1.0 / 6.0);
    V c2 = p2 - (p3 - p1) * (1.0 / 6.0);
    cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, p2.x, p2.y);
  }
  if (closed) cairo_close_path(cr);
}
void smoothClosed(cairo_t* cr, const std::vector<V>& pts) { catmull(cr, pts, true); }
void smoothOpen(cairo_t* cr, const std::vector<V>& pts) { catmull(cr, pts, false); }

// Builds one ring of points, up the left side, round the tip, down the right side and round the
// start, then smooths it as a closed curve.
void tubePath(cairo_t* cr, const std::vector<V>& pts, const std::vector<double>& widths) {
  size_t n = pts.size();
  if (n < 2 || widths.size() != n) throw std::logic_error("tubePath needs matching points and widths");
  std::vector<V> left, right;
  for (size_t i = 0; i < n; ++i) {
    // Inner points take their direction from both neighbours, end points from their single one. If
    // that difference is zero, the normal falls back to (1, 0) to avoid dividing by zero.
    V d = (i + 1 < n ? pts[i + 1] : pts[i]) - (i > 0 ? pts[i - 1] : pts[i]);
    double len = std::hypot(d.x, d.y);
    V nrm = len > 0 ? V{-d.y / len, d.x / len} : V{1, 0};
    left.push_back(pts[i] + nrm * (widths[i] / 2));
    right.push_back(pts[i] - nrm * (widths[i] / 2));
  }
  // End caps: half circles approximated by extra points.
  auto cap = [&](V c, V from, double r, int dir, std::vector<V>& out) {
    double a0 = std::atan2(from.y - c.y, from.x - c.x);
    // Steps of 30 degrees from 30 to 150; 0 and 180 are left out because the side points already
    // stand there.
    for (int k = 1; k < 6; ++k) {
      double a = a0 + dir * kPi * k / 6.0;
      out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
  };
  std::vector<V> ring;
  for (auto& v : left) ring.push_back(v);
  {
    V c = pts[n - 1];
    V d = pts[n - 1] - pts[n - 2];
    double len = std::hypot(d.x, d.y);
    V nrm = len > 0 ? V{-d.y / len, d.x / len} : V{1, 0};
    V from = c + nrm * (widths[n - 1] / 2);
    // Sweep from the left side around the tip to the right side.
    double a0 = std::atan2(from.y - c.y, from.x - c.x);
    double tip = std::atan2(d.y, d.x);
    // Picks the turn that passes through the outward direction. For a tube running along +x the
    // left side is at 90 degrees and the tip at 0, so dir is -1.
    int dir = std::sin(tip - a0) > 0 ? 1 : -1;
    cap(c, from, widths[n - 1] / 2, dir, ring);
  }
  for (size_t i = n; i-- > 0;) ring.push_back(right[i]);
  {
    V c = pts[0];
    // Pointing away from the tube flips the normal, so this cap starts at the right side, where
    // the ring has just arrived.
    V d = pts[0] - pts[1];
    double len = std::hypot(d.x, d.y);
    V nrm = len > 0 ? V{-d.y / len, d.x / len} : V{1, 0};
    V from = c + nrm * (widths[0] / 2);
    double a0 = std::atan2(from.y - c.y, from.x - c.x);
    double tip = std::atan2(d.y, d.x);
    int dir = std::sin(tip - a0) > 0 ? 1 : -1;
    cap(c, from, widths[0] / 2, dir, ring);
  }
  smoothClosed(cr, ring);
}

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Limits the radius to half the shorter side: a 100 x 30 box asked for 20 gets 15.
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
  cairo_close_path(cr);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  // Points are transformed as they are added, so the ellipse survives the restore, and a later
  // stroke has an even width instead of a stretched one. Both radii must be non-zero, since cairo
  // rejects a singular scale.
  cairo_restore(cr);
  cairo_close_path(cr);
}

void heartPath(cairo_t* cr, double cx, double cy, double s) {
  // s = overall width
  double h = s * 0.5;
  cairo_move_to(cr, cx, cy + h * 0.95);
  cairo_curve_to(cr, cx - s * 0.7, cy + h * 0.2, cx - s * 0.55, cy - h * 1.05, cx, cy - h * 0.45);
  cairo_curve_to(cr, cx + s * 0.55, cy - h * 1.05, cx + s * 0.7, cy + h * 0.2, cx, cy + h * 0.95);
  cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double r1, double r2, int points, double rot) {
  for (int i = 0; i < points * 2; ++i) {
    // Outer and inner corners alternate, so five points give ten corners 36 degrees apart.
    double a = rot + kPi * i / points;
    double r = (i % 2 == 0) ? r1 : r2;
    if (i == 0)
      cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    else
      cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void sparklePath(cairo_t* cr, double cx, double cy, double r) {
  // Both handles of each curve share one spot near the centre, which bends the sides inward.
  double k = r * 0.18;
  cairo_move_to(cr, cx, cy - r);
  cairo_curve_to(cr, cx + k, cy - k, cx + k, cy - k, cx + r, cy);
  cairo_curve_to(cr, cx + k, cy + k, cx + k, cy + k, cx, cy + r);
  cairo_curve_to(cr, cx - k, cy + k, cx - k, cy + k, cx - r, cy);
  cairo_curve_to(cr, cx - k, cy - k, cx - k, cy - k, cx, cy - r);
  cairo_close_path(cr);
}

void polyPath(cairo_t* cr, const std::vector<V>& pts, bool close) {
  for (size_t i = 0; i < pts.size(); ++i) {
    if (i == 0)
      cairo_move_to(cr, pts[i].x, pts[i].y);
    else
      cairo_line_to(cr, pts[i].x, pts[i].y);
  }
  if (close) cairo_close_path(cr);
}

void toonInk(cairo_t* cr, const PathFn& path, Col fill, Col ink, const Toon& t) {
  cairo_save(cr);
  // Painting into a group lets the overlapping layers and the outline fade as one picture.
  if (t.alpha < 1) cairo_push_group(cr);
  cairo_new_path(cr);
  path(cr);
  // The copy is in user coordinates, so appending it after a translate draws it shifted.
  cairo_path_t* shape = cairo_copy_path(cr);
  set(cr, darker(fill, t.shadeAmount));
  cairo_fill_preserve(cr);
  cairo_save(cr);
  // The clip stays put while the later translates move the shape, which keeps the lit part and the
  // rim inside the outline.
  cairo_clip(cr);
  // The lit part: the same shape nudged up-left, leaving a shadow on the lower right.
  cairo_translate(cr, -t.shade.x, -t.shade.y);
  cairo_append_path(cr, shape);
  set(cr, fill);
  cairo_fill(cr);
  if (t.highlight) {
    // Thin light rim along the upper-left edge: the shape minus itself nudged down-right.
    cairo_translate(cr, t.shade.x, t.shade.y);
    cairo_new_path(cr);
    cairo_append_path(cr, shape);
    cairo_translate(cr, t.shade.x * 0.45, t.shade.y * 0.45);
    cairo_append_path(cr, shape);
    // Even-odd fills only where one of the two copies lies alone; the clip then removes the
    // lower-right part. The default shade (7, 6) offsets the second copy by (3.15, 2.7).
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    set(cr, withAlpha(lighter(fill, 0.65), 0.5 * fill.a));
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  }
  // Lifts the clip before the outline, which would otherwise lose its outer half. cairo_restore
  // does not bring back a path, so the shape is appended again.
  cairo_restore(cr);
  cairo_new_path(cr);
  cairo_append_path(cr, shape);
  if (t.line > 0) {
    set(cr, ink);
    cairo_set_line_width(cr, t.line);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
  cairo_path_destroy(shape);
  if (t.alpha < 1) {
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, t.alpha);
  }
  cairo_restore(cr);
}

void toon(cairo_t* cr, const PathFn& path, Col fill, const Toon& t) { toonInk(cr, path, fill, inkFor(fill), t); }

void strokeLine(cairo_t* cr, const PathFn& path, Col c, double width, bool round) {
  cairo_save(cr);
  cairo_new_path(cr);
  path(cr);
  set(cr, c);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, round ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void fillOnly(cairo_t* cr, const PathFn& path, Col c) {
  cairo_save(cr);
  cairo_new_path(cr);
  path(cr);
  set(cr, c);
  cairo_fill(cr);
  cairo_restore(cr);
}

void softSpot(cairo_t* cr, double cx, double cy, double rx, double ry, Col c) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  // A unit circle stretched by the scale gives an elliptical gradient. With alpha 0.5 it fades to
  // 0.3 at 55% of the radius and to 0 at the edge.
  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, c.a);
  cairo_pattern_add_color_stop_rgba(p, 0.55, c.r, c.g, c.b, c.a * 0.6);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

}  // namespace art
