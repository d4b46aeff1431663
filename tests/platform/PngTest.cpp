#include <gtest/gtest.h>

#include "platform/Png.h"

using namespace eng;

namespace {
std::string as_string(const Bytes& b) { return {reinterpret_cast<const char*>(b.data()), b.size()}; }
}  // namespace

TEST(Png, RoundTripKeepsPixelsAndRowZeroAtTheBottom) {
  Texture t(3, 2);
  t.set_pixel(0, 0, {255, 0, 0, 255});    // bottom-left
  t.set_pixel(2, 1, {0, 0, 255, 128});    // top-right
  t.set_pixel(1, 0, {255, 255, 255, 1});  // an unpainted pixel of a painted layer
  for (const PngOptions o : {PngOptions{1, false, false}, PngOptions{6, true, false}}) {
    const Bytes png = encode_png(t, o);
    ASSERT_FALSE(png.empty());
    auto back = decode_png(as_string(png));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->width(), 3);
    ASSERT_EQ(back->height(), 2);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) EXPECT_EQ(back->pixel(x, y), t.pixel(x, y)) << x << "," << y;
  }
}

TEST(Png, TheFileStoresTheTopRowFirst) {
  Texture t(1, 2);
  t.set_pixel(0, 1, {10, 20, 30, 255});  // top
  t.set_pixel(0, 0, {40, 50, 60, 255});  // bottom
  const Bytes png = encode_png(t, {1, false, true});
  auto back = decode_png(as_string(png));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->pixel(0, 1), (Color32{10, 20, 30, 255}));
  // An RGB file decodes opaque.
  EXPECT_EQ(back->pixel(0, 0).a, 255);
}

TEST(Png, DamagedDataIsAnErrorNotACrash) {
  Texture t(16, 16, {1, 2, 3, 4});
  const std::string good = as_string(encode_png(t));
  for (const std::string& bad : {std::string(), std::string("not a png"), good.substr(0, good.size() / 2),
                                 good.substr(0, 8) + std::string(40, '\xff')}) {
    std::string error;
    EXPECT_EQ(decode_png(bad, &error), nullptr);
    EXPECT_FALSE(error.empty());
  }
  std::string flipped = good;
  flipped[flipped.size() / 2] ^= 0x5a;
  std::string error;
  EXPECT_EQ(decode_png(flipped, &error), nullptr) << "a changed byte fails the checksum";
}

namespace {

std::string be32(std::uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

std::uint32_t crc32(std::string_view bytes) {
  std::uint32_t c = 0xffffffffu;
  for (unsigned char b : bytes) {
    c ^= b;
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
  }
  return ~c;
}

std::string chunk(const std::string& type, const std::string& data) {
  return be32(static_cast<std::uint32_t>(data.size())) + type + data + be32(crc32(type + data));
}

// A well-formed file whose header claims a size its few bytes of data cannot fill.
std::string claiming(std::uint32_t w, std::uint32_t h, char bit_depth, char colour_type) {
  const std::string ihdr = be32(w) + be32(h) + bit_depth + colour_type + std::string(3, '\0');
  // zlib's stream of 100 zero bytes
  const std::string idat("\x78\x9c\x63\x60\xa0\x3d\x00\x00\x00\x64\x00\x01", 12);
  return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", idat) + chunk("IEND", "");
}

}  // namespace

// A picture's memory is taken only when the file can hold the picture: a 69-byte file once
// made the decoder allocate 256 MB twice before it found the data missing.
TEST(Png, AHeaderClaimingMoreThanItsDataHoldsIsRefusedBeforeItsMemoryIsTaken) {
  struct Case {
    std::uint32_t w, h;
    char depth, colour;
    const char* why;
  };
  for (const Case& c : {
           Case{8192, 8192, 8, 6, "damaged PNG header"},  // past the side limit
           Case{4096, 2048, 8, 6, "too little picture data for 4096 x 2048"},
           Case{2000, 2000, 8, 6, "too little picture data for 2000 x 2000"},
           Case{4096, 4096, 1, 0, "PNG too large: 4096 x 4096 pixels"},
       }) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    std::string error;
    EXPECT_EQ(decode_png(claiming(c.w, c.h, c.depth, c.colour), &error), nullptr);
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
  }
  // The same stream is all a 9 x 10 grey picture needs (a filter byte and nine pixels a row).
  std::string error;
  auto small = decode_png(claiming(9, 10, 8, 0), &error);
  EXPECT_TRUE(small) << error;
}

TEST(Png, AnOddNumberOfRowsComesBackUpright) {
  Texture t(2, 3);
  for (int y = 0; y < 3; ++y) t.set_pixel(1, y, {static_cast<std::uint8_t>(10 * y + 1), 0, 0, 255});
  auto back = decode_png(as_string(encode_png(t)));
  ASSERT_TRUE(back);
  for (int y = 0; y < 3; ++y) EXPECT_EQ(back->pixel(1, y), t.pixel(1, y)) << y;
}

// Pictures in 8-bit RGBA take the quick inflater; with every row filter the encoder picks for
// a busy picture (none, sub, up, average, Paeth) they come back pixel for pixel, as they do
// through the general decoder (the RGB file of the same picture).
TEST(Png, EveryRowFilterComesBackExactly) {
  Texture t(97, 61);
  unsigned seed = 7;
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) {
      seed = seed * 1103515245u + 12345u;
      const auto noise = static_cast<std::uint8_t>(seed >> 24);
      // Gradients, flat runs and noise, so that each filter wins on some row.
      t.set_pixel(x, y,
                  {static_cast<std::uint8_t>(x * 2 + y), static_cast<std::uint8_t>(y % 7 == 0 ? 40 : noise),
                   static_cast<std::uint8_t>(y < 20 ? x * 3 : 200), static_cast<std::uint8_t>(y > 40 ? noise : 255)});
    }
  for (const PngOptions o : {PngOptions{6, true, false}, PngOptions{1, false, false}}) {
    auto back = decode_png(as_string(encode_png(t, o)));
    ASSERT_TRUE(back);
    for (int y = 0; y < t.height(); ++y)
      for (int x = 0; x < t.width(); ++x) ASSERT_EQ(back->pixel(x, y), t.pixel(x, y)) << x << "," << y;
  }
}
