// The headless backend: fixed frames, a frame drawn when its pixels are read, PNG screenshots.
#include "platform/headless/Headless.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/Audio.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Graphic.h"
#include "platform/Log.h"
#include "platform/Png.h"
#include "platform/Resources.h"
#include "platform/SdlRenderer.h"
#include "support/TestEngine.h"

namespace {

using namespace eng;

// Each channel is 0 or 1, so the 8-bit values are exactly 0 or 255 and a frame's pixels can be
// compared for equality. Neighbouring frames get different colours, so a picture left over from
// the step before shows up as a mismatch.
const Color kColours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};

// Paints the whole screen a colour that changes every frame, and quits on frame `quit_at`.
class Flicker : public Component {
 public:
  // Filled in by the scene's build before the first frame runs, since every_frame() uses it
  // without a null check.
  Image* image = nullptr;
  // -1 matches no frame, as the count runs upwards: the game goes on until a test sets a frame
  // still to come.
  long long quit_at = -1;
  void every_frame() override {
    image->color = kColours[engine().frame() % 3];
    if (engine().frame() == quit_at) engine().quit();
  }
};

class HeadlessRun : public ::testing::Test {
 protected:
  // The scene is started in the constructor's body, when all members exist. Its build sets
  // `flicker`, and the member's own nullptr initialiser has already run by then, so it cannot wipe
  // the pointer.
  HeadlessRun() : engine(testing_support::options_in(dir)) {
    engine.add_scene({"Flicker",
                      [this](Engine& e) {
                        e.create_object("Main Camera").add<Camera>();
                        Object& canvas = e.create_object("Canvas");
                        canvas.add<Canvas>();
                        Object& full = canvas.add_child("Full");
                        // Anchors at opposite corners with no size added stretch the picture over
                        // the whole canvas, which lets the tests read any pixel of the screen,
                        // corners included.
                        full.rect().anchor_min = {0, 0};
                        full.rect().anchor_max = {1, 1};
                        full.rect().size_delta = {0, 0};
                        flicker = &full.add<Flicker>();
                        flicker->image = &full.add<Image>();
                      },
                      {}});
    engine.start_scene(0);
  }
  // Shuts the engine down while the headless backend is still alive; the members go only after
  // this body, in reverse order of declaration.
  ~HeadlessRun() override { engine.shutdown(); }

  // The order of these members matters: the engine takes its options from the folder, and the
  // backend takes the engine. Destruction runs the other way, so the folder outlives both.
  testing_support::TempDir dir;
  Engine engine;
  Headless headless{engine};
  Flicker* flicker = nullptr;
};

// Cuts the fraction off instead of rounding: 0.5 would give 127. For the channels of kColours, 0
// and 1, the result is exact. Alpha is fixed at 255, as a frame read back is expected to be
// opaque.
Color32 to32(Color c) {
  auto b = [](float v) { return static_cast<std::uint8_t>(v * 255); };
  return {b(c.r), b(c.g), b(c.b), 255};
}

TEST_F(HeadlessRun, StepsAreFixedSixtiethsUntilTheGameQuits) {
  for (int i = 1; i <= 6; ++i) {
    EXPECT_TRUE(headless.step());
    EXPECT_NEAR(engine.time(), i / 60.0, 1e-12);
    EXPECT_FLOAT_EQ(engine.delta_time(), 1.f / 60);
  }
  // Six steps have run, so run() has to go on from frame 6 and stop at 40. A count of 41 would
  // mean that a frame was played after the quit, and step() must refuse to play another.
  flicker->quit_at = 40;
  headless.run();
  EXPECT_EQ(engine.frame(), 40) << "run() ends with the frame that quits";
  EXPECT_FALSE(headless.step());
}

TEST_F(HeadlessRun, AFrameReadShowsTheLatestStep) {
  // These frames pick colours 1, 2, 0, 1 and 2. From 3 to 7 and from 7 to 11 several steps pass
  // with no read between them, so a frame kept from an earlier read would have the wrong colour or
  // be out of date.
  for (int n : {1, 2, 3, 7, 11}) {
    while (engine.frame() < n) headless.step();
    std::string error;
    const auto frame = headless.read_frame(&error);
    ASSERT_NE(frame, nullptr) << error;
    ASSERT_EQ(frame->width(), 720);
    ASSERT_EQ(frame->height(), 1280);
    const Color32 want = to32(kColours[n % 3]);
    // The first pixel, the middle and the last pixel of a 720 x 1280 frame: a picture that stops
    // short of an edge fails here.
    for (auto [x, y] : {std::pair{0, 0}, {360, 640}, {719, 1279}})
      EXPECT_EQ(frame->pixel(x, y), want) << "frame " << n << " at " << x << "," << y;
  }
}

TEST_F(HeadlessRun, SavesTheFrameAsAPngOrSaysWhyNot) {
  headless.step();
  std::string error;
  ASSERT_TRUE(headless.save_frame(dir / "shot.png", error)) << error;
  std::string bytes;
  ASSERT_TRUE(read_whole_file(dir / "shot.png", bytes));
  const auto saved = decode_png(bytes, &error);
  ASSERT_NE(saved, nullptr) << error;
  // No step has run since the save, so this read shows the same frame as the file. One pixel is
  // enough to compare, because the whole screen has a single colour.
  const auto shown = headless.read_frame();
  ASSERT_EQ(saved->width(), shown->width());
  EXPECT_EQ(saved->pixel(100, 200), shown->pixel(100, 200));

  // A folder that cannot exist (a file is in its place): refused, with a reason, and no file.
  std::ofstream(dir / "taken") << "a file";
  // Emptied so that the reason checked below can only come from the refused save.
  error.clear();
  EXPECT_FALSE(headless.save_frame(dir / "taken/shot.png", error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(std::filesystem::exists(dir / "taken/shot.png"));
}

TEST(Headless, HoldsTheEnginesRendererForItsLifeAndStaysSilent) {
  testing_support::TempDir dir;
  Engine engine(testing_support::options_in(dir));
  // The clock refers to the engine, which is declared first and therefore outlives the audio
  // device.
  AudioDevice audio(engine.resources().assets_dir(), engine.log(), [&engine] { return engine.time(); });
  {
    // The inner block ends the backend's life before the engine's, so that the check after it can
    // see the engine's renderer pointer cleared and not left dangling.
    Headless headless(engine);
    ASSERT_NE(headless.renderer(), nullptr);
    EXPECT_EQ(engine.renderer(), headless.renderer());
    headless.connect_audio(audio);
    EXPECT_FALSE(audio.is_open()) << "no sound card is reached";
  }
  EXPECT_EQ(engine.renderer(), nullptr);
  engine.shutdown();
}

}  // namespace

namespace {

// The shapes a screen can have, and where the game plays in each (both backends use this).
TEST(GameArea, TheGamePlaysBetweenNineByTwentyOneAndNineBySixteenWithBarsOutside) {
  struct Case {
    int w, h;
    GameArea area;
  };
  // The size is rounded to the nearest pixel and the offset is cut down. At 400 x 1000 the tallest
  // shape is 400 * 21 / 9 = 933.3, so 933 high, and the 67 rows left give 33 above and 34 below.
  // At 1200 x 600 the widest is 600 * 9 / 16 = 337.5, so 338, starting at (1200 - 338) / 2 = 431.
  // An empty screen gives an empty area.
  const Case cases[] = {
      {540, 960, {0, 0, 540, 960}},     // 9:16 exactly
      {450, 1000, {0, 0, 450, 1000}},   // between: the whole screen, the edges move in
      {450, 1050, {0, 0, 450, 1050}},   // 9:21 exactly
      {400, 1000, {0, 33, 400, 933}},   // taller: a band, bars above and below
      {1200, 600, {431, 0, 338, 600}},  // wider: a column, bars beside
      {2000, 300, {915, 0, 169, 300}}, {0, 0, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const GameArea a = game_area(c.w, c.h);
    EXPECT_EQ(a.x, c.area.x) << c.w << "x" << c.h;
    EXPECT_EQ(a.y, c.area.y) << c.w << "x" << c.h;
    EXPECT_EQ(a.w, c.area.w) << c.w << "x" << c.h;
    EXPECT_EQ(a.h, c.area.h) << c.w << "x" << c.h;
  }
}

TEST(GameArea, AHeadlessScreenOutOfShapeGivesTheGameItsMiddleAndFramesOfIt) {
  testing_support::TempDir dir;
  auto o = testing_support::options_in(dir);
  o.screen = {2000, 300};
  Engine engine(o);
  Headless headless(engine);
  EXPECT_EQ(engine.screen_size(), Vec2(169, 300));
  EXPECT_TRUE(engine.log().contains("Screen 2000x300: the game plays in its 169x300 middle"));
  // No scene was started and no step was run: a frame can be read even so, and it has the size of
  // the game's area, 300 * 9 / 16 = 168.75 rounded to 169, without the bars.
  auto frame = headless.read_frame();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->width(), 169);
  EXPECT_EQ(frame->height(), 300);
}

}  // namespace

// A window presents a frame only when it differs from the last one; the memo tells them apart.
TEST(FrameMemo, AFrameIsTheSameOnlyWithTheSameItemsAndUnchangedTextures) {
  auto picture = std::make_shared<Texture>(4, 4, Color32{10, 20, 30, 255});
  DrawList list;
  list.clear = {1, 2, 3, 255};
  DrawItem item;
  // The item holds a plain pointer; `picture` keeps the texture alive for the whole test.
  item.texture = picture.get();
  // Each corner is x, y, u, v. Pixel y grows downwards while v grows upwards, so the corners run
  // from the lower left (y 4, v 0) by way of the lower right and upper right to the upper left.
  item.v[0] = {0, 4, 0, 0}, item.v[1] = {4, 4, 1, 0}, item.v[2] = {4, 0, 1, 1}, item.v[3] = {0, 0, 0, 1};
  list.items.push_back(item);
  DrawItem fill;  // a plain colour quad
  fill.color = {0, 0, 0, 128};
  list.items.push_back(fill);

  // same_as_last() both compares and remembers: the first call returns false and stores the list,
  // which is why the second one, with nothing changed, returns true.
  FrameMemo memo;
  EXPECT_FALSE(memo.same_as_last(list)) << "nothing was shown before";
  EXPECT_TRUE(memo.same_as_last(list));

  struct Change {
    const char* what;
    std::function<void(DrawList&)> make;
  };
  // All but the last edit the copied list. "painted" leaves the list equal and changes the texture
  // it points to, so comparing the items alone would miss it.
  const std::vector<Change> changes = {
      {"moved", [](DrawList& l) { l.items[0].v[2].x += 0.5f; }},
      {"another colour", [](DrawList& l) { l.items[1].color.a = 127; }},
      {"highlighted", [](DrawList& l) { l.items[0].material = Material::Highlight; }},
      {"one item less", [](DrawList& l) { l.items.pop_back(); }},
      {"another clear colour", [](DrawList& l) { l.clear.g = 9; }},
      {"painted", [&](DrawList&) { picture->apply_rows(1, 2); }},
  };
  for (const Change& c : changes) {
    // The copy has its own items but shares the texture. Each round ends by showing the first list
    // again, so every change is judged against that same list.
    DrawList changed = list;
    c.make(changed);
    EXPECT_FALSE(memo.same_as_last(changed)) << c.what;
    EXPECT_TRUE(memo.same_as_last(changed)) << c.what << ", shown twice";
    // Back to the first list: a change of the list shows again, a painted picture stays painted.
    EXPECT_EQ(memo.same_as_last(list), c.what == std::string("painted")) << c.what << ", then back";
  }
  // The last round left the memo holding `list`, so without forget() the next call would return
  // true.
  memo.forget();
  EXPECT_FALSE(memo.same_as_last(list)) << "forgotten";
}

// What an opaque quad over the whole screen hides is not drawn at all: a page under a cover,
// a scene under a curtain's backdrop. Anything that lets the page show keeps it.
TEST(HiddenItems, AnOpaqueQuadOverTheWholeScreenDropsWhatIsUnderIt) {
  struct Case {
    const char* what;
    Color32 pixel;  // of the cover's picture (none: a plain colour quad)
    bool picture;
    Color tint;
    float width;  // of the cover, on the 720 x 1280 screen
    bool page_dropped;
  };
  // The cases sit on both sides of each limit: alpha 255 against 254, width 720 against 719. At
  // 719 the cover still hides the 300-wide page completely, yet the page is kept: what counts is
  // covering the screen, not covering the item.
  const Case cases[] = {
      {"an opaque picture", {9, 9, 9, 255}, true, {1, 1, 1, 1}, 720, true},
      {"larger than the screen", {9, 9, 9, 255}, true, {1, 1, 1, 1}, 960, true},
      {"an opaque colour", {}, false, {0.2f, 0.4f, 0.6f, 1}, 720, true},
      {"a picture with a translucent pixel", {9, 9, 9, 254}, true, {1, 1, 1, 1}, 720, false},
      {"a picture drawn translucent", {9, 9, 9, 255}, true, {1, 1, 1, 0.5f}, 720, false},
      {"a translucent colour", {}, false, {0, 0, 0, 0.9f}, 720, false},
      {"narrower than the screen", {9, 9, 9, 255}, true, {1, 1, 1, 1}, 719, false},
  };
  for (const Case& c : cases) {
    testing_support::TempDir dir;
    Engine engine(testing_support::options_in(dir));
    auto page = std::make_shared<Texture>(8, 8, Color32{200, 10, 10, 255});
    auto cover = std::make_shared<Texture>(4, 4, c.pixel);
    engine.add_scene({"Cover",
                      [&](Engine& e) {
                        e.create_object("Main Camera").add<Camera>();
                        Object& canvas = e.create_object("Canvas");
                        canvas.add<Canvas>();
                        Object& p = canvas.add_child("Page");
                        p.rect().size_delta = {300, 300};
                        p.add<Image>().sprite = Sprite::whole(page, {4, 4});
                        // Added after the page, so it is drawn over it; the other way round it
                        // would hide nothing.
                        Object& top = canvas.add_child("Cover");
                        top.rect().size_delta = {c.width, 1280};
                        auto& img = top.add<Image>();
                        if (c.picture) img.sprite = Sprite::whole(cover, {2, 2});
                        img.color = c.tint;
                      },
                      {}});
    engine.start_scene(0);
    DrawList list;
    engine.build_draw_list(list);
    // An empty list is allowed only for a cover without a picture, since a plain colour can become
    // the clear colour. A cover with a picture must still be drawn itself.
    ASSERT_FALSE(list.items.empty() && c.picture) << c.what;
    const bool page_drawn =
        std::any_of(list.items.begin(), list.items.end(), [&](const DrawItem& i) { return i.texture == page.get(); });
    EXPECT_EQ(page_drawn, !c.page_dropped) << c.what;
    if (c.page_dropped && !c.picture) {
      EXPECT_TRUE(list.items.empty()) << c.what << ": the colour is the clear";
      // The tint turned into bytes: 0.2, 0.4 and 0.6 times 255 are 51, 102 and 153.
      EXPECT_EQ(list.clear, (Color32{51, 102, 153, 255})) << c.what;
    }
    engine.shutdown();
  }
}

// Pictures a curtain hides get the renderer's copy while hidden, one a frame, so that the frame
// that lifts the curtain does not make them all at once.
TEST(HiddenItems, ACoveredPictureIsUploadedBeforeItShows) {
  testing_support::TempDir dir;
  Engine engine(testing_support::options_in(dir));
  Headless headless(engine);
  auto first = std::make_shared<Texture>(8, 8, Color32{200, 10, 10, 255});
  auto second = std::make_shared<Texture>(8, 8, Color32{10, 200, 10, 128});
  auto curtain = std::make_shared<Texture>(4, 4, Color32{9, 9, 9, 255});
  engine.add_scene({"Covered",
                    [&](Engine& e) {
                      e.create_object("Main Camera").add<Camera>();
                      Object& canvas = e.create_object("Canvas");
                      canvas.add<Canvas>();
                      int n = 0;
                      // Both pages are added before the curtain, so it lies over them, and `first`
                      // comes before `second` in the order in which hidden pictures are uploaded.
                      for (const auto& t : {first, second}) {
                        Object& p = canvas.add_child("Page" + std::to_string(n++));
                        p.rect().size_delta = {300, 300};
                        p.add<Image>().sprite = Sprite::whole(t, {4, 4});
                      }
                      Object& top = canvas.add_child("Curtain");
                      top.rect().size_delta = {720, 1280};
                      top.add<Image>().sprite = Sprite::whole(curtain, {2, 2});
                    },
                    {}});
  engine.start_scene(0);
  // Builds and draws one frame directly, without a step, so each call stands for exactly one
  // frame's upload. The list is returned so that the test can look at what was drawn and what was
  // only covered.
  auto draw = [&] {
    DrawList list;
    engine.build_draw_list(list);
    headless.renderer()->draw(list, 720, 1280);
    return list;
  };
  const DrawList covered = draw();
  EXPECT_EQ(covered.items.size(), 1u) << "only the curtain is drawn";
  EXPECT_EQ(covered.covered.size(), 2u);
  EXPECT_TRUE(first->handle) << "the first hidden picture, in the first frame";
  EXPECT_FALSE(second->handle) << "one a frame";
  draw();
  EXPECT_TRUE(second->handle);
  // Equal bounds make an empty range of rows: the copy made while hidden is complete, and lifting
  // the curtain has no upload to wait for.
  EXPECT_EQ(first->dirty_y0, first->dirty_y1) << "nothing left to upload when it shows";
  engine.shutdown();
}
