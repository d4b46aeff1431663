/*
 * Drives the slide, the mark and the glow of an item panel for the activities' own panels. Panels
 * with a Bool leave the slide's state to the animator, the others keep it in IsOn and IsAnimating
 * until a half-second routine ends. A press goes through Press, which moves the mark, and Choose
 * passes the outcome on to PutOn or TakeOff.
 */
#include "core/ChoicePanel.h"

#include "core/AdHooks.h"
#include "platform/Animator.h"
#include "platform/Object.h"
#include "platform/ScrollView.h"

namespace game {

bool ChoicePanel::Showing() const {
  if (kind_.Bool.empty()) return IsOn;
  return SecondaryButtonsAnimator && SecondaryButtonsAnimator->get_bool(kind_.Bool);
}

bool ChoicePanel::Sliding() const {
  if (kind_.Bool.empty()) return IsAnimating;
  const eng::Animator* a = SecondaryButtonsAnimator;
  // Without an animator nothing can be running, so the panel does not count as busy.
  return a && a->normalized_time() < a->state_length();
}

void ChoicePanel::ToggleAnimation() {
  if (!Sliding()) Slide(!Showing());
}

void ChoicePanel::Slide(bool on) {
  eng::Animator* a = SecondaryButtonsAnimator;
  if (!kind_.Bool.empty()) {
    if (a) a->set_bool(kind_.Bool, on);
    return;
  }
  if (IsAnimating) return;
  IsOn = on;
  IsAnimating = true;
  if (a) a->play(on ? kind_.On : kind_.Off);
  start(WaitForAnimation(on));
}

eng::Routine ChoicePanel::WaitForAnimation(bool on) {
  // Until this wait is over IsAnimating turns away further slides and category presses.
  co_await wait_seconds(0.5f);
  if (!on && SecondaryButtonsScrollRect) {
    SecondaryButtonsScrollRect->stop_movement();
    eng::Object& view = SecondaryButtonsScrollRect->object();
    // The list (the second child of the view's first one, over the glow) starts at its top
    // with the next category.
    if (kind_.ListToTopOnClose && view.child_count() > 0 && view.child(0).child_count() > 1) {
      eng::Object& list = view.child(0).child(1);
      eng::Vec3 p = list.local_position();
      p.y = 0;
      list.set_local_position(p);
    }
  }
  IsAnimating = false;
}

void ChoicePanel::Mark(int k) {
  SetMarked(k);
  if (Glow && !kind_.GlowWaitsForSlide) Glow->set_active(k != kind_.None);
}

bool ChoicePanel::TakesCategoryPress() {
  // A category press during a slide is ignored before it is counted; an item press in Press is
  // counted first, whatever comes of it.
  if (Sliding()) return false;
  if (kind_.CountsClicks) AdHooks::AddClickForAd();
  return true;
}

ChoicePanel::Pressed ChoicePanel::Press(int k) {
  if (kind_.CountsClicks) AdHooks::AddClickForAd();
  if (!Presses(k)) return Pressed::Nothing;
  // Chosen is compared rather than Marked, since an activity may keep the choice elsewhere.
  if (k != Chosen()) {
    Mark(k);
    return Pressed::PutOn;
  }
  if (!SecondPressTakesOff(k)) return Pressed::Nothing;
  Mark(kind_.None);
  return Pressed::TakenOff;
}

void ChoicePanel::Choose(int k) {
  const Pressed pressed = Press(k);
  if (pressed == Pressed::PutOn)
    PutOn(k);
  else if (pressed == Pressed::TakenOff)
    TakeOff(k);
}

void ChoicePanel::after_every_frame() {
  if (!Glow || (kind_.GlowWaitsForSlide && Sliding())) return;
  eng::Object* item = Item(Marked());
  if (kind_.GlowWaitsForSlide) Glow->set_active(item != nullptr);
  if (item) Glow->set_position(item->position());
}

}  // namespace game
