// A sound clip's WAV header (Sounds/<clip>.wav of the assets): how long the clip plays.
#include <cmath>

#include "fuzz/FuzzTarget.h"
#include "platform/Audio.h"

FUZZ_TARGET(wav_header) {
  std::string error;
  const double seconds = eng::wav_length_seconds(std::string(fuzz::text(data, size)), error);
  if (seconds < 0) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  // The sound data is within the file, at one byte a second at the least.
  FUZZ_CHECK(std::isfinite(seconds) && seconds <= static_cast<double>(size));
  return 0;
}
