#pragma once
#include <memory>

#include "core/BackKeyRules.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace eng {
class Animator;
class Button;
class Image;
struct Sprite;
}  // namespace eng

namespace game {

// The stone options panel: makes the current stone bigger or smaller, turns it and moves it a
// step, writing every change into the ring's working copy; the current stone pulses while the
// panel shows.
class OptiuniPietreController : public eng::Component {
 public:
  enum class Directions { Up = 0, Down = 1, Left = 2, Right = 3 };
  static inline OptiuniPietreController* instance = nullptr;

  eng::Animator* PanelAnimator = nullptr;  // bool "isOn" shows and hides the panel
  float Alphathreshold = 0.5f;
  eng::Image* TargetImage = nullptr;
  eng::Button *ZoomInBtn = nullptr, *ZoomOutBtn = nullptr;
  eng::Button *RotateLeftBtn = nullptr, *RotateRightBtn = nullptr;
  eng::Button *MoveUpBtn = nullptr, *MoveDownBtn = nullptr, *MoveLeftBtn = nullptr, *MoveRightBtn = nullptr;
  float MovingAmount = 1;
  eng::Image* CurrentPiatra = nullptr;
  float MaxScale = 1.5f, MinScale = 0.5f;
  float ScaleIncrementValue = 0.25f;
  float RotateIncrementValue = 3;
  eng::Vec3 piatraMovingPosition;
  int Direction = -1;

  bool IsPanelShowing() const;
  void SetPanelShowing(bool on);

  void InitializePanel(std::shared_ptr<eng::Sprite> targetSprite, eng::Image* currentPiatra);
  void StopPanel();
  void ModifyPiatra(float scaleAmount, float rotateAmount);
  void Move(Directions d);
  void SaveCurrentPiatra();
  void AnimateCurrentPiatra(float dt);

  void created() override;
  void every_frame() override;
  const char* type_name() const override { return "OptiuniPietreController"; }

 private:
  void Modify(float scaleAmount, float rotateAmount);
  BackKeyRules::Rule back_key_;
};

}  // namespace game
