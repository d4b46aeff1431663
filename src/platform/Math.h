/*
 * Provides the small value types for points, colours, rectangles and 2D maps that placing and
 * drawing rest on. Points are column vectors with y pointing up, and maps combine from right to
 * left, so a child's map is multiplied on the left by its parent's. Nothing here holds shared
 * state; operations return new values.
 */
#pragma once
#include <algorithm>
#include <cmath>

namespace eng {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  // Exact float comparison, without tolerance.
  friend constexpr bool operator==(Vec2, Vec2) = default;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec2 xy() const { return {x, y}; }
  friend constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend constexpr bool operator==(Vec3, Vec3) = default;
};

// Opaque white by default.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend constexpr bool operator==(Color, Color) = default;
};

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;  // lower-left corner and size
  // The right and top edges are outside, so touching rectangles never both claim a point and an
  // empty one contains none.
  constexpr bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
};

// 2D affine map: (x, y) -> (a*x + c*y + tx, b*x + d*y + ty).
struct Affine {
  // The identity by default. (a, b) is where the x unit vector goes, (c, d) where the y one goes.
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
  static Affine scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  // Positive angles turn counter-clockwise: 90 degrees takes (1, 0) to (0, 1).
  static Affine rotate_degrees(float deg) {
    const float r = deg * 3.14159265358979f / 180.f;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
  }
  // Translation * rotation * scale, the order of a scene object's transform.
  static Affine trs(Vec2 t, float deg, Vec2 s) {
    // Scaling the columns of the rotation equals rotation * scale without a full product. With t
    // (5, 0), 90 degrees and s (2, 1), the point (1, 0) lands on (5, 2).
    Affine m = rotate_degrees(deg);
    m.a *= s.x;
    m.b *= s.x;
    m.c *= s.y;
    m.d *= s.y;
    m.tx = t.x;
    m.ty = t.y;
    return m;
  }
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // Leaves out the translation, for directions and distances.
  Vec2 apply_vector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  // Order matters: translate(10, 0) * scale(2, 2) takes (1, 1) to (12, 2), the reverse order to
  // (22, 2).
  friend Affine operator*(const Affine& m, const Affine& n) {  // m after n
    return {m.a * n.a + m.c * n.b, m.b * n.a + m.d * n.b,          m.a * n.c + m.c * n.d,
            m.b * n.c + m.d * n.d, m.a * n.tx + m.c * n.ty + m.tx, m.b * n.tx + m.d * n.ty + m.ty};
  }
  // The axis-aligned box around a rectangle once mapped (what a mask clips to).
  Rect bounds(const Rect& r) const {
    // All four corners are needed, as a turn can make any of them the outermost: a unit square at
    // 45 degrees needs a box about 1.41 wide.
    const Vec2 c0 = apply({r.x, r.y}), c1 = apply({r.x + r.w, r.y}), c2 = apply({r.x, r.y + r.h}),
               c3 = apply({r.x + r.w, r.y + r.h});
    const float left = std::min({c0.x, c1.x, c2.x, c3.x}), right = std::max({c0.x, c1.x, c2.x, c3.x});
    const float bottom = std::min({c0.y, c1.y, c2.y, c3.y}), top = std::max({c0.y, c1.y, c2.y, c3.y});
    return {left, bottom, right - left, top - bottom};
  }
  float determinant() const { return a * d - b * c; }
  Affine inverse() const {
    const float det = determinant();
    // A flattened map has no inverse; the zero map returned instead sends every point to (0, 0)
    // and avoids dividing by zero.
    if (det == 0) return {0, 0, 0, 0, 0, 0};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The translation is chosen so that (tx, ty) maps back to the origin.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
};

inline float clampf(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
// t is not clamped: lerpf(10, 20, 1.5) is 25.
inline float lerpf(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace eng
