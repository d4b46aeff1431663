/*
 * Fills the item buttons with the icons of the open category and forwards their presses to the
 * dress-up manager. The category comes from the shared CurrentMainIndex at load time and again at
 * press time, so one set of buttons serves the different categories.
 */
#include "dressup/SecondaryButtonsControllerDressup.h"

#include "dressup/DressupManager.h"
#include "dressup/MainButtonControllerDressup.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Resources.h"

namespace game {

void SecondaryButtonsControllerDressup::created() {
  if (!instance) publish(instance);
  DelegateSecondaryButtons();
}

void SecondaryButtonsControllerDressup::LoadSecondaryButtons() {
  const int c = MainButtonControllerDressup::CurrentMainIndex - 1;
  auto* d = DressupManager::instance;
  // CurrentMainIndex starts at -1, which gives c = -2 and returns here until a category is opened.
  if (c < 0 || !d || c >= static_cast<int>(d->LocalSave.size())) return;
  Mark(d->LocalSave[c]);
  if (!SceneData) return;
  for (size_t j = 0; j < SecondaryButtons.size(); ++j) {
    // The icons lie in one flat list, CategoryNo per category: with CategoryNo 10, c = 2 and j = 3
    // read entry 23.
    const size_t at = static_cast<size_t>(c) * SceneData->CategoryNo + j;
    // Stays null for a missing or empty entry, which clears the previous category's icon.
    std::shared_ptr<eng::Sprite> icon;
    if (at < SceneData->SecondaryButtonImages.size() && !SceneData->SecondaryButtonImages[at].empty())
      icon = engine().resources().load_sprite(SceneData->SecondaryButtonImages[at]);
    if (SecondaryButtons[j]) SecondaryButtons[j]->UpdateSprite(icon);
  }
}

void SecondaryButtonsDelegateDressup::DelegateSecondaryButton(int index) {
  ButtonIndex = index;
  if (!ButtonImage) ButtonImage = object().get<eng::Image>();
  // A repeated call may renumber the button but must not add a second listener, or one press would
  // count twice.
  if (bound_) return;
  bound_ = true;
  if (auto* b = object().get<eng::Button>())
    b->add_listener([this] {
      if (DressupManager::instance)
        DressupManager::instance->PressItem(ButtonIndex, MainButtonControllerDressup::CurrentMainIndex);
    });
}

void SecondaryButtonsDelegateDressup::UpdateSprite(std::shared_ptr<eng::Sprite> buttonSprite) {
  if (ButtonImage) ButtonImage->sprite = std::move(buttonSprite);
}

}  // namespace game
