/*
 * Paints a wedding figure and what it wears with cairo, from small JSON items that name a style
 * and colours. A bare body and face come first; garment layers are separate calls, which the
 * caller stacks. Everything fits because the clothes read the same arm, leg, hand, foot and head
 * points as the body, with x = 360 as the centre line. A layer name picks its painter through one
 * table, apart from the dress, skirt and top, which are handled before the lookup, and the style
 * string then picks the shape inside that painter. Some jackets and neckwear also have a second
 * picture, drawn through its own entry point.
 */
#include "figures.h"

#include "nails.h"

#include <algorithm>
#include <map>

namespace art {

// The default covers just a missing key. A key that is present with a number, null or any other
// non-string value throws, so a mistyped definition stops instead of silently drawing with the
// default. The contains() test also has to come first because item is const: operator[] on a const
// json may not be asked for a key that is absent.
std::string str(const json& item, const char* key, const std::string& dflt) {
  if (!item.contains(key)) return dflt;
  if (!item[key].is_string()) throw ContentError(std::string("field '") + key + "' must be a string");
  return item[key].get<std::string>();
}
// Goes through str() and then hex(), so a field fails in two ways: a value that is not a string,
// or a string that is not in the "#rrggbb" or "#rrggbbaa" form. The default takes the same route
// and has to be a well-formed colour too.
Col colour(const json& item, const char* key, const std::string& dflt) { return hex(str(item, key, dflt)); }

namespace {

// Each figure's own look, one row per figure.
struct Look {
  // The key figure() searches by. Each Fig::Kind value needs its own row in the table below.
  Fig::Kind kind;
  const char* name;  // as the catalogues and previews name the figure
  // Centre of the head on the figure's canvas. The head outline runs from 100 above it to 100
  // below it, and the face, hair, earrings and headpieces are placed relative to it. The groom's
  // is 13 higher than the other two, so his head pieces move up with it.
  V head;
  // Hex strings, turned into colours by figure() on each call, so a malformed one shows up as an
  // exception there and not when the table is built.
  const char *skin, *eye, *brow, *lip, *blush;
};
// clang-format off
const Look kLooks[] = {
    // kind      name          head        skin       eye        brow       lip        blush
    {Fig::Bride, "bride",      {360, 235}, "#f9d7c3", "#5c8fc9", "#7a4c38", "#e8928f", "#f4a0a0"},
    {Fig::Maid,  "bridesmaid", {360, 235}, "#c98e67", "#6b4a2a", "#3b2418", "#c4676a", "#d9766f"},
    {Fig::Groom, "groom",      {360, 222}, "#eec3a0", "#4e7a4a", "#4a3024", "#d08a7c", "#eaa08c"},
};
// clang-format on

}  // namespace

// The match is exact and case-sensitive: "groom" is found, "Groom" is not. An unknown name gives
// an empty optional and no exception, which leaves it to the caller to report the bad name with
// its own context.
std::optional<Fig::Kind> figureKind(const std::string& name) {
  for (const Look& l : kLooks)
    if (name == l.name) return l.kind;
  return std::nullopt;
}

Fig figure(Fig::Kind k) {
  // The search result is dereferenced without a test for "not found", which holds as long as
  // kLooks has a row for the kind asked for. A new kind therefore needs its row before this can be
  // called with it.
  const Look& l = *std::find_if(std::begin(kLooks), std::end(kLooks), [k](const Look& l) { return l.kind == k; });
  Fig f;
  f.kind = k;
  f.head = l.head;
  f.skin = hex(l.skin);
  f.eye = hex(l.eye);
  f.brow = hex(l.brow);
  f.lip = hex(l.lip);
  f.blush = hex(l.blush);
  return f;
}

// Sets up a close-up of the face: after this, drawing in ordinary figure coordinates lands
// enlarged with the head's centre at (kFaceX, kFaceY). The matrix of cr stays changed on return,
// so a caller that wants the old one back has to save and restore around it. The figure is taken
// by value, and the returned copy carries the line width that suits the enlargement.
Fig faceView(cairo_t* cr, Fig f) {
  // Cairo applies the transform added last to a point first. A point is therefore moved so that
  // the head is at the origin, then scaled, then moved to the face position. In another order the
  // scale would also multiply the offset and push the face off its place.
  cairo_translate(cr, kFaceX, kFaceY);
  cairo_scale(cr, kFaceScale, kFaceScale);
  cairo_translate(cr, -f.head.x, -f.head.y);
  f.view = kFaceScale;
  // The scale multiplies line widths as well, so the width is divided by the square root of the
  // scale as a compromise. With a scale of 4, for example, lw is 2 and the line appears 8 wide:
  // heavier than the figure's 4, but lighter than the 16 an unchanged width would give.
  f.lw = 4.0 / std::sqrt(kFaceScale);
  return f;
}

// The usual fill settings for a figure, derived from its line width so that they suit the whole
// figure and the close-up alike. lineMul thins or thickens the outline alone; the shadow offset
// follows lw without it. With lw 4 the offset is (6, 5), with lw 2 it is (3, 2.5). The remaining
// Toon fields keep their defaults.
Toon toonFor(const Fig& f, double lineMul) {
  Toon t;
  t.line = f.lw * lineMul;
  double s = f.lw / 4.0;
  t.shade = {6 * s, 5 * s};
  return t;
}

// ---------------------------------------------------------------- body geometry

namespace {

// There are two builds, not three: the groom has his own measurements, and the bride and
// bridesmaid share the other set. Changing a number in the second set moves both women, and their
// clothes with them.
bool groom(const Fig& f) { return f.kind == Fig::Groom; }

// Centre line of an arm as five points from shoulder to wrist. Sleeves, gloves, cuffs and hands
// are cut from these points, and several of them read indices 3 and 4 directly, so the count has
// to stay at five and match armW().
std::vector<V> armPts(const Fig& f, int side) {  // side -1 = viewer's left
  std::vector<V> p = groom(f) ? std::vector<V>{{-108, 395}, {-122, 470}, {-130, 550}, {-137, 630}, {-143, 694}}
                              : std::vector<V>{{-86, 392}, {-106, 470}, {-118, 540}, {-130, 610}, {-140, 668}};
  // The offsets are written for the viewer's left and mirrored for the other arm. The groom's
  // shoulder at -108 becomes x = 252 for side -1 and x = 468 for side 1, both 108 from the centre
  // line.
  for (auto& v : p) v.x = 360 + (side < 0 ? v.x : -v.x);
  return p;
}
// One width for each point of armPts(), narrowing towards the wrist. Sleeves and gloves add a
// margin to these, so they keep covering the arm when it is made thicker or thinner.
std::vector<double> armW(const Fig& f) {
  return groom(f) ? std::vector<double>{48, 42, 37, 33, 29} : std::vector<double>{38, 32, 28, 25, 22};
}
// Each hand is the nail salon's hand in miniature, hanging from the end of the arm with its
// back to the viewer: the salon's left hand turned half round on the figure's left (the
// viewer's right), its mirror on the right. The photo room lays the painted nails on it.
double handScale(const Fig& f) { return groom(f) ? 0.115 : 0.1; }
// Where the hand's own wrist point is pinned. It lies 4 above the last arm point so that hand and
// arm overlap and no gap opens between them: the groom's left-hand arm ends at (217, 694), which
// puts the wrist at (217, 690).
V handWrist(const Fig& f, int side) {
  V end = armPts(f, side).back();
  return {end.x, end.y - 4};
}
// The hand's frame (the salon's canvas) onto the figure.
void toHand(cairo_t* cr, const Fig& f, int side) {
  // Works on the matrix of cr and does not save it, so the callers wrap it in save and restore.
  // The salon's wrist point is moved to the origin, scaled down and flipped, then moved to the
  // figure's wrist. onHand() does the same sum in plain arithmetic, so a change in one has to be
  // made in the other.
  V w = handWrist(f, side);
  double k = handScale(f);
  cairo_translate(cr, w.x, w.y);
  // Negating y makes the fingers point down. For side 1, x is negated too, and the two flips
  // together are a half turn of the same hand; for side -1, y alone is flipped, which gives the
  // mirror image.
  cairo_scale(cr, side > 0 ? -k : k, -k);
  cairo_translate(cr, -kHandWrist.x, -kHandWrist.y);
}
// Maps a point of the salon's canvas onto the figure without touching a cairo matrix, for code
// that needs the coordinates themselves. With k = 0.1, a point 100 above the salon's wrist comes
// out 10 below the figure's wrist, because the hand hangs down.
V onHand(const Fig& f, int side, V p) {
  V w = handWrist(f, side);
  double k = handScale(f);
  return {w.x + (side > 0 ? -k : k) * (p.x - kHandWrist.x), w.y - k * (p.y - kHandWrist.y)};
}
V handC(const Fig& f, int side) { return onHand(f, side, {420, 950}); }  // the middle of the palm
// Built like armPts(): five centre-line points from hip to ankle, mirrored for the other side.
// Both builds end at y = 1180, and footC() lies below that, so the foot is drawn as a separate
// shape. The trousers reuse these points and move just the last one to set their hem.
std::vector<V> legPts(const Fig& f, int side) {
  std::vector<V> p = groom(f) ? std::vector<V>{{-36, 650}, {-38, 800}, {-36, 950}, {-34, 1090}, {-32, 1180}}
                              : std::vector<V>{{-36, 630}, {-40, 780}, {-34, 900}, {-30, 1040}, {-27, 1180}};
  for (auto& v : p) v.x = 360 + (side < 0 ? v.x : -v.x);
  return p;
}
// One width for each legPts() point. Trousers widen these by a margin, so leg and trouser stay in
// step.
std::vector<double> legW(const Fig& f) {
  return groom(f) ? std::vector<double>{78, 66, 54, 46, 38} : std::vector<double>{68, 56, 44, 36, 28};
}
// Centre of a foot, here with side as a plain factor: the groom's are at x = 326 and 394, the
// women's at 331 and 389. Feet and shoes are both placed from it.
V footC(const Fig& f, int side) { return {360.0 + side * (groom(f) ? 34.0 : 29.0), groom(f) ? 1210.0 : 1206.0}; }

// The list is the right half of the outline in the form symPath() takes: a start point, then
// groups of three with two control points and an end point. Its length must stay at one plus a
// multiple of three. For the women the end points give the waist, 54 to each side at y = 560,
// which is the height and nearly the width that the dresses, belts and skirts are built on.
void torsoPath(cairo_t* cr, const Fig& f) {
  if (groom(f))
    symPath(cr, 360,
            {{0, 368},
             {40, 368},
             {90, 372},
             {110, 388},
             {124, 400},
             {104, 440},
             {96, 470},
             {90, 530},
             {80, 580},
             {80, 610},
             {84, 640},
             {88, 660},
             {88, 690},
             {60, 700},
             {30, 700},
             {0, 700}});
  else
    symPath(cr, 360,
            {{0, 360},
             {30, 360},
             {70, 366},
             {88, 382},
             {100, 392},
             {84, 420},
             {80, 440},
             {78, 480},
             {58, 520},
             {54, 560},
             {56, 590},
             {84, 615},
             {84, 650},
             {84, 672},
             {40, 684},
             {0, 684}});
}
void neckPath(cairo_t* cr, const Fig& f) {
  // The top follows the head while the bottom is fixed at the shoulders, so moving a head makes
  // the neck longer or shorter instead of tearing it off. The top starts 60 below the head's
  // centre, well inside the head, which reaches down to 100 and covers the join.
  double w = groom(f) ? 30 : 23, top = f.head.y + 60, bot = groom(f) ? 382 : 376;
  symPath(cr, 360,
          {{0, top},
           {w * 0.8, top},
           {w, top},
           {w, top + 6},
           {w, bot - 40},
           {w + 2, bot - 14},
           {w + 12, bot},
           {w, bot + 6},
           {10, bot + 8},
           {0, bot + 8}});
}
// Two curves for each half: crown to cheek, then cheek to chin. The groom's larger factor on the
// lower control point (0.7 against 0.62) holds the jaw out wider before it turns in. The ears, the
// hair cap and the headpieces are drawn to this size, so a different half width here needs them
// changed as well.
void headPath(cairo_t* cr, const Fig& f) {
  double rx = groom(f) ? 90 : 88;
  symPath(cr, f.head.x,
          {{0, f.head.y - 100},
           {rx * 0.62, f.head.y - 100},
           {rx, f.head.y - 62},
           {rx, f.head.y - 4},
           {rx, f.head.y + 46},
           {rx * (groom(f) ? 0.7 : 0.62), f.head.y + 98},
           {0, f.head.y + 100}});
}
void armPath(cairo_t* cr, const Fig& f, int side) { tubePath(cr, armPts(f, side), armW(f)); }
void handPath(cairo_t* cr, const Fig& f, int side) {
  // Cairo stores path points already transformed, and cairo_restore() brings back the matrix but
  // leaves the path. The outline thus remains for the caller to fill or stroke, while the line
  // width is measured on the figure and not in the hand's reduced scale.
  cairo_save(cr);
  toHand(cr, f, side);
  handOutline(cr);
  cairo_restore(cr);
}
// The hand in the figure's own line, below the end of the arm (the arm hides the wrist's cut).
void drawHandOf(cairo_t* cr, const Fig& f, int side, Col skin) {
  const Toon body = toonFor(f);
  const double k = handScale(f), turn = side > 0 ? -1 : 1;
  Toon t = body;
  // The hand is drawn inside a matrix that shrinks by k, so the line is divided by k to survive
  // it. For a women's hand with lw 4: 4 * 0.55 / 0.1 = 22 in the salon's units, which becomes 2.2
  // on the figure, a finer line than the body's to suit the small fingers.
  t.line = body.line * 0.55 / k;
  // The flips in toHand() would turn the shadow round too, so its signs are set to cancel them. On
  // side 1, x is -30 before and 3 after the matrix; on side -1 it is 30 and 3. y goes from -25 to
  // 2.5 on both. These are the values for k = 0.1 and lw 4.
  t.shade = {body.shade.x * 0.5 / k * turn, -body.shade.y * 0.5 / k};  // still lit from the upper left
  cairo_save(cr);
  // The clip is given in figure coordinates and so has to be set before toHand() changes the
  // matrix. Set after it, the rectangle would be flipped and shrunk to the hand's scale.
  cairo_rectangle(cr, 0, armPts(f, side).back().y, kCanvasW, kCanvasH);
  cairo_clip(cr);
  toHand(cr, f, side);
  drawHand(cr, skin, t);
  cairo_restore(cr);
}

// Hair and veils sit behind the figure: erase what the body would hide.
void clearBody(cairo_t* cr, const Fig& f, bool withArms = true) {
  // Must run on a separate group holding just the hair or veil. The erasing acts on whatever is on
  // the current target, so used directly on a picture with a body it would punch the body's shape
  // out of that as well. Hands, legs and feet are not erased, so what falls behind those stays in
  // the layer.
  cairo_save(cr);
  // With this operator a fill removes pixels, colour and alpha alike, instead of painting. The
  // source colour plays no part, which is why none is set. The restore at the end puts the normal
  // operator back.
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_new_path(cr);
  // Each outline gets a fill of its own, which also empties the path for the next. Head, neck and
  // torso overlap, and separate fills clear the overlap whichever way round each outline runs.
  headPath(cr, f);
  cairo_fill(cr);
  neckPath(cr, f);
  cairo_fill(cr);
  torsoPath(cr, f);
  cairo_fill(cr);
  if (withArms)
    for (double s : {-1.0, 1.0}) {
      // The side is a double in these loops because it mostly multiplies coordinates; here it
      // converts to the int parameter as exactly -1 or 1.
      armPath(cr, f, s);
      cairo_fill(cr);
    }
  cairo_restore(cr);
}

}  // namespace

// ---------------------------------------------------------------- body and face

void lipPath(cairo_t* cr, const Fig& f, double grow) {
  // Adds the lips to the current path, enlarged by grow around their own middle, 63 below the
  // head's centre, so a larger outline spreads evenly and does not slide down the chin. With grow
  // 0.1 the corner at x = -20 moves to -22. The path outlives the restore, so the caller fills or
  // strokes it with its own matrix.
  cairo_save(cr);
  cairo_translate(cr, f.head.x, f.head.y + 63);
  cairo_scale(cr, 1 + grow, 1 + grow);
  cairo_translate(cr, 0, -63);
  cairo_move_to(cr, -20, 62);
  cairo_curve_to(cr, -14, 57, -10, 52, -6, 53);
  cairo_curve_to(cr, -3, 54, -1, 56.5, 0, 57);
  cairo_curve_to(cr, 1, 56.5, 3, 54, 6, 53);
  cairo_curve_to(cr, 10, 52, 14, 57, 20, 62);
  cairo_curve_to(cr, 14, 72, 6, 75, 0, 75);
  cairo_curve_to(cr, -6, 75, -14, 72, -20, 62);
  cairo_close_path(cr);
  cairo_restore(cr);
}

// Every position is an offset from the head's centre and the line widths come from f.lw, so the
// same code serves the full figure and the enlarged face. The order runs from back to front:
// blush, then for each eye the white, iris, lid and brow, then nose and mouth.
void drawFace(cairo_t* cr, const Fig& f) {
  double hx = f.head.x, hy = f.head.y;
  Col ink = inkFor(f.skin);
  for (double s : {-1.0, 1.0}) softSpot(cr, hx + s * 54, hy + 46, 19, 12, withAlpha(f.blush, 0.35));
  // Distances from the head's centre to an eye, then the eye's half width and half height. The
  // groom's eyes are smaller and sit a little closer together; the lids and irises are computed
  // from these numbers and follow along. The brows do not: they have offsets of their own from the
  // head.
  double ex = groom(f) ? 32 : 34, ey = groom(f) ? 10 : 12;
  double ew = groom(f) ? 15 : 17, eh = groom(f) ? 17 : 20;
  for (double s : {-1.0, 1.0}) {
    double cx = hx + s * ex, cy = hy + ey;
    auto white = [&](cairo_t* c) { ellipsePath(c, cx, cy, ew, eh); };
    fillOnly(cr, white, hex("#ffffff"));
    // The iris is cut to the white of the eye, so it can be placed and sized freely without
    // running over the lid. The clip is lifted again before the lid is stroked, since that line
    // reaches slightly past the white on both sides.
    cairo_save(cr);
    white(cr);
    cairo_clip(cr);
    // The rings of the iris are fractions of this radius. For the women it is 17 * 0.78 = 13.26,
    // which makes the pupil 13.26 * 0.45, about 6, across its half width. The irises are shifted 1
    // outwards, mirrored by s.
    double ir = ew * 0.78;
    fillOnly(
        cr, [&](cairo_t* c) { ellipsePath(c, cx + s * 1, cy + 3, ir, ir * 1.06); }, darker(f.eye, 0.7));
    fillOnly(
        cr, [&](cairo_t* c) { ellipsePath(c, cx + s * 1, cy + 4, ir * 0.82, ir * 0.88); }, f.eye);
    fillOnly(
        cr, [&](cairo_t* c) { ellipsePath(c, cx + s * 1, cy + 4, ir * 0.45, ir * 0.48); }, hex("#2a1c24"));
    // The two reflections use fixed offsets without s: both eyes have the large one on the upper
    // left and the small one on the lower right, as one light would give. Mirroring them would
    // make the eyes look lit from two sides.
    fillOnly(
        cr, [&](cairo_t* c) { ellipsePath(c, cx - 4, cy - 3, ir * 0.32, ir * 0.32); }, hex("#ffffff"));
    fillOnly(
        cr, [&](cairo_t* c) { ellipsePath(c, cx + 4, cy + 8, ir * 0.14, ir * 0.14); }, hex("#ffffffd0"));
    cairo_restore(cr);
    // upper lid
    strokeLine(
        cr,
        [&](cairo_t* c) {
          // Runs from the inner corner to the outer one, whichever eye it is: minus s points
          // towards the nose. The outer end is 3 higher, and the women's lash below starts near
          // that end.
          cairo_move_to(c, cx - s * ew * 1.05, cy + 2);
          cairo_curve_to(c, cx - s * ew * 0.7, cy - eh * 1.15, cx + s * ew * 0.7, cy - eh * 1.15, cx + s * ew * 1.08,
                         cy - 1);
        },
        hex("#3a2330"), f.lw * 1.2);
    if (!groom(f))
      strokeLine(
          cr,
          [&](cairo_t* c) {
            cairo_move_to(c, cx + s * ew * 0.95, cy - eh * 0.3);
            cairo_line_to(c, cx + s * ew * 1.35, cy - eh * 0.75);
          },
          hex("#3a2330"), f.lw * 0.9);
    // natural brow
    strokeLine(
        cr,
        [&](cairo_t* c) {
          cairo_move_to(c, hx + s * 17, hy - 22);
          cairo_curve_to(c, hx + s * 28, hy - 32, hx + s * 44, hy - 32, hx + s * 53, hy - 21);
        },
        f.brow, f.lw * (groom(f) ? 2.3 : 1.5));
  }
  // nose
  strokeLine(
      cr,
      [&](cairo_t* c) {
        cairo_move_to(c, hx - 5, hy + 38);
        cairo_curve_to(c, hx - 2, hy + 42, hx + 2, hy + 42, hx + 5, hy + 38);
      },
      withAlpha(ink, 0.8), f.lw * 0.8);
  // The groom's mouth is a single line. The women get filled lips from lipPath() with a parting
  // line over them, in a darker shade of the lip colour so that it suits any row of the table.
  if (groom(f)) {
    strokeLine(
        cr,
        [&](cairo_t* c) {
          cairo_move_to(c, hx - 18, hy + 60);
          cairo_curve_to(c, hx - 8, hy + 71, hx + 8, hy + 71, hx + 18, hy + 60);
        },
        hex("#7a3b3b"), f.lw * 1.1);
  } else {
    toon(
        cr, [&](cairo_t* c) { lipPath(c, f); }, f.lip, toonFor(f, 0.6));
    strokeLine(
        cr,
        [&](cairo_t* c) {
          cairo_move_to(c, hx - 18, hy + 62);
          cairo_curve_to(c, hx - 8, hy + 66, hx + 8, hy + 66, hx + 18, hy + 62);
        },
        darker(f.lip, 0.6), f.lw * 0.6);
  }
}

// Paints from back to front, and the order hides the joins: the hands go before the arms, which
// cover their cut wrists; the neck goes before the torso and head, which cover both its ends; the
// ears go before the head, which covers their inner halves. The undergarments lie on the torso, so
// a figure without clothes is still presentable.
void drawBody(cairo_t* cr, const Fig& f) {
  Toon t = toonFor(f);
  Col skin = f.skin;
  // legs and feet
  for (double s : {-1.0, 1.0}) {
    toon(
        cr, [&](cairo_t* c) { tubePath(c, legPts(f, s), legW(f)); }, skin, t);
    V fc = footC(f, s);
    toon(
        cr, [&](cairo_t* c) { ellipsePath(c, fc.x + s * 4, fc.y, groom(f) ? 24 : 18, groom(f) ? 20 : 24); }, skin, t);
  }
  // arms
  for (double s : {-1.0, 1.0}) {
    drawHandOf(cr, f, s, skin);
    toon(
        cr, [&](cairo_t* c) { armPath(c, f, s); }, skin, t);
  }
  // Slightly darker than the rest of the skin, so the chin stands out against the neck where the
  // two shapes meet.
  toon(
      cr, [&](cairo_t* c) { neckPath(c, f); }, darker(skin, 0.94), t);
  toon(
      cr, [&](cairo_t* c) { torsoPath(c, f); }, skin, t);
  if (groom(f)) {
    // white shirt with long sleeves and pale blue shorts: the groom's base look
    Col shirt = hex("#f7f8fb");
    // The two legs of the shorts are drawn first and the hip piece over their tops, in the same
    // colour. The shirt follows and reaches down to y = 630, which hides the shorts' upper edge at
    // 600.
    toon(
        cr,
        [&](cairo_t* c) {
          tubePath(c, {{318, 640}, {320, 740}}, {80, 72});
          tubePath(c, {{402, 640}, {400, 740}}, {80, 72});
        },
        hex("#a9c6e8"), t);
    toon(
        cr,
        [&](cairo_t* c) {
          symPath(c, 360,
                  {{0, 600},
                   {40, 600},
                   {84, 600},
                   {86, 606},
                   {88, 640},
                   {88, 700},
                   {82, 756},
                   {70, 760},
                   {50, 760},
                   {40, 756},
                   {20, 690},
                   {10, 680},
                   {0, 680}});
        },
        hex("#a9c6e8"), t);
    for (double s : {-1.0, 1.0}) {
      auto pts = armPts(f, s);
      // The sleeve stops at 80 percent of the last arm segment, so its centre line ends at y = 630
      // + 0.8 * 64 = 681.2 instead of 694 and the wrist stays free. Jacket sleeves end higher
      // still, which lets this cuff show below them.
      pts.back() = lerp(pts[3], pts[4], 0.8);
      auto w = armW(f);
      // 6 more in width is 3 on each side, enough to cover the arm's own outline.
      for (auto& x : w) x += 6;
      toon(
          cr, [&](cairo_t* c) { tubePath(c, pts, w); }, shirt, t);
    }
    toon(
        cr,
        [&](cairo_t* c) {
          symPath(c, 360,
                  {{0, 374},
                   {40, 372},
                   {90, 376},
                   {112, 392},
                   {124, 404},
                   {104, 440},
                   {96, 470},
                   {90, 530},
                   {82, 580},
                   {86, 620},
                   {70, 630},
                   {40, 630},
                   {0, 630}});
        },
        shirt, t);
    // collar
    for (double s : {-1.0, 1.0})
      toon(
          cr,
          [&](cairo_t* c) {
            polyPath(c, {{360, 378}, {360 + s * 32, 362}, {360 + s * 36, 392}, {360 + s * 6, 400}});
          },
          shirt, toonFor(f, 0.7));
    for (int i = 0; i < 4; ++i)
      fillOnly(
          cr, [&](cairo_t* c) { ellipsePath(c, 360, 430 + i * 50, 4, 4); }, hex("#c9ccd6"));
  } else {
    // Top and briefs in one pale colour. Clothes have to cover them: the briefs reach 88 from the
    // centre line at y = 688, and the slim skirts are given extra width at the hips for that
    // reason.
    Col under = hex("#fbf1e8");
    toon(
        cr,
        [&](cairo_t* c) {
          symPath(c, 360,
                  {{0, 428},
                   {30, 424},
                   {70, 424},
                   {82, 432},
                   {84, 450},
                   {82, 470},
                   {80, 480},
                   {50, 486},
                   {20, 488},
                   {0, 488}});
        },
        under, t);
    toon(
        cr,
        [&](cairo_t* c) {
          symPath(c, 360,
                  {{0, 584},
                   {30, 584},
                   {54, 580},
                   {62, 584},
                   {76, 610},
                   {86, 640},
                   {88, 688},
                   {64, 698},
                   {40, 698},
                   {32, 690},
                   {18, 684},
                   {8, 682},
                   {0, 682}});
        },
        under, t);
    // collarbones
    for (double s : {-1.0, 1.0})
      strokeLine(
          cr,
          [&](cairo_t* c) {
            cairo_move_to(c, 360 + s * 14, 384);
            cairo_curve_to(c, 360 + s * 30, 390, 360 + s * 48, 388, 360 + s * 62, 384);
          },
          withAlpha(inkFor(skin), 0.35), f.lw * 0.7);
  }
  // ears, head, face
  for (double s : {-1.0, 1.0})
    toon(
        cr, [&](cairo_t* c) { ellipsePath(c, f.head.x + s * 88, f.head.y + 14, 14, 20); }, skin, t);
  toon(
      cr, [&](cairo_t* c) { headPath(c, f); }, skin, t);
  drawFace(cr, f);
}

// ---------------------------------------------------------------- hair

namespace {

// Bundles what the hair helpers need: the target, the figure, the colour and the fill settings.
// Its coordinates are offsets from the head's centre, y downwards, so one style fits heads at
// different heights.
struct HairKit {
  cairo_t* cr;
  // A reference, not a copy: the kit may not outlive the figure it was made from. drawHair() keeps
  // it on its own stack, which is within that limit.
  const Fig& f;
  Col c;
  Toon t;
  double X(double x) const { return f.head.x + x; }
  double Y(double y) const { return f.head.y + y; }
  V P(double x, double y) const { return {X(x), Y(y)}; }
  // A shade below 1 darkens the hair colour, which the styles use for masses behind the head and
  // for hair ties. The outline is left to toon(), which takes no ink here.
  void fill(const PathFn& p, double shade = 1) const { toon(cr, p, darker(c, shade), t); }
  // Thin lines over a filled shape to suggest the direction of the hair. Each inner list is one
  // open line in head offsets, converted to canvas points here. An empty list draws nothing, which
  // is how the buzz cut goes without lines.
  void strands(const std::vector<std::vector<V>>& lines) const {
    for (auto& l : lines)
      strokeLine(
          cr,
          [&](cairo_t* k) {
            std::vector<V> pts;
            for (auto& v : l) pts.push_back(P(v.x, v.y));
            smoothOpen(k, pts);
          },
          withAlpha(inkFor(c), 0.45), f.lw * 0.6);
  }
};

// The hairline over the forehead.
void hairCap(const HairKit& k, const std::string& fringe) {
  // Traces the outside of the cap from the left temple over the crown to the right temple. The
  // hairline added after it has to start at the right temple and come back to the left, or the
  // shape would close across the face.
  auto outer = [&](cairo_t* c) {
    cairo_move_to(c, k.X(-99), k.Y(18));
    cairo_curve_to(c, k.X(-104), k.Y(-70), k.X(-62), k.Y(-116), k.X(0), k.Y(-117));
    cairo_curve_to(c, k.X(62), k.Y(-116), k.X(104), k.Y(-70), k.X(99), k.Y(18));
  };
  k.fill([&](cairo_t* c) {
    outer(c);
    if (fringe == "part") {
      cairo_curve_to(c, k.X(84), k.Y(-30), k.X(40), k.Y(-68), k.X(3), k.Y(-76));
      cairo_line_to(c, k.X(-3), k.Y(-76));
      cairo_curve_to(c, k.X(-40), k.Y(-68), k.X(-84), k.Y(-30), k.X(-99), k.Y(18));
    } else if (fringe == "side") {
      cairo_curve_to(c, k.X(84), k.Y(-40), k.X(40), k.Y(-70), k.X(-10), k.Y(-58));
      cairo_curve_to(c, k.X(-50), k.Y(-44), k.X(-80), k.Y(-14), k.X(-99), k.Y(30));
    } else if (fringe == "fringe") {
      // A row of five points along the forehead. After the first curve to x = 50, each turn goes
      // 20 further left, from 50 to 30 and finally from -30 to -50, and the last curve leads back
      // to the temple. Changing the count or the step means moving that last curve too.
      cairo_curve_to(c, k.X(90), k.Y(-20), k.X(70), k.Y(-36), k.X(50), k.Y(-34));
      for (int i = 0; i < 5; ++i) {
        double x0 = 50 - i * 20, x1 = x0 - 20;
        cairo_curve_to(c, k.X(x0 - 6), k.Y(-24), k.X(x1 + 6), k.Y(-24), k.X(x1), k.Y(-36));
      }
      cairo_curve_to(c, k.X(-70), k.Y(-36), k.X(-90), k.Y(-20), k.X(-99), k.Y(18));
    } else {  // pulled back
      // Also the result for a fringe name that matches none of the others: no error is raised, the
      // hair is simply combed back.
      cairo_curve_to(c, k.X(86), k.Y(-50), k.X(50), k.Y(-84), k.X(0), k.Y(-86));
      cairo_curve_to(c, k.X(-50), k.Y(-84), k.X(-86), k.Y(-50), k.X(-99), k.Y(18));
    }
    cairo_close_path(c);
  });
  if (fringe == "part")
    k.strands({{{-8, -100}, {-40, -80}, {-70, -40}}, {{8, -100}, {40, -80}, {72, -40}}});
  else if (fringe == "side")
    k.strands({{{30, -104}, {0, -80}, {-40, -60}, {-76, -20}}, {{70, -80}, {40, -70}}});
  else if (fringe == "fringe")
    k.strands({{{-30, -100}, {-30, -50}}, {{10, -104}, {10, -50}}, {{50, -96}, {48, -50}}});
  else
    k.strands({{{-40, -100}, {-20, -100}, {0, -108}}, {{40, -100}, {20, -100}, {0, -108}}});
}

// One strand hanging beside the face, built as a closed ring: down the outer edge, then back up
// the inner one. len is the depth below the head's centre at which the regular points stop; the
// tip lies 30 lower. So len 200 gives points at 120, 160 and 200 and a tip at 230.
void lock(const HairKit& k, int side, double len, bool wavy) {
  k.fill([&](cairo_t* c) {
    double s = side;
    std::vector<V> pts{{s * 70, -40}, {s * 96, 10}, {s * 100, 80}};
    // For wavy hair the edge swings out and in at alternate steps: at y = 120 the step number is
    // 3, which is odd, so x is 110; at y = 160 it is 4 and x is 94. Straight hair stays at 104
    // throughout.
    for (double y = 120; y <= len; y += 40) pts.push_back({s * (100 + (wavy ? ((int(y / 40) % 2) ? 10 : -6) : 4)), y});
    pts.push_back({s * 94, len + 30});
    std::vector<V> back;
    // The inner edge is the outer one in reverse, moved towards the face by 28 plus 2 percent of
    // the depth: 32 at y = 200. Going in reverse keeps the ring from crossing itself.
    for (auto it = pts.rbegin(); it != pts.rend(); ++it) back.push_back({it->x - s * (28 + it->y * 0.02), it->y});
    // The last inner point sits beside the first outer one at the root. It is replaced so that the
    // strand starts just 10 wide, from 60 to 70, and seems to grow out of the cap.
    back.back() = {s * 60, -40};
    std::vector<V> all;
    for (auto& v : pts) all.push_back(k.P(v.x, v.y));
    for (auto& v : back) all.push_back(k.P(v.x, v.y));
    smoothClosed(c, all);
  });
}

// An ellipse a little flatter than a circle, with two strands scaled to r. Whether it looks
// attached in front of or behind the head depends on when the caller draws it relative to the cap.
void bun(const HairKit& k, double x, double y, double r) {
  k.fill([&](cairo_t* c) { ellipsePath(c, k.X(x), k.Y(y), r, r * 0.9); });
  k.strands({{{x - r * 0.6, y - r * 0.2}, {x, y - r * 0.6}, {x + r * 0.6, y - r * 0.1}},
             {{x - r * 0.5, y + r * 0.3}, {x + r * 0.1, y + r * 0.1}, {x + r * 0.6, y + r * 0.4}}});
}

// Lays three overlapping ellipses along each segment of the path, leaning and shifting to
// alternate sides so that they read as plaits. A path of fewer than two points draws nothing. The
// last path point gives the direction but gets no ellipse, because the steps stop at two thirds of
// the final segment.
void braid(const HairKit& k, std::vector<V> path, double w) {
  for (size_t i = 0; i + 1 < path.size(); ++i) {
    for (int j = 0; j < 3; ++j) {
      V p = lerp(path[i], path[i + 1], j / 3.0);
      // The plait thins along its length. With four points and w = 46 the first ellipse uses the
      // full 46; the last, at i = 2 and j = 2, uses 46 * (1 - 0.35 * 2.667 / 4), about 35.3.
      double ww = w * (1 - 0.35 * (i + j / 3.0) / path.size());
      double off = (j % 2 ? 1 : -1) * ww * 0.18;
      k.fill([&](cairo_t* c) {
        cairo_save(c);
        cairo_translate(c, k.X(p.x + off), k.Y(p.y));
        cairo_rotate(c, (j % 2 ? 0.5 : -0.5));
        ellipsePath(c, 0, 0, ww * 0.55, ww * 0.42);
        cairo_restore(c);
      });
    }
  }
}

void backMass(const HairKit& k, const std::vector<V>& half) {
  std::vector<V> h;
  // symPath() wants x as a distance from the centre line but y as a canvas coordinate, so only y
  // is converted here. Converting x as well would push the hair out by the head's position a
  // second time.
  for (auto& v : half) h.push_back({v.x, k.Y(v.y)});
  k.fill([&](cairo_t* c) { symPath(c, k.f.head.x, h); }, 0.92);
}

// Half outline for long hair: len is how far it falls below the head's centre, width how far it
// spreads on the way down. The ten points are a start and three curves. For (240, 126) the lower
// corner is at (132, 240).
std::vector<V> longMass(double len, double width) {
  return {{0, -114},          {60, -116},       {108, -80},     {110, -10},     {112, 60},
          {width, len * 0.6}, {width + 6, len}, {80, len + 14}, {40, len + 10}, {0, len}};
}

}  // namespace

// Works in two passes. The hair behind the head is drawn into a group and the body's shape is cut
// out of it; the parts in front of the head follow directly on the target. A style with hair on
// both sides therefore appears in both chains of comparisons. The first chain ignores names it
// does not list, and the check for unknown styles is in the second.
static void drawHair(cairo_t* cr, const Fig& f, const json& item) {
  std::string style = str(item, "style");
  HairKit k{cr, f, colour(item, "color", "#6b4130"), toonFor(f)};
  std::string fringe = str(item, "fringe", "part");
  bool g = groom(f);
  // Behind the figure first, then erase what the body hides.
  cairo_push_group(cr);
  if (!g) {
    if (style == "long" || style == "halfup")
      backMass(k, longMass(240, 126));
    else if (style == "waves")
      backMass(k, {{0, -114},
                   {60, -116},
                   {112, -80},
                   {116, -10},
                   {140, 60},
                   {110, 150},
                   {138, 250},
                   {90, 270},
                   {40, 262},
                   {0, 250}});
    else if (style == "curls" || style == "afro") {
      // The seeds are fixed for the style and not taken from the item, so two items that differ
      // just in colour get the same curls.
      Rng r(style == "afro" ? 7 : 11);
      int n = style == "afro" ? 26 : 30;
      for (int i = 0; i < n; ++i) {
        // The angles run from 0.92 pi on the left to 1.92 pi on the right. With y growing
        // downwards, that stretch passes over the top of the head.
        double a = kPi * (1.0 + 1.0 * i / (n - 1)) - kPi * 0.08;
        double rad = style == "afro" ? 138 : 110;
        double x = std::cos(a) * rad * 1.05, y = std::sin(a) * rad - 14;
        // Leaves out the five curls in the middle, i from 13 to 17 of 30, near the top of the
        // head, where the cap drawn later shapes the hair.
        if (style == "curls" && i > n / 2 - 3 && i < n / 2 + 3) continue;
        k.fill([&](cairo_t* c) { ellipsePath(c, k.X(x), k.Y(y), 38 + r.range(0, 10), 36 + r.range(0, 8)); }, 0.93);
      }
      if (style == "curls")
        for (double s : {-1.0, 1.0})
          for (int i = 0; i < 6; ++i)
            k.fill([&](cairo_t* c) { ellipsePath(c, k.X(s * (112 + (i % 2) * 16)), k.Y(20 + i * 40), 34, 30); }, 0.93);
      else
        for (double s : {-1.0, 1.0})
          for (int i = 0; i < 3; ++i)
            k.fill([&](cairo_t* c) { ellipsePath(c, k.X(s * (128 - i * 8)), k.Y(20 + i * 36), 40, 36); }, 0.93);
    } else if (style == "bob")
      backMass(k, {{0, -114},
                   {64, -116},
                   {110, -80},
                   {112, -10},
                   {114, 40},
                   {116, 70},
                   {112, 96},
                   {80, 100},
                   {40, 100},
                   {0, 96}});
    else if (style == "shag")
      backMass(k, {{0, -114},
                   {64, -116},
                   {112, -80},
                   {114, -10},
                   {124, 60},
                   {110, 110},
                   {126, 160},
                   {90, 170},
                   {40, 166},
                   {0, 160}});
    else if (style == "ponytail") {
      k.fill(
          [&](cairo_t* c) {
            smoothClosed(c, {k.P(56, -96), k.P(110, -120), k.P(150, -60), k.P(150, 60), k.P(130, 180), k.P(150, 250),
                             k.P(110, 230), k.P(112, 120), k.P(110, 0), k.P(84, -60)});
          },
          0.92);
    } else if (style == "sidebun")
      bun(k, 96, 60, 46);
    else if (style == "crown")
      backMass(k, longMass(150, 118));
  } else {
    if (style == "manbun") bun(k, 0, -120, 34);
    if (style == "long")
      backMass(k, {{0, -114},
                   {60, -116},
                   {108, -80},
                   {110, -10},
                   {112, 40},
                   {110, 80},
                   {108, 104},
                   {80, 110},
                   {40, 104},
                   {0, 100}});
  }
  // Has to come before the group is popped. At this point the target holds nothing but the hair,
  // so the body's shape is cut from that alone; after the pop the same call would erase from the
  // real picture.
  clearBody(cr, f);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);

  if (g) {
    // short styles: a cap with volume on top
    double top = -118, vol = 0;
    // For the groom the style decides the hairline, and the item's own "fringe" has no effect. top
    // is the height of the cap as an offset from the head's centre; the skull itself ends at -100,
    // so -150 stands 50 above it and -108 hugs it.
    std::string fr = "side";
    if (style == "quiff") {
      top = -150;
      fr = "back";
    } else if (style == "buzz") {
      top = -108;
      fr = "back";
    } else if (style == "curly") {
      top = -135;
      fr = "fringe";
    } else if (style == "slick") {
      top = -122;
      fr = "back";
    } else if (style == "spiky") {
      top = -140;
      fr = "back";
    } else if (style == "fringe") {
      top = -126;
      fr = "fringe";
    } else if (style == "messy") {
      top = -138;
      fr = "side";
    } else if (style == "manbun" || style == "long") {
      top = -120;
      fr = "part";
    } else if (style == "afro") {
      top = -190;
      fr = "back";
      vol = 1;
    } else if (style == "wavy") {
      top = -136;
      fr = "side";
    } else if (style != "side")
      throw ContentError("unknown hair style '" + style + "'");
    if (style == "curly" || style == "afro") {
      int n = style == "afro" ? 16 : 12;
      for (int i = 0; i < n; ++i) {
        // From 1.05 pi to 1.95 pi, an arc over the head that stops a little above the level of its
        // centre on both sides. The curls are drawn before the cap, which covers their lower parts
        // and leaves a bumpy edge.
        double a = kPi * (1.05 + 0.9 * i / (n - 1));
        double rad = style == "afro" ? 120 : 96;
        k.fill(
            [&](cairo_t* c) {
              ellipsePath(c, k.X(std::cos(a) * rad), k.Y(std::sin(a) * rad * (vol ? 1.2 : 1) - 20), 30, 28);
            },
            0.95);
      }
    }
    if (style == "spiky") {
      // A zigzag with nine base points 24 apart, from -96 to 96, and eight tips between them.
      // Every second tip is 12 higher, so for this style they alternate between -140 and -152. The
      // cap drawn next covers the bases.
      k.fill([&](cairo_t* c) {
        std::vector<V> p;
        for (int i = 0; i <= 8; ++i) {
          double x = -96 + i * 24;
          p.push_back(k.P(x, -100));
          if (i < 8) p.push_back(k.P(x + 12, top - (i % 2) * 12));
        }
        polyPath(c, p);
      });
    }
    HairKit kk = k;
    // The cap shared by the groom's styles: up from the left temple to the chosen top, down to the
    // right temple, then back along the hairline. As in hairCap(), each branch has to end at the
    // left temple for the shape to close properly.
    k.fill([&](cairo_t* c) {
      cairo_move_to(c, k.X(-98), k.Y(10));
      cairo_curve_to(c, k.X(-104), k.Y(-80), k.X(-60), k.Y(top), k.X(0), k.Y(top));
      cairo_curve_to(c, k.X(60), k.Y(top), k.X(106), k.Y(-80), k.X(98), k.Y(10));
      if (fr == "fringe") {
        cairo_curve_to(c, k.X(80), k.Y(-40), k.X(40), k.Y(-48), k.X(0), k.Y(-44));
        cairo_curve_to(c, k.X(-40), k.Y(-48), k.X(-80), k.Y(-40), k.X(-98), k.Y(10));
      } else if (fr == "part") {
        cairo_curve_to(c, k.X(84), k.Y(-40), k.X(40), k.Y(-70), k.X(0), k.Y(-72));
        cairo_curve_to(c, k.X(-40), k.Y(-70), k.X(-84), k.Y(-40), k.X(-98), k.Y(10));
      } else if (fr == "side") {
        cairo_curve_to(c, k.X(86), k.Y(-50), k.X(50), k.Y(-72), k.X(-30), k.Y(-62));
        cairo_curve_to(c, k.X(-60), k.Y(-56), k.X(-84), k.Y(-36), k.X(-98), k.Y(10));
      } else {
        cairo_curve_to(c, k.X(86), k.Y(-54), k.X(50), k.Y(-80), k.X(0), k.Y(-82));
        cairo_curve_to(c, k.X(-50), k.Y(-80), k.X(-86), k.Y(-54), k.X(-98), k.Y(10));
      }
      cairo_close_path(c);
    });
    if (style == "buzz")
      k.strands({});
    else
      kk.strands({{{-60, top + 30}, {-20, top + 14}, {30, top + 24}},
                  {{-80, -60}, {-40, top + 50}, {10, top + 44}},
                  {{20, top + 40}, {60, top + 50}, {84, -40}}});
    // Everything below is for the women. A groom's style is fully handled above, its check for
    // unknown names included.
    return;
  }

  // The order within a style settles what covers what. Side strands come after the cap so that
  // they overlap its ends; the "halfup" bun comes after the cap and sits on the hair, while the
  // "bun" bun comes before it and rises from behind.
  if (style == "long" || style == "halfup") {
    hairCap(k, fringe);
    for (double s : {-1.0, 1.0}) lock(k, s, 200, false);
    if (style == "halfup") bun(k, 0, -112, 30);
  } else if (style == "waves") {
    hairCap(k, fringe);
    for (double s : {-1.0, 1.0}) lock(k, s, 220, true);
  } else if (style == "curls") {
    hairCap(k, fringe);
    for (double s : {-1.0, 1.0})
      for (int i = 0; i < 5; ++i)
        k.fill([&](cairo_t* c) { ellipsePath(c, k.X(s * (88 + (i % 2) * 10)), k.Y(60 + i * 34), 24, 22); });
  } else if (style == "afro") {
    hairCap(k, "back");
  } else if (style == "bob") {
    hairCap(k, fringe);
    for (double s : {-1.0, 1.0})
      k.fill([&](cairo_t* c) {
        smoothClosed(c, {k.P(s * 70, -40), k.P(s * 102, 20), k.P(s * 106, 90), k.P(s * 80, 96), k.P(s * 86, 20)});
      });
  } else if (style == "shag") {
    hairCap(k, "fringe");
    for (double s : {-1.0, 1.0}) lock(k, s, 130, true);
  } else if (style == "pixie") {
    hairCap(k, "side");
    k.fill([&](cairo_t* c) { smoothClosed(c, {k.P(-40, -118), k.P(20, -140), k.P(70, -110), k.P(30, -100)}); });
  } else if (style == "bun") {
    bun(k, 0, -124, 46);
    hairCap(k, "back");
    k.fill([&](cairo_t* c) { roundRect(c, k.X(-30), k.Y(-106), 60, 12, 6); }, 0.8);
  } else if (style == "twinbuns") {
    for (double s : {-1.0, 1.0}) bun(k, s * 66, -104, 36);
    hairCap(k, "part");
  } else if (style == "updo") {
    k.fill([&](cairo_t* c) { ellipsePath(c, k.X(0), k.Y(-118), 92, 50); });
    k.strands({{{-70, -120}, {-30, -150}, {20, -140}}, {{-20, -110}, {30, -140}, {70, -120}}});
    hairCap(k, "side");
  } else if (style == "ponytail") {
    hairCap(k, "back");
    k.fill([&](cairo_t* c) { ellipsePath(c, k.X(70), k.Y(-96), 14, 14); }, 0.7);
  } else if (style == "braid") {
    hairCap(k, "side");
    braid(k, {{76, 0}, {96, 80}, {104, 160}, {100, 250}}, 46);
  } else if (style == "sidepony") {
    hairCap(k, "part");
    k.fill([&](cairo_t* c) {
      smoothClosed(c, {k.P(70, 40), k.P(110, 80), k.P(120, 180), k.P(100, 260), k.P(84, 180), k.P(80, 90)});
    });
    k.fill([&](cairo_t* c) { ellipsePath(c, k.X(84), k.Y(60), 16, 12); }, 0.7);
  } else if (style == "sidebun") {
    hairCap(k, "side");
  } else if (style == "crown") {
    hairCap(k, "back");
    std::vector<V> arc;
    // Nine points over the head from (-96, -18) through (0, -110) to (96, -18), so the plait lies
    // like a circlet. It thins from left to right, as any path given to braid() does.
    for (int i = 0; i <= 8; ++i) {
      double a = kPi * (1.0 + i / 8.0);
      arc.push_back({std::cos(a) * 96, std::sin(a) * 92 - 18});
    }
    braid(k, arc, 34);
  } else {
    throw ContentError("unknown hair style '" + style + "'");
  }
}

// ---------------------------------------------------------------- dresses, skirts, tops

namespace {

struct SkirtShape {
  // In the form symPath() expects: a start point, then groups of three. x is the distance from the
  // centre line, y is a canvas coordinate.
  std::vector<V> half;  // from the waist centre
  // Height of the hem at the sides and its half width. The decorations are spread with these two,
  // so they have to describe the same hem as the outline does.
  double hemY, hemHalf;
};

// Puts an outline together from three parts: a short waist edge, the curves of the named style,
// and a shared rounded hem. Each part added must be a multiple of three points, or the curves
// after it take control points for end points. Hems are fixed heights on the canvas, so a lower
// waist shortens the skirt instead of moving it down.
SkirtShape skirtShape(const std::string& s, double waistY, double waistHalf) {
  double w = waistHalf, y = waistY;
  // The closing curve from the side of the hem to the centre line, sinking by drop on the way. For
  // the ball gown, with half width 300 and height 1236, it goes through the control points (198,
  // 1243.2) and (99, 1248) to (0, 1248).
  auto hem = [&](double hx, double hy, double drop) {
    return std::vector<V>{{hx * 0.66, hy + drop * 0.6}, {hx * 0.33, hy + drop}, {0, hy + drop}};
  };
  std::vector<V> h{{0, y - 4}, {w * 0.5, y - 4}, {w, y - 4}, {w + 2, y}};
  auto add = [&](std::initializer_list<V> l) { h.insert(h.end(), l); };
  // Out over the hips first, wide enough to hide the underwear, for the slim styles.
  auto hips = [&] { add({{w + 30, y + 16}, {w + 42, y + 60}, {w + 42, y + 150}}); };
  // Each branch has to set both next to its last curve, since the hem added at the end starts from
  // them. A hem that differs from the branch's final point would leave a kink at the side.
  double hemY = 0, hemHalf = 0;
  if (s == "ballgown") {
    add({{w + 40, y + 30}, {w + 66, y + 80}, {w + 68, y + 140}, {w + 90, y + 260}, {w + 200, y + 460}, {300, 1236}});
    hemY = 1236;
    hemHalf = 300;
  } else if (s == "aline") {
    hips();
    add({{w + 48, y + 300}, {w + 110, y + 500}, {212, 1236}});
    hemY = 1236;
    hemHalf = 212;
  } else if (s == "mermaid") {
    hips();
    add({{w + 38, y + 260}, {w + 12, y + 330}, {w + 12, y + 420}, {w + 10, y + 480}, {w + 120, y + 620}, {236, 1240}});
    hemY = 1240;
    hemHalf = 236;
  } else if (s == "sheath") {
    hips();
    add({{w + 42, y + 320}, {w + 48, y + 560}, {w + 56, 1236}});
    hemY = 1236;
    hemHalf = w + 56;
  } else if (s == "short") {
    add({{w + 46, y + 40}, {w + 100, y + 140}, {w + 112, 810}});
    hemY = 810;
    hemHalf = w + 112;
  } else if (s == "tea") {
    add({{w + 50, y + 80}, {w + 110, y + 300}, {w + 124, 1020}});
    hemY = 1020;
    hemHalf = w + 124;
  } else if (s == "pencil") {
    hips();
    add({{w + 40, y + 250}, {w + 22, y + 330}, {w + 14, 940}});
    hemY = 940;
    hemHalf = w + 14;
  } else if (s == "tulle") {
    add({{w + 60, y + 40},
         {w + 90, y + 160},
         {w + 90, y + 260},
         {w + 120, y + 420},
         {w + 160, y + 560},
         {w + 170, 1230}});
    hemY = 1230;
    hemHalf = w + 170;
  } else if (s == "mini") {
    add({{w + 36, y + 20}, {w + 54, y + 90}, {w + 62, 760}});
    hemY = 760;
    hemHalf = w + 62;
  } else if (s == "midi") {
    hips();
    add({{w + 50, y + 260}, {w + 86, y + 340}, {w + 90, 960}});
    hemY = 960;
    hemHalf = w + 90;
  } else {
    throw ContentError("unknown skirt style '" + s + "'");
  }
  auto hh = hem(hemHalf, hemY, 12);
  h.insert(h.end(), hh.begin(), hh.end());
  return {h, hemY, hemHalf};
}

// Decorates a skirt already painted, given the same outline. The seed alone decides the scatter,
// so one item looks the same each time. Names this function draws nothing for ("none", "sash") are
// accepted, because the sash is added by the dress itself; any other unknown name throws.
void skirtDecor(cairo_t* cr, const Fig& f, const SkirtShape& sh, const std::string& decor, Col base, Col accent,
                double waistY, uint64_t seed) {
  Rng r(seed);
  auto clip = [&] {
    symPath(cr, 360, sh.half);
    cairo_clip(cr);
  };
  cairo_save(cr);
  // The outline is the clip for everything below, which is why the patterns can run over fixed
  // widths, such as 320 to each side, without regard to how wide the skirt really is.
  clip();
  if (decor == "lace") {
    // Half circles of radius 13 set 26 apart, so they touch each other along the hem. With y
    // downwards, the angles from 0 to pi are the lower half. The dots that follow fill a band from
    // 180 to 20 above the hem.
    for (double x = -sh.hemHalf; x <= sh.hemHalf; x += 26)
      strokeLine(
          cr, [&](cairo_t* c) { cairo_arc(c, 360 + x, sh.hemY - 8, 13, 0, kPi); }, withAlpha(accent, 0.9), f.lw * 0.8);
    for (int i = 0; i < 70; ++i) {
      double yy = r.range(sh.hemY - 180, sh.hemY - 20), xx = r.range(-sh.hemHalf, sh.hemHalf);
      fillOnly(
          cr, [&](cairo_t* c) { ellipsePath(c, 360 + xx, yy, 3, 3); }, withAlpha(accent, 0.7));
    }
  } else if (decor == "sparkle") {
    for (int i = 0; i < 46; ++i) {
      double yy = r.range(waistY + 30, sh.hemY), xx = r.range(-sh.hemHalf, sh.hemHalf);
      fillOnly(
          cr, [&](cairo_t* c) { sparklePath(c, 360 + xx, yy, r.range(5, 11)); }, withAlpha(accent, 0.95));
    }
  } else if (decor == "pleats" || decor == "ruffle") {
    int n = 9;
    for (int i = 1; i < n; ++i) {
      // Eight lines from about -0.78 to 0.78 of the half width; the two edges themselves are left
      // out, as the outline is already there. The lines start close together at the waist and
      // spread towards the hem.
      double t = -1 + 2.0 * i / n;
      strokeLine(
          cr,
          [&](cairo_t* c) {
            cairo_move_to(c, 360 + t * 40, waistY + 10);
            cairo_curve_to(c, 360 + t * 60, waistY + 200, 360 + t * sh.hemHalf * 0.8, sh.hemY - 200,
                           360 + t * sh.hemHalf * 0.95, sh.hemY);
          },
          withAlpha(darker(base, 0.75), 0.5), f.lw * 0.8);
    }
    if (decor == "ruffle")
      for (double yy : {sh.hemY - 90, sh.hemY - 200})
        strokeLine(
            cr,
            [&](cairo_t* c) {
              cairo_move_to(c, 360 - 320, yy);
              for (double x = -320; x < 320; x += 30)
                cairo_curve_to(c, 360 + x + 10, yy + 14, 360 + x + 20, yy + 14, 360 + x + 30, yy);
            },
            darker(base, 0.8), f.lw * 0.9);
  } else if (decor == "flowers") {
    for (double x = -sh.hemHalf + 20; x <= sh.hemHalf; x += 54) {
      double yy = sh.hemY - 34 + r.range(-8, 8);
      for (int p = 0; p < 5; ++p) {
        double a = p * 2 * kPi / 5;
        toon(
            cr, [&](cairo_t* c) { ellipsePath(c, 360 + x + std::cos(a) * 9, yy + std::sin(a) * 9, 9, 9); }, accent,
            toonFor(f, 0.5));
      }
      fillOnly(
          cr, [&](cairo_t* c) { ellipsePath(c, 360 + x, yy, 5, 5); }, hex("#f6d36b"));
    }
  } else if (decor == "tiers") {
    for (double t : {0.33, 0.66}) {
      // Rows at roughly one and two thirds of the height. For an A-line skirt from waist 560 to
      // hem 1236 they fall at about 783 and 1006.
      double yy = waistY + (sh.hemY - waistY) * t;
      strokeLine(
          cr,
          [&](cairo_t* c) {
            cairo_move_to(c, 40, yy);
            for (double x = 40; x < 680; x += 40) cairo_curve_to(c, x + 12, yy + 20, x + 28, yy + 20, x + 40, yy);
          },
          darker(base, 0.7), f.lw);
    }
  } else if (decor == "dots") {
    // Every second row is shifted by half a step. With the waist at 560 the first row is at y =
    // 600, where 600 / 50 is 12 and gives no shift; the next at 650 gives 13 and is moved by 25.
    for (double yy = waistY + 40; yy < sh.hemY; yy += 50)
      for (double x = -320 + (int(yy / 50) % 2) * 25; x < 320; x += 50)
        fillOnly(
            cr, [&](cairo_t* c) { ellipsePath(c, 360 + x, yy, 6, 6); }, withAlpha(accent, 0.8));
  } else if (!decor.empty() && decor != "none" && decor != "sash") {
    // The save above has to be undone before leaving by exception, otherwise the clip would stay
    // on the caller's context.
    cairo_restore(cr);
    throw ContentError("unknown decoration '" + decor + "'");
  }
  cairo_restore(cr);
}

// One skirt with its folds and decoration. The decoration goes last so that the fold lines do not
// cross it. style has to be a name skirtShape() knows; the combined skirts of a dress are built by
// drawDress() from several calls.
void drawSkirt(cairo_t* cr, const Fig& f, const std::string& style, Col base, Col accent, const std::string& decor,
               double waistY, uint64_t seed, double alpha = 1) {
  // A waist half width of 56 is just more than the women's 54, so the fabric covers the skin there
  // without looking loose.
  SkirtShape sh = skirtShape(style, waistY, 56);
  Toon t = toonFor(f);
  // A skirt is far wider than an arm, so the shadow is pushed three times as far sideways and half
  // as far down: with lw 4 the offset is (18, 2.5) instead of (6, 5).
  t.shade = {t.shade.x * 3, t.shade.y * 0.5};
  t.alpha = alpha;
  if (style == "tulle") {
    // layered see-through tulle
    toon(
        cr, [&](cairo_t* c) { symPath(c, 360, sh.half); }, base, t);
    // A lighter, partly transparent A-line shape over the full outline suggests several layers of
    // fabric. It has the same waist, so the two meet at the top and separate towards the hem.
    SkirtShape inner = skirtShape("aline", waistY, 56);
    Toon t2 = t;
    t2.alpha = 0.55;
    toon(
        cr, [&](cairo_t* c) { symPath(c, 360, inner.half); }, lighter(base, 0.3), t2);
  } else {
    toon(
        cr, [&](cairo_t* c) { symPath(c, 360, sh.half); }, base, t);
  }
  // soft fold lines
  for (double s : {-1.0, 1.0})
    strokeLine(
        cr,
        [&](cairo_t* c) {
          cairo_move_to(c, 360 + s * 30, waistY + 40);
          cairo_curve_to(c, 360 + s * 50, waistY + 200, 360 + s * sh.hemHalf * 0.4, sh.hemY - 200,
                         360 + s * sh.hemHalf * 0.5, sh.hemY - 10);
        },
        withAlpha(darker(base, 0.7), 0.35), f.lw * 0.8);
  skirtDecor(cr, f, sh, decor, base, accent, waistY, seed);
}

// Outline of the upper part for a neckline. Several names share a shape, because what tells them
// apart, such as sleeves, straps or lacing, is added by drawBodice(). The side seam has fixed
// points down to y = 520 and just the last curves use bottom, so bottom has to lie clearly below
// that, as 572 and 590 do.
void bodicePath(cairo_t* cr, const std::string& neck, double bottom) {
  double b = bottom;
  if (neck == "strapless" || neck == "straps" || neck == "corset")
    symPath(cr, 360,
            {{0, 432}, {30, 426}, {70, 420}, {84, 430}, {84, 470}, {60, 520}, {58, b - 10}, {40, b}, {10, b}, {0, b}});
  else if (neck == "sweetheart" || neck == "puff" || neck == "offshoulder")
    symPath(cr, 360,
            {{0, 446},
             {10, 430},
             {30, 418},
             {50, 420},
             {70, 420},
             {86, 428},
             {86, 436},
             {84, 470},
             {60, 520},
             {58, b - 10},
             {40, b},
             {10, b},
             {0, b}});
  else if (neck == "vneck" || neck == "longsleeve")
    symPath(cr, 360,
            {{0, 468},
             {20, 440},
             {46, 400},
             {60, 370},
             {76, 372},
             {90, 380},
             {92, 392},
             {84, 430},
             {80, 470},
             {62, 520},
             {58, b - 30},
             {40, b},
             {0, b}});
  else if (neck == "halter")
    symPath(cr, 360,
            {{0, 452},
             {10, 430},
             {18, 380},
             {22, 344},
             {34, 346},
             {40, 380},
             {84, 430},
             {84, 470},
             {60, 520},
             {58, b - 10},
             {40, b},
             {10, b},
             {0, b}});
  else if (neck == "boat" || neck == "cap")
    symPath(cr, 360,
            {{0, 392},
             {30, 386},
             {70, 380},
             {92, 386},
             {96, 400},
             {84, 430},
             {80, 470},
             {60, 520},
             {58, b - 10},
             {40, b},
             {20, b},
             {10, b},
             {0, b}});
  else
    throw ContentError("unknown neckline '" + neck + "'");
}

// Draws in the order sleeves, band, bodice, straps or lacing, then sparkles. The sleeves come
// first so that the bodice covers their upper ends. Four of the neckline names have sleeves; an
// unknown name passes through that part untouched and throws when the bodice's outline is made.
void drawBodice(cairo_t* cr, const Fig& f, const std::string& neck, Col base, Col accent, const std::string& decor,
                double bottom) {
  Toon t = toonFor(f);
  // sleeves first (under the bodice edge)
  if (neck == "longsleeve" || neck == "cap" || neck == "puff" || neck == "offshoulder") {
    for (double s : {-1.0, 1.0}) {
      auto pts = armPts(f, s);
      auto w = armW(f);
      // 8 more than the arm is 4 on each side, so the sleeve covers the skin and its outline.
      for (auto& x : w) x += 8;
      if (neck == "longsleeve") {
        Toon ts = t;
        ts.alpha = 0.9;
        toon(
            cr, [&](cairo_t* c) { tubePath(c, pts, w); }, lighter(base, 0.1), ts);
        // lace cuffs
        strokeLine(
            cr,
            [&](cairo_t* c) {
              // The cuff is a circle 70 percent along the last arm segment, with half the widened
              // wrist as radius: (22 + 8) / 2 = 15 for a woman's arm.
              V p = lerp(pts[3], pts[4], 0.7);
              cairo_arc(c, p.x, p.y, w[4] * 0.5, 0, 2 * kPi);
            },
            accent, f.lw);
      } else if (neck == "cap") {
        toon(
            cr,
            [&](cairo_t* c) {
              tubePath(c, {pts[0], lerp(pts[0], pts[1], 0.7)}, {w[0] + 6, w[1] + 6});
            },
            base, t);
      } else if (neck == "puff") {
        toon(
            cr, [&](cairo_t* c) { ellipsePath(c, pts[0].x + s * 6, pts[0].y + 14, 34, 32); }, lighter(base, 0.15), t);
        strokeLine(
            cr,
            [&](cairo_t* c) {
              cairo_move_to(c, pts[0].x - 10, pts[0].y);
              cairo_line_to(c, pts[0].x + s * 8, pts[0].y + 40);
            },
            withAlpha(darker(base, 0.7), 0.5), f.lw * 0.7);
      } else {
        toon(
            cr,
            [&](cairo_t* c) {
              // Starts a quarter of the way along the upper arm segment and ends at 65 percent,
              // which leaves the shoulder bare. The band drawn afterwards joins the two sleeves
              // across the chest.
              tubePath(c, {lerp(pts[0], pts[1], 0.25), lerp(pts[0], pts[1], 0.65)}, {w[0] + 10, w[1] + 10});
            },
            base, t);
      }
    }
  }
  if (neck == "offshoulder")
    toon(
        cr,
        [&](cairo_t* c) {
          symPath(c, 360,
                  {{0, 420},
                   {50, 414},
                   {100, 408},
                   {118, 414},
                   {122, 430},
                   {118, 446},
                   {100, 446},
                   {50, 444},
                   {10, 446},
                   {0, 446}});
        },
        base, t);
  toon(
      cr, [&](cairo_t* c) { bodicePath(c, neck, bottom); }, base, t);
  if (neck == "straps")
    for (double s : {-1.0, 1.0})
      strokeLine(
          cr,
          [&](cairo_t* c) {
            cairo_move_to(c, 360 + s * 52, 424);
            cairo_line_to(c, 360 + s * 70, 376);
          },
          darker(base, 0.85), f.lw * 1.6);
  if (neck == "corset") {
    // Five crosses down the front, each 16 wide and 14 high and 22 below the last, from y = 450 to
    // 552, which keeps them above either hem in use.
    for (int i = 0; i < 5; ++i)
      strokeLine(
          cr,
          [&](cairo_t* c) {
            double y = 450 + i * 22;
            cairo_move_to(c, 352, y);
            cairo_line_to(c, 368, y + 14);
            cairo_move_to(c, 368, y);
            cairo_line_to(c, 352, y + 14);
          },
          accent, f.lw * 0.7);
    for (double s : {-1.0, 1.0})
      strokeLine(
          cr,
          [&](cairo_t* c) {
            cairo_move_to(c, 360 + s * 36, 430);
            cairo_curve_to(c, 360 + s * 30, 480, 360 + s * 34, 520, 360 + s * 34, bottom - 4);
          },
          withAlpha(darker(base, 0.7), 0.6), f.lw * 0.7);
  }
  if (decor == "sparkle" || decor == "lace") {
    cairo_save(cr);
    bodicePath(cr, neck, bottom);
    cairo_clip(cr);
    // The scatter here is seeded from the length of the neckline's name and the red part of the
    // colour, not from the item's seed. Two items that agree in both get the same sparkles. "lace"
    // and "sparkle" look alike on the bodice and differ on the skirt.
    Rng r(neck.size() * 31 + (uint64_t)(base.r * 255));
    for (int i = 0; i < 16; ++i)
      fillOnly(
          cr, [&](cairo_t* c) { sparklePath(c, r.range(290, 430), r.range(430, bottom), r.range(4, 8)); },
          withAlpha(accent, 0.9));
    cairo_restore(cr);
  }
}

// A band from 16 above y to 16 below it, up to 64 from the centre line. That is wider than the
// skirt's waist at 56, so it covers the seam between skirt and bodice. The bow sits off centre at
// x = 384 and is drawn over the band.
void sash(cairo_t* cr, const Fig& f, Col c, double y, bool bow) {
  Toon t = toonFor(f);
  toon(
      cr,
      [&](cairo_t* k) {
        symPath(k, 360,
                {{0, y - 14},
                 {30, y - 15},
                 {58, y - 16},
                 {62, y - 12},
                 {64, y},
                 {64, y + 8},
                 {60, y + 14},
                 {30, y + 16},
                 {10, y + 16},
                 {0, y + 16}});
      },
      c, t);
  if (bow) {
    for (double s : {-1.0, 1.0}) {
      toon(
          cr,
          [&](cairo_t* k) {
            polyPath(k, {{380, y}, {380 + s * 0 + 16, y + 20}, {376 + s * 14 + 14, y + 80}, {392 + s * 8, y + 84}});
          },
          darker(c, 0.9), t);
      toon(
          cr,
          [&](cairo_t* k) {
            smoothClosed(k, {{384, y}, {384 + s * 34, y - 22}, {384 + s * 40, y + 18}});
          },
          c, t);
    }
    toon(
        cr, [&](cairo_t* k) { ellipsePath(k, 384, y, 10, 11); }, darker(c, 0.9), t);
  }
}

// Builds a dress from the skirt and bodice painters. Two skirt names exist just here: "highlow" is
// a long, darker A-line with a short skirt in front, and "tiered" is an A-line with rows,
// decorated a second time with the item's own pattern. The other names go to drawSkirt() as they
// are.
void drawDress(cairo_t* cr, const Fig& f, const json& it, uint64_t seed) {
  Col base = colour(it, "color", "#fffaf4"), accent = colour(it, "accent", "#f2c9d2");
  std::string decor = str(it, "decor", "none");
  // The height of the women's narrowest point in torsoPath(). Belts use the same number, so they
  // land on the seam of a dress.
  double waist = 560;
  std::string skirt = str(it, "skirt");
  if (skirt == "highlow") {
    drawSkirt(cr, f, "aline", darker(base, 0.9), accent, "none", waist, seed);
    drawSkirt(cr, f, "short", base, accent, decor, waist, seed);
  } else if (skirt == "tiered") {
    drawSkirt(cr, f, "aline", base, accent, "tiers", waist, seed);
    skirtDecor(cr, f, skirtShape("aline", waist, 56), decor, base, accent, waist, seed);
  } else {
    drawSkirt(cr, f, skirt, base, accent, decor, waist, seed, skirt == "tulle" ? 0.92 : 1);
  }
  // After the skirt and 12 below the waist, so the bodice overlaps the skirt's upper edge and no
  // skin shows between them. The sash or the waist flowers then go on top of that seam.
  drawBodice(cr, f, str(it, "neck"), base, accent, decor, waist + 12);
  if (decor == "sash") sash(cr, f, accent, waist, true);
  if (decor == "flowers")
    for (int i = 0; i < 3; ++i) {
      double x = 396 + i * 16, y = waist - 4 + (i % 2) * 10;
      for (int p = 0; p < 5; ++p) {
        double a = p * 2 * kPi / 5;
        toon(
            cr, [&](cairo_t* c) { ellipsePath(c, x + std::cos(a) * 8, y + std::sin(a) * 8, 8, 8); }, accent,
            toonFor(f, 0.5));
      }
    }
}

// ---------------------------------------------------------------- shoes, bouquet, purse, gloves, belt

void drawShoes(cairo_t* cr, const Fig& f, const json& it) {
  // The groom's shoes and the women's are separate branches, but the list of accepted names at the
  // end is shared. A name of the other branch is thus no error: it gives the plain shoe without
  // its detail. An unknown name throws after the pair has been drawn, so the picture must not be
  // used then.
  std::string s = str(it, "style");
  Col c = colour(it, "color", "#ffffff"), a = colour(it, "accent", "#e9c46a");
  Toon t = toonFor(f);
  for (double side : {-1.0, 1.0}) {
    V fc = footC(f, side);
    // The same shift of 4 outwards that drawBody() gives the foot. Without it the shoe would sit
    // beside the foot and show skin on one side.
    double x = fc.x + side * 4;
    if (groom(f)) {
      double top = s == "boots" ? 1150 : 1190;
      toon(
          cr,
          [&](cairo_t* k) {
            symPath(k, x, {{0, top}, {18, top}, {26, top + 4}, {28, 1200}, {32, 1226}, {26, 1240}, {0, 1240}});
          },
          c, t);
      if (s == "sneakers")
        fillOnly(
            cr, [&](cairo_t* k) { roundRect(k, x - 30, 1228, 60, 12, 5); }, hex("#ffffff"));
      if (s == "brogue")
        for (int i = 0; i < 5; ++i)
          fillOnly(
              cr, [&](cairo_t* k) { ellipsePath(k, x - 16 + i * 8, 1214, 2, 2); }, darker(c, 0.6));
      if (s == "loafer" || s == "monk")
        strokeLine(
            cr,
            [&](cairo_t* k) {
              cairo_move_to(k, x - 16, 1206);
              cairo_line_to(k, x + 16, 1206);
            },
            a, f.lw * 1.4);
      if (s == "oxford" || s == "patent")
        fillOnly(
            cr, [&](cairo_t* k) { ellipsePath(k, x - 8, 1214, 8, 4); }, withAlpha(hex("#ffffff"), 0.6));
      continue;
    }
    if (s == "boots") {
      toon(
          cr,
          [&](cairo_t* k) {
            symPath(k, x,
                    {{0, 1130},
                     {14, 1128},
                     {22, 1130},
                     {22, 1140},
                     {22, 1190},
                     {26, 1226},
                     {24, 1236},
                     {20, 1240},
                     {10, 1240},
                     {0, 1240}});
          },
          c, t);
      for (int i = 0; i < 4; ++i)
        fillOnly(
            cr, [&](cairo_t* k) { ellipsePath(k, x + side * 12, 1145 + i * 20, 3, 3); }, a);
      continue;
    }
    double top = s == "flats" || s == "bow" || s == "mary" ? 1200 : 1192;
    // Lists the flat styles; whatever is not named gets a heel. A new flat shoe therefore has to
    // be added here as well as to the list of known names. Boots have already left the loop by
    // this point. The heel is drawn before the shoe, which covers its upper end.
    bool heel = !(s == "flats" || s == "bow" || s == "sneakers" || s == "mary");
    if (heel)
      toon(
          cr,
          [&](cairo_t* k) {
            polyPath(k, {{x + side * 12, 1216}, {x + side * 20, 1216}, {x + side * 18, 1244}, {x + side * 14, 1244}});
          },
          darker(c, 0.8), t);
    if (s == "sandals" || s == "peep") {
      toon(
          cr,
          [&](cairo_t* k) {
            symPath(k, x, {{0, 1222}, {14, 1222}, {22, 1226}, {22, 1232}, {20, 1240}, {10, 1240}, {0, 1240}});
          },
          c, t);
      for (double yy : {1196.0, 1212.0})
        toon(
            cr, [&](cairo_t* k) { roundRect(k, x - 20, yy, 40, 8, 4); }, c, toonFor(f, 0.6));
      if (s == "peep")
        toon(
            cr, [&](cairo_t* k) { ellipsePath(k, x, 1196, 8, 6); }, a, toonFor(f, 0.6));
      continue;
    }
    toon(
        cr,
        [&](cairo_t* k) {
          symPath(k, x, {{0, top}, {12, top}, {20, top + 2}, {22, top + 10}, {24, 1222}, {22, 1238}, {0, 1240}});
        },
        c, t);
    if (s == "bow")
      toon(
          cr,
          [&](cairo_t* k) {
            cairo_move_to(k, x, 1206);
            cairo_line_to(k, x - 12, 1198);
            cairo_line_to(k, x - 12, 1214);
            cairo_close_path(k);
            cairo_move_to(k, x, 1206);
            cairo_line_to(k, x + 12, 1198);
            cairo_line_to(k, x + 12, 1214);
            cairo_close_path(k);
          },
          a, toonFor(f, 0.6));
    if (s == "mary")
      toon(
          cr, [&](cairo_t* k) { roundRect(k, x - 20, 1190, 40, 7, 3); }, a, toonFor(f, 0.5));
    if (s == "glitter" || s == "crystal")
      for (int i = 0; i < 4; ++i)
        fillOnly(
            cr, [&](cairo_t* k) { sparklePath(k, x - 10 + i * 7, 1214 + (i % 2) * 8, 5); }, a);
    if (s == "sneakers") {
      fillOnly(
          cr, [&](cairo_t* k) { roundRect(k, x - 24, 1230, 48, 10, 5); }, hex("#ffffff"));
      strokeLine(
          cr,
          [&](cairo_t* k) {
            for (int i = 0; i < 3; ++i) {
              cairo_move_to(k, x - 8, 1204 + i * 7);
              cairo_line_to(k, x + 8, 1204 + i * 7);
            }
          },
          a, f.lw * 0.7);
    }
    if (s == "platform")
      toon(
          cr, [&](cairo_t* k) { roundRect(k, x - 24, 1230, 48, 14, 5); }, a, toonFor(f, 0.6));
    if (s == "pumps" || s == "heels")
      fillOnly(
          cr, [&](cairo_t* k) { ellipsePath(k, x - 7, 1220, 7, 4); }, withAlpha(hex("#ffffff"), 0.55));
    if (s == "wedge")
      toon(
          cr,
          [&](cairo_t* k) {
            polyPath(k, {{x - 10, 1232}, {x + 22, 1220}, {x + 22, 1244}, {x - 10, 1244}});
          },
          a, toonFor(f, 0.6));
    if (s == "rose")
      toon(
          cr, [&](cairo_t* k) { ellipsePath(k, x, 1204, 9, 8); }, a, toonFor(f, 0.6));
  }
  static const char* known[] = {"flats",  "heels",   "pumps",  "sandals", "boots",    "platform", "mary",
                                "bow",    "glitter", "wedge",  "peep",    "sneakers", "crystal",  "rose",
                                "oxford", "brogue",  "loafer", "patent",  "monk"};
  // A second place to keep up to date: a style drawn above but missing from this list would be
  // refused, and one listed without code above would quietly give the basic shoe.
  if (std::find_if(std::begin(known), std::end(known), [&](const char* k) { return s == k; }) == std::end(known))
    throw ContentError("unknown shoe style '" + s + "'");
}

// One blossom of nominal radius r around (x, y), used by bouquets, jewellery, hair pieces and
// buttonholes. Petals go first and the middle last. rot turns the kinds made of petals or arcs, so
// that neighbours in a bunch do not look stamped; the tulip and the lavender stay upright.
void flower(cairo_t* cr, const Fig& f, const std::string& kind, double x, double y, double r, Col c, double rot = 0) {
  Toon t = toonFor(f, 0.6);
  if (kind == "rose" || kind == "peony") {
    toon(
        cr, [&](cairo_t* k) { ellipsePath(k, x, y, r, r * 0.95); }, c, t);
    // Open arcs inside the round blossom suggest folded petals. With r = 22 their radii are 14.3
    // and 9.5, and a peony gets a third at 4.6. Each covers 1.3 pi, about 234 degrees, and starts
    // a radian further round than the last.
    for (int i = 0; i < (kind == "peony" ? 3 : 2); ++i)
      strokeLine(
          cr, [&](cairo_t* k) { cairo_arc(k, x, y, r * (0.65 - i * 0.22), rot + i, rot + i + kPi * 1.3); },
          darker(c, 0.72), f.lw * 0.7);
  } else if (kind == "tulip") {
    toon(
        cr,
        [&](cairo_t* k) {
          cairo_move_to(k, x - r, y - r * 0.5);
          cairo_line_to(k, x - r * 0.4, y - r * 0.1);
          cairo_line_to(k, x, y - r);
          cairo_line_to(k, x + r * 0.4, y - r * 0.1);
          cairo_line_to(k, x + r, y - r * 0.5);
          cairo_curve_to(k, x + r, y + r, x - r, y + r, x - r, y - r * 0.5);
          cairo_close_path(k);
        },
        c, t);
  } else if (kind == "lily" || kind == "star") {
    toon(
        cr, [&](cairo_t* k) { starPath(k, x, y, r * 1.2, r * 0.45, 6, rot); }, c, t);
    fillOnly(
        cr, [&](cairo_t* k) { ellipsePath(k, x, y, r * 0.2, r * 0.2); }, hex("#e8a33c"));
  } else if (kind == "daisy" || kind == "sunflower") {
    int n = kind == "daisy" ? 10 : 14;
    for (int i = 0; i < n; ++i) {
      double a = rot + i * 2 * kPi / n;
      toon(
          cr,
          [&](cairo_t* k) {
            cairo_save(k);
            // The petal is moved out from the middle and then turned, so its long axis points away
            // from the centre. The path remains after the restore and is filled by toon().
            cairo_translate(k, x + std::cos(a) * r * 0.6, y + std::sin(a) * r * 0.6);
            cairo_rotate(k, a);
            ellipsePath(k, 0, 0, r * 0.45, r * 0.18);
            cairo_restore(k);
          },
          c, t);
    }
    toon(
        cr, [&](cairo_t* k) { ellipsePath(k, x, y, r * 0.36, r * 0.36); },
        kind == "daisy" ? hex("#f4c542") : hex("#7a4a22"), t);
  } else if (kind == "small") {
    for (int p = 0; p < 5; ++p) {
      double a = rot + p * 2 * kPi / 5;
      fillOnly(
          cr,
          [&](cairo_t* k) { ellipsePath(k, x + std::cos(a) * r * 0.5, y + std::sin(a) * r * 0.5, r * 0.5, r * 0.5); },
          c);
    }
    fillOnly(
        cr, [&](cairo_t* k) { ellipsePath(k, x, y, r * 0.3, r * 0.3); }, hex("#f7e08a"));
  } else if (kind == "lavender") {
    // The florets climb from (x, y) upwards, so that point is the foot of the spike and not its
    // middle. With r = 16 they are 6.4 apart and the highest is 32 up.
    for (int i = 0; i < 6; ++i)
      toon(
          cr, [&](cairo_t* k) { ellipsePath(k, x + (i % 2 ? 3 : -3), y - i * r * 0.4, r * 0.28, r * 0.24); }, c, t);
  } else if (kind == "orchid") {
    for (int i = 0; i < 5; ++i) {
      double a = rot + i * 2 * kPi / 5;
      toon(
          cr,
          [&](cairo_t* k) {
            ellipsePath(k, x + std::cos(a) * r * 0.55, y + std::sin(a) * r * 0.55, r * 0.5, r * 0.36);
          },
          c, t);
    }
    toon(
        cr, [&](cairo_t* k) { ellipsePath(k, x, y + r * 0.2, r * 0.3, r * 0.34); }, darker(c, 0.7), t);
  } else {
    throw ContentError("unknown flower '" + kind + "'");
  }
}

// (x, y) is the stem end, and the leaf extends len from there in direction ang. The angle is in
// radians and turns clockwise on screen because y grows downwards: 0 points right, -0.6 up to the
// right.
void leaf(cairo_t* cr, const Fig& f, double x, double y, double len, double ang, Col c) {
  toon(
      cr,
      [&](cairo_t* k) {
        cairo_save(k);
        cairo_translate(k, x, y);
        cairo_rotate(k, ang);
        cairo_move_to(k, 0, 0);
        cairo_curve_to(k, len * 0.3, -len * 0.28, len * 0.8, -len * 0.2, len, 0);
        cairo_curve_to(k, len * 0.8, len * 0.2, len * 0.3, len * 0.28, 0, 0);
        cairo_restore(k);
      },
      c, toonFor(f, 0.6));
}

void drawBouquet(cairo_t* cr, const Fig& f, const json& it) {
  std::string s = str(it, "style");
  Col c = colour(it, "color", "#f5b7c5"), c2 = colour(it, "accent", "#ffffff"), green = hex("#8cc084"),
      rib = colour(it, "ribbon", "#ffffff");
  // Held in the hand on the viewer's left; the purse uses the other one, so both can be worn
  // together. Starting from the palm, the flowers follow along when the arm or the hand's scale
  // changes.
  V h = handC(f, -1);
  double cx = h.x + 14, cy = h.y - 40;
  Toon t = toonFor(f);
  // stems and ribbon wrap
  if (s == "single") {
    toon(
        cr,
        [&](cairo_t* k) {
          tubePath(k, {{cx, cy - 10}, {cx + 4, cy + 140}}, {8, 8});
        },
        green, t);
    leaf(cr, f, cx + 2, cy + 40, 36, -0.6, green);
    flower(cr, f, "rose", cx, cy - 30, 26, c);
  } else {
    // a bundle of stems gathered in the hand, tied with a ribbon and a bow
    for (int i = -3; i <= 3; ++i)
      toon(
          cr,
          [&](cairo_t* k) {
            // The stems narrow to the ribbon and spread again below it. The outermost, at i = 3,
            // is 21 from the middle at the top, 7.5 at the tie and 13.5 at the lower end.
            tubePath(k, {{cx + i * 7, cy - 20}, {cx + i * 2.5, cy + 44}, {cx + i * 4.5, cy + 104}}, {7, 6, 6});
          },
          darker(green, 0.95 + 0.02 * (i % 2)), toonFor(f, 0.5));
    toon(
        cr, [&](cairo_t* k) { roundRect(k, cx - 19, cy + 32, 38, 26, 7); }, rib, t);
    for (double sd : {-1.0, 1.0}) {
      toon(
          cr,
          [&](cairo_t* k) {
            polyPath(k, {{cx + sd * 4, cy + 50}, {cx + sd * 22, cy + 92}, {cx + sd * 12, cy + 96}});
          },
          darker(rib, 0.92), toonFor(f, 0.6));
      toon(
          cr,
          [&](cairo_t* k) {
            smoothClosed(k, {{cx, cy + 44}, {cx + sd * 30, cy + 28}, {cx + sd * 30, cy + 58}});
          },
          rib, toonFor(f, 0.6));
    }
    toon(
        cr, [&](cairo_t* k) { ellipsePath(k, cx, cy + 44, 7, 8); }, darker(rib, 0.9), toonFor(f, 0.6));
    if (s == "cascade") {
      for (int i = 0; i < 7; ++i)
        leaf(cr, f, cx - 10 + (i % 2) * 20, cy + 10 + i * 24, 34, 1.6 + (i % 2 ? -0.5 : 0.5), green);
      for (int i = 0; i < 5; ++i) flower(cr, f, "small", cx + (i % 2 ? 12 : -12), cy + 30 + i * 30, 12, c2);
    }
    // greenery behind the dome
    for (int i = 0; i < 8; ++i) leaf(cr, f, cx, cy - 30, 62, kPi * (1.05 + i * 0.12), green);
    // Which blossom fills each bouquet. This is also the list of valid styles apart from "single",
    // which was handled above. The lookup follows the stems and greenery, so an unknown style
    // throws with those already drawn.
    std::map<std::string, std::string> kinds{{"round", "rose"},    {"cascade", "rose"},      {"tulips", "tulip"},
                                             {"lilies", "lily"},   {"wild", "small"},        {"sunflower", "sunflower"},
                                             {"peony", "peony"},   {"lavender", "lavender"}, {"daisies", "daisy"},
                                             {"orchid", "orchid"}, {"posy", "small"},        {"mixed", "rose"}};
    auto kit = kinds.find(s);
    if (kit == kinds.end()) throw ContentError("unknown bouquet style '" + s + "'");
    std::string kind = kit->second;
    double R = s == "posy" ? 36 : 52;
    std::vector<V> spots;
    int ring = s == "posy" ? 5 : 7;
    for (int i = 0; i < ring; ++i) {
      // Angles from pi to 2 pi form the dome over the middle. With R = 52 it reaches 44.2 to each
      // side and 36.4 up. Three more spots in front of it are added afterwards, and since the
      // flowers are painted in list order the central one ends up on top.
      double a = kPi * (1.0 + i / double(ring - 1));
      spots.push_back({cx + std::cos(a) * R * 0.85, cy - 30 + std::sin(a) * R * 0.7});
    }
    spots.push_back({cx - R * 0.35, cy - 30 - R * 0.3});
    spots.push_back({cx + R * 0.35, cy - 30 - R * 0.3});
    spots.push_back({cx, cy - 30});
    int i = 0;
    for (auto& p : spots) {
      Col cc = (s == "mixed" || s == "wild") && (i % 2) ? c2 : c;
      // In a mixed bouquet the spots 2, 5 and 8 get small blossoms instead of roses. The radius on
      // the next line goes by the bouquet's main kind, so these fillers keep the 22 of the roses.
      std::string kk = s == "mixed" && i % 3 == 2 ? "small" : kind;
      double rr = kind == "small" ? 17 : kind == "sunflower" ? 28 : 22;
      flower(cr, f, kk, p.x, p.y, rr, cc, i * 0.7);
      ++i;
    }
    if (s == "wild" || s == "lavender")
      for (int j = 0; j < 5; ++j)
        flower(cr, f, "lavender", cx - 40 + j * 20, cy - 70 - (j % 2) * 14, 16, hex("#a98bd8"));
  }
}

void drawPurse(cairo_t* cr, const Fig& f, const json& it) {
  std::string s = str(it, "style");
  Col c = colour(it, "color", "#f3d9c4"), a = colour(it, "accent", "#e9c46a");
  // The hand on the viewer's right. Clutch, envelope and bow bags are placed at the palm itself,
  // while the others hang below it on a strap.
  V h = handC(f, 1);
  Toon t = toonFor(f);
  double x = h.x, y = h.y;
  if (s == "clutch" || s == "envelope") {
    toon(
        cr, [&](cairo_t* k) { roundRect(k, x - 40, y - 10, 80, 50, 8); }, c, t);
    toon(
        cr,
        [&](cairo_t* k) {
          polyPath(k, {{x - 40, y - 8}, {x, y + 22}, {x + 40, y - 8}});
        },
        darker(c, 0.92), toonFor(f, 0.7));
    if (s == "envelope")
      toon(
          cr, [&](cairo_t* k) { heartPath(k, x, y + 20, 14); }, a, toonFor(f, 0.5));
    else
      fillOnly(
          cr, [&](cairo_t* k) { ellipsePath(k, x, y + 20, 6, 6); }, a);
    return;
  }
  // bags hanging from the wrist
  double by = y + 70;
  // w is half the distance between the strap's ends on the bag. The curve starts 50 below the palm
  // and its control points are 30 above it, so it peaks 10 above the palm: 0.25 * 50 - 0.75 * 30 =
  // -10. Each bag is drawn after its strap and hides the ends.
  auto strap = [&](double w) {
    strokeLine(
        cr,
        [&](cairo_t* k) {
          cairo_move_to(k, x - w, by - 20);
          cairo_curve_to(k, x - w, y - 30, x + w, y - 30, x + w, by - 20);
        },
        s == "chain" || s == "heart" ? a : darker(c, 0.8), f.lw * 1.3);
  };
  if (s == "pouch") {
    strap(16);
    toon(
        cr,
        [&](cairo_t* k) {
          smoothClosed(k, {{x - 14, by - 24}, {x + 14, by - 24}, {x + 36, by + 20}, {x, by + 44}, {x - 36, by + 20}});
        },
        c, t);
    strokeLine(
        cr,
        [&](cairo_t* k) {
          cairo_move_to(k, x - 16, by - 12);
          cairo_line_to(k, x + 16, by - 12);
        },
        a, f.lw);
  } else if (s == "box" || s == "chain") {
    strap(22);
    toon(
        cr, [&](cairo_t* k) { roundRect(k, x - 36, by - 22, 72, 54, 10); }, c, t);
    toon(
        cr, [&](cairo_t* k) { roundRect(k, x - 36, by - 22, 72, 18, 8); }, darker(c, 0.9), toonFor(f, 0.7));
    fillOnly(
        cr, [&](cairo_t* k) { sparklePath(k, x, by - 4, 9); }, a);
  } else if (s == "heart") {
    strap(18);
    toon(
        cr, [&](cairo_t* k) { heartPath(k, x, by + 6, 76); }, c, t);
    fillOnly(
        cr, [&](cairo_t* k) { ellipsePath(k, x - 16, by - 8, 8, 5); }, withAlpha(hex("#ffffff"), 0.6));
  } else if (s == "shell") {
    strap(20);
    toon(
        cr,
        [&](cairo_t* k) {
          cairo_move_to(k, x - 40, by + 20);
          cairo_curve_to(k, x - 40, by - 40, x + 40, by - 40, x + 40, by + 20);
          cairo_close_path(k);
        },
        c, t);
    for (int i = -2; i <= 2; ++i)
      strokeLine(
          cr,
          [&](cairo_t* k) {
            cairo_move_to(k, x, by + 18);
            cairo_line_to(k, x + i * 16, by - 16 + std::abs(i) * 6);
          },
          darker(c, 0.75), f.lw * 0.7);
  } else if (s == "pearl" || s == "round") {
    strap(20);
    toon(
        cr, [&](cairo_t* k) { ellipsePath(k, x, by + 6, 36, 32); }, c, t);
    if (s == "pearl")
      for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 3; ++j)
          fillOnly(
              cr, [&](cairo_t* k) { ellipsePath(k, x - 24 + i * 7, by - 6 + j * 12, 3, 3); },
              withAlpha(hex("#ffffff"), 0.8));
    else
      strokeLine(
          cr, [&](cairo_t* k) { cairo_arc(k, x, by + 6, 20, 0, 2 * kPi); }, a, f.lw);
  } else if (s == "basket") {
    strap(26);
    toon(
        cr,
        [&](cairo_t* k) {
          polyPath(k, {{x - 40, by - 20}, {x + 40, by - 20}, {x + 30, by + 36}, {x - 30, by + 36}});
        },
        c, t);
    for (int i = 0; i < 3; ++i)
      strokeLine(
          cr,
          [&](cairo_t* k) {
            cairo_move_to(k, x - 36, by - 4 + i * 14);
            cairo_line_to(k, x + 36, by - 4 + i * 14);
          },
          darker(c, 0.75), f.lw * 0.7);
    flower(cr, f, "small", x - 20, by - 22, 14, a);
  } else if (s == "bow") {
    toon(
        cr, [&](cairo_t* k) { roundRect(k, x - 42, y - 6, 84, 44, 10); }, c, t);
    for (double sd : {-1.0, 1.0})
      toon(
          cr,
          [&](cairo_t* k) {
            smoothClosed(k, {{x, y + 16}, {x + sd * 30, y - 6}, {x + sd * 32, y + 36}});
          },
          a, toonFor(f, 0.7));
    toon(
        cr, [&](cairo_t* k) { ellipsePath(k, x, y + 16, 8, 9); }, darker(a, 0.9), toonFor(f, 0.6));
  } else {
    throw ContentError("unknown purse style '" + s + "'");
  }
}

void drawGloves(cairo_t* cr, const Fig& f, const json& it) {
  std::string s = str(it, "style");
  Col c = colour(it, "color", "#ffffff");
  // Where the glove begins, as a share of the way along the arm's points from the shoulder (0) to
  // the wrist (1). Lower values make longer gloves. -1 marks an unknown name, so a real style
  // needs a value from 0 to below 1.
  double from = s == "opera"   ? 0.15
                : s == "elbow" ? 0.45
                : s == "lace"  ? 0.5
                : s == "wrist" ? 0.78
                : s == "mitts" ? 0.7
                               : -1;
  if (from < 0) throw ContentError("unknown glove style '" + s + "'");
  Toon t = toonFor(f);
  if (s == "lace") t.alpha = 0.75;
  for (double side : {-1.0, 1.0}) {
    auto pts = armPts(f, side);
    auto w = armW(f);
    // keep the part of the arm from `from` to the wrist
    double total = pts.size() - 1, start = from * total;
    std::vector<V> p;
    std::vector<double> ww;
    // Splits the start into a segment and the rest within it. There are four segments, so "elbow"
    // gives 0.45 * 4 = 1.8: segment 1, 80 percent along. A share of 1 would give segment 4 and
    // read past the last point in the lines below.
    int i0 = (int)start;
    p.push_back(lerp(pts[i0], pts[i0 + 1], start - i0));
    // The width at the cut is interpolated like the position, so the glove's edge matches the arm
    // there. The added 5, here and for the remaining points, lets it cover the arm.
    ww.push_back(w[i0] + (w[i0 + 1] - w[i0]) * (start - i0) + 5);
    for (size_t i = i0 + 1; i < pts.size(); ++i) {
      p.push_back(pts[i]);
      ww.push_back(w[i] + 5);
    }
    toon(
        cr, [&](cairo_t* k) { tubePath(k, p, ww); }, c, t);
    if (s != "mitts")
      toon(
          cr, [&](cairo_t* k) { handPath(k, f, side); }, c, t);
    else
      toon(
          cr,
          [&](cairo_t* k) {
            cairo_save(k);
            handPath(k, f, side);
            cairo_clip(k);
            V hc = handC(f, side);
            cairo_rectangle(k, hc.x - 40, hc.y - 40, 80, 44);
            cairo_restore(k);
          },
          c, t);
    if (s == "lace" || s == "opera") {
      // A ring at the upper end as an edge, with half the glove's width there as its radius.
      V top = p.front();
      strokeLine(
          cr, [&](cairo_t* k) { cairo_arc(k, top.x, top.y, ww.front() * 0.5, 0, 2 * kPi); }, darker(c, 0.8),
          f.lw * 0.8);
    }
  }
}

void drawBelt(cairo_t* cr, const Fig& f, const json& it) {
  std::string s = str(it, "style");
  Col c = colour(it, "color", "#f2c9d2"), a = colour(it, "accent", "#ffffff");
  // The waist height of the dresses, so a belt lies over the seam. sash() draws the band for most
  // styles, and the ornament goes on top of it; "wide" has a taller band of its own.
  double y = 560;
  if (s == "sash")
    sash(cr, f, c, y, true);
  else if (s == "ribbon") {
    sash(cr, f, c, y, false);
    toon(
        cr,
        [&](cairo_t* k) {
          polyPath(k, {{330, y}, {312, y + 70}, {322, y + 76}, {338, y + 12}});
        },
        c, toonFor(f));
    toon(
        cr,
        [&](cairo_t* k) {
          smoothClosed(k, {{334, y}, {302, y - 18}, {300, y + 16}});
        },
        c, toonFor(f));
  } else if (s == "jewel" || s == "pearl" || s == "crystal") {
    sash(cr, f, c, y, false);
    // Eleven stones 11 apart, from x = 305 to 415, which stays within the sash's 296 to 424. A
    // larger stone then covers the middle one.
    for (int i = -5; i <= 5; ++i) {
      if (s == "pearl")
        fillOnly(
            cr, [&](cairo_t* k) { ellipsePath(k, 360 + i * 11, y, 5, 5); }, a);
      else
        fillOnly(
            cr, [&](cairo_t* k) { sparklePath(k, 360 + i * 11, y, 6); }, a);
    }
    toon(
        cr, [&](cairo_t* k) { ellipsePath(k, 360, y, 14, 12); }, a, toonFor(f, 0.7));
  } else if (s == "flower") {
    sash(cr, f, c, y, false);
    for (int i = 0; i < 3; ++i) flower(cr, f, "rose", 392 + i * 14, y - 2 + (i % 2) * 8, 13, a, i);
    leaf(cr, f, 412, y + 8, 26, 0.6, hex("#8cc084"));
  } else if (s == "wide") {
    toon(
        cr,
        [&](cairo_t* k) {
          symPath(k, 360,
                  {{0, y - 30},
                   {30, y - 30},
                   {60, y - 30},
                   {62, y - 20},
                   {64, y},
                   {64, y + 16},
                   {60, y + 26},
                   {30, y + 28},
                   {10, y + 28},
                   {0, y + 28}});
        },
        c, toonFor(f));
    strokeLine(
        cr,
        [&](cairo_t* k) {
          cairo_move_to(k, 300, y);
          cairo_line_to(k, 420, y);
        },
        a, f.lw * 1.4);
  } else if (s == "bow") {
    sash(cr, f, c, y, false);
    for (double sd : {-1.0, 1.0})
      toon(
          cr,
          [&](cairo_t* k) {
            smoothClosed(k, {{360, y}, {360 + sd * 26, y - 16}, {360 + sd * 28, y + 16}});
          },
          a, toonFor(f, 0.7));
    toon(
        cr, [&](cairo_t* k) { ellipsePath(k, 360, y, 8, 9); }, darker(a, 0.9), toonFor(f, 0.6));
  } else {
    throw ContentError("unknown belt style '" + s + "'");
  }
}

// ---------------------------------------------------------------- face jewellery and headpieces

void gem(cairo_t* cr, const Fig& f, double x, double y, double r, Col c) {
  // A diamond shape r high and 0.85 r wide to each side of (x, y), with a small white triangle on
  // its upper left as a glint.
  toon(
      cr,
      [&](cairo_t* k) {
        polyPath(k, {{x, y - r}, {x + r * 0.85, y}, {x, y + r}, {x - r * 0.85, y}});
      },
      c, toonFor(f, 0.5));
  fillOnly(
      cr,
      [&](cairo_t* k) {
        polyPath(k, {{x - r * 0.2, y - r * 0.6}, {x + r * 0.1, y - r * 0.6}, {x - r * 0.3, y}});
      },
      withAlpha(hex("#ffffff"), 0.7));
}
// A round bead with a highlight on the upper left, the same side the other highlights are on. The
// thin outline, 0.4 of the usual, keeps a row of small beads from looking black.
void pearl(cairo_t* cr, const Fig& f, double x, double y, double r, Col c) {
  toon(
      cr, [&](cairo_t* k) { ellipsePath(k, x, y, r, r); }, c, toonFor(f, 0.4));
  fillOnly(
      cr, [&](cairo_t* k) { ellipsePath(k, x - r * 0.35, y - r * 0.35, r * 0.3, r * 0.3); },
      withAlpha(hex("#ffffff"), 0.9));
}

void drawEarrings(cairo_t* cr, const Fig& f, const json& it) {
  std::string s = str(it, "style");
  Col m = colour(it, "metal", "#e7c46a"), g = colour(it, "color", "#9fd3f0");
  for (double side : {-1.0, 1.0}) {
    // The lower part of the ear: the ears are centred 88 out and 14 down with a half height of 20,
    // so 30 down is just above their lower edge. Pendants are measured from this point, and moving
    // the ears means moving it.
    double x = f.head.x + side * 92, y = f.head.y + 30;
    // A thin line from the ear down by len. It is drawn before the main pendant, which covers its
    // lower end.
    auto chain = [&](double len) {
      strokeLine(
          cr,
          [&](cairo_t* k) {
            cairo_move_to(k, x, y);
            cairo_line_to(k, x, y + len);
          },
          m, f.lw * 0.7);
    };
    if (s == "stud")
      gem(cr, f, x, y, 8, g);
    else if (s == "pearl") {
      pearl(cr, f, x, y, 7, hex("#fbf6ee"));
      chain(14);
      pearl(cr, f, x, y + 20, 9, hex("#fbf6ee"));
    } else if (s == "drop") {
      chain(16);
      toon(
          cr,
          [&](cairo_t* k) {
            cairo_move_to(k, x, y + 14);
            cairo_curve_to(k, x + 12, y + 30, x + 12, y + 42, x, y + 44);
            cairo_curve_to(k, x - 12, y + 42, x - 12, y + 30, x, y + 14);
            cairo_close_path(k);
          },
          g, toonFor(f, 0.5));
    } else if (s == "hoop")
      strokeLine(
          cr, [&](cairo_t* k) { cairo_arc(k, x, y + 16, 16, 0, 2 * kPi); }, m, f.lw * 1.3);
    else if (s == "chandelier") {
      chain(8);
      toon(
          cr,
          [&](cairo_t* k) {
            polyPath(k, {{x - 14, y + 10}, {x + 14, y + 10}, {x, y + 24}});
          },
          m, toonFor(f, 0.5));
      // Three stones in a row under the triangle, the middle one 8 lower to follow its tip.
      for (int i = -1; i <= 1; ++i) gem(cr, f, x + i * 10, y + 32 + (i == 0 ? 8 : 0), 6, g);
    } else if (s == "heart") {
      chain(10);
      toon(
          cr, [&](cairo_t* k) { heartPath(k, x, y + 22, 20); }, g, toonFor(f, 0.5));
    } else if (s == "star") {
      chain(10);
      toon(
          cr, [&](cairo_t* k) { starPath(k, x, y + 22, 12, 5, 5); }, g, toonFor(f, 0.5));
    } else if (s == "flower")
      flower(cr, f, "small", x, y + 4, 14, g);
    else if (s == "tassel") {
      chain(6);
      toon(
          cr,
          [&](cairo_t* k) {
            polyPath(k, {{x - 4, y + 8}, {x + 4, y + 8}, {x + 10, y + 46}, {x - 10, y + 46}});
          },
          g, toonFor(f, 0.5));
    } else if (s == "line") {
      for (int i = 0; i < 3; ++i) gem(cr, f, x, y + i * 13, 6 - i * 0.5, g);
    } else if (s == "crescent") {
      chain(8);
      toon(
          cr,
          [&](cairo_t* k) {
            // Outer half circle one way, inner one back, which leaves a crescent open at the top.
            // Running both in the same direction would draw a line across the middle and fill the
            // shape wrongly.
            cairo_arc(k, x, y + 24, 13, 0, kPi);
            cairo_arc_negative(k, x, y + 20, 9, kPi, 0);
            cairo_close_path(k);
          },
          m, toonFor(f, 0.5));
    } else if (s == "bow") {
      for (double sd : {-1.0, 1.0})
        toon(
            cr,
            [&](cairo_t* k) {
              smoothClosed(k, {{x, y + 6}, {x + sd * 14, y - 4}, {x + sd * 14, y + 16}});
            },
            g, toonFor(f, 0.5));
      pearl(cr, f, x, y + 26, 6, hex("#fbf6ee"));
    } else
      throw ContentError("unknown earring style '" + s + "'");
  }
}

void drawNecklace(cairo_t* cr, const Fig& f, const json& it) {
  std::string s = str(it, "style");
  Col m = colour(it, "metal", "#e7c46a"), g = colour(it, "color", "#f4a6b8");
  // Ends of the chain at the base of the neck and how far it hangs. These are fixed to the body
  // and not to the head; the choker alone takes its height from the head, because it sits higher
  // on the neck.
  double cx = 360, top = 362, w = 34, drop = 34;
  // Returns a path function to be run later, by which time dy and ww are gone; that is why the
  // inner lambda copies them. The curve hangs from two points at top - 4, with both control points
  // straight below the ends.
  auto arc = [&](double dy, double ww) {
    return [=](cairo_t* k) {
      cairo_move_to(k, cx - ww, top - 4);
      cairo_curve_to(k, cx - ww, top + dy * 0.9, cx + ww, top + dy * 0.9, cx + ww, top - 4);
    };
  };
  // Evaluates the curve that arc() draws, by the Bezier formula, so beads and pendants lie on the
  // chain. Its end and control points repeat those in arc() and have to change with them. At t =
  // 0.5 with dy = 34: 0.25 * 358 + 0.75 * 392.6 = 383.95, the lowest point.
  auto along = [&](double t, double dy, double ww) {  // point on the arc
    double x0 = cx - ww, x3 = cx + ww, y0 = top - 4, y1 = top + dy * 0.9;
    double u = 1 - t;
    return V{u * u * u * x0 + 3 * u * u * t * x0 + 3 * u * t * t * x3 + t * t * t * x3,
             u * u * u * y0 + 3 * u * u * t * y1 + 3 * u * t * t * y1 + t * t * t * y0};
  };
  if (s == "pearls" || s == "double") {
    for (int row = 0; row < (s == "double" ? 2 : 1); ++row)
      for (int i = 0; i <= 14; ++i) {
        // Fifteen pearls to a row. The second row of "double" hangs from ends 8 wider apart on
        // each side and has 20 more drop, so the rows do not touch at the middle.
        V p = along(i / 14.0, drop + row * 20, w + row * 8);
        pearl(cr, f, p.x, p.y, 5.2, hex("#fbf6ee"));
      }
  } else if (s == "pendant" || s == "heart" || s == "locket" || s == "drop") {
    strokeLine(cr, arc(drop + 10, w), m, f.lw * 0.7);
    V p = along(0.5, drop + 10, w);
    if (s == "pendant")
      gem(cr, f, p.x, p.y + 10, 10, g);
    else if (s == "heart")
      toon(
          cr, [&](cairo_t* k) { heartPath(k, p.x, p.y + 10, 22); }, g, toonFor(f, 0.5));
    else if (s == "locket") {
      toon(
          cr, [&](cairo_t* k) { ellipsePath(k, p.x, p.y + 12, 10, 12); }, m, toonFor(f, 0.5));
      gem(cr, f, p.x, p.y + 12, 4, g);
    } else {
      toon(
          cr,
          [&](cairo_t* k) {
            cairo_move_to(k, p.x, p.y);
            cairo_curve_to(k, p.x + 10, p.y + 16, p.x + 10, p.y + 26, p.x, p.y + 28);
            cairo_curve_to(k, p.x - 10, p.y + 26, p.x - 10, p.y + 16, p.x, p.y);
            cairo_close_path(k);
          },
          g, toonFor(f, 0.5));
    }
  } else if (s == "choker" || s == "ribbon") {
    double y = f.head.y + 112;
    toon(
        cr,
        [&](cairo_t* k) {
          cairo_move_to(k, cx - 26, y);
          cairo_curve_to(k, cx - 10, y + 8, cx + 10, y + 8, cx + 26, y);
          cairo_line_to(k, cx + 26, y + 12);
          cairo_curve_to(k, cx + 10, y + 20, cx - 10, y + 20, cx - 26, y + 12);
          cairo_close_path(k);
        },
        s == "ribbon" ? g : m, toonFor(f, 0.6));
    if (s == "choker")
      gem(cr, f, cx, y + 18, 8, g);
    else
      for (double sd : {-1.0, 1.0})
        toon(
            cr,
            [&](cairo_t* k) {
              smoothClosed(k, {{cx, y + 10}, {cx + sd * 14, y + 2}, {cx + sd * 14, y + 20}});
            },
            g, toonFor(f, 0.5));
  } else if (s == "layered") {
    for (int i = 0; i < 3; ++i) strokeLine(cr, arc(drop + i * 18, w + i * 6), m, f.lw * 0.6);
    // Repeats the numbers of the third chain, i = 2: 36 more drop and 12 more width. The stone
    // would float beside the chain if the loop's steps changed and this line did not.
    V p = along(0.5, drop + 36, w + 12);
    gem(cr, f, p.x, p.y + 6, 7, g);
  } else if (s == "bib" || s == "crystal") {
    strokeLine(cr, arc(drop, w), m, f.lw * 0.6);
    for (int i = 0; i <= 8; ++i) {
      V p = along(0.1 + i * 0.1, drop, w);
      // The stones of a "bib" grow towards the middle: 7 at both ends and 7 + 4 * 1.2 = 11.8 at i
      // = 4. For "crystal" they are 5 throughout. The range of t from 0.1 to 0.9 keeps them clear
      // of the chain's ends.
      gem(cr, f, p.x, p.y + 4, s == "bib" ? 7 + (4 - std::abs(i - 4)) * 1.2 : 5, g);
    }
  } else if (s == "flower") {
    strokeLine(cr, arc(drop, w), m, f.lw * 0.6);
    V p = along(0.5, drop, w);
    flower(cr, f, "small", p.x, p.y + 6, 18, g);
  } else {
    throw ContentError("unknown necklace style '" + s + "'");
  }
}

void drawHeadpiece(cairo_t* cr, const Fig& f, const json& it) {
  std::string s = str(it, "style");
  Col m = colour(it, "metal", "#e7c46a"), g = colour(it, "color", "#bfe3f5");
  double hx = f.head.x, hy = f.head.y;
  Toon t = toonFor(f, 0.7);
  if (s == "veil" || s == "longveil" || s == "cathedral" || s == "shortveil") {
    // How far the veil falls below the head's centre. wide is its half width further down; both
    // feed the outline and the lace edge.
    double len = s == "shortveil" ? 260 : s == "veil" ? 520 : s == "longveil" ? 760 : 980;
    double wide = s == "shortveil" ? 150 : s == "cathedral" ? 300 : 220;
    cairo_push_group(cr);
    Toon tv = toonFor(f, 0.5);
    // Sheer white fabric would look dirty with the usual settings, so the highlight is off and the
    // shadow is kept to 0.97 of the colour.
    tv.highlight = false;
    tv.shadeAmount = 0.97;
    toon(
        cr,
        [&](cairo_t* k) {
          symPath(k, hx,
                  {{0, hy - 118},
                   {70, hy - 122},
                   {112, hy - 90},
                   {118, hy - 20},
                   {130, hy + 80},
                   {wide, hy + len * 0.6},
                   {wide + 10, hy + len},
                   {wide * 0.6, hy + len + 20},
                   {wide * 0.3, hy + len + 24},
                   {0, hy + len + 24}});
        },
        withAlpha(hex("#ffffff"), 0.5), tv);
    // Dots every 26 down both sides. Their distance from the centre line grows evenly from 118 to
    // wide + 6, which for a half width of 220 is 226, roughly along the fabric's edge.
    if (str(it, "edge") == "lace")
      for (double sd : {-1.0, 1.0})
        for (double y = hy; y < hy + len; y += 26)
          fillOnly(
              cr, [&](cairo_t* k) { ellipsePath(k, hx + sd * (118 + (y - hy) / len * (wide - 112)), y, 5, 5); },
              withAlpha(g, 0.8));
    // Cuts the figure out of the group while it holds just the veil, as drawHair() does for the
    // back hair, so the veil seems to hang behind her. The comb follows after the pop because it
    // belongs in front.
    clearBody(cr, f);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    // comb on top
    toon(
        cr, [&](cairo_t* k) { roundRect(k, hx - 40, hy - 124, 80, 14, 7); }, m, t);
    for (int i = -2; i <= 2; ++i) pearl(cr, f, hx + i * 15, hy - 117, 5, hex("#fbf6ee"));
  } else if (s == "tiara" || s == "crown") {
    double hgt = s == "crown" ? 46 : 28;
    toon(
        cr,
        [&](cairo_t* k) {
          cairo_move_to(k, hx - 70, hy - 96);
          for (int i = 0; i <= 6; ++i) {
            double x = hx - 70 + i * 140.0 / 6;
            // Even peaks have the full height and odd ones 55 percent; the middle one is odd but
            // raised by 1.3. For a tiara of 28 this gives 28, 15.4 and about 20 at the centre.
            // Between the peaks the line falls back to 104 above the head's centre.
            double peak = (i % 2 == 0 ? hgt : hgt * 0.55) * (i == 3 ? 1.3 : 1);
            cairo_line_to(k, x, hy - 100 - peak);
            if (i < 6) cairo_line_to(k, x + 140.0 / 12, hy - 104);
          }
          cairo_line_to(k, hx + 70, hy - 96);
          cairo_curve_to(k, hx + 30, hy - 112, hx - 30, hy - 112, hx - 70, hy - 96);
          cairo_close_path(k);
        },
        m, t);
    for (int i = 0; i <= 6; i += 2)
      gem(cr, f, hx - 70 + i * 140.0 / 6, hy - 100 - hgt * 0.6 * (i == 3 ? 1.3 : 1), 6, g);
    gem(cr, f, hx, hy - 104 - hgt * 0.7, 9, g);
  } else if (s == "flowercrown" || s == "wreath") {
    for (int i = 0; i <= 8; ++i) {
      // From 1.08 pi to 1.92 pi, nine places over the top of the head from temple to temple. Each
      // leaf is drawn before the flower at the same place, so it shows from beneath it.
      double a = kPi * (1.08 + i * 0.105);
      double x = hx + std::cos(a) * 100, y = hy - 20 + std::sin(a) * 96;
      leaf(cr, f, x, y, 24, a + 1.2, hex("#8cc084"));
      flower(cr, f, s == "wreath" ? "small" : "rose", x, y, s == "wreath" ? 12 : 15, i % 2 ? g : m, i);
    }
  } else if (s == "headband") {
    strokeLine(
        cr, [&](cairo_t* k) { cairo_arc(k, hx, hy - 6, 104, kPi * 1.12, kPi * 1.88); }, m, f.lw * 3);
    for (int i = 0; i < 9; ++i) {
      // The pearls use the band's centre and its radius of 104, so they lie on it. They run from
      // 1.15 pi to 1.85 pi and stop short of the band's ends at 1.12 and 1.88.
      double a = kPi * (1.15 + i * 0.0875);
      pearl(cr, f, hx + std::cos(a) * 104, hy - 6 + std::sin(a) * 104, 5, g);
    }
  } else if (s == "flowerclip" || s == "bow" || s == "comb" || s == "pins") {
    double x = hx + 70, y = hy - 84;
    if (s == "flowerclip") {
      flower(cr, f, "rose", x, y, 22, g);
      flower(cr, f, "small", x + 26, y + 14, 13, m);
      leaf(cr, f, x - 6, y + 18, 24, 2.4, hex("#8cc084"));
    } else if (s == "bow") {
      for (double sd : {-1.0, 1.0})
        toon(
            cr,
            [&](cairo_t* k) {
              smoothClosed(k, {{x, y}, {x + sd * 34, y - 24}, {x + sd * 34, y + 22}});
            },
            g, t);
      toon(
          cr, [&](cairo_t* k) { ellipsePath(k, x, y, 10, 11); }, darker(g, 0.85), t);
    } else if (s == "comb") {
      toon(
          cr,
          [&](cairo_t* k) {
            cairo_save(k);
            cairo_translate(k, x, y);
            cairo_rotate(k, 0.5);
            roundRect(k, -34, -8, 68, 16, 7);
            cairo_restore(k);
          },
          m, t);
      // 0.88 and 0.48 are the cosine and sine of the comb's 0.5 radians, so the stones, 12 apart,
      // line up with the turned comb. A different angle above needs these two factors changed.
      for (int i = -2; i <= 2; ++i) gem(cr, f, x + i * 12 * 0.88, y + i * 12 * 0.48, 6, g);
    } else {
      for (int i = 0; i < 5; ++i)
        pearl(cr, f, hx - 60 + i * 30, hy - 100 - (i % 2) * 10 - (2 - std::abs(i - 2)) * 6, 7, g);
    }
  } else if (s == "fascinator") {
    double x = hx + 56, y = hy - 98;
    toon(
        cr, [&](cairo_t* k) { ellipsePath(k, x, y, 34, 14); }, g, t);
    toon(
        cr,
        [&](cairo_t* k) {
          smoothClosed(k, {{x + 10, y - 6}, {x + 50, y - 70}, {x + 60, y - 60}, {x + 20, y}});
        },
        lighter(g, 0.4), t);
    toon(
        cr, [&](cairo_t* k) { ellipsePath(k, x - 10, y - 6, 12, 10); }, m, t);
  } else {
    throw ContentError("unknown headpiece style '" + s + "'");
  }
}

// ---------------------------------------------------------------- groom garments

void drawTrousers(cairo_t* cr, const Fig& f, const json& it) {
  Col c = colour(it, "color", "#2f3442");
  std::string s = str(it, "style", "classic");
  static const char* known[] = {"classic", "tux", "striped", "slim", "wide", "suspenders", "cropped"};
  if (std::find_if(std::begin(known), std::end(known), [&](const char* k) { return s == k; }) == std::end(known))
    throw ContentError("unknown trouser style '" + s + "'");
  // Comes on top of the 12 that the legs' widths are increased by: slim trousers are 6 wider than
  // the leg, wide ones 22. Below zero in total, the leg would show at the sides.
  double extra = s == "wide" ? 10 : s == "slim" ? -6 : 0;
  Toon t = toonFor(f);
  for (double side : {-1.0, 1.0}) {
    auto p = legPts(f, side);
    auto w = legW(f);
    for (auto& x : w) x += 12 + extra;
    // Moves just the height of the last point: to 1196, a little past the ankle at 1180, so that
    // the hem meets the shoe, or up to 1150 for the cropped cut.
    p.back().y = s == "cropped" ? 1150 : 1196;
    toon(
        cr, [&](cairo_t* k) { tubePath(k, p, w); }, c, t);
    strokeLine(
        cr,
        [&](cairo_t* k) {
          cairo_move_to(k, p[0].x, p[0].y + 30);
          cairo_line_to(k, p.back().x, p.back().y - 10);
        },
        withAlpha(darker(c, 0.7), 0.6), f.lw * 0.6);
    if (s == "striped")
      for (int i = -2; i <= 2; ++i)
        strokeLine(
            cr,
            [&](cairo_t* k) {
              cairo_move_to(k, p[0].x + i * 10, p[0].y + 20);
              cairo_line_to(k, p.back().x + i * 6, p.back().y - 10);
            },
            withAlpha(lighter(c, 0.5), 0.5), f.lw * 0.5);
    if (s == "tux")
      strokeLine(
          cr,
          [&](cairo_t* k) {
            // The satin stripe runs at 0.45 of the width to the outer side, just inside the edge,
            // and narrows with the leg because the lower end uses the lower width.
            cairo_move_to(k, p[0].x + side * w[0] * 0.45, p[0].y + 20);
            cairo_line_to(k, p.back().x + side * w.back() * 0.45, p.back().y - 10);
          },
          hex("#15171c"), f.lw * 1.2);
  }
  // The hip piece goes over the tops of both legs and hides where they meet. The waistband follows
  // on top; with suspenders it is left out and the straps start at its place.
  toon(
      cr,
      [&](cairo_t* k) {
        symPath(k, 360,
                {{0, 598},
                 {40, 598},
                 {86, 598},
                 {88, 604},
                 {92, 640},
                 {94, 680},
                 {80, 720},
                 {40, 724},
                 {10, 700},
                 {0, 700}});
      },
      c, t);
  if (s != "suspenders")
    toon(
        cr, [&](cairo_t* k) { roundRect(k, 274, 596, 172, 16, 4); }, s == "tux" ? hex("#15171c") : darker(c, 0.8),
        toonFor(f, 0.6));
  if (s == "suspenders")
    for (double side : {-1.0, 1.0})
      strokeLine(
          cr,
          [&](cairo_t* k) {
            cairo_move_to(k, 360 + side * 50, 600);
            cairo_line_to(k, 360 + side * 70, 382);
          },
          colour(it, "accent", "#a33b4a"), f.lw * 2.5);
}

// Draws the two front halves of a coat. hem is the height of the lower edge, vDepth the point
// where the opening ends. Closing the path draws the straight edge from there back to the neck.
// When open, the halves stop 6 short of the centre and leave a gap of 12; otherwise they overlap
// by 12, with the viewer's right half on top.
void jacketPanels(cairo_t* cr, const Fig& f, Col c, double hem, bool open, double vDepth) {
  for (double side : {-1.0, 1.0}) {
    toon(
        cr,
        [&](cairo_t* k) {
          double s = side;
          cairo_move_to(k, 360 + s * 30, 372);
          cairo_curve_to(k, 360 + s * 60, 366, 360 + s * 100, 372, 360 + s * 118, 392);
          cairo_curve_to(k, 360 + s * 128, 404, 360 + s * 104, 440, 360 + s * 100, 470);
          cairo_curve_to(k, 360 + s * 96, 560, 360 + s * 96, 640, 360 + s * 98, hem);
          cairo_curve_to(k, 360 + s * 60, hem + 6, 360 + s * 20, hem + 6, 360 + s * (open ? 6 : -6), hem - 10);
          cairo_line_to(k, 360 + s * (open ? 6 : -6), vDepth + 10);
          cairo_line_to(k, 360 + s * 2, vDepth);
          cairo_close_path(k);
        },
        c, toonFor(f));
  }
}

// The style is checked before anything is painted. After that come sleeves, front, tails, collar
// or lapels, and buttons. The parts hanging behind the legs are not drawn here but in
// drawJacketBack(), as a picture of their own.
void drawJacket(cairo_t* cr, const Fig& f, const json& it) {
  std::string s = str(it, "style");
  static const char* known[] = {"tux", "short", "tail", "morning", "double", "frock", "nehru", "vest"};
  if (std::find_if(std::begin(known), std::end(known), [&](const char* k) { return s == k; }) == std::end(known))
    throw ContentError("unknown jacket style '" + s + "'");
  Col c = colour(it, "color", "#24262e"), lap = colour(it, "accent", "#3a3d48");
  Toon t = toonFor(f);
  bool sleeves = s != "vest";
  if (sleeves)
    for (double side : {-1.0, 1.0}) {
      auto p = armPts(f, side);
      auto w = armW(f);
      for (auto& x : w) x += 10;
      // Ends the sleeve at 55 percent of the last arm segment, y = 665.2. The shirt's sleeve ends
      // at 681.2, so about 16 of white cuff shows. The margin of 10 in width is more than the
      // shirt's 6 and covers it.
      p.back() = lerp(p[3], p[4], 0.55);
      toon(
          cr, [&](cairo_t* k) { tubePath(k, p, w); }, c, t);
      strokeLine(
          cr,
          [&](cairo_t* k) {
            V q = p.back();
            cairo_move_to(k, q.x - 16, q.y - 4);
            cairo_line_to(k, q.x + 16, q.y - 4);
          },
          withAlpha(darker(c, 0.6), 0.7), f.lw * 0.7);
    }
  double hem = s == "vest" ? 640 : s == "short" || s == "nehru" ? 690 : s == "frock" ? 800 : 700;
  // Lower point of the neck opening. The lapels end there and the buttons start 20 below, so one
  // number moves them together: 540 puts the two buttons of an ordinary jacket at y = 560 and 600.
  double v = s == "nehru" ? 390 : s == "double" ? 470 : s == "vest" ? 460 : 540;
  // Has to follow the choice of hem above, because it replaces the 700 these two styles get there.
  if (s == "tail" || s == "morning") hem = 600;  // cut away at the front, tails behind
  if (s == "vest")
    for (double side : {-1.0, 1.0})
      toon(
          cr,
          [&](cairo_t* k) {
            double sd = side;
            cairo_move_to(k, 360 + sd * 30, 380);
            cairo_curve_to(k, 360 + sd * 60, 384, 360 + sd * 86, 400, 360 + sd * 92, 440);
            cairo_curve_to(k, 360 + sd * 90, 520, 360 + sd * 88, 580, 360 + sd * 88, 630);
            cairo_line_to(k, 360 + sd * 0, 660);
            cairo_line_to(k, 360 + sd * 0, 460);
            cairo_close_path(k);
          },
          c, t);
  else
    jacketPanels(cr, f, c, hem, s != "double", v);
  if (s == "tail" || s == "morning")
    for (double side : {-1.0, 1.0})
      toon(
          cr,
          [&](cairo_t* k) {
            polyPath(k,
                     {{360 + side * 2, 560}, {360 + side * 98, 600}, {360 + side * 100, 660}, {360 + side * 70, 620}});
          },
          c, t);
  // lapels
  if (s == "nehru") {
    toon(
        cr,
        [&](cairo_t* k) {
          symPath(k, 360,
                  {{0, 376},
                   {14, 374},
                   {30, 366},
                   {34, 364},
                   {36, 372},
                   {36, 382},
                   {34, 386},
                   {20, 388},
                   {4, 390},
                   {0, 390}});
        },
        lap, toonFor(f, 0.7));
    for (int i = 0; i < 5; ++i)
      fillOnly(
          cr, [&](cairo_t* k) { ellipsePath(k, 360, 420 + i * 50, 5, 5); }, lighter(c, 0.4));
  } else if (s != "vest") {
    for (double side : {-1.0, 1.0})
      toon(
          cr,
          [&](cairo_t* k) {
            double sd = side;
            polyPath(k, {{360 + sd * 30, 374},
                         {360 + sd * 52, 386},
                         {360 + sd * 42, 420},
                         {360 + sd * 66, 432},
                         {360 + sd * 8, v},
                         {360 + sd * 4, v - 10}});
          },
          lap, toonFor(f, 0.7));
  }
  if (s == "double") {
    // Two columns of three, 24 to each side of the centre, at y = 520, 570 and 620. They have
    // fixed places and do not follow v, unlike the single row below.
    for (int i = 0; i < 3; ++i)
      for (double side : {-1.0, 1.0})
        fillOnly(
            cr, [&](cairo_t* k) { ellipsePath(k, 360 + side * 24, 520 + i * 50, 6, 6); }, lighter(c, 0.35));
  } else if (s != "nehru") {
    for (int i = 0; i < (s == "vest" ? 4 : 2); ++i)
      fillOnly(
          cr, [&](cairo_t* k) { ellipsePath(k, 360, v + 20 + i * (s == "vest" ? 44 : 40), 6, 6); },
          s == "vest" ? lap : lighter(c, 0.35));
  }
  // breast pocket line
  if (s != "vest" && s != "nehru")
    strokeLine(
        cr,
        [&](cairo_t* k) {
          cairo_move_to(k, 404, 452);
          cairo_line_to(k, 440, 448);
        },
        withAlpha(darker(c, 0.6), 0.8), f.lw * 0.8);
}

// The part of a coat seen behind the legs, from the waist down, in a darker shade because it lies
// in shadow. Lengths are set for two styles and 860 is used for whatever else arrives, the frock
// coat among them; no style is refused here.
void drawJacketBack(cairo_t* cr, const Fig& f, const json& it) {
  Col c = colour(it, "color", "#24262e");
  std::string s = str(it, "style");
  double len = s == "tail" ? 990 : s == "morning" ? 960 : 860;
  toon(
      cr,
      [&](cairo_t* k) {
        symPath(k, 360,
                {{0, 560},
                 {40, 556},
                 {96, 556},
                 {104, 580},
                 {110, 700},
                 {112, 860},
                 {106, len},
                 {80, len + 10},
                 {30, len - 10},
                 {20, len - 60},
                 {12, 700},
                 {6, 640},
                 {0, 640}});
      },
      darker(c, 0.85), toonFor(f));
}

void drawNeckwear(cairo_t* cr, const Fig& f, const json& it) {
  std::string s = str(it, "style");
  Col c = colour(it, "color", "#1d1f26"), a = colour(it, "accent", "#ffffff");
  Toon t = toonFor(f, 0.8);
  // Height of the knot, at the shirt's collar. The pieces are drawn with the knot last so that it
  // covers where they meet.
  double y = 390;
  if (s == "bow") {
    for (double sd : {-1.0, 1.0})
      toon(
          cr,
          [&](cairo_t* k) {
            smoothClosed(k, {{360, y}, {360 + sd * 34, y - 18}, {360 + sd * 36, y + 18}});
          },
          c, t);
    toon(
        cr, [&](cairo_t* k) { roundRect(k, 350, y - 10, 20, 20, 6); }, darker(c, 0.85), t);
  } else if (s == "tie" || s == "skinny" || s == "pattern") {
    double w = s == "skinny" ? 11 : 18;
    toon(
        cr,
        [&](cairo_t* k) {
          // The blade of the tie starts 12 below the knot's height, widens to w at y = 530 and
          // ends in a point at 556. The knot reaches down to 14 below that height, so it overlaps
          // the blade's start.
          polyPath(k, {{360 - w * 0.9, y + 12}, {360 + w * 0.9, y + 12}, {360 + w, 530}, {360, 556}, {360 - w, 530}});
        },
        c, t);
    toon(
        cr,
        [&](cairo_t* k) {
          polyPath(k, {{346, y - 8}, {374, y - 8}, {368, y + 14}, {352, y + 14}});
        },
        darker(c, 0.9), t);
    if (s == "pattern")
      for (int i = 0; i < 5; ++i)
        strokeLine(
            cr,
            [&](cairo_t* k) {
              // Five slanted stripes 28 apart, each 16 higher on the right. They run exactly from
              // one edge to the other at the tie's full width, with no clip to trim them.
              cairo_move_to(k, 360 - w, y + 40 + i * 28);
              cairo_line_to(k, 360 + w, y + 24 + i * 28);
            },
            a, f.lw);
  } else if (s == "ascot") {
    toon(
        cr,
        [&](cairo_t* k) {
          smoothClosed(k, {{340, y - 6}, {380, y - 6}, {392, y + 50}, {360, y + 80}, {328, y + 50}});
        },
        c, t);
    fillOnly(
        cr, [&](cairo_t* k) { ellipsePath(k, 360, y + 26, 5, 5); }, a);
  } else if (s == "bolo") {
    strokeLine(
        cr,
        [&](cairo_t* k) {
          cairo_move_to(k, 352, y);
          cairo_line_to(k, 352, 500);
          cairo_move_to(k, 368, y);
          cairo_line_to(k, 368, 500);
        },
        c, f.lw);
    toon(
        cr, [&](cairo_t* k) { ellipsePath(k, 360, y + 20, 14, 12); }, a, t);
  } else {
    throw ContentError("unknown neckwear style '" + s + "'");
  }
}

void drawPocketSquare(cairo_t* cr, const Fig& f, const json& it) {
  // Falls back in two steps: the "square" colour, then the neckwear's own "color", then white. The
  // shape that follows stands on the line of the breast pocket in drawJacket().
  Col c = colour(it, "square", str(it, "color", "#ffffff"));
  toon(
      cr,
      [&](cairo_t* k) {
        polyPath(k, {{406, 452}, {412, 430}, {420, 444}, {428, 426}, {434, 444}, {440, 432}, {440, 450}});
      },
      c, toonFor(f, 0.6));
}

void drawBoutonniere(cairo_t* cr, const Fig& f, const json& it) {
  std::string s = str(it, "style");
  Col c = colour(it, "color", "#ffffff");
  // On the viewer's left side of the chest, across from the breast pocket, so it can be worn with
  // a pocket square. The two leaves are drawn before the style is looked up, so an unknown style
  // throws with them already on the picture.
  double x = 306, y = 440;
  leaf(cr, f, x, y + 6, 28, 2.2, hex("#8cc084"));
  leaf(cr, f, x, y + 6, 24, 0.9, hex("#7fb377"));
  std::map<std::string, std::string> kinds{{"rose", "rose"},   {"peony", "peony"},         {"daisy", "daisy"},
                                           {"lily", "lily"},   {"lavender", "lavender"},   {"orchid", "orchid"},
                                           {"sprig", "small"}, {"sunflower", "sunflower"}, {"tulip", "tulip"}};
  auto k = kinds.find(s);
  if (k == kinds.end()) throw ContentError("unknown boutonniere style '" + s + "'");
  flower(cr, f, k->second, x, y - 4, k->second == "lavender" ? 16 : 17, c);
}

using Painter = void (*)(cairo_t*, const Fig&, const json&);
// The table from layer name to painter, built on first use. The dress, skirt and top are missing
// on purpose of shape: they need a seed or fixed waist heights in addition to the three common
// arguments, and drawLayer() handles them itself. A new simple layer needs just its row here.
const std::map<std::string, Painter>& painters() {
  static const std::map<std::string, Painter> m{{"hair", drawHair},
                                                {"shoes", drawShoes},
                                                {"bouquet", drawBouquet},
                                                {"purse", drawPurse},
                                                {"gloves", drawGloves},
                                                {"belt", drawBelt},
                                                {"earrings", drawEarrings},
                                                {"necklace", drawNecklace},
                                                {"headpiece", drawHeadpiece},
                                                {"trousers", drawTrousers},
                                                {"jacket", drawJacket},
                                                {"neckwear", drawNeckwear},
                                                {"boutonniere", drawBoutonniere}};
  return m;
}

}  // namespace

// Accepts exactly the names drawLayer() can draw: the table and the three special layers. It lets
// a definition be checked without a canvas. A new special case in drawLayer() has to be added here
// too.
bool layerKnown(const std::string& layer) {
  return painters().count(layer) || layer == "dress" || layer == "skirt" || layer == "top";
}

// Draws one item onto the current target in figure coordinates, without clearing what is there.
// Errors come out as ContentError, sometimes after part of the item has been drawn, so a picture
// that threw should be discarded.
void drawLayer(cairo_t* cr, const Fig& f, const std::string& layer, const json& item) {
  // A seed from the item's own text, so scattered decorations never move between builds.
  uint64_t seed = 1469598103934665603ull;
  // Mixes in one byte at a time, and the multiplication makes the order count. Overflow is
  // harmless as the type is unsigned and wraps. The cast keeps bytes above 127 from being extended
  // to negative values. Since the whole text goes in, changing even a colour moves the scattered
  // decorations of that item.
  for (char ch : item.dump()) seed = (seed ^ (unsigned char)ch) * 1099511628211ull;
  if (layer == "dress") return drawDress(cr, f, item, seed);
  if (layer == "skirt") {
    // A separate skirt has its waist at 572, 12 lower than a dress, and gets a waistband over its
    // upper edge. Its styles are those of skirtShape(), so the dress names "highlow" and "tiered"
    // are refused here.
    drawSkirt(cr, f, str(item, "style"), colour(item, "color", "#ffffff"), colour(item, "accent", "#f2c9d2"),
              str(item, "decor", "none"), 572, seed);
    toon(
        cr,
        [&](cairo_t* k) {
          symPath(k, 360,
                  {{0, 566},
                   {30, 566},
                   {56, 566},
                   {60, 568},
                   {62, 576},
                   {62, 584},
                   {58, 586},
                   {30, 586},
                   {10, 586},
                   {0, 586}});
        },
        darker(colour(item, "color", "#ffffff"), 0.92), toonFor(f));
    return;
  }
  if (layer == "top") {
    // The item's style is the neckline. The top ends at 590, below the skirt's waistband, so the
    // two overlap whichever is drawn first. Of the decorations, the bodice knows "sparkle" and
    // "lace"; other names have no effect on a top.
    drawBodice(cr, f, str(item, "style"), colour(item, "color", "#ffffff"), colour(item, "accent", "#f2c9d2"),
               str(item, "decor", "none"), 590);
    return;
  }
  auto it = painters().find(layer);
  if (it == painters().end()) throw ContentError("unknown layer '" + layer + "'");
  it->second(cr, f, item);
}

// True for skirts whose hem is at 1230 or lower, where the shoes are; "tiered" counts because it
// is built on the A-line. "highlow" does not, since its front ends at 810. A new floor-length
// style has to be entered here by hand, in both lists if a dress and a skirt can have it.
bool coversShoes(const std::string& layer, const json& item) {
  if (layer == "dress") {
    std::string s = str(item, "skirt");
    return s == "ballgown" || s == "aline" || s == "mermaid" || s == "sheath" || s == "tiered" || s == "tulle";
  }
  if (layer == "skirt") {
    std::string s = str(item, "style");
    return s == "ballgown" || s == "aline" || s == "mermaid" || s == "sheath" || s == "tulle";
  }
  return false;
}

// Tells whether an item needs the second picture of drawExtra(). For jackets the style decides.
// For neckwear the mere presence of "square" does, whatever its value, so a definition without a
// pocket square has to leave the key out.
bool hasExtra(const std::string& layer, const json& item) {
  if (layer == "jacket") {
    std::string s = str(item, "style");
    return s == "tail" || s == "morning" || s == "frock";
  }
  if (layer == "neckwear") return item.contains("square");
  return false;
}

// Does not ask hasExtra() itself: it draws the back of any jacket and a square for any neckwear,
// in the fallback colour if none is given. The caller has to ask first; other layers throw.
void drawExtra(cairo_t* cr, const Fig& f, const std::string& layer, const json& item) {
  if (layer == "jacket") return drawJacketBack(cr, f, item);
  if (layer == "neckwear") return drawPocketSquare(cr, f, item);
  throw ContentError("layer '" + layer + "' has no second picture");
}

}  // namespace art
