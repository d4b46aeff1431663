/*
 * Turns a raised failure into a translated line that stays up for ShowSeconds. It listens only
 * while enabled; Show opens the panel and sets the hiding time, which every_frame checks against
 * the engine's clock.
 */
#include "popups/FailureNotice.h"

#include "platform/Engine.h"
#include "platform/Label.h"
#include "platform/Object.h"

namespace game {

const char* FailureNotice::TextOf(Failure failure) {
  switch (failure) {
    case Failure::Picture:
      return "Your picture could not be saved. The game goes on.";
    case Failure::Work:
      return "Your work could not be kept. The game goes on.";
    case Failure::Link:
      return "The link could not open.";
    case Failure::Photos:
      return "Photos are not allowed.";
  }
  return "";
}

void FailureNotice::created() {
  publish(instance);
  if (Panel) Panel->set_active(false);
}

void FailureNotice::enabled_changed(bool on) {
  if (on && !listening_) {
    listening_ = Failures::Listen([this](Failure f) { Show(f); });
    // A new scene is a new visit: each kind may be told again.
    scene_loaded_ = engine().add_scene_loaded([this](int) { told_.clear(); });
  } else if (!on && listening_) {
    Failures::Unlisten(listening_);
    engine().remove_scene_loaded(scene_loaded_);
    listening_ = scene_loaded_ = 0;
  }
}

void FailureNotice::Show(Failure failure) {
  // insert reports false for a kind already in the set, so a repeat neither reopens the panel nor
  // lengthens its stay.
  if (!told_.insert(failure).second) return;
  if (NoticeText) NoticeText->text = engine().tr(TextOf(failure));
  if (Panel) Panel->set_active(true);
  // Another kind replaces the text and restarts the time: shown at 10 and again at 12, the panel
  // hides at 16.
  hide_at_ = engine().time() + ShowSeconds;
}

bool FailureNotice::IsShown() const { return Panel && Panel->active_self(); }

void FailureNotice::every_frame() {
  if (IsShown() && engine().time() >= hide_at_) Panel->set_active(false);
}

}  // namespace game
