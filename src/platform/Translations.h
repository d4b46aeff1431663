#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "platform/Files.h"

namespace eng {

class Log;

// The texts the player reads in one language: a gettext catalogue (.mo) from the assets,
// assets/locale/<language>/LC_MESSAGES/wedding.mo, read by the game itself (the system's
// gettext wants the locale installed, which a child's machine rarely has). English is the
// source: a text the catalogue lacks shows as written.
class Translations {
 public:
  using Messages = std::map<std::string, std::string, std::less<>>;

  // The largest catalogue read; a real one is a few kilobytes.
  static constexpr std::size_t kMaxFileSize = 1 << 20;

  // Reads a .mo file's bytes (either byte order) into original -> translation; the header
  // (the empty original) and empty translations are left out, and of a plural or a text with
  // a context only the first form counts. False, with `error`, when the bytes are not a whole
  // catalogue; `out` is then empty.
  static bool parse_mo(std::string_view bytes, Messages& out, std::string& error);

  // Where a language's catalogue lies under the assets folder.
  static std::string file_for(const std::string& assets_dir, const std::string& language);

  // Takes the language's catalogue; English ("en" or empty) needs none. A missing or broken
  // catalogue is said in the log, and the texts stay English.
  void load(const std::string& assets_dir, const std::string& language, Log& log);
  void set(std::string language, Messages messages);

  // "en" while no catalogue is taken.
  const std::string& language() const { return language_; }
  bool has(std::string_view english) const { return messages_.find(english) != messages_.end(); }
  // The text in the language, or as written when the catalogue has none.
  std::string tr(std::string_view english) const;

 private:
  std::string language_ = "en";
  Messages messages_;
};

// The language part of a locale name or a language tag: "es_ES.UTF-8", "es-ES" and "es" give
// "es", "fr_CA@euro" "fr"; "C", "POSIX" and anything not a language code give "".
std::string language_code(std::string_view locale_name);
// The language the system asks for: the first non-empty of LC_ALL, LC_MESSAGES and LANG, as a
// language code ("" when it names none).
std::string system_language(const GetEnv& env = process_env());

}  // namespace eng
