/*
 * Fills the item buttons for the open category, slides the panel and keeps the glow on the chosen
 * button. LoadSecondaryButtons takes SecondaryIndex from the ring's working copy, and every_frame
 * reads it to place the glow, which thus follows its button while the list moves. ToggleAnimation
 * flips IsOn at once but keeps IsAnimating set until WaitForAnimation ends, and ignores calls made
 * in between.
 */
#include "ring/RingSecondaryControler.h"

#include "core/SecondaryButtonsNavigation.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Resources.h"
#include "platform/ScrollView.h"
#include "ring/RingManager.h"
#include "ring/RingSecondaryDelegate.h"

namespace game {

void RingSecondaryControler::LoadSecondaryButtons() {
  auto* ring = RingManager::instance;
  const int m = RingManager::MainIndex;
  RingManager::SecondaryIndex = !ring    ? 0
                                : m == 1 ? ring->RingShapeLS
                                : m == 2 ? ring->RingColorLS
                                : m == 3 ? ring->RingStoneBigLS
                                         : 0;
  if (Glow) Glow->set_active(RingManager::SecondaryIndex != 0);
  if (auto* nav = SecondaryButtonsNavigation::instance) nav->canMove = false;
  if (content) {
    if (SecondaryButtonsScrollRect && SecondaryButtonsScrollRect->content == content) {
      // A new category starts at the beginning of its list; stopping first keeps leftover
      // scrolling from carrying it away again.
      SecondaryButtonsScrollRect->stop_movement();
      SecondaryButtonsScrollRect->set_content_position({0, 0, 0});
    } else {
      content->set_local_position({0, 0, 0});
    }
  }
  if (!RingData || m < 1) return;
  for (size_t i = 0; i < SecondaryButtons.size(); ++i) {
    auto* d = SecondaryButtons[i] ? SecondaryButtons[i]->object().get<RingSecondaryDelegate>() : nullptr;
    if (!d) continue;
    // Pictures are stored eight to a category: the button at i = 2 in category 3 reads entry 2 * 8
    // + 2 = 18.
    const size_t at = static_cast<size_t>(m - 1) * 8 + i;
    d->UpdateSprite(at < RingData->SecondaryButtons.size()
                        ? engine().resources().load_sprite(RingData->SecondaryButtons[at])
                        : nullptr);
  }
}

void RingSecondaryControler::ToggleAnimation() {
  if (IsAnimating) return;
  const bool was = IsOn;
  IsOn = !IsOn;
  IsAnimating = true;
  if (SecondaryButtonsAnimator)
    SecondaryButtonsAnimator->play(was ? "RingSecondaryAnimationOff" : "RingSecondaryAnimationOn");
  start(WaitForAnimation(IsOn));
}

eng::Routine RingSecondaryControler::WaitForAnimation(bool on) {
  co_await wait_seconds(0.5f);
  if (!on && SecondaryButtonsScrollRect) SecondaryButtonsScrollRect->stop_movement();
  IsAnimating = false;
}

void RingSecondaryControler::every_frame() {
  const int k = RingManager::SecondaryIndex;
  // SecondaryIndex counts from 1, so item 1 is entry 0; the test for 0 must come before the
  // lookup.
  if (k == 0 || !Glow || k - 1 >= static_cast<int>(SecondaryButtons.size()) || !SecondaryButtons[k - 1]) return;
  Glow->set_position(SecondaryButtons[k - 1]->object().position());
}

}  // namespace game
