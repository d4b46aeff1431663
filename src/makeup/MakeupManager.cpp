/*
 * Builds the face of the makeup scene from saved slots and painted pictures, and writes it back.
 * created copies the slots, first_frame starts LoadSceneAsync, and later changes go through the
 * slots or DrawTextures before the layers are shown again. Item categories live in their slot,
 * while brush categories live in a texture and a PNG file, which is why so many loops split on
 * IsBrushCategory. Reset, shuffle and undo change this state first, then run the same load and
 * wait for isLoadingScene to clear.
 */
#include "makeup/MakeupManager.h"

#include "ads/AdBanner.h"
#include "core/AudioManager.h"
#include "core/DataManager.h"
#include "core/ParticleManager.h"
#include "core/TranzitieScript.h"
#include "core/UndoSteps.h"
#include "makeup/DemachiantScript.h"
#include "painting/ButtonsDetails.h"
#include "painting/KeptLayers.h"
#include "painting/MainBtnController.h"
#include "painting/PaintedLayer.h"
#include "painting/SecondaryBtnController.h"
#include "painting/SwipeTrail.h"
#include "platform/Button.h"
#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Log.h"
#include "platform/Png.h"
#include "platform/Resources.h"
#include "platform/Services.h"

namespace game {

namespace {

void Play(const char* clip) {
  if (AudioManager::instance) AudioManager::instance->PlayClip(clip);
}

// The dress-up categories that show on the face. Reset and shuffle loop over this list, so the
// figure's other slots keep the values they were loaded with.
constexpr int kFaceDressup[] = {0, 4, 5, 9};

// The burst place of a dress-up category: 8 to 11 follow the buttons' order 0, 5, 4, 9.
int DressupParticles(int d) { return d == 0 ? 8 : d == 5 ? 9 : d == 4 ? 10 : d == 9 ? 11 : 0; }

// An index outside the list, including the -1 used for no picture, gives an empty path. The static
// string keeps the returned reference valid after the call.
const std::string& At(const std::vector<std::string>& list, int i) {
  static const std::string none;
  return i >= 0 && i < static_cast<int>(list.size()) ? list[i] : none;
}

}  // namespace

void MakeupManager::created() {
  if (!instance) publish(instance);
  if (ResetBtn) ResetBtn->add_listener([this] { ResetScene(); });
  if (DataManager::instance) {
    // These are copies: the scene works on its own slots, and the store sees the changes when
    // SaveScene writes them back.
    LocalSaveMakeup = DataManager::instance->Data[1];
    LocalSaveDressup = DataManager::instance->Data[0];
  }
  // A value that names no item counts as nothing chosen (the store has said so once already).
  LocalSaveMakeup.resize(kMakeupCategories, -1);
  for (int c = 0; c < kMakeupCategories; ++c) LocalSaveMakeup[c] = Makeup(c);
  if (LocalSaveDressup.size() < static_cast<size_t>(kDressupCategories))
    LocalSaveDressup.resize(kDressupCategories, -1);
  for (int d : kFaceDressup) LocalSaveDressup[d] = Dressup(d);
  Activity::Open(*this);
}

void MakeupManager::first_frame() { start(LoadSceneAsync(false)); }

void MakeupManager::destroyed() { Activity::Close(*this); }

// Works from the saved data alone, since the scene's layers and buttons need not exist yet; that
// is why the brush categories arrive as a parameter.
std::vector<std::string> MakeupManager::FacePictures(eng::Engine& engine,
                                                     const std::shared_ptr<const _data_new_string>& makeup,
                                                     const std::shared_ptr<const _data_new_string>& dressup,
                                                     const std::vector<bool>& brushes) {
  std::vector<std::string> out;
  if (!makeup || !DataManager::instance) return out;
  auto add = [&out](const std::string& path) {
    if (!path.empty()) out.push_back(path);
  };
  const std::vector<int>& faces = DataManager::instance->Data[1];
  for (int c = 0; c < kMakeupCategories; ++c) {
    const std::string look = makeup->HasDefault(c) ? makeup->Modifiable(makeup->Default(c)) : "";
    const int k = ButtonsDetails::ItemIn(faces, c, makeup.get());
    // With a painted file the load fetches item 0's picture to compare sizes, so that is the one
    // to preload. Without a file the layer opens with its default look.
    if (c < static_cast<int>(brushes.size()) && brushes[c])
      add(engine.data().exists(FileOf(c)) ? makeup->Modifiable(makeup->Item(c, 0)) : look);
    else
      add(k != -1 ? makeup->Modifiable(makeup->Item(c, k)) : look);
  }
  if (!dressup) return out;
  const std::vector<int>& figure = DataManager::instance->Data[0];
  for (int d : kFaceDressup) {  // the figure's categories that show on the face
    const int k = ButtonsDetails::ItemIn(figure, d, dressup.get());
    const int at = k != -1 ? dressup->Item(d, k) : dressup->HasDefault(d) ? dressup->Default(d) : -1;
    add(At(makeup->AdditionalImages, at));
  }
  return out;
}

int MakeupManager::Makeup(int c) const { return ButtonsDetails::ItemIn(LocalSaveMakeup, c, MakeupData.get()); }

int MakeupManager::Dressup(int d) const { return ButtonsDetails::ItemIn(LocalSaveDressup, d, DressupData.get()); }

// False as well while the main buttons are missing. A true result also guarantees that the
// controller and its button c exist, which PrepareMakeupForDraw relies on when it reads the button
// without checks of its own.
bool MakeupManager::IsBrushCategory(int c) const {
  auto* mains = MainBtnController::instance;
  return mains && c >= 0 && c < static_cast<int>(mains->MainButtons.size()) && mains->MainButtons[c] &&
         mains->MainButtons[c]->DragParent;
}

// A null record, or one with another name, falls to the makeup slots. The result is a reference,
// so the caller edits the live slots.
std::vector<int>& MakeupManager::Slots(const _data_new_string* record) {
  return record && record->name == "BrideDressupNew" ? LocalSaveDressup : LocalSaveMakeup;
}

eng::Image* MakeupManager::Layer(int c) {
  return c >= 0 && c < static_cast<int>(MakeupImages.size()) ? MakeupImages[c] : nullptr;
}

void MakeupManager::CategoryOpened(bool own) {
  if (DemachiantScript::instance) DemachiantScript::instance->VerifyForDemachinat(own);
}

void MakeupManager::Show(eng::Image* layer, std::shared_ptr<eng::Texture> painted) {
  if (!layer) return;
  layer->sprite = eng::Sprite::whole(std::move(painted), {0, 0});
  layer->object().set_active(true);
}

// An empty path clears and hides the layer. A picture that fails to load hides it too, so no stale
// sprite stays on the face.
eng::Routine MakeupManager::ShowPicture(eng::Image* layer, std::string path) {
  if (!layer) co_return;
  if (path.empty()) {
    layer->sprite = nullptr;
    layer->object().set_active(false);
    co_return;
  }
  auto request = engine().resources().load_sprite_async(path);
  co_await request;
  layer->sprite = request->sprite();
  layer->object().set_active(request->sprite() != nullptr);
}

void MakeupManager::Keep(const std::string& file, const std::string& why) {
  // From here on LoadPainted and SaveScene both skip this file for as long as the manager lives.
  locked_.insert(file);
  engine().log().error("The painted face " + file + " " + why +
                       "; it is left as it is, and this visit's painting of that layer will not be kept");
}

void MakeupManager::SetAside(const std::string& file, const std::string& why) {
  std::string kept;
  if (!engine().data().set_aside(file, kept)) {
    Keep(file, "is " + why + " and cannot be kept aside (" + engine().data().last_error() + ")");
    return;
  }
  engine().log().warning("The painted face " + file + " is " + why + "; it is kept as " + kept +
                         " and the layer starts unpainted");
}

// Leaves out null on every early return, and the caller then shows the default look. An unreadable
// file is locked, while one that is no picture or has the wrong size is moved aside.
eng::Routine MakeupManager::LoadPainted(int c, std::shared_ptr<eng::Texture>* out) {
  const std::string file = FileOf(c);
  // Anything by that name is the layer's file: a folder or a link leading nowhere cannot be
  // read, and is not taken for a layer never painted.
  if (locked_.count(file) || !engine().data().taken(file)) co_return;
  // Decoded on the worker, a frame's wait rather than a frame's work.
  auto decode = engine().resources().load_picture_file_async(engine().data().path(file));
  co_await decode;
  eng::Resources::PictureFile f = engine().resources().read_picture_file(engine().data().path(file));
  if (f.unreadable) {
    Keep(file, "cannot be read (" + f.error + ")");
    co_return;
  }
  std::unique_ptr<eng::Texture> tex = std::move(f.texture);
  if (!tex) {
    SetAside(file, "not a picture (" + f.error + ")");
    co_return;
  }
  // The painter reads the file's pixels with the category's pictures: they must be one size.
  auto request = engine().resources().load_sprite_async(MakeupData->Modifiable(MakeupData->Item(c, 0)));
  co_await request;
  // If item 0's picture does not load there is nothing to compare with, and the painting is
  // accepted without the size check.
  if (const auto& item = request->sprite()) {
    if (const std::string fault = PaintedSizeFault(*tex, *item->texture); !fault.empty()) {
      SetAside(file, fault);
      co_return;
    }
  }
  tex->name = file;
  *out = std::shared_ptr<eng::Texture>(std::move(tex));
}

// Shows the makeup layers and then the dress-up layers, awaiting their pictures one after another.
// With isReset a brush layer that has no texture returns to its default look, and its file is not
// read, so a wiped painting does not come back from disk.
eng::Routine MakeupManager::LoadSceneAsync(bool isReset) {
  isLoadingScene = true;
  auto* details = ButtonsDetails::instance;
  if (details && details->CurrentCategoryIndex >= 0) {
    const int c = details->CurrentCategoryIndex;
    const bool own = details->SceneData && details->SceneData->name == "BrideMakeupBigNew";
    // A reset, undo or shuffle may have changed the slot under the open category, so the selected
    // item and its glow are taken from the slots again.
    details->CurrentItemIndex = own ? Makeup(c) : Dressup(c);
    if (auto* items = SecondaryBtnController::instance; items && items->Glow)
      items->Glow->set_active(details->CurrentItemIndex != -1);
  }
  if (MakeupData) {
    for (int c = 0; c < kMakeupCategories && c < static_cast<int>(MakeupImages.size()); ++c) {
      eng::Image* layer = MakeupImages[c];
      if (!layer) continue;
      const std::string look = MakeupData->HasDefault(c) ? MakeupData->Modifiable(MakeupData->Default(c)) : "";
      if (IsBrushCategory(c)) {
        // A painting in memory wins over the file and the default look. Undo and shuffle depend on
        // this: they fill DrawTextures first and then run the load.
        if (DrawTextures[c]) {
          Show(layer, DrawTextures[c]);
        } else if (isReset) {
          co_await ShowPicture(layer, look);
        } else if (!layer->sprite) {
          std::shared_ptr<eng::Texture> painted;
          co_await LoadPainted(c, &painted);
          if (painted) {
            DrawTextures[c] = painted;
            Show(layer, painted);
          } else {
            co_await ShowPicture(layer, look);
          }
        }
        // Set after the awaits above, so leaving while this layer is still loading does not mark
        // its file as seen.
        reached_[c] = true;
        continue;
      }
      // The order of fallback is the chosen item, then the category's default, then an empty path
      // that hides the layer.
      const int k = Makeup(c);
      co_await ShowPicture(layer, k != -1 ? MakeupData->Modifiable(MakeupData->Item(c, k)) : look);
    }
  }
  if (MakeupData && DressupData) {
    for (int d = 0; d < static_cast<int>(DressupImages.size()); ++d) {
      if (!DressupImages[d]) continue;
      const int k = Dressup(d);
      const int at = k != -1 ? DressupData->Item(d, k) : DressupData->HasDefault(d) ? DressupData->Default(d) : -1;
      co_await ShowPicture(DressupImages[d], At(MakeupData->AdditionalImages, at));
    }
  }
  // Cleared after the last layer is shown, because the reset, shuffle and undo routines wait on it
  // before going on.
  isLoadingScene = false;
  VerifyForReset();
}

void MakeupManager::PrepareMakeupForDraw() {
  auto* details = ButtonsDetails::instance;
  auto* painter = SwipeTrail::instance;
  if (!details || !painter || !MakeupData) return;
  const int c = details->CurrentCategoryIndex;
  // Only a brush paints: preparing an item category would turn its layer into a painting.
  if (c < 0 || c >= kMakeupCategories || Makeup(c) == -1 || !IsBrushCategory(c)) return;
  auto source = engine().resources().load_sprite(MakeupData->Modifiable(MakeupData->Item(c, Makeup(c))));
  eng::Object* tip = MainBtnController::instance->MainButtons[c]->Varf;
  painter->InitializeDraw(source ? source->texture : nullptr, Layer(c), tip, c == 5 ? 30 : 20, true);
}

// Brings the open category's layer in line with its slot, which must already hold the new choice.
// The record's name decides whether the dress-up or the makeup slots and layers are used.
void MakeupManager::ChangeSprite() {
  auto* details = ButtonsDetails::instance;
  if (!details || !MakeupData || !DressupData) return;
  const int c = details->CurrentCategoryIndex;
  const bool dressup = details->SceneData && details->SceneData->name == "BrideDressupNew";
  const _data_new_string& record = dressup ? *DressupData : *MakeupData;
  std::vector<int>& slots = dressup ? LocalSaveDressup : LocalSaveMakeup;
  const std::vector<eng::Image*>& layers = dressup ? DressupImages : MakeupImages;
  if (c < 0 || c >= static_cast<int>(slots.size()) || c >= static_cast<int>(layers.size())) return;
  // The layer keeps its current picture if the slot is past the record's items: with CategoryNo
  // 10, slots 0 to 9 pass and 10 returns.
  if (slots[c] >= record.CategoryNo) {
    engine().log().info("Item index is too big");
    return;
  }
  eng::Image* layer = layers[c];
  const int k = slots[c] < 0 ? -1 : slots[c];
  // Both kinds find their picture through MakeupData: dress-up indices point into its
  // AdditionalImages, makeup indices go through Modifiable.
  auto picture = [&](int index) -> std::string {
    return dressup ? At(MakeupData->AdditionalImages, index) : MakeupData->Modifiable(index);
  };
  if (layer) {
    // Choosing an item plays the sound and the particles. Taking it off quietly shows the default,
    // or hides the layer if the category has none.
    if (k != -1) {
      layer->sprite = engine().resources().load_sprite(picture(record.Item(c, k)));
      layer->object().set_active(true);
      Play("particule");
      ParticleManager::SpawnParticles(dressup ? DressupParticles(c) : c);
    } else if (record.HasDefault(c)) {
      layer->sprite = engine().resources().load_sprite(picture(record.Default(c)));
      layer->object().set_active(true);
    } else {
      layer->object().set_active(false);
    }
  }
  VerifyForReset();
}

void MakeupManager::VerifyForReset() {
  engine().log().info("Verify for reset");
  bool any = false;
  for (int d : kFaceDressup) any = any || Dressup(d) != -1;
  // A brush category counts by its texture and not its slot, since a chosen brush item with
  // nothing painted leaves nothing to reset.
  for (int c = 0; c < kMakeupCategories; ++c)
    any = any || (IsBrushCategory(c) ? DrawTextures[c] != nullptr : Makeup(c) != -1);
  if (ResetBtn) ResetBtn->set_interactable(any);
}

void MakeupManager::KeepFaceForUndo() {
  if (!UndoSteps::instance) return;
  // The reset and the shuffle put new textures in place of the painted ones, which are kept as
  // they are: only the painter's own may be painted on after.
  std::shared_ptr<KeptLayers> kept = KeptLayers::Keep(engine(), DrawTextures);
  // The size of the slot copies alone: 8 makeup and 12 dress-up slots of 4 bytes make 80. The
  // painted layers report theirs through the second function.
  const size_t bytes = (LocalSaveMakeup.size() + LocalSaveDressup.size()) * sizeof(int);
  // The slots are captured by value, so later changes to the members do not reach the kept step.
  // Both functions share the one kept object.
  UndoSteps::Record({[this, kept, makeup = LocalSaveMakeup, dressup = LocalSaveDressup, reached = reached_] {
                       LocalSaveMakeup = makeup;
                       LocalSaveDressup = dressup;
                       reached_ = reached;
                       DrawTextures = kept->Unpack(engine());
                       if (SwipeTrail::instance) SwipeTrail::instance->ResetDraw();
                       start(ShowTakenBack());
                     },
                     bytes},
                    [kept] { return kept->Bytes(); });
}

eng::Routine MakeupManager::ShowTakenBack() {
  // The face as the reset builds it, from what is put back, without the fade: every picture it
  // shows is already loaded.
  start(LoadSceneAsync(true));
  auto loading = eng::while_true([this] { return isLoadingScene; });
  co_await loading;
  PrepareMakeupForDraw();
}

void MakeupManager::ResetScene() {
  // Must come before the loops below, which clear the very state it copies.
  KeepFaceForUndo();
  for (int c = 0; c < kMakeupCategories; ++c) {
    // A brush category loses its painting but keeps its slot, so the chosen brush item is still
    // there for PrepareMakeupForDraw after the reset.
    if (IsBrushCategory(c))
      DrawTextures[c].reset();
    else
      LocalSaveMakeup[c] = -1;
    reached_[c] = true;  // the player wiped it: its file goes when they leave
  }
  for (int d : kFaceDressup) LocalSaveDressup[d] = -1;
  if (SwipeTrail::instance) SwipeTrail::instance->ResetDraw();
  start(AnimateReset());
}

eng::Routine MakeupManager::AnimateReset() {
  AdBanner::SetHidden(true);
  TranzitieScript::ToggleBlackFadeTranzition(true);
  // The face is rebuilt after this second, so the change happens behind the black rather than in
  // view.
  co_await wait_seconds(1);
  start(LoadSceneAsync(true));
  auto loading = eng::while_true([this] { return isLoadingScene; });
  co_await loading;
  // Has to follow the load, because the painter is given the layer as the reset leaves it.
  PrepareMakeupForDraw();
  TranzitieScript::ToggleBlackFadeTranzition(false);
}

void MakeupManager::Shuffle() {
  if (!MakeupData || !DressupData) return;
  KeepFaceForUndo();
  for (int c = 0; c < kMakeupCategories; ++c) {
    const int k = engine().random().range(0, MakeupData->CategoryNo);
    // The pick for a brush category goes to shuffled_, so the player's own brush item in the slot
    // is not replaced.
    if (IsBrushCategory(c))
      shuffled_[c] = k;
    else
      LocalSaveMakeup[c] = k;
  }
  for (int d : kFaceDressup) LocalSaveDressup[d] = engine().random().range(0, DressupData->CategoryNo);
  Play("categorii");
  if (SwipeTrail::instance) SwipeTrail::instance->Varf = nullptr;
  start(AnimateShuffle());
}

eng::Routine MakeupManager::AnimateShuffle() {
  AdBanner::SetHidden(true);
  TranzitieScript::ToggleBlackFadeTranzition(true);
  // Behind the black: each brush category shows its whole item, the picture itself.
  const double until = engine().time() + 1;
  for (int c = 0; c < kMakeupCategories; ++c) {
    if (!IsBrushCategory(c)) continue;
    auto request = engine().resources().load_sprite_async(MakeupData->Modifiable(MakeupData->Item(c, shuffled_[c])));
    co_await request;
    // A picture that fails to load leaves the category's earlier painting in place.
    if (request->sprite()) DrawTextures[c] = request->sprite()->texture;
    reached_[c] = true;
  }
  auto black = eng::until([this, until] { return engine().time() >= until; });
  co_await black;
  // The new textures are already in DrawTextures, so the load shows them without reading the
  // painted files.
  start(LoadSceneAsync(false));
  auto loading = eng::while_true([this] { return isLoadingScene; });
  co_await loading;
  if (SwipeTrail::instance) SwipeTrail::instance->canDraw = false;
  TranzitieScript::ToggleBlackFadeTranzition(false);
}

void MakeupManager::SaveScene() {
  if (DataManager::instance) {
    auto& makeup = DataManager::instance->Data[1];
    if (makeup.size() < static_cast<size_t>(kMakeupCategories)) makeup.resize(kMakeupCategories, -1);
    // Brush categories are stored as -1 because their look is kept in the PNG file, not as an item
    // number.
    for (int c = 0; c < kMakeupCategories; ++c) makeup[c] = IsBrushCategory(c) ? -1 : LocalSaveMakeup[c];
    auto& dressup = DataManager::instance->Data[0];
    // Bounded by both sizes: the stored list is neither grown nor cut, and slots beyond the
    // shorter one are left alone.
    for (size_t i = 0; i < dressup.size() && i < LocalSaveDressup.size(); ++i) dressup[i] = LocalSaveDressup[i];
  }
  for (int c = 0; c < kMakeupCategories; ++c) {
    const std::string file = FileOf(c);
    // A locked file is passed over before the save call, so it is neither replaced nor deleted
    // even if the player has painted that layer since.
    if (locked_.count(file)) continue;
    SavePaintedLayer(engine(), file, DrawTextures[c], reached_[c], "The painted face");
  }
}

}  // namespace game
