// Makeup looks, drawn on the bride's head in figure coordinates (seen large through faceView).
#pragma once

#include "figures.h"
#include "pictures.h"

namespace art {

constexpr int kBrushW = 160, kBrushH = 400;  // frame of the brushes and pencils; tip at (80, 24)

bool makeupKnown(const std::string& layer);
void drawMakeup(cairo_t* cr, const Fig& f, const std::string& layer, const json& item);
void drawBrush(cairo_t* cr, const std::string& kind, Col c);
Box makeupCrop(const std::string& layer);  // face-frame region shown on the item buttons

}  // namespace art
