#pragma once
#include "core/BackKeyRules.h"
#include "platform/Component.h"

namespace eng {
class Button;
class Object;
class Toggle;
}  // namespace eng

namespace game {

// The hub's location question (EU or not): two toggles that act as a radio pair whose chosen
// one cannot be clicked again, and a confirm button. The answer is not kept. It starts hidden.
class AskLocationScript : public eng::Component {
 public:
  static inline AskLocationScript* instance = nullptr;
  eng::Object* BG = nullptr;
  eng::Toggle* EU = nullptr;
  eng::Toggle* NonEU = nullptr;
  eng::Button* Confirm = nullptr;

  static void ToggleAskLocation(bool on);

  void created() override;
  const char* type_name() const override { return "AskLocationScript"; }

 private:
  BackKeyRules::Rule back_key_;
};

}  // namespace game
