// The preferences file: "key=value" lines.
#include "platform/Preferences.h"
#include "fuzz/FuzzTarget.h"

FUZZ_TARGET(preferences) {
  const eng::Preferences::Parsed parsed = eng::Preferences::parse(fuzz::text(data, size));
  for (const auto& [key, value] : parsed.values) {
    FUZZ_CHECK(!key.empty());
    FUZZ_CHECK(key.find('\n') == std::string::npos && key.find('\r') == std::string::npos);
  }
  // The count and the sample must agree: no damaged lines exactly when there is no first one to
  // show.
  FUZZ_CHECK((parsed.damaged == 0) == parsed.first_damaged.empty());
  return 0;
}
