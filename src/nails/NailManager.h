#pragma once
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
class Object;
struct Sprite;
class Texture;
}  // namespace eng

namespace game {

// Owns the nail salon: both hands' nail layers with their painted textures, which it loads
// from and saves to the PNG files, the static bride behind the hands, the hand switch, the
// shuffle and the reset. The item choices last for the visit only; the look is in the files.
// It is the open activity of its scene and the brush scene the painter works for.
class NailManager : public eng::Component, public Activity, public BrushScene {
 public:
  static inline NailManager* instance = nullptr;
  static constexpr int kNailCategories = 3;
  static constexpr int kSlots = 6;

  std::shared_ptr<const _data_new_string> NailData;
  std::shared_ptr<const _data_new_string> DressupData;
  std::shared_ptr<const _data_new_string> MakeupData;  // the static bride's pictures
  std::vector<eng::Image*> DressupStatic = std::vector<eng::Image*>(12);
  std::vector<eng::Image*> MakeupStatic = std::vector<eng::Image*>(8);
  std::vector<eng::Image*> NailsActiveLeft = std::vector<eng::Image*>(kNailCategories);
  std::vector<eng::Image*> NailsActiveRight = std::vector<eng::Image*>(kNailCategories);
  std::vector<std::shared_ptr<eng::Texture>> NailsLeftDrawTextures =
      std::vector<std::shared_ptr<eng::Texture>>(kNailCategories);
  std::vector<std::shared_ptr<eng::Texture>> NailsRightDrawTextures =
      std::vector<std::shared_ptr<eng::Texture>>(kNailCategories);
  std::vector<int> LocalSave;
  eng::Button* Reset = nullptr;
  eng::Object* LeftHand = nullptr;
  eng::Object* RightHand = nullptr;
  std::shared_ptr<eng::Sprite> LeftHandBtn, RightHandBtn;
  eng::Button* ChangeHandBtn = nullptr;

  void LoadScene(bool isReset);
  // LoadScene once the painted layers it reads are decoded, each awaited in turn.
  eng::Routine LoadSceneAsync(bool isReset);
  void LoadSceneDynamic(bool isReset, bool isShuffle);
  void ResetScene();
  void ChangeHands();
  void PrepareNailForDraw();
  void SaveLocalData();
  void VerifyForReset() override;
  void Shuffle();

  static std::string LeftFileOf(int c) { return "/NailsLeft" + std::to_string(c) + ".png"; }
  static std::string RightFileOf(int c) { return "/NailsRight" + std::to_string(c) + ".png"; }

  // The activity: the nails are saved on the way out and before the store writes on pause.
  void Save() override { SaveLocalData(); }
  bool ButtonsBusy() const override { return ButtonsDetails::ButtonsBusy(); }
  void CloseCategoryForSnapshot() override {
    if (ButtonsDetails::instance) ButtonsDetails::instance->CloseCategoryForSnapshot();
  }

  // The brush scene.
  Kind SceneKind() const override { return Kind::Nails; }
  std::shared_ptr<const _data_new_string> OwnRecord() const override { return NailData; }
  std::vector<int>& Slots(const _data_new_string*) override { return LocalSave; }
  eng::Image* Layer(int c) override;
  std::vector<std::shared_ptr<eng::Texture>>& PaintedTextures() override;
  std::vector<std::shared_ptr<eng::Texture>>& PaintedTexturesOf(bool right) override {
    return right ? NailsRightDrawTextures : NailsLeftDrawTextures;
  }
  eng::Button* ResetButton() const override { return Reset; }
  bool RightHandShown() const override;
  void PrepareForDraw() override { PrepareNailForDraw(); }

  void created() override;
  void destroyed() override;
  const char* type_name() const override { return "NailManager"; }

 private:
  eng::Routine AnimateReset();
  // The pictures a shuffle drew for a hand, each decoded on the worker as the hand's own copy
  // and handed to the renderer, one a frame; then the hand shows them.
  eng::Routine ShowShuffled(bool right, std::vector<std::string> pictures, int resets);
  bool shuffling_ = false;
  int resets_ = 0;  // a shuffle drawn before a reset shows nothing after it
  // A painted picture from the data folder, or null: missing, or damaged or of another size
  // than `size_of` and then set aside (`own`) or only named.
  std::shared_ptr<eng::Texture> LoadPainted(const std::string& file, const std::string& size_of, bool own);
  // A damaged file is moved aside; one that cannot be moved, or cannot be read, is kept (below).
  void SetAside(const std::string& file, const std::string& why);
  void Keep(const std::string& file, const std::string& why);
  void ShowWhole(eng::Image* layer, std::shared_ptr<eng::Texture> tex);
  void ShowPicture(eng::Image* layer, const std::string& path);
  void LoadHand(bool right, bool isReset);
  // Keeps the painted layers a reset (both hands) or a shuffle (the hand shown) has just
  // replaced, as they were before it, as one step for the Undo button.
  using Textures = std::vector<std::shared_ptr<eng::Texture>>;
  void KeepHandsForUndo(const Textures* left, const Textures* right);
  void WriteHand(bool right);
  // The painted files LoadScene(isReset) reads.
  std::vector<std::string> PaintedFiles(bool isReset) const;
  // The hands are loaded: before, an empty layer may still have its file to come.
  bool loaded_ = false;
  // Files of the hands this visit could not read or set aside: never written over or deleted
  // by it, so what the player painted there before is not lost to a fault of the moment.
  std::set<std::string> locked_;
};

}  // namespace game
