// The sprite index (sprites.json of the assets): each picture's pivot.
#include "fuzz/FuzzTarget.h"
#include "platform/Resources.h"

FUZZ_TARGET(sprite_index) {
  std::map<std::string, eng::Vec2> pivots;
  std::string error;
  if (!eng::Resources::read_sprite_index(fuzz::text(data, size), pivots, error)) FUZZ_CHECK(!error.empty());
  return 0;
}
