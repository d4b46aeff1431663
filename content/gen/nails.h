// The bride's left hand on the whole canvas (the right hand is the same picture mirrored about
// the canvas centre), its five nails, polishes, decorations and the polish bottles.
#pragma once

#include "figures.h"

namespace art {

struct Nail {
  V c;          // centre on the canvas, y downward
  double w, h;  // size along and across the finger
  double ang;   // direction of the finger (radians, 0 = up)
};
const std::vector<Nail>& nails();

void drawHand(cairo_t* cr);
// The same hand in another skin and line, as the figures wear it in miniature.
void drawHand(cairo_t* cr, Col skin, const Toon& t);
// Its outline as one path (fingers and palm), for what covers the hand (gloves).
void handOutline(cairo_t* cr);
// Where an arm meets the hand: the middle of the wrist, at the canvas's bottom edge.
inline constexpr V kHandWrist{416, 1280};
void nailPath(cairo_t* cr, const Nail& n, double grow = 0);
void drawPolish(cairo_t* cr, const std::string& layer, const json& item);  // layer: polish, art, charm
bool nailLayerKnown(const std::string& layer);
// Bottle frame kBrushW x kBrushH (see makeup.h): the brush under the cap, tip at (80, 390).
void drawBottleBrush(cairo_t* cr, Col c);
void drawBottle(cairo_t* cr, Col c);

}  // namespace art
