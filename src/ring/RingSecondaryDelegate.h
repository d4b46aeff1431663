#pragma once
#include <memory>

#include "platform/Component.h"

namespace eng {
class Image;
struct Sprite;
}  // namespace eng

namespace game {

// A ring item button (1 to 8): puts the item of the open category on the ring or takes it off;
// in the small-stone category a stone is dragged out of it onto the band instead.
class RingSecondaryDelegate : public eng::Component {
 public:
  int ButtonIndex = 1;
  eng::Image* ButtonImage = nullptr;
  bool Dragged = false;

  void Delegate();
  void UpdateSprite(std::shared_ptr<eng::Sprite> buttonSprite);

  void created() override;
  unsigned pointer_events() const override;
  void pointer_down(eng::PointerEvent&) override;
  void put_back(eng::PointerEvent&) override;
  void every_frame() override;
  const char* type_name() const override { return "RingSecondaryDelegate"; }

 private:
  void Release();
};

}  // namespace game
