#pragma once
#include "platform/Component.h"

namespace game {

// A ring category button: 1 shape, 2 colour, 3 big stone, 4 small stones.
class RingMainButtonDelegate : public eng::Component {
 public:
  int ButtonIndex = 1;

  void Delegate();

  void created() override;
  const char* type_name() const override { return "RingMainButtonDelegate"; }
};

}  // namespace game
