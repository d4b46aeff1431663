#include "platform/sdl/AlsaMessages.h"

#if WEDDING_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

namespace eng {

#if WEDDING_HAVE_ALSA
namespace {
// The game says for itself whether it has sound; ALSA's reasons add nothing a player can use.
void drop(const char*, int, const char*, int, const char*, ...) {}
}  // namespace

void silence_alsa_messages() { snd_lib_error_set_handler(drop); }
#else
void silence_alsa_messages() {}
#endif

}  // namespace eng
