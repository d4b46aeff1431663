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
