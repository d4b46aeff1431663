// Ring.txt: colour, shape and big stone, then one line per small stone.
#include <cmath>

#include "core/DataManager.h"
#include "fuzz/FuzzTarget.h"

using game::DataManager;

FUZZ_TARGET(ring) {
  DataManager::RingData ring;
  int mended = 0;
  if (!DataManager::ParseRing(DataManager::LinesOf(fuzz::text(data, size)), ring, mended)) return 0;
  FUZZ_CHECK(mended >= 0);
  // Both ends are allowed, so each index has nine possible values.
  for (const int v : {ring.ColorIndex, ring.ShapeIndex, ring.BigStoneIndex}) FUZZ_CHECK(v >= 0 && v <= 8);
  // The two lists run in parallel: entry i of both describes the same small stone.
  FUZZ_CHECK(ring.SmallStonesPositions.size() == ring.SmallStonesParameters.size());
  for (size_t i = 0; i < ring.SmallStonesPositions.size(); ++i) {
    const auto p = ring.SmallStonesPositions[i];
    const auto q = ring.SmallStonesParameters[i];
    FUZZ_CHECK(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) && std::isfinite(q.x) &&
               std::isfinite(q.y));
    // The upper end is open: 8.5 passes and 9 does not, so cutting off the fraction gives 1 to 8.
    FUZZ_CHECK(p.z >= 1 && p.z < 9);
  }
  return 0;
}
