/*
 * Reads gettext catalogues from raw bytes into a sorted map and answers lookups from it, falling
 * back to the English text itself. Loading resets to English, reads the file, parses it, and takes
 * the result only once all entries have been read, so a failure midway leaves no half-filled
 * language. Parsing goes through a bounds-checked reader, since offsets and lengths come from the
 * file. Two free functions reduce locale names to a bare language code.
 */
#include "platform/Translations.h"

#include <cstdint>

#include "platform/Log.h"

namespace eng {

namespace {

struct Reader {
  std::string_view bytes;
  bool swap = false;
  bool u32(std::size_t at, std::uint32_t& v) const {
    // Comparing before subtracting keeps the unsigned difference from wrapping: of 20 bytes,
    // offset 16 passes and 17 fails.
    if (at > bytes.size() || bytes.size() - at < 4) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    v = swap ? (std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3])
             : (std::uint32_t{p[3]} << 24 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0]);
    return true;
  }
  // String n of the table at `table`: its length and offset, and the bytes they name (the
  // terminating NUL is not counted in the length but must be there).
  bool string(std::uint32_t table, std::uint32_t n, std::string_view& out) const {
    std::uint32_t length = 0, offset = 0;
    // Each table record is 8 bytes, length then offset: record 3 of a table at 28 starts at 52.
    const std::size_t at = std::size_t{table} + std::size_t{n} * 8;
    if (!u32(at, length) || !u32(at + 4, offset)) return false;
    // `<=` keeps one byte for the NUL: in 100 bytes, offset 90 allows length 9 (NUL at 99) but not
    // 10.
    if (offset > bytes.size() || bytes.size() - offset <= length || bytes[offset + length] != '\0') return false;
    out = bytes.substr(offset, length);
    return true;
  }
};

// The first form of a plural ("one\0many") and the text without its context ("ctx\4text").
std::string_view first_form(std::string_view s) { return s.substr(0, s.find('\0')); }

}  // namespace

bool Translations::parse_mo(std::string_view bytes, Messages& out, std::string& error) {
  out.clear();
  constexpr std::uint32_t kMagic = 0x950412de;
  Reader r{bytes};
  std::uint32_t magic = 0;
  if (!r.u32(0, magic)) {
    error = "too short for a catalogue";
    return false;
  }
  if (magic != kMagic) {
    r.swap = true;
    // The first read proved four bytes are there, so this one needs no check.
    r.u32(0, magic);
    if (magic != kMagic) {
      error = "not a catalogue (wrong magic number)";
      return false;
    }
  }
  std::uint32_t revision = 0, count = 0, originals = 0, translations = 0;
  if (!r.u32(4, revision) || !r.u32(8, count) || !r.u32(12, originals) || !r.u32(16, translations)) {
    error = "the header is cut short";
    return false;
  }
  if ((revision >> 16) > 1) {
    error = "an unknown revision " + std::to_string(revision >> 16);
    return false;
  }
  // Every entry takes 16 bytes of tables at least: a count beyond that is a lie.
  if (count > bytes.size() / 16) {
    error = "more texts than the file can hold";
    return false;
  }
  Messages messages;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::string_view original, translation;
    if (!r.string(originals, i, original) || !r.string(translations, i, translation)) {
      error = "text " + std::to_string(i) + " lies outside the file";
      return false;
    }
    std::string_view key = first_form(original);
    // The plural was cut first, so "ctx\4one\0many" arrives as "ctx\4one" and leaves "one".
    if (const auto context = key.find('\4'); context != std::string_view::npos) key.remove_prefix(context + 1);
    const std::string_view value = first_form(translation);
    if (key.empty() || value.empty()) continue;
    // emplace keeps the entry already there: when texts differ only in context, the first in the
    // file wins.
    messages.emplace(std::string(key), std::string(value));
  }
  out = std::move(messages);
  return true;
}

std::string Translations::file_for(const std::string& assets_dir, const std::string& language) {
  return assets_dir + "/locale/" + language + "/LC_MESSAGES/wedding.mo";
}

void Translations::load(const std::string& assets_dir, const std::string& language, Log& log) {
  set("en", {});
  if (language.empty() || language == "en") return;
  const std::string file = file_for(assets_dir, language);
  if (!file_exists(file)) {
    log.warning("No texts for the language \"" + language + "\"; the game shows English");
    return;
  }
  std::string bytes, error;
  if (const FileRead read = read_file(file, bytes, kMaxFileSize); !read) {
    error = read.error;
  } else if (Messages messages; parse_mo(bytes, messages, error)) {
    // The count is taken before the messages are moved away.
    log.info("Language: " + language + " (" + std::to_string(messages.size()) + " texts)");
    set(language, std::move(messages));
    return;
  }
  log.warning("The texts " + file + " cannot be read (" + error + "); the game shows English");
}

void Translations::set(std::string language, Messages messages) {
  language_ = std::move(language);
  messages_ = std::move(messages);
}

std::string Translations::tr(std::string_view english) const {
  if (const auto it = messages_.find(english); it != messages_.end()) return it->second;
  return std::string(english);
}

std::string language_code(std::string_view name) {
  const std::size_t end = name.find_first_of("_-.@");  // "es-ES" is a browser's way
  const std::string_view code = name.substr(0, end);
  // Rejects "C" and "POSIX" by length; a name without a separator reaches here whole.
  if (code.size() < 2 || code.size() > 3) return {};
  std::string out;
  for (char c : code) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    // Plain ASCII ranges, independent of the C locale; one digit or other byte voids the whole
    // code.
    if (c < 'a' || c > 'z') return {};
    out += c;
  }
  return out;
}

std::string system_language(const GetEnv& env) {
  // The first non-empty variable decides even if it yields no code: LC_ALL=C with LANG=es_ES gives
  // "".
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (auto v = env(var); v && !v->empty()) return language_code(*v);
  return {};
}

}  // namespace eng
