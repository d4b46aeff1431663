// Interface art: backgrounds, shared buttons, panels, frames, particles, house ads.
#pragma once

#include "pictures.h"

namespace art {

void addInterface(PicList& pics);

}  // namespace art
