// The folders made from the environment: the home folder, the data and preferences folders
// (XDG_DATA_HOME, XDG_CONFIG_HOME) and the Pictures folder (user-dirs.dirs, XDG_PICTURES_DIR).
// The input is an environment as /proc/<pid>/environ holds it, "NAME=value" entries each ended
// by a NUL byte; an entry "user-dirs.dirs=TEXT" (no variable can have that name) stands for
// the text of the user-dirs.dirs file, which is otherwise absent.
#include <map>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "fuzz/FuzzTarget.h"
#include "platform/Files.h"
#include "platform/GallerySaver.h"

FUZZ_TARGET(env_folders) {
  std::map<std::string, std::string, std::less<>> vars;
  const std::string_view all = fuzz::text(data, size);
  for (size_t start = 0; start < all.size();) {
    size_t end = all.find('\0', start);
    if (end == std::string_view::npos) end = all.size();
    const std::string_view entry = all.substr(start, end - start);
    // As the C library takes an environment: the first "=" ends the name; the first entry wins.
    if (const size_t eq = entry.find('='); eq != std::string_view::npos && eq > 0)
      vars.emplace(std::string(entry.substr(0, eq)), std::string(entry.substr(eq + 1)));
    start = end + 1;
  }
  const eng::GetEnv env = [&](const char* name) -> std::optional<std::string> {
    if (const auto it = vars.find(std::string_view(name)); it != vars.end()) return it->second;
    return std::nullopt;
  };
  const auto user_dirs = vars.find(std::string_view("user-dirs.dirs"));
  std::string asked;
  const auto read = [&](const std::string& file) -> std::optional<std::string> {
    asked = file;
    if (user_dirs == vars.end()) return std::nullopt;
    return user_dirs->second;
  };

  // Never the current folder: every folder is absolute, whatever the environment says.
  const std::string home = eng::home_folder(env);
  FUZZ_CHECK(!home.empty() && home.front() == '/');
  const std::string id = "org.example.Game";
  for (const std::string& folder : {app::default_data_dir(id, env), app::default_prefs_dir(id, env)}) {
    FUZZ_CHECK(folder.size() > id.size() + 1 && folder.front() == '/');
    FUZZ_CHECK(folder.ends_with("/" + id));
  }
  const std::string pictures = eng::GallerySaver::find_pictures_dir(env, read);
  FUZZ_CHECK(!pictures.empty() && pictures.front() == '/');
  FUZZ_CHECK(pictures == "/" || pictures.back() != '/');
  FUZZ_CHECK(!asked.empty() && asked.front() == '/' && asked.ends_with("/user-dirs.dirs"));
  return 0;
}
