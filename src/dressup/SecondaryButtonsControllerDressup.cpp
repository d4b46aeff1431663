/*
 * Slides the item panel in and out, fills its buttons with the open category's icons and keeps the
 * glow on the chosen one. At creation the buttons are numbered by their place in the list, and a
 * press passes that number and the open category to DressupManager. IsAnimating stays up for the
 * length of a slide, and the category buttons refuse presses while it is set.
 */
#include "dressup/SecondaryButtonsControllerDressup.h"

#include "dressup/DressupManager.h"
#include "dressup/MainButtonControllerDressup.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Resources.h"
#include "platform/ScrollView.h"

namespace game {

void SecondaryButtonsControllerDressup::created() {
  if (!instance) publish(instance);
  DelegateSecondaryButtons();
}

void SecondaryButtonsControllerDressup::DelegateSecondaryButtons() {
  for (size_t j = 0; j < SecondaryButtons.size(); ++j)
    if (SecondaryButtons[j]) SecondaryButtons[j]->DelegateSecondaryButton(static_cast<int>(j));
}

void SecondaryButtonsControllerDressup::LoadSecondaryButtons() {
  // Categories count from 1 and save slots from 0: category 3 reads slot 2. The start value -1
  // gives -2 and returns with the panel untouched.
  const int c = MainButtonControllerDressup::CurrentMainIndex - 1;
  auto* d = DressupManager::instance;
  if (c < 0 || !d || c >= static_cast<int>(d->LocalSave.size())) return;
  CurrentSecondaryIndex = d->LocalSave[c];
  if (Glow) Glow->set_active(CurrentSecondaryIndex != -1);
  if (!SceneData) return;
  for (size_t j = 0; j < SecondaryButtons.size(); ++j) {
    // The icons form one flat list with CategoryNo entries per category: with CategoryNo 10, slot
    // 2 and button 3 give entry 23. A missing or empty entry leaves icon null, which clears that
    // button's picture.
    const size_t at = static_cast<size_t>(c) * SceneData->CategoryNo + j;
    std::shared_ptr<eng::Sprite> icon;
    if (at < SceneData->SecondaryButtonImages.size() && !SceneData->SecondaryButtonImages[at].empty())
      icon = engine().resources().load_sprite(SceneData->SecondaryButtonImages[at]);
    if (SecondaryButtons[j]) SecondaryButtons[j]->UpdateSprite(icon);
  }
}

void SecondaryButtonsControllerDressup::ToggleAnimation() {
  // A toggle during a slide is dropped, not queued, so a caller that needs it must wait for
  // IsAnimating to fall.
  if (IsAnimating) return;
  const bool was_on = IsOn;
  IsOn = !IsOn;
  IsAnimating = true;
  if (SecondaryButtonsAnimator) SecondaryButtonsAnimator->play(was_on ? "SecOff" : "SecOn", 0, 0);
  start(WaitForAnimation(IsOn));
}

eng::Routine SecondaryButtonsControllerDressup::WaitForAnimation(bool on) {
  co_await wait_seconds(0.5f);
  if (!on && SecondaryButtonsScrollRect) {
    // Closed: the list goes back to its top for the next category.
    SecondaryButtonsScrollRect->stop_movement();
    eng::Object& view = SecondaryButtonsScrollRect->object();
    if (view.child_count() > 0 && view.child(0).child_count() > 1) {
      eng::Object& list = view.child(0).child(1);
      eng::Vec3 p = list.local_position();
      p.y = 0;
      list.set_local_position(p);
    }
  }
  IsAnimating = false;
}

void SecondaryButtonsControllerDressup::after_every_frame() {
  // The glow follows the chosen button while the list scrolls.
  if (CurrentSecondaryIndex < 0 || !Glow || CurrentSecondaryIndex >= static_cast<int>(SecondaryButtons.size())) return;
  if (auto* b = SecondaryButtons[CurrentSecondaryIndex]) Glow->set_position(b->object().position());
}

void SecondaryButtonsDelegateDressup::DelegateSecondaryButton(int index) {
  ButtonIndex = index;
  if (!ButtonImage) ButtonImage = object().get<eng::Image>();
  // The listener is added once; a later call only renumbers the button, and the listener reads
  // ButtonIndex at press time.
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
