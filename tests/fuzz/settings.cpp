// Settings.txt: the stored ads choice, first time playing, sound and music volumes.
#include <cmath>

#include "core/DataManager.h"
#include "fuzz/FuzzTarget.h"

using game::DataManager;

FUZZ_TARGET(settings) {
  DataManager::SettingsLines read;
  if (!DataManager::ReadSettings(DataManager::LinesOf(fuzz::text(data, size)), read)) return 0;
  FUZZ_CHECK(std::isfinite(read.sound) && std::isfinite(read.music));
  return 0;
}
