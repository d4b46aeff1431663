// Sound clips and the music loop: name -> bytes of a 16-bit PCM WAV file.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace art {

std::vector<std::pair<std::string, std::string>> makeSounds();

}  // namespace art
