#pragma once
#include <functional>
#include <string>

namespace app {

// The language of a run's texts and the locale of its month names.
struct LanguageChoice {
  std::string language;      // "" for English as written
  std::string month_locale;  // "" for the environment's (or, with a language, the language's names)
};

// The one way a run's language is chosen: the command line's `given` language, else the
// system's (`system`: the locale's language on the desktop; a browser passes its page's) when
// the game has texts for it (`has_texts`), else English. The month names follow `locale` (the
// command line's --locale) unless a language is given.
LanguageChoice choose_language(const std::string& given, const std::string& locale, const std::string& system,
                               const std::function<bool(const std::string& language)>& has_texts);

}  // namespace app
