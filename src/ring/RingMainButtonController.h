#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Render.h"

namespace eng {
class Image;
}

namespace game {

// The ring's four category buttons as a group: the open one is drawn with OnMaterial.
class RingMainButtonController : public eng::Component {
 public:
  static inline RingMainButtonController* instance = nullptr;
  std::vector<eng::Image*> MainButtons;  // image i belongs to category i + 1
  eng::Material OnMaterial = eng::Material::Highlight;

  void ToggleMaiButtons();

  void created() override {
    if (!instance) publish(instance);
  }
  const char* type_name() const override { return "RingMainButtonController"; }
};

}  // namespace game
