/*
 * Turns catalogue definitions into registered pictures and finished records, both collected in
 * Content. buildCatalogues puts mirrors last and passes a definition to the builder for its kind.
 * The dress-up, makeup and nail builders read categories through readCategories, take picture
 * positions from layoutOf, and number buttons separately by category and item. Pictures hold
 * drawing closures that run later, so builders try item drawings with dryRun first and report
 * errors through Ctx with the record and entry. Records, layout data and previews are appended as
 * the builders go, and checkReferences is meant for the filled Content afterwards.
 */
#include "catalogues.h"

#include "makeup.h"
#include "nails.h"
#include "ring.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace art {

namespace {

// Side of an item button in pixels. iconPic sizes both the tile and the fitted drawing from it:
// with a margin of 16 on every side the drawing gets 150 - 32 = 118 pixels.
constexpr int kIcon = 150;

// Carries the place in the definitions that an error message should name. Builders copy and extend
// the text as they go deeper, from record to category to item, so a failure reads like "record,
// category 2 (name), item 5: reason".
struct Ctx {
  std::string where;
  // Being [[noreturn]], this lets callers such as need and figKind end a failing branch here
  // without returning a dummy value.
  [[noreturn]] void fail(const std::string& msg) const { throw ContentError(where + ": " + msg); }
};

// The result is a reference into j, so j has to outlive it. A value that is not an object is
// reported as a missing field too, which keeps j[key] from being applied to a list or a number.
const json& need(const Ctx& c, const json& j, const char* key) {
  if (!j.is_object() || !j.contains(key)) c.fail(std::string("missing field '") + key + "'");
  return j[key];
}
// Only values parsed as integers pass. A number written as 8.0 is held as floating point by the
// JSON library and is refused, so counts and positions cannot be silently rounded.
int needInt(const Ctx& c, const json& j, const char* key) {
  const json& v = need(c, j, key);
  if (!v.is_number_integer()) c.fail(std::string("field '") + key + "' must be a whole number");
  return v.get<int>();
}
std::string needStr(const Ctx& c, const json& j, const char* key) {
  const json& v = need(c, j, key);
  if (!v.is_string()) c.fail(std::string("field '") + key + "' must be a string");
  return v.get<std::string>();
}

// Draw once on a tiny surface so that a bad style or colour is reported here, with its
// record and entry, and not later from a drawing thread.
void dryRun(const Ctx& c, const std::function<void(cairo_t*)>& draw) {
  // The surface size does not matter, because the closure runs all its style and colour checks
  // whatever is visible. Cairo objects are released on both the normal and the ContentError path,
  // and the caught text is thrown again behind the item's own location. Other exception types are
  // not caught here.
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
  cairo_t* cr = cairo_create(s);
  try {
    draw(cr);
  } catch (const ContentError& e) {
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    c.fail(e.what());
  }
  cairo_destroy(cr);
  cairo_surface_destroy(s);
}

// Tests the optional before dereferencing it; an unknown name leaves through fail, so nothing has
// to be returned after it.
Fig::Kind figKind(const Ctx& c, const std::string& s) {
  if (auto k = figureKind(s)) return *k;
  c.fail("unknown figure '" + s + "' (bride, bridesmaid or groom)");
}

// Draws the rounded background of an item button. The outline is inset by 4 pixels so that its
// 5-pixel line stays within the given rectangle, and a pale spot in the middle lifts the item off
// the pink.
void tile(cairo_t* cr, double x, double y, double w, double h) {
  Toon t;
  t.line = 5;
  t.shade = {0, 6};
  t.highlight = false;
  toonInk(
      cr, [&](cairo_t* k) { roundRect(k, x + 4, y + 4, w - 8, h - 8, 26); }, hex("#fbe3ec"), hex("#e29ab5"), t);
  softSpot(cr, x + w / 2, y + h / 2, w * 0.4, h * 0.4, withAlpha(hex("#fff6fa"), 0.9));
}

// Where a burst shows an item best: the middle of what it covers, as big as the item (figure
// frame pixels, y up, and the burst's scale).
json burstPlace(const std::function<void(cairo_t*)>& draw) {
  constexpr int k = 4;  // a quarter of the frame is close enough for a burst
  // The item is measured by really drawing it. Width, height and the drawing scale are all divided
  // by the same k, so the whole canvas fits and bounds found here convert back to canvas pixels by
  // multiplying by k.
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kCanvasW / k, kCanvasH / k);
  cairo_t* cr = cairo_create(s);
  cairo_scale(cr, 1.0 / k, 1.0 / k);
  draw(cr);
  cairo_destroy(cr);
  // Cairo may hold drawing back, so the surface is flushed after the context is gone and before
  // its pixels are examined for bounds.
  cairo_surface_flush(s);
  const Box b = visibleBounds(s);
  cairo_surface_destroy(s);
  // Nothing visible was drawn, so there is no middle to compute. The burst then sits at the canvas
  // centre with scale 1.
  if (b.empty()) return json::array({kCanvasW / 2, kCanvasH / 2, 1.0});
  const double w = (b.x1 - b.x0) * k, h = (b.y1 - b.y0) * k;
  // The scale follows the side of a square with the same area as the bounds. An item 450 by 200
  // has the area of a 300 square and gives 1.0; one 600 by 600 would give 2.0 and is held at 1.6;
  // one 90 by 90 would give 0.3 and is raised to 0.6.
  const double scale = std::clamp(std::sqrt(w * h) / 300, 0.6, 1.6);
  // Drawing coordinates grow downwards, while the stored place grows upwards, so y is taken from
  // kCanvasH. The scale is rounded to two decimals to keep the written number short.
  return json::array({(b.x0 + b.x1) * k / 2, kCanvasH - (b.y0 + b.y1) * k / 2, std::round(scale * 100) / 100});
}

// The categories of a record laid out as Decals and Defaults.
struct Layout {
  // decals starts with an extra 0 and therefore has one entry more than there are categories:
  // entry c + 1 is the number of pictures in category c. defaults and start have one entry per
  // category.
  std::vector<int> decals{0}, defaults;
  std::vector<int> start;  // first picture of each category
};

// Face-frame regions that show a face item best on its button.
Box faceCrop(const std::string& layer) {
  if (layer == "earrings") return {40, 420, 680, 860};
  if (layer == "necklace") return {150, 760, 570, 1180};
  if (layer == "headpiece") return {80, 30, 640, 720};
  return {20, 40, 700, 1060};
}

// A category as the builders use it. When hasDefault is set the last element of items is the
// default look, and code that walks items has to treat it apart from the offered ones, because it
// gets a picture but no button.
struct Category {
  std::string name, layer;
  std::vector<json> items;  // the offered items, then the default look (if any)
  bool hasDefault = false;
  json raw;
};

// Reads and checks the "categories" list shared by the dress-up, makeup and nail records. The
// known callback decides which layer names are allowed, so the same reader serves different
// painters. It also reads the categories of another record when pictures are derived from it, in
// which case categoryNo must be that record's own number.
std::vector<Category> readCategories(const Ctx& rc, const json& def, int categoryNo,
                                     bool (*known)(const std::string&)) {
  std::vector<Category> out;
  const json& cats = need(rc, def, "categories");
  if (!cats.is_array() || cats.empty()) rc.fail("'categories' must be a non-empty list");
  for (size_t c = 0; c < cats.size(); ++c) {
    Category cat;
    // The whole definition is kept because the builders look up their own options in it later,
    // such as "burstAtItem", "paint", "brush" or "bottle".
    cat.raw = cats[c];
    Ctx cc{rc.where + ", category " + std::to_string(c)};
    cat.name = needStr(cc, cats[c], "name");
    cc.where += " (" + cat.name + ")";
    cat.layer = needStr(cc, cats[c], "layer");
    if (!known(cat.layer)) cc.fail("unknown layer '" + cat.layer + "'");
    const json& items = need(cc, cats[c], "items");
    if (!items.is_array()) cc.fail("'items' must be a list");
    // Buttons are numbered c * N + k, which has neither gaps nor overlaps only if every category
    // offers the same number of items. The default look is added after this check and does not
    // count towards N.
    if ((int)items.size() != categoryNo)
      cc.fail("has " + std::to_string(items.size()) + " items, but CategoryNo is " + std::to_string(categoryNo) +
              " (every category offers exactly CategoryNo items)");
    for (auto& i : items) cat.items.push_back(i);
    if (cats[c].contains("default")) {
      cat.hasDefault = true;
      cat.items.push_back(cats[c]["default"]);
    }
    out.push_back(cat);
  }
  return out;
}

// Lays the categories end to end, default looks included. With 8 offered items, a first category
// with a default and a second without one, decals becomes {0, 9, 8}, defaults {1, 0} and start {0,
// 9}.
Layout layoutOf(const std::vector<Category>& cats) {
  Layout l;
  int at = 0;
  for (auto& c : cats) {
    l.start.push_back(at);
    l.decals.push_back((int)c.items.size());
    l.defaults.push_back(c.hasDefault ? 1 : 0);
    at += (int)c.items.size();
  }
  return l;
}

// Names entry k of category c for error messages. The last entry of a category with a default is
// called the default look, since its number would exceed the items listed in the definition.
Ctx itemCtx(const Ctx& rc, size_t c, const Category& cat, size_t k) {
  bool isDefault = cat.hasDefault && k + 1 == cat.items.size();
  return {rc.where + ", category " + std::to_string(c) + " (" + cat.name + "), " +
          (isDefault ? std::string("default look") : "item " + std::to_string(k))};
}

// Joins folder, optional subfolder and number into a picture path. The same text serves as the
// picture's registered path and as the reference stored in the record, which is what makes
// checkReferences succeed.
std::string P(const std::string& folder, const std::string& sub, size_t i) {
  return folder + (sub.empty() ? "" : "/" + sub) + "/" + std::to_string(i);
}

// Makes a picture that keeps the given frame and leaves the pivot at its preset value. The closure
// is moved in and runs later, so it must own whatever it uses.
Pic layered(const std::string& path, int w, int h, std::function<void(cairo_t*)> draw) {
  Pic p;
  p.path = path;
  p.w = w;
  p.h = h;
  p.draw = std::move(draw);
  return p;
}

// Round category button, 130 pixels wide, with the example item fitted into an 86-pixel square
// starting 22 pixels from the edge. fw and fh are the frame the closure draws in, which differs
// between the full canvas, the ring frame and the small stones. The capture by value copies draw
// and crop, because the picture is painted after this call has returned.
Pic categoryButton(const std::string& path, std::function<void(cairo_t*)> draw, int fw, int fh, Box crop = {}) {
  Pic p;
  p.path = path;
  p.w = p.h = 130;
  p.pivot = Pivot::Centre;
  p.draw = [=](cairo_t* cr) {
    Toon t;
    t.line = 5;
    t.shade = {0, 7};
    toonInk(
        cr, [](cairo_t* k) { ellipsePath(k, 65, 65, 60, 60); }, hex("#fde4ec"), hex("#d48aa6"), t);
    drawFitted(cr, draw, fw, fh, 22, 22, 86, 86, crop);
  };
  return p;
}

bool faceLayer(const std::string& l) { return l == "hair" || l == "earrings" || l == "necklace" || l == "headpiece"; }

// ---------------------------------------------------------------- dress-up records

void buildDressup(const std::string& name, const json& def, const std::map<std::string, json>& defs, Content& out) {
  // Builds a figure's record in two numberings that must not be mixed. ModifiableImages uses
  // L.start[c] + k and includes default looks; the button lists use c * N + k and leave them out.
  // With N = 8 and a default in category 0, the first item of category 1 is picture 9 but button
  // 8.
  Ctx rc{name};
  int N = needInt(rc, def, "categoryNo");
  if (N <= 0) rc.fail("CategoryNo must be positive");
  std::string folder = needStr(rc, def, "folder");
  Fig fig = figure(figKind(rc, needStr(rc, def, "figure")));
  auto cats = readCategories(rc, def, N, layerKnown);
  Layout L = layoutOf(cats);
  json rec;
  rec["ModifiableImages"] = json::array();
  rec["SecondaryButtonImages"] = json::array();
  rec["MainButtonImages"] = json::array();
  json covers = json::object();
  json bursts = json::object();

  // Face items are shown on the head with the figure's own default hair, like in the game.
  json hair;
  // readCategories puts the default last, so back() is the default hair. If several hair
  // categories had one, the last would win; with none, hair stays null and heads are drawn bald.
  for (auto& c : cats)
    if (c.layer == "hair" && c.hasDefault) hair = c.items.back();
  // Returns a closure holding its own copies of figure, hair and item. The order inside is body,
  // default hair, then the item, so that earrings or a headpiece lie over the hair; a hair item
  // replaces the default instead of being drawn on top of it.
  auto onHead = [fig, hair](const std::string& layer, const json& item) {
    return [fig, hair, layer, item](cairo_t* cr) {
      Fig f = faceView(cr, fig);
      drawBody(cr, f);
      if (layer != "hair" && !hair.is_null()) drawLayer(cr, f, "hair", hair);
      drawLayer(cr, f, layer, item);
    };
  };
  for (size_t c = 0; c < cats.size(); ++c) {
    const Category& cat = cats[c];
    // Items of very different size and place (a mini skirt, a ballgown) get a burst each.
    const json perItemField = cat.raw.value("burstAtItem", json(false));
    // The value is fetched as raw JSON and its type tested here so that a wrong type is reported
    // with the category's name.
    if (!perItemField.is_boolean())
      Ctx{rc.where + ", category " + std::to_string(c) + " (" + cat.name + ")"}.fail(
          "field 'burstAtItem' must be true or false");
    const bool perItem = perItemField.get<bool>();
    for (size_t k = 0; k < cat.items.size(); ++k) {
      Ctx ic = itemCtx(rc, c, cat, k);
      json item = cat.items[k];
      std::string layer = cat.layer;
      // Captured by value: the same closure is used at once for the dry run and the burst
      // measurement, and again later when the picture is rendered, after item and layer have gone
      // out of scope.
      auto draw = [fig, layer, item](cairo_t* cr) { drawLayer(cr, fig, layer, item); };
      dryRun(ic, draw);
      std::string path = P(folder, "", L.start[c] + k);
      out.pics.add(layered(path, kCanvasW, kCanvasH, draw));
      rec["ModifiableImages"].push_back(path);
      // Default looks keep their place in ModifiableImages, but everything below this point,
      // covers, bursts and buttons, exists for offered items only.
      bool offered = !(cat.hasDefault && k + 1 == cat.items.size());
      // covers is keyed by the category number as text, and the first push_back turns the fresh
      // null entry into a list. Categories in which no item hides the shoes have no key at all.
      if (offered && coversShoes(layer, item)) covers[std::to_string(c)].push_back((int)k);
      if (!offered) continue;
      if (perItem) bursts[std::to_string(c)].push_back(burstPlace(draw));
      std::string icon = P(folder, "Buttons", c * N + k);
      if (faceLayer(layer)) {
        out.pics.add(iconPic(icon, onHead(layer, item), kCanvasW, kCanvasH, faceCrop(layer)));
      } else {
        out.pics.add(iconPic(icon, draw, kCanvasW, kCanvasH));
      }
      // Both button lists grow together, so an index means the same item in either. The empty
      // string says that a dress-up item has no main button picture.
      rec["SecondaryButtonImages"].push_back(icon);
      rec["MainButtonImages"].push_back("");
    }
    // the category button shows the first item
    json first = cat.items[0];
    // Reading item 0 for the category button relies on N having been checked as positive, together
    // with readCategories insisting on exactly N items.
    std::string layer = cat.layer;
    if (faceLayer(layer))
      out.pics.add(
          categoryButton(P(folder, "Categories", c), onHead(layer, first), kCanvasW, kCanvasH, faceCrop(layer)));
    else
      out.pics.add(categoryButton(
          P(folder, "Categories", c), [fig, layer, first](cairo_t* cr) { drawLayer(cr, fig, layer, first); }, kCanvasW,
          kCanvasH));
  }

  // the figure itself, for the scene
  out.pics.add(layered(needStr(rc, def, "body"), kCanvasW, kCanvasH, [fig](cairo_t* cr) { drawBody(cr, fig); }));

  // AdditionalImages
  json add = json::array();
  // The extra pictures are optional for a dress-up record; without the field the record gets an
  // empty AdditionalImages list.
  if (def.contains("additional")) {
    const json& a = def["additional"];
    std::string kind = needStr(rc, a, "kind");
    if (kind == "makeup") {
      // dress-up-size pictures of the makeup items, laid out like the makeup record
      std::string of = needStr(rc, a, "of");
      auto it = defs.find(of);
      if (it == defs.end()) rc.fail("AdditionalImages: no record '" + of + "' to take the makeup from");
      Ctx mc{of};
      int MN = needInt(mc, it->second, "categoryNo");
      auto mcats = readCategories(mc, it->second, MN, makeupKnown);
      std::string sub = needStr(rc, a, "folder");
      // Runs on across categories and counts default looks, so picture i here matches entry i of
      // the makeup record's own ModifiableImages. The items are drawn with this record's figure
      // and without faceView, and therefore at figure size.
      size_t i = 0;
      for (size_t c = 0; c < mcats.size(); ++c)
        for (size_t k = 0; k < mcats[c].items.size(); ++k, ++i) {
          json item = mcats[c].items[k];
          std::string layer = mcats[c].layer;
          auto draw = [fig, layer, item](cairo_t* cr) { drawMakeup(cr, fig, layer, item); };
          dryRun(itemCtx(mc, c, mcats[c], k), draw);
          std::string path = sub + "/" + std::to_string(i);
          out.pics.add(layered(path, kCanvasW, kCanvasH, draw));
          add.push_back(path);
        }
    } else if (kind == "extras") {
      // second layers of some items at fixed positions: item k of a category at `at` + k
      const json& slots = need(rc, a, "slots");
      int size = needInt(rc, a, "size");
      // The list has a fixed size given by the definition. Entries that receive no second layer
      // stay empty strings, so the positions of the others never shift. owner remembers which
      // category claimed a position, with -1 for free.
      std::vector<std::string> list((size_t)size);
      std::vector<int> owner((size_t)size, -1);
      for (auto& s : slots) {
        int c = needInt(rc, s, "category"), at = needInt(rc, s, "at");
        if (c < 0 || c >= (int)cats.size()) rc.fail("AdditionalImages: no category " + std::to_string(c));
        const Category& cat = cats[(size_t)c];
        // Only the N offered items take part; a default look has no slot here.
        for (int k = 0; k < N; ++k) {
          int pos = at + k;
          Ctx ic = itemCtx(rc, (size_t)c, cat, (size_t)k);
          if (pos >= size)
            ic.fail("second layer would go to AdditionalImages[" + std::to_string(pos) + "], past its " +
                    std::to_string(size) + " entries");
          if (owner[(size_t)pos] != -1)
            ic.fail("second layer at AdditionalImages[" + std::to_string(pos) + "] overlaps category " +
                    std::to_string(owner[(size_t)pos]));
          // A position is claimed even if its item turns out to have no second layer. A category
          // at 8 with N = 8 therefore reserves 8 to 15, and another category starting at 12 is
          // refused whatever its items are.
          owner[(size_t)pos] = c;
          const json& item = cat.items[(size_t)k];
          if (!hasExtra(cat.layer, item)) continue;
          std::string layer = cat.layer;
          auto draw = [fig, layer, item](cairo_t* cr) { drawExtra(cr, fig, layer, item); };
          dryRun(ic, draw);
          std::string path = folder + "/Extra/" + std::to_string(pos);
          out.pics.add(layered(path, kCanvasW, kCanvasH, draw));
          list[(size_t)pos] = path;
        }
      }
      for (auto& s : list) add.push_back(s);
    } else {
      rc.fail("AdditionalImages: unknown kind '" + kind + "'");
    }
  }
  rec["AdditionalImages"] = add;
  rec["CategoryNo"] = N;
  rec["Decals"] = L.decals;
  rec["Defaults"] = L.defaults;
  out.records.push_back({name, rec});
  // These two go to the shared layout under the record's name rather than into the record itself.
  out.layout["coversShoes"][name] = covers;
  out.layout["burstPlaces"][name] = bursts;

  // outfits for the contact sheet preview: defaults, then a few fixed combinations
  json pv;
  pv["figure"] = needStr(rc, def, "figure");
  pv["categories"] = json::array();
  // Previews keep the raw items, with the default still last and a flag telling whether there is
  // one, so their reader has to use that flag to separate it.
  for (auto& c : cats) pv["categories"].push_back({{"layer", c.layer}, {"items", c.items}, {"default", c.hasDefault}});
  out.previews.push_back({name, pv});
}

// ---------------------------------------------------------------- makeup record

void buildMakeup(const std::string& name, const json& def, const std::map<std::string, json>& defs, Content& out) {
  // Builds the makeup record with the same two numberings as buildDressup. Makeup is painted in
  // the face view, while the makeup copies made for a dress-up record use the plain figure view. A
  // category marked "paint" also needs a "brush" name and gets a brush picture in MainButtonImages
  // for each offered item; other categories store empty strings there so the indices stay aligned.
  Ctx rc{name};
  int N = needInt(rc, def, "categoryNo");
  std::string folder = needStr(rc, def, "folder");
  Fig fig = figure(Fig::Bride);
  auto cats = readCategories(rc, def, N, makeupKnown);
  Layout L = layoutOf(cats);
  json rec;
  rec["ModifiableImages"] = json::array();
  rec["SecondaryButtonImages"] = json::array();
  rec["MainButtonImages"] = json::array();
  int paintedWithDefault = 0, paintedWithout = 0;
  for (size_t c = 0; c < cats.size(); ++c) {
    const Category& cat = cats[c];
    Ctx cc{rc.where + ", category " + std::to_string(c) + " (" + cat.name + ")"};
    bool paint = cat.raw.value("paint", false);
    std::string brush = paint ? needStr(cc, cat.raw, "brush") : "";
    // Counts brush categories by whether they own a default look. The check after the loop needs
    // at least one with a default and at least two without.
    if (paint) (cat.hasDefault ? paintedWithDefault : paintedWithout)++;
    for (size_t k = 0; k < cat.items.size(); ++k) {
      Ctx ic = itemCtx(rc, c, cat, k);
      json item = cat.items[k];
      std::string layer = cat.layer;
      // faceView changes the context's matrix and returns an adjusted figure. The makeup has to be
      // painted with that returned copy, not with the captured one, or line widths would not suit
      // the enlargement.
      auto draw = [fig, layer, item](cairo_t* cr) {
        Fig f = faceView(cr, fig);
        drawMakeup(cr, f, layer, item);
      };
      dryRun(ic, draw);
      std::string path = P(folder, "", L.start[c] + k);
      Pic p = layered(path, kCanvasW, kCanvasH, draw);
      p.whole = paint;  // painted with brushes: the whole canvas, one texture pixel per canvas pixel
      out.pics.add(p);
      rec["ModifiableImages"].push_back(path);
      if (cat.hasDefault && k + 1 == cat.items.size()) continue;
      std::string icon = P(folder, "Buttons", c * N + k);
      out.pics.add(iconPic(
          icon,
          [fig, layer, item](cairo_t* cr) {
            Fig f = faceView(cr, fig);
            drawBody(cr, f);
            drawMakeup(cr, f, layer, item);
          },
          kCanvasW, kCanvasH, makeupCrop(layer)));
      rec["SecondaryButtonImages"].push_back(icon);
      if (paint) {
        std::string tp = P(folder, "Brushes", c * N + k);
        Col col = colour(item, "color", "#e88aa8");
        Pic t = layered(tp, kBrushW, kBrushH, [brush, col](cairo_t* cr) { drawBrush(cr, brush, col); });
        // The brush picture has its own style name and colour, so it gets its own dry run before
        // it is registered.
        dryRun(ic, t.draw);
        out.pics.add(t);
        rec["MainButtonImages"].push_back(tp);
      } else {
        rec["MainButtonImages"].push_back("");
      }
    }
    json first = cat.items[0];
    std::string layer = cat.layer;
    out.pics.add(categoryButton(
        P(folder, "Categories", c),
        [fig, layer, first](cairo_t* cr) {
          Fig f = faceView(cr, fig);
          drawBody(cr, f);
          drawMakeup(cr, f, layer, first);
        },
        kCanvasW, kCanvasH, makeupCrop(layer)));
  }
  // Both remover modes must be reachable: painting a default look back, and wiping to nothing.
  if (paintedWithDefault < 1) rc.fail("no brush category has a default look (the remover could never paint one back)");
  if (paintedWithout < 2) rc.fail("fewer than two brush categories without a default look");

  out.pics.add(layered(needStr(rc, def, "face"), kCanvasW, kCanvasH, [fig](cairo_t* cr) {
    Fig f = faceView(cr, fig);
    drawBody(cr, f);
  }));

  // AdditionalImages: face-size pictures of the bride's dress-up items, laid out like her record
  json add = json::array();
  // Unlike in a dress-up record, this field is required here.
  const json& a = need(rc, def, "additional");
  std::string of = needStr(rc, a, "of");
  auto it = defs.find(of);
  if (it == defs.end()) rc.fail("AdditionalImages: no record '" + of + "'");
  Ctx dc{of};
  int DN = needInt(dc, it->second, "categoryNo");
  auto dcats = readCategories(dc, it->second, DN, layerKnown);
  // Numbers of the categories that are visible in the face view. The others still take up entries,
  // so this set changes which pictures exist but never where they are stored.
  std::set<int> shown;
  for (auto& v : need(rc, a, "categories")) shown.insert(v.get<int>());
  std::string sub = needStr(rc, a, "folder");
  Fig bride = figure(Fig::Bride);
  size_t i = 0;
  for (size_t c = 0; c < dcats.size(); ++c)
    for (size_t k = 0; k < dcats[c].items.size(); ++k, ++i) {
      // i advances for hidden categories as well. If category 0 has 9 pictures and is not shown,
      // entries 0 to 8 are empty strings and the first picture of category 1 is still at 9, the
      // index it has in the dress-up record.
      if (!shown.count((int)c)) {
        add.push_back("");
        continue;
      }
      json item = dcats[c].items[k];
      std::string layer = dcats[c].layer;
      auto draw = [bride, layer, item](cairo_t* cr) {
        Fig f = faceView(cr, bride);
        drawLayer(cr, f, layer, item);
      };
      dryRun(itemCtx(dc, c, dcats[c], k), draw);
      std::string path = sub + "/" + std::to_string(i);
      out.pics.add(layered(path, kCanvasW, kCanvasH, draw));
      add.push_back(path);
    }
  rec["AdditionalImages"] = add;
  rec["CategoryNo"] = N;
  rec["Decals"] = L.decals;
  rec["Defaults"] = L.defaults;
  out.records.push_back({name, rec});
  json pv{{"kind", "makeup"}, {"categories", json::array()}};
  for (auto& c : cats) pv["categories"].push_back({{"layer", c.layer}, {"items", c.items}, {"default", c.hasDefault}});
  out.previews.push_back({name, pv});
}

// ---------------------------------------------------------------- nails

void buildNails(const std::string& name, const json& def, Content& out) {
  // Builds the nail record. Its layers are painted straight on the hand, so no figure is involved,
  // and the button pictures draw the hand first and the polish over it. Besides the record it
  // fills layout["nails"] with a square for each nail.
  Ctx rc{name};
  int N = needInt(rc, def, "categoryNo");
  std::string folder = needStr(rc, def, "folder");
  auto cats = readCategories(rc, def, N, nailLayerKnown);
  Layout L = layoutOf(cats);
  json rec;
  rec["ModifiableImages"] = json::array();
  rec["SecondaryButtonImages"] = json::array();
  // One list holds two halves: dragged brushes first, standing bottles 24 entries later. Since
  // categories x CategoryNo must be 24, the list has 48 entries and at + 24 stays inside it. Items
  // of categories without "bottle" leave both of their entries empty.
  std::vector<std::string> bottles(cats.size() * N * 2);
  if ((int)cats.size() * N != 24)
    rc.fail("the static bottles sit 24 entries after the dragged ones: categories x CategoryNo must be 24");
  for (size_t c = 0; c < cats.size(); ++c) {
    const Category& cat = cats[c];
    bool withBottle = cat.raw.value("bottle", false);
    for (size_t k = 0; k < cat.items.size(); ++k) {
      Ctx ic = itemCtx(rc, c, cat, k);
      json item = cat.items[k];
      std::string layer = cat.layer;
      auto draw = [layer, item](cairo_t* cr) { drawPolish(cr, layer, item); };
      dryRun(ic, draw);
      std::string path = P(folder, "", L.start[c] + k);
      Pic p = layered(path, kCanvasW, kCanvasH, draw);
      p.whole = true;  // every nail picture is a layer of the whole hand
      out.pics.add(p);
      rec["ModifiableImages"].push_back(path);
      if (cat.hasDefault && k + 1 == cat.items.size()) continue;
      std::string icon = P(folder, "Buttons", c * N + k);
      out.pics.add(iconPic(icon,
                           [layer, item](cairo_t* cr) {
                             drawHand(cr);
                             drawPolish(cr, layer, item);
                           },
                           kCanvasW, kCanvasH, {320, 330, 590, 600}));
      rec["SecondaryButtonImages"].push_back(icon);
      if (withBottle) {
        Col col = colour(item, "color", "#e85a86");
        size_t at = c * N + k;
        // Item 3 of category 1 with N = 8 has at = 11: its brush goes to entry 11 and its bottle
        // to entry 35, yet both files carry the number 11 in their own folders.
        bottles[at] = P(folder, "Bottles/Brush", at);
        bottles[at + 24] = P(folder, "Bottles/Bottle", at);
        out.pics.add(layered(bottles[at], kBrushW, kBrushH, [col](cairo_t* cr) { drawBottleBrush(cr, col); }));
        out.pics.add(layered(bottles[at + 24], kBrushW, kBrushH, [col](cairo_t* cr) { drawBottle(cr, col); }));
      }
    }
    json first = cat.items[0];
    std::string layer = cat.layer;
    out.pics.add(categoryButton(P(folder, "Categories", c),
                                [layer, first](cairo_t* cr) {
                                  drawHand(cr);
                                  drawPolish(cr, layer, first);
                                },
                                kCanvasW, kCanvasH, {300, 300, 600, 620}));
  }
  out.pics.add(layered(needStr(rc, def, "hand"), kCanvasW, kCanvasH, [](cairo_t* cr) { drawHand(cr); }));
  rec["MainButtonImages"] = bottles;
  rec["AdditionalImages"] = json::array();
  rec["CategoryNo"] = N;
  rec["Decals"] = L.decals;
  rec["Defaults"] = L.defaults;
  out.records.push_back({name, rec});

  json nl = json::array();
  for (auto& n : nails()) {
    // axis-aligned rectangle around the nail, canvas pixels from the lower-left corner
    double r = std::max(n.w, n.h) * 0.5 + 8;
    // The square is centred on the nail and takes the longer side plus 8 pixels all round, so it
    // holds however the nail is turned. A nail of 30 by 40 gives r = 28 and a square of 56.
    nl.push_back({{"x", std::round(n.c.x)},
                  {"y", std::round(kCanvasH - n.c.y)},
                  {"w", std::round(2 * r)},
                  {"h", std::round(2 * r)}});
  }
  out.layout["nails"] = nl;
  json pv{{"kind", "nails"}, {"categories", json::array()}};
  for (auto& c : cats) pv["categories"].push_back({{"layer", c.layer}, {"items", c.items}, {"default", c.hasDefault}});
  out.previews.push_back({name, pv});
}

// ---------------------------------------------------------------- ring

void buildRing(const std::string& name, const json& def, Content& out) {
  // Builds the ring record from four lists whose lengths are fixed, since the index arithmetic
  // below is written for 9 shapes, 9 metals and two sets of 8 stones. Front and back are separate
  // pictures for every pair of shape and metal. Entry 0 of shapes and metals is the default and
  // gets no button.
  Ctx rc{name};
  std::string folder = needStr(rc, def, "folder");
  const json& shapes = need(rc, def, "shapes");
  const json& metals = need(rc, def, "metals");
  const json& big = need(rc, def, "bigStones");
  const json& small = need(rc, def, "smallStones");
  if (shapes.size() != 9) rc.fail("needs 9 shapes (the default and 8 to choose), has " + std::to_string(shapes.size()));
  if (metals.size() != 9) rc.fail("needs 9 metals (the default and 8 to choose), has " + std::to_string(metals.size()));
  if (big.size() != 8) rc.fail("needs 8 big stones, has " + std::to_string(big.size()));
  if (small.size() != 8) rc.fail("needs 8 small stones, has " + std::to_string(small.size()));
  std::vector<Col> mcol;
  // Colours are parsed once here, where a bad one can still be reported with its metal's number,
  // and the drawing closures below only copy the result.
  for (size_t i = 0; i < metals.size(); ++i) {
    Ctx mc{rc.where + ", metal " + std::to_string(i)};
    try {
      mcol.push_back(hex(needStr(mc, metals[i], "color")));
    } catch (const ContentError& e) {
      mc.fail(e.what());
    }
  }
  json rec;
  rec["FrontSprites"] = json::array();
  rec["BackSprites"] = json::array();
  for (int s = 0; s < 9; ++s)
    for (int c = 0; c < 9; ++c) {
      // Metals run fastest: shape 2 in metal 3 is entry 21, and the lists end at entry 80. Front
      // and back use the same number.
      int i = c + 9 * s;
      Col col = mcol[(size_t)c];
      out.pics.add(layered(folder + "/Front/" + std::to_string(i), kRingFrame, kRingFrame,
                           [s, col](cairo_t* cr) { drawRingFront(cr, s, col); }));
      out.pics.add(layered(folder + "/Back/" + std::to_string(i), kRingFrame, kRingFrame,
                           [s, col](cairo_t* cr) { drawRingBack(cr, s, col); }));
      rec["FrontSprites"].push_back(folder + "/Front/" + std::to_string(i));
      rec["BackSprites"].push_back(folder + "/Back/" + std::to_string(i));
    }
  rec["BigStones"] = json::array();
  rec["SmallStones"] = json::array();
  std::vector<std::function<void(cairo_t*)>> bigDraw, smallDraw;
  for (size_t n = 0; n < 8; ++n) {
    // Messages count stones from 1, while paths and list entries count from 0.
    Ctx bc{rc.where + ", big stone " + std::to_string(n + 1)};
    std::string cut = needStr(bc, big[n], "cut");
    Col col = hex(needStr(bc, big[n], "color"));
    auto d = [cut, col](cairo_t* cr) { drawBigStone(cr, cut, col); };
    dryRun(bc, d);
    bigDraw.push_back(d);
    std::string p = folder + "/BigStones/" + std::to_string(n);
    out.pics.add(layered(p, kRingFrame, kRingFrame, d));
    rec["BigStones"].push_back(p);

    Ctx sc{rc.where + ", small stone " + std::to_string(n + 1)};
    std::string scut = needStr(sc, small[n], "cut");
    Col scol = hex(needStr(sc, small[n], "color"));
    // Small stones are drawn at the centre of their own 80-pixel frame, not in the ring frame.
    // Code that reuses these closures has to pass 80 by 80 as the frame.
    auto sd = [scut, scol](cairo_t* cr) { drawStone(cr, 40, 40, 26, scut, scol); };
    dryRun(sc, sd);
    smallDraw.push_back(sd);
    Pic sp;
    sp.path = folder + "/SmallStones/" + std::to_string(n);
    sp.w = sp.h = 80;
    sp.pivot = Pivot::Centre;
    sp.draw = sd;
    out.pics.add(sp);
    rec["SmallStones"].push_back(sp.path);
  }
  // item buttons: shapes 1-8, metals 1-8, big stones, small stones
  rec["SecondaryButtons"] = json::array();
  // Registers a button and appends its path, so the calls must be made in rising order of i for
  // the list position to equal the file number. The order is shapes 0 to 7, metals 8 to 15, big
  // stones 16 to 23 and small stones 24 to 31.
  auto button = [&](int i, std::function<void(cairo_t*)> d, int fw, int fh) {
    std::string p = folder + "/Buttons/" + std::to_string(i);
    out.pics.add(iconPic(p, d, fw, fh));
    rec["SecondaryButtons"].push_back(p);
  };
  Col base = mcol[0];
  for (int k = 1; k <= 8; ++k)
    button(
        k - 1,
        [k, base](cairo_t* cr) {
          drawRingBack(cr, k, base);
          drawRingFront(cr, k, base);
        },
        kRingFrame, kRingFrame);
  for (int k = 1; k <= 8; ++k) {
    // k starts at 1 to skip the default metal, so 7 + k begins at button 8. These buttons vary
    // only the metal and keep shape 0.
    Col col = mcol[(size_t)k];
    button(
        7 + k,
        [col](cairo_t* cr) {
          drawRingBack(cr, 0, col);
          drawRingFront(cr, 0, col);
        },
        kRingFrame, kRingFrame);
  }
  for (int k = 0; k < 8; ++k) button(16 + k, bigDraw[(size_t)k], kRingFrame, kRingFrame);
  for (int k = 0; k < 8; ++k) button(24 + k, smallDraw[(size_t)k], 80, 80);
  // category buttons 1-4
  std::vector<std::function<void(cairo_t*)>> catDraw{[base](cairo_t* cr) {
                                                       drawRingBack(cr, 3, base);
                                                       drawRingFront(cr, 3, base);
                                                     },
                                                     [](cairo_t* cr) {
                                                       drawRingBack(cr, 0, hex("#e8a3b3"));
                                                       drawRingFront(cr, 0, hex("#e8a3b3"));
                                                     },
                                                     bigDraw[0], smallDraw[1]};
  // catDraw is indexed from 0 while the category files are numbered from 1. The fourth shows a
  // small stone, whose closure draws in the 80-pixel frame; the first three use the ring frame.
  for (int m = 1; m <= 4; ++m)
    out.pics.add(categoryButton(folder + "/Categories/" + std::to_string(m), catDraw[(size_t)m - 1],
                                m == 4 ? 80 : kRingFrame, m == 4 ? 80 : kRingFrame));
  out.records.push_back({name, rec});
  out.previews.push_back({name, {{"kind", "ring"}, {"metals", metals}, {"bigStones", big}, {"smallStones", small}}});
}

void buildMirror(const std::string& name, const json& def, Content& out) {
  // Gives an already built record a second name. The data is copied and refers to the same picture
  // paths, so no pictures, layout entries or previews are added.
  Ctx rc{name};
  std::string of = needStr(rc, def, "of");
  for (auto& r : out.records)
    if (r.name == of) {
      out.records.push_back({name, r.data});
      // Leaving at once is necessary: push_back may move the records, after which the loop's
      // iterator and r could no longer be used.
      return;
    }
  rc.fail("copies '" + of + "', which is not defined before it");
}

}  // namespace

// The button is square whatever the shape of the source frame; drawFitted receives that frame as
// fw and fh along with the crop. The closure owns copies of draw and crop because it runs only
// when the picture is rendered.
Pic iconPic(const std::string& path, std::function<void(cairo_t*)> draw, int fw, int fh, Box crop) {
  Pic p;
  p.path = path;
  p.w = p.h = kIcon;
  p.pivot = Pivot::Centre;
  p.draw = [=](cairo_t* cr) {
    tile(cr, 0, 0, kIcon, kIcon);
    drawFitted(cr, draw, fw, fh, 16, 16, kIcon - 32, kIcon - 32, crop);
  };
  return p;
}

// Results are appended to out and the layout keys shared by the whole game are set at the end.
// Whether a name refers to a registered picture is not tested here; that is the job of
// checkReferences once this has returned.
void buildCatalogues(const std::map<std::string, json>& defs, Content& out) {
  // Mirrors last: they copy records built before them.
  std::vector<std::string> order;
  // The map yields names in alphabetical order, so the output order does not depend on how the
  // files were read. A mirror of another mirror works only if the mirror it copies comes earlier
  // in that order.
  for (auto& [n, d] : defs)
    if (d.value("kind", "") != "mirror") order.push_back(n);
  for (auto& [n, d] : defs)
    if (d.value("kind", "") == "mirror") order.push_back(n);
  for (auto& name : order) {
    const json& d = defs.at(name);
    Ctx rc{name};
    std::string kind = needStr(rc, d, "kind");
    if (kind == "dressup")
      buildDressup(name, d, defs, out);
    else if (kind == "makeup")
      buildMakeup(name, d, defs, out);
    else if (kind == "nails")
      buildNails(name, d, out);
    else if (kind == "ring")
      buildRing(name, d, out);
    else if (kind == "mirror")
      buildMirror(name, d, out);
    else
      rc.fail("unknown kind '" + kind + "'");
  }
  out.layout["canvas"] = {kCanvasW, kCanvasH};
  // Points are converted to an origin in the lower-left corner by subtracting y from kCanvasH.
  // With the head's place in both frames and the scale, a reader can map a position in the face
  // view to the figure view and back.
  out.layout["faceFrame"] = {{"scale", kFaceScale},
                             {"headInFace", {kFaceX, kCanvasH - kFaceY}},
                             {"brideHeadInFigure", {figure(Fig::Bride).head.x, kCanvasH - figure(Fig::Bride).head.y}}};
  out.layout["ringFrame"] = {kRingFrame, kRingFrame};
  // where the dress-up cameras zoom to, figure-frame pixels from the lower-left corner
  out.layout["zoomTargets"] = {{"head", {360, kCanvasH - 235}},
                               {"bouquet", {230, kCanvasH - 622}},
                               {"purse", {504, kCanvasH - 760}},
                               {"shoes", {360, kCanvasH - 1206}}};
  // Brush tips are measured from the lower-left corner of the brush picture. They have to follow
  // the shapes painted by drawBrush and drawBottleBrush, since nothing here derives them from the
  // drawing.
  out.layout["brushFrame"] = {{"size", {kBrushW, kBrushH}},
                              {"brushTip", {kBrushW / 2, kBrushH - 24}},
                              {"bottleBrushTip", {kBrushW / 2, kBrushH - 390}}};
}

// Looks through the top-level lists of each record for strings and requires a registered picture
// for the non-empty ones. It has to run after buildCatalogues, when both the records and the
// pictures are complete.
void checkReferences(const Content& c) {
  for (auto& r : c.records) {
    for (auto& [field, v] : r.data.items()) {
      // Single values such as CategoryNo are skipped here, and the numbers in Decals and Defaults
      // by the string test below.
      if (!v.is_array()) continue;
      for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_string()) continue;
        std::string p = v[i].get<std::string>();
        // An empty string is the agreed mark for an entry without a picture, as for hidden
        // categories or unused second layers, so it passes.
        if (!p.empty() && !c.pics.has(p))
          throw ContentError(r.name + ": " + field + "[" + std::to_string(i) + "] = '" + p + "' names no picture");
      }
    }
  }
}

}  // namespace art
