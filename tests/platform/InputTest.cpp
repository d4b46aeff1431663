#include <gtest/gtest.h>

#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Focus.h"
#include "platform/Graphic.h"
#include "support/TestEngine.h"

using namespace eng;
using namespace testing_support;

namespace {

struct Taps : ::testing::Test {
  // Declared before the engine, which takes its options from it, so the directory also outlives
  // the engine.
  TempDir dir;
  Engine e{options_in(dir)};
  std::vector<std::string> clicks;
  Object* canvas = nullptr;

  Button& button(Object& parent, const std::string& name, Vec2 pos, Vec2 size) {
    Object& o = parent.add_child(name);
    o.rect().size_delta = size;
    o.set_local_position({pos.x, pos.y, 0});
    o.add<Image>();
    auto& b = o.add<Button>();
    // The name is captured by copy because the parameter is a reference that may be gone by the
    // time a click arrives.
    b.add_listener([this, name] { clicks.push_back(name); });
    return b;
  }

  void SetUp() override {
    e.add_scene({"T",
                 [this](Engine& en) {
                   en.create_object("Main Camera").add<Camera>();
                   Object& c = en.create_object("Canvas");
                   canvas = &c;
                   c.add<Canvas>();
                   c.add<InputReceiver>();
                   button(c, "Under", {0, 0}, {400, 400});
                   button(c, "Over", {100, 0}, {200, 200});  // later sibling: drawn on top
                   // A picture without a handler passes the press to its button.
                   Button& withIcon = button(c, "WithIcon", {0, -500}, {200, 100});
                   Object& icon = withIcon.object().add_child("Icon");
                   icon.rect().size_delta = {50, 50};
                   icon.add<Image>();
                 },
                 {}});
    e.start_scene(0);
    e.step(1.0 / 60);
  }
  // The name must belong to an active object: find gives null for others, and the result is
  // dereferenced here.
  Vec2 at(const char* name) { return centre_of(e, *e.find(name)); }
};

}  // namespace

TEST_F(Taps, TheTopmostTargetGetsTheClick) {
  tap(e, at("Over"));
  // 150 to the left of Under's centre is clear of Over, so Under is the topmost target there.
  tap(e, {at("Under").x - 150, at("Under").y});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Over", "Under"}));
}

TEST_F(Taps, APressOnAChildPictureReachesItsButton) {
  tap(e, at("Icon"));
  EXPECT_EQ(clicks, std::vector<std::string>{"WithIcon"});
}

TEST_F(Taps, ASwitchedOffInputReceiverOrADisabledButtonIgnoresThePointer) {
  canvas->get<InputReceiver>()->set_enabled(false);
  tap(e, at("Over"));
  EXPECT_TRUE(clicks.empty());
  canvas->get<InputReceiver>()->set_enabled(true);
  e.find("Over")->get<Button>()->set_interactable(false);
  tap(e, at("Over"));
  EXPECT_TRUE(clicks.empty()) << "a disabled button on top still catches the pointer";
  e.find("Over")->get<Button>()->set_interactable(true);
  // Exactly one entry also shows that the two ignored taps were dropped and not delivered late.
  tap(e, at("Over"));
  EXPECT_EQ(clicks, std::vector<std::string>{"Over"});
}

TEST_F(Taps, ReleasingElsewhereIsNoClickAndThePointerStateIsPolled) {
  e.pointer_move(at("Over"));
  e.pointer_down(at("Over"));
  e.step(1.0 / 60);
  EXPECT_TRUE(e.pointer_went_down());
  EXPECT_TRUE(e.pointer_held());
  // pointer_up takes no position, so the move beforehand decides where the release lands.
  e.pointer_move({5, 5});
  e.pointer_up();
  e.step(1.0 / 60);
  EXPECT_TRUE(e.pointer_went_up());
  EXPECT_FALSE(e.pointer_held());
  EXPECT_TRUE(clicks.empty());
  e.step(1.0 / 60);
  EXPECT_FALSE(e.pointer_went_up()) << "edges last one frame";
}

TEST_F(Taps, APressAndReleaseQueuedTogetherClickAndLeaveNothingHeld) {
  // A quick click: both arrive before the frame. The press is held for that frame, the
  // release follows at the next, and the button fires.
  e.pointer_move(at("Over"));
  e.pointer_down(at("Over"));
  e.pointer_up();
  e.pointer_move(at("Icon"));
  e.pointer_down(at("Icon"));
  e.pointer_up();
  struct Frame {
    bool down, held, up;
    std::vector<std::string> clicks;
  };
  // Expected state after each step, with clicks accumulating. In the second frame all three flags
  // are true, because Over's release and the press on Icon land together. Icon's own release waits
  // for the third, and the fourth is idle.
  const Frame frames[] = {{true, true, false, {}},
                          {true, true, true, {"Over"}},
                          {false, false, true, {"Over", "WithIcon"}},
                          {false, false, false, {"Over", "WithIcon"}}};
  for (const Frame& f : frames) {
    e.step(1.0 / 60);
    EXPECT_EQ(e.pointer_went_down(), f.down);
    EXPECT_EQ(e.pointer_held(), f.held);
    EXPECT_EQ(e.pointer_went_up(), f.up);
    EXPECT_EQ(clicks, f.clicks);
  }
}

TEST_F(Taps, TheBackKeyIsSeenInTheNextFrameOnly) {
  e.back_key();
  // The key is only queued so far; the step below makes it visible.
  EXPECT_FALSE(e.back_pressed());
  e.step(1.0 / 60);
  EXPECT_TRUE(e.back_pressed());
  e.step(1.0 / 60);
  EXPECT_FALSE(e.back_pressed());
}

TEST(Camera, WorldAndScreenMapBothWays) {
  TempDir dir;
  auto o = options_in(dir);
  o.screen = {1080, 1920};
  Engine e(o);
  Camera* cam = nullptr;
  e.add_scene({"T",
               [&](Engine& en) {
                 Object& c = en.create_object("Main Camera");
                 c.set_local_position({1, 2, -10});
                 cam = &c.add<Camera>();
               },
               {}});
  e.start_scene(0);
  EXPECT_FLOAT_EQ(cam->aspect(), 0.5625f);
  // The camera stands at x 1, y 2, so that point lands mid-screen: 1080 / 2 and 1920 / 2.
  const Vec2 centre = cam->world_to_screen({1, 2, 0});
  EXPECT_FLOAT_EQ(centre.x, 540);
  EXPECT_FLOAT_EQ(centre.y, 960);
  const Vec2 top = cam->world_to_screen({1, 7, 0});  // orthographic size 5: top edge
  EXPECT_FLOAT_EQ(top.y, 1920);
  const Vec3 back = cam->screen_to_world({0, 0});
  // Half the view is 5 high and 5 * 0.5625 = 2.8125 wide, so the bottom-left corner is x 1 -
  // 2.8125 = -1.8125, y 2 - 5 = -3.
  EXPECT_NEAR(back.x, 1 - 5 * 0.5625f, 1e-4);
  EXPECT_NEAR(back.y, -3, 1e-4);
}

// A fitted view: the world rectangle of the view's shape stays whole on the screen, its part
// above the overhang standing on the inset's line, as large as fits and centred side to side;
// the mapping both ways, the drawing of a world object and the pointer's hit agree with it; a
// capture still takes the plain view.
TEST(Camera, AFittedViewStandsAboveTheInsetAndACaptureTakesThePlainView) {
  struct Case {
    Vec2 screen;
    float inset, overhang;
    Rect expected;  // the view's world rectangle on the screen, origin lower-left
  };
  // The view: 2 * 5 high and 9 : 16 of that wide, around (1, 2).
  const Case cases[] = {
      {{1080, 1920}, 0, 0, {0, 0, 1080, 1920}},            // the view's own shape fills the screen
      {{1080, 1920}, 160, 0, {45.f, 160, 990, 1760}},      // above a strip: as high as the rest
      {{1080, 1920}, 600, 0.25f, {45.f, 160, 990, 1760}},  // its lowest quarter over the inset
      {{400, 933}, 0, 0, {0, 0, 400, 711.11f}},            // narrow (9 : 21): as wide as the screen
      {{400, 933}, 66, 0, {0, 66, 400, 711.11f}},          // standing on the strip
      {{400, 933}, 200, 0.25f, {0, 22.22f, 400, 711.11f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.screen.x) + " x " + std::to_string(c.screen.y) + ", inset " +
                 std::to_string(c.inset) + ", overhang " + std::to_string(c.overhang));
    TempDir dir;
    auto o = options_in(dir);
    o.screen = c.screen;
    Engine e(o);
    Camera* cam = nullptr;
    Object* square = nullptr;
    e.add_scene({"T",
                 [&](Engine& en) {
                   Object& co = en.create_object("Main Camera");
                   co.set_local_position({1, 2, -10});
                   cam = &co.add<Camera>();
                   cam->fit_aspect = 0.5625f;
                   cam->bottom_inset = c.inset;
                   cam->overhang = c.overhang;
                   Object& w = en.create_object("World");
                   w.add<Canvas>().mode = Canvas::Mode::World;
                   w.add<InputReceiver>();
                   // The view's lower-left quarter, as a picture in the world.
                   square = &w.add_child("Quarter");
                   square->rect().pivot = {0, 0};
                   square->rect().size_delta = {0.5625f * 5, 5};
                   square->set_local_position({1 - 0.5625f * 5, -3, 0});
                   square->add<Image>();
                 },
                 {}});
    e.start_scene(0);
    const Vec2 low = cam->world_to_screen({1 - 0.5625f * 5, -3, 0});
    const Vec2 high = cam->world_to_screen({1 + 0.5625f * 5, 7, 0});
    EXPECT_NEAR(low.x, c.expected.x, 0.02f);
    EXPECT_NEAR(low.y, c.expected.y, 0.02f);
    EXPECT_NEAR(high.x - low.x, c.expected.w, 0.02f);
    EXPECT_NEAR(high.y - low.y, c.expected.h, 0.02f);
    EXPECT_NEAR(cam->pixels_per_unit(), c.expected.h / 10, 2e-3f);
    const Vec3 back = cam->screen_to_world({123, 456});
    const Vec2 again = cam->world_to_screen(back);
    EXPECT_NEAR(again.x, 123, 1e-3f);
    EXPECT_NEAR(again.y, 456, 1e-3f);

    // Drawn where the camera says (pixels from the top-left), and hit there.
    const Rect drawn = e.object_to_pixels(*square).bounds(square->local_rect());
    EXPECT_NEAR(drawn.x, c.expected.x, 0.02f);
    EXPECT_NEAR(drawn.y + drawn.h, c.screen.y - c.expected.y, 0.02f);
    EXPECT_NEAR(drawn.w, c.expected.w / 2, 0.02f);
    const Vec2 inside = cam->world_to_screen({1 - 0.5625f * 5 + 0.1f, -2.9f, 0});
    EXPECT_TRUE(e.hit_test(inside));
    const Vec2 outside = cam->world_to_screen({1 - 0.5625f * 5 - 0.1f, -2.9f, 0});
    EXPECT_FALSE(e.hit_test(outside));

    // The capture: the view's height is the target's, centred.
    const Affine plain = cam->world_to_pixels({600, 960});
    const Vec2 corner = plain.apply({1 - 0.5625f * 5, -3});
    EXPECT_NEAR(corner.x, 300 - 0.5625f * 5 * 96, 1e-3f);
    EXPECT_NEAR(corner.y, 960, 1e-3f);
  }
}

namespace {

// Lifts on a press and follows the pointer; a put-back takes it home.
class Carried : public Component {
 public:
  std::vector<std::string> heard;
  unsigned pointer_events() const override { return kPointerDown | kPointerUp | kPointerCarry; }
  void pointer_down(PointerEvent&) override { heard.push_back("down"); }
  void pointer_up(PointerEvent&) override { heard.push_back("up"); }
  void put_back(PointerEvent&) override { heard.push_back("put back"); }
};

}  // namespace

// A cancel ends the press without a click: the lifted item hears put_back (and its press its
// release), the pointer is let go where it went down, and the next press starts afresh.
TEST_F(Taps, ACancelPutsTheLiftedItemBackWithoutAClick) {
  Object& item = canvas->add_child("Item");
  item.rect().size_delta = {100, 100};
  item.set_local_position({0, 450, 0});
  item.add<Image>();
  auto& carried = item.add<Carried>();
  e.step(1.0 / 60);
  const Vec2 from = at("Item");
  e.pointer_move(from);
  e.pointer_down(from);
  e.step(1.0 / 60);
  e.pointer_move({from.x + 40, from.y + 40});
  e.step(1.0 / 60);
  EXPECT_TRUE(e.pointer_held());
  EXPECT_FALSE(e.carrying()) << "a mouse's drag is no carry";
  e.pointer_up();
  e.step(1.0 / 60);
  EXPECT_EQ(clicks, std::vector<std::string>{});
  carried.heard.clear();

  // Lifted with the keys: the focus ring's Enter, then the back key's put-back.
  e.key_down(keys::Down);
  e.step(1.0 / 60);
  e.key_up(keys::Down);
  for (int i = 0; i < 4 && !(e.focus().focused() && e.focus().focused()->name() == "Item"); ++i) {
    e.key_down(keys::Up);
    e.step(1.0 / 60);
    e.key_up(keys::Left);
  }
  ASSERT_TRUE(e.focus().focused());
  ASSERT_EQ(e.focus().focused()->name(), "Item");
  e.key_down(keys::Enter);
  e.step(1.0 / 60);
  e.key_up(keys::Enter);
  ASSERT_TRUE(e.carrying());
  e.key_down(keys::Right);
  for (int i = 0; i < 10; ++i) e.step(1.0 / 60);
  e.key_up(keys::Right);
  EXPECT_GT(e.pointer_position().x, from.x + 5);
  e.put_back();
  e.step(1.0 / 60);
  EXPECT_FALSE(e.carrying());
  EXPECT_FALSE(e.pointer_held());
  EXPECT_TRUE(e.pointer_went_up());
  EXPECT_EQ(e.pointer_position(), from);
  EXPECT_EQ(carried.heard, (std::vector<std::string>{"down", "put back", "up"}));
  EXPECT_EQ(clicks, std::vector<std::string>{}) << "a put-back clicks nothing";
}

// The pad's buttons reach the game as the keyboard's do: A as Enter, Y as Undo, B as the back key.
TEST(Pad, ItsButtonsAreTheKeysTheyStandFor) {
  TempDir dir;
  Engine e{options_in(dir)};
  e.add_scene({"T", [](Engine& en) { en.create_object("Main Camera").add<Camera>(); }, {}});
  e.start_scene(0);
  struct Case {
    PadButton button;
    int key;
  };
  for (const Case& c :
       {Case{PadButton::A, keys::Enter}, Case{PadButton::X, keys::Space}, Case{PadButton::Y, keys::Undo},
        Case{PadButton::Up, keys::Up}, Case{PadButton::Left, keys::Left}, Case{PadButton::Shoulder, keys::LeftShift}}) {
    e.pad_button(c.button, true);
    e.step(1.0 / 60);
    EXPECT_TRUE(e.key_pressed(c.key)) << c.key;
    EXPECT_TRUE(e.key_held(c.key)) << c.key;
    e.pad_button(c.button, false);
    e.step(1.0 / 60);
    EXPECT_FALSE(e.key_held(c.key)) << c.key;
  }
  e.pad_button(PadButton::B, true);
  e.step(1.0 / 60);
  EXPECT_TRUE(e.back_pressed());
  e.pad_button(PadButton::B, false);
}
