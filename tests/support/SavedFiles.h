#pragma once
// Files a scene is to write, by name, with the bytes each should hold: how many are there yet,
// and whether each holds them.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/Files.h"

namespace testing_support {

using WantedFiles = std::map<std::string, eng::Bytes>;

inline int files_written(eng::Engine& engine, const WantedFiles& want) {
  int n = 0;
  for (const auto& [name, bytes] : want) n += engine.data().exists(name);
  return n;
}

inline void expect_files_hold(const std::string& data_dir, const WantedFiles& want) {
  eng::DataFolder data(data_dir);
  for (const auto& [name, bytes] : want) {
    eng::Bytes got;
    EXPECT_TRUE(data.read_bytes(name, got) && got == bytes) << name << " as the layer was at the tap";
  }
}

}  // namespace testing_support
