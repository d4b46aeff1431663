#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/Texture.h"
#include "support/TestEngine.h"

using eng::Color32;
using eng::Texture;

namespace {

long resident_kb() {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

bool same(Texture::Box a, Texture::Box b) { return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1; }

// What shows of a picture: the box the renderer trims a copy to. It follows every change
// applied, from the changed rows alone, and may stay larger after an erase but never smaller.
TEST(TextureContent, TheBoxHoldsEveryPixelThatShowsThroughChanges) {
  Texture t(40, 30, {255, 255, 255, 1});  // the painter's unpainted white hardly shows
  EXPECT_EQ(t.content().x0, t.content().x1) << "nothing shows";
  t.set_pixel(10, 5, {200, 0, 0, 2});
  t.apply_rows(5, 6);
  EXPECT_TRUE(same(t.content(), {10, 5, 11, 6}));
  t.set_pixel(30, 20, {0, 0, 200, 255});
  t.set_pixel(3, 12, {0, 200, 0, 90});
  t.apply_rows(12, 21);
  EXPECT_TRUE(same(t.content(), {3, 5, 31, 21})) << "the new rows joined to the old box";
  t.set_pixel(30, 20, {});
  t.apply_rows(20, 21);
  const Texture::Box after_erase = t.content();
  EXPECT_LE(after_erase.x0, 3);
  EXPECT_GE(after_erase.x1, 11);
  EXPECT_LE(after_erase.y0, 5);
  EXPECT_GE(after_erase.y1, 13) << "never smaller than what shows";
  t.apply();  // every row: worked out afresh
  EXPECT_TRUE(same(t.content(), {3, 5, 11, 13}));
  t.fill({});
  t.apply();
  EXPECT_EQ(t.content().x0, t.content().x1);
}

// A copy (the salon's shuffled nails) keeps what its source knew of itself, and its own
// changes count from there.
TEST(TextureContent, ACopyKnowsItsSourcesBoxAndFollowsItsOwnChanges) {
  Texture t(40, 30);
  t.set_pixel(10, 5, {200, 0, 0, 255});
  t.set_pixel(20, 8, {0, 0, 200, 255});
  t.apply();
  ASSERT_TRUE(same(t.content(), {10, 5, 21, 9}));
  auto copy = Texture::copy_of(t);
  EXPECT_NE(copy->version(), t.version());
  EXPECT_EQ(copy->pixel(20, 8), t.pixel(20, 8));
  EXPECT_TRUE(same(copy->content(), {10, 5, 21, 9}));
  EXPECT_FALSE(copy->opaque());
  copy->set_pixel(35, 25, {0, 200, 0, 255});
  copy->apply_rows(25, 26);
  EXPECT_TRUE(same(copy->content(), {10, 5, 36, 26}));
  EXPECT_TRUE(same(t.content(), {10, 5, 21, 9})) << "the source is as it was";
  // An opaque source's copy is opaque.
  Texture solid(8, 8, {1, 2, 3, 255});
  EXPECT_TRUE(solid.opaque());
  EXPECT_TRUE(Texture::copy_of(solid)->opaque());
}

}  // namespace

// A big picture's pixels go back to the system the moment the picture lets them go, although
// the engine keeps big blocks in its heap (for SDL's own, which come and go every frame): a
// scene's pictures left behind are no hole in the heap that only a trim would give back.
TEST(TexturePixels, ABigPicturesPixelsLeaveTheProcessWithIt) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "under AddressSanitizer every picture stays in its heap";
#endif
  testing_support::TempDir dir;
  eng::Engine engine(testing_support::options_in(dir));                     // its heap policy in force
  auto big = std::make_unique<Texture>(2048, 2048, Color32{1, 2, 3, 255});  // 16 MiB, every page written
  const long before = resident_kb();
  big.reset();
  EXPECT_GT(before - resident_kb(), 12 * 1024) << "kB given back";
}
