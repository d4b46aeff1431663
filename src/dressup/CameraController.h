/*
 * Holds the state of the dress-up camera: AnimationState says which zoom is open, isAnimating
 * blocks a new move while one runs, and AnimateCamera and GoBack are the moves in and out.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"

namespace eng {
class Animator;
}

namespace game {

// The dress-up camera's zoom onto the head, the purse, the bouquet and the shoes.
class CameraController : public eng::Component {
 public:
  enum class AnimationStates {
    ZoomedInHead = 0,
    ZoomedInPoseta = 1,
    ZoomedInBuchet = 2,
    ZoomedInPantofi = 3,
    ZoomedOut = 4
  };

  static inline CameraController* instance = nullptr;
  AnimationStates AnimationState = AnimationStates::ZoomedOut;
  eng::Animator* CameraAnimator = nullptr;
  eng::Animator* UniversalButtonsAnimator = nullptr;
  eng::Animator* RochiiFusteAnimator = nullptr;
  std::vector<int> ZoomHeadIndexes, ZoomBuchetIndexes, ZoomPosetaIndexes, ZoomPantofiIndexes;
  bool isAnimating = false;
  // The state GoBack will play, set by AnimateCamera together with the zoom it undoes. While it is
  // empty, GoBack plays nothing on the camera.
  std::string GoBackAnimationName;
  bool SwitchedFromPantofi = false;

  void AnimateCamera(bool zoom, int index, bool withUnivBtns);
  void GoBack(bool withUnivBtns);
  void ToggleisAnimating() { isAnimating = !isAnimating; }
  bool CanAnimateDressAndFustaAlpha() const;

  void created() override;
  const char* type_name() const override { return "CameraController"; }

 private:
  void StartZoom(bool withUnivBtns, bool fade_in);
};

}  // namespace game
