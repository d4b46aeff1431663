#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Label.h"

namespace eng {

class Log;

// One family's files; bold may be empty (the regular face is then emboldened).
struct FontFiles {
  std::string regular, bold;
};

// The font files of Debian's font packages that the game looks for, best first.
std::vector<FontFiles> default_font_files();

// Text through SDL2_ttf with the fonts of Debian's font packages. Null, and a warning, when
// no font can be opened: labels then draw nothing and the game goes on.
std::unique_ptr<TextRasterizer> create_sdl_text_rasterizer(Log& log);
// The same with the candidate families given: the first that opens is used, a later one
// fills in letters the first lacks.
std::unique_ptr<TextRasterizer> create_sdl_text_rasterizer(Log& log, const std::vector<FontFiles>& candidates);

}  // namespace eng
