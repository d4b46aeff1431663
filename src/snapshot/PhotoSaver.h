#pragma once
#include <functional>
#include <memory>
#include <string>

#include "core/Singleton.h"

namespace eng {
class Texture;
}

namespace game {

// The one way a picture reaches the phone's photo gallery (the snapshot frame, the album):
// asks the gallery saver to write it, says what the permission was, and offers the system
// settings when the player has refused for good.
class PhotoSaver : public Singleton<PhotoSaver> {
 public:
  // The picture to export; the caller sets it before Save.
  static inline std::shared_ptr<eng::Texture> texture;
  // Runs once after a picture has really been written to the gallery, then is cleared.
  std::function<void()> onSave;

  // Keeps `onSave` on the one instance and exports `texture`; true when the picture is in
  // the gallery. False without an instance.
  static bool Save(std::function<void()> onSave);
  bool CheckPermission();
  // Local time as "yyyy-MM-dd HH-mm-ss-fff": the millisecond in three digits, so the names of
  // the gallery's pictures sort as they were taken.
  std::string GetTimeAsString() const;
  static std::string TimeAsString(int year, int month, int day, int hour, int minute, int second, int millisecond);

  const char* type_name() const override { return "PhotoSaver"; }
};

}  // namespace game
