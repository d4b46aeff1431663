/*
 * Holds both hands' nail painting as one texture per category: read from PNG files, shown on image
 * layers, handed to the painter and written back by SaveLocalData. Opening the scene runs created,
 * LoadSceneAsync, LoadScene and LoadSceneDynamic down to LoadHand; a reset takes the same path but
 * empties the hands' layers instead of reading their files. Reset and shuffle both put the new
 * textures in place first and only then record the old ones for undo. Three members guard the slow
 * steps: loaded_ holds back saving until the files are read, locked_ keeps files from being
 * written, and resets_ makes a shuffle begun before a reset drop its result.
 */
#include "nails/NailManager.h"

#include <utility>

#include "ads/AdBanner.h"
#include "core/AudioManager.h"
#include "core/DataManager.h"
#include "core/ParticleManager.h"
#include "core/TranzitieScript.h"
#include "core/UndoSteps.h"
#include "painting/ButtonsDetails.h"
#include "painting/KeptLayers.h"
#include "painting/MainBtnController.h"
#include "painting/MainButtonsController.h"
#include "painting/PaintedLayer.h"
#include "painting/SecondaryBtnController.h"
#include "painting/SecondaryButtonsController.h"
#include "painting/SwipeTrail.h"
#include "platform/Button.h"
#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Log.h"
#include "platform/Particles.h"
#include "platform/Png.h"
#include "platform/Resources.h"
#include "platform/Services.h"

namespace game {

namespace {

// An index outside the list gives a blank string of static lifetime, so the returned reference
// stays valid; ShowPicture then leaves the layer alone.
const std::string& At(const std::vector<std::string>& list, int i) {
  static const std::string none;
  return i >= 0 && i < static_cast<int>(list.size()) ? list[i] : none;
}

// Returns a copy, so changes made to LocalSave later do not reach the store's own line.
std::vector<int> StoreSlots(int array) {
  if (!DataManager::instance || array >= static_cast<int>(DataManager::instance->Data.size())) return {};
  return DataManager::instance->Data[array];
}

}  // namespace

void NailManager::created() {
  if (!instance) publish(instance);
  LocalSave = StoreSlots(2);
  // A short line is padded, and a value that names no item counts as nothing chosen (the
  // store has said so once already).
  LocalSave.resize(kSlots, -1);
  // With a CategoryNo of 20, a stored 19 stays and 20 becomes -1; without NailData every slot
  // becomes -1.
  for (int& v : LocalSave)
    if (!NailData || v < 0 || v >= NailData->CategoryNo) v = -1;
  if (Reset) Reset->add_listener([this] { ResetScene(); });
  if (ChangeHandBtn) ChangeHandBtn->add_listener([this] { ChangeHands(); });
  Activity::Open(*this);
  // Loading spreads over several frames, and SaveLocalData does nothing until it has finished.
  start(LoadSceneAsync(false));
}

void NailManager::destroyed() { Activity::Close(*this); }

// The active state of the RightHand object is the only record of which hand is shown; without that
// object the left hand counts as shown.
bool NailManager::RightHandShown() const { return RightHand && RightHand->active_self(); }

eng::Image* NailManager::Layer(int c) {
  const auto& layers = RightHandShown() ? NailsActiveRight : NailsActiveLeft;
  return c >= 0 && c < static_cast<int>(layers.size()) ? layers[c] : nullptr;
}

// The hand is chosen at the moment of the call, so a reference held across ChangeHands still names
// the former hand's list.
std::vector<std::shared_ptr<eng::Texture>>& NailManager::PaintedTextures() {
  return RightHandShown() ? NailsRightDrawTextures : NailsLeftDrawTextures;
}

void NailManager::ShowWhole(eng::Image* layer, std::shared_ptr<eng::Texture> tex) {
  if (!layer) return;
  layer->sprite = eng::Sprite::whole(std::move(tex), {0, 0});
  layer->object().set_active(true);
}

// A picture that cannot be loaded leaves the layer exactly as it was, neither cleared nor hidden.
void NailManager::ShowPicture(eng::Image* layer, const std::string& path) {
  if (!layer || path.empty()) return;
  if (auto s = engine().resources().load_sprite(path)) {
    layer->sprite = s;
    layer->object().set_active(true);
  }
}

// Nothing takes a name out of locked_ again, so LoadPainted, PaintedFiles and WriteHand all pass
// the file over for as long as this manager lives.
void NailManager::Keep(const std::string& file, const std::string& why) {
  locked_.insert(file);
  engine().log().error("The painted nails " + file + " " + why +
                       "; they are left as they are, and this visit's painting of that layer will not be kept");
}

// Once the move succeeds the name is free, so this visit may save a new painting under it. If the
// move fails, the file is locked instead, or the next save would replace it.
void NailManager::SetAside(const std::string& file, const std::string& why) {
  std::string kept;
  if (!engine().data().set_aside(file, kept)) {
    Keep(file, "are " + why + " and cannot be kept aside (" + engine().data().last_error() + ")");
    return;
  }
  engine().log().warning("The painted nails " + file + " are " + why + "; they are kept as " + kept +
                         " and the layer starts unpainted");
}

// `own` is true for the hands' files, which this scene writes and may move or lock. The makeup
// files belong to another scene, so a fault in them is only logged.
std::shared_ptr<eng::Texture> NailManager::LoadPainted(const std::string& file, const std::string& size_of, bool own) {
  // Anything by that name is the layer's file: a folder or a link leading nowhere cannot be
  // read, and is not taken for a layer never painted.
  if (locked_.count(file) || !engine().data().taken(file)) return nullptr;
  eng::Resources::PictureFile f = engine().resources().read_picture_file(engine().data().path(file));
  // A failed read says nothing about the contents, so the file is locked where it is rather than
  // set aside as damaged.
  if (f.unreadable) {
    if (own)
      Keep(file, "cannot be read (" + f.error + ")");
    else
      engine().log().error("The painted picture " + file + " cannot be read: " + f.error);
    return nullptr;
  }
  std::unique_ptr<eng::Texture> tex = std::move(f.texture);
  std::string why;
  if (!tex) {
    why = "not a picture (" + f.error + ")";
  } else if (auto item = size_of.empty() ? nullptr : engine().resources().load_sprite(size_of)) {
    // The size is compared only when the sample item's sprite loads; otherwise the picture is
    // accepted at its own size.
    why = PaintedSizeFault(*tex, *item->texture);
  }
  if (!why.empty()) {
    if (own)
      SetAside(file, why);
    else
      engine().log().warning("The painted face " + file + " is " + why + "; the bride here shows without it");
    return nullptr;
  }
  // KeptLayers looks a texture up in the resource cache by this name, and gives the name back to
  // the texture it unpacks for undo.
  tex->name = file;
  return std::shared_ptr<eng::Texture>(std::move(tex));
}

void NailManager::LoadScene(bool isReset) {
  // The colour-state buttons' open category takes its item from the slots again.
  const int m = MainButtonsController::CurrentMainIndex;
  if (auto* items = SecondaryButtonsController::instance; items && m > 0) {
    // Main index m stands for slot m - 1, except that the right hand's third category has its own
    // slot: m = 3 gives slot 2 for the left hand and slot 5 for the right.
    const int s = RightHandShown() && m == 3 ? 5 : m - 1;
    items->Mark(s < static_cast<int>(LocalSave.size()) ? LocalSave[s] : -1);
  }
  // The bride as the other scenes left her: her face-size dress-up items...
  if (DressupData && MakeupData) {
    const std::vector<int> dressup = StoreSlots(0);
    for (int d = 0; d < static_cast<int>(DressupStatic.size()); ++d) {
      if (!DressupStatic[d]) continue;
      // A slot without a valid item falls back to the category's default, and without a default
      // the layer stays as it is. The item's value is an index into MakeupData's AdditionalImages,
      // not a path.
      const int k = ButtonsDetails::ItemIn(dressup, d, DressupData.get());
      if (k != -1)
        ShowPicture(DressupStatic[d], At(MakeupData->AdditionalImages, DressupData->Item(d, k)));
      else if (DressupData->HasDefault(d))
        ShowPicture(DressupStatic[d], At(MakeupData->AdditionalImages, DressupData->Default(d)));
    }
  }
  // ... and her makeup: the lashes by their slot, the painted categories by their files (the
  // makeup scene saves those slots as -1).
  if (MakeupData) {
    const std::vector<int> makeup = StoreSlots(1);
    for (int c = 0; c < static_cast<int>(MakeupStatic.size()); ++c) {
      eng::Image* layer = MakeupStatic[c];
      if (!layer) continue;
      if (c == 1) {
        const int k = ButtonsDetails::ItemIn(makeup, c, MakeupData.get());
        if (k != -1)
          ShowPicture(layer, MakeupData->Modifiable(MakeupData->Item(c, k)));
        else if (MakeupData->HasDefault(c))
          ShowPicture(layer, MakeupData->Modifiable(MakeupData->Default(c)));
        continue;
      }
      const std::string file = "/Makeup" + std::to_string(c) + ".png";
      // The category's first item serves as the size sample. A missing or faulty file leaves the
      // layer untouched.
      if (auto painted = LoadPainted(file, MakeupData->Modifiable(MakeupData->Item(c, 0)), false))
        ShowWhole(layer, painted);
    }
  }
  LoadSceneDynamic(isReset, false);
}

// Has to name the same files LoadScene goes on to read, or one would be decoded in the middle of a
// frame: category 1 is left out because it has no painted file, and a hand's texture already in
// memory is not read again.
std::vector<std::string> NailManager::PaintedFiles(bool isReset) const {
  std::vector<std::string> out;
  auto add = [&](const std::string& file) {
    if (!locked_.count(file) && engine().data().taken(file)) out.push_back(engine().data().path(file));
  };
  for (int c = 0; MakeupData && c < static_cast<int>(MakeupStatic.size()); ++c)
    if (c != 1 && MakeupStatic[c]) add("/Makeup" + std::to_string(c) + ".png");
  // A reset reads no hand files, since LoadHand then only clears the layers.
  for (int c = 0; !isReset && c < kNailCategories; ++c) {
    if (!NailsLeftDrawTextures[c]) add(LeftFileOf(c));
    if (!NailsRightDrawTextures[c]) add(RightFileOf(c));
  }
  return out;
}

eng::Routine NailManager::LoadSceneAsync(bool isReset) {
  // Decoded on the worker while the scene is covered: each a frame's wait, not a frame's work.
  for (const std::string& path : PaintedFiles(isReset)) {
    // The result is not taken here; LoadPainted asks for the same path when LoadScene runs.
    auto decode = engine().resources().load_picture_file_async(path);
    co_await decode;
  }
  LoadScene(isReset);
  // Set only after LoadScene has filled the textures. Set earlier, a save would take a layer whose
  // file is still unread for an unpainted one.
  loaded_ = true;
}

void NailManager::LoadHand(bool right, bool isReset) {
  auto& layers = right ? NailsActiveRight : NailsActiveLeft;
  auto& textures = right ? NailsRightDrawTextures : NailsLeftDrawTextures;
  for (int c = 0; c < kNailCategories; ++c) {
    eng::Image* layer = layers[c];
    // A texture in memory wins over the file, which is how a shuffle shows its new pictures
    // through this same method.
    if (!isReset && !textures[c]) {
      const std::string file = right ? RightFileOf(c) : LeftFileOf(c);
      textures[c] = LoadPainted(file, NailData ? NailData->Modifiable(NailData->Item(c, 0)) : "", true);
    }
    // Comes after the read on purpose: even without a layer to show it, the texture is held, so a
    // later save does not treat the category as unpainted.
    if (!layer) continue;
    if (!isReset && textures[c]) {
      ShowWhole(layer, textures[c]);
    } else {
      // Only the layer is cleared here; on a reset, ResetScene has already emptied the textures.
      layer->sprite = nullptr;
      layer->object().set_active(false);
    }
  }
}

// A shuffle reloads only the hand shown; otherwise both hands are loaded, whichever is visible.
void NailManager::LoadSceneDynamic(bool isReset, bool isShuffle) {
  if (!isShuffle || !RightHandShown()) LoadHand(false, isReset);
  if (!isShuffle || RightHandShown()) LoadHand(true, isReset);
  VerifyForReset();
}

// Paint on the hidden hand counts too, because a reset clears both.
void NailManager::VerifyForReset() {
  bool any = false;
  for (const auto& t : NailsLeftDrawTextures) any = any || t;
  for (const auto& t : NailsRightDrawTextures) any = any || t;
  if (Reset) Reset->set_interactable(any);
}

// Takes the textures as they were before the change, null for a hand that did not change. Call it
// after the live lists have been replaced: KeptLayers compares old with live to find the textures
// that may still be painted on.
void NailManager::KeepHandsForUndo(const Textures* left, const Textures* right) {
  if (!UndoSteps::instance) return;
  // The salon paints on in a hand's own texture: one the step left in place is copied.
  auto lefts = left ? KeptLayers::Keep(engine(), *left, NailsLeftDrawTextures) : nullptr;
  auto rights = right ? KeptLayers::Keep(engine(), *right, NailsRightDrawTextures) : nullptr;
  // Passed as a function because the size changes: raw pixels are dropped once their PNG is ready.
  auto bytes = [lefts, rights] { return (lefts ? lefts->Bytes() : 0) + (rights ? rights->Bytes() : 0); };
  UndoSteps::Record({[this, lefts, rights] {
                       if (lefts) NailsLeftDrawTextures = lefts->Unpack(engine());
                       if (rights) NailsRightDrawTextures = rights->Unpack(engine());
                       // Each layer shows what is put back; the files are not read again.
                       for (bool r : {false, true}) {
                         const auto& layers = r ? NailsActiveRight : NailsActiveLeft;
                         const auto& textures = r ? NailsRightDrawTextures : NailsLeftDrawTextures;
                         for (int c = 0; c < kNailCategories; ++c) {
                           if (!layers[c]) continue;
                           if (textures[c]) {
                             ShowWhole(layers[c], textures[c]);
                           } else {
                             layers[c]->sprite = nullptr;
                             layers[c]->object().set_active(false);
                           }
                         }
                       }
                       VerifyForReset();
                       if (SwipeTrail::instance) SwipeTrail::instance->ResetDraw();
                       // The painter makes the clear pixels of the texture it paints on unpainted;
                       // the one put back keeps them as they were.
                       auto& shown = PaintedTextures();
                       const int c = ButtonsDetails::instance ? ButtonsDetails::instance->CurrentCategoryIndex : -1;
                       std::shared_ptr<eng::Texture> painted = c >= 0 && c < kNailCategories ? shown[c] : nullptr;
                       // Copied before PrepareNailForDraw, which can alter the pixels of this very
                       // texture.
                       const auto exact = painted ? eng::Texture::copy_of(*painted) : nullptr;
                       PrepareNailForDraw();
                       // Written back only if the category still holds the same texture. The copy
                       // has the same width and height, so a 256 by 256 layer restores 65536
                       // pixels.
                       if (exact && shown[c] == painted) {
                         std::copy(exact->data(), exact->data() + static_cast<size_t>(exact->width()) * exact->height(),
                                   painted->data());
                         painted->apply();
                       }
                     },
                     0},
                    bytes);
}

void NailManager::ResetScene() {
  // A shuffle started at count 0 finds 1 when its decoding ends and gives up, so it cannot paint
  // over the cleared hands.
  ++resets_;
  // The replacement lists keep their length and hold nulls, so indexing by category stays valid.
  // The old textures move into the undo step.
  const Textures lefts = std::exchange(NailsLeftDrawTextures, Textures(NailsLeftDrawTextures.size()));
  const Textures rights = std::exchange(NailsRightDrawTextures, Textures(NailsRightDrawTextures.size()));
  KeepHandsForUndo(&lefts, &rights);
  if (SwipeTrail::instance) SwipeTrail::instance->ResetDraw();
  start(AnimateReset());
}

eng::Routine NailManager::AnimateReset() {
  AdBanner::SetHidden(true);
  TranzitieScript::ToggleBlackFadeTranzition(true);
  // The layers still show the old painting during this wait; they are cleared by LoadSceneAsync,
  // before the painter is prepared on the empty hands.
  co_await wait_seconds(1);
  co_await LoadSceneAsync(true);
  PrepareNailForDraw();
  TranzitieScript::ToggleBlackFadeTranzition(false);
}

void NailManager::ChangeHands() {
  // Read before either hand is toggled, since RightHandShown looks at the object's active state.
  const bool to_right = !RightHandShown();
  if (LeftHand) LeftHand->set_active(!to_right);
  if (RightHand) RightHand->set_active(to_right);
  if (ChangeHandBtn)
    if (auto* img = ChangeHandBtn->object().get<eng::Image>()) img->sprite = to_right ? RightHandBtn : LeftHandBtn;
  auto* items = SecondaryBtnController::instance;
  if (items && !items->DummyNailPlacers.empty() && items->DummyNailPlacers[0])
    if (eng::Object* placers = items->DummyNailPlacers[0]->parent())
      placers->set_local_scale({to_right ? -1.f : 1.f, 1, 1});
  // Comes last because Layer picks the target from the hand now shown.
  PrepareNailForDraw();
}

// Points the painter at the open category's layer on the hand shown, with the chosen item's
// picture as its source. Without an open category or a valid item it returns and leaves the
// painter as it was.
void NailManager::PrepareNailForDraw() {
  auto* details = ButtonsDetails::instance;
  auto* painter = SwipeTrail::instance;
  if (!details || !painter || !NailData) return;
  const int c = details->CurrentCategoryIndex;
  const int k = ButtonsDetails::ItemIn(LocalSave, c, NailData.get());
  if (c < 0 || k == -1) return;
  auto source = engine().resources().load_sprite(NailData->Modifiable(NailData->Item(c, k)));
  auto* mains = MainBtnController::instance;
  eng::Object* tip = mains && c < static_cast<int>(mains->MainButtons.size()) && mains->MainButtons[c]
                         ? mains->MainButtons[c]->Varf
                         : nullptr;
  painter->InitializeDraw(source ? source->texture : nullptr, Layer(c), tip, 20, true);
}

// Empty textures are passed on as well, so SavePaintedLayer also learns of layers that are now
// unpainted. Locked files are skipped before that, so a failed read is not mistaken for a cleared
// layer.
void NailManager::WriteHand(bool right) {
  const auto& textures = right ? NailsRightDrawTextures : NailsLeftDrawTextures;
  for (int c = 0; c < kNailCategories; ++c) {
    const std::string file = right ? RightFileOf(c) : LeftFileOf(c);
    if (locked_.count(file)) continue;
    SavePaintedLayer(engine(), file, textures[c], true, "The painted nails");
  }
}

void NailManager::SaveLocalData() {
  if (!loaded_) return;  // nothing painted yet, and the files not read are the player's
  WriteHand(false);
  WriteHand(true);
}

void NailManager::Shuffle() {
  auto* particles = ParticleManager::instance;
  // A new shuffle waits until the particles of the last one have stopped, and the shuffling_ test
  // covers the decoding time before they start.
  if (particles && particles->currentParticleSystem && particles->currentParticleSystem->is_playing()) return;
  if (!NailData || shuffling_) return;
  std::vector<std::string> pictures;
  for (int c = 0; c < kNailCategories; ++c)
    pictures.push_back(NailData->Modifiable(NailData->Item(c, engine().random().range(0, NailData->CategoryNo))));
  // The hand and the reset count are fixed now: switching hands during the decoding does not send
  // the pictures to the other hand.
  start(ShowShuffled(RightHandShown(), std::move(pictures), resets_));
}

// The list is taken by value because the routine goes on across frames after Shuffle has returned.
eng::Routine NailManager::ShowShuffled(bool right, std::vector<std::string> pictures, int resets) {
  shuffling_ = true;
  std::vector<std::shared_ptr<eng::Texture>> drawn(kNailCategories);
  for (int c = 0; c < kNailCategories; ++c) {
    // A category without a picture leaves its drawn entry null, and the hand keeps what it had
    // there.
    if (pictures[c].empty()) continue;
    // Decoded anew rather than copied from the cache: the painter paints on in the hand's
    // texture, and the catalogue's picture stays.
    const std::string file = engine().resources().file_for(pictures[c], ".png");
    auto decode = engine().resources().load_picture_file_async(file);
    co_await decode;
    std::unique_ptr<eng::Texture> own = engine().resources().read_picture_file(file).texture;
    if (own) {
      drawn[c] = std::shared_ptr<eng::Texture>(std::move(own));
    } else if (auto picture = engine().resources().load_sprite(pictures[c])) {  // says what is wrong
      // Copied, because strokes on the cached texture itself would change the catalogue's picture
      // wherever it is shown.
      drawn[c] = eng::Texture::copy_of(*picture->texture);
    } else {
      continue;
    }
    drawn[c]->name = "shuffled " + pictures[c];
  }
  // Cleared before the reset test, so a shuffle that is dropped does not block the next one.
  shuffling_ = false;
  if (resets != resets_) co_return;
  auto& textures = right ? NailsRightDrawTextures : NailsLeftDrawTextures;
  // Taken after the decoding, so strokes finished in the meantime belong to the undo step. Only
  // the pointers are copied; KeptLayers::Keep copies the pixels where painting may go on.
  const Textures before = textures;
  for (int c = 0; c < kNailCategories; ++c)
    if (drawn[c]) textures[c] = drawn[c];
  KeepHandsForUndo(right ? nullptr : &before, right ? &before : nullptr);
  // The hand the shuffle was for, as LoadSceneDynamic(false, true) has the shown one.
  LoadHand(right, false);
  VerifyForReset();
  // The painter has to move on to the new textures, or it would go on with those just replaced.
  PrepareNailForDraw();
  if (AudioManager::instance) AudioManager::instance->PlayClip("particule");
  ParticleManager::SpawnParticles(right ? 1 : 0);
}

}  // namespace game
