/*
 * Logs a warning and hands back a null rasterizer on each call.
 */
#include "platform/sdl/SdlText.h"

#include "platform/Log.h"

namespace eng {

std::unique_ptr<TextRasterizer> create_sdl_text_rasterizer(Log& log) {
  log.warning("Text drawing is not available yet");
  return nullptr;
}

}  // namespace eng
