// The three characters and everything they wear. All drawing happens in the figure frame
// (720 x 1280, y downward); the face frame is the same drawing seen through faceView().
#pragma once

#include "art.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace art {

using json = nlohmann::json;

constexpr int kCanvasW = 720, kCanvasH = 1280;
constexpr double kFaceScale = 3.0;
constexpr double kFaceX = 360, kFaceY = 560;  // where the head centre sits in the face frame (y down)

struct Fig {
  enum Kind { Bride, Maid, Groom } kind = Bride;
  V head{360, 235};
  Col skin, eye, brow, lip, blush;
  double lw = 4;    // outline width in figure units (thinner when seen large)
  double view = 1;  // view scale of the picture being drawn
};
Fig figure(Fig::Kind k);
std::optional<Fig::Kind> figureKind(const std::string& name);  // "bride", "bridesmaid", "groom"
// Drawing seen in the face frame: call on a fresh context, returns the figure with thinner lines.
Fig faceView(cairo_t* cr, Fig f);
Toon toonFor(const Fig& f, double lineMul = 1);

void drawBody(cairo_t* cr, const Fig& f);  // base figure with underwear, head and face, no hair
void drawFace(cairo_t* cr, const Fig& f);  // eyes, natural brows and lips (part of the body)
void lipPath(cairo_t* cr, const Fig& f, double grow = 0);

// Dress-up layers. `item` is the catalogue entry ({"style": ..., "color": ...}); the layer name
// says which painter draws it. Unknown layers or styles throw ContentError.
void drawLayer(cairo_t* cr, const Fig& f, const std::string& layer, const json& item);
bool layerKnown(const std::string& layer);
// Floor-length garments hide the shoes (the scene fades them when zooming onto the feet).
bool coversShoes(const std::string& layer, const json& item);
// Groom items may bring a second layer (coat tails behind the figure, a pocket square).
bool hasExtra(const std::string& layer, const json& item);
void drawExtra(cairo_t* cr, const Fig& f, const std::string& layer, const json& item);

std::string str(const json& item, const char* key, const std::string& dflt = "");
Col colour(const json& item, const char* key, const std::string& dflt);

}  // namespace art
