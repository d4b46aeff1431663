// The ring on its own 720 x 720 frame: band back and front per shape and metal, the big stone
// on the setting, and the small stones (on their own little frames, pivot at the centre).
#pragma once

#include "art.h"

namespace art {

constexpr int kRingFrame = 720;

void drawRingFront(cairo_t* cr, int shape, Col metal);
void drawRingBack(cairo_t* cr, int shape, Col metal);
void drawBigStone(cairo_t* cr, const std::string& cut, Col c);
void drawStone(cairo_t* cr, double x, double y, double r, const std::string& cut, Col c);
V bigStoneCentre();

}  // namespace art
