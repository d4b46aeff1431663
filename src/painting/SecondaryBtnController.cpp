/*
 * Fills and shows the list of items for the open category, and applies the item the player picks.
 * LoadSecondaryButtons swaps the icons one by one and raises a flag that the category button's
 * routine waits for. A pressed item goes through Choose, with Presses, Chosen,
 * SecondPressTakesOff, TakeOff and PutOn supplying this scene's rules; they share the scene's
 * slots, one item number per category, with -1 for none. The salon's decorations take another
 * path: the item button drags a dummy object over the nails and the painter works from that.
 */
#include "painting/SecondaryBtnController.h"

#include "core/AudioManager.h"
#include "core/GameManager.h"
#include "core/ParticleManager.h"
#include "core/TutorialManager.h"
#include "painting/BrushScene.h"
#include "painting/ButtonsDetails.h"
#include "painting/MainBtnController.h"
#include "painting/SwipeTrail.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/ScrollView.h"

namespace game {

namespace {

void Play(const char* clip) {
  if (AudioManager::instance) AudioManager::instance->PlayClip(clip);
}

BrushScene* Scene() { return ButtonsDetails::instance ? ButtonsDetails::instance->Manager() : nullptr; }

// This record stands apart in two ways: it shows more than twelve items, and its items are worn at
// once instead of painted with a brush.
bool IsDressupRecord(const _data_new_string* record) { return record && record->name == "BrideDressupNew"; }

const std::string& At(const std::vector<std::string>& list, long long i) {
  // Out-of-range indexes give an empty path, which callers take as "no picture". It is static
  // because a reference to it is returned.
  static const std::string none;
  return i >= 0 && i < static_cast<long long>(list.size()) ? list[i] : none;
}

}  // namespace

eng::Object* SecondaryBtnController::ItemButton(int position) const { return ButtonIn(SecondaryButtons, position); }

void SecondaryBtnController::created() {
  if (!instance) publish(instance);
  eng::Vec3 p = object().local_position();
  // On a high aspect ratio the list shrinks to nine tenths and shifts sideways; otherwise it keeps
  // its scale and moves down 30. The depth is kept either way.
  if (GameManager::AspectRatio == GameManager::AspectRatios::High) {
    object().set_local_scale({0.9f, 0.9f, 1});
    object().set_local_position({30, 0, p.z});
  } else {
    object().set_local_position({0, -30, p.z});
  }
  for (size_t j = 0; j < SecondaryButtons.size(); ++j)
    if (SecondaryButtons[j]) SecondaryButtons[j]->ButtonIndex = static_cast<int>(j);
  // The open list closes as its close mark closes it, before the back key leaves the scene.
  back_key_ = BackKeyRules::Rule(BackKeyRules::Rank::ActivityPanel, [this] {
    if (!areSecondaryButtonsShowing()) return false;
    NavigationDelegate();
    return true;
  });
}

eng::Routine SecondaryBtnController::LoadSecondaryButtons(int categoryIndex,
                                                          std::shared_ptr<const _data_new_string> record) {
  if (!record) record = SceneData;
  ResetScrollRect(Scroll);
  // Lowered before the first wait, so nobody takes the previous category's finished load for this
  // one.
  areSecondaryButtonsLoaded = false;
  if (!record && !RingData) {
    engine().log().error("There is no scene data inserted");
    co_return;
  }
  const int count = record ? record->CategoryNo : 8;
  // The paths of all categories lie in one flat list. With 12 items a category, category 2 starts
  // at 24; the ring list has 8 a category, so there it starts at 16.
  const long long first = record ? static_cast<long long>(record->CategoryNo) * categoryIndex : categoryIndex * 8LL;
  for (int i = 0; i < count; ++i) {
    const std::string& path =
        record ? At(record->SecondaryButtonImages, first + i) : At(RingData->SecondaryButtons, first + i);
    // Stays null for an empty path, and is still handed to the button, so the last category's icon
    // does not linger there.
    std::shared_ptr<eng::Sprite> icon;
    if (!path.empty()) {
      // Each icon is awaited before the next is asked for, which keeps the loads in order and lets
      // frames pass between them.
      auto request = engine().resources().load_sprite_async(path);
      co_await request;
      icon = request->sprite();
    }
    // A record may list more items than there are buttons; the extra icons are loaded but go
    // nowhere.
    if (i < static_cast<int>(SecondaryButtons.size()) && SecondaryButtons[i])
      SecondaryButtons[i]->ChangeButtonSprite(icon);
  }
  // Only the bride's dress-up record has more than twelve items a category.
  const bool all = IsDressupRecord(record.get());
  int shown = 0;
  for (size_t j = 0; j < SecondaryButtons.size(); ++j) {
    // With 20 buttons, an ordinary record shows the first 12 and the bride's dress-up record all
    // 20.
    const bool on = j < 12 || all;
    if (SecondaryButtons[j]) SecondaryButtons[j]->object().set_active(on);
    shown += on ? 1 : 0;
  }
  if (ItemsShown) ItemsShown(shown);
  areSecondaryButtonsLoaded = true;
}

void SecondaryBtnController::ResetScrollRect(eng::ScrollView* scroll) {
  if (!scroll) {
    engine().log().error("Insert scroll rect!!");
    return;
  }
  // A list still gliding from the last flick would move away from the top again, so it is stopped
  // before its position is reset.
  scroll->stop_movement();
  if (scroll->content) {
    eng::Vec3 p = scroll->content->local_position();
    p.y = 0;
    scroll->content->set_local_position(p);
  }
  // The salon's decorations are dragged out of the list, so it holds still for them.
  BrushScene* scene = Scene();
  // A scene can only come from ButtonsDetails, so its instance needs no check of its own here.
  const bool decorations = scene && scene->IsNails() && ButtonsDetails::instance->CurrentCategoryIndex == 2;
  scroll->set_enabled(!decorations);
}

void SecondaryBtnController::NavigationDelegate() {
  setSecondaryButtonsShowing(false);
  // No button has the index -1, so this deselects them all and the closed category can be opened
  // again.
  if (MainBtnController::instance) MainBtnController::instance->ToggleMainButtons(-1);
}

int SecondaryBtnController::Marked() const {
  return ButtonsDetails::instance ? ButtonsDetails::instance->CurrentItemIndex : -1;
}

void SecondaryBtnController::SetMarked(int k) {
  if (ButtonsDetails::instance) ButtonsDetails::instance->CurrentItemIndex = k;
}

bool SecondaryBtnController::Presses(int) {
  auto* details = ButtonsDetails::instance;
  BrushScene* scene = Scene();
  // Chosen, SecondPressTakesOff, TakeOff and PutOn use the details, the scene, the record and the
  // slot without checks, so they may run only where this method returns true.
  if (!details || !scene) return false;
  const int c = details->CurrentCategoryIndex;
  const _data_new_string* record = details->SceneData.get();
  const std::vector<int>& slots = scene->Slots(record);
  // The salon's decorations are dragged, not pressed.
  return c >= 0 && c < static_cast<int>(slots.size()) && record && !(scene->IsNails() && c == 2);
}

// The makeup scene goes by the slot, the salon by the item it marks.
int SecondaryBtnController::Chosen() const {
  auto* details = ButtonsDetails::instance;
  BrushScene* scene = Scene();
  if (scene->IsNails()) return Marked();
  const _data_new_string* record = details->SceneData.get();
  return ButtonsDetails::ItemIn(scene->Slots(record), details->CurrentCategoryIndex, record);
}

// A brush keeps its item, and the salon does nothing.
bool SecondaryBtnController::SecondPressTakesOff(int) const {
  auto* details = ButtonsDetails::instance;
  // Elsewhere an item comes off at a second press if it is worn: everything in the dress-up
  // record, and any category that has no brush to drag.
  return !Scene()->IsNails() && (IsDressupRecord(details->SceneData.get()) || !details->isDrag);
}

void SecondaryBtnController::TakeOff(int) {
  auto* details = ButtonsDetails::instance;
  BrushScene* scene = Scene();
  // The slot is emptied before ChangeSprite, so that the scene redraws without the item.
  scene->Slots(details->SceneData.get())[details->CurrentCategoryIndex] = -1;
  scene->ChangeSprite();
}

void SecondaryBtnController::PutOn(int k) {
  auto* details = ButtonsDetails::instance;
  BrushScene* scene = Scene();
  const int c = details->CurrentCategoryIndex;
  const _data_new_string* record = details->SceneData.get();
  std::vector<int>& slots = scene->Slots(record);
  auto* mains = MainBtnController::instance;
  MainBtnDelegate* main = mains && c < static_cast<int>(mains->MainButtons.size()) ? mains->MainButtons[c] : nullptr;
  // Item 3 of category 2 with 12 items a category is entry 27 of the record's flat lists.
  const long long at = k + static_cast<long long>(c) * record->CategoryNo;

  if (!scene->IsNails()) {
    Play("extras2");
    // Written before the scene is told to change or prepare, so that it finds the new item in the
    // slot.
    slots[c] = k;
    // Worn items show at once and need no brush, so the work ends here.
    if (IsDressupRecord(record) || !details->isDrag) {
      scene->ChangeSprite();
      return;
    }
    if (main) {
      main->WobbleAnimation();
      const std::string& brush = At(record->MainButtonImages, at);
      // The makeup brush has no standing part, hence the null second sprite. A missing brush
      // picture leaves the old one on the button.
      if (!brush.empty()) main->ChangeDragObjectSprite(engine().resources().load_sprite(brush), nullptr);
    }
    // From here the category button accepts a pull; see MainBtnDelegate::CanPull.
    details->canDrag = true;
    scene->PrepareForDraw();
    return;
  }

  slots[c] = k;
  const std::string& bottle = At(record->MainButtonImages, at);
  if (!bottle.empty() && main) {
    // The part that stays behind sits 24 entries after its bottle in the same list: bottle 5 goes
    // with entry 29. Where there is none, the static picture is cleared.
    const std::string& stand = At(record->MainButtonImages, at + 24);
    main->ChangeDragObjectSprite(engine().resources().load_sprite(bottle),
                                 stand.empty() ? nullptr : engine().resources().load_sprite(stand));
  }
  // The bottle can be pulled only while the slot names an item.
  details->canDrag = slots[c] != -1;
  scene->PrepareForDraw();
  if (details->canDrag && main) main->WobbleAnimation();
  Play("extras2");
}

void SecondaryBtnDelegate::created() {
  if (!Image) Image = object().get<eng::Image>();
  if (!SecondaryButton) SecondaryButton = object().get<eng::Button>();
  if (SecondaryButton) SecondaryButton->add_listener([this] { SecondaryButtonFunction(); });
}

void SecondaryBtnDelegate::ChangeButtonSprite(std::shared_ptr<eng::Sprite> sprite) {
  if (Image) Image->sprite = std::move(sprite);
}

void SecondaryBtnDelegate::SecondaryButtonFunction() {
  if (auto* items = SecondaryBtnController::instance) items->Choose(ButtonIndex);
}

bool SecondaryBtnDelegate::Decorating() const {
  BrushScene* scene = Scene();
  // True only for the salon's category 2, the one whose items are dragged out of the list.
  return scene && scene->IsNails() && ButtonsDetails::instance->CurrentCategoryIndex == 2;
}

unsigned SecondaryBtnDelegate::pointer_events() const {
  // Other categories claim no pointer events here, so a swipe that begins on an item can still
  // scroll the list. A drag in progress keeps its claim.
  return Decorating() || isDragging ? eng::kPointerDown | eng::kPointerCarry : 0u;
}

void SecondaryBtnDelegate::pointer_down(eng::PointerEvent&) {
  auto* items = SecondaryBtnController::instance;
  auto* painter = SwipeTrail::instance;
  BrushScene* scene = Scene();
  // The lesson shows the drag; the player's own waits for its end.
  if (!Decorating() || TutorialManager::isTutorialOn || !items || !items->Dummy || !painter || isDragging) return;
  eng::Object& dummy = *items->Dummy;
  isDragging = true;
  // World position, since the dummy never changes parent during the drag.
  InitialPos = dummy.position();
  LastMousePos = PointerIn(dummy);
  // The dummy jumps under the pointer, unlike a brush, which keeps its grip offset. PointerIn
  // gives depth 0, so the dummy's own depth returns only with InitialPos.
  dummy.set_position(LastMousePos);
  // One dummy serves every decoration, so it takes on the pressed item's icon for each drag.
  if (auto* img = dummy.get<eng::Image>(); img && Image) img->sprite = Image->sprite;
  // Five entries, all back to zero, so marks from the last drag do not count in this one.
  painter->DrawnNails.assign(5, 0);
  painter->canDraw = true;
  painter->Drawn = false;  // a drag that places nothing must not read the last stroke's success
  const auto record = scene->OwnRecord();
  std::shared_ptr<eng::Texture> source;
  // Without a record or a sprite the source stays null and is passed to the painter like that.
  if (record)
    if (auto s = engine().resources().load_sprite(record->Modifiable(record->Item(2, ButtonIndex))))
      source = s->texture;
  painter->InitializeDraw(source, scene->Layer(2), &dummy, 20, false);
}

void SecondaryBtnDelegate::every_frame() {
  auto* items = SecondaryBtnController::instance;
  // Each item button runs this every frame; isDragging singles out the one that owns the dummy.
  if (!isDragging || !items || !items->Dummy) return;
  eng::Object& dummy = *items->Dummy;
  if (engine().pointer_held()) {
    MousePos = PointerIn(dummy);
    const eng::Vec3 p = dummy.position();
    dummy.set_position({p.x + MousePos.x - LastMousePos.x, p.y + MousePos.y - LastMousePos.y, p.z});
    LastMousePos = MousePos;
    return;
  }
  isDragging = false;
  dummy.set_position(InitialPos);
  auto* painter = SwipeTrail::instance;
  // Read after the dummy is back in place, then cleared, so one placed decoration is rewarded
  // once. The particles are set 1 for the right hand and 0 for the left.
  if (painter && painter->Drawn) {
    Play("particule");
    BrushScene* scene = Scene();
    ParticleManager::SpawnParticles(scene && scene->RightHandShown() ? 1 : 0);
    painter->Drawn = false;
  }
}

}  // namespace game
