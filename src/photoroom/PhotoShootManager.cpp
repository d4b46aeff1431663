#include "photoroom/PhotoShootManager.h"

#include <algorithm>

#include "ads/AdBanner.h"
#include "core/DataManager.h"
#include "core/LoadSceneManager.h"
#include "core/Scenes.h"
#include "photoroom/PhotoroomRingController.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/DataFolder.h"
#include "platform/Graphic.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Preferences.h"
#include "platform/Resources.h"
#include "ring/RingManager.h"
#include "ring/SmallStoneScript.h"

namespace game {

namespace {

// An index outside the list gives an empty path, which ShowPath hides and ScenePictures leaves
// out. The static string keeps the returned reference valid.
const std::string& At(const std::vector<std::string>& list, int i) {
  static const std::string none;
  return i >= 0 && i < static_cast<int>(list.size()) ? list[i] : none;
}

eng::Image* ImageAt(const std::vector<eng::Image*>& list, size_t i) { return i < list.size() ? list[i] : nullptr; }

void Show(eng::Image* image, bool on) {
  if (image) image->object().set_active(on);
}

std::string MakeupFile(int c) { return "/Makeup" + std::to_string(c) + ".png"; }
std::string NailsFile(bool right, int n) { return (right ? "/NailsRight" : "/NailsLeft") + std::to_string(n) + ".png"; }

// The stores read here are 0 for the bride's outfit, 1 her makeup, 2 the nails, 3 the bridesmaid
// and 4 the groom. The index itself is not checked.
const std::vector<int>& Store(int i) {
  static const std::vector<int> none;
  return DataManager::instance ? DataManager::instance->Data[i] : none;
}

// The panel of character buttons rests at one of two places.
constexpr float kCharsClosed = -180, kCharsOpen = 183;

}  // namespace

int PhotoShootManager::Slot(const std::vector<int>& slots, int i, const _data_new_string* record) {
  if (i < 0 || i >= static_cast<int>(slots.size())) return -1;
  const int v = slots[i];
  return v == -1 || (record && !record->HoldsItem(i, v)) ? -1 : v;
}

void PhotoShootManager::created() {
  if (!instance) publish(instance);
  if (CharBtn) CharBtn->add_listener([this] { ToggleCharBtns(); });
  eng::Button* buttons[3] = {MireasaBtn, MireBtn, Pers2Btn};
  for (int i = 0; i < 3; ++i) {
    eng::Button* b = buttons[i];
    if (!b) continue;
    b->add_listener([this, i, b] {
      const bool visible = ToggleChar(i);
      if (auto* img = b->object().get<eng::Image>()) img->material = visible ? OnMaterial : eng::Material::None;
    });
  }
  if (Reset) Reset->add_listener([this] { ToggleResetPanel(true); });
  if (ResetYes) ResetYes->add_listener([this] { GlobalReset(); });
  if (ResetNo) ResetNo->add_listener([this] { ToggleResetPanel(false); });
  // The question is answered "no" by the back key, before it leaves the room.
  back_key_ = BackKeyRules::Rule(BackKeyRules::Rank::ActivityPanel, [this] {
    if (!ResetPanel || !ResetPanel->active_self()) return false;
    ToggleResetPanel(false);
    return true;
  });
  LoadScene();
  Activity::Open(*this);
}

void PhotoShootManager::first_frame() { VerifyForReset(); }

void PhotoShootManager::destroyed() { Activity::Close(*this); }

void PhotoShootManager::ShowPath(eng::Image* image, const std::string& path) {
  if (!image) return;
  image->sprite = path.empty() ? nullptr : engine().resources().load_sprite(path);
  image->object().set_active(!path.empty());
}

void PhotoShootManager::FaceSize(eng::Image* image, bool painted) {
  if (!image) return;
  // A painted face covers the face frame, a third of the figure's size with the head on the
  // figure's head; a default look is a figure-size picture, drawn at its own size.
  eng::Object& o = image->object();
  image->native = !painted;
  // With the pivot in the lower-left corner, the local position places that corner: a painted face
  // is 240 by about 427 units and starts at (240, 805).
  o.rect().pivot = {0, 0};
  o.rect().size_delta = {720.f / 3, 1280.f / 3};
  o.set_local_position(painted ? eng::Vec3{360 - 120, 1045 - 240, 0} : eng::Vec3{0, 0, 0});
}

void PhotoShootManager::ShowWhole(eng::Image* image, std::shared_ptr<eng::Texture> tex) {
  if (!image) return;
  image->sprite = eng::Sprite::whole(std::move(tex), {0, 0});
  image->object().set_active(true);
}

// Returns null both for a missing file and for one that cannot be read, so LoadScene falls back in
// the same way for either.
std::shared_ptr<eng::Texture> PhotoShootManager::Painted(const std::string& file) {
  if (!engine().data().exists(file)) return nullptr;
  eng::Resources::PictureFile f = engine().resources().read_picture_file(engine().data().path(file));
  std::unique_ptr<eng::Texture> tex = std::move(f.texture);
  if (!tex) {
    // As if it were not there: the scene that painted it decides what to do with the file.
    engine().log().warning("The painted picture " + file + " cannot be shown (" + f.error + "); it is left out");
    return nullptr;
  }
  tex->name = file;
  return std::shared_ptr<eng::Texture>(std::move(tex));
}

// A held item comes first, then the record's default, otherwise the layer is hidden. For the
// groom, jacket v = 3 also adds AdditionalImages[3] on layer 6, and neckwear v = 3 adds
// AdditionalImages[15] on layer 7. Without a choice in the category its extra layer gets no entry,
// so Dress leaves that image as it is.
std::vector<PhotoShootManager::Layer> PhotoShootManager::Outfit(const std::vector<int>& slots,
                                                                const _data_new_string* record, bool groom) {
  std::vector<Layer> out;
  if (!record) return out;
  for (int i = 0; i < record->categories(); ++i) {
    const size_t at = static_cast<size_t>(i);
    const int v = Slot(slots, i, record);
    if (v != -1)
      out.push_back({at, record->Modifiable(record->Item(i, v)), true});
    else if (record->HasDefault(i))
      out.push_back({at, record->Modifiable(record->Default(i)), true});
    else
      out.push_back({at, "", false});
    // The groom's coat tails and pocket square come with the jacket and the neckwear chosen.
    if (groom && v != -1 && (i == 1 || i == 4))
      out.push_back({i == 1 ? 6u : 7u, At(record->AdditionalImages, i == 1 ? v : v + 12), true});
  }
  return out;
}

void PhotoShootManager::Dress(const std::vector<int>& slots, const _data_new_string* record,
                              const std::vector<eng::Image*>& images, bool groom) {
  for (const Layer& l : Outfit(slots, record, groom)) {
    if (l.picture)
      ShowPath(ImageAt(images, l.image), l.path);
    else
      Show(ImageAt(images, l.image), false);
  }
}

// Follows the choices of LoadScene without needing a manager, so a change to what is shown there
// has to be made here too. Hidden layers give empty paths, which add drops.
std::vector<std::string> PhotoShootManager::ScenePictures(eng::Engine& engine, const Catalogues& c) {
  std::vector<std::string> out;
  auto add = [&out](const std::string& path) {
    if (!path.empty()) out.push_back(path);
  };
  auto dress = [&](int store, const _data_new_string* record, bool groom) {
    for (const Layer& l : Outfit(Store(store), record, groom)) add(l.path);
  };
  dress(0, c.bride.get(), false);
  // The lashes, and the default looks of the painted categories that have no file.
  if (c.makeup && c.bride) {
    const auto& slots = Store(1);
    for (int i = 0; i < c.makeup->categories(); ++i) {
      const int v = Slot(slots, i, c.makeup.get());
      const std::string& look = c.makeup->HasDefault(i) ? At(c.bride->AdditionalImages, c.makeup->Default(i)) : "";
      // Category 1 is a catalogue picture. The others need their default look only when nothing is
      // chosen and no painted file exists, because painted files are read by Painted instead.
      if (i == 1)
        add(v != -1 ? At(c.bride->AdditionalImages, c.makeup->Item(1, v)) : look);
      else if (v == -1 && !engine.data().exists(MakeupFile(i)))
        add(look);
    }
  }
  for (const std::string& path : RingManager::SavedPictures(c.ring.get(), false)) add(path);
  dress(4, c.groom.get(), true);
  dress(3, c.maid.get(), false);
  return out;
}

void PhotoShootManager::LoadScene() {
  // 1. The bride's outfit.
  Dress(Store(0), BrideDressup.get(), BrideDressupImages, false);
  // 2. Her makeup: the chosen lashes at figure size, the painted layers from their files.
  if (BrideMakeup && BrideDressup) {
    const auto& slots = Store(1);
    for (int i = 0; i < BrideMakeup->categories(); ++i) {
      eng::Image* image = ImageAt(BrideMakeupImages, static_cast<size_t>(i));
      const int v = Slot(slots, i, BrideMakeup.get());
      const std::string look =
          BrideMakeup->HasDefault(i) ? At(BrideDressup->AdditionalImages, BrideMakeup->Default(i)) : "";
      if (i == 1) {
        if (v != -1)
          ShowPath(image, At(BrideDressup->AdditionalImages, BrideMakeup->Item(1, v)));
        else if (!look.empty())
          ShowPath(image, look);
        else
          Show(image, false);
        continue;
      }
      if (auto tex = Painted(MakeupFile(i))) {
        FaceSize(image, true);
        ShowWhole(image, tex);
      } else if (v == -1) {
        if (!look.empty()) {
          FaceSize(image, false);
          ShowPath(image, look);
        } else
          Show(image, false);
      }
      // A value without its file leaves the layer as the scene has it.
    }
  }
  // 3. The ring, held to the catalogue's rule.
  DataManager::RingData r = DataManager::instance ? DataManager::instance->Ring : DataManager::RingData{};
  r.Mend();
  if (Ring) {
    ShowPath(ImageAt(BrideRingImages, 0), At(Ring->FrontSprites, r.ColorIndex + r.ShapeIndex * 9));
    if (r.BigStoneIndex == 0)
      Show(ImageAt(BrideRingImages, 1), false);
    else
      ShowPath(ImageAt(BrideRingImages, 1), At(Ring->BigStones, r.BigStoneIndex - 1));
  }
  // 4. Its small stones, which only sit here.
  if (RingStoneSmallParent && Ring) {
    for (size_t k = 0; k < r.SmallStonesPositions.size(); ++k) {
      const eng::Vec3 p = r.SmallStonesPositions[k];
      const eng::Vec2 q = r.SmallStonesParameters[k];
      eng::Object& stone = engine().instantiate(SmallStonePrefab, RingStoneSmallParent);
      if (auto* s = stone.get<SmallStoneScript>()) {
        s->set_enabled(false);
        s->SetIndex(static_cast<int>(k));
      }
      stone.set_local_position({p.x, p.y, 0});
      if (auto* img = stone.get<eng::Image>()) {
        const std::string& path = At(Ring->SmallStones, static_cast<int>(p.z) - 1);
        img->sprite = path.empty() ? nullptr : engine().resources().load_sprite(path);
      }
      stone.set_local_scale({q.x, q.x, 1});
      stone.set_local_rotation(q.y);
    }
  }
  // 5. The left hand's painted nails; the right hand does not show here.
  for (int n = 0; n < 3; ++n) {
    eng::Image* image = ImageAt(BrideNailsImages, static_cast<size_t>(n));
    if (auto tex = Painted(NailsFile(false, n))) {
      if (TurnNails) {
        std::reverse(tex->data(), tex->data() + static_cast<size_t>(tex->width()) * tex->height());
        tex->apply();
      }
      ShowWhole(image, tex);
    } else if (image) {
      image->sprite = nullptr;
      Show(image, false);
    }
  }
  // 6. The groom, with his two extra layers.
  Dress(Store(4), GroomDressup.get(), GroomImages, true);
  // 7. The bridesmaid.
  Dress(Store(3), Pers2Dressup.get(), Pers2Images, false);
}

// Each activity's save says whether it differs from a first run, by its own rule.
void PhotoShootManager::VerifyForReset() {
  if (!Reset) return;
  Reset->set_interactable(DataManager::instance && !DataManager::instance->AsAtFirstRun());
}

// Compares exactly with the two resting places, so a press while the panel is between them does
// nothing.
void PhotoShootManager::ToggleCharBtns() {
  if (!CharBtnsAnim) return;
  const float x = CharBtnsAnim->object().local_position().x;
  if (x == kCharsClosed)
    CharBtnsAnim->play("CharBtnsOn", 0, 0);
  else if (x == kCharsOpen)
    CharBtnsAnim->play("CharBtnsOff", 0, 0);
}

// One figure stays visible: hiding is refused when the target is the only one shown, and the
// result is then still true. A bad index or a missing figure gives false.
bool PhotoShootManager::ToggleChar(int index) {
  eng::Object* chars[3] = {Mireasa, Mire, Pers2};
  if (index < 0 || index > 2 || !chars[index]) return false;
  int visible = 0;
  for (eng::Object* c : chars) visible += c && c->active_self();
  eng::Object& target = *chars[index];
  if (!target.active_self())
    target.set_active(true);
  else if (visible > 1)
    target.set_active(false);
  return target.active_self();
}

void PhotoShootManager::ToggleResetPanel(bool on) {
  if (ResetPanel) ResetPanel->set_active(on);
  // A question over the screen, like the others: the banner waits for the answer.
  AdBanner::SetHidden(on);
}

void PhotoShootManager::GlobalReset() {
  if (DataManager::instance) DataManager::instance->ResetActivities();
  engine().prefs().set_int("TutorialNails", 0);
  engine().prefs().set_int("TutorialRing", 0);
  ToggleResetPanel(false);
  AdBanner::SetHidden(true);
  if (LoadSceneManager::instance) LoadSceneManager::instance->LoadScene(kHub, true);
}

// On a zoomed ring the request starts the way back instead of leaving, and during a zoom it does
// nothing. The room is left by a further request once the camera is back.
Activity::Exit PhotoShootManager::ExitStep() {
  if (auto* ring = PhotoroomRingController::instance) {
    if (ring->ZoomIn || ring->ZoomOut) return Exit::Stay;
    if (ring->isCameraOnZoom) {
      ring->ZoomOutFnc();
      return Exit::Stay;
    }
  }
  return Exit::Leave;  // the photo room's particles are left as they are
}

}  // namespace game
