#pragma once
#include <string>

#include "platform/Component.h"

namespace eng {
class Button;
class Object;
}  // namespace eng

namespace game {

// The album's "delete this picture?" question: "DeleteYes" deletes, "DeleteNo" and
// "DeleteClose" keep it.
class DeletePhotoPanelScript : public eng::Component {
 public:
  static inline DeletePhotoPanelScript* instance = nullptr;
  eng::Object* BG = nullptr;  // "DeletePanel", the dimmed backdrop
  eng::Object* Panel = nullptr;
  eng::Button* CloseBtn = nullptr;
  eng::Button* NoBtn = nullptr;
  eng::Button* YesBtn = nullptr;
  std::string Path;
  int Index = -1;

  void InitializePanel(int index, std::string path);
  void TogglePanel(bool isOn);
  bool IsShown() const;

  void created() override;
  const char* type_name() const override { return "DeletePhotoPanelScript"; }
};

}  // namespace game
