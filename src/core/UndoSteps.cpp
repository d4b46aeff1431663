/*
 * Keeps a bounded queue of closures that put things back, driven by the scene's Undo button.
 * Record forwards to the live instance, Add appends at the back and drops the oldest from the
 * front, and a click runs Undo, which takes the newest. Both end in Refresh, which ties the button
 * to whether a step is left.
 */
#include "core/UndoSteps.h"

#include <string>
#include <utility>

#include "core/TranzitieScript.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/TapPoint.h"

namespace game {

void UndoSteps::created() {
  publish(instance);
  if (UndoBtn) UndoBtn->add_listener([this] { Undo(); });
  Refresh();
}

void UndoSteps::destroyed() { steps_.clear(); }

void UndoSteps::Record(Step step, LaterBytes later) {
  if (instance) instance->Add(std::move(step), std::move(later));
}

void UndoSteps::Add(Step step, LaterBytes later) {
  // A step without a closure has nothing to run, and calling an empty std::function throws.
  if (!step.Undo) return;
  steps_.push_back({std::move(step), std::move(later)});
  while (steps_.size() > kMostSteps) steps_.pop_front();
  Refresh();
}

size_t UndoSteps::Bytes() const {
  size_t n = 0;
  for (const Kept& s : steps_) n += s.step.Bytes + (s.later ? s.later() : 0);
  return n;
}

bool UndoSteps::Undo() {
  if (steps_.empty()) return false;
  // Not in the middle of a stroke or a drag, nor behind a transition or a reset's fade: what
  // the step would put back is still changing.
  if (engine().pointer_held() || TranzitieScript::ClassicTranzitionIsOn || TranzitieScript::BlackFadeTranzitionIsOn)
    return false;
  if (Busy && Busy()) return false;
  // Moved out and popped before it runs, so a closure that touches the queue itself finds it
  // already without this step.
  Step step = std::move(steps_.back().step);
  steps_.pop_back();
  step.Undo();
  engine().log().info("Took back a step; " + std::to_string(steps_.size()) + " left");
  Refresh();
  return true;
}

bool UndoSteps::Reachable() const {
  if (!UndoBtn || !UndoBtn->interactable() || !UndoBtn->object().active_in_hierarchy()) return false;
  const auto at = eng::tap_point(engine(), UndoBtn->object());
  if (!at) return false;
  // The y coordinate is flipped between the two calls: on a screen 1000 high, a tap point at y 200
  // is tested at 800.
  const eng::Graphic* hit = engine().hit_test({at->x, engine().screen_size().y - at->y});
  // The hit may be a child of the button, so its parents are searched too; a graphic outside the
  // button means a tap would not reach it.
  for (const eng::Object* o = hit ? &hit->object() : nullptr; o; o = o->parent())
    if (o == &UndoBtn->object()) return true;
  return false;
}

void UndoSteps::every_frame() {
  if (engine().key_pressed(eng::keys::Undo) && Reachable()) UndoBtn->click();
}

void UndoSteps::Refresh() {
  if (UndoBtn) UndoBtn->set_interactable(!steps_.empty());
}

}  // namespace game
