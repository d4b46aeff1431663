// The ring designer's catalogue record.
#include "core/Catalogue.h"
#include "fuzz/FuzzTarget.h"

FUZZ_TARGET(ring_catalogue) {
  game::_data_ring_string record;
  std::string error;
  // A refused record must come with a reason; an accepted one is not examined further.
  if (!game::parse_ring_catalogue(std::string(fuzz::text(data, size)), record, error)) FUZZ_CHECK(!error.empty());
  return 0;
}
