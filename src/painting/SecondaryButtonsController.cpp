/*
 * Fills the item panel of the open category and carries out a choice made in it. A click on an
 * item button calls Choose with its index; the overrides here tell the panel what is chosen and
 * whether a press counts, then put the item on or take it off. The open category is
 * CurrentMainIndex - 1, and the choice lives in the scene's slots, where -1 stands for no item.
 * Pictures come from flat lists in the record, CategoryNo entries to a category.
 */
#include "painting/SecondaryButtonsController.h"

#include "core/AudioManager.h"
#include "core/ParticleManager.h"
#include "painting/ColourState.h"
#include "painting/MainButtonsController.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace game {

using colour_state::ItemAt;
using colour_state::Scene;
using colour_state::SlotOf;

namespace {

void Play(const char* clip) {
  if (AudioManager::instance) AudioManager::instance->PlayClip(clip);
}

// Any index outside the list, negative ones included, gives the shared empty string, which the
// callers take as "no picture".
const std::string& At(const std::vector<std::string>& list, long long i) {
  static const std::string none;
  return i >= 0 && i < static_cast<long long>(list.size()) ? list[i] : none;
}

// An empty path or a picture that fails to load hides the layer, so it is not left active without
// a sprite.
void Show(eng::Engine& e, eng::Image* layer, const std::string& path) {
  if (!layer) return;
  layer->sprite = path.empty() ? nullptr : e.resources().load_sprite(path);
  layer->object().set_active(layer->sprite != nullptr);
}

// The record the open category's items come from.
std::shared_ptr<const _data_new_string> Record() {
  return MainButtonsController::instance ? MainButtonsController::instance->CurrentData : nullptr;
}

}  // namespace

void SecondaryButtonsController::created() {
  if (!instance) publish(instance);
  DelegateSecondaryButtons();
}

void SecondaryButtonsController::LoadSecondaryButtons() {
  const int c = MainButtonsController::CurrentMainIndex - 1;
  BrushScene* scene = Scene();
  // Tested in this order so that the scene and SceneData are known to be there before the next
  // line dereferences them.
  const bool own =
      scene && SceneData && c >= 0 && (colour_state::InNails(engine()) || colour_state::InMakeup(engine()));
  Mark(own ? ItemAt(scene->Slots(SceneData.get()), SlotOf(*scene, c), SceneData.get()) : CurrentSecondaryIndex);
  if (!SceneData || c < 0) return;
  for (size_t i = 0; i < SecondaryButtons.size(); ++i) {
    if (!SecondaryButtons[i]) continue;
    auto* img = SecondaryButtons[i]->object().get<eng::Image>();
    // Categories lie one after another: with a CategoryNo of 8, button 3 of category 2 reads entry
    // 8 * 2 + 3 = 19.
    const std::string& path =
        At(SceneData->SecondaryButtonImages, static_cast<long long>(SceneData->CategoryNo) * c + i);
    if (img) img->sprite = path.empty() ? nullptr : engine().resources().load_sprite(path);
  }
}

MainButtonDelegate* SecondaryButtonsController::OpenButton() const {
  auto* mains = MainButtonsController::instance;
  const int at = MainButtonsController::CurrentMainIndex - 1;
  if (!mains || at < 0 || at >= static_cast<int>(mains->MainButtons.size())) return nullptr;
  return mains->MainButtons[at];
}

int SecondaryButtonsController::Slot() const {
  const int c = MainButtonsController::CurrentMainIndex - 1;
  BrushScene* scene = Scene();
  return scene ? SlotOf(*scene, c) : c;
}

std::vector<int>* SecondaryButtonsController::Slots() const {
  BrushScene* scene = Scene();
  const auto record = Record();
  return scene && record ? &scene->Slots(record.get()) : nullptr;
}

int SecondaryButtonsController::Chosen() const {
  const std::vector<int>* slots = Slots();
  return slots ? ItemAt(*slots, Slot(), Record().get()) : -1;
}

// PutOn, TakeOff and SecondPressTakesOff dereference the button, scene, record and slots without
// checks of their own; they rely on this having answered true.
bool SecondaryButtonsController::Presses(int) {
  const std::vector<int>* slots = Slots();
  return OpenButton() && slots && Slot() < static_cast<int>(slots->size());
}

bool SecondaryButtonsController::SecondPressTakesOff(int) const { return !OpenButton()->DragAndDropItem; }

// Clearing the slot comes with a change of the layer: back to the category's default picture if it
// has one, otherwise hidden.
void SecondaryButtonsController::TakeOff(int) {
  BrushScene& scene = *Scene();
  const auto record = Record();
  const int c = MainButtonsController::CurrentMainIndex - 1;
  (*Slots())[Slot()] = -1;
  eng::Image* layer = scene.Layer(c);
  if (record->HasDefault(c))
    Show(engine(), layer, record->Modifiable(record->Default(c)));
  else if (layer)
    layer->object().set_active(false);
  if (scene.IsNails()) scene.VerifyForReset();
}

void SecondaryButtonsController::PutOn(int k) {
  BrushScene& scene = *Scene();
  const auto record = Record();
  MainButtonDelegate& main = *OpenButton();
  const int m = MainButtonsController::CurrentMainIndex;
  const int c = m - 1;
  (*Slots())[Slot()] = k;
  // Without a brush to drag, the item shows on its layer at once. With one, only the brush's
  // picture changes below and the layer is left alone.
  if (!main.DragAndDropItem) {
    Play("particule");
    ParticleManager::SpawnParticles(!scene.IsNails() ? c : scene.RightHandShown() ? 1 : 0);
    Show(engine(), scene.Layer(c), record->Modifiable(record->Item(c, k)));
    if (!scene.IsNails()) engine().log().info("Verify for reset in non draggable objects");
    scene.VerifyForReset();
    return;
  }
  Play("categorii");
  main.ButtonState = MainButtonDelegate::State::SelectedColor;
  // The same layout as the item pictures: item k of category c.
  const long long at = k + static_cast<long long>(c) * record->CategoryNo;
  const std::string& brush = At(record->MainButtonImages, at);
  if (!brush.empty()) {
    if (auto* img = main.DragAndDropItem->get_in_children<eng::Image>())
      img->sprite = engine().resources().load_sprite(brush);
    // The salon's polish and nail-art bottles take the colour too.
    if (scene.IsNails() && (m == 1 || m == 2))
      if (eng::Object* bottle = main.object().find_child("Sticla"))
        if (auto* img = bottle->get<eng::Image>()) {
          // The bottle's picture lies 24 entries after the brush's in the same list, so brush
          // entry 10 goes with 34; past the end the bottle keeps its sprite.
          const std::string& stand = At(record->MainButtonImages, at + 24);
          if (!stand.empty()) img->sprite = engine().resources().load_sprite(stand);
        }
  }
  if (scene.IsNails()) scene.VerifyForReset();
}

// May be called again with another index: the listener is added once and reads ButtonIndex at the
// click. Without a button, or in another scene, nothing is bound and a later call tries again.
void SecondaryButtonDelegate::DelegateSecondaryButton(int index) {
  ButtonIndex = index;
  if (bound_) return;
  auto* button = object().get<eng::Button>();
  if (!button || !(colour_state::InMakeup(engine()) || colour_state::InNails(engine()))) return;
  button->add_listener([this] {
    if (auto* items = SecondaryButtonsController::instance) items->Choose(ButtonIndex);
  });
  bound_ = true;
}

}  // namespace game
