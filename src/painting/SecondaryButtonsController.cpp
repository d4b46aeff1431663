/*
 * Drives the item panel of the makeup and nail colouring scenes. MainButtonDelegate sets
 * CurrentMainIndex, then calls LoadSecondaryButtons for the icons and ToggleAnimation for the
 * slide. A press reaches MakeupItem or NailItem, whichever was bound for the scene; both store the
 * item in the scene's slots and move the glow. If the open category has a drag object, its picture
 * changes and the main button becomes SelectedColor, ready to be pulled; if not, the item is shown
 * on its layer straight away.
 */
#include "painting/SecondaryButtonsController.h"

#include "core/AudioManager.h"
#include "core/ParticleManager.h"
#include "painting/ColourState.h"
#include "painting/MainButtonsController.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/ScrollView.h"

namespace game {

using colour_state::ItemAt;
using colour_state::Scene;
using colour_state::SlotOf;

namespace {

void Play(const char* clip) {
  if (AudioManager::instance) AudioManager::instance->PlayClip(clip);
}

const std::string& At(const std::vector<std::string>& list, long long i) {
  static const std::string none;
  return i >= 0 && i < static_cast<long long>(list.size()) ? list[i] : none;
}

MainButtonDelegate* OpenButton() {
  auto* mains = MainButtonsController::instance;
  // Main buttons are numbered from 1, so 3 means entry 2, while the -1 of no open category becomes
  // -2 and gives null.
  const int at = MainButtonsController::CurrentMainIndex - 1;
  if (!mains || at < 0 || at >= static_cast<int>(mains->MainButtons.size())) return nullptr;
  return mains->MainButtons[at];
}

void ShowGlow(bool on) {
  if (auto* items = SecondaryButtonsController::instance; items && items->Glow) items->Glow->set_active(on);
}

void Show(eng::Engine& e, eng::Image* layer, const std::string& path) {
  if (!layer) return;
  // The layer is active exactly when it has a sprite, so an empty path hides it and no old picture
  // remains.
  layer->sprite = path.empty() ? nullptr : e.resources().load_sprite(path);
  layer->object().set_active(layer->sprite != nullptr);
}

}  // namespace

void SecondaryButtonsController::created() {
  if (!instance) publish(instance);
  DelegateSecondaryButtons();
}

void SecondaryButtonsController::DelegateSecondaryButtons() {
  for (size_t i = 0; i < SecondaryButtons.size(); ++i)
    if (SecondaryButtons[i]) SecondaryButtons[i]->DelegateSecondaryButton(static_cast<int>(i));
}

void SecondaryButtonsController::LoadSecondaryButtons() {
  const int c = MainButtonsController::CurrentMainIndex - 1;
  BrushScene* scene = Scene();
  // The choice is looked up through SlotOf but the icons below by the category itself; the two
  // numbers need not agree.
  if (scene && SceneData && c >= 0 && (colour_state::InNails(engine()) || colour_state::InMakeup(engine())))
    CurrentSecondaryIndex = ItemAt(scene->Slots(SceneData.get()), SlotOf(*scene, c), SceneData.get());
  if (Glow) Glow->set_active(CurrentSecondaryIndex != -1);
  if (!SceneData || c < 0) return;
  for (size_t i = 0; i < SecondaryButtons.size(); ++i) {
    if (!SecondaryButtons[i]) continue;
    auto* img = SecondaryButtons[i]->object().get<eng::Image>();
    // With CategoryNo 12 and the second category open (c is 1), button 5 gets path 17. An empty
    // path clears the icon, so none is left from the category before.
    const std::string& path =
        At(SceneData->SecondaryButtonImages, static_cast<long long>(SceneData->CategoryNo) * c + i);
    if (img) img->sprite = path.empty() ? nullptr : engine().resources().load_sprite(path);
  }
}

// Flips IsOn at once but keeps IsAnimating set for half a second, during which further calls are
// dropped. MainButtonDelegate relies on both: it ignores presses meanwhile and waits the same time
// before reopening the panel.
void SecondaryButtonsController::ToggleAnimation() {
  if (IsAnimating) return;
  const bool was_on = IsOn;
  IsOn = !IsOn;
  IsAnimating = true;
  if (SecondaryButtonsAnimator) SecondaryButtonsAnimator->play(was_on ? "SecOff" : "SecOn", 0, 0);
  invoke("ToggleAnimation", 0.5f, [this] {
    // The list returns to the top once the closing time is over, so it does not jump while the
    // panel is sliding out.
    if (!IsOn && SecondaryButtonsScrollRect) {
      SecondaryButtonsScrollRect->stop_movement();
      // The list is the second child of the scroll view's first child (the glow is the first).
      eng::Object& port = SecondaryButtonsScrollRect->object().child(0);
      if (port.child_count() > 1) {
        eng::Object& list = port.child(1);
        eng::Vec3 p = list.local_position();
        p.y = 0;
        list.set_local_position(p);
      }
    }
    IsAnimating = false;
  });
}

// Buttons move as the list scrolls and the panel slides, so the glow is placed again after the
// frame's updates. Whether it shows is decided by LoadSecondaryButtons and the press handlers.
void SecondaryButtonsController::after_every_frame() {
  if (!Glow || CurrentSecondaryIndex < 0 || CurrentSecondaryIndex >= static_cast<int>(SecondaryButtons.size()) ||
      !SecondaryButtons[CurrentSecondaryIndex])
    return;
  Glow->set_position(SecondaryButtons[CurrentSecondaryIndex]->object().position());
}

void SecondaryButtonDelegate::DelegateSecondaryButton(int index) {
  ButtonIndex = index;
  // A repeated call renumbers the button without adding a second listener, which would handle one
  // press twice. In a scene of neither kind bound_ stays false, so a later call can still bind.
  if (bound_) return;
  auto* button = object().get<eng::Button>();
  if (!button) return;
  if (colour_state::InMakeup(engine())) {
    button->add_listener([this] { MakeupItem(); });
    bound_ = true;
  } else if (colour_state::InNails(engine())) {
    button->add_listener([this] { NailItem(); });
    bound_ = true;
  }
}

// A press on the chosen item takes it off, unless the category has a brush. A press on another
// item stores it, then either shows it or loads the brush with it.
void SecondaryButtonDelegate::MakeupItem() {
  auto* items = SecondaryButtonsController::instance;
  auto* mains = MainButtonsController::instance;
  BrushScene* scene = Scene();
  MainButtonDelegate* main = OpenButton();
  const auto record = mains ? mains->CurrentData : nullptr;
  const int c = MainButtonsController::CurrentMainIndex - 1;
  if (!items || !scene || !record || !main) return;
  std::vector<int>& slots = scene->Slots(record.get());
  // A non-null main means the open index is at least 1, so c cannot be negative and checking the
  // upper bound is enough.
  if (c >= static_cast<int>(slots.size())) return;
  const int k = ButtonIndex;
  eng::Image* layer = scene->Layer(c);
  if (ItemAt(slots, c, record.get()) == k) {
    if (main->DragAndDropItem) return;  // a brush keeps its colour
    slots[c] = -1;
    items->CurrentSecondaryIndex = -1;
    ShowGlow(false);
    // Taking an item off brings back the category's default picture, or hides the layer where
    // there is none.
    if (record->HasDefault(c))
      Show(engine(), layer, record->Modifiable(record->Default(c)));
    else if (layer)
      layer->object().set_active(false);
    return;
  }
  slots[c] = k;
  items->CurrentSecondaryIndex = k;
  ShowGlow(true);
  if (!main->DragAndDropItem) {
    Play("particule");
    ParticleManager::SpawnParticles(c);
    Show(engine(), layer, record->Modifiable(record->Item(c, k)));
    engine().log().info("Verify for reset in non draggable objects");
    scene->VerifyForReset();
    return;
  }
  Play("categorii");
  // This is the state pointer_down asks for, so the brush can be pulled from now on.
  main->ButtonState = MainButtonDelegate::State::SelectedColor;
  // Laid out like the icons: with 12 items in a category, item 4 of category 2 is entry 4 + 2 * 12
  // = 28.
  const std::string& brush = At(record->MainButtonImages, k + static_cast<long long>(c) * record->CategoryNo);
  if (!brush.empty())
    if (auto* img = main->DragAndDropItem->get_in_children<eng::Image>())
      img->sprite = engine().resources().load_sprite(brush);
}

// Works much like MakeupItem but keeps two numbers apart: s, from SlotOf, is where the choice is
// stored, while c picks the layer, the default and the pictures. Swapping them could record a
// choice in another category's slot.
void SecondaryButtonDelegate::NailItem() {
  auto* items = SecondaryButtonsController::instance;
  auto* mains = MainButtonsController::instance;
  BrushScene* scene = Scene();
  MainButtonDelegate* main = OpenButton();
  const auto record = mains ? mains->CurrentData : nullptr;
  const int c = MainButtonsController::CurrentMainIndex - 1;
  if (!items || !scene || !record || !main || c < 0) return;
  std::vector<int>& slots = scene->Slots(record.get());
  const int s = SlotOf(*scene, c);
  if (s >= static_cast<int>(slots.size())) return;
  const int k = ButtonIndex;
  eng::Image* layer = scene->Layer(c);
  if (ItemAt(slots, s, record.get()) == k) {
    // Leaves before VerifyForReset, as nothing has changed.
    if (main->DragAndDropItem) return;  // the chosen colour stays chosen
    slots[s] = -1;
    items->CurrentSecondaryIndex = -1;
    ShowGlow(false);
    if (record->HasDefault(c))
      Show(engine(), layer, record->Modifiable(record->Default(c)));
    else if (layer)
      layer->object().set_active(false);
  } else {
    slots[s] = k;
    items->CurrentSecondaryIndex = k;
    ShowGlow(true);
    const long long at = k + static_cast<long long>(c) * record->CategoryNo;
    if (main->DragAndDropItem) {
      Play("categorii");
      main->ButtonState = MainButtonDelegate::State::SelectedColor;
      const std::string& brush = At(record->MainButtonImages, at);
      if (!brush.empty()) {
        if (auto* img = main->DragAndDropItem->get_in_children<eng::Image>())
          img->sprite = engine().resources().load_sprite(brush);
        // The first two categories may also have a child "Sticla" whose picture follows the chosen
        // item. That picture lies 24 entries after the brush's: item 3 of the second category,
        // with 12 in each, uses entries 15 and 39.
        const int m = MainButtonsController::CurrentMainIndex;
        if ((m == 1 || m == 2) && m - 1 < static_cast<int>(mains->MainButtons.size()) && mains->MainButtons[m - 1])
          if (eng::Object* bottle = mains->MainButtons[m - 1]->object().find_child("Sticla"))
            if (auto* img = bottle->get<eng::Image>()) {
              const std::string& stand = At(record->MainButtonImages, at + 24);
              if (!stand.empty()) img->sprite = engine().resources().load_sprite(stand);
            }
      }
    } else {
      Play("particule");
      ParticleManager::SpawnParticles(scene->RightHandShown() ? 1 : 0);
      Show(engine(), layer, record->Modifiable(record->Item(c, k)));
    }
  }
  // Reached whether an item was put on, taken off or chosen for a drag object; MakeupItem calls it
  // only after showing an item directly.
  scene->VerifyForReset();
}

}  // namespace game
