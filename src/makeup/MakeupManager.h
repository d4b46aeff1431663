#pragma once
#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/Activity.h"
#include "core/Catalogue.h"
#include "painting/BrushScene.h"
#include "painting/ButtonsDetails.h"
#include "platform/Component.h"

namespace eng {
class Button;
class Image;
class Texture;
}  // namespace eng

namespace game {

// Owns the makeup scene's face: eight makeup layers and the four dress-up layers that show on
// the face. Builds them from the save store and the painted-face PNG files, answers the item
// buttons, shuffles and resets, and saves everything when the player leaves or the game
// pauses. It is the open activity of its scene and the brush scene the painter works for.
class MakeupManager : public eng::Component, public Activity, public BrushScene {
 public:
  static inline MakeupManager* instance = nullptr;
  static constexpr int kMakeupCategories = 8;
  static constexpr int kDressupCategories = 12;

  std::vector<eng::Image*> MakeupImages;   // one per makeup category, in category order
  std::vector<eng::Image*> DressupImages;  // one per bride dress-up category; only 0, 4, 5, 9 hold one
  std::shared_ptr<const _data_new_string> MakeupData;
  std::shared_ptr<const _data_new_string> DressupData;
  std::vector<int> LocalSaveMakeup;
  std::vector<int> LocalSaveDressup;
  std::vector<std::shared_ptr<eng::Texture>> DrawTextures = std::vector<std::shared_ptr<eng::Texture>>(8);
  eng::Button* ResetBtn = nullptr;
  bool isLoadingScene = false;

  eng::Routine LoadSceneAsync(bool isReset);
  void PrepareMakeupForDraw();
  void ChangeSprite() override;
  void VerifyForReset() override;
  void ResetScene();
  void Shuffle();
  void SaveScene();
  // The category is painted with a brush: its main button carries one.
  bool IsBrushCategory(int c) const;
  static std::string FileOf(int c) { return "/Makeup" + std::to_string(c) + ".png"; }
  // The pictures the face opens with (as saved), in the order LoadSceneAsync awaits them, for
  // the scene's preload list; `brushes` names the categories painted with a brush.
  static std::vector<std::string> FacePictures(eng::Engine& engine,
                                               const std::shared_ptr<const _data_new_string>& makeup,
                                               const std::shared_ptr<const _data_new_string>& dressup,
                                               const std::vector<bool>& brushes);

  // The activity: the face is saved on the way out and before the store writes on pause.
  void Save() override { SaveScene(); }
  bool ButtonsBusy() const override { return ButtonsDetails::ButtonsBusy(); }
  void CloseCategoryForSnapshot() override {
    if (ButtonsDetails::instance) ButtonsDetails::instance->CloseCategoryForSnapshot();
  }

  // The brush scene.
  Kind SceneKind() const override { return Kind::Makeup; }
  std::shared_ptr<const _data_new_string> OwnRecord() const override { return MakeupData; }
  std::vector<int>& Slots(const _data_new_string* record) override;
  eng::Image* Layer(int c) override;
  std::vector<std::shared_ptr<eng::Texture>>& PaintedTextures() override { return DrawTextures; }
  eng::Button* ResetButton() const override { return ResetBtn; }
  void PrepareForDraw() override { PrepareMakeupForDraw(); }
  void CategoryOpened(bool own) override;

  void created() override;
  void first_frame() override;
  void destroyed() override;
  const char* type_name() const override { return "MakeupManager"; }

 private:
  eng::Routine AnimateReset();
  eng::Routine AnimateShuffle();
  // Keeps the whole face as it is now (its slots and its painted layers) as one step
  // for the Undo button, before a reset or a shuffle changes it.
  void KeepFaceForUndo();
  eng::Routine ShowTakenBack();
  // The painted face of category c from its file, or null (missing, or damaged and set aside).
  eng::Routine LoadPainted(int c, std::shared_ptr<eng::Texture>* out);
  eng::Routine ShowPicture(eng::Image* layer, std::string path);
  void Show(eng::Image* layer, std::shared_ptr<eng::Texture> painted);
  // A damaged file is moved aside; one that cannot be moved, or cannot be read, is kept (below).
  void SetAside(const std::string& file, const std::string& why);
  void Keep(const std::string& file, const std::string& why);
  int Makeup(int c) const;
  int Dressup(int d) const;
  // Categories whose file the load has looked at: a file is deleted on saving only when the
  // visit could have shown it, so leaving before the load reaches it keeps it.
  std::array<bool, 8> reached_{};
  std::array<int, 8> shuffled_{};  // the items a shuffle paints whole
  // Files this visit could not read or set aside: never written over or deleted by it, so what
  // the player painted there before is not lost to a fault of the moment.
  std::set<std::string> locked_;
};

}  // namespace game
