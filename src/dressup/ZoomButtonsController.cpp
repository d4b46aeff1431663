/*
 * Runs the zoom controls: one button shows or hides the zoom buttons, and the other two ask the
 * CameraController to move in or back. Whether the view is zoomed is read from the camera's
 * AnimationState and not stored here, and every_frame uses it to leave just one of the two
 * directions pressable.
 */
#include "dressup/ZoomButtonsController.h"

#include "dressup/CameraController.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Object.h"

namespace game {

void ZoomButtonsController::created() {
  if (!instance) publish(instance);
  if (ZoomToggleAnimationButton) ZoomToggleAnimationButton->add_listener([this] { ToggleAnimation(); });
  if (ZoomInBtn) ZoomInBtn->add_listener([this] { ZoomIn(); });
  if (ZoomOutBtn) ZoomOutBtn->add_listener([this] { ZoomOut(); });
}

bool ZoomButtonsController::AreZoomButtonShowing() const {
  return ZoomButtonsAnim && ZoomButtonsAnim->get_bool("isOn");
}

void ZoomButtonsController::SetZoomButtonShowing(bool on) {
  if (ZoomButtonsAnim) ZoomButtonsAnim->set_bool("isOn", on);
}

bool ZoomButtonsController::AreZoomButtonsAnimating() const {
  if (!ZoomButtonsAnim) return false;
  // The offset lengthens the busy time: with the default 0.2 and a state length of 0.5, this holds
  // until normalized_time reaches about 0.7.
  return ZoomButtonsAnim->normalized_time() - AnimationOffset < ZoomButtonsAnim->state_length();
}

void ZoomButtonsController::ToggleAnimation() {
  if (AreZoomButtonsAnimating() || !canAnimate) return;
  SetZoomButtonShowing(!AreZoomButtonShowing());
}

void ZoomButtonsController::ZoomIn() {
  auto* cam = CameraController::instance;
  // ButtonIndex is set when a category with hasPan is opened, so the camera gets the number of
  // that category.
  if (cam && !cam->isAnimating && cam->AnimationState == CameraController::AnimationStates::ZoomedOut)
    cam->AnimateCamera(true, ButtonIndex, true);
}

void ZoomButtonsController::ZoomOut() {
  auto* cam = CameraController::instance;
  if (cam && !cam->isAnimating && cam->AnimationState != CameraController::AnimationStates::ZoomedOut)
    cam->GoBack(true);
}

void ZoomButtonsController::every_frame() {
  auto* cam = CameraController::instance;
  if (!cam) return;
  const bool out = cam->AnimationState == CameraController::AnimationStates::ZoomedOut;
  if (ZoomInBtn) ZoomInBtn->set_interactable(out);
  if (ZoomOutBtn) ZoomOutBtn->set_interactable(!out);
}

}  // namespace game
