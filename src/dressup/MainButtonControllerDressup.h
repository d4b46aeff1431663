#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Render.h"

namespace game {

class MainButtonDelegateDressup;

// The category buttons of a dress-up scene and the open category.
class MainButtonControllerDressup : public eng::Component {
 public:
  static inline MainButtonControllerDressup* instance = nullptr;
  static inline int CurrentMainIndex = -1;
  std::vector<MainButtonDelegateDressup*> MainButtons;
  eng::Material OnMaterial = eng::Material::Highlight;

  void SwitchMainButtonsOff(int OnIndex);

  void created() override;
  const char* type_name() const override { return "MainButtonControllerDressup"; }
};

}  // namespace game
