// A headless script: every line is checked before anything runs.
#include "app/ScriptDriver.h"
#include "fuzz/FuzzTarget.h"

FUZZ_TARGET(script) {
  std::vector<app::ScriptDriver::Command> commands;
  std::string error;
  if (!app::ScriptDriver::parse("fuzz.txt", std::string(fuzz::text(data, size)), commands, error)) {
    FUZZ_CHECK(error.starts_with("fuzz.txt:"));
    return 0;
  }
  for (const auto& c : commands) FUZZ_CHECK(!c.args.empty() && c.line >= 1);
  return 0;
}
