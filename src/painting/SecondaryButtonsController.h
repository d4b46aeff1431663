#pragma once
#include <vector>

#include "core/ChoicePanel.h"

namespace game {

class MainButtonDelegate;

// One item button; its click goes to the panel in the makeup scene and the nail salon, by the
// scene's name.
class SecondaryButtonDelegate : public eng::Component {
 public:
  int ButtonIndex = 0;

  void DelegateSecondaryButton(int index);

  const char* type_name() const override { return "SecondaryButtonDelegate"; }

 private:
  bool bound_ = false;
};

// The item panel of the colour-state buttons: opened and closed by its animator's "SecOn" and
// "SecOff", half a second each. A brush's colour stays chosen when pressed again; an item of a
// category without a brush comes off.
class SecondaryButtonsController : public SecondaryButtonsPanel<SecondaryButtonDelegate> {
 public:
  static inline SecondaryButtonsController* instance = nullptr;

  SecondaryButtonsController() : SecondaryButtonsPanel({.ListToTopOnClose = true}) {}

  void LoadSecondaryButtons();

  void created() override;
  const char* type_name() const override { return "SecondaryButtonsController"; }

 private:
  // The choice is the slot's, which the makeup scene's shuffle changes behind the panel.
  int Chosen() const override;
  bool Presses(int k) override;
  bool SecondPressTakesOff(int k) const override;
  void PutOn(int k) override;
  void TakeOff(int k) override;
  // The open category's button, its slot (the salon keeps the right hand's decoration in slot
  // 5) and the scene's slots; null when there is none to press.
  MainButtonDelegate* OpenButton() const;
  int Slot() const;
  std::vector<int>* Slots() const;
};

}  // namespace game
