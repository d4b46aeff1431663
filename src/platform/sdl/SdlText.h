#pragma once
#include <memory>

#include "platform/Label.h"

namespace eng {

class Log;

// Text through SDL2_ttf with the fonts of Debian's font packages. Null, and a warning, when
// no font can be opened: labels then draw nothing and the game goes on.
std::unique_ptr<TextRasterizer> create_sdl_text_rasterizer(Log& log);

}  // namespace eng
