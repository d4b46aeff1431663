/*
 * Sets up the scenes a run consists of. setup_scenes first puts the shared statics back, loads the
 * catalogues, fills SceneTable with the rows of game_rows and then the caller's, and last hands
 * each row's functions to the engine. The table has to be complete before that last loop, which
 * reads from it. A row is looked up later by its build index, as ScreenShotFrame does for the
 * active scene, so what a scene needs is stated once in its row.
 */
#include "scenes/table.h"

#include <string>
#include <utility>
#include <vector>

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
#include "scenes/art.h"
#include "scenes/scenes.h"
#include "snapshot/PhotoSaver.h"

namespace game {

// Statics outlive an engine, so a second run in the same process would otherwise begin with what
// the first one left. A new static that play changes needs its line here too.
void ResetRunState() {
  TranzitieScript::ClassicTranzitionIsOn = false;
  TranzitieScript::BlackFadeTranzitionIsOn = false;
  TranzitieScript::SwappedToLs = false;
  GameManager::AspectRatio = GameManager::AspectRatios::Normal;
  GameManager::LoadingBarPos = 0;
  RateTheAppScript::isRateTheAppOn = false;
  AdMob::ResetClicksForAd();
  AdMob::IsInitialized = false;
  // Drops a callback from the last run, which could refer to objects that went with it.
  AdInterstitial::OnInterstitialClose = nullptr;
  AdBanner::bannerHeight = 0;
  AgeData::IsActive = false;
  AgeData::Age = 0;
  // Until an age is known the run counts as a child's, so this goes back to true, not false.
  AgeData::IsUnderage = true;
  PopUps::Settings::IsActive = false;
  // -1 stands for no open category, since 0 is already a valid index.
  MainButtonControllerDressup::CurrentMainIndex = -1;
  MainBtnDelegate::isMainFunctionCorRunning = false;
  MainButtonsController::CurrentMainIndex = -1;
  PermissionPanel::IsActive = false;
  // The static shared pointer would keep the last exported picture alive, and a later export could
  // find it.
  PhotoSaver::texture.reset();
  RingManager::MainIndex = -1;
  RingManager::SecondaryIndex = 0;
  TutorialManager::isTutorialOn = false;
}

namespace {

// The game's own rows, in build order. The universal bar's buttons and the level page come
// from here; the hub's shared buttons show on the hub alone.
std::vector<SceneRow> game_rows() {
  using namespace scenes;
  const std::vector<std::string> activity_bar{"Done", "SnapShot", "Reset"};
  auto level = [](int index, const char* caption) {
    // For example makeup, index 1, has n = 0 and gets {0, 0}; nails, index 5, has n = 4 and gets
    // {0, 2}; the album, index 8, has n = 7 and gets {1, 3}. The picture is taken by the build
    // index itself, not by n. The hub's index 0 would give n = -1, so its row has no Level.
    const int n = index - 1;  // four rows of two, in build order
    return LevelButton{art::kLevel[index], caption, {static_cast<float>(n % 2), static_cast<float>(n / 2)}};
  };
  // Capturing by reference is enough here, because this lambda is only called while game_rows
  // runs.
  auto dressup = [&](const char* name, int index, const char* caption, const char* file,
                     std::vector<std::string> catalogues) {
    // Build and Preload copy `index`, as they are called after this function has returned and a
    // reference would dangle.
    return SceneRow{.Name = name,
                    .BuildIndex = index,
                    .ActivityName = "Dressup",
                    .Build = [index](eng::Engine& e) { build_dressup(e, index); },
                    .Preload = [index](eng::Engine& e) { return dressup_pictures(e, index); },
                    .Catalogues = std::move(catalogues),
                    .HasSnapShotFrame = true,
                    .Level = level(index, caption),
                    .UniversalButtons = activity_bar,
                    .SaveFiles = {file}};
  };
  std::vector<SceneRow> rows;
  rows.push_back({.Name = "Hub",
                  .BuildIndex = kHub,
                  .ActivityName = "Hub",
                  .Build = build_hub,
                  .Preload = hub_pictures,
                  // The pop-ups are made with the manager group, which the hub creates at its
                  // first visit.
                  .MorePictures = [](eng::Engine&) { return pop_up_pictures(); },
                  .ReleasedWhenLeft = false,
                  .UniversalButtons = {"Settings", "MoreApps", "Rate", "Privacy"}});
  // Build is a lambda because build_makeup has a second parameter: a default argument is not part
  // of a function's type, so the bare function could not be called with the engine alone.
  // build_nails is wrapped for the same reason.
  rows.push_back({.Name = "Makeup",
                  .BuildIndex = kMakeup,
                  .ActivityName = "Makeup",
                  .Build = [](eng::Engine& e) { build_makeup(e); },
                  .Preload = makeup_pictures,
                  .Catalogues = {"BrideMakeupBigNew", "BrideDressupNew"},
                  .HasSnapShotFrame = true,
                  .Level = level(kMakeup, "Makeup"),
                  .UniversalButtons = activity_bar,
                  // The face's hair, necklace, earrings and headpiece are the bride's dress-up slots.
                  .SaveFiles = {"BrideMakeup.txt", "BrideDressup.txt"}});
  // The bride wears her makeup in her dress-up.
  rows.push_back(dressup("DressupMireasa", kDressupMireasa, "Bride", "BrideDressup.txt",
                         {"BrideDressupNew", "BrideMakeupBigNew"}));
  rows.push_back(dressup("DressupMire", kDressupMire, "Groom", "Groom.txt", {"GroomDressupNew"}));
  rows.push_back(
      dressup("DressupBridesMaind", kDressupBridesMaind, "Bridesmaid", "Pers2.txt", {"BridesMaidDressupNew"}));
  rows.push_back({.Name = "Nails",
                  .BuildIndex = kNails,
                  .ActivityName = "Nails",
                  .Build = [](eng::Engine& e) { build_nails(e); },
                  .Preload = nails_pictures,
                  .Catalogues = {"NailsNew", "NailsBrideStaticNew", "BrideDressupNew"},
                  .HasSnapShotFrame = true,
                  .Level = level(kNails, "Nails"),
                  .UniversalButtons = activity_bar,
                  .SaveFiles = {"Nails.txt"}});
  rows.push_back({.Name = "Ring",
                  .BuildIndex = kRing,
                  .ActivityName = "Ring",
                  .Build = build_ring,
                  .Preload = ring_pictures,
                  .Catalogues = {"RingNew"},
                  .HasSnapShotFrame = true,
                  .Level = level(kRing, "Ring"),
                  .UniversalButtons = activity_bar,
                  .SaveFiles = {"Ring.txt"}});
  // Shows what the others saved; its Reset takes every activity back to its start.
  rows.push_back({.Name = "Photoroom",
                  .BuildIndex = kPhotoroom,
                  .ActivityName = "Photoroom",
                  .Build = build_photoroom,
                  .Preload = photoroom_pictures,
                  .Catalogues = {"BrideDressupNew", "BrideMakeupBigNew", "NailsNew", "GroomDressupNew",
                                 "BridesMaidDressupNew", "RingNew"},
                  .ReleasedWhenLeft = false,
                  .HasSnapShotFrame = true,
                  .Level = level(kPhotoroom, "Photo Room"),
                  .UniversalButtons = activity_bar});
  // Leaves HasSnapShotFrame unset, the flag ScreenShotFrame::BackKey checks before it closes a
  // frame, and puts neither SnapShot nor Reset on the bar.
  rows.push_back({.Name = "Album",
                  .BuildIndex = kAlbum,
                  .ActivityName = "Album",
                  .Build = build_album,
                  .Preload = album_pictures,
                  .ReleasedWhenLeft = false,
                  .Level = level(kAlbum, "Album"),
                  .UniversalButtons = {"Done"},
                  .SaveFiles = {"ScreenShoot.txt"}});
  return rows;
}

}  // namespace

void setup_scenes(eng::Engine& engine, std::vector<SceneRow> added) {
  ResetRunState();
  // Every catalogue is checked once at start, so a damaged one is named before anyone plays.
  for (const char* name : {"BrideDressupNew", "GroomDressupNew", "BridesMaidDressupNew", "BrideMakeupBigNew",
                           "NailsNew", "NailsBrideStaticNew"})
    load_catalogue(engine, name);
  // The ring has a loader of its own, so it stands outside the loop. With it, each catalogue named
  // in game_rows is covered; those of added rows are not loaded here.
  load_ring_catalogue(engine, "RingNew");

  // The table is static as well: without this a second run would add its rows to those of the
  // first.
  SceneTable::Clear();
  for (SceneRow& row : game_rows()) SceneTable::Add(std::move(row));
  // `added` was taken by value, so its rows can be moved out without touching the caller's.
  for (SceneRow& row : added) SceneTable::Add(std::move(row));
  for (const SceneRow& row : SceneTable::Rows()) {
    // No row of game_rows sets SlotFiles; this is for added activities that bring their own.
    for (const DataManager::SlotFile& file : row.SlotFiles) DataManager::AddSlotFile(file);
    // The last function keeps only the build index and looks the row up when it is called, so it
    // holds no pointer into the table. This needs each row to have a build index of its own.
    engine.add_scene({row.Name, row.Build, row.Preload, [index = row.BuildIndex](eng::Engine& e) {
                        return SceneTable::Row(index)->PicturesBeyondPreload(e);
                      }});
  }
}

}  // namespace game
