/*
 * Runs a short animated lesson in the nails and ring scenes, which a stored mark keeps from
 * repeating. TurnOnTutorial picks the active scene's list, raises isTutorialOn, lifts the listed
 * objects through MoveObjects and schedules the hand animation. Counter and the close button both
 * lead to TurnOffTutorial, which stores the mark, drops the flag and puts the objects back. Start
 * and end each look up the scene by name, so both must run in the same scene to work on the same
 * list.
 */
#include "core/TutorialManager.h"

#include "core/Scenes.h"
#include "core/SecondaryButtonsNavigation.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Preferences.h"

namespace game {

namespace {
constexpr float kLessonDelay = 1;  // seconds of dimming before the hand shows the way
}  // namespace

// Reads the place at the moment of the call, so it has to run before MoveObjects lifts the object;
// later it would record InactiveParent as the place to return to.
MovingObject TutorialManager::Lifted(eng::Object& o) { return {&o, o.parent(), o.sibling_index()}; }

void TutorialManager::created() {
  if (!instance) publish(instance);
  TutorialAnimator = object().get<eng::Animator>();
  if (CloseAnimationBtn) CloseAnimationBtn->add_listener([this] { TurnOffTutorial(); });
  // The lesson ends through its own close mark only: the back key neither ends it nor leaves.
  back_key_ = BackKeyRules::Rule(BackKeyRules::Rank::Tutorial, [] { return isTutorialOn; });
}

void TutorialManager::destroyed() {
  // A scene left in the middle of a lesson takes its lesson along.
  isTutorialOn = false;
}

// A mark never written reads as 0 and is due; TurnOffTutorial writes 1.
bool TutorialManager::Due(const char* mark) const { return Testing || engine().prefs().get_int(mark, 0) == 0; }

void TutorialManager::TurnOnTutorial() {
  // One lesson at a time: a second start while it runs would lift the objects twice.
  if (isTutorialOn) return;
  const std::string& scene = engine().active_scene_name();
  std::vector<MovingObject>* list = nullptr;
  void (TutorialManager::*lesson)() = nullptr;
  if (scene == kSceneNames[kNails] && Due("TutorialNails")) {
    list = &NailScene;
    lesson = &TutorialManager::StartNailAnimationTutorial;
  } else if (scene == kSceneNames[kRing] && Due("TutorialRing")) {
    list = &RingScene;
    lesson = &TutorialManager::StartRingAnimationTutorial;
  } else {
    return;
  }
  isTutorialOn = true;
  if (SBN) SBN->set_enabled(false);
  MoveObjects(*list, true);
  // Scheduled by name so that TurnOffTutorial can cancel it; a lesson ended within the delay would
  // otherwise still play its hand animation.
  invoke(lesson == &TutorialManager::StartNailAnimationTutorial ? "StartNailAnimationTutorial"
                                                                : "StartRingAnimationTutorial",
         kLessonDelay, [this, lesson] { (this->*lesson)(); });
}

void TutorialManager::StartNailAnimationTutorial() {
  if (TutorialAnimator) TutorialAnimator->play("NailTutorialAnim");
}

void TutorialManager::StartRingAnimationTutorial() {
  if (TutorialAnimator) TutorialAnimator->play("RingTutorialAnim");
}

void TutorialManager::MoveObjects(std::vector<MovingObject>& list, bool newParent) {
  for (eng::Button* b : ButtonsToBeInactive) {
    if (!b) continue;
    b->set_interactable(!newParent);
    // The button named "Right" stays off in both directions: ending a lesson does not bring it
    // back.
    if (b->object().name() == "Right") b->set_interactable(false);
  }
  if (newParent) {
    if (TutorialAnimator) TutorialAnimator->play("TutorialBlackFade");
    for (MovingObject& m : list)
      if (m.Object && InactiveParent) m.Object->set_parent(InactiveParent, true);
    return;
  }
  if (TutorialAnimator) TutorialAnimator->play("TutorialOff");
  // The parent goes first because the index counts among its children. Objects sharing a parent
  // should be listed by rising ChildIndex: with B and C lifted from A, B, C, D, putting back B at
  // 1 and then C at 2 restores the order, while C first ends as A, B, D, C.
  for (MovingObject& m : list) {
    if (!m.Object || !m.OriginalParent) continue;
    m.Object->set_parent(m.OriginalParent, true);
    m.Object->set_sibling_index(m.ChildIndex);
  }
  if (SBN) SBN->set_enabled(true);
}

void TutorialManager::Counter() {
  // The first call takes the count from 0 to 1 and shows the close button, the second only counts,
  // and the third reaches 3 and ends the lesson, which sets the count back to 0.
  if (AnimationCicles++ == 0 && CloseAnimationBtn) CloseAnimationBtn->object().set_active(true);
  if (AnimationCicles == 3) TurnOffTutorial();
}

void TutorialManager::TurnOffTutorial() {
  AnimationCicles = 0;
  const std::string& scene = engine().active_scene_name();
  std::vector<MovingObject>* list = nullptr;
  if (scene == kSceneNames[kNails]) {
    engine().prefs().set_int("TutorialNails", 1);
    list = &NailScene;
  } else if (scene == kSceneNames[kRing]) {
    engine().prefs().set_int("TutorialRing", 1);
    list = &RingScene;
  } else {
    return;
  }
  // Seen is seen, even if the game is killed before its next pause.
  engine().prefs().flush();
  cancel_invoke("StartNailAnimationTutorial");
  cancel_invoke("StartRingAnimationTutorial");
  if (CloseAnimationBtn) CloseAnimationBtn->object().set_active(false);
  isTutorialOn = false;
  MoveObjects(*list, false);
}

}  // namespace game
