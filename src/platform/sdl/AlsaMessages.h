#pragma once

namespace eng {

// ALSA prints its own lines ("ALSA lib ...") to the standard error while SDL looks for a
// sound device; on a machine without a sound card that is a screenful before the game's one
// warning. This drops them. Does nothing where the game is built without ALSA's headers.
void silence_alsa_messages();

}  // namespace eng
