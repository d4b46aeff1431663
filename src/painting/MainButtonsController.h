#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/Catalogue.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace eng {
class Animator;
class Button;
class Object;
}  // namespace eng

namespace game {

class MainButtonDelegate;

// The colour-state category buttons of a brush scene, numbered from 1. A button whose
// category is painted moves from off to "colour not chosen yet" to "colour chosen"; only then
// can its brush or bottle be pulled. It prepares the painter but never arms it.
class MainButtonsController : public eng::Component {
 public:
  static inline MainButtonsController* instance = nullptr;
  // The open category's number, from 1; -1 when none has opened.
  static inline int CurrentMainIndex = -1;
  std::vector<MainButtonDelegate*> MainButtons;
  std::shared_ptr<const _data_new_string> CurrentData;

  // Switches off every button but the one numbered OnIndex.
  void SwitchMainButtonsOff(int OnIndex);

  void created() override;
  const char* type_name() const override { return "MainButtonsController"; }
};

class MainButtonDelegate : public eng::Component {
 public:
  enum class State { Off = 0, PreSelectedColor = 1, SelectedColor = 2 };

  int ButtonIndex = 1;
  eng::Animator* ButtonAnimator = nullptr;
  std::string AnimationName;
  std::string AnimationOffName;  // empty: "New State"
  State ButtonState = State::Off;
  eng::Object* DragAndDropItem = nullptr;  // none for a category that only shows its item
  bool canDrag = false;                    // the drag object is being pulled
  eng::Vec3 InitialPosition, MousePosition, LastMousePosition;
  eng::Object* OriginalParent = nullptr;
  int OriginalChildPosition = 0;
  eng::Object* Varf = nullptr;

  void SwitchOff();
  void Delegate();
  eng::Routine LoadSecondaryButtons();

  void created() override;
  void every_frame() override;
  unsigned pointer_events() const override;
  void pointer_down(eng::PointerEvent&) override;
  const char* type_name() const override { return "MainButtonDelegate"; }

 private:
  int Category() const { return ButtonIndex - 1; }
  void EndDrag();
};

}  // namespace game
