#pragma once
#include <memory>
#include <vector>

#include "core/Catalogue.h"
#include "platform/Component.h"

namespace eng {
class Animator;
class Button;
class Image;
class Object;
class ScrollView;
}  // namespace eng

namespace game {

class RingSecondaryDelegate;

// The ring's item panel: eight item buttons showing the open category's pictures, sliding in
// and out, with the glow over the chosen item and the preview of a stone dragged out of it.
class RingSecondaryControler : public eng::Component {
 public:
  static inline RingSecondaryControler* instance = nullptr;

  std::vector<eng::Button*> SecondaryButtons;
  eng::Object* content = nullptr;
  std::shared_ptr<const _data_ring_string> RingData;
  eng::Object* Glow = nullptr;
  eng::Image* DummyPiatra = nullptr;
  eng::Animator* SecondaryButtonsAnimator = nullptr;
  eng::ScrollView* SecondaryButtonsScrollRect = nullptr;
  bool IsOn = false;
  bool IsAnimating = false;

  void LoadSecondaryButtons();
  void ToggleAnimation();
  eng::Routine WaitForAnimation(bool on);

  void created() override {
    if (!instance) publish(instance);
  }
  void every_frame() override;
  const char* type_name() const override { return "RingSecondaryControler"; }
};

}  // namespace game
