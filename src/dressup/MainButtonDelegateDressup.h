#pragma once
#include "dressup/CameraController.h"
#include "platform/Component.h"

namespace eng {
class Image;
}

namespace game {

// One category button: opens its category's items, and offers or withdraws the zoom.
class MainButtonDelegateDressup : public eng::Component {
 public:
  int ButtonIndex = 1;  // 1-based: drives slot ButtonIndex - 1; 7 is the shoes
  bool hasPan = false;
  CameraController::AnimationStates AnimationState = CameraController::AnimationStates::ZoomedOut;
  eng::Image* ButtonImage = nullptr;  // gets the open look

  void Delegate();

  void first_frame() override;
  const char* type_name() const override { return "MainButtonDelegateDressup"; }

 private:
  eng::Routine LoadSecondary();
  eng::Routine WaitForZoomAnimation();
};

}  // namespace game
