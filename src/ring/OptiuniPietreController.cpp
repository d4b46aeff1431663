/*
 * Edits the one small stone that is current, through buttons bound at creation. Opening the panel
 * sets the current stone and closing it clears it; in between, each frame shifts its alpha to make
 * it pulse. A change goes to the stone object first and is then copied into the ring's lists by
 * the stone's index. Both happen between the ring's BeginStoneStep and EndStoneStep, because the
 * ring finds out whether there is anything to undo by comparing its lists.
 */
#include "ring/OptiuniPietreController.h"

#include <cmath>

#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Object.h"
#include "ring/RingManager.h"
#include "ring/SmallStoneScript.h"

namespace game {

namespace {

void Opaque(eng::Image* stone) {
  if (stone) stone->color = {1, 1, 1, 1};
}

// An angle as the engine reports it: 0 up to 360.
float Degrees(float a) {
  // fmod keeps the sign, so -3 stays -3 and becomes 357, while 725 becomes 5. Adding 360 to a tiny
  // negative can round to exactly 360, which the last line turns into 0.
  a = std::fmod(a, 360.f);
  if (a < 0) a += 360;
  return a >= 360 ? 0 : a;
}

}  // namespace

void OptiuniPietreController::created() {
  if (!instance) publish(instance);
  auto bind = [](eng::Button* b, std::function<void()> fn) {
    if (b) b->add_listener(std::move(fn));
  };
  bind(ZoomInBtn, [this] { ModifyPiatra(ScaleIncrementValue, 0); });
  bind(ZoomOutBtn, [this] { ModifyPiatra(-ScaleIncrementValue, 0); });
  bind(RotateRightBtn, [this] { ModifyPiatra(0, -RotateIncrementValue); });
  bind(RotateLeftBtn, [this] { ModifyPiatra(0, RotateIncrementValue); });
  bind(MoveUpBtn, [this] { Move(Directions::Up); });
  bind(MoveDownBtn, [this] { Move(Directions::Down); });
  bind(MoveLeftBtn, [this] { Move(Directions::Left); });
  bind(MoveRightBtn, [this] { Move(Directions::Right); });
  // Shown, the options close (the stone stays where it is) before the back key leaves the ring.
  back_key_ = BackKeyRules::Rule(BackKeyRules::Rank::ActivityPanel, [this] {
    if (!IsPanelShowing()) return false;
    StopPanel();
    return true;
  });
}

bool OptiuniPietreController::IsPanelShowing() const { return PanelAnimator && PanelAnimator->get_bool("isOn"); }

void OptiuniPietreController::SetPanelShowing(bool on) {
  if (PanelAnimator && PanelAnimator->get_bool("isOn") != on) PanelAnimator->set_bool("isOn", on);
}

void OptiuniPietreController::InitializePanel(std::shared_ptr<eng::Sprite> targetSprite, eng::Image* currentPiatra) {
  // The pulse may have left the previous stone half transparent, so it is restored before the
  // pointer moves on to the new one.
  Opaque(CurrentPiatra);
  CurrentPiatra = currentPiatra;
  if (TargetImage) {
    TargetImage->sprite = targetSprite;
    if (targetSprite) TargetImage->object().rect().size_delta = targetSprite->size();
  }
  SetPanelShowing(true);
}

void OptiuniPietreController::StopPanel() {
  if (!IsPanelShowing()) return;
  Opaque(CurrentPiatra);
  CurrentPiatra = nullptr;
  SetPanelShowing(false);
}

void OptiuniPietreController::AnimateCurrentPiatra(float dt) {
  if (!CurrentPiatra) return;
  // Alpha changes by one per second, so with the default threshold of 0.5 the fade takes about
  // half a second each way. Direction here is the sign of the fade and has nothing to do with
  // Directions.
  float a = CurrentPiatra->color.a + Direction * dt;
  if (a <= Alphathreshold) {
    a = Alphathreshold;
    Direction = 1;
  } else if (a >= 1) {
    Direction = -1;
  }
  CurrentPiatra->color = {1, 1, 1, a};
}

void OptiuniPietreController::every_frame() { AnimateCurrentPiatra(engine().delta_time()); }

void OptiuniPietreController::Move(Directions d) {
  auto* ring = RingManager::instance;
  if (!CurrentPiatra || !ring) return;
  ring->BeginStoneStep();
  eng::Object& stone = CurrentPiatra->object();
  piatraMovingPosition = stone.local_position();
  const float m = MovingAmount;
  piatraMovingPosition = piatraMovingPosition + (d == Directions::Up     ? eng::Vec3{0, m, 0}
                                                 : d == Directions::Down ? eng::Vec3{0, -m, 0}
                                                 : d == Directions::Left ? eng::Vec3{-m, 0, 0}
                                                                         : eng::Vec3{m, 0, 0});
  // A refused place is simply not taken: unlike the held control, a tap does not try the ring's
  // correction.
  if (ring->verifyPosition(piatraMovingPosition.x, piatraMovingPosition.y))
    stone.set_local_position(piatraMovingPosition);
  SaveCurrentPiatra();
  ring->EndStoneStep();
}

void OptiuniPietreController::ModifyPiatra(float scaleAmount, float rotateAmount) {
  if (!CurrentPiatra) return;
  auto* ring = RingManager::instance;
  if (ring) ring->BeginStoneStep();
  Modify(scaleAmount, rotateAmount);
  if (ring) ring->EndStoneStep();
}

void OptiuniPietreController::Modify(float scaleAmount, float rotateAmount) {
  eng::Object& stone = CurrentPiatra->object();
  if (scaleAmount != 0) {
    const float s = stone.local_scale().x + scaleAmount;
    // A size out of range abandons the whole change, including any turn and the save. With the
    // default limits and step, a stone at 1.5 asked to grow would be 1.75 and stays as it is.
    if (s > MaxScale || s < MinScale) return;
    stone.set_local_scale({s, s, s});
  }
  if (rotateAmount != 0) {
    const float parent = stone.parent() ? stone.parent()->rotation() : 0;
    // The sum is made on the full angle and the parent's part is taken off for the local one. With
    // the parent at 10 and the stone at 359, a turn of 3 gives 362, wrapped to 2, and a local
    // angle of -8.
    stone.set_local_rotation(Degrees(stone.rotation() + rotateAmount) - parent);
  }
  SaveCurrentPiatra();
}

void OptiuniPietreController::SaveCurrentPiatra() {
  auto* ring = RingManager::instance;
  if (!CurrentPiatra || !ring) return;
  eng::Object& stone = CurrentPiatra->object();
  auto* s = stone.get<SmallStoneScript>();
  if (!s || s->index < 0 || s->index >= static_cast<int>(ring->RingStoneSmallLS.size())) return;
  const eng::Vec3 p = stone.local_position();
  // z is carried over from the list because there it is the stone's kind; the object's own z is
  // set to 0 when the ring makes it.
  ring->RingStoneSmallLS[s->index] = {p.x, p.y, ring->RingStoneSmallLS[s->index].z};
  if (s->index < static_cast<int>(ring->RingStoneSmallParametersLS.size()))
    ring->RingStoneSmallParametersLS[s->index] = {stone.local_scale().x, Degrees(stone.rotation())};
}

}  // namespace game
