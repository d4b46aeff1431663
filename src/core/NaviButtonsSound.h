#pragma once
#include "platform/Component.h"

namespace eng {
class ScrollSnap;
}

namespace game {

// Gives a pager's next and previous buttons their page-turn sound.
class NaviButtonsSound : public eng::Component {
 public:
  eng::ScrollSnap* Pager = nullptr;  // the pager next to this component; found on the object if unset

  void first_frame() override;
  const char* type_name() const override { return "NaviButtonsSound"; }
};

}  // namespace game
