// The command line: the input's words are separated by NUL bytes.
#include "app/CommandLine.h"
#include "fuzz/FuzzTarget.h"

FUZZ_TARGET(command_line) {
  std::vector<std::string> words = {"wedding"};
  std::string word;
  for (char c : fuzz::text(data, size)) {
    if (c == '\0') {
      words.push_back(std::move(word));
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  app::Options options;
  std::string error;
  if (!app::parse_command_line(static_cast<int>(words.size()), argv.data(), options, error)) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  FUZZ_CHECK(options.screen_w >= 16 && options.screen_w <= 16384 && options.screen_h >= 16 &&
             options.screen_h <= 16384);
  // A language is kept as a bare code, never as a path into the assets.
  for (char c : options.language) FUZZ_CHECK(c >= 'a' && c <= 'z');
  return 0;
}
