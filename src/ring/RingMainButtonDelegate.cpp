/*
 * Switches the ring designer to the category of the pressed button. The press closes the stone
 * options, then has the item panel load the category's pictures, sliding it out first if it was
 * showing, and finally updates the button group. A press on the category already open, or one the
 * item panel does not take, changes nothing.
 */
#include "ring/RingMainButtonDelegate.h"

#include "core/AudioManager.h"
#include "core/TutorialManager.h"
#include "platform/Button.h"
#include "platform/Object.h"
#include "ring/OptiuniPietreController.h"
#include "ring/RingMainButtonController.h"
#include "ring/RingManager.h"
#include "ring/RingSecondaryControler.h"

namespace game {

namespace {

void Play(const char* clip) {
  if (AudioManager::instance) AudioManager::instance->PlayClip(clip);
}

// The first-visit lesson of the small stones; the tutorial decides by itself whether it is due.
void TurnOnTutorial() {
  if (TutorialManager::instance) TutorialManager::instance->TurnOnTutorial();
}

}  // namespace

void RingMainButtonDelegate::created() {
  if (auto* b = object().get<eng::Button>()) b->add_listener([this] { Delegate(); });
}

void RingMainButtonDelegate::Delegate() {
  auto* items = RingSecondaryControler::instance;
  if ((items && !items->TakesCategoryPress()) || ButtonIndex == RingManager::MainIndex) return;
  // Set before the item panel is touched, since LoadSecondaryButtons reads it to pick the pictures
  // and the marked item.
  RingManager::MainIndex = ButtonIndex;
  if (OptiuniPietreController::instance) OptiuniPietreController::instance->StopPanel();
  if (ButtonIndex == 4) TurnOnTutorial();
  if (items) {
    if (items->IsOn) {
      Play("categorii");
      items->ToggleAnimation();
      // Out, the new pictures while it is away, and in again.
      items->invoke("LoadSecondaryButtons", 0.5f, [items] { items->LoadSecondaryButtons(); });
      items->invoke("ToggleAnimation", 0.55f, [items] { items->ToggleAnimation(); });
    } else {
      items->ToggleAnimation();
      items->LoadSecondaryButtons();
      Play("categorii");
    }
  }
  if (RingMainButtonController::instance) RingMainButtonController::instance->ToggleMaiButtons();
}

}  // namespace game
