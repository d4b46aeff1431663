#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/Activity.h"
#include "core/Catalogue.h"
#include "platform/Component.h"

namespace eng {
class Button;
class Engine;
class Image;
class ScrollSnap;
struct Sprite;
}  // namespace eng

namespace game {

// Owns a dress-up scene's layered figure: builds it from the character's catalogue and saved
// choices, puts items on and takes them off, shuffles and resets, and hands the outfit back
// to the save store when the player leaves. It is the open activity of its scene.
class DressupManager : public eng::Component, public Activity {
 public:
  static inline DressupManager* instance = nullptr;

  std::shared_ptr<const _data_new_string> DressupData;
  std::shared_ptr<const _data_new_string> MakeupData;  // the bride's scene only
  std::vector<eng::Image*> ModifImages;
  std::vector<eng::Image*> StaticImages;
  std::vector<int> LocalSave;
  eng::Button* Reset = nullptr;
  int DressupIndex = 0;
  eng::ScrollSnap* Scroll = nullptr;
  bool isMakeupLoaded = false;
  std::vector<int> DressIndexToHideOnShoes;
  std::vector<int> FustaIndexToHideOnShoes;
  bool isLoadingDinamic = false;

  void LoadScene();
  void LoadDinamic();
  // The item-press procedure: item button k while category button m is open.
  void PressItem(int k, int m);
  void Shuffle();
  void ResetScene();
  void VerifyForReset();
  void SaveScene();
  void AnimateButtons();

  // The pictures the figure of a dress-up scene shows as it opens: the saved outfit (a value
  // that names no item counts as nothing chosen) and, for the bride, her makeup.
  static std::vector<std::string> FigurePictures(eng::Engine& engine, int scene,
                                                 const std::shared_ptr<const _data_new_string>& record,
                                                 const std::shared_ptr<const _data_new_string>& makeup);

  bool IsBride() const { return Named("BrideDressupNew"); }
  bool IsGroom() const { return Named("GroomDressupNew"); }
  bool IsBridesmaid() const { return Named("BridesMaidDressupNew"); }

  // The activity: the outfit is saved on the way out; the category pager starts over once the
  // scene is open.
  void Save() override { SaveScene(); }
  void CoverLifted() override { AnimateButtons(); }
  int CurrentItem() const override;
  bool ButtonsBusy() const override;

  void created() override;
  void destroyed() override;
  const char* type_name() const override { return "DressupManager"; }

 private:
  bool Named(const char* name) const { return DressupData && DressupData->name == name; }
  void MarkOpenCategory();
  // The clothing layer rule for slot c: which picture each layer gets.
  struct LayerPlan {
    eng::Image* layer = nullptr;
    std::string path;  // empty: hidden
  };
  std::vector<LayerPlan> PlanSlot(int c) const;
  void Show(eng::Image* layer, const std::shared_ptr<eng::Sprite>& sprite, bool shown);
  void ApplyPlanNow(const std::vector<LayerPlan>& plan);
  void ApplyMakeup();
  void CheckSlots();
  const std::string& Additional(int index) const;
  eng::Routine AsyncLoadScene();
  eng::Routine LoadDinamicAsync();
  eng::Routine LoadLayersAsync();
  eng::Routine AnimateReset();
  eng::Routine AnimateShuffle();
};

}  // namespace game
