/*
 * Runs two screen covers, a classic one with a moving bar and a black fade, each placed at x -2000
 * while on and at 0 while off. Their flags are static and outlast a scene, so the next scene's
 * component finds the classic cover still on, puts it up again and times its removal. Listeners
 * hear of the changes made through Classic and BlackFade.
 */
#include "core/TranzitieScript.h"

#include "core/Activity.h"
#include "core/GameManager.h"
#include "core/Scenes.h"
#include "platform/Animator.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"

namespace game {

void TranzitieScript::created() {
  if (!instance) publish(instance);
  const int scene = engine().active_scene_index();
  if (ClassicTranzitionIsOn && scene != kHub) {
    ToggleClassicTranzition(true, false);
    LoadingBarPos = GameManager::LoadingBarPos - 4;  // the bar goes on where the last scene left it
  } else if (!ClassicTranzitionIsOn && LoadingBar) {
    LoadingBarPos = LoadingBar->local_position().x;
  }
}

void TranzitieScript::first_frame() {
  const int scene = engine().active_scene_index();
  if (ClassicTranzitionIsOn && scene != kHub) {
    ToggleClassicTranzition(true, false);
    // No timer is set for kDressupMireasa: its cover stays on until another call turns it off.
    if (scene != kDressupMireasa) invoke("TurnOffClasscOnSceneLoad", 0.5f, [this] { TurnOffClasscOnSceneLoad(); });
    return;
  }
  if (scene == kHub) ClassicTranzitionIsOn = false;
}

void TranzitieScript::every_frame() {
  if (!ClassicTranzitionIsOn) return;
  // The bar moves 200 units a second, 4 in a frame of 0.02 s. The clamp below makes this exact
  // comparison work: the bar rests on the end for one frame, then restarts from the negative end.
  if (LoadingBarPos == LoadingBarEnd)
    LoadingBarPos = -LoadingBarEnd;
  else
    LoadingBarPos += engine().delta_time() * 200;
  if (LoadingBarPos > LoadingBarEnd) LoadingBarPos = LoadingBarEnd;
  GameManager::LoadingBarPos = LoadingBarPos;
  if (LoadingBar) {
    eng::Vec3 p = LoadingBar->local_position();
    p.x = LoadingBarPos;
    LoadingBar->set_local_position(p);
  }
}

void TranzitieScript::Classic(bool on) {
  if (GR) GR->set_enabled(!on);
  listeners_.call(Transition::Classic, on);
  if (ClassicTransition) ClassicTransition->set_local_position(on ? eng::Vec3{-2000, 0, 0} : eng::Vec3{0, 0, 0});
}

void TranzitieScript::ToggleClassicTranzition(bool on, bool) {
  ClassicTranzitionIsOn = on;
  if (instance) instance->Classic(on);
}

void TranzitieScript::BlackFade(bool on) {
  if (on) {
    listeners_.call(Transition::BlackFade, true);
    BlackFadeTranzitionIsOn = true;
    if (GR) GR->set_enabled(false);
    if (BlackFadeTransition) BlackFadeTransition->set_local_position({-2000, 0, 0});
    if (Black) Black->play("BlackFadeOnAnim", 0, 0);
  } else {
    // Only the clip starts now. The flag stays set until BlackOffRoutine clears it a second later,
    // so the back key is still ignored meanwhile.
    if (Black) Black->play("BlackFadeOffAnim", 0, 0);
    start(BlackOffRoutine());
  }
}

eng::Routine TranzitieScript::BlackOffRoutine() {
  co_await wait_seconds(1);
  listeners_.call(Transition::BlackFade, false);
  BlackFadeTranzitionIsOn = false;
  if (BlackFadeTransition) BlackFadeTransition->set_local_position({0, 0, 0});
  if (GR) GR->set_enabled(true);
}

void TranzitieScript::ToggleBlackFadeTranzition(bool on) {
  if (instance) instance->BlackFade(on);
}

void TranzitieScript::TurnOffClasscOnSceneLoad() {
  if (!ClassicTranzitionIsOn) return;
  ToggleClassicTranzition(false, false);
  if (Activity* activity = Activity::Current()) activity->CoverLifted();
}

eng::Routine TranzitieScript::SwapRoutine() {
  ToggleBlackFadeTranzition(true);
  co_await wait_seconds(1);
  // Switched off only after the fade has had its second to cover the screen.
  if (Cover) Cover->set_active(false);
  ToggleBlackFadeTranzition(false);
}

void TranzitieScript::SwapToLs() {
  SwappedToLs = true;
  if (instance) instance->start(instance->SwapRoutine());
}

void TranzitieScript::VerifyIfSwapped() {
  // SwappedToLs is remembered between scenes, so a hub opened after the swap can drop its Cover
  // without repeating the fade.
  if (!instance || instance->engine().active_scene_index() != kHub || !SwappedToLs) return;
  if (instance->Cover) instance->Cover->set_active(false);
}

}  // namespace game
