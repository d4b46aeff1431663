// settings.conf, the system's (which may lock keys) and the player's.
#include "app/Settings.h"
#include "fuzz/FuzzTarget.h"

FUZZ_TARGET(settings_conf) {
  for (const bool system : {true, false}) {
    const auto f = app::parse_settings(fuzz::text(data, size), "settings.conf", system);
    for (const auto& v : f.values) {
      const app::SettingsKey* key = app::find_settings_key(v.key);
      FUZZ_CHECK(key != nullptr);
      if (key->boolean) FUZZ_CHECK(v.value == "true" || v.value == "false");
      // check_setting gets a copy, so any rewriting of it shows in the comparison: a parsed value
      // must pass again and come out unchanged.
      std::string again = v.value, why;
      FUZZ_CHECK(app::check_setting(*key, again, true, why) && again == v.value);
    }
    // On the second pass system is false, so even one locked key fails here.
    for (const auto& k : f.locked) FUZZ_CHECK(system && app::find_settings_key(k) != nullptr);
  }
  return 0;
}
