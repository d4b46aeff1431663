// The slot line of each slot file the store has (BrideDressup.txt, BrideMakeup.txt, Nails.txt,
// Pers2.txt, Groom.txt and any added), read for that file's slot count.
#include "core/DataManager.h"
#include "core/TextNumbers.h"
#include "fuzz/FuzzTarget.h"

using game::DataManager;

FUZZ_TARGET(save_slots) {
  const std::vector<std::string> lines = DataManager::LinesOf(fuzz::text(data, size));
  for (int file = 0; file < static_cast<int>(DataManager::SlotFiles().size()); ++file) {
    const int count = DataManager::SlotCount(file);
    std::vector<std::int32_t> slots = {7};
    size_t stored = 0;
    if (!DataManager::ParseSlots(lines, count, slots, stored)) {
      FUZZ_CHECK(slots.size() == 1 && slots[0] == 7);  // a refused file leaves the slots alone
      continue;
    }
    FUZZ_CHECK(slots.size() == static_cast<size_t>(count));
    FUZZ_CHECK(stored >= 1);
    // What the store writes back reads as the same slots.
    std::vector<std::int32_t> again;
    size_t again_stored = 0;
    FUZZ_CHECK(DataManager::ParseSlots({game::join_ints(slots)}, count, again, again_stored));
    FUZZ_CHECK(again == slots && again_stored == static_cast<size_t>(count));
  }
  return 0;
}
