#include "snapshot/ScreenShotFrame.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "ads/AdBanner.h"
#include "core/Activity.h"
#include "core/AudioManager.h"
#include "core/DataManager.h"
#include "core/Failures.h"
#include "core/SceneTable.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Graphic.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Png.h"
#include "platform/Preferences.h"
#include "platform/Services.h"
#include "platform/Texture.h"
#include "snapshot/PhotoSaver.h"

namespace game {

namespace {

void Play(const char* clip) {
  if (AudioManager::instance) AudioManager::instance->PlayClip(clip);
}

std::string FileNameOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The snapshot carries no transparency: it is stored as 24-bit RGB.
void MakeOpaque(eng::Texture& t) {
  eng::Color32* p = t.data();
  for (size_t i = 0, n = static_cast<size_t>(t.width()) * t.height(); i < n; ++i) p[i].a = 255;
}

}  // namespace

// Level 2 without filtering, measured on a dressed bride's snapshot (bench/snapshot.cpp): about
// 7 ms and 166 kB, where the default level with filtering takes 34 ms for 132 kB; level 1 is no
// faster and larger, filtering costs 17 ms more for a few kB less.
const eng::PngOptions ScreenShotFrame::kAlbumPng{2, false, true};

void ScreenShotFrame::created() {
  publish(instance);
  resWidth = 600;
  resHeight = 960;
  if (SaveToAlbumBtn) SaveToAlbumBtn->add_listener([this] { SaveForAlbum(); });
  if (SaveToPhoneBtn) SaveToPhoneBtn->add_listener([this] { SaveToGallery(); });
  back_key_ = BackKeyRules::Rule(BackKeyRules::Rank::SnapShotFrame, [] { return BackKey(); });
}

bool ScreenShotFrame::IsOpen() const { return Holder && Holder->active_self(); }

bool ScreenShotFrame::BackKey() {
  if (!instance || !instance->IsOpen()) return false;
  const SceneRow* scene = SceneTable::Row(instance->engine().active_scene_index());
  if (!scene || !scene->HasSnapShotFrame) return false;
  instance->DeActivateFrame(false);
  return true;
}

void ScreenShotFrame::ActivateFrame() {
  if (IsOpen()) return;
  Activity* activity = Activity::Current();
  // A picture taken while the item buttons move would catch them half-way: refused silently.
  if (activity && activity->ButtonsBusy()) return;
  AdBanner::SetHidden(true);
  Play("snapshot");
  if (activity) activity->CloseCategoryForSnapshot();
  GetTexture();
}

void ScreenShotFrame::GetTexture() {
  std::vector<bool> was_on;
  for (eng::Object* o : GoToHide) {
    was_on.push_back(o && o->active_self());
    if (o) o->set_active(false);
  }
  if (GoToHideSecondaryButtons) {
    GoToHideSecondaryButtons->play(IdleAnimName, 0, 0);
    GoToHideSecondaryButtons->speed = 0;
  }
  const bool move = GirlsHolder && (PositionToMove.x != 0 || PositionToMove.y != 0 || PositionToMove.z != 0);
  const eng::Vec3 home = GirlsHolder ? GirlsHolder->local_position() : eng::Vec3{};
  if (move) GirlsHolder->set_local_position(PositionToMove);

  std::unique_ptr<eng::Texture> shot = engine().capture_camera(resWidth, resHeight);

  if (move) GirlsHolder->set_local_position(home);
  for (size_t i = 0; i < GoToHide.size(); ++i)
    if (GoToHide[i] && was_on[i]) GoToHide[i]->set_active(true);
  if (GoToHideSecondaryButtons) GoToHideSecondaryButtons->speed = 1;

  if (!shot) {
    engine().log().error("The snapshot cannot be taken: nothing draws the camera's picture");
    AdBanner::SetHidden(false);
    return;
  }
  MakeOpaque(*shot);
  shot->name = "snapshot";
  ss = std::move(shot);
  ss->apply();
  ssSprite = eng::Sprite::whole(ss, {ss->width() * 0.5f, ss->height() * 0.5f});
  if (SSimg) SSimg->sprite = ssSprite;
  if (Holder) Holder->set_active(true);
  if (GirlsHolder) GirlsHolder->set_active(false);
  AdBanner::SetHidden(true);
}

long long ScreenShotFrame::NextAlbumNumber() const {
  long long n = std::max(0, engine().prefs().get_int("AlbumImageCount", 0));
  std::set<long long> listed;
  if (DataManager::instance)
    for (const std::string& path : DataManager::instance->AlbumPaths) listed.insert(DataManager::AlbumNumberOf(path));
  if (!listed.empty()) n = std::max(n, *listed.rbegin() + 1);
  if (n <= kLargestAlbumNumber) return n;
  // The album holds a handful of pictures, so a free number is found within a few steps.
  n = 0;
  while (listed.count(n) || engine().data().taken("albumFile" + std::to_string(n) + ".png")) ++n;
  return n;
}

void ScreenShotFrame::SaveForAlbum() {
  DataManager* store = DataManager::instance;
  if (!ss || !store) return;
  auto& log = engine().log();
  auto& folder = engine().data();
  const long long n = NextAlbumNumber();
  const std::string name = "/albumFile" + std::to_string(n) + ".png";
  const std::string path = folder.path(name);

  // The picture first: until it is published nothing of the album changes. Its writes, the
  // list's and the counter's, are published before the confirmation, so a kill after it keeps
  // the snapshot; their syncs to the disk are left to the engine's background sync, which pause
  // and quit wait for, rather than keep the player waiting for the disk.
  std::string error;
  const eng::Bytes png = eng::encode_png(*ss, kAlbumPng, &error);
  if (png.empty() ||
      !folder.write_bytes(name, {reinterpret_cast<const char*>(png.data()), png.size()}, eng::Sync::Later)) {
    log.error("The snapshot cannot be stored in the album (" + (png.empty() ? error : folder.last_error()) +
              "); the album is as it was");
    Failures::Raise(Failure::Picture);
    return;
  }
  // Then the list, which makes it part of the album; only once that holds does the oldest go.
  const std::vector<std::string> before = store->AlbumPaths;
  std::string oldest;
  if (static_cast<int>(store->AlbumPaths.size()) >= PicCount && !store->AlbumPaths.empty()) {
    oldest = store->AlbumPaths.front();
    store->AlbumPaths.erase(store->AlbumPaths.begin());
  }
  store->AlbumPaths.push_back(path);
  std::string why;
  if (!store->WriteAlbumList(&why)) {
    store->AlbumPaths = before;
    folder.remove(name);
    log.error("The snapshot cannot be stored in the album: its list cannot be written (" + why +
              "); the album is as it was");
    Failures::Raise(Failure::Picture);
    return;
  }
  if (!oldest.empty() && !folder.remove(FileNameOf(oldest)))
    log.warning("The oldest album picture left the album but its file stays: " + folder.last_error());
  auto& prefs = engine().prefs();
  prefs.set_int("AlbumImageCount", static_cast<int>(n + 1));
  prefs.flush(eng::Sync::Later);

  Play("particule");
  PlaySaved();
  // On the phone one snapshot goes into the album once.
  if (engine().app().platform == eng::Platform::Android && SaveToAlbumBtn) SaveToAlbumBtn->set_interactable(false);
}

void ScreenShotFrame::PlaySaved() {
  if (PhotoSavedAnim)
    PhotoSavedAnim->play(PhotoAnimationFirstState ? PhotoSavedIdleAnim2Name : PhotoSavedAnimName, 0, 0);
  PhotoAnimationFirstState = true;
}

void ScreenShotFrame::SaveToGallery() {
  if (!ss) return;
  PhotoSaver::texture = ss;
  // Runs only once the picture is in the gallery; the frame may be gone by a later export.
  PhotoSaver::Save([] {
    ScreenShotFrame* frame = instance;
    if (!frame) return;
    Play("particule");
    frame->PlaySaved();
    if (frame->SaveToPhoneBtn) frame->SaveToPhoneBtn->set_interactable(false);
  });
}

void ScreenShotFrame::DeActivateFrame(bool withSound) {
  if (withSound) Play("categorii");
  if (PhotoSavedAnim) PhotoSavedAnim->play(PhotoSavedIdleAnimName, 0, 0);
  if (Holder) Holder->set_active(false);
  if (GirlsHolder) GirlsHolder->set_active(true);
  if (SaveToAlbumBtn) SaveToAlbumBtn->set_interactable(true);
  if (SaveToPhoneBtn) SaveToPhoneBtn->set_interactable(true);
  PhotoAnimationFirstState = false;
  AdBanner::SetHidden(false);
}

void ScreenShotFrame::TakeHiResShot() {
  std::unique_ptr<eng::Texture> shot = engine().capture_camera(resWidth, resHeight);
  if (!shot) {
    engine().log().error("The screenshot cannot be taken: nothing draws the camera's picture");
    return;
  }
  MakeOpaque(*shot);
  const std::string path = ScreenShotName();
  std::string error;
  const eng::Bytes png = eng::encode_png(*shot, kAlbumPng, &error);
  if (png.empty() ||
      !eng::write_file_atomically(path, {reinterpret_cast<const char*>(png.data()), png.size()}, &error)) {
    engine().log().error("The screenshot cannot be written to " + path + ": " + error);
    return;
  }
  engine().log().info("Took screenshot to: " + path);
}

std::string ScreenShotFrame::ScreenShotName() const {
  const eng::DateTime t = engine().clock().now();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d_%02d-%02d-%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  if (engine().app().platform == eng::Platform::Android) return std::string("Vastelle_") + stamp + ".png";
  return engine().options().assets_dir + "/Vastelle_" + stamp + ".png";
}

}  // namespace game
