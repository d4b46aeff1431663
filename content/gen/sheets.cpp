/*
 * Builds overview images for judging the generated art by eye. One path lays already written PNG
 * files out in numbered grids, a sheet per data record plus one for the interface pictures. The
 * other draws sample combinations directly with the layer, makeup, nail and ring routines,
 * choosing items by simple index arithmetic so that a run over the same content repeats the same
 * choices. The single entry point creates the output folder first, because the preview writers
 * save into it without creating it themselves.
 */
#include "sheets.h"

#include "makeup.h"
#include "nails.h"
#include "ring.h"

#include <algorithm>
#include <filesystem>

namespace art {

namespace {

constexpr int kCell = 150, kLabel = 22, kPad = 8, kCols = 12;

void label(cairo_t* cr, double x, double y, const std::string& s, double size = 14) {
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  // Centres the visible ink on x: the bearing is the gap between the pen position and the first
  // ink, and would shift the text if it were left in. y is the baseline.
  cairo_move_to(cr, x - e.width / 2 - e.x_bearing, y);
  set(cr, hex("#5b3b4a"));
  cairo_show_text(cr, s.c_str());
}

struct Section {
  std::string title;
  std::vector<std::string> paths;  // "" leaves an empty cell
};

// The image is sized before drawing, from the same row count that later advances y. The two
// expressions must stay equal or sections run off the bottom. With the default cell a row takes
// 180 units, so 13 paths need two rows and the section takes 40 + 360 = 400.
void sheet(const std::string& file, const std::string& title, const std::vector<Section>& sections,
           const std::string& assets, int cell = kCell) {
  const int rowH = cell + kLabel + kPad, titleH = 40;
  int H = 60 + kPad;
  for (auto& s : sections) H += titleH + ((int)s.paths.size() + kCols - 1) / kCols * rowH;
  int W = kCols * (cell + kPad) + kPad;
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
  cairo_t* cr = cairo_create(out);
  set(cr, hex("#fdf3f6"));
  cairo_paint(cr);
  label(cr, W / 2.0, 40, title, 26);
  double y = 60;
  for (auto& s : sections) {
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 18);
    cairo_move_to(cr, kPad, y + 28);
    set(cr, hex("#b05c80"));
    cairo_show_text(cr, s.title.c_str());
    for (size_t i = 0; i < s.paths.size(); ++i) {
      double x0 = kPad + (double)(i % kCols) * (cell + kPad);
      double rowTop = y + titleH + (double)(i / kCols) * rowH;
      double top = rowTop + kLabel;
      // checker behind, so transparent parts read as transparent
      for (int a = 0; a < cell; a += 15)
        for (int b = 0; b < cell; b += 15) {
          set(cr, ((a + b) / 15) % 2 ? hex("#ffffff") : hex("#f1e6ea"));
          // Tiles are clipped to the cell, for cell sizes that are not a multiple of 15.
          cairo_rectangle(cr, x0 + a, top + b, std::min(15, cell - a), std::min(15, cell - b));
          cairo_fill(cr);
        }
      // Empty cells are numbered too, so a label matches the position in the record's array.
      // Numbering restarts in each section.
      label(cr, x0 + cell / 2.0, top - 5, std::to_string(i), 13);
      if (s.paths[i].empty()) continue;
      std::string f = assets + "/" + s.paths[i] + ".png";
      cairo_surface_t* img = cairo_image_surface_create_from_png(f.c_str());
      // A picture that can't be loaded leaves just its checkerboard and number, and the sheet
      // carries on.
      if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS) {
        double w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
        // The tighter side decides the scale, and small pictures are enlarged as well. A 300 x 600
        // picture in a 150 cell gets min(0.5, 0.25) = 0.25, becomes 75 x 150 and is moved 37.5 to
        // the right.
        double k = std::min(cell / w, cell / h);
        cairo_save(cr);
        cairo_translate(cr, x0 + (cell - w * k) / 2, top + (cell - h * k) / 2);
        cairo_scale(cr, k, k);
        cairo_set_source_surface(cr, img, 0, 0);
        // The filter belongs to the source pattern, not to the context, so it has to be set after
        // the surface has become the source.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
      }
      // Runs after a failed load too, since cairo then returns an error surface rather than null.
      cairo_surface_destroy(img);
    }
    y += titleH + ((int)s.paths.size() + kCols - 1) / kCols * rowH;
  }
  cairo_destroy(cr);
  std::filesystem::create_directories(std::filesystem::path(file).parent_path());
  cairo_surface_write_to_png(out, file.c_str());
  cairo_surface_destroy(out);
}

// Throws if an element is not a string; the caller has looked only at the first one.
std::vector<std::string> strings(const json& v) {
  std::vector<std::string> out;
  for (auto& s : v) out.push_back(s.get<std::string>());
  return out;
}

// Whole outfits, to judge how the layers go together.
void previews(const Content& c, const std::string& dir) {
  for (auto& [name, pv] : c.previews) {
    // Entries with a kind are close-up looks, which lookPreviews() draws.
    if (pv.contains("kind")) continue;
    // An unknown figure name falls back to the bride.
    Fig fig = figure(figureKind(pv["figure"].get<std::string>()).value_or(Fig::Bride));
    const json& cats = pv["categories"];
    const int looks = 6;
    double scale = 0.5;
    int W = (int)(kCanvasW * scale) * looks, H = (int)(kCanvasH * scale);
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
    cairo_t* cr = cairo_create(out);
    set(cr, hex("#fbeef3"));
    cairo_paint(cr);
    for (int look = 0; look < looks; ++look) {
      cairo_save(cr);
      cairo_translate(cr, look * kCanvasW * scale, 0);
      cairo_scale(cr, scale, scale);
      // Picks what this look wears from one category; null means nothing. Look 0 wears the
      // defaults only. The choice depends just on the look and the category index, so repeated
      // calls within a look agree, which the separate passes for jacket and neckwear extras rely
      // on.
      auto chosen = [&](size_t ci) -> const json* {
        const json& cat = cats[ci];
        // The default item is the last in the list. Leaving it out of the count keeps it out of
        // the later looks, so a category needs at least one other item.
        size_t n = cat["items"].size() - (cat["default"].get<bool>() ? 1 : 0);
        if (look == 0) return cat["default"].get<bool>() ? &cat["items"].back() : nullptr;
        // A dress and a skirt with top exclude each other: looks 2 and 4 are two-piece, looks 1, 3
        // and 5 wear the dress.
        bool twoPiece = look % 2 == 0;
        std::string layer = cat["layer"];
        if (fig.kind != Fig::Groom) {
          if (layer == "dress" && twoPiece) return nullptr;
          if ((layer == "skirt" || layer == "top") && !twoPiece) return nullptr;
        }
        // For look 3, category 2 and 8 choices this gives (15 + 6) % 8 = 5. The different factors
        // keep categories from stepping through their lists together.
        return &cat["items"][(look * 5 + ci * 3) % n];
      };
      // Stacking follows the order of these calls, not the order of categories in the data.
      // Categories that share a layer are all drawn.
      auto drawCat = [&](const std::string& want) {
        for (size_t ci = 0; ci < cats.size(); ++ci)
          if (cats[ci]["layer"] == want)
            if (const json* it = chosen(ci)) drawLayer(cr, fig, want, *it);
      };
      if (fig.kind == Fig::Groom) {
        // The jacket's extra part goes down before the body, so the figure covers it.
        for (size_t ci = 0; ci < cats.size(); ++ci)
          if (cats[ci]["layer"] == "jacket")
            if (const json* it = chosen(ci); it && hasExtra("jacket", *it)) drawExtra(cr, fig, "jacket", *it);
        drawBody(cr, fig);
        for (auto l : {"trousers", "shoes", "neckwear", "jacket"}) drawCat(l);
        // The neckwear's extra part comes after the jacket and so lies over it.
        for (size_t ci = 0; ci < cats.size(); ++ci)
          if (cats[ci]["layer"] == "neckwear")
            if (const json* it = chosen(ci); it && hasExtra("neckwear", *it)) drawExtra(cr, fig, "neckwear", *it);
        for (auto l : {"boutonniere", "hair"}) drawCat(l);
      } else {
        drawBody(cr, fig);
        for (auto l : {"shoes", "dress", "skirt", "top", "belt", "gloves", "necklace", "hair", "earrings", "headpiece",
                       "bouquet", "purse"})
          drawCat(l);
      }
      cairo_restore(cr);
    }
    cairo_destroy(cr);
    std::string file = dir + "/Preview-" + name + ".png";
    cairo_surface_write_to_png(out, file.c_str());
    cairo_surface_destroy(out);
  }
}

// Made-up faces, painted hands and finished rings.
void lookPreviews(const Content& c, const std::string& dir) {
  for (auto& [name, pv] : c.previews) {
    if (!pv.contains("kind")) continue;
    std::string kind = pv["kind"];
    const int looks = 4;
    double scale = 0.5;
    int cw = (int)(kCanvasW * scale), chh = (int)(kCanvasH * scale);
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cw * looks, chh);
    cairo_t* cr = cairo_create(out);
    set(cr, hex("#fbeef3"));
    cairo_paint(cr);
    // Lets entries without categories use the same reference, bound to an empty array. It is
    // static so that one array serves all the entries.
    static const json none = json::array();
    const json& cats = pv.contains("categories") ? pv["categories"] : none;
    for (int look = 0; look < looks; ++look) {
      cairo_save(cr);
      cairo_translate(cr, look * cw, 0);
      cairo_scale(cr, scale, scale);
      if (kind == "makeup") {
        Fig f = faceView(cr, figure(Fig::Bride));
        drawBody(cr, f);
        for (size_t ci = 0; ci < cats.size(); ++ci) {
          const json& items = cats[ci]["items"];
          if (look == 0 && !cats[ci]["default"].get<bool>()) continue;
          // As in the outfits, the last item is the default: look 0 shows it, and the others cycle
          // through the rest.
          const json& it =
              look == 0 ? items.back()
                        : items[(look * 3 + ci * 5) % (items.size() - (cats[ci]["default"].get<bool>() ? 1 : 0))];
          drawMakeup(cr, f, cats[ci]["layer"], it);
        }
        drawLayer(cr, f, "hair", {{"style", look % 2 ? "bun" : "long"}, {"color", "#7a4a32"}, {"fringe", "part"}});
      } else if (kind == "ring") {
        // back, front, big stone and a few small stones, as the ring scene stacks them
        cairo_translate(cr, 0, 280);
        // Shapes 1, 3, 5 and 7 with metals 1, 4, 7 and 1. Together with the big stones at 0, 2, 4
        // and 6 and small stones up to 7, these fixed indexes set the minimum length of the data
        // lists.
        int shape = look * 2 + 1, metal = (look * 3 + 1) % 9;
        Col mc = hex(pv["metals"][metal]["color"]);
        drawRingBack(cr, shape, mc);
        drawRingFront(cr, shape, mc);
        const json& b = pv["bigStones"][look * 2];
        drawBigStone(cr, b["cut"], hex(b["color"]));
        for (int i = 0; i < 3; ++i) {
          const json& st = pv["smallStones"][(look + i * 3) % 8];
          // Centres at x = 250, 360 and 470, with the middle one 24 lower to follow the curve of
          // the front band.
          drawStone(cr, 250 + i * 110, 560 + (i == 1 ? 24 : 0), 20, st["cut"], hex(st["color"]));
        }
      } else if (kind == "nails") {
        drawHand(cr);
        for (size_t ci = 0; ci < cats.size(); ++ci) {
          const json& items = cats[ci]["items"];
          // The first hand shows only the first category; later hands combine one item from each.
          if (look == 0 && ci > 0) continue;
          drawPolish(cr, cats[ci]["layer"], items[(look * 3 + ci) % items.size()]);
        }
      }
      cairo_restore(cr);
    }
    cairo_destroy(cr);
    std::string file = dir + "/Preview-" + name + ".png";
    cairo_surface_write_to_png(out, file.c_str());
    cairo_surface_destroy(out);
  }
}

}  // namespace

// The asset PNGs must be on disk before this runs, since the grids read them back by path.
void writeContactSheets(const Content& c, const std::string& assets, const std::string& dir) {
  std::filesystem::create_directories(dir);
  for (auto& r : c.records) {
    std::vector<Section> secs;
    for (auto& [field, v] : r.data.items())
      if (v.is_array() && !v.empty() && v[0].is_string()) {
        auto paths = strings(v);
        // Fields holding nothing but empty strings get no section.
        if (std::any_of(paths.begin(), paths.end(), [](const std::string& p) { return !p.empty(); }))
          secs.push_back({field, paths});
      }
    sheet(dir + "/" + r.name + ".png", r.name, secs, assets);
  }
  std::vector<Section> ui;
  // The map is ordered, so groups appear alphabetically; within a group the pictures keep their
  // list order.
  std::map<std::string, std::vector<std::string>> groups;
  for (auto& p : c.pics.all()) {
    // A path without a slash counts as its own top folder, because substr then takes the whole
    // string.
    std::string top = p.path.substr(0, p.path.find('/'));
    if (top == "UI" || top == "Backgrounds" || top == "Particles" || top == "Ads" || top == "Characters" ||
        top == "Brushes")
      groups[top].push_back(p.path);
  }
  for (auto& [g, paths] : groups) ui.push_back({g, paths});
  sheet(dir + "/Interface.png", "Interface", ui, assets);
  previews(c, dir);
  lookPreviews(c, dir);
}

}  // namespace art
