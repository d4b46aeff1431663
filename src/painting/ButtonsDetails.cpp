/*
 * Turns a pressed category button into the shared state that painting depends on: the record, the
 * category, the chosen item and whether a brush can be used. The item comes from the slots that
 * the scene's manager keeps for that record, and -1 stands for no category or no item.
 */
#include "painting/ButtonsDetails.h"

#include "painting/BrushScene.h"
#include "painting/MainBtnController.h"
#include "painting/SecondaryBtnController.h"

namespace game {

void ButtonsDetails::created() {
  if (!instance) publish(instance);
}

// With a CategoryNo of 5, a slot holding 4 gives 4, while 5 or -2 gives -1.
int ButtonsDetails::ItemIn(const std::vector<int>& slots, int c, const _data_new_string* record) {
  if (c < 0 || c >= static_cast<int>(slots.size())) return -1;
  const int v = slots[c];
  if (!record || v < 0 || v >= record->CategoryNo) return -1;
  return v;
}

void ButtonsDetails::InitializeNewCategory(const MainBtnDelegate& btn,
                                           std::shared_ptr<const _data_new_string> sceneData) {
  BrushScene* scene = Manager();
  // SceneData has to be settled first, because the slot list and the range check below both depend
  // on it.
  SceneData = sceneData ? std::move(sceneData) : scene ? scene->OwnRecord() : nullptr;
  CurrentCategoryIndex = btn.ButtonArrayIndex;
  isDrag = btn.DragParent != nullptr;
  CurrentItemIndex = scene ? ItemIn(scene->Slots(SceneData.get()), CurrentCategoryIndex, SceneData.get()) : -1;
  // The remover re-checks itself: it works only in the scene's own brush categories.
  if (scene && !scene->IsNails()) scene->CategoryOpened(!(SceneData && SceneData->name == "BrideDressupNew"));
  canDrag = CurrentItemIndex != -1;
}

bool ButtonsDetails::ButtonsBusy() {
  const auto* items = SecondaryBtnController::instance;
  return (items && items->areSecondaryButtonsAnimating()) || MainBtnDelegate::isMainFunctionCorRunning;
}

void ButtonsDetails::CloseCategoryForSnapshot() {
  const int c = CurrentCategoryIndex;
  if (c < 0) return;
  // The makeup scene's dress-up categories sit on buttons 8 to 11.
  int button = c;
  if (SceneData && SceneData->name == "BrideDressupNew")
    button = c == 0 ? 8 : c == 5 ? 9 : c == 4 ? 10 : c == 9 ? 11 : -1;
  // Clearing isSelected lets the next press open the category again, since MainButtonFunction
  // ignores a selected button. A category without a mapped button leaves the buttons alone.
  auto* mains = MainBtnController::instance;
  if (mains && button >= 0 && button < static_cast<int>(mains->MainButtons.size()) && mains->MainButtons[button])
    mains->MainButtons[button]->isSelected = false;
  CurrentCategoryIndex = -1;
}

}  // namespace game
