#pragma once
// One fuzz target per reader of outside input. Under the fuzz preset each target file is its
// own libFuzzer program (LLVMFuzzerTestOneInput); in the normal test build every target is
// registered by name and ReplayTest.cpp runs each file of corpus/<name>/ and findings/<name>/
// through it, so past findings replay without clang.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace fuzz {

using Entry = int (*)(const std::uint8_t* data, std::size_t size);
// Registers a target for the replay test; always true.
bool add(const char* name, Entry entry);

inline std::string_view text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A property of the reader's result that must hold whatever the input; its failure is a finding.
[[noreturn]] inline void broken(const char* what, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: does not hold: %s\n", file, line, what);
  std::abort();
}

}  // namespace fuzz

#define FUZZ_CHECK(cond) ((cond) ? (void)0 : ::fuzz::broken(#cond, __FILE__, __LINE__))

#ifdef WEDDING_FUZZER
#define FUZZ_TARGET(name) extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
#else
#define FUZZ_TARGET(name)                                                                   \
  static int fuzz_##name(const std::uint8_t* data, std::size_t size);                       \
  [[maybe_unused]] static const bool fuzz_##name##_added = ::fuzz::add(#name, fuzz_##name); \
  static int fuzz_##name(const std::uint8_t* data, std::size_t size)
#endif
