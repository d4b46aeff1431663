/*
 * Builds a layered figure from item indices and keeps the two in step. LocalSave is the working
 * copy of the outfit, one index per category with -1 for nothing chosen, and PlanSlot turns each
 * slot into layer pictures. On opening, the saved outfit is copied and checked, then
 * AsyncLoadScene shows the clothes and, where there is a makeup record, the face. PressItem
 * changes slots and layers together, while Shuffle and ResetScene rewrite LocalSave first and
 * redraw under the black fade. Choices reach the save store when SaveScene copies them back.
 */
#include "dressup/DressupManager.h"

#include "ads/AdBanner.h"
#include "core/AudioManager.h"
#include "core/DataManager.h"
#include "core/ParticleManager.h"
#include "core/Scenes.h"
#include "core/TranzitieScript.h"
#include "dressup/MainButtonControllerDressup.h"
#include "dressup/SecondaryButtonsControllerDressup.h"
#include "platform/Button.h"
#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/ScrollSnap.h"
#include "platform/Services.h"

namespace game {

namespace {
void Play(const char* clip) {
  if (AudioManager::instance) AudioManager::instance->PlayClip(clip);
}
}  // namespace

void DressupManager::created() {
  if (!instance) publish(instance);
  const int scene = engine().active_scene_index();
  // Picks the character's list in DataManager's Data, with 0 for any other scene as well.
  // FigurePictures repeats the mapping, so the two have to change together.
  DressupIndex = scene == kDressupMireasa ? 0 : scene == kDressupMire ? 4 : scene == kDressupBridesMaind ? 3 : 0;
  if (DataManager::instance) LocalSave = DataManager::instance->Data[DressupIndex];
  // Has to come before AsyncLoadScene starts, because PlanSlot hands any value other than -1 to
  // the catalogue as an item.
  CheckSlots();
  if (Reset) Reset->add_listener([this] { ResetScene(); });
  Activity::Open(*this);
  start(AsyncLoadScene());
}

// Works without an instance, from the store instead of LocalSave, and repeats the rules that build
// the figure. A change to which pictures those rules choose has to be made here too, or this list
// no longer matches what the scene shows.
std::vector<std::string> DressupManager::FigurePictures(eng::Engine& engine, int scene,
                                                        const std::shared_ptr<const _data_new_string>& record,
                                                        const std::shared_ptr<const _data_new_string>& makeup) {
  std::vector<std::string> out;
  if (!record || !DataManager::instance) return out;
  auto add = [&out](const std::string& path) {
    if (!path.empty()) out.push_back(path);
  };
  auto additional = [&record](int i) {
    return i >= 0 && i < static_cast<int>(record->AdditionalImages.size()) ? record->AdditionalImages[i] : "";
  };
  const int index = scene == kDressupMire ? 4 : scene == kDressupBridesMaind ? 3 : 0;
  const bool groom = scene == kDressupMire;
  const std::vector<int>& save = DataManager::instance->Data[index];
  // As PlanSlot and CheckSlots have it.
  for (int c = 0; c < static_cast<int>(save.size()); ++c) {
    const int v = save[c];
    // A value that fails any of these tests falls to the category's default, just as -1 does. With
    // a CategoryNo of 12, 11 can be an item and 12 cannot.
    const bool item =
        v >= 0 && v < record->CategoryNo && c < record->categories() && !record->Modifiable(record->Item(c, v)).empty();
    if (item) {
      add(record->Modifiable(record->Item(c, v)));
      if (groom && c == 1) add(additional(v));
      if (groom && c == 4) add(additional(v + 12));
    } else if (record->HasDefault(c)) {
      add(record->Modifiable(record->Default(c)));
    }
  }
  if (!makeup) return out;
  // As ApplyMakeup has it.
  const std::vector<int>& faces = DataManager::instance->Data[1];
  for (int e = 0; e < 8; ++e) {
    // A face layer the save has no entry for counts as -1, nothing chosen.
    const int m = e < static_cast<int>(faces.size()) ? faces[e] : -1;
    if (e == 1) {
      if (m >= 0 && m < makeup->CategoryNo && makeup->categories() > 1)
        add(additional(makeup->Item(1, m)));
      else if (m == -1 && makeup->HasDefault(1))
        add(additional(makeup->Default(1)));
    } else if (m == -1 && makeup->HasDefault(e) && !engine.data().exists("/Makeup" + std::to_string(e) + ".png")) {
      // Listed only while no painted file exists, since that file would take the default's place
      // on the layer and comes from the data folder, not from the resources.
      add(makeup->Modifiable(makeup->Default(e)));
    }
  }
  return out;
}

void DressupManager::destroyed() { Activity::Close(*this); }

void DressupManager::CheckSlots() {
  // A value no item stands for is built as "nothing chosen" and stays so, so no list is ever
  // read outside its range. The save store has already named such values when it loaded them.
  if (!DressupData) return;
  for (size_t c = 0; c < LocalSave.size(); ++c)
    if (LocalSave[c] != -1 && !DressupData->HoldsItem(static_cast<int>(c), LocalSave[c])) LocalSave[c] = -1;
}

// Out of range gives a reference to a static empty string, so callers may hold on to the reference
// and need only test for empty, even for an index such as v + 12.
const std::string& DressupManager::Additional(int index) const {
  static const std::string none;
  if (!DressupData || index < 0 || index >= static_cast<int>(DressupData->AdditionalImages.size())) return none;
  return DressupData->AdditionalImages[index];
}

void DressupManager::MarkOpenCategory() {
  const int m = MainButtonControllerDressup::CurrentMainIndex;
  auto* items = SecondaryButtonsControllerDressup::instance;
  // Main categories count from 1 and slots from 0: with category 3 open, the value marked is
  // LocalSave[2]. An index of 0 or less has no slot and marks nothing.
  if (m <= 0 || !items || m - 1 >= static_cast<int>(LocalSave.size())) return;
  items->Mark(LocalSave[m - 1]);
}

// One slot can drive two layers: on the groom, slots 1 and 4 also own the first two static images.
// Hidden layers are planned too, with an empty path, so that an extra from an earlier choice does
// not stay on screen. The caller keeps c inside LocalSave; only the ModifImages bound is tested
// here.
std::vector<DressupManager::LayerPlan> DressupManager::PlanSlot(int c) const {
  std::vector<LayerPlan> plan;
  if (!DressupData || c >= static_cast<int>(ModifImages.size())) return plan;
  const int v = LocalSave[c];
  eng::Image* extra0 = StaticImages.size() > 0 ? StaticImages[0] : nullptr;
  eng::Image* extra1 = StaticImages.size() > 1 ? StaticImages[1] : nullptr;
  if (v != -1) {
    plan.push_back({ModifImages[c], DressupData->Modifiable(DressupData->Item(c, v))});
    if (IsGroom() && c == 1) plan.push_back({extra0, Additional(v)});
    // Slot 4 reads its extra picture 12 places further on than slot 1: a value of 3 gives
    // AdditionalImages[15] here and AdditionalImages[3] there.
    if (IsGroom() && c == 4) plan.push_back({extra1, Additional(v + 12)});
  } else {
    if (IsGroom() && c == 4) plan.push_back({extra1, ""});
    if (IsGroom() && c == 1) plan.push_back({extra0, ""});
    plan.push_back(
        {ModifImages[c], DressupData->HasDefault(c) ? DressupData->Modifiable(DressupData->Default(c)) : ""});
  }
  return plan;
}

// A hidden layer keeps its old sprite, which does no harm because showing it again goes through a
// new assignment.
void DressupManager::Show(eng::Image* layer, const std::shared_ptr<eng::Sprite>& sprite, bool shown) {
  if (!layer) return;
  if (shown) layer->sprite = sprite;  // a path that names no picture leaves no sprite
  layer->object().set_active(shown);
}

void DressupManager::ApplyPlanNow(const std::vector<LayerPlan>& plan) {
  for (const LayerPlan& p : plan)
    Show(p.layer, p.path.empty() ? nullptr : engine().resources().load_sprite(p.path), !p.path.empty());
}

eng::Routine DressupManager::LoadLayersAsync() {
  // One picture at a time, each awaited before the next, so frames keep running.
  for (int c = 0; c < static_cast<int>(LocalSave.size()); ++c) {
    // The plan is made when the slot's turn comes, so a choice made while earlier slots were
    // loading is picked up. The loop keeps the returned vector alive across the awaits.
    for (const LayerPlan& p : PlanSlot(c)) {
      if (p.path.empty()) {
        Show(p.layer, nullptr, false);
        continue;
      }
      auto request = engine().resources().load_sprite_async(p.path);
      co_await request;
      Show(p.layer, request->sprite(), true);
    }
  }
}

eng::Routine DressupManager::AsyncLoadScene() {
  VerifyForReset();
  MarkOpenCategory();
  co_await LoadLayersAsync();
  if (MakeupData && !isMakeupLoaded) {
    // The painted faces ApplyMakeup reads, decoded on the worker while the curtain is closed.
    for (int e = 0; e < 8 && e < static_cast<int>(StaticImages.size()); ++e) {
      const std::string file = "/Makeup" + std::to_string(e) + ".png";
      // The decoded result is not used here; ApplyMakeup asks for the same path again, so both
      // must build the same file name and both pass over layer 1.
      if (e == 1 || !engine().data().exists(file)) continue;
      auto decode = engine().resources().load_picture_file_async(engine().data().path(file));
      co_await decode;
    }
    isMakeupLoaded = true;
    ApplyMakeup();
  }
  co_await eng::end_of_frame();
  // Only the bride's scene waits for its figure; the other two open 0.5 s after their first
  // frame, however fast their pictures load.
  if (engine().active_scene_index() == kDressupMireasa && TranzitieScript::instance)
    TranzitieScript::instance->TurnOffClasscOnSceneLoad();
}

void DressupManager::ApplyMakeup() {
  // The conditional yields a temporary, a copy when the store exists, and the const reference
  // keeps it alive to the end of the function.
  const auto& makeup = DataManager::instance ? DataManager::instance->Data[1] : std::vector<int>{};
  for (int e = 0; e < 8 && e < static_cast<int>(StaticImages.size()); ++e) {
    const int m = e < static_cast<int>(makeup.size()) ? makeup[e] : -1;
    eng::Image* layer = StaticImages[e];
    if (e == 1) {
      // The makeup's item category shows at dress-up size from this record's extra pictures.
      const int cats = MakeupData->categories();
      // A choice m leads through the makeup record to an index into this scene's extra pictures,
      // and -1 does the same with the default. A value outside the range matches neither branch,
      // leaves the path empty and hides the layer.
      std::string path;
      if (m != -1 && m >= 0 && m < MakeupData->CategoryNo && cats > 1)
        path = Additional(MakeupData->Item(1, m));
      else if (m == -1 && MakeupData->HasDefault(1))
        path = Additional(MakeupData->Default(1));
      Show(layer, path.empty() ? nullptr : engine().resources().load_sprite(path), !path.empty());
      continue;
    }
    const std::string file = "/Makeup" + std::to_string(e) + ".png";
    // The painted file comes first. One that cannot be read is logged and falls through to the
    // rule below, where -1 shows the default picture or hides the layer; any other value leaves
    // the layer as it is.
    if (engine().data().exists(file)) {
      eng::Resources::PictureFile f = engine().resources().read_picture_file(engine().data().path(file));
      const std::string& error = f.error;
      std::unique_ptr<eng::Texture> tex = std::move(f.texture);
      if (tex) {
        tex->name = file;
        Show(layer, eng::Sprite::whole(std::shared_ptr<eng::Texture>(std::move(tex)), {0, 0}), true);
        continue;
      }
      engine().log().warning("The painted face " + file + " cannot be shown (" + error + "); it is left out");
    }
    if (m == -1) {
      const bool has = MakeupData->HasDefault(e);
      const std::string path = has ? MakeupData->Modifiable(MakeupData->Default(e)) : "";
      Show(layer, path.empty() ? nullptr : engine().resources().load_sprite(path), has && !path.empty());
    }
  }
}

// Draws every slot before it returns, which is why AnimateReset can lift the fade straight after
// it.
void DressupManager::LoadDinamic() {
  MarkOpenCategory();
  for (int c = 0; c < static_cast<int>(LocalSave.size()); ++c) ApplyPlanNow(PlanSlot(c));
  VerifyForReset();
}

void DressupManager::LoadScene() { LoadDinamic(); }

// The flag spans the whole load, up to and including the Reset button's update; AnimateShuffle
// keeps the fade up for as long as it is set.
eng::Routine DressupManager::LoadDinamicAsync() {
  isLoadingDinamic = true;
  MarkOpenCategory();
  co_await LoadLayersAsync();
  VerifyForReset();
  isLoadingDinamic = false;
}

// Here m counts from 1 and the slot is m - 1, so the groom's tests for m == 2 and m == 5 are slots
// 1 and 4 of PlanSlot.
void DressupManager::PressItem(int k, int m) {
  const int c = m - 1;
  if (!DressupData || c < 0 || c >= static_cast<int>(LocalSave.size()) || c >= static_cast<int>(ModifImages.size()))
    return;
  auto* items = SecondaryButtonsControllerDressup::instance;
  if (!items) return;
  // The panel counts the press and marks the choice.
  const auto pressed = items->Press(k);
  eng::Image* layer = ModifImages[c];
  eng::Image* extra0 = StaticImages.size() > 0 ? StaticImages[0] : nullptr;
  eng::Image* extra1 = StaticImages.size() > 1 ? StaticImages[1] : nullptr;
  if (pressed == ChoicePanel::Pressed::TakenOff) {
    // Taking an item off brings back the category's default picture where there is one and hides
    // the layer otherwise; the slot holds -1 in both cases.
    const bool has_default = c < static_cast<int>(DressupData->Defaults.size()) && DressupData->Defaults[c] != 0;
    if (has_default)
      Show(layer, engine().resources().load_sprite(DressupData->Modifiable(DressupData->Default(c))), true);
    else
      Show(layer, nullptr, false);
    LocalSave[c] = -1;
    if (IsGroom() && m == 5) Show(extra1, nullptr, false);
    if (IsGroom() && m == 2) Show(extra0, nullptr, false);
  } else {
    ParticleManager::SpawnParticles(c);
    LocalSave[c] = k;
    Play("particule");
    if (layer) layer->object().set_active(true);
    // On these two figures slot 1 cannot be worn together with slots 2 and 3, and the latest press
    // wins. From {4, 7, -1, -1}, pressing item 2 in category 3 gives {4, -1, 2, -1}; pressing item
    // 5 in category 2 after that gives {4, 5, -1, -1}.
    if (IsBride() || IsBridesmaid()) {
      if ((m == 3 || m == 4) && LocalSave.size() > 1) {
        LocalSave[1] = -1;
        if (ModifImages.size() > 1) Show(ModifImages[1], nullptr, false);
      } else if (m == 2 && LocalSave.size() > 3) {
        LocalSave[2] = LocalSave[3] = -1;
        if (ModifImages.size() > 3) {
          Show(ModifImages[2], nullptr, false);
          Show(ModifImages[3], nullptr, false);
        }
      }
    }
    if (IsGroom() && m == 5) {
      const std::string& p = Additional(k + 12);
      Show(extra1, p.empty() ? nullptr : engine().resources().load_sprite(p), !p.empty());
    }
    if (IsGroom() && m == 2) {
      const std::string& p = Additional(k);
      Show(extra0, p.empty() ? nullptr : engine().resources().load_sprite(p), !p.empty());
    }
    const std::string& picture = DressupData->Modifiable(DressupData->Item(c, k));
    if (layer) layer->sprite = picture.empty() ? nullptr : engine().resources().load_sprite(picture);
  }
  VerifyForReset();
}

bool DressupManager::ButtonsBusy() const {
  const auto* items = SecondaryButtonsControllerDressup::instance;
  return items && items->IsAnimating;
}

int DressupManager::CurrentItem() const {
  // The item bar keeps the chosen item of the open category.
  const auto* items = SecondaryButtonsControllerDressup::instance;
  return items ? items->CurrentSecondaryIndex : -1;
}

void DressupManager::VerifyForReset() {
  if (!Reset) return;
  // With no slots at all any_of is false, so the button is off then too.
  Reset->set_interactable(std::any_of(LocalSave.begin(), LocalSave.end(), [](int v) { return v != -1; }));
}

// The choices are gone at once, but the layers keep the old outfit until AnimateReset redraws
// them. The stored outfit does not change before SaveScene runs.
void DressupManager::ResetScene() {
  for (int& v : LocalSave) v = -1;
  start(AnimateReset());
}

eng::Routine DressupManager::AnimateReset() {
  AdBanner::SetHidden(true);
  TranzitieScript::ToggleBlackFadeTranzition(true);
  // The fade is given a second before the layers change, so the swap does not show as it begins.
  co_await wait_seconds(1);
  LoadScene();
  TranzitieScript::ToggleBlackFadeTranzition(false);
}

void DressupManager::Shuffle() {
  if (!DressupData) return;
  auto rnd = [this] { return engine().random().range(0, DressupData->CategoryNo); };
  const int n = static_cast<int>(LocalSave.size());
  // The groom has no slots that exclude each other, so each one gets an item.
  if (IsGroom()) {
    for (int c = 0; c < n; ++c) LocalSave[c] = rnd();
  } else if (IsBride() || IsBridesmaid()) {
    // Keeps the rule of PressItem: one side gets items and the other is set to -1. With four slots
    // the outcome looks like {5, 2, -1, -1} or {5, -1, 7, 0}.
    if (engine().random().range(0, 2) == 0) {  // a dress
      for (int c = 0; c < n; ++c) LocalSave[c] = (c == 2 || c == 3) ? -1 : rnd();
    } else {  // the two pieces
      for (int c = 0; c < n; ++c) LocalSave[c] = c == 1 ? -1 : rnd();
    }
  }
  Play("categorii");
  start(AnimateShuffle());
}

eng::Routine DressupManager::AnimateShuffle() {
  AdBanner::SetHidden(true);
  TranzitieScript::ToggleBlackFadeTranzition(true);
  co_await wait_seconds(1);
  start(LoadDinamicAsync());
  // The load runs as a routine of its own and takes as long as its pictures need, so the fade
  // waits for the flag instead of a fixed time.
  co_await eng::while_true([this] { return isLoadingDinamic; });
  TranzitieScript::ToggleBlackFadeTranzition(false);
}

void DressupManager::SaveScene() {
  if (!DataManager::instance) return;
  auto& stored = DataManager::instance->Data[DressupIndex];
  // Stops at the shorter of the two lists: with five slots here and six stored, the sixth stored
  // value stays as it was.
  for (size_t i = 0; i < LocalSave.size() && i < stored.size(); ++i) stored[i] = LocalSave[i];
}

void DressupManager::AnimateButtons() {
  if (Scroll) Scroll->go_to_page(0);
}

}  // namespace game
