#pragma once
// For the PNG targets: libFuzzer's mutations with every chunk's checksum made right again, so
// that a changed header or a changed chunk reaches the decoder instead of its checksum test.
#include <cstddef>
#include <cstdint>

#ifdef WEDDING_FUZZER
extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t max_size);

namespace fuzz {

inline std::uint32_t png_crc(const std::uint8_t* p, std::size_t n) {
  std::uint32_t c = 0xffffffffu;
  for (std::size_t i = 0; i < n; ++i) {
    c ^= p[i];
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
  }
  return ~c;
}

inline std::uint32_t be32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

}  // namespace fuzz

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t max_size,
                                               unsigned int) {
  size = LLVMFuzzerMutate(data, size, max_size);
  for (std::size_t at = 8; at + 12 <= size;) {
    const std::size_t length = fuzz::be32(data + at);
    if (length > size - at - 12) break;
    const std::uint32_t crc = fuzz::png_crc(data + at + 4, length + 4);
    std::uint8_t* out = data + at + 8 + length;
    out[0] = static_cast<std::uint8_t>(crc >> 24);
    out[1] = static_cast<std::uint8_t>(crc >> 16);
    out[2] = static_cast<std::uint8_t>(crc >> 8);
    out[3] = static_cast<std::uint8_t>(crc);
    at += 12 + length;
  }
  return size;
}
#endif
