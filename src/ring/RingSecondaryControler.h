#pragma once
#include <memory>
#include <vector>

#include "core/Catalogue.h"
#include "core/ChoicePanel.h"

namespace eng {
class Button;
class Image;
}  // namespace eng

namespace game {

// The ring's item panel: eight item buttons, counted from 1, showing the open category's
// pictures, sliding in and out, with the glow over the chosen item and the preview of a stone
// dragged out of it. The chosen item is RingManager's SecondaryIndex, 0 for none.
class RingSecondaryControler : public ChoicePanel {
 public:
  static inline RingSecondaryControler* instance = nullptr;

  std::vector<eng::Button*> SecondaryButtons;
  eng::Object* content = nullptr;
  std::shared_ptr<const _data_ring_string> RingData;
  eng::Image* DummyPiatra = nullptr;
  using ChoicePanel::IsAnimating;
  using ChoicePanel::IsOn;

  RingSecondaryControler()
      : ChoicePanel({.On = "RingSecondaryAnimationOn", .Off = "RingSecondaryAnimationOff", .None = 0, .First = 1}) {}

  void LoadSecondaryButtons();
  // The open category's item on the ring becomes the choice.
  void MarkOpenCategory();

  void created() override {
    if (!instance) publish(instance);
  }
  const char* type_name() const override { return "RingSecondaryControler"; }

 private:
  int Marked() const override;
  void SetMarked(int k) override;
  eng::Object* ItemButton(int position) const override;
};

}  // namespace game
