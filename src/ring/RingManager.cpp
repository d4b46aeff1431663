/*
 * Keeps the working copy of the ring in plain indices and lists, and builds the visible objects
 * from it. At creation the saved record is copied in and drawn; edits then change the working
 * copy, and SaveScene copies it back to the data manager's record. The two small-stone lists run
 * in parallel, and a stone's SmallStoneScript index is its place in both. Undo works by value:
 * each recorded step holds the earlier state and redraws from it, so it does not depend on stone
 * objects that have since been destroyed.
 */
#include "ring/RingManager.h"

#include <algorithm>
#include <string>

#include "ads/AdBanner.h"
#include "core/AudioManager.h"
#include "core/DataManager.h"
#include "core/ParticleManager.h"
#include "core/TranzitieScript.h"
#include "core/UndoSteps.h"
#include "platform/Button.h"
#include "platform/Graphic.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Resources.h"
#include "platform/Services.h"
#include "ring/OptiuniPietreController.h"
#include "ring/RingSecondaryControler.h"
#include "ring/SmallStoneScript.h"

namespace game {

namespace {

void Play(const char* clip) {
  if (AudioManager::instance) AudioManager::instance->PlayClip(clip);
}

// Any index outside the list yields an empty path, which callers take as no picture. This lets
// them pass a number counted from 1 minus one without checking for 0. The empty string is static
// so that the returned reference stays valid.
const std::string& At(const std::vector<std::string>& list, int i) {
  static const std::string none;
  return i >= 0 && i < static_cast<int>(list.size()) ? list[i] : none;
}

// Text of a number as the refusal lines show it.
std::string Num(float v) {
  std::string s = std::to_string(v);
  // Trailing zeros go first, then the dot, where stripping ends: 2.500000 becomes 2.5, and
  // 10.000000 becomes 10 rather than 1.
  while (s.find('.') != std::string::npos && (s.back() == '0' || s.back() == '.')) {
    const bool dot = s.back() == '.';
    s.pop_back();
    if (dot) break;
  }
  return s;
}

}  // namespace

void RingManager::created() {
  if (!instance) publish(instance);
  if (Reset) Reset->add_listener([this] { ResetScene(); });
  LoadSave();
  LoadScene(true);
  // MainIndex is static and outlives this component. Left at its old value, it would make the
  // button of the category open last time ignore its first press.
  MainIndex = -1;
  Activity::Open(*this);
}

void RingManager::destroyed() { Activity::Close(*this); }

bool RingManager::ButtonsBusy() const {
  return RingSecondaryControler::instance && RingSecondaryControler::instance->IsAnimating;
}

std::vector<std::string> RingManager::SavedPictures(const _data_ring_string* ring, bool with_back) {
  std::vector<std::string> out;
  if (!ring || !DataManager::instance) return out;
  DataManager::RingData r = DataManager::instance->Ring;
  // Mending works on a local copy, so asking for the pictures does not alter the stored record.
  r.Mend();
  auto add = [&out](const std::string& path) {
    if (!path.empty() && std::find(out.begin(), out.end(), path) == out.end()) out.push_back(path);
  };
  // The band pictures lie in runs of nine colours per shape: colour 4 of shape 2 is at 4 + 9 * 2 =
  // 22.
  const int band = r.ColorIndex + 9 * r.ShapeIndex;
  add(At(ring->FrontSprites, band));
  if (with_back) add(At(ring->BackSprites, band));
  if (r.BigStoneIndex > 0) add(At(ring->BigStones, r.BigStoneIndex - 1));
  for (const eng::Vec3& p : r.SmallStonesPositions) add(At(ring->SmallStones, static_cast<int>(p.z) - 1));
  return out;
}

void RingManager::LoadSave() {
  if (!DataManager::instance) return;
  // The store has mended what the catalogue has no picture for; a record changed in memory
  // since is held to the same rule.
  DataManager::RingData r = DataManager::instance->Ring;
  r.Mend();
  RingColorLS = r.ColorIndex;
  RingShapeLS = r.ShapeIndex;
  RingStoneBigLS = r.BigStoneIndex;
  RingStoneSmallLS = r.SmallStonesPositions;
  RingStoneSmallParametersLS = r.SmallStonesParameters;
}

void RingManager::ShowBand(int index) {
  if (!RingData) return;
  eng::Resources& res = engine().resources();
  const std::string& front = At(RingData->FrontSprites, index);
  const std::string& back = At(RingData->BackSprites, index);
  if (RingTop) RingTop->sprite = front.empty() ? nullptr : res.load_sprite(front);
  if (RingBase) RingBase->sprite = back.empty() ? nullptr : res.load_sprite(back);
}

void RingManager::ShowBigStone(int n) {
  if (!RingStoneBig) return;
  if (n == 0 || !RingData) {
    RingStoneBig->object().set_active(false);
    return;
  }
  const std::string& path = At(RingData->BigStones, n - 1);
  RingStoneBig->sprite = path.empty() ? nullptr : engine().resources().load_sprite(path);
  RingStoneBig->object().set_active(true);
}

std::shared_ptr<eng::Sprite> RingManager::SmallStoneSprite(int kind) const {
  if (!RingData) return nullptr;
  const std::string& path = At(RingData->SmallStones, kind - 1);
  return path.empty() ? nullptr : engine().resources().load_sprite(path);
}

std::vector<eng::Object*> RingManager::Stones() const {
  std::vector<eng::Object*> out;
  if (!RingStoneSmallParent) return out;
  for (size_t i = 0; i < RingStoneSmallParent->child_count(); ++i) {
    eng::Object& c = RingStoneSmallParent->child(i);
    // Doomed stones are passed over, so one that is already due for destruction is not counted
    // beside its replacement.
    if (!c.doomed() && c.get<SmallStoneScript>()) out.push_back(&c);
  }
  std::sort(out.begin(), out.end(), [](eng::Object* a, eng::Object* b) {
    return a->get<SmallStoneScript>()->index < b->get<SmallStoneScript>()->index;
  });
  return out;
}

eng::Object& RingManager::MakeStone(eng::Vec3 position, eng::Vec2 parameters, int index) {
  eng::Object& stone = engine().instantiate(SmallStonePrefab, RingStoneSmallParent);
  // position.z is the stone's kind and serves to choose the picture; used as a depth it would push
  // stones of different kinds apart, so the object gets 0.
  stone.set_local_position({position.x, position.y, 0});
  if (auto* img = stone.get<eng::Image>()) img->sprite = SmallStoneSprite(static_cast<int>(position.z));
  stone.set_local_scale({parameters.x, parameters.x, 1});
  const float parent = RingStoneSmallParent ? RingStoneSmallParent->rotation() : 0;
  // The stored angle includes the layer's rotation, as SaveCurrentPiatra writes it, so the layer's
  // part is removed here: a stored 30 under a layer turned by 10 gives a local 20.
  stone.set_local_rotation(parameters.y - parent);
  if (auto* s = stone.get<SmallStoneScript>()) s->SetIndex(index);
  return stone;
}

// Redraws from the working copy. With WithSmallStones set, a filled list only adds stone objects,
// and existing ones are removed only when the list is empty; a layer that already holds its stones
// must therefore be redrawn with false, or through PutStonesBack, or each stone would appear
// twice.
void RingManager::LoadScene(bool WithSmallStones) {
  VerifyForReset();
  ShowBand(RingColorLS + 9 * RingShapeLS);
  ShowBigStone(RingStoneBigLS);
  if (auto* items = RingSecondaryControler::instance; items && items->IsOn) items->MarkOpenCategory();
  if (!WithSmallStones || !RingStoneSmallParent) return;
  if (RingStoneSmallLS.empty()) {
    for (size_t i = 0; i < RingStoneSmallParent->child_count(); ++i) {
      eng::Object& c = RingStoneSmallParent->child(i);
      // The drop marker and the drag preview belong to the layer, not to the ring.
      if (c.name() != "DummyImage" && c.get<SmallStoneScript>()) c.destroy();
    }
  }
  for (size_t j = 0; j < RingStoneSmallLS.size(); ++j) {
    // A stone without a parameter entry is drawn at scale 1 with no rotation.
    const eng::Vec2 p = j < RingStoneSmallParametersLS.size() ? RingStoneSmallParametersLS[j] : eng::Vec2{1, 0};
    MakeStone(RingStoneSmallLS[j], p, static_cast<int>(j));
  }
}

void RingManager::VerifyForReset() {
  if (!Reset) return;
  Reset->set_interactable(RingColorLS != 0 || RingShapeLS != 0 || RingStoneBigLS != 0 || !RingStoneSmallLS.empty());
}

RingManager::StonesState RingManager::StonesNow() const {
  StonesState s{RingStoneSmallLS, RingStoneSmallParametersLS, -1};
  auto* panel = OptiuniPietreController::instance;
  if (panel && panel->IsPanelShowing() && panel->CurrentPiatra)
    if (auto* stone = panel->CurrentPiatra->object().get<SmallStoneScript>()) s.current = stone->index;
  return s;
}

void RingManager::PutStonesBack(const StonesState& state) {
  auto* panel = OptiuniPietreController::instance;
  // The panel has to let go first: closing it resets the colour of the current stone, which is
  // among those destroyed below. The options are opened again further down on the new object with
  // the same index.
  if (panel) panel->StopPanel();
  RingStoneSmallLS = state.positions;
  RingStoneSmallParametersLS = state.parameters;
  for (eng::Object* stone : Stones()) stone->destroy();
  eng::Object* current = nullptr;
  for (size_t j = 0; j < RingStoneSmallLS.size() && RingStoneSmallParent; ++j) {
    const eng::Vec2 p = j < RingStoneSmallParametersLS.size() ? RingStoneSmallParametersLS[j] : eng::Vec2{1, 0};
    eng::Object& stone = MakeStone(RingStoneSmallLS[j], p, static_cast<int>(j));
    if (static_cast<int>(j) == state.current) current = &stone;
  }
  if (panel && current)
    if (auto* img = current->get<eng::Image>()) panel->InitializePanel(img->sprite, img);
  VerifyForReset();
}

void RingManager::BeginStoneStep() {
  // Only the outermost Begin takes the snapshot; one made inside an open step just raises the
  // depth, so the state kept is the one before the first change.
  if (stone_step_depth_++ == 0) stone_step_before_ = StonesNow();
}

void RingManager::EndStoneStep() {
  // An End with no matching Begin is ignored, and an inner End only lowers the depth. Each Begin
  // needs its End, or later changes would all fall into a step that is not recorded.
  if (stone_step_depth_ == 0 || --stone_step_depth_ > 0) return;
  StonesState before = std::move(stone_step_before_);
  // Nothing is recorded when both lists are as before, so a refused move does not leave an empty
  // step for the player to undo.
  if (before.positions == RingStoneSmallLS && before.parameters == RingStoneSmallParametersLS) return;
  const size_t bytes = before.positions.size() * sizeof(eng::Vec3) + before.parameters.size() * sizeof(eng::Vec2);
  UndoSteps::Record({[this, before = std::move(before)] { PutStonesBack(before); }, bytes});
}

void RingManager::Shuffle() {
  // The old values are captured by copy before new ones are drawn. Small stones are neither
  // changed nor captured, which is why both the shuffle and its undo redraw with false.
  UndoSteps::Record({[this, color = RingColorLS, shape = RingShapeLS, big = RingStoneBigLS] {
                       RingColorLS = color;
                       RingShapeLS = shape;
                       RingStoneBigLS = big;
                       LoadScene(false);
                     },
                     3 * sizeof(int)});
  Play("particule");
  eng::Random& random = engine().random();
  // The draws start at 1, so a shuffle does not return a part to 0, the value a reset gives it.
  RingColorLS = random.range(1, 9);
  RingShapeLS = random.range(1, 9);
  RingStoneBigLS = random.range(1, 9);
  LoadScene(false);
  ParticleManager::SpawnAtPosition({0, 0, -2.8f}, 0.5f);
}

void RingManager::ResetScene() {
  // No stone stays current: the pulse and the panel's buttons would reach a destroyed stone
  // and lists that no longer hold it.
  const StonesState stones = StonesNow();
  // Recorded before the panel closes and the lists are cleared, as StonesNow reads both; later it
  // would find no stones and no current one.
  UndoSteps::Record(
      {[this, stones, color = RingColorLS, shape = RingShapeLS, big = RingStoneBigLS] {
         RingColorLS = color;
         RingShapeLS = shape;
         RingStoneBigLS = big;
         // This redraws the band and the big stone only. PutStonesBack then restores the lists and
         // makes the stones, so asking for them here as well would be wrong.
         LoadScene(false);
         PutStonesBack(stones);
       },
       3 * sizeof(int) + stones.positions.size() * sizeof(eng::Vec3) + stones.parameters.size() * sizeof(eng::Vec2)});
  if (OptiuniPietreController::instance) OptiuniPietreController::instance->StopPanel();
  RingColorLS = RingShapeLS = RingStoneBigLS = 0;
  RingStoneSmallLS.clear();
  RingStoneSmallParametersLS.clear();
  // The working copy is already empty at this point, while the picture catches up a second later
  // behind the fade.
  start(AnimateReset());
}

eng::Routine RingManager::AnimateReset() {
  AdBanner::SetHidden(true);
  TranzitieScript::ToggleBlackFadeTranzition(true);
  co_await wait_seconds(1);
  // With the stone list empty, this call takes the branch of LoadScene that destroys the old stone
  // objects.
  LoadScene(true);
  TranzitieScript::ToggleBlackFadeTranzition(false);
}

// Copies the working copy into the data manager's record in memory; nothing is written to storage
// here.
void RingManager::SaveScene() {
  if (!DataManager::instance) return;
  auto& r = DataManager::instance->Ring;
  r.ColorIndex = RingColorLS;
  r.ShapeIndex = RingShapeLS;
  r.BigStoneIndex = RingStoneBigLS;
  r.SmallStonesPositions = RingStoneSmallLS;
  r.SmallStonesParameters = RingStoneSmallParametersLS;
}

bool RingManager::verifyPosition(float x, float y) {
  using Place = DataManager::RingData::Place;
  // Cleared on every call, so an accepted place or one outside leaves no old correction behind for
  // a caller that adds it in a loop.
  AddedDirection = {0, 0};
  const Place place = DataManager::RingData::PlaceOf(x, y);
  if (place == Place::Band) return true;
  if (place == Place::Outside) return false;
  const char* side = x > 0 ? "right" : "left";
  const bool below = place == Place::Below;
  engine().log().info(Num(x) + "  //  " + Num(y) + (below ? " down - " : " up - ") + side);
  // The correction points back to the band: with the default amount, a point below it is offered
  // +0.5 in y and a point above it -0.5. The x part stays 0, so a sideways move keeps its x while
  // y follows the slope.
  AddedDirection = {0, below ? AmountToCorrectDirection : -AmountToCorrectDirection};
  return false;
}

eng::Object* RingManager::AddSmallStone(eng::Vec3 NewStone) {
  if (RingStoneSmallLS.size() >= DataManager::RingData::kMaxStones) {
    // The saved ring keeps no more, so a stone placed beyond would be gone at the next start.
    engine().log().info("The ring holds " + std::to_string(DataManager::RingData::kMaxStones) +
                        " small stones, the most it can");
    return nullptr;
  }
  // Every refusal comes before the lists are touched, so a null result leaves the ring as it was.
  if (!verifyPosition(NewStone.x, NewStone.y) || !RingStoneSmallParent) return nullptr;
  RingStoneSmallLS.push_back(NewStone);
  // Both lists grow together to stay parallel. The new stone starts at scale 1 with no rotation,
  // and its index is the last place: the first stone on an empty ring gets 0.
  RingStoneSmallParametersLS.push_back({1, 0});
  return &MakeStone(NewStone, {1, 0}, static_cast<int>(RingStoneSmallLS.size()) - 1);
}

}  // namespace game
