#pragma once
#include <string>
#include <vector>

#include "core/BackKeyRules.h"
#include "platform/Component.h"

namespace eng {
class Animator;
class Button;
class Object;
}  // namespace eng

namespace game {

class SecondaryButtonsNavigation;

// An object lifted above the tutorial's dimming, and where it goes back to.
struct MovingObject {
  eng::Object* Object = nullptr;
  eng::Object* OriginalParent = nullptr;
  int ChildIndex = 0;
};

// The first-visit lesson of the nail salon's decorations and of the ring's small stones: the
// screen dims, the controls the lesson is about are lifted above the dimming, and a pointing
// hand shows the drag. After the first loop the player may close it; after the third it ends
// by itself and is not shown again (until the photo room's global reset).
class TutorialManager : public eng::Component {
 public:
  static inline TutorialManager* instance = nullptr;
  // A tutorial is running: the back key and the lessons' own drags wait for it.
  static inline bool isTutorialOn = false;

  std::vector<MovingObject> NailScene;
  std::vector<MovingObject> RingScene;
  std::vector<eng::Button*> ButtonsToBeInactive;
  SecondaryButtonsNavigation* SBN = nullptr;  // may be absent
  eng::Object* InactiveParent = nullptr;
  eng::Animator* TutorialAnimator = nullptr;
  eng::Button* CloseAnimationBtn = nullptr;
  int AnimationCicles = 0;
  bool Testing = false;  // shown every time, whatever the marks say

  // Starts the active scene's tutorial when it is due.
  void TurnOnTutorial();
  // Ends the running tutorial and stores its mark.
  void TurnOffTutorial();
  // The end of a lesson loop (an event of the lesson animations).
  void Counter();
  void StartNailAnimationTutorial();
  void StartRingAnimationTutorial();
  void MoveObjects(std::vector<MovingObject>& list, bool newParent);

  // Fills in where each object of a list sits now: its parent and its place among the
  // parent's children.
  static MovingObject Lifted(eng::Object& o);

  void created() override;
  void destroyed() override;
  const char* type_name() const override { return "TutorialManager"; }

 private:
  BackKeyRules::Rule back_key_;
  bool Due(const char* mark) const;
};

}  // namespace game
