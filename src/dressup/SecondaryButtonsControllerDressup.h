/*
 * Holds the state of a sliding item panel: which way it is going, whether it is still moving and
 * which item carries the glow.
 */
#pragma once
#include <memory>
#include <vector>

#include "core/Catalogue.h"
#include "platform/Component.h"

namespace eng {
class Animator;
class Image;
class Object;
class ScrollView;
struct Sprite;
}  // namespace eng

namespace game {

class SecondaryButtonsDelegateDressup;

// The sliding panel of item buttons; the glow marks the chosen item of the open category.
class SecondaryButtonsControllerDressup : public eng::Component {
 public:
  static inline SecondaryButtonsControllerDressup* instance = nullptr;
  std::vector<SecondaryButtonsDelegateDressup*> SecondaryButtons;
  eng::Animator* SecondaryButtonsAnimator = nullptr;
  eng::ScrollView* SecondaryButtonsScrollRect = nullptr;
  // Flips when a slide starts, so during a slide it names the state the panel is moving to.
  bool IsOn = false;
  bool IsAnimating = false;
  // While null, LoadSecondaryButtons still updates the chosen index and the glow but leaves the
  // icons alone.
  std::shared_ptr<const _data_new_string> SceneData;
  eng::Object* Glow = nullptr;
  // Counts from 0; -1 means nothing is chosen and the glow is hidden.
  int CurrentSecondaryIndex = -1;

  void DelegateSecondaryButtons();
  void LoadSecondaryButtons();
  void ToggleAnimation();

  void created() override;
  void after_every_frame() override;
  const char* type_name() const override { return "SecondaryButtonsControllerDressup"; }

 private:
  eng::Routine WaitForAnimation(bool on);
};

// One item button of the panel.
class SecondaryButtonsDelegateDressup : public eng::Component {
 public:
  int ButtonIndex = 0;
  eng::Image* ButtonImage = nullptr;

  void DelegateSecondaryButton(int index);
  void UpdateSprite(std::shared_ptr<eng::Sprite> buttonSprite);
  const char* type_name() const override { return "SecondaryButtonsDelegateDressup"; }

 private:
  bool bound_ = false;
};

}  // namespace game
