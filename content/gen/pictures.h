// The list of pictures to make, and how each is drawn, trimmed and stored.
#pragma once

#include "art.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace art {

enum class Pivot {
  FrameOrigin,  // layered picture: pivot = lower-left corner of the frame it was drawn on
  Centre,       // no entry in sprites.json
  Point,        // an explicit point of the frame (brush tips), y measured downward like Cairo
};

struct Pic {
  std::string path;    // resource path, "/"-separated, no extension
  int w = 0, h = 0;    // the frame the picture is drawn on
  bool whole = false;  // whole-canvas paintable picture: stored untrimmed
  Pivot pivot = Pivot::FrameOrigin;
  V point{};
  std::function<void(cairo_t*)> draw;
};

class PicList {
 public:
  void add(Pic p);
  const std::vector<Pic>& all() const { return pics_; }
  bool has(const std::string& path) const { return index_.count(path) != 0; }
  const Pic& get(const std::string& path) const;

 private:
  std::vector<Pic> pics_;
  std::map<std::string, size_t> index_;
};

// Draw into a fresh transparent surface of the picture's frame.
cairo_surface_t* render(const Pic& p);
struct Box {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // half-open, y downward
  bool empty() const { return x1 <= x0 || y1 <= y0; }
};
Box visibleBounds(cairo_surface_t* s);

// Paint what `draw` draws on a fw x fh frame, scaled to fit the target rectangle (keeping its
// aspect, centred). crop limits the part of the frame used; an empty crop means the visible bounds.
void drawFitted(cairo_t* cr, const std::function<void(cairo_t*)>& draw, int fw, int fh, double tx, double ty, double tw,
                double th, Box crop = {});

struct Written {
  bool hasPivot = false;
  double px = 0, py = 0;  // from the lower-left corner of the stored picture
};
// Render, trim (unless whole), write <out>/<path>.png. Throws ContentError for an empty picture.
Written writePicture(const Pic& p, const std::string& outDir);

void writeFileBytes(const std::string& file, const std::string& bytes);
void makeParents(const std::string& file);

}  // namespace art
