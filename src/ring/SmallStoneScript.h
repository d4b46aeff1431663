#pragma once
#include "platform/Component.h"
#include "platform/Math.h"

namespace game {

// A small stone on the ring: dragged around, dropped back onto the band (or sent back where
// its drag began), or dropped into the trash can. Its `index` is its place in the ring's two
// stone lists, and its object is named after it ("Stone0", ...).
class SmallStoneScript : public eng::Component {
 public:
  int index = 0;
  bool canDrag = false;
  bool Dragged = false;
  bool Removed = false;
  eng::Vec3 InitialPos;
  eng::Vec3 LastMousePos, CurrentmousePos;

  void SetIndex(int i);

  unsigned pointer_events() const override { return eng::kPointerDown | eng::kPointerCarry; }
  void pointer_down(eng::PointerEvent&) override;
  void put_back(eng::PointerEvent&) override;
  void every_frame() override;
  const char* type_name() const override { return "SmallStoneScript"; }

 private:
  void SlideItemsBack();
  void Drop();
};

// The pointer in world units (z = 0), as the main camera sees it.
eng::Vec3 PointerInWorld(const eng::Engine& engine);

}  // namespace game
