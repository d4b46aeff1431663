#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Files.h"

namespace eng {

class Log;
class Texture;

// The photo gallery's permission, numbered as the phone reports it.
enum class GalleryPermission { DeniedForever = 0, Granted = 1, Denied = 2 };

std::optional<GalleryPermission> parse_gallery_permission(std::string_view text);  // granted|denied|denied-forever
const char* to_string(GalleryPermission p);

// What one save did. `written` is false whenever no file was made, also with permission
// granted (full disk, unwritable folder); then `error` says why.
struct GallerySaveResult {
  GalleryPermission permission = GalleryPermission::Denied;
  bool written = false;
  std::string path;  // the file made
  std::string error;
};

// Saves pictures into named albums of the photo gallery. On the desktop an album is a folder
// of the Pictures folder, and the permission is whatever the player's setting says.
class GallerySaver {
 public:
  struct Config {
    std::string pictures_dir;  // empty: found with find_pictures_dir()
    std::string identifier;    // whose settings page open_app_settings() would open
    GalleryPermission permission = GalleryPermission::Granted;
  };
  GallerySaver(Log& log, Config config);

  GalleryPermission permission() const { return permission_; }
  void set_permission(GalleryPermission p) { permission_ = p; }
  // The desktop has no prompt to show: the answer is the setting.
  GalleryPermission request_permission();
  void open_app_settings();

  // Writes `picture` as PNG into `album` as `file_name`; an existing file is never replaced,
  // the name gets " (2)", " (3)", ... instead. Nothing is written unless permission is granted.
  GallerySaveResult save_image(const Texture& picture, const std::string& album, const std::string& file_name);

  const std::string& pictures_dir() const { return pictures_dir_; }
  std::string album_dir(const std::string& album) const { return pictures_dir_ + "/" + album; }

  // Removes the temporary files that saves killed before publishing left in the album; how many.
  int remove_unfinished(const std::string& album);

  // The Pictures folder: the last valid XDG_PICTURES_DIR line of
  // ${XDG_CONFIG_HOME:-$HOME/.config}/user-dirs.dirs, else an exported absolute
  // $XDG_PICTURES_DIR, else $HOME/Pictures. A line or a variable that is there but unusable is
  // named in one warning, when a log is given.
  using GetEnv = eng::GetEnv;
  static std::string find_pictures_dir(const GetEnv& env, Log* log = nullptr);
  static std::string find_pictures_dir(Log* log = nullptr);  // from the process environment
  // The same with user-dirs.dirs read by `read` (its text; nothing when it cannot be read).
  using ReadText = std::function<std::optional<std::string>(const std::string& file)>;
  static std::string find_pictures_dir(const GetEnv& env, const ReadText& read, Log* log = nullptr);

  // What a user-dirs.dirs text says about the Pictures folder.
  struct UserDirs {
    std::optional<std::string> pictures;  // the value of the last valid XDG_PICTURES_DIR line
    size_t unusable = 0;                  // XDG_PICTURES_DIR lines that are relative or malformed
    std::string first_unusable;
  };
  static UserDirs parse_user_dirs(std::string_view text, const std::string& home);

 private:
  Log& log_;
  std::string pictures_dir_;
  std::string identifier_;
  GalleryPermission permission_;
};

}  // namespace eng
