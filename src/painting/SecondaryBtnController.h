#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "core/BackKeyRules.h"
#include "core/Catalogue.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace eng {
class Animator;
class Button;
class Image;
class Object;
class ScrollView;
struct Sprite;
}  // namespace eng

namespace game {

class SecondaryBtnDelegate;

// The sliding panel of item buttons of a brush scene, shown and hidden through its
// animator's bool "isOn"; the glow marks the chosen item.
class SecondaryBtnController : public eng::Component {
 public:
  static inline SecondaryBtnController* instance = nullptr;

  eng::Animator* SecondaryButtonAnimator = nullptr;
  bool areSecondaryButtonsLoaded = true;
  std::shared_ptr<const _data_new_string> SceneData;
  std::shared_ptr<const _data_ring_string> RingData;
  eng::ScrollView* Scroll = nullptr;
  eng::Object* Dummy = nullptr;  // the decoration that follows the pointer in the nail salon
  std::vector<eng::Object*> DummyNailPlacers;
  std::vector<SecondaryBtnDelegate*> SecondaryButtons;
  eng::Object* Glow = nullptr;
  // Heard with the number of item buttons shown after a load, so the scene can fit its list.
  std::function<void(int shown)> ItemsShown;

  bool areSecondaryButtonsShowing() const;
  void setSecondaryButtonsShowing(bool on);
  bool areSecondaryButtonsAnimating() const;

  eng::Routine LoadSecondaryButtons(int categoryIndex, std::shared_ptr<const _data_new_string> record);
  void ResetScrollRect(eng::ScrollView* scroll);
  void NavigationDelegate();
  void UpdateGlowEffect();

  void created() override;
  void after_every_frame() override { UpdateGlowEffect(); }
  const char* type_name() const override { return "SecondaryBtnController"; }

 private:
  BackKeyRules::Rule back_key_;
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
