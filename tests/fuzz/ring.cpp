// Ring.txt: colour, shape and big stone, then one line per small stone.
#include <cmath>

#include "core/DataManager.h"
#include "fuzz/FuzzTarget.h"

using game::DataManager;

FUZZ_TARGET(ring) {
  DataManager::RingData ring;
  if (!DataManager::ParseRing(DataManager::LinesOf(fuzz::text(data, size)), ring)) return 0;
  FUZZ_CHECK(ring.SmallStonesPositions.size() == ring.SmallStonesParameters.size());
  for (size_t i = 0; i < ring.SmallStonesPositions.size(); ++i) {
    const auto p = ring.SmallStonesPositions[i];
    const auto q = ring.SmallStonesParameters[i];
    FUZZ_CHECK(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) && std::isfinite(q.x) &&
               std::isfinite(q.y));
  }
  return 0;
}
