/*
 * Exports one picture to the photo gallery and reports how that went. Save stores the callback on
 * the single instance and CheckPermission does the rest in one pass: it quiets the music and the
 * banner, writes the static `texture`, restores both, then turns the result into the callback, a
 * raised failure or the permission panel.
 */
#include "snapshot/PhotoSaver.h"

#include <cstdio>

#include "ads/AdBanner.h"
#include "core/AudioManager.h"
#include "core/Failures.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/GallerySaver.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "popups/PermissionPanel.h"

namespace game {

bool PhotoSaver::Save(std::function<void()> onSave) {
  PhotoSaver* saver = Instance();
  if (!saver) return false;
  saver->onSave = std::move(onSave);
  return saver->CheckPermission();
}

bool PhotoSaver::CheckPermission() {
  eng::AudioSource* music = AudioManager::instance ? AudioManager::instance->BgSoundAudioSource : nullptr;
  if (music) music->pause();
  // The snapshot frame keeps the banner hidden while it is open, so the earlier state is put back
  // rather than the banner simply shown.
  const bool wasHidden = AdBanner::Hidden();
  AdBanner::SetHidden(true);

  eng::GallerySaver* gallery = engine().gallery();
  eng::GallerySaveResult result;
  if (gallery && texture)
    result = gallery->save_image(*texture, engine().app().product_name, GetTimeAsString() + ".png");

  // Restored before the result is looked at, so each return below leaves banner and music as they
  // were.
  AdBanner::SetHidden(wasHidden);
  if (music) music->resume();
  auto& log = engine().log();
  // Without a gallery or picture, `result` was never filled in, so this must return before the
  // switch reads it.
  if (!gallery || !texture) {
    log.error(gallery ? "There is no picture to save to the gallery" : "This device has no photo gallery to save to");
    Failures::Raise(Failure::Picture);
    return false;
  }
  switch (result.permission) {
    case eng::GalleryPermission::Granted:
      log.info("Permitted");
      // Only a picture that is really in the gallery is confirmed. The gallery saver has
      // already said why it is not there.
      if (!result.written) {
        Failures::Raise(Failure::Picture);
        return false;
      }
      if (onSave) {
        // Moved out and cleared before the call, so a callback that starts another Save does not
        // have its new callback wiped afterwards.
        auto done = std::move(onSave);
        onSave = nullptr;
        done();
      }
      return true;
    case eng::GalleryPermission::Denied:
      log.info("Denied");
      Failures::Raise(Failure::Photos);
      return false;
    case eng::GalleryPermission::DeniedForever:
      log.info("Denied - Don't ask again");
      PermissionPanel::Open();
      return false;
  }
  return false;
}

std::string PhotoSaver::TimeAsString(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  char buf[64];
  // Zero padding keeps text order equal to time order: 9:07:02 and 45 ms ends in "09-07-02-045".
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d-%02d-%02d-%03d", year, month, day, hour, minute, second,
                millisecond);
  return buf;
}

std::string PhotoSaver::GetTimeAsString() const {
  const eng::DateTime t = engine().clock().now();
  return TimeAsString(t.year, t.month, t.day, t.hour, t.minute, t.second, t.millisecond);
}

}  // namespace game
