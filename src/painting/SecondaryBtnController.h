#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "core/BackKeyRules.h"
#include "core/Catalogue.h"
#include "core/ChoicePanel.h"
#include "platform/Math.h"

namespace eng {
class Button;
class Image;
struct Sprite;
}  // namespace eng

namespace game {

class SecondaryBtnDelegate;

// The sliding panel of item buttons of a brush scene, shown and hidden through its
// animator's bool "isOn"; the glow marks the chosen item once the panel stands still. The
// chosen item is ButtonsDetails' CurrentItemIndex. Pressed again, a brush's item stays, an
// item or dress-up item of the makeup scene comes off, and the salon does nothing.
class SecondaryBtnController : public ChoicePanel {
 public:
  static inline SecondaryBtnController* instance = nullptr;

  // The panel's animator and list, as this panel's record names them.
  eng::Animator*& SecondaryButtonAnimator = SecondaryButtonsAnimator;
  bool areSecondaryButtonsLoaded = true;
  std::shared_ptr<const _data_new_string> SceneData;
  std::shared_ptr<const _data_ring_string> RingData;
  eng::ScrollView*& Scroll = SecondaryButtonsScrollRect;
  eng::Object* Dummy = nullptr;  // the decoration that follows the pointer in the nail salon
  std::vector<eng::Object*> DummyNailPlacers;
  std::vector<SecondaryBtnDelegate*> SecondaryButtons;
  // Heard with the number of item buttons shown after a load, so the scene can fit its list.
  std::function<void(int shown)> ItemsShown;

  SecondaryBtnController() : ChoicePanel({.Bool = "isOn", .CountsClicks = true, .GlowWaitsForSlide = true}) {}

  bool areSecondaryButtonsShowing() const { return Showing(); }
  void setSecondaryButtonsShowing(bool on) { Slide(on); }
  bool areSecondaryButtonsAnimating() const { return Sliding(); }

  eng::Routine LoadSecondaryButtons(int categoryIndex, std::shared_ptr<const _data_new_string> record);
  void ResetScrollRect(eng::ScrollView* scroll);
  void NavigationDelegate();

  void created() override;
  const char* type_name() const override { return "SecondaryBtnController"; }

 private:
  BackKeyRules::Rule back_key_;
  int Marked() const override;
  void SetMarked(int k) override;
  eng::Object* ItemButton(int position) const override;
  int Chosen() const override;
  bool Presses(int k) override;
  bool SecondPressTakesOff(int k) const override;
  void PutOn(int k) override;
  void TakeOff(int k) override;
};

// One item button of the panel. In the nail salon's decoration category its item is dragged
// straight out of it onto the nails.
class SecondaryBtnDelegate : public eng::Component {
 public:
  eng::Image* Image = nullptr;
  eng::Button* SecondaryButton = nullptr;
  int ButtonIndex = 0;
  eng::Vec3 InitialPos, MousePos, LastMousePos;
  bool isDragging = false;

  void ChangeButtonSprite(std::shared_ptr<eng::Sprite> sprite);
  void SecondaryButtonFunction();

  void created() override;
  void every_frame() override;
  unsigned pointer_events() const override;
  void pointer_down(eng::PointerEvent&) override;
  const char* type_name() const override { return "SecondaryBtnDelegate"; }

 private:
  bool Decorating() const;
};

}  // namespace game
