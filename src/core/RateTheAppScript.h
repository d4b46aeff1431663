#pragma once
#include "core/BackKeyRules.h"
#include "platform/Component.h"

namespace eng {
class Button;
class Object;
}  // namespace eng

namespace game {

// The rate-the-app panel: "Yes" opens the store page, "No" just closes it.
class RateTheAppScript : public eng::Component {
 public:
  static inline RateTheAppScript* instance = nullptr;
  static inline bool isRateTheAppOn = false;
  eng::Object* BG = nullptr;
  eng::Button* Yes = nullptr;
  eng::Button* No = nullptr;

  static void ToggleRateTheApp(bool on);

  void created() override;
  const char* type_name() const override { return "RateTheAppScript"; }

 private:
  BackKeyRules::Rule back_key_;
};

}  // namespace game
