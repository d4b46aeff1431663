#include "platform/GallerySaver.h"

#include <pwd.h>
#include <unistd.h>
#include <cstdlib>
#include <cstring>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Png.h"
#include "platform/Texture.h"

namespace eng {

std::optional<GalleryPermission> parse_gallery_permission(std::string_view text) {
  if (text == "granted") return GalleryPermission::Granted;
  if (text == "denied") return GalleryPermission::Denied;
  if (text == "denied-forever") return GalleryPermission::DeniedForever;
  return std::nullopt;
}

const char* to_string(GalleryPermission p) {
  switch (p) {
    case GalleryPermission::Granted:
      return "granted";
    case GalleryPermission::Denied:
      return "denied";
    case GalleryPermission::DeniedForever:
      return "denied-forever";
  }
  return "?";
}

namespace {

bool absolute(const std::string& p) { return !p.empty() && p.front() == '/'; }

std::string home_from(const GallerySaver::GetEnv& env) {
  if (auto h = env("HOME"); h && absolute(*h)) return *h;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && absolute(pw->pw_dir)) return pw->pw_dir;
  return "/";
}

std::string strip_trailing_slashes(std::string p) {
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

// A name for a file of the album: no folders, nothing hidden, no control characters.
bool safe_name(const std::string& name) {
  if (name.empty() || name.front() == '.' || name.size() > 200) return false;
  for (unsigned char c : name)
    if (c == '/' || c < 0x20 || c == 0x7f) return false;
  return true;
}

std::string numbered(const std::string& file_name, int n) {
  if (n == 1) return file_name;
  const auto dot = file_name.find_last_of('.');
  const std::string stem = dot == std::string::npos || dot == 0 ? file_name : file_name.substr(0, dot);
  const std::string ext = dot == std::string::npos || dot == 0 ? "" : file_name.substr(dot);
  return stem + " (" + std::to_string(n) + ")" + ext;
}

}  // namespace

GallerySaver::GallerySaver(Log& log, Config config)
    : log_(log),
      pictures_dir_(strip_trailing_slashes(config.pictures_dir.empty() ? find_pictures_dir() : config.pictures_dir)),
      identifier_(std::move(config.identifier)),
      permission_(config.permission) {}

GalleryPermission GallerySaver::request_permission() {
  log_.info(std::string("Gallery permission asked: ") + to_string(permission_));
  return permission_;
}

void GallerySaver::open_app_settings() { log_.info("Would open the system settings page of " + identifier_); }

GallerySaveResult GallerySaver::save_image(const Texture& picture, const std::string& album,
                                           const std::string& file_name) {
  GallerySaveResult result;
  result.permission = permission_;
  if (permission_ != GalleryPermission::Granted) {
    result.error = std::string("permission ") + to_string(permission_);
    return result;
  }
  auto fail = [&](std::string why) {
    result.error = std::move(why);
    log_.warning("Gallery save failed: " + result.error);
    return result;
  };
  if (!safe_name(album) || !safe_name(file_name))
    return fail("unusable album or file name \"" + album + "/" + file_name + "\"");
  const std::string folder = album_dir(album);
  if (!make_folders(folder)) return fail("cannot create the folder " + folder);

  std::string error;
  const Bytes png = encode_png(picture, {}, &error);
  if (png.empty()) return fail("cannot encode the picture: " + error);

  // Numbered names until a free one: a picture already in the album is never replaced.
  const auto name = [&](int n) { return n <= 9999 ? numbered(file_name, n) : std::string(); };
  const FileWrite w =
      write_file(folder, {reinterpret_cast<const char*>(png.data()), png.size()}, Publish::NeverReplace, name);
  if (!w) {
    const std::string why = std::strerror(w.err);
    switch (w.failed) {
      case FileWrite::Step::Create:
        return fail("cannot create a file in " + folder + ": " + why);
      case FileWrite::Step::Write:
        return fail("cannot write into " + folder + ": " + why);
      case FileWrite::Step::Flush:
      case FileWrite::Step::Close:
        return fail("cannot flush the picture in " + folder + ": " + why);
      case FileWrite::Step::NoFreeName:
        return fail("no free file name for " + file_name + " in " + folder);
      case FileWrite::Step::Publish:
      case FileWrite::Step::None:
        break;
    }
    return fail("cannot name the picture " + w.path + ": " + why);
  }
  result.written = true;
  result.path = w.path;
  log_.info("Saved the picture to the gallery as " + w.path);
  return result;
}

std::optional<std::string> GallerySaver::parse_user_dirs(std::string_view text, const std::string& home) {
  std::optional<std::string> found;
  for (const std::string& raw : split_lines(text)) {
    std::string_view p = raw;
    auto skip_space = [&] {
      while (!p.empty() && (p.front() == ' ' || p.front() == '\t')) p.remove_prefix(1);
    };
    skip_space();
    constexpr std::string_view key = "XDG_PICTURES_DIR";
    if (!p.starts_with(key)) continue;
    p.remove_prefix(key.size());
    skip_space();
    if (p.empty() || p.front() != '=') continue;
    p.remove_prefix(1);
    skip_space();
    if (p.empty() || p.front() != '"') continue;
    p.remove_prefix(1);
    std::string value;
    if (p.starts_with("$HOME") && (p.size() == 5 || p[5] == '/' || p[5] == '"')) {
      value = home;
      p.remove_prefix(5);
    } else if (p.empty() || p.front() != '/') {
      continue;  // only absolute paths or paths under $HOME count
    }
    bool closed = false;
    while (!p.empty()) {
      char c = p.front();
      p.remove_prefix(1);
      if (c == '\\' && !p.empty()) {
        value += p.front();
        p.remove_prefix(1);
      } else if (c == '"') {
        closed = true;
        break;
      } else {
        value += c;
      }
    }
    if (!closed) continue;
    found = strip_trailing_slashes(value.empty() ? home : value);
  }
  return found;
}

std::string GallerySaver::find_pictures_dir(const GetEnv& env) {
  if (auto v = env("XDG_PICTURES_DIR"); v && absolute(*v)) return strip_trailing_slashes(*v);
  const std::string home = home_from(env);
  std::string config = home + "/.config";
  if (auto c = env("XDG_CONFIG_HOME"); c && absolute(*c)) config = *c;
  std::string text;
  if (read_whole_file(config + "/user-dirs.dirs", text))
    if (auto v = parse_user_dirs(text, home)) return *v;
  const std::string h = strip_trailing_slashes(home);
  return (h == "/" ? "" : h) + "/Pictures";
}

std::string GallerySaver::find_pictures_dir() {
  return find_pictures_dir([](const char* name) -> std::optional<std::string> {
    if (const char* v = std::getenv(name)) return std::string(v);
    return std::nullopt;
  });
}

}  // namespace eng
