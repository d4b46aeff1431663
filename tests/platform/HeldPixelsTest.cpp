#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/Png.h"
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

// A painter's layer as its file holds it: unpainted white all over, a painted patch with a
// transparent hole, the odd pixel drawn as nothing that is neither, and a stroke's trail over a
// transparent part of its item.
std::shared_ptr<Texture> PaintedLayer(int w, int h) {
  auto t = std::make_shared<Texture>(w, h, Color32{255, 255, 255, 1});
  for (int y = h / 3; y < h / 2; ++y)
    for (int x = w / 2; x < w / 2 + w / 5; ++x)
      t->set_pixel(x, y,
                   {static_cast<std::uint8_t>(x * 9), static_cast<std::uint8_t>(y * 4), 70,
                    static_cast<std::uint8_t>(x % 4 ? 255 : 90)});
  t->set_pixel(w / 2 + 2, h / 3 + 1, {});
  t->set_pixel(3, 2, {10, 20, 30, 1});
  t->set_pixel(w - 1, h - 1, {40, 50, 60, 0});
  for (int x = 5; x < w / 3; ++x) t->set_pixel(x, h - 4, {0, 0, 0, 0});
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

// The unpainted white of a painter's layer is drawn as nothing: the renderer keeps it aside as
// runs of one value, so a layer full of it is held once too and comes back exactly.
TEST(HeldPixels, APaintedLayerIsHeldOnceAndReadBackExactly) {
  auto r = Renderer();
  auto t = PaintedLayer(40, 30);
  auto twin = PaintedLayer(40, 30);
  t->renderer_may_hold = true;
  r->upload(*t);
  ASSERT_TRUE(t->held_by_renderer());
  EXPECT_EQ(Pixels(*t), Pixels(*twin));
}

// Saving a painted layer that only showed writes the file from the renderer's copy, byte for
// byte the file its own pixels give, and leaves it held.
TEST(HeldPixels, AHeldPictureIsWrittenWithoutBeingTakenBack) {
  auto r = Renderer();
  auto t = PaintedLayer(40, 30);
  auto twin = PaintedLayer(40, 30);
  t->renderer_may_hold = true;
  r->upload(*t);
  ASSERT_TRUE(t->held_by_renderer());
  EXPECT_TRUE(eng::encode_png(*t) == eng::encode_png(*twin));
  EXPECT_TRUE(t->held_by_renderer());
}

// Pixels drawn as nothing that change from one to the next make a run each: a picture with too
// many of them keeps its own pixels.
TEST(HeldPixels, APictureWithTooManyOddPixelsKeepsItsPixels) {
  auto r = Renderer();
  auto t = std::make_shared<Texture>(32, 24);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 32; ++x) t->set_pixel(x, y, {static_cast<std::uint8_t>(x + y), 255, 255, 1});
  t->apply();
  t->renderer_may_hold = true;
  r->upload(*t);
  EXPECT_FALSE(t->held_by_renderer());
}

// A picture that shows little of itself (a face on a whole-frame layer) is kept by the renderer
// as the box of what shows: drawn in every way a scene draws, at its size, scaled, mirrored,
// point-filtered, turned, highlighted, tinted and into a capture, it gives the pixels its whole
// twin gives, and comes back exactly afterwards.
TEST(HeldPixels, APictureKeptAsItsBoxDrawsAsTheWholeOneDoes) {
  struct Draw {
    const char* what;
    float x, y, w, h;  // target pixels, top-left corner
    bool mirrored = false, point = false;
    float turn = 0;  // radians
    eng::Material material = eng::Material::None;
    Color32 tint{255, 255, 255, 255};
  };
  const std::vector<Draw> draws = {
      {"as it is", 10, 7, 120, 90},
      {"smaller", 10, 7, 40, 30},
      {"larger, past the edges", -90, -60, 360, 270},
      {"mirrored, smaller", 20, 10, 60, 45, true},
      {"point-filtered, larger", -20, -10, 240, 180, false, true},
      {"turned", 20, 10, 120, 90, false, false, 0.4f},
      {"highlighted", 10, 7, 120, 90, false, false, 0, eng::Material::Highlight},
      {"tinted", 10, 7, 120, 90, false, false, 0, eng::Material::None, {200, 150, 255, 180}},
  };
  for (const Draw& d : draws) {
    auto twin = PaintedLayer(120, 90);
    auto boxed = PaintedLayer(120, 90);
    boxed->renderer_may_hold = true;
    twin->point_filter = boxed->point_filter = d.point;
    const auto frame = [&](Texture& picture, bool capture) {
      auto r = eng::SdlRenderer::create_in_memory(160, 120);
      eng::DrawList list;
      list.clear = {30, 60, 90, 255};
      eng::DrawItem item;
      item.texture = &picture;
      const float cx = d.x + d.w / 2, cy = d.y + d.h / 2, c = std::cos(d.turn), s = std::sin(d.turn);
      const float u0 = d.mirrored ? 1.f : 0.f, u1 = 1 - u0;
      const float corner[4][4] = {{-1, 1, u0, 0}, {1, 1, u1, 0}, {1, -1, u1, 1}, {-1, -1, u0, 1}};
      for (int i = 0; i < 4; ++i) {
        const float px = corner[i][0] * d.w / 2, py = corner[i][1] * d.h / 2;
        item.v[i] = {cx + px * c - py * s, cy + px * s + py * c, corner[i][2], corner[i][3]};
      }
      item.color = d.tint;
      item.material = d.material;
      list.items.push_back(item);
      if (capture) return r->draw_to_texture(list, 160, 120);
      r->draw(list, 160, 120);
      EXPECT_EQ(picture.held_by_renderer(), &picture == boxed.get()) << d.what;
      return r->read_frame();
    };
    for (const bool capture : {false, true}) {
      auto want = frame(*twin, capture), got = frame(*boxed, capture);
      ASSERT_TRUE(want && got);
      EXPECT_TRUE(Pixels(*got) == Pixels(*want)) << d.what << (capture ? ", captured" : "");
    }
    EXPECT_TRUE(Pixels(*boxed) == Pixels(*twin)) << d.what << ": read back";
  }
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
