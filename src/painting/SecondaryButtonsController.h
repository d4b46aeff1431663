#pragma once
#include <memory>
#include <vector>

#include "core/Catalogue.h"
#include "platform/Component.h"

namespace eng {
class Animator;
class Object;
class ScrollView;
}  // namespace eng

namespace game {

class SecondaryButtonDelegate;

// The item panel of the colour-state buttons: opened and closed by its animator's "SecOn" and
// "SecOff", half a second each.
class SecondaryButtonsController : public eng::Component {
 public:
  static inline SecondaryButtonsController* instance = nullptr;

  std::vector<SecondaryButtonDelegate*> SecondaryButtons;
  eng::Animator* SecondaryButtonsAnimator = nullptr;
  eng::ScrollView* SecondaryButtonsScrollRect = nullptr;
  bool IsOn = false;
  bool IsAnimating = false;
  std::shared_ptr<const _data_new_string> SceneData;
  eng::Object* Glow = nullptr;
  int CurrentSecondaryIndex = -1;

  void DelegateSecondaryButtons();
  void LoadSecondaryButtons();
  void ToggleAnimation();

  void created() override;
  void after_every_frame() override;
  const char* type_name() const override { return "SecondaryButtonsController"; }
};

// One item button; its click goes to the makeup or the nail handler, by the scene's name.
class SecondaryButtonDelegate : public eng::Component {
 public:
  int ButtonIndex = 0;

  void DelegateSecondaryButton(int index);
  void MakeupItem();
  void NailItem();

  const char* type_name() const override { return "SecondaryButtonDelegate"; }

 private:
  bool bound_ = false;
};

}  // namespace game
