#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/Activity.h"
#include "core/BackKeyRules.h"
#include "core/Catalogue.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Render.h"

namespace eng {
class Animator;
class Button;
class Image;
class Object;
class Texture;
}  // namespace eng

namespace game {

// The photo room: the bride (her outfit, her painted face, her left hand's painted nails and
// the ring she wears), the groom and the bridesmaid, built from everything the other
// activities saved. The player shows or hides each of them and may wipe every activity back
// to its defaults. It is the open activity of its scene; it never writes the save store except
// in that reset.
class PhotoShootManager : public eng::Component, public Activity {
 public:
  static inline PhotoShootManager* instance = nullptr;

  std::shared_ptr<const _data_new_string> BrideDressup, BrideMakeup, NailsData, GroomDressup, Pers2Dressup;
  std::shared_ptr<const _data_ring_string> Ring;
  std::vector<eng::Image*> BrideDressupImages;  // 12
  std::vector<eng::Image*> BrideMakeupImages;   // 8
  std::vector<eng::Image*> BrideRingImages;     // the band, the big stone
  std::vector<eng::Image*> BrideNailsImages;    // the left hand's three nail layers
  // Her hand hangs fingers down: the nail pictures are turned half round once as they are
  // read, so that no frame draws them upside down.
  bool TurnNails = false;
  std::vector<eng::Image*> GroomImages;         // 6, then the jacket's back and the pocket square
  std::vector<eng::Image*> Pers2Images;         // 8
  eng::Template SmallStonePrefab;
  eng::Object* RingStoneSmallParent = nullptr;
  eng::Animator* CharBtnsAnim = nullptr;
  eng::Button* CharBtn = nullptr;
  eng::Button *MireasaBtn = nullptr, *MireBtn = nullptr, *Pers2Btn = nullptr;
  eng::Object *Mireasa = nullptr, *Mire = nullptr, *Pers2 = nullptr;
  eng::Material OnMaterial = eng::Material::Highlight;
  eng::Button* Reset = nullptr;
  // The confirmation "Reset" opens, the banner hidden while it shows: "ResetYes" wipes
  // everything, "ResetNo" closes it.
  eng::Object* ResetPanel = nullptr;
  eng::Button *ResetYes = nullptr, *ResetNo = nullptr;

  void LoadScene();
  void VerifyForReset();
  void ToggleCharBtns();
  bool ToggleChar(int index);
  void GlobalReset();
  void ToggleResetPanel(bool on);

  // The slot value the photo room builds with: a value no item stands for, or a slot the
  // array is too short to hold, is nothing chosen.
  static int Slot(const std::vector<int>& slots, int i, const _data_new_string* record);

  // The pictures LoadScene shows from the saves, for the scene's preload list.
  struct Catalogues {
    std::shared_ptr<const _data_new_string> bride, makeup, groom, maid;
    std::shared_ptr<const _data_ring_string> ring;
  };
  static std::vector<std::string> ScenePictures(eng::Engine& engine, const Catalogues& c);

  // The activity: the ring view zoomed or zooming keeps the player here; nothing is saved.
  Exit ExitStep() override;

  void created() override;
  void first_frame() override;
  void destroyed() override;
  const char* type_name() const override { return "PhotoShootManager"; }

 private:
  BackKeyRules::Rule back_key_;
  // The layer rule for a dress-up slot array: each layer in turn gets its picture, or is
  // hidden (picture false).
  struct Layer {
    size_t image;
    std::string path;
    bool picture;
  };
  static std::vector<Layer> Outfit(const std::vector<int>& slots, const _data_new_string* record, bool groom);
  void Dress(const std::vector<int>& slots, const _data_new_string* record, const std::vector<eng::Image*>& images,
             bool groom);
  void ShowPath(eng::Image* image, const std::string& path);
  std::shared_ptr<eng::Texture> Painted(const std::string& file);
  static void ShowWhole(eng::Image* image, std::shared_ptr<eng::Texture> tex);
  static void FaceSize(eng::Image* image, bool painted);
};

}  // namespace game
