/*
 * Runs the category buttons of the scenes that keep a colour state, where each button is off,
 * waiting for a colour, or ready to be pulled. A press switches the other buttons off, reads the
 * category's slot to find its state, and reloads the item list. Only a button in SelectedColor
 * lets its item be dragged; pointer_down, every_frame and EndDrag carry that drag from lift to
 * return. The makeup scene readies the painter at the press, the nail scene when the pull begins.
 */
#include "painting/MainButtonsController.h"

#include "core/AudioManager.h"
#include "core/ParticleManager.h"
#include "painting/ColourState.h"
#include "painting/MainBtnController.h"
#include "painting/SecondaryButtonsController.h"
#include "painting/SwipeTrail.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Resources.h"

namespace game {

using colour_state::ItemAt;
using colour_state::Scene;

namespace {

void Play(const char* clip) {
  if (AudioManager::instance) AudioManager::instance->PlayClip(clip);
}

std::shared_ptr<eng::Texture> Picture(eng::Engine& e, const std::string& path) {
  // Null for an empty path or a sprite that does not load; callers pass it on to the painter as it
  // is.
  if (path.empty()) return nullptr;
  auto s = e.resources().load_sprite(path);
  return s ? s->texture : nullptr;
}

}  // namespace

void MainButtonsController::created() {
  if (!instance) publish(instance);
  // The number is static and outlives the scene, so the last visit's category has to be cleared
  // here.
  CurrentMainIndex = -1;
}

void MainButtonsController::SwitchMainButtonsOff(int OnIndex) {
  // Buttons are matched by their own number, counted from 1, and not by their place in the list.
  for (MainButtonDelegate* b : MainButtons)
    if (b && b->ButtonIndex != OnIndex) b->SwitchOff();
}

void MainButtonDelegate::created() {
  if (auto* b = object().get<eng::Button>()) b->add_listener([this] { Delegate(); });
}

void MainButtonDelegate::SwitchOff() {
  // A button already off returns early, so its closing animation does not play again each time
  // another one opens.
  if (ButtonState == State::Off) return;
  if (ButtonAnimator) ButtonAnimator->play(AnimationOffName.empty() ? "New State" : AnimationOffName, 0, 0);
  ButtonState = State::Off;
}

void MainButtonDelegate::Delegate() {
  auto* items = SecondaryButtonsController::instance;
  // Only a button that is off answers a press; an open one has to be switched off by another
  // button first.
  if ((items && !items->TakesCategoryPress()) || ButtonState != State::Off) return;
  Play("categorii");
  MainButtonsController::CurrentMainIndex = ButtonIndex;
  auto* mains = MainButtonsController::instance;
  if (mains) mains->SwitchMainButtonsOff(ButtonIndex);
  BrushScene* scene = Scene();
  const auto record = mains ? mains->CurrentData : nullptr;
  const int c = Category();
  if (scene && record) {
    // ItemAt gives -1 when the category's slot holds no item. The button then waits in
    // PreSelectedColor, where it cannot be pulled.
    const int k = ItemAt(scene->Slots(record.get()), c, record.get());
    if (colour_state::InMakeup(engine())) {
      if (DragAndDropItem && k != -1 && SwipeTrail::instance)
        SwipeTrail::instance->InitializeDraw(Picture(engine(), record->Modifiable(record->Item(c, k))), scene->Layer(c),
                                             Varf, 30, false);
      ButtonState = k == -1 ? State::PreSelectedColor : State::SelectedColor;
    } else if (colour_state::InNails(engine())) {
      // With the right hand shown, category 2 keeps its state at Off, so its item cannot be pulled
      // and the button can be pressed again.
      if (!(c == 2 && scene->RightHandShown())) ButtonState = k == -1 ? State::PreSelectedColor : State::SelectedColor;
    }
  }
  if (items) {
    // A list on screen is first sent away, and this class's routine fills it and brings it back
    // later. A hidden one is filled at once while it comes in.
    if (items->IsOn) {
      items->ToggleAnimation();
      start(LoadSecondaryButtons());
    } else {
      items->ToggleAnimation();
      items->LoadSecondaryButtons();
    }
  }
  if (ButtonAnimator) ButtonAnimator->play(AnimationName, 0, 0);
}

eng::Routine MainButtonDelegate::LoadSecondaryButtons() {
  // Half a second for the old list to leave before its items change.
  co_await wait_seconds(0.5f);
  // Looked up again after the wait, since the controller found at the press may be gone by now.
  if (auto* items = SecondaryButtonsController::instance) {
    items->LoadSecondaryButtons();
    items->ToggleAnimation();
  }
}

unsigned MainButtonDelegate::pointer_events() const {
  // Once a pull has begun, canDrag holds the pointer's drag even if the state changes under it.
  const bool pullable = DragAndDropItem && ButtonState == State::SelectedColor;
  return eng::kPointerDown | (pullable || canDrag ? eng::kPointerDrag | eng::kPointerCarry : 0u);
}

void MainButtonDelegate::pointer_down(eng::PointerEvent&) {
  if (ButtonState != State::SelectedColor || !DragAndDropItem || canDrag) return;
  // Measured before the item changes parent, because EndDrag sets it back as a position local to
  // the original parent.
  InitialPosition = DragAndDropItem->local_position();
  LastMousePosition = PointerIn(*DragAndDropItem);
  canDrag = true;
  auto* mains = MainButtonsController::instance;
  BrushScene* scene = Scene();
  const auto record = mains ? mains->CurrentData : nullptr;
  const int c = Category();
  if (colour_state::InNails(engine()) && scene && record && SwipeTrail::instance) {
    const int k = ItemAt(scene->Slots(record.get()), c, record.get());
    // With no item in the slot the painter keeps whatever it was last given.
    if (k != -1)
      SwipeTrail::instance->InitializeDraw(Picture(engine(), record->Modifiable(record->Item(c, k))), scene->Layer(c),
                                           Varf, 20, false);
  }
  // Drawn above the buttons while it is pulled.
  OriginalParent = DragAndDropItem->parent();
  if (mains && &mains->object() != OriginalParent) DragAndDropItem->set_parent(&mains->object(), true);
  // This button's animator stands still during the pull; EndDrag sets its speed back to 1.
  if (ButtonIndex == 2 && ButtonAnimator) ButtonAnimator->speed = 0;
}

void MainButtonDelegate::EndDrag() {
  // The item rejoins its parent before its position is set, as InitialPosition means nothing under
  // another one.
  if (OriginalParent && DragAndDropItem->parent() != OriginalParent) {
    DragAndDropItem->set_parent(OriginalParent, false);
    DragAndDropItem->set_sibling_index(0);
  }
  DragAndDropItem->set_local_position(InitialPosition);
  canDrag = false;
  if (ButtonIndex == 2 && ButtonAnimator) ButtonAnimator->speed = 1;
  Play("particule");
  // The particles are numbered from 0 and the buttons from 1, so button 3 spawns set 2. They come
  // after every pull, whether or not it painted.
  ParticleManager::SpawnParticles(ButtonIndex - 1);
}

void MainButtonDelegate::every_frame() {
  if (!canDrag || !DragAndDropItem) return;
  if (!engine().pointer_held()) {
    EndDrag();
    return;
  }
  MousePosition = PointerIn(*DragAndDropItem);
  const eng::Vec3 p = DragAndDropItem->position();
  // Adds the pointer's movement since the last frame, so the item keeps its offset from the
  // pointer and its own depth.
  DragAndDropItem->set_position(
      {p.x + MousePosition.x - LastMousePosition.x, p.y + MousePosition.y - LastMousePosition.y, p.z});
  LastMousePosition = MousePosition;
}

}  // namespace game
