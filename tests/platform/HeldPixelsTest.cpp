#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/Render.h"
#include "platform/SdlRenderer.h"
#include "platform/Texture.h"

using eng::Color32;
using eng::Texture;

namespace {

// A picture with every kind of pixel: opaque, translucent, fully transparent, and the ones the
// renderer draws as nothing while they hold more (alpha 1 at an edge, colour under alpha 0).
std::shared_ptr<Texture> Picture(int w, int h) {
  auto t = std::make_shared<Texture>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      t->set_pixel(x, y,
                   {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 5), 90,
                    static_cast<std::uint8_t>((x + y) % 3 ? 255 : 120)});
  t->set_pixel(0, 0, {});
  t->set_pixel(1, 0, {255, 255, 255, 1});
  t->set_pixel(5, h - 1, {40, 50, 60, 0});
  t->apply();
  return t;
}

std::vector<Color32> Pixels(const Texture& t) {
  return {t.data(), t.data() + static_cast<size_t>(t.width()) * t.height()};
}

std::unique_ptr<eng::SdlRenderer> Renderer() {
  auto r = eng::SdlRenderer::create_in_memory(64, 48);
  EXPECT_TRUE(r);
  return r;
}

// A picture that only shows keeps no copy of its own once the renderer has it, and gets every
// pixel back exactly the first time something reads it, keeping them from then on.
TEST(HeldPixels, APictureThatOnlyShowsIsHeldOnceAndReadBackExactly) {
  auto r = Renderer();
  auto t = Picture(32, 24);
  auto twin = Picture(32, 24);
  t->renderer_may_hold = true;
  r->upload(*t);
  ASSERT_TRUE(t->held_by_renderer());
  EXPECT_EQ(Pixels(*t), Pixels(*twin));
  EXPECT_FALSE(t->held_by_renderer()) << "read once: a painter's source keeps its pixels";
  t->apply();
  r->upload(*t);
  EXPECT_FALSE(t->held_by_renderer());
}

TEST(HeldPixels, APictureNotMarkedKeepsItsPixels) {
  auto r = Renderer();
  auto t = Picture(32, 24);
  r->upload(*t);
  EXPECT_FALSE(t->held_by_renderer()) << "a painted layer is written again";
}

// The unpainted white of a painter's layer is drawn as nothing: a picture full of it cannot be
// read back from the renderer's copy, so it keeps its own.
TEST(HeldPixels, APictureMostlyDrawnAsNothingKeepsItsPixels) {
  auto r = Renderer();
  auto t = std::make_shared<Texture>(32, 24, Color32{255, 255, 255, 1});
  t->renderer_may_hold = true;
  r->upload(*t);
  EXPECT_FALSE(t->held_by_renderer());
}

// A background's edge rows are read one at a time: the rest stays with the renderer.
TEST(HeldPixels, RowsAreCopiedWithoutTakingThePicturesBack) {
  auto r = Renderer();
  auto t = Picture(32, 24);
  auto twin = Picture(32, 24);
  t->renderer_may_hold = true;
  r->upload(*t);
  for (int y : {0, 11, 23}) {
    std::vector<Color32> row(32);
    t->copy_rows(y, y + 1, row.data());
    EXPECT_EQ(row, std::vector<Color32>(twin->row(y), twin->row(y) + 32)) << "row " << y;
  }
  EXPECT_TRUE(t->held_by_renderer());
}

// A renderer that goes (the memory target at another size, or the window's renderer at the
// end) gives every picture it held alone its pixels back first.
TEST(HeldPixels, ARendererGivesBackWhatItHeldBeforeItGoes) {
  auto twin = Picture(32, 24);
  for (const bool resized : {true, false}) {
    auto r = Renderer();
    auto t = Picture(32, 24);
    t->renderer_may_hold = true;
    r->upload(*t);
    ASSERT_TRUE(t->held_by_renderer());
    if (resized) {
      r->draw(eng::DrawList{}, 80, 60);
    } else {
      r.reset();
    }
    EXPECT_FALSE(t->held_by_renderer());
    EXPECT_EQ(Pixels(*t), Pixels(*twin)) << (resized ? "resized" : "destroyed");
  }
}

}  // namespace
