#pragma once
// A slot file of a test's own in the save store's registry: added when this is made, before
// the test's game starts, and taken out when it goes. Declare it before the game, so the game
// (whose store writes the file as it stops) has gone first.
#include <string>
#include <utility>

#include "core/DataManager.h"

namespace testing_support {

struct AddedSlotFile {
  std::string name;
  int index;
  explicit AddedSlotFile(game::DataManager::SlotFile row)
      : name(row.Name), index(game::DataManager::AddSlotFile(std::move(row))) {}
  ~AddedSlotFile() { game::DataManager::RemoveSlotFile(name); }
  AddedSlotFile(const AddedSlotFile&) = delete;
  AddedSlotFile& operator=(const AddedSlotFile&) = delete;
};

}  // namespace testing_support
