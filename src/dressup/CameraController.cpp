/*
 * Plays the dress-up camera's zooms through animator states, one zoom open at a time.
 * AnimateCamera picks the state from the index lists and records the matching way back, which
 * GoBack plays later. Both raise isAnimating and end in StartZoom, whose half-second timer lowers
 * it again, so calls in between are ignored. For the shoes a second animator also plays when the
 * worn dress or skirt is one DressupManager lists.
 */
#include "dressup/CameraController.h"

#include <algorithm>

#include "core/Scenes.h"
#include "dressup/DressupManager.h"
#include "dressup/MainButtonControllerDressup.h"
#include "platform/Animator.h"
#include "platform/Engine.h"

namespace game {

namespace {
bool has(const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }
void Play(eng::Animator* a, const char* state) {
  if (a) a->play(state, 0, 0);
}
}  // namespace

void CameraController::created() {
  if (!instance) publish(instance);
  if (!CameraAnimator) CameraAnimator = object().get<eng::Animator>();
}

// The dress is slot 1 of LocalSave; the skirt is slot 2 in the bride's scene and slot 3 elsewhere.
// With slot 1 holding 4 and 4 in DressIndexToHideOnShoes, the answer is true whatever the skirt
// is.
bool CameraController::CanAnimateDressAndFustaAlpha() const {
  auto* d = DressupManager::instance;
  if (!d) return false;
  const auto& s = d->LocalSave;
  const int skirt = engine().active_scene_index() == kDressupMireasa ? 2 : 3;
  const bool dress = s.size() > 1 && s[1] != -1 && has(d->DressIndexToHideOnShoes, s[1]);
  const bool fusta = static_cast<int>(s.size()) > skirt && s[skirt] != -1 && has(d->FustaIndexToHideOnShoes, s[skirt]);
  return dress || fusta;
}

// The timer flips isAnimating instead of clearing it, so a caller must have set it to true first.
void CameraController::StartZoom(bool withUnivBtns, bool fade_in) {
  if (withUnivBtns) Play(UniversalButtonsAnimator, fade_in ? "UnivButtonFadeIn" : "UnivButtonFadeOut");
  invoke("ToggleisAnimating", 0.5f, [this] { ToggleisAnimating(); });
}

void CameraController::AnimateCamera(bool zoom, int index, bool withUnivBtns) {
  if (!zoom || isAnimating || AnimationState != AnimationStates::ZoomedOut) return;
  const bool pers2 = DressupManager::instance && DressupManager::instance->IsBridesmaid();
  const char* state = nullptr;
  const char* back = nullptr;
  AnimationStates next = AnimationState;
  bool shoes = false;
  if (has(ZoomHeadIndexes, index)) {
    state = "ZoomInHead", back = "ZoomOutHead", next = AnimationStates::ZoomedInHead;
  } else if (has(ZoomBuchetIndexes, index)) {
    state = "ZoomInBuchet", back = "ZoomOutBuchet", next = AnimationStates::ZoomedInBuchet;
  } else if (has(ZoomPosetaIndexes, index)) {
    state = "ZoomInPoseta", back = "ZoomOutPoseta", next = AnimationStates::ZoomedInPoseta;
  } else if (has(ZoomPantofiIndexes, index)) {
    state = pers2 ? "ZoomInPantofiPers2" : "ZoomInPantofi";
    back = pers2 ? "ZoomOutPantofiPers2" : "ZoomOutPantofi";
    next = AnimationStates::ZoomedInPantofi;
    shoes = true;
  } else {
    // An index in none of the lists leaves before isAnimating is raised, so the camera stays free
    // for the next press.
    return;
  }
  isAnimating = true;
  Play(CameraAnimator, state);
  AnimationState = next;
  GoBackAnimationName = back;
  if (shoes && CanAnimateDressAndFustaAlpha()) Play(RochiiFusteAnimator, "HOn-On");
  StartZoom(withUnivBtns, false);
}

void CameraController::GoBack(bool withUnivBtns) {
  if (isAnimating) return;
  // Handled before the ZoomedOut test, so the second animator is put back even when the camera
  // itself has nothing to undo.
  if (SwitchedFromPantofi) {
    Play(RochiiFusteAnimator, "HOn-Off");
    SwitchedFromPantofi = false;
  }
  if (AnimationState == AnimationStates::ZoomedOut) return;
  isAnimating = true;
  // Must be tested before AnimationState is overwritten below, which would lose the fact that the
  // shoes were open.
  if (AnimationState == AnimationStates::ZoomedInPantofi && CanAnimateDressAndFustaAlpha())
    Play(RochiiFusteAnimator, MainButtonControllerDressup::CurrentMainIndex == 7 ? "On-HOn" : "On-Off");
  AnimationState = AnimationStates::ZoomedOut;
  if (CameraAnimator && !GoBackAnimationName.empty()) CameraAnimator->play(GoBackAnimationName, 0, 0);
  StartZoom(withUnivBtns, true);
}

}  // namespace game
