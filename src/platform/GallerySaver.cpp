/*
 * Encodes a picture as PNG and stores it in a folder under the Pictures directory, or hands it to
 * the page as a download in the Emscripten build, and works out where that directory is. The
 * Pictures path is settled once, in the constructor; saving and clearing up leftovers both build
 * the album's folder from it and judge names by the same rule. The search for the path takes its
 * environment and file reader as arguments, reads the user-dirs text line by line, and collects
 * unusable settings so that one warning can tell of them together with the folder chosen instead.
 */
#include "platform/GallerySaver.h"

#include <cstring>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Png.h"
#include "platform/Texture.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/Page.h"
#endif

namespace eng {

// The match is exact, so "Granted" or " granted" yields nothing and the caller has to pick a
// default.
std::optional<GalleryPermission> parse_gallery_permission(std::string_view text) {
  if (text == "granted") return GalleryPermission::Granted;
  if (text == "denied") return GalleryPermission::Denied;
  if (text == "denied-forever") return GalleryPermission::DeniedForever;
  return std::nullopt;
}

// These are the words parse_gallery_permission() accepts, so a value written out here reads back
// as itself; change both together.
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

// The size check keeps a lone "/" whole: "/a//" becomes "/a" and "//" becomes "/".
std::string strip_trailing_slashes(std::string p) {
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

// A name for a file of the album: no folders, nothing hidden, no control characters.
bool safe_name(const std::string& name) {
  // Refusing a leading dot also refuses "." and "..", which would lead out of the album's place.
  // The limit counts bytes and leaves room for a suffix such as " (9999)" within the 255 bytes
  // many file systems allow.
  if (name.empty() || name.front() == '.' || name.size() > 200) return false;
  // As plain char, UTF-8 bytes from 0x80 up could be negative, fall below 0x20 and get accented
  // names refused.
  for (unsigned char c : name)
    if (c == '/' || c < 0x20 || c == 0x7f) return false;
  return true;
}

// The number goes before the last extension: for 2, "a.png" gives "a (2).png", "a.tar.gz" gives
// "a.tar (2).gz" and "a" gives "a (2)". Number 1 is the plain name.
[[maybe_unused]] std::string numbered(const std::string& file_name, int n) {
  if (n == 1) return file_name;
  const auto dot = file_name.find_last_of('.');
  const std::string stem = dot == std::string::npos || dot == 0 ? file_name : file_name.substr(0, dot);
  const std::string ext = dot == std::string::npos || dot == 0 ? "" : file_name.substr(dot);
  return stem + " (" + std::to_string(n) + ")" + ext;
}

}  // namespace

// The search runs inside the initializer and may write a warning, so the log must already be
// usable here. Stripping the slashes keeps album_dir() from doubling them.
GallerySaver::GallerySaver(Log& log, Config config)
    : log_(log),
      pictures_dir_(
          strip_trailing_slashes(config.pictures_dir.empty() ? find_pictures_dir(&log) : config.pictures_dir)),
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
  // A refused permission comes back in the result alone, without the log warning that the failures
  // below leave.
  if (permission_ != GalleryPermission::Granted) {
    result.error = std::string("permission ") + to_string(permission_);
    return result;
  }
  // Returns a copy of the shared result. `written` is still false in it, because it is set only
  // after the last possible failure.
  auto fail = [&](std::string why) {
    result.error = std::move(why);
    log_.warning("Gallery save failed: " + result.error);
    return result;
  };
  if (!safe_name(album) || !safe_name(file_name))
    return fail("unusable album or file name \"" + album + "/" + file_name + "\"");
#ifdef __EMSCRIPTEN__
  // The browser keeps the player's pictures itself: the picture is downloaded under its name.
  std::string error;
  const Bytes png = encode_png(picture, {}, &error);
  if (png.empty()) return fail("cannot encode the picture: " + error);
  if (!web::download(file_name, {reinterpret_cast<const char*>(png.data()), png.size()}))
    return fail("the page cannot download " + file_name);
  result.written = true;
  // Only the bare name is known here, since the browser decides on the folder.
  result.path = file_name;
  log_.info("Saved the picture to the gallery as the download " + file_name);
  return result;
#else
  const std::string folder = album_dir(album);
  // The folder is made before the encoding, so an unusable one is found before that work; a
  // picture that cannot be encoded can therefore leave an empty album behind.
  if (!make_folders(folder)) return fail("cannot create the folder " + folder);

  std::string error;
  const Bytes png = encode_png(picture, {}, &error);
  if (png.empty()) return fail("cannot encode the picture: " + error);

  // Numbered names until a free one: a picture already in the album is never replaced.
  const auto name = [&](int n) { return n <= 9999 ? numbered(file_name, n) : std::string(); };
  // The data is a view into `png`, which has to live until the write returns. The name callback
  // gives the plain name for 1, numbered ones up to 9999 and an empty string beyond.
  const FileWrite w =
      write_file(folder, {reinterpret_cast<const char*>(png.data()), png.size()}, Publish::NeverReplace, name);
  if (!w) {
    // Copied into a string at once, because a later strerror call may overwrite its buffer.
    const std::string why = std::strerror(w.err);
    switch (w.failed) {
      case FileWrite::Step::Create:
        return fail("cannot create a file in " + folder + ": " + why);
      case FileWrite::Step::Write:
        return fail("cannot write into " + folder + ": " + why);
      case FileWrite::Step::Flush:
      // A delayed write error may show only at the flush or the close, so both get the same
      // message.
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
  // This may be a numbered name, so callers should show this path and not the one they asked for.
  result.path = w.path;
  log_.info("Saved the picture to the gallery as " + w.path);
  return result;
#endif
}

int GallerySaver::remove_unfinished(const std::string& album) {
  if (!safe_name(album)) return 0;
  // The filter applies the rule save_image() sets for file names, so names a save would have
  // refused are not accepted as its leftovers.
  const int n =
      remove_unfinished_writes(album_dir(album), [](std::string_view name) { return safe_name(std::string(name)); });
  if (n)
    log_.info("Removed " + std::to_string(n) + " unfinished pictures left by an interrupted save in " +
              album_dir(album));
  return n;
}

namespace {

// The value of one XDG_PICTURES_DIR line as the shell that reads the file would see it:
// "$HOME/..." or "/...", with \", \\ and \$ unescaped and any other backslash kept. Empty when
// the value is relative or the line is malformed; nothing when the line sets another key.
std::optional<std::string> pictures_value(std::string_view p, const std::string& home) {
  while (!p.empty() && (p.front() == ' ' || p.front() == '\t')) p.remove_prefix(1);
  constexpr std::string_view key = "XDG_PICTURES_DIR";
  if (!p.starts_with(key)) return std::nullopt;
  p.remove_prefix(key.size());
  // "XDG_PICTURES_DIR_OLD=" ends here as another key, while "XDG_PICTURES_DIR =" goes on and
  // counts as malformed, since a shell assignment has no blank before the sign.
  if (p.empty() || (p.front() != '=' && p.front() != ' ' && p.front() != '\t')) return std::nullopt;  // a longer key
  // Empty but present: the line sets this key, yet its value cannot be used. parse_user_dirs()
  // counts such lines and skips those that return nothing.
  std::string bad;
  if (p.front() != '=' || p.size() < 2 || p[1] != '"') return bad;  // not an assignment of a quoted value
  p.remove_prefix(2);
  std::string value;
  // The name must end right after $HOME; "$HOMEX/Pics" falls to the branch below and is refused,
  // as it does not begin with a slash.
  if (p.starts_with("$HOME") && (p.size() == 5 || p[5] == '/' || p[5] == '"')) {
    value = home;
    p.remove_prefix(5);
  } else if (p.empty() || p.front() != '/') {
    return bad;
  }
  for (;;) {
    if (p.empty()) return bad;  // no closing quote
    const char c = p.front();
    p.remove_prefix(1);
    if (c == '"') break;
    // What the shell would expand (another variable, a command) is not a folder name.
    if (c == '$' || c == '`') return bad;
    // An escaped quote is consumed here and so cannot end the value above. In "\n" the backslash
    // is kept and the n follows in the next round.
    if (c == '\\' && !p.empty() && (p.front() == '"' || p.front() == '\\' || p.front() == '$')) {
      value += p.front();
      p.remove_prefix(1);
    } else {
      value += c;
    }
  }
  // After the value only blanks or a comment.
  while (!p.empty() && (p.front() == ' ' || p.front() == '\t')) p.remove_prefix(1);
  if (!p.empty() && p.front() != '#') return bad;
  return strip_trailing_slashes(value.empty() ? home : value);
}

}  // namespace

GallerySaver::UserDirs GallerySaver::parse_user_dirs(std::string_view text, const std::string& home) {
  UserDirs found;
  for (const std::string& line : split_lines(text)) {
    const auto v = pictures_value(line, home);
    if (!v) continue;
    if (!v->empty()) {
      // A later valid line overwrites an earlier one, as repeated shell assignments do; an
      // unusable line leaves the value found so far in place.
      found.pictures = *v;
    } else if (found.unusable++ == 0) {
      found.first_unusable = line;
    }
  }
  return found;
}

std::string GallerySaver::find_pictures_dir(const GetEnv& env, Log* log) {
  return find_pictures_dir(
      env,
      [](const std::string& file) -> std::optional<std::string> {
        std::string text;
        // An unreadable file counts as one that says nothing, so the search goes on without a
        // warning.
        if (!read_whole_file(file, text)) return std::nullopt;
        return text;
      },
      log);
}

std::string GallerySaver::find_pictures_dir(const GetEnv& env, const ReadText& read, Log* log) {
  const std::string home = home_folder(env);
  // A home of "/" gives "/Pictures" and not "//Pictures"; "/home/a/" gives "/home/a/Pictures".
  const std::string fallback = (home == "/" ? "" : strip_trailing_slashes(home)) + "/Pictures";
  std::string config = home + "/.config";
  // A relative XDG_CONFIG_HOME is passed over silently and the default under the home folder
  // stays.
  if (auto c = env("XDG_CONFIG_HOME"); c && absolute(*c)) config = *c;
  const std::string file = config + "/user-dirs.dirs";
  UserDirs dirs;
  if (const auto text = read(file)) dirs = parse_user_dirs(*text, home);
  // The file wins over the environment, as for the shell that sources it.
  std::string chosen = dirs.pictures.value_or("");
  const auto exported = env("XDG_PICTURES_DIR");
  // An empty variable counts as unset. A relative one is reported even when the file's value wins.
  const bool exported_unusable = exported && !exported->empty() && !absolute(*exported);
  if (chosen.empty() && exported && absolute(*exported)) chosen = strip_trailing_slashes(*exported);
  if (chosen.empty()) chosen = fallback;
  if (log && (dirs.unusable || exported_unusable)) {
    std::string what = dirs.unusable ? std::to_string(dirs.unusable) + " XDG_PICTURES_DIR line" +
                                           (dirs.unusable == 1 ? "" : "s") + " of " + file + " that " +
                                           (dirs.unusable == 1 ? "is" : "are") + " relative or malformed (the first " +
                                           quote_line(dirs.first_unusable) + ")"
                                     : std::string();
    if (exported_unusable)
      what += (what.empty() ? "" : " and ") + std::string("a relative XDG_PICTURES_DIR ") + quote_line(*exported);
    log->warning("Ignoring " + what + "; pictures go to " + chosen);
  }
  return chosen;
}

std::string GallerySaver::find_pictures_dir(Log* log) { return find_pictures_dir(process_env(), log); }

}  // namespace eng
