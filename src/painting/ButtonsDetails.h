#pragma once
#include <memory>
#include <vector>

#include "core/Catalogue.h"
#include "platform/Component.h"

namespace game {

class BrushScene;
class MainBtnDelegate;

// The open category and item of a brush scene (the makeup scene, the nail salon), read by the
// painter, the remover, the scene's manager and its buttons.
class ButtonsDetails : public eng::Component {
 public:
  static inline ButtonsDetails* instance = nullptr;

  int CurrentCategoryIndex = -1;
  int CurrentItemIndex = -1;
  bool isDrag = false;   // the open category is painted with a brush
  bool canDrag = false;  // and an item is chosen, so the brush can be used
  std::shared_ptr<const _data_new_string> SceneData;
  std::shared_ptr<const _data_ring_string> RingData;
  // The scene's manager: the scene sets the one of its own activity.
  BrushScene* makeupManager = nullptr;
  BrushScene* nailsManager = nullptr;

  BrushScene* Manager() const { return makeupManager ? makeupManager : nailsManager; }
  // Records the category that `btn` opens; `sceneData` is the record its items come from
  // when it is not the scene's own.
  void InitializeNewCategory(const MainBtnDelegate& btn, std::shared_ptr<const _data_new_string> sceneData);

  // What a snapshot asks of a brush scene (the makeup scene, the nail salon): its buttons are
  // busy while the item panel slides or a category routine runs; before the picture the open
  // category is let go, its button deselected.
  static bool ButtonsBusy();
  void CloseCategoryForSnapshot();

  // The item a slot holds, or -1: a value that names no item of the record (a foreign or
  // hand-edited save, a line shorter than the categories) counts as nothing chosen.
  static int ItemIn(const std::vector<int>& slots, int c, const _data_new_string* record);

  void created() override;
  const char* type_name() const override { return "ButtonsDetails"; }
};

}  // namespace game
