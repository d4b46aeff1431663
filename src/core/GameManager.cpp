#include "core/GameManager.h"

#include "BuildInfo.h"
#include "core/Activity.h"
#include "core/BackKeyRules.h"
#include "core/DataManager.h"
#include "core/Scenes.h"
#include "core/TranzitieScript.h"
#include "core/UniversalButtonManager.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Services.h"

namespace game {

void GameManager::SettingsData::SetPersonalizedAds(bool value) {
  personalizedAds = value;
  prefs_->set_int("PersonalizedAds", value ? 1 : 0);
  prefs_->flush();
}

GameManager::AspectRatios GameManager::Classify(float aspect) {
  // Exact on purpose: only a true 9:16 screen is Normal.
  if (aspect == 0.5625f) return AspectRatios::Normal;
  return aspect < 0.5625f ? AspectRatios::High : AspectRatios::Wide;
}

void GameManager::created() {
  publish(instance);
  put_back_ = BackKeyRules::Rule(BackKeyRules::Rank::Lifted, [this] {
    if (!engine().carrying()) return false;
    engine().put_back();
    return true;
  });
  // The engine reports one pointer only, which is the single-touch input the game wants.
  eng::Object* cam = engine().find("Main Camera");
  auto* camera = cam ? cam->get<eng::Camera>() : nullptr;
  const eng::Vec2 s = engine().screen_size();
  const float aspect = camera ? camera->aspect() : s.x / s.y;
  if (!camera) engine().log().warning("No \"Main Camera\" when the game manager started; using the screen's shape");
  AspectRatio = Classify(aspect);
}

void GameManager::first_frame() {
  if (!ShowVersion()) engine().log().warning("No \"Version\" label on the first scene");
}

void GameManager::enabled_changed(bool on) {
  // The hub is built afresh at every return, its label empty again.
  if (on && !scene_loaded_) {
    scene_loaded_ = engine().add_scene_loaded([this](int index) {
      if (index == kHub) ShowVersion();
    });
  } else if (!on && scene_loaded_) {
    engine().remove_scene_loaded(scene_loaded_);
    scene_loaded_ = 0;
  }
}

bool GameManager::ShowVersion() {
  eng::Object* version = engine().find("Version");
  auto* label = version ? version->get<eng::Label>() : nullptr;
  if (label) label->text = "Vers.: " + engine().app().version;
  return label != nullptr;
}

void GameManager::every_frame() {
  if (engine().back_pressed()) AnswerBackKey();
}

void GameManager::AnswerBackKey() {
  // Dropped, not queued, while a transition runs.
  if (TranzitieScript::ClassicTranzitionIsOn || TranzitieScript::BlackFadeTranzitionIsOn) return;
  // The topmost open thing first, then what the activity keeps of its own (the album's delete
  // question); only with nothing open does the press leave.
  if (BackKeyRules::Ask()) return;
  if (Activity* activity = Activity::Current(); activity && activity->BackKey()) return;
  if (engine().active_scene_index() >= 1) {  // an activity or the album
    UniversalButtonManager::ExitScene();
    return;
  }
  LeaveGame();
}

void GameManager::LeaveGame() {
  engine().log().info("Leaving the game");
  if (engine().app().platform == eng::Platform::Android) {
    // The process ends at once and no quit handling follows, so the save files are written
    // here first: nothing the player did since the last pause is lost.
    if (DataManager::instance) DataManager::instance->SaveAllFiles();
    engine().request_quit();
    return;
  }
  // The desktop quits through the application; the save store writes its files on the way.
  engine().quit();
}

}  // namespace game
