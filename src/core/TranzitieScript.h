#pragma once
#include <functional>

#include "platform/Component.h"
#include "platform/WidgetSupport.h"

namespace eng {
class Animator;
class InputReceiver;
class Object;
}  // namespace eng

namespace game {

// The transitions of a scene: the classic one that covers every scene change (with its
// loading bar) and the black fade behind resets and shuffles. Every scene has its own.
class TranzitieScript : public eng::Component {
 public:
  enum class Transition { Classic, BlackFade };
  // Heard when a transition starts covering the screen (true) and when it has stopped (false),
  // so what must not show over it (the banner) keeps out of the way without being named here.
  static int Listen(std::function<void(Transition, bool covering)> fn) { return listeners_.add(std::move(fn)); }
  static void Unlisten(int token) { listeners_.remove(token); }

  static inline TranzitieScript* instance = nullptr;
  static inline bool ClassicTranzitionIsOn = false;
  static inline bool BlackFadeTranzitionIsOn = false;
  static inline bool SwappedToLs = false;

  eng::Object* ClassicTransition = nullptr;
  eng::Object* BlackFadeTransition = nullptr;
  float LoadingBarEnd = 250;
  eng::Object* LoadingBar = nullptr;
  float LoadingBarPos = 0;
  eng::Animator* Black = nullptr;
  eng::InputReceiver* GR = nullptr;
  eng::Object* Cover = nullptr;

  static void ToggleClassicTranzition(bool on, bool onParticles);
  static void ToggleBlackFadeTranzition(bool on);
  void TurnOffClasscOnSceneLoad();
  static void SwapToLs();
  static void VerifyIfSwapped();

  void created() override;
  void first_frame() override;
  void every_frame() override;
  const char* type_name() const override { return "TranzitieScript"; }

 private:
  void Classic(bool on);
  void BlackFade(bool on);
  eng::Routine SwapRoutine();
  eng::Routine BlackOffRoutine();
  static inline eng::Listeners<Transition, bool> listeners_;
};

}  // namespace game
