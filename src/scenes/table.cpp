#include "scenes/table.h"

#include <string>

#include "ads/AdBanner.h"
#include "ads/AdInterstitial.h"
#include "ads/AdMob.h"
#include "core/Catalogue.h"
#include "core/GameManager.h"
#include "core/RateTheAppScript.h"
#include "core/Scenes.h"
#include "core/TranzitieScript.h"
#include "core/TutorialManager.h"
#include "dressup/MainButtonControllerDressup.h"
#include "painting/MainBtnController.h"
#include "painting/MainButtonsController.h"
#include "platform/Engine.h"
#include "popups/AgeData.h"
#include "popups/PermissionPanel.h"
#include "popups/PopUps.h"
#include "ring/RingManager.h"
#include "scenes/scenes.h"
#include "snapshot/PhotoSaver.h"

namespace game {

void ResetRunState() {
  TranzitieScript::ClassicTranzitionIsOn = false;
  TranzitieScript::BlackFadeTranzitionIsOn = false;
  TranzitieScript::SwappedToLs = false;
  GameManager::AspectRatio = GameManager::AspectRatios::Normal;
  GameManager::LoadingBarPos = 0;
  RateTheAppScript::isRateTheAppOn = false;
  AdMob::ResetClicksForAd();
  AdMob::IsInitialized = false;
  AdInterstitial::OnInterstitialClose = nullptr;
  AdBanner::bannerHeight = 0;
  AgeData::IsActive = false;
  AgeData::Age = 0;
  AgeData::IsUnderage = true;
  PopUps::Settings::IsActive = false;
  MainButtonControllerDressup::CurrentMainIndex = -1;
  MainBtnDelegate::isMainFunctionCorRunning = false;
  MainButtonsController::CurrentMainIndex = -1;
  PermissionPanel::IsActive = false;
  PhotoSaver::texture.reset();
  RingManager::MainIndex = -1;
  RingManager::SecondaryIndex = 0;
  TutorialManager::isTutorialOn = false;
}

void setup_scenes(eng::Engine& engine) {
  ResetRunState();
  // Every catalogue is checked once at start, so a damaged one is named before anyone plays.
  for (const char* name : {"BrideDressupNew", "GroomDressupNew", "BridesMaidDressupNew", "BrideMakeupBigNew",
                           "NailsNew", "NailsBrideStaticNew"})
    load_catalogue(engine, name);
  load_ring_catalogue(engine, "RingNew");

  engine.add_scene({std::string(kSceneNames[kHub]), scenes::build_hub, scenes::hub_pictures});
  for (int i = kMakeup; i <= kAlbum; ++i) {
    engine.add_scene({std::string(kSceneNames[i]),
                      [i](eng::Engine& e) {
                        if (IsDressupScene(i))
                          scenes::build_dressup(e, i);
                        else if (i == kMakeup)
                          scenes::build_makeup(e);
                        else if (i == kNails)
                          scenes::build_nails(e);
                        else if (i == kAlbum)
                          scenes::build_album(e);
                        else if (i == kRing)
                          scenes::build_ring(e);
                        else
                          scenes::build_photoroom(e);
                      },
                      [i](eng::Engine& e) {
                        if (IsDressupScene(i)) return scenes::dressup_pictures(e, i);
                        if (i == kMakeup) return scenes::makeup_pictures(e);
                        if (i == kNails) return scenes::nails_pictures(e);
                        if (i == kRing) return scenes::ring_pictures(e);
                        if (i == kPhotoroom) return scenes::photoroom_pictures(e);
                        return scenes::album_pictures(e);
                      }});
  }
}

}  // namespace game
