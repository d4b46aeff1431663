/*
 * A press on a category button stores its index in the shared CurrentMainIndex and then brings the
 * item panel, the camera and the zoom controls in line with it. Delegate does the immediate part.
 * Two routines finish half a second later: one refills and reopens a panel that was open, the
 * other disables the zoom toggle for a category without a pan. The index has to be stored before
 * the panel loads, because the panel reads it to choose its pictures.
 */
#include "dressup/MainButtonDelegateDressup.h"

#include "core/AudioManager.h"
#include "dressup/MainButtonControllerDressup.h"
#include "dressup/SecondaryButtonsControllerDressup.h"
#include "dressup/ZoomButtonsController.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Graphic.h"
#include "platform/Object.h"

namespace game {

void MainButtonDelegateDressup::first_frame() {
  if (!ButtonImage) ButtonImage = object().get<eng::Image>();
  if (auto* b = object().get<eng::Button>()) b->add_listener([this] { Delegate(); });
}

void MainButtonDelegateDressup::Delegate() {
  auto* items = SecondaryButtonsControllerDressup::instance;
  auto* cam = CameraController::instance;
  auto* zoom = ZoomButtonsController::instance;
  // A refused press returns before anything has changed, so the old category stays open and can
  // still be compared with the next press.
  if (items && !items->TakesCategoryPress()) return;
  const int m = ButtonIndex;
  if (m == MainButtonControllerDressup::CurrentMainIndex) return;
  if (AudioManager::instance) AudioManager::instance->PlayClip("categorii");
  // CurrentMainIndex still names the category being left, so this test must come before the
  // assignment below.
  if (MainButtonControllerDressup::CurrentMainIndex == 7 && cam && cam->CanAnimateDressAndFustaAlpha())
    cam->SwitchedFromPantofi = true;
  MainButtonControllerDressup::CurrentMainIndex = m;
  if (MainButtonControllerDressup::instance) MainButtonControllerDressup::instance->SwitchMainButtonsOff(m);

  if (items) {
    // Taken before the toggle so the branch reflects the panel as the press found it. An open
    // panel closes with its old icons and is refilled by LoadSecondary; a closed one is filled at
    // once.
    const bool was_on = items->IsOn;
    items->ToggleAnimation();
    if (was_on)
      start(LoadSecondary());
    else
      items->LoadSecondaryButtons();
  }

  if (cam) {
    if (m != 7)
      cam->GoBack(true);
    else if (cam->CanAnimateDressAndFustaAlpha() && cam->RochiiFusteAnimator)
      cam->RochiiFusteAnimator->play("Off-HOn", 0, 0);
  }

  if (hasPan) {
    if (cam && AnimationState != cam->AnimationState) cam->GoBack(true);
    if (zoom) {
      zoom->SetZoomButtonShowing(true);
      zoom->ButtonIndex = ButtonIndex;
      if (zoom->ZoomToggleAnimationButton) zoom->ZoomToggleAnimationButton->set_interactable(true);
      zoom->canAnimate = true;
    }
  } else {
    if (zoom) zoom->SetZoomButtonShowing(false);
    if (cam) cam->GoBack(true);
    if (zoom) zoom->canAnimate = false;
    start(WaitForZoomAnimation());
  }
}

eng::Routine MainButtonDelegateDressup::LoadSecondary() {
  co_await wait_seconds(0.5f);
  // Both waits end in the same frame; the panel's closing routine must have finished first.
  co_await eng::until([] {
    // The instance is looked up afresh on each check, and a missing panel ends the wait instead of
    // blocking it.
    auto* items = SecondaryButtonsControllerDressup::instance;
    return !items || !items->IsAnimating;
  });
  if (auto* items = SecondaryButtonsControllerDressup::instance) {
    items->LoadSecondaryButtons();
    items->ToggleAnimation();
  }
}

eng::Routine MainButtonDelegateDressup::WaitForZoomAnimation() {
  co_await wait_seconds(0.5f);
  auto* zoom = ZoomButtonsController::instance;
  if (zoom && zoom->ZoomToggleAnimationButton) zoom->ZoomToggleAnimationButton->set_interactable(false);
}

}  // namespace game
