#pragma once
// What the colour-state buttons share: which scene they are in, and the slot of a category.
#include <string>
#include <vector>

#include "painting/BrushScene.h"
#include "painting/ButtonsDetails.h"
#include "platform/Engine.h"

namespace game::colour_state {

inline BrushScene* Scene() { return ButtonsDetails::instance ? ButtonsDetails::instance->Manager() : nullptr; }
inline bool InMakeup(eng::Engine& e) { return e.active_scene_name() == "Makeup"; }
inline bool InNails(eng::Engine& e) { return e.active_scene_name() == "Nails"; }

// The slot of category c: the salon keeps the right hand's decoration apart, in slot 5.
inline int SlotOf(const BrushScene& scene, int c) {
  return scene.IsNails() && c == 2 && scene.RightHandShown() ? 5 : c;
}

// The item in slot s, or -1: a value naming no item of the record counts as none.
inline int ItemAt(const std::vector<int>& slots, int s, const _data_new_string* record) {
  if (s < 0 || s >= static_cast<int>(slots.size())) return -1;
  const int v = slots[s];
  return record && v >= 0 && v < record->CategoryNo ? v : -1;
}

}  // namespace game::colour_state
