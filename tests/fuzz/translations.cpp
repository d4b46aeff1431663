// A language's catalogue (.mo) as the game reads it from its assets.
#include "platform/Translations.h"
#include "fuzz/FuzzTarget.h"

FUZZ_TARGET(translations) {
  eng::Translations::Messages messages;
  std::string error;
  const bool read = eng::Translations::parse_mo(fuzz::text(data, size), messages, error);
  FUZZ_CHECK(read || messages.empty());
  FUZZ_CHECK(read || !error.empty());
  size_t kept = 0;
  for (const auto& [english, translated] : messages) {
    FUZZ_CHECK(!english.empty() && !translated.empty());
    kept += english.size() + translated.size();
  }
  FUZZ_CHECK(kept <= size);
  return 0;
}
