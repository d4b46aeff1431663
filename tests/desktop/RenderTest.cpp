// Pictures the engine draws through SDL's software renderer in memory: sprite transforms,
// immediate-mode quads and captures of the main camera.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "desktop/SceneKit.h"
#include "platform/Mask.h"
#include "platform/headless/Headless.h"

namespace {

using namespace eng;

const Color kBackground{0.1f, 0.1f, 0.1f, 1};
const Color32 kRed{220, 20, 20, 255}, kBlue{20, 40, 220, 255}, kWhite{255, 255, 255, 255};

// 64 x 32, red on its left half and blue on its right: tells a mirror or a turn apart.
std::shared_ptr<Texture> halves() {
  auto t = std::make_shared<Texture>(64, 32, kRed);
  for (int y = 0; y < 32; ++y)
    for (int x = 32; x < 64; ++x) t->set_pixel(x, y, kBlue);
  t->point_filter = true;
  return t;
}

class Rendered : public ::testing::Test {
 protected:
  Rendered() : engine(kit::options_in(dir)), headless(engine) {}
  ~Rendered() override { engine.shutdown(); }
  // Builds the scene from `fn`, runs a frame and draws it (row 0 of the result at the bottom).
  template <class Fn>
  void show(Fn fn) {
    engine.add_scene({"Scene", fn, {}});
    engine.start_scene(engine.scene_count() - 1);
    engine.step(1.0 / 60);
    redraw();
  }
  void redraw() {
    std::string error;
    frame = headless.read_frame(&error);
    ASSERT_TRUE(frame) << error;
  }
  Color32 at(Vec2 p) const { return frame->pixel(static_cast<int>(p.x), static_cast<int>(p.y)); }

  kit::TempDir dir;
  Engine engine;
  Headless headless;
  std::unique_ptr<Texture> frame;
};

// Where the maths puts the two halves of the picture. Offsets are screen pixels (y up) from the
// object's pixel position; the camera shows 128 pixels per world unit, canvas pixels are 1:1.
struct Pose {
  const char* name;
  bool on_canvas;
  Vec2 scale;
  float degrees;
  Vec2 red, blue, empty;  // a point inside each half, and one just outside the picture
};

class SpritePoses : public Rendered, public ::testing::WithParamInterface<Pose> {};

TEST_P(SpritePoses, HalvesLandWhereTheTransformPutsThem) {
  const Pose& p = GetParam();
  Vec2 origin;
  show([&](Engine& e) {
    kit::main_camera(e, kBackground);
    Object* o = nullptr;
    if (p.on_canvas) {
      Object& canvas = e.create_object("Canvas");
      canvas.add<Canvas>();
      o = &canvas.add_child("Picture");
      o->rect().size_delta = {64, 32};
      o->set_local_position({-100, -300, 0});
      o->add<Image>().sprite = Sprite::whole(halves(), {32, 16});
      origin = {360 - 100, 640 - 300};
    } else {
      o = &kit::world_sprite(e, "Picture", halves(), {1, 2, 0}).object();
      origin = {360 + 128, 640 + 256};
    }
    o->set_local_scale({p.scale.x, p.scale.y, 1});
    o->set_local_rotation(p.degrees);
  });
  EXPECT_EQ(at(origin + p.red), kRed);
  EXPECT_EQ(at(origin + p.blue), kBlue);
  EXPECT_EQ(at(origin + p.empty), kit::to32(kBackground));
}

INSTANTIATE_TEST_SUITE_P(
    Poses, SpritePoses,
    ::testing::Values(Pose{"Upright", false, {1, 1}, 0, {-16, 0}, {16, 0}, {0, 20}},
                      Pose{"Mirrored", false, {-1, 1}, 0, {16, 0}, {-16, 0}, {0, 20}},
                      Pose{"Upside", false, {1, -1}, 0, {-16, 8}, {16, -8}, {36, 0}},
                      Pose{"TurnedQuarter", false, {1, 1}, 90, {0, -16}, {0, 16}, {-20, 0}},
                      Pose{"MirroredAndTurned", false, {-1, 1}, 90, {0, 16}, {0, -16}, {20, 0}},
                      // 30 degrees at twice the size: the half centres at +-(27.7, 16); (10, 17.3) before the
                      // turn is past the top edge.
                      Pose{"TurnedAndScaled", false, {2, 2}, 30, {-27.7f, -16}, {27.7f, 16}, {0, 40}},
                      // Forty times the size, as a camera zoomed onto it: far past every edge of the
                      // screen, each half reaching its edge of the screen (x 0 and 719) and above it.
                      Pose{"Magnified", false, {40, 40}, 0, {-486, 380}, {229, 380}, {0, -700}},
                      Pose{"MagnifiedMirrored", false, {-40, 40}, 0, {229, 380}, {-486, 380}, {0, -700}},
                      Pose{"MagnifiedUpside", false, {40, -40}, 0, {-486, 380}, {229, 380}, {0, -700}},
                      Pose{"CanvasMirrored", true, {-1, 1}, 0, {16, 0}, {-16, 0}, {0, 20}},
                      Pose{"CanvasTurned", true, {1, 1}, -90, {0, 16}, {0, -16}, {20, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// A picture that shows only in a small square, copied at its own size (trimmed to what
// shows): the square lands where the transform puts it, mirrored or not, and nothing else
// of the picture touches the screen.
TEST_F(Rendered, APictureTrimmedToWhatShowsLandsWhereItsWholeWould) {
  for (float mirror : {1.f, -1.f}) {
    SCOPED_TRACE(mirror < 0 ? "mirrored" : "upright");
    auto t = std::make_shared<Texture>(64, 32, Color32{255, 255, 255, 1});
    for (int y = 20; y < 28; ++y)
      for (int x = 44; x < 52; ++x) t->set_pixel(x, y, kBlue);
    show([&](Engine& e) {
      kit::main_camera(e, kBackground);
      kit::world_sprite(e, "Picture", t, {1, 2, 0}).object().set_local_scale({mirror, 1, 1});
    });
    // The picture's centre at (488, 896); the square 12 to 20 pixels right of it (left when
    // mirrored) and 4 to 12 above.
    const float x = 488 + mirror * 16, y = 896 + 8;
    EXPECT_EQ(at({x, y}), kBlue);
    EXPECT_EQ(at({488 - mirror * 16, y}), kit::to32(kBackground)) << "the other side stays bare";
  }
}

// The painter's unpainted white (alpha 1) between painted pixels leaves what is under it as it
// is, at any size and turn: blended, it would darken it by a step or two.
TEST_F(Rendered, UnpaintedPixelsInsideWhatShowsLeaveWhatIsUnderThem) {
  const Color32 under = kit::to32(kBackground);
  for (float scale : {1.f, 2.5f, -1.f}) {
    for (float degrees : {0.f, 30.f}) {
      SCOPED_TRACE("scale " + std::to_string(scale) + ", turned " + std::to_string(degrees));
      auto t = std::make_shared<Texture>(64, 32, Color32{255, 255, 255, 1});
      t->set_pixel(0, 0, kBlue);
      t->set_pixel(63, 31, kBlue);
      show([&](Engine& e) {
        kit::main_camera(e, kBackground);
        Object& o = kit::world_sprite(e, "Picture", t, {1, 2, 0}).object();
        o.set_local_scale({scale, std::abs(scale), 1});
        o.set_local_rotation(degrees);
      });
      for (Vec2 d : {Vec2{0, 0}, Vec2{-10, 5}, Vec2{12, -6}}) EXPECT_EQ(at(Vec2{488, 896} + d), under);
    }
  }
}

// A scaled picture is drawn from a stretch kept between frames: a change to the picture, or
// another size, shows at the next frame, never the stretch of before.
TEST_F(Rendered, AScaledPictureShowsEveryChangeAndEverySize) {
  auto t = std::make_shared<Texture>(64, 32, kRed);
  Image* img = nullptr;
  show([&](Engine& e) {
    kit::main_camera(e, kBackground);
    img = &kit::world_sprite(e, "Picture", t, {1, 2, 0});
    img->object().set_local_scale({2.5f, 2.5f, 1});
  });
  const Vec2 middle{488, 896};
  redraw();  // the same size a second time: drawn from the kept stretch
  EXPECT_EQ(at(middle), kRed);
  t->fill(kBlue);
  t->apply();
  engine.step(1.0 / 60);
  redraw();
  EXPECT_EQ(at(middle), kBlue) << "the changed picture";
  EXPECT_EQ(at(middle + Vec2{75, 0}), kBlue) << "inside at 2.5 times";
  redraw();
  img->object().set_local_scale({1.5f, 1.5f, 1});
  engine.step(1.0 / 60);
  redraw();
  redraw();
  EXPECT_EQ(at(middle + Vec2{75, 0}), kit::to32(kBackground)) << "outside at 1.5 times";
  EXPECT_EQ(at(middle + Vec2{40, 0}), kBlue);
}

// A mask's edge at a fraction of a pixel cuts a picture without moving or resizing what is
// left: inside the mask every pixel is the one the picture shows whole, at its own size and
// scaled, in the frame a sliding page stops at a fraction too; outside nothing of it shows.
TEST_F(Rendered, AMaskedPictureShowsExactlyThePixelsItShowsWhole) {
  auto t = std::make_shared<Texture>(60, 90);
  for (int y = 0; y < 90; ++y)
    for (int x = 0; x < 60; ++x)
      t->set_pixel(x, y, {static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 2),
                          static_cast<std::uint8_t>((x * y) % 251), 255});
  for (const Vec2 size : {Vec2{60, 90}, Vec2{97, 131}}) {
    SCOPED_TRACE(testing::Message() << "drawn at " << size.x << " x " << size.y);
    // The viewport from the screen's left edge to 0.3 of a pixel past two fifths of the
    // picture, which is centred at x 372: drawn first without its mask, then with it.
    const float edge = 372 - size.x / 2 + size.x * 0.4f + 0.3f;
    Object* viewport = nullptr;
    show([&](Engine& e) {
      kit::main_camera(e, kBackground);
      Object& canvas = e.create_object("Canvas");
      canvas.add<Canvas>();
      viewport = &canvas.add_child("Viewport");
      viewport->rect().size_delta = {edge, 1000};
      viewport->set_local_position({edge / 2 - 360, 0, 0});
      Object& o = viewport->add_child("Picture");
      o.rect().size_delta = size;
      o.set_local_position({372 - edge / 2, 40, 0});
      o.add<Image>().sprite = Sprite::whole(t, {30, 45});
    });
    const std::unique_ptr<Texture> whole = std::move(frame);
    viewport->add<Mask>();
    engine.step(1.0 / 60);
    redraw();
    int differ = 0, leaks = 0;
    for (int y = 0; y < 1280; ++y)
      for (int x = 0; x < 720; ++x) {
        const bool inside = x + 0.5f < edge;
        if (inside && frame->pixel(x, y) != whole->pixel(x, y)) ++differ;
        if (!inside && frame->pixel(x, y) != kit::to32(kBackground)) ++leaks;
      }
    EXPECT_EQ(differ, 0) << "pixels inside the mask changed";
    EXPECT_EQ(leaks, 0) << "pixels outside the mask drawn";
  }
}

// Puts a quad on the screen every frame while enabled, like the bar behind a banner.
class ScreenBar : public Component {
 public:
  std::shared_ptr<Texture> texture;
  Color color{1, 1, 1, 1};
  void every_frame() override { engine().draw_on_screen({100, 200, 60, 40}, texture, color); }
};

TEST_F(Rendered, ImmediateQuadsGoOverEverythingForTheirFrameOnly) {
  ScreenBar* textured = nullptr;
  ScreenBar* plain = nullptr;
  show([&](Engine& e) {
    kit::main_camera(e, kBackground);
    Object& canvas = e.create_object("Canvas");
    canvas.add<Canvas>();
    Object& panel = canvas.add_child("Panel");
    panel.rect().anchor_min = {0, 0};
    panel.rect().anchor_max = {1, 1};
    panel.rect().size_delta = {0, 0};
    panel.add<Image>().color = {1, 1, 1, 1};
    // Bottom half red, top half blue: the quad shows the picture the right way up.
    auto tex = std::make_shared<Texture>(4, 4, kRed);
    for (int x = 0; x < 4; ++x) tex->set_pixel(x, 2, kBlue), tex->set_pixel(x, 3, kBlue);
    tex->point_filter = true;
    textured = &e.create_object("Textured").add<ScreenBar>();
    textured->texture = tex;
    plain = &e.create_object("Plain").add<ScreenBar>();
    plain->color = {0, 0, 0, 0.5f};
    plain->set_enabled(false);
  });
  EXPECT_EQ(at({130, 205}), kRed);
  EXPECT_EQ(at({130, 235}), kBlue);
  EXPECT_EQ(at({90, 220}), kWhite) << "outside the rectangle";

  textured->set_enabled(false);
  plain->set_enabled(true);
  engine.step(1.0 / 60);
  redraw();
  const Color32 grey = at({130, 220});
  EXPECT_NEAR(grey.r, 128, 2) << "half-transparent black over the white panel";
  EXPECT_EQ(grey.r, grey.b);

  plain->set_enabled(false);
  engine.step(1.0 / 60);
  redraw();
  EXPECT_EQ(at({130, 220}), kWhite) << "a quad lasts one frame";
}

TEST_F(Rendered, CaptureOfTheCameraInto600x960) {
  show([&](Engine& e) {
    auto& cam = kit::main_camera(e, kBackground);
    cam.object().set_local_position({0.5f, -1, -10});
    kit::world_sprite(e, "Red", kit::solid(128, 128, kRed), {2, 1, 0});       // one unit square
    kit::world_sprite(e, "Blue", kit::solid(64, 64, kBlue), {-1.5f, -3, 0});  // half a unit
    // The interface and immediate quads belong to the screen, not to the camera's picture.
    Object& canvas = e.create_object("Canvas");
    canvas.add<Canvas>();
    Object& panel = canvas.add_child("Panel");
    panel.rect().size_delta = {720, 1280};
    panel.add<Image>().color = {1, 1, 1, 1};
    e.create_object("Bar").add<ScreenBar>();
  });
  auto shot = engine.capture_camera(600, 960);
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->width(), 600);
  ASSERT_EQ(shot->height(), 960);
  // 96 pixels per unit around the camera at (0.5, -1): red centred at (444, 672), blue at (108, 288).
  struct Point {
    int x, y;
    Color32 expected;
  } points[] = {
      {444, 672, kRed},
      {444 - 44, 672 + 44, kRed},
      {444 + 44, 672 - 44, kRed},
      {444 + 52, 672, kit::to32(kBackground)},
      {108, 288, kBlue},
      {108 + 20, 288 - 20, kBlue},
      {108, 288 + 28, kit::to32(kBackground)},
      {300, 480, kit::to32(kBackground)},
      {130, 220, kit::to32(kBackground)},
  };
  for (const Point& p : points) {
    const Color32 got = shot->pixel(p.x, p.y);
    EXPECT_LE(kit::distance(got, p.expected), 2) << p.x << "," << p.y;
    EXPECT_EQ(got.a, 255);
  }
}

TEST_F(Rendered, FullSizeLayersScaleIntoTheSnapshotInAnyOrientation) {
  // The photo room's full-screen pictures, shrunk to the snapshot's 96 pixels per unit.
  Object* layer = nullptr;
  show([&](Engine& e) {
    kit::main_camera(e, kBackground);
    auto tex = kit::solid(720, 1280, kBlue);
    for (int y = 0; y < 640; ++y)
      for (int x = 0; x < 720; ++x) tex->set_pixel(x, y, kRed);  // the bottom half red
    layer = &kit::world_sprite(e, "Backdrop", tex, {0, 0, 0}).object();
  });
  struct Case {
    Vec2 scale;
    float y;
    Color32 below, above;  // at 200 pixels under and over the centre of the capture
  } cases[] = {
      {{1, 1}, 0, kRed, kBlue},   {{-1, 1}, 0, kRed, kBlue},           {{1, -1}, 0, kBlue, kRed},
      {{-1, -1}, 0, kBlue, kRed}, {{0.93f, 0.93f}, 0.2f, kRed, kBlue}, {{-0.87f, -1.1f}, -0.3f, kBlue, kRed},
  };
  for (const Case& c : cases) {
    layer->set_local_scale({c.scale.x, c.scale.y, 1});
    layer->set_local_position({0, c.y, 0});
    auto shot = engine.capture_camera(600, 960);
    ASSERT_TRUE(shot);
    const int centre = 480 + static_cast<int>(c.y * 96);
    EXPECT_EQ(shot->pixel(300, centre - 200), c.below) << c.scale.x << "," << c.scale.y;
    EXPECT_EQ(shot->pixel(300, centre + 200), c.above) << c.scale.x << "," << c.scale.y;
  }
}

}  // namespace
