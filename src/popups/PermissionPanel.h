#pragma once
#include <functional>

#include "platform/Component.h"

namespace eng {
class Button;
class Object;
}  // namespace eng

namespace game {

// The notice shown when the player has refused the gallery for good: "Yes" leads to the
// game's page of the system settings, "No" closes it.
class PermissionPanel : public eng::Component {
 public:
  static inline PermissionPanel* instance = nullptr;
  static inline bool IsActive = false;
  eng::Object* Panel = nullptr;
  eng::Button* Yes = nullptr;
  eng::Button* No = nullptr;

  void Initialize(std::function<void()> yes, std::function<void()> no);
  void TogglePanel(bool isActive);

  // Opening and closing as the pop-up manager's pop-up Permission, with its backdrop; the
  // banner hides while it is up. Without a pop-up manager (a test scene) the panel alone.
  static void Open();
  static void Close(bool showBanner);

  void created() override;
  void destroyed() override;
  const char* type_name() const override { return "PermissionPanel"; }
};

}  // namespace game
