#include "app/Language.h"

namespace app {

LanguageChoice choose_language(const std::string& given, const std::string& locale, const std::string& system,
                               const std::function<bool(const std::string& language)>& has_texts) {
  if (!given.empty()) return {given, ""};
  // English, or a language without texts, leaves everything as it was: the month names too.
  if (system.empty() || system == "en" || !has_texts(system)) return {"", locale};
  return {system, locale};
}

}  // namespace app
