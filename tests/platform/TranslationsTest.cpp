// The game's own reader of gettext catalogues, the language of a locale name and of the
// environment.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Translations.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using eng::Translations;

// EXPECT and not ASSERT, since ASSERT can only return from a void function: a file that cannot be
// read is reported here, and the caller goes on with whatever bytes there are.
std::string file_bytes(const std::string& name) {
  std::string bytes;
  EXPECT_TRUE(eng::read_whole_file(std::string(WEDDING_TEST_SOURCE_DIR) + "/fuzz/corpus/translations/" + name, bytes));
  return bytes;
}

// Writes v lowest byte first, so 0x950412de becomes de 12 04 95. The string grows to hold the
// word, but bytes already there are overwritten in place, which is what lets one field of a
// finished catalogue be patched.
void put32(std::string& s, size_t at, std::uint32_t v) {
  if (s.size() < at + 4) s.resize(at + 4);
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (8 * i));
}

// A little-endian catalogue of these pairs, as msgfmt lays one out (no hash table).
std::string catalogue_of(const std::vector<std::pair<std::string, std::string>>& pairs) {
  const auto n = static_cast<std::uint32_t>(pairs.size());
  std::string s;
  put32(s, 0, 0x950412de);
  put32(s, 4, 0);
  put32(s, 8, n);
  put32(s, 12, 28);
  // Each table has 8 bytes a text, a length and an offset. With three pairs the first table starts
  // at 28, the second at 52 and the texts at 76.
  put32(s, 16, 28 + 8 * n);
  put32(s, 20, 0);
  put32(s, 24, 0);
  // Both tables get their room before any text is added, so that in the loop s.size() is the
  // offset of the next text.
  s.resize(28 + 16 * n);
  for (std::uint32_t i = 0; i < n; ++i)
    for (int side = 0; side < 2; ++side) {
      const std::string& text = side ? pairs[i].second : pairs[i].first;
      // The length leaves out the closing NUL that is added after the text.
      put32(s, 28 + 8 * n * side + 8 * i, static_cast<std::uint32_t>(text.size()));
      put32(s, 28 + 8 * n * side + 8 * i + 4, static_cast<std::uint32_t>(s.size()));
      s += text;
      s += '\0';
    }
  return s;
}

TEST(MoCatalogue, ReadsWhatMsgfmtWritesInEitherByteOrderWithoutTheHeader) {
  const Translations::Messages want{{"Yes", "Sí"}, {"one picture", "una foto"}};
  for (const char* file : {"context-and-plural.mo", "big-endian.mo"}) {
    Translations::Messages got;
    std::string error;
    ASSERT_TRUE(Translations::parse_mo(file_bytes(file), got, error)) << file << ": " << error;
    EXPECT_EQ(got, want) << file;
  }
}

TEST(MoCatalogue, RefusesWhatIsNotAWholeCatalogueAndKeepsNothingOfIt) {
  const std::string good = catalogue_of({{"", "header"}, {"Yes", "Sí"}, {"No", "No"}});
  {
    Translations::Messages got;
    std::string error;
    ASSERT_TRUE(Translations::parse_mo(good, got, error)) << error;
    // Three pairs went in and two come out: the one with the empty key is the header and is no
    // message.
    EXPECT_EQ(got, (Translations::Messages{{"No", "No"}, {"Yes", "Sí"}}));
  }
  auto with = [&](size_t at, std::uint32_t v) {
    std::string s = good;
    put32(s, at, v);
    return s;
  };
  // The huge values also catch sums that wrap in 32 bits: 28 + 16 * 0x7fffffff would come to 12,
  // and a table of three entries at 0xfffffff0 would end at 8, both seemingly inside the file. The
  // last case loses only the NUL after the final "No".
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"cut in its magic number", good.substr(0, 3)},
      {"cut in its header", good.substr(0, 20)},
      {"a wrong magic number", with(0, 0x12345678)},
      {"an unknown revision", with(4, 2u << 16)},
      {"more texts than bytes", with(8, 0x7fffffff)},
      {"a table beyond the end", with(12, 0xfffffff0)},
      {"a text beyond the end", with(28 + 8, 0xffffff00)},
      {"a text's length beyond the end", with(28, 0xfffffff0)},
      {"a text without its closing NUL", good.substr(0, good.size() - 1)},
  };
  for (const Case& c : cases) {
    // The map starts with an entry of its own, so finding it empty shows that a failed parse
    // clears its output, not merely that it added nothing.
    Translations::Messages got{{"left", "over"}};
    std::string error;
    EXPECT_FALSE(Translations::parse_mo(c.bytes, got, error)) << c.what;
    EXPECT_TRUE(got.empty()) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

TEST(MoCatalogue, ALanguageWithoutItsCatalogueOrWithABrokenOneShowsEnglish) {
  testing_support::TempDir assets;
  // The path comes from file_for, so the test does not depend on how the catalogues are laid out
  // in folders. A failed ASSERT in here leaves only the lambda, not the test.
  auto place = [&](const std::string& language, const std::string& bytes) {
    const std::string file = Translations::file_for(assets.path(), language);
    fs::create_directories(fs::path(file).parent_path());
    ASSERT_TRUE(eng::write_file_atomically(file, bytes));
  };
  place("es", catalogue_of({{"Yes", "Sí"}}));
  place("fr", "not a catalogue at all");
  struct Case {
    // The last field is a part of the expected log line; an empty one means that the log must stay
    // empty, as for English and for no language at all.
    std::string language, yes, said;
  } cases[] = {
      {"es", "Sí", "Language: es (1 texts)"},
      {"fr", "Yes", "cannot be read"},
      {"de", "Yes", "No texts for the language \"de\"; the game shows English"},
      {"en", "Yes", ""},
      {"", "Yes", ""},
  };
  for (const Case& c : cases) {
    eng::Log log;
    log.set_echo(false);
    Translations t;
    t.load(assets.path(), c.language, log);
    EXPECT_EQ(t.tr("Yes"), c.yes) << c.language;
    EXPECT_EQ(t.tr("Not in any catalogue"), "Not in any catalogue") << c.language;
    // Only a case that got its translation reports its own language. The broken, the absent and
    // the empty one all fall back to "en".
    EXPECT_EQ(t.language(), c.yes == "Yes" ? "en" : c.language);
    if (c.said.empty())
      EXPECT_TRUE(log.lines().empty()) << c.language;
    else
      EXPECT_TRUE(log.contains(c.said)) << c.language;
  }
}

TEST(LanguageCode, IsTheLanguagePartOfALocaleName) {
  // Upper case is lowered, and the country, encoding and "@" parts are dropped. Three letters
  // still pass, but six do not, and a digit or a path such as "../fr" gives no code, which matters
  // because the language becomes part of a file path.
  const std::pair<const char*, const char*> cases[] = {
      {"es_ES.UTF-8", "es"}, {"es-ES", "es"}, {"es", "es"},    {"fr_CA@euro", "fr"}, {"FR_fr", "fr"},
      {"deu_DE", "deu"},     {"C", ""},       {"C.UTF-8", ""}, {"POSIX", ""},        {"", ""},
      {"e1_ES", ""},         {"../fr", ""},   {"french", ""},
  };
  for (auto [name, code] : cases) EXPECT_EQ(eng::language_code(name), code) << name;
}

TEST(SystemLanguage, IsTheFirstNonEmptyOfLcAllLcMessagesAndLang) {
  using Env = std::map<std::string, std::string>;
  // An empty variable counts as unset and the next one is asked, but "C" is a value: it wins over
  // LANG and yields no language. LC_TIME is not consulted.
  const std::pair<Env, const char*> cases[] = {
      {{{"LANG", "es_ES.UTF-8"}}, "es"},
      {{{"LC_MESSAGES", "fr_FR.UTF-8"}, {"LANG", "es_ES.UTF-8"}}, "fr"},
      {{{"LC_ALL", "es_ES"}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "fr_FR"}}, "es"},
      {{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "fr_FR"}}, "fr"},
      {{{"LC_ALL", "C"}, {"LANG", "fr_FR"}}, ""},
      {{{"LC_TIME", "fr_FR"}}, ""},
      {{}, ""},
  };
  for (const auto& [env, code] : cases) {
    // The variables are read through this function, so the environment of the machine running the
    // test has no say. Unset and empty stay distinct, as nullopt and "".
    const eng::GetEnv get = [&env](const char* name) -> std::optional<std::string> {
      const auto it = env.find(name);
      if (it == env.end()) return std::nullopt;
      return it->second;
    };
    EXPECT_EQ(eng::system_language(get), code);
  }
}

}  // namespace
