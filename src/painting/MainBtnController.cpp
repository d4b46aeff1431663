/*
 * Selects the category buttons of a brush scene and lets the player pull the open category's
 * brush. A press starts MainButtonFunction, which moves the selection through the controller,
 * readies the scene for painting and then swaps the item list: old list out, new icons loaded,
 * list in. One static flag, shared by the delegates, makes presses during that swap count for
 * nothing. Pulling is a separate path: pointer_down lifts the brush out of its bar, every_frame
 * moves it with the pointer, and EndDrag puts it back once the pointer is no longer held.
 */
#include "painting/MainBtnController.h"

#include "core/AudioManager.h"
#include "core/ParticleManager.h"
#include "core/TutorialManager.h"
#include "painting/BrushScene.h"
#include "painting/ButtonsDetails.h"
#include "painting/SecondaryBtnController.h"
#include "painting/SwipeTrail.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Log.h"

namespace game {

namespace {

void Play(const char* clip) {
  if (AudioManager::instance) AudioManager::instance->PlayClip(clip);
}

}  // namespace

eng::Vec3 PointerIn(const eng::Object& o) {
  // Through the parent's own space, so that a world canvas's scale counts as it does for o.
  const eng::Object* space = o.parent();
  // Without a parent there is no canvas to convert through, so the raw pointer position is used.
  if (!space) return {o.engine().pointer_position().x, o.engine().pointer_position().y, 0};
  const eng::Vec2 local = o.engine().screen_to_local(*space, o.engine().pointer_position());
  // The pointer first becomes a point local to the parent, then goes back out through the parent's
  // world matrix, so the result compares directly with o.position().
  const eng::Vec2 w = space->world_matrix().apply(local);
  return {w.x, w.y, 0};
}

void MainBtnController::created() {
  // The first controller to arrive becomes the shared one; another created while it is set leaves
  // it in place.
  if (!instance) publish(instance);
  // A routine stopped by leaving the scene last time cannot clear it.
  MainBtnDelegate::isMainFunctionCorRunning = false;
}

void MainBtnController::ToggleMainButtons(int onButtonIndex) {
  for (MainBtnDelegate* b : MainButtons)
    if (b) b->ToggleButton(false);
  // An index outside the list selects nothing, which is how closing the list with -1 leaves each
  // button deselected.
  if (onButtonIndex >= 0 && onButtonIndex < static_cast<int>(MainButtons.size()) && MainButtons[onButtonIndex])
    MainButtons[onButtonIndex]->ToggleButton(true);
}

void MainBtnDelegate::created() {
  if (!MainButton) MainButton = object().get<eng::Button>();
  if (!MainButtonImg) MainButtonImg = object().get<eng::Image>();
  if (MainButton) MainButton->add_listener([this] { start(MainButtonFunction()); });
}

void MainBtnDelegate::ToggleButton(bool isOn) {
  isSelected = isOn;
  // The details take over the new category only on selection; deselecting leaves them as they are.
  if (isOn && ButtonsDetails::instance) ButtonsDetails::instance->InitializeNewCategory(*this, AdditionalSceneData);
  // Selection shows in one way only: a button with an OnMaterial swaps its image's material and
  // never touches its animator.
  if (OnMaterial != eng::Material::None) {
    if (MainButtonImg) MainButtonImg->material = isOn ? OnMaterial : eng::Material::None;
  } else if (ButtonAnimator) {
    ButtonAnimator->set_bool("isOn", isOn);
  }
}

eng::Routine MainBtnDelegate::MainButtonFunction() {
  auto* items = SecondaryBtnController::instance;
  // A press that comes during another swap, or while the item list refuses it, is dropped and not
  // queued.
  if (isMainFunctionCorRunning || (items && !items->TakesCategoryPress())) co_return;
  isMainFunctionCorRunning = true;
  // The open category has nothing to load, so the flag is given back at once; left set, it would
  // block every category button.
  if (isSelected) {
    isMainFunctionCorRunning = false;
    co_return;
  }
  Play("categorii");
  if (auto* mains = MainBtnController::instance) {
    if (!AdditionalSceneData) {
      mains->ToggleMainButtons(ButtonArrayIndex);
    } else {
      // The makeup scene's dress-up buttons sit behind its eight makeup categories.
      const int c = ButtonArrayIndex;
      // The dress-up numbers map onto entries 8 to 11 of the shared button list: button 5 selects
      // entry 9. Button 3 gives -1 and leaves the present selection alone.
      const int at = c == 0 ? 8 : c == 4 ? 10 : c == 5 ? 9 : c == 9 ? 11 : -1;
      if (at >= 0) mains->ToggleMainButtons(at);
    }
  }
  // Comes after the toggle, because selecting a button is what hands its category to
  // ButtonsDetails.
  if (BrushScene* scene = ButtonsDetails::instance ? ButtonsDetails::instance->Manager() : nullptr) {
    scene->PrepareForDraw();
    // The decorations' first opening in the salon teaches their drag.
    if (scene->IsNails() && ButtonArrayIndex == 2 && TutorialManager::instance)
      TutorialManager::instance->TurnOnTutorial();
  }
  if (items) {
    // An open list has to slide out fully before its icons change, or the player would see them
    // swap. A closed list needs only the one frame.
    if (items->areSecondaryButtonsShowing()) {
      items->setSecondaryButtonsShowing(false);
      co_await eng::end_of_frame();
      auto sliding = eng::while_true([items] { return items->areSecondaryButtonsAnimating(); });
      co_await sliding;
    } else {
      co_await eng::end_of_frame();
    }
    // Loading runs as a routine of the item list itself. Its flag turns true only after the last
    // icon is in place, so the list slides in complete.
    items->start(items->LoadSecondaryButtons(ButtonArrayIndex, AdditionalSceneData));
    auto loaded = eng::until([items] { return items->areSecondaryButtonsLoaded; });
    co_await loaded;
    items->setSecondaryButtonsShowing(true);
    co_await eng::end_of_frame();
    auto sliding = eng::while_true([items] { return items->areSecondaryButtonsAnimating(); });
    co_await sliding;
  }
  // Released only after the slide in has ended, so the next press meets a list at rest.
  isMainFunctionCorRunning = false;
}

void MainBtnDelegate::ChangeDragObjectSprite(std::shared_ptr<eng::Sprite> newSprite,
                                             std::shared_ptr<eng::Sprite> newStaticSprite) {
  if (DragParent)
    if (auto* img = DragParent->get_in_children<eng::Image>()) img->sprite = std::move(newSprite);
  // The static picture is replaced even by null, so a caller with no second sprite clears it.
  if (StaticObject) StaticObject->sprite = std::move(newStaticSprite);
}

void MainBtnDelegate::WobbleAnimation() {
  if (!ButtonAnimator || !canWobble) return;
  // Further calls do nothing until ToggleBool runs half a second later, so quick item presses
  // don't restart the animation.
  canWobble = false;
  invoke("ToggleBool", 0.5f, [this] { ToggleBool(); });
  ButtonAnimator->play(WobbleAnimName, 0, 0);
  engine().log().info("play " + WobbleAnimName);
}

bool MainBtnDelegate::CanPull() const {
  // Being selected is not enough: canDrag stays the last word, and the item list sets it when an
  // item that paints is chosen.
  return DragParent && isSelected && ButtonsDetails::instance && ButtonsDetails::instance->canDrag;
}

unsigned MainBtnDelegate::pointer_events() const {
  // A drag under way keeps its claim on the pointer even if CanPull turns false midway.
  return eng::kPointerDown | (CanPull() || isDragging ? eng::kPointerDrag | eng::kPointerCarry : 0u);
}

float MainBtnDelegate::Tilt() const {
  BrushScene* scene = ButtonsDetails::instance ? ButtonsDetails::instance->Manager() : nullptr;
  const int c = ButtonArrayIndex;
  // In the salon categories 0 and 1 tilt by 15 degrees and the rest stay upright. Elsewhere
  // category 4 leans the other way, category 1 stays upright and the others tilt by 15.
  if (scene && scene->IsNails()) return c == 0 || c == 1 ? 15.f : 0.f;
  if (c == 4) return -15.f;
  return c == 1 ? 0.f : 15.f;
}

void MainBtnDelegate::pointer_down(eng::PointerEvent&) {
  if (!CanPull() || isDragging) return;
  isDragging = true;
  // Position, parent and sibling index are all read before the brush moves to another parent;
  // EndDrag needs the old values to restore it.
  InitialPos = DragParent->local_position();
  home_ = DragParent->parent();
  home_index_ = DragParent->sibling_index();
  // Drawn above the rest of the interface, clear of the bar's clipping, while it is pulled.
  eng::Object* top = DragParent;
  while (top->parent() && top->parent()->parent()) top = top->parent();
  // The loop stops at the ancestor just below the root. For root, canvas, bar, brush that is the
  // canvas. A brush already at that level stays where it is.
  if (top != DragParent) DragParent->set_parent(top, true);
  LastMousePos = PointerIn(*DragParent);
  DragParent->set_local_rotation(Tilt());
  auto* painter = SwipeTrail::instance;
  // With no painter the brush still follows the pointer, but nothing is readied for painting.
  if (!painter) return;
  // Cleared for each pull, so that EndDrag rewards only paint laid during this one.
  painter->Drawn = false;
  painter->canDraw = true;
  BrushScene* scene = ButtonsDetails::instance->Manager();
  // Another button may have left its own Varf with the painter; the makeup scene is prepared again
  // only when it differs from this one.
  if (scene && !scene->IsNails() && painter->Varf != Varf) scene->PrepareForDraw();
}

void MainBtnDelegate::EndDrag() {
  isDragging = false;
  if (DragParent) {
    // The parent comes first: the sibling index counts among its children, and InitialPos is local
    // to it.
    if (home_ && DragParent->parent() != home_) {
      DragParent->set_parent(home_, false);
      DragParent->set_sibling_index(home_index_);
    }
    DragParent->set_local_position(InitialPos);
    DragParent->set_local_rotation(0);
  }
  auto* painter = SwipeTrail::instance;
  // Sound and particles come only if the stroke painted something. The salon picks them by the
  // hand shown, the makeup scene by category.
  if (painter && painter->Drawn) {
    Play("particule");
    BrushScene* scene = ButtonsDetails::instance ? ButtonsDetails::instance->Manager() : nullptr;
    if (scene && scene->IsNails())
      ParticleManager::SpawnParticles(scene->RightHandShown() ? 1 : 0);
    else
      ParticleManager::SpawnParticles(ButtonArrayIndex);
  }
}

void MainBtnDelegate::every_frame() {
  if (!isDragging || !DragParent) return;
  // The release is found by asking each frame, so the drag ends wherever the pointer is let go.
  if (!engine().pointer_held()) {
    EndDrag();
    return;
  }
  MousePos = PointerIn(*DragParent);
  const eng::Vec3 p = DragParent->position();
  // The brush moves by the pointer's step and does not jump to it, which keeps the point where it
  // was gripped. With the pointer going from x 100 to 104, a brush at 250 goes to 254.
  DragParent->set_position({p.x + MousePos.x - LastMousePos.x, p.y + MousePos.y - LastMousePos.y, p.z});
  LastMousePos = MousePos;
}

}  // namespace game
