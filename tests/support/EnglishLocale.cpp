// Linked into every test program: a machine's own language (LANG=fr_FR.UTF-8) must not change
// what a test sees, in the program or in a game it starts, so both run in the C locale unless
// a test gives a language itself.
#include <cstdlib>
#include <initializer_list>

namespace {

const bool kEnglishLocale = [] {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LC_TIME", "LANGUAGE"}) unsetenv(var);
  setenv("LANG", "C.UTF-8", 1);
  return true;
}();

}  // namespace
