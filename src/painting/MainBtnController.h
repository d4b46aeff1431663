#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/Catalogue.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Render.h"

namespace eng {
class Animator;
class Button;
class Image;
class Object;
struct Sprite;
}  // namespace eng

namespace game {

class MainBtnDelegate;

// The category buttons of a brush scene, in category order; one is open at a time.
class MainBtnController : public eng::Component {
 public:
  static inline MainBtnController* instance = nullptr;
  std::vector<MainBtnDelegate*> MainButtons;

  // Deselects every button, then selects the one at onButtonIndex when there is one.
  void ToggleMainButtons(int onButtonIndex);

  void created() override;
  const char* type_name() const override { return "MainBtnController"; }
};

// One category button. A brush category's button carries the brush (DragParent) that the
// player pulls over the face or the nails; a press on the brush reaches the button.
class MainBtnDelegate : public eng::Component {
 public:
  enum class ZoomInAreas { CantZoom = 0, Face = 1, Shoes = 2, Purse = 3, Buchet = 4 };

  eng::Animator* ButtonAnimator = nullptr;
  std::string WobbleAnimName;
  eng::Material OnMaterial = eng::Material::None;  // None: selection shows through the animator
  eng::Object* DragParent = nullptr;
  eng::Object* Varf = nullptr;
  eng::Image* StaticObject = nullptr;  // stays while the drag object is pulled (nail bottles)
  eng::Button* MainButton = nullptr;
  eng::Image* MainButtonImg = nullptr;
  bool isSelected = false;
  // A category routine is running: every category button waits for it.
  static inline bool isMainFunctionCorRunning = false;
  std::shared_ptr<const _data_new_string> AdditionalSceneData;
  int ButtonArrayIndex = 0;
  ZoomInAreas ZoomInArea = ZoomInAreas::CantZoom;
  bool canWobble = true;
  eng::Vec3 InitialPos, MousePos, LastMousePos;
  bool isDragging = false;

  void ToggleButton(bool isOn);
  eng::Routine MainButtonFunction();
  void ChangeDragObjectSprite(std::shared_ptr<eng::Sprite> newSprite, std::shared_ptr<eng::Sprite> newStaticSprite);
  void WobbleAnimation();
  void ToggleBool() { canWobble = true; }

  void created() override;
  void every_frame() override;
  // The brush takes the pointer's drag too while it can paint, so the category bar under it
  // does not scroll away with the stroke.
  unsigned pointer_events() const override;
  void pointer_down(eng::PointerEvent&) override;
  const char* type_name() const override { return "MainBtnDelegate"; }

 private:
  bool CanPull() const;
  float Tilt() const;
  void EndDrag();
  eng::Object* home_ = nullptr;  // the drag object's parent while it rests
  int home_index_ = 0;
};

// The pointer in the space of the canvas (or world) that `o` is drawn in.
eng::Vec3 PointerIn(const eng::Object& o);

}  // namespace game
