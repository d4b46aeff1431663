// The layout file (Layout.json of the assets), as each dress-up scene reads its figure's part.
#include "fuzz/FuzzTarget.h"
#include "scenes/scenes.h"

FUZZ_TARGET(layout) {
  constexpr int kSlots = 12;
  for (const char* record : {"BrideDressupNew", "BridesMaidDressupNew", "GroomDressupNew"}) {
    const scenes::FigureLayout layout = scenes::read_figure_layout(fuzz::text(data, size), record, kSlots);
    // A damaged part reads as nothing, and what is read belongs to the figure's slots.
    if (!layout.covers_error.empty()) FUZZ_CHECK(layout.covers_shoes.empty());
    if (!layout.places_error.empty()) FUZZ_CHECK(layout.burst_places.empty());
    for (const auto& [slot, items] : layout.covers_shoes) FUZZ_CHECK(slot >= 0 && slot < kSlots);
    for (const auto& [slot, places] : layout.burst_places) FUZZ_CHECK(slot >= 0 && slot < kSlots);
  }
  return 0;
}
