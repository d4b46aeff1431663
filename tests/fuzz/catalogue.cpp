// A catalogue record (Catalogues/<name>.json of the assets), and what the game asks of it.
#include <climits>

#include "core/Catalogue.h"
#include "fuzz/FuzzTarget.h"

FUZZ_TARGET(catalogue) {
  game::_data_new_string record;
  std::string error;
  if (!game::parse_catalogue(std::string(fuzz::text(data, size)), record, error)) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  // Slots come from the save files, so any whole number is asked about.
  const int ks[] = {INT_MIN, -1, 0, 1, record.CategoryNo - 1, record.CategoryNo, INT_MAX - 1, INT_MAX};
  for (int c = -1; c <= record.categories(); ++c) {
    if (record.HasDefault(c)) (void)record.Modifiable(record.Default(c));
    for (int k : ks)
      if (record.HoldsItem(c, k)) FUZZ_CHECK(!record.Modifiable(record.Item(c, k)).empty());
  }
  return 0;
}
