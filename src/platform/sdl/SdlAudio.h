#pragma once
#include <memory>
#include <string>

#include "platform/Audio.h"

namespace eng {

// SDL_mixer on the default sound device, one mixer channel per source. Null with `error` when
// there is no device (SDL_AUDIODRIVER picks a driver, "dummy" opens one that plays nothing).
std::unique_ptr<AudioOutput> open_sdl_audio(std::string& error);

}  // namespace eng
