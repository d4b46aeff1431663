// Ring.txt: colour, shape and big stone, then one line per small stone.
#include <cmath>

#include "core/DataManager.h"
#include "fuzz/FuzzTarget.h"

using game::DataManager;

FUZZ_TARGET(ring) {
  using Ring = DataManager::RingData;
  Ring ring;
  Ring::Mended mended;
  if (!DataManager::ParseRing(DataManager::LinesOf(fuzz::text(data, size)), ring, mended)) return 0;
  for (const int v : {ring.ColorIndex, ring.ShapeIndex, ring.BigStoneIndex}) FUZZ_CHECK(v >= 0 && v <= 8);
  FUZZ_CHECK(ring.SmallStonesPositions.size() == ring.SmallStonesParameters.size());
  FUZZ_CHECK(ring.SmallStonesPositions.size() <= Ring::kMaxStones);
  for (size_t i = 0; i < ring.SmallStonesPositions.size(); ++i) {
    const auto p = ring.SmallStonesPositions[i];
    const auto q = ring.SmallStonesParameters[i];
    FUZZ_CHECK(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) && std::isfinite(q.x) &&
               std::isfinite(q.y));
    FUZZ_CHECK(p.z >= 1 && p.z < 9);
    FUZZ_CHECK(q.x >= Ring::kMinScale && q.x <= Ring::kMaxScale);
    FUZZ_CHECK(Ring::OnBand(p.x, p.y));
  }
  // What is kept is kept again: a mended ring needs no more mending.
  Ring again = ring;
  FUZZ_CHECK(again.Mend().total() == 0);
  return 0;
}
