// Catalogue definitions (content/data/*.json) -> the pictures they need and the records the game
// loads. Every rule the game relies on is checked here, so a broken definition stops the build.
#pragma once

#include "figures.h"
#include "pictures.h"

#include <map>

namespace art {

struct Record {
  std::string name;
  json data;  // the record as written to Catalogues/<name>.json
};

struct Content {
  PicList pics;
  std::vector<Record> records;
  json layout;  // figure frames, nail rectangles, long dresses: Layout.json for the scene builders
  std::vector<std::pair<std::string, json>> previews;  // outfits drawn on the contact sheets
};

// Reads every definition, registers the pictures, builds the records. Throws ContentError with the
// record and entry named.
void buildCatalogues(const std::map<std::string, json>& defs, Content& out);
// Every non-empty path of every record must name a registered picture.
void checkReferences(const Content& c);

// Item-button icon: the picture seen through crop (or its visible part), on a rounded tile.
Pic iconPic(const std::string& path, std::function<void(cairo_t*)> draw, int fw, int fh, Box crop = {});

}  // namespace art
