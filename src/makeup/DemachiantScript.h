#pragma once
#include "platform/Component.h"
#include "platform/Math.h"

namespace game {

// The makeup remover: a tool the player pulls over the face to wipe the open brush
// category's painting (or paint its default look back). Greyed out where it cannot be used.
class DemachiantScript : public eng::Component {
 public:
  static inline DemachiantScript* instance = nullptr;

  eng::Object* DragAndDropItem = nullptr;  // the tool, and the painter's tip while wiping
  bool canDrag = false;                    // being pulled
  eng::Vec3 InitialPosition, MousePosition, LastMousePosition;
  eng::Color DisabledColor{0.55f, 0.55f, 0.6f, 0.6f};

  // Tints the tool: usable only in one of the scene's own categories that has a brush.
  void VerifyForDemachinat(bool isOn);

  void created() override;
  void every_frame() override;
  unsigned pointer_events() const override;
  void pointer_down(eng::PointerEvent&) override;
  const char* type_name() const override { return "DemachiantScript"; }

 private:
  bool CanWipe() const;
};

}  // namespace game
