#pragma once
#include "platform/Component.h"

namespace eng {
class Animator;
class Button;
}  // namespace eng

namespace game {

// The zoom toggle and the zoom-in and zoom-out buttons of a dress-up scene.
class ZoomButtonsController : public eng::Component {
 public:
  static inline ZoomButtonsController* instance = nullptr;
  eng::Button* ZoomToggleAnimationButton = nullptr;
  eng::Button* ZoomInBtn = nullptr;
  eng::Button* ZoomOutBtn = nullptr;
  eng::Animator* ZoomButtonsAnim = nullptr;
  float AnimationOffset = 0.2f;
  int ButtonIndex = 0;
  bool canAnimate = false;

  bool AreZoomButtonShowing() const;
  void SetZoomButtonShowing(bool on);
  bool AreZoomButtonsAnimating() const;

  void ToggleAnimation();
  void ZoomIn();
  void ZoomOut();

  void created() override;
  void every_frame() override;
  const char* type_name() const override { return "ZoomButtonsController"; }
};

}  // namespace game
