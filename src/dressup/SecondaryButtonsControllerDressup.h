#pragma once
#include <memory>

#include "core/ChoicePanel.h"

namespace eng {
class Image;
struct Sprite;
}  // namespace eng

namespace game {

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

// The sliding panel of item buttons; the glow marks the chosen item of the open category, and
// pressing that item again takes it off (the manager's item-press procedure does the rest).
class SecondaryButtonsControllerDressup : public SecondaryButtonsPanel<SecondaryButtonsDelegateDressup> {
 public:
  static inline SecondaryButtonsControllerDressup* instance = nullptr;

  SecondaryButtonsControllerDressup() : SecondaryButtonsPanel({.CountsClicks = true, .ListToTopOnClose = true}) {}

  void LoadSecondaryButtons();

  void created() override;
  const char* type_name() const override { return "SecondaryButtonsControllerDressup"; }
};

}  // namespace game
