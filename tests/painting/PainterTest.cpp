// The brush painter and the stand-alone painter on small scenes of their own: a canvas with
// one paintable layer, a brush tip, and a stand-in for the scene's manager that records what
// the painter hands it. Both kinds of brush scene are played, the makeup scene and the salon.
#include <gtest/gtest.h>

#include <memory>

#include "painting/BrushScene.h"
#include "painting/ButtonsDetails.h"
#include "painting/Paint.h"
#include "painting/SecondaryBtnController.h"
#include "painting/SwipeTrail.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Log.h"
#include "support/TestEngine.h"

using namespace testing_support;
using namespace game;
using eng::Color32;

namespace {

constexpr Color32 kRed{230, 20, 60, 255};
constexpr Color32 kClear{0, 0, 0, 0};
constexpr Color32 kUnpainted = SwipeTrail::kUnpainted;

// The scene's manager as the painter sees it.
class StandIn : public eng::Component, public BrushScene {
 public:
  Kind kind = Kind::Makeup;
  bool right = false;
  // Shared and never null here, since the fixture starts with an empty record.
  std::shared_ptr<const _data_new_string> record = std::make_shared<_data_new_string>();
  // Three entries of -1, one for each of the three layers that build makes.
  std::vector<int> slots = std::vector<int>(3, -1);
  std::vector<eng::Image*> layers;
  // Three null entries. The tests depend on the difference between a null entry, which takes a new
  // target as soon as it is prepared, and a filled one, which changes hands at the end of a stroke
  // that drew something.
  std::vector<std::shared_ptr<eng::Texture>> painted = std::vector<std::shared_ptr<eng::Texture>>(3);
  // Counts the VerifyForReset calls. The tests read it as proof that a stroke was handed over: it
  // stays 0 when nothing was drawn.
  int verified = 0;

  Kind SceneKind() const override { return kind; }
  std::shared_ptr<const _data_new_string> OwnRecord() const override { return record; }
  // The record passed in is ignored, so one list answers for whichever record the painter asks
  // about.
  std::vector<int>& Slots(const _data_new_string*) override { return slots; }
  // An index past the last layer gives null, so a test that leaves layers empty still gets an
  // answer.
  eng::Image* Layer(int c) override { return c < static_cast<int>(layers.size()) ? layers[c] : nullptr; }
  std::vector<std::shared_ptr<eng::Texture>>& PaintedTextures() override { return painted; }
  bool RightHandShown() const override { return right; }
  void PrepareForDraw() override {}
  void VerifyForReset() override { ++verified; }
};

std::shared_ptr<eng::Texture> Picture(int w, int h, Color32 fill, const std::string& name) {
  auto t = std::make_shared<eng::Texture>(w, h, fill);
  t->name = name;
  return t;
}

// Exact matches only: a pixel that differs in one channel is not counted, so an expected count of
// 1 also rules out stray pixels of that colour.
int Count(const eng::Texture& t, Color32 c) {
  int n = 0;
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) n += t.pixel(x, y) == c;
  return n;
}

// The engine is made in build rather than in SetUp, because each test chooses its kind of scene.
// The raw pointers below are null until build has run, and what they point to belongs to the
// engine's scene. The directory is declared before the engine and so outlives it on destruction.
struct Painter : ::testing::Test {
  TempDir dir;
  std::unique_ptr<eng::Engine> engine;
  SwipeTrail* painter = nullptr;
  StandIn* scene = nullptr;
  ButtonsDetails* details = nullptr;
  eng::Object* tip = nullptr;
  eng::Object* canvas = nullptr;
  std::vector<eng::Image*> layers;

  // Call it once a test: the scene's loader appends to layers, so a second call would leave the
  // first scene's images at the front of the list. The loader captures this fixture and fills in
  // the pointers the tests use.
  void build(BrushScene::Kind kind = BrushScene::Kind::Makeup) {
    engine = std::make_unique<eng::Engine>(options_in(dir));
    engine->add_scene({"Painting",
                       [this, kind](eng::Engine& e) {
                         e.create_object("Main Camera").add<eng::Camera>();
                         eng::Object& c = e.create_object("Canvas");
                         c.add<eng::Canvas>();
                         c.add<eng::InputReceiver>();
                         canvas = &c;
                         for (int i = 0; i < 3; ++i) {
                           eng::Object& l = c.add_child("Layer" + std::to_string(i));
                           // As large as the 720 x 1280 pictures the tests paint, so one canvas
                           // unit is one texture pixel.
                           l.rect().size_delta = {720, 1280};
                           auto& img = l.add<eng::Image>();
                           // The layers cover the whole canvas. Left out of the raycast, they
                           // cannot be what a press lands on.
                           img.raycast_target = false;
                           layers.push_back(&img);
                         }
                         tip = &c.add_child("Tip");
                         eng::Object& m = e.create_object("Manager");
                         details = &m.add<ButtonsDetails>();
                         painter = &m.add<SwipeTrail>();
                         scene = &m.add<StandIn>();
                         scene->kind = kind;
                         scene->layers = layers;
                         details->CurrentCategoryIndex = 0;
                         if (kind == BrushScene::Kind::Nails)
                           details->nailsManager = scene;
                         else
                           details->makeupManager = scene;
                       },
                       {}});
    engine->start_scene(0);
    frames(*engine, 1);
  }
  // The tip over texture pixel (x, y): canvas pixels count from the lower-left corner.
  void tip_at(float x, float y) { tip->set_local_position({x - 360 + 0.5f, y - 640 + 0.5f, 0}); }
  // A stroke: the pointer held for `n` frames with the tip where it is, then released.
  void stroke(int n = 1) {
    // Set anew for each stroke, because the painter clears it when a stroke ends.
    painter->canDraw = true;
    // The pointer's own place does not matter here: what is painted follows the tip, so any point
    // on the screen will do.
    engine->pointer_down({10, 10});
    frames(*engine, n);
    engine->pointer_up();
    // The release is acted on in this frame. Without it the painted texture would not yet be
    // handed to the scene when the test looks.
    frames(*engine, 1);
  }
  // The layer index picks only the image to paint on. Which entry of the painted list is used
  // depends on CurrentCategoryIndex, so a test for another category must set that as well.
  void prepare(std::shared_ptr<eng::Texture> source, int layer, int size, bool forced) {
    painter->InitializeDraw(std::move(source), layers[layer], tip, size, forced);
  }
};

}  // namespace

TEST_F(Painter, ADiscOfRadiusZeroPaintsOnlyItsCentre) {
  build();
  // Circle reads the source colours directly, so a test that calls it without InitializeDraw must
  // supply one colour for every pixel of the target.
  painter->SourceTextureColors.assign(8 * 8, kRed);
  eng::Texture t(8, 8, kUnpainted);
  painter->Circle(t, 3, 5, 0, true);
  EXPECT_EQ(Count(t, kRed), 1);
  EXPECT_EQ(t.pixel(3, 5), kRed);
  EXPECT_TRUE(painter->Drawn);
}

// A disc that crosses an edge paints what lies inside and nothing at the other edge.
TEST_F(Painter, ADiscAtAnEdgeDoesNotWrapToTheOtherSide) {
  build();
  // The far column is where a write past the edge would land if rows ran on into each other. With
  // centre column 1 and radius 3 the disc reaches column -2, which would show up as column 14;
  // with centre 14 it reaches 17, which would show up as column 1. The third and last cases also
  // cross the bottom and the top.
  struct Case {
    int cx, cy;
    int near_column, far_column;
  } cases[] = {{0, 8, 0, 15}, {1, 8, 0, 14}, {2, 0, 0, 15}, {15, 8, 15, 0}, {14, 8, 15, 1}, {13, 15, 15, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("centre " + std::to_string(c.cx) + ", " + std::to_string(c.cy));
    painter->SourceTextureColors.assign(16 * 16, kRed);
    eng::Texture t(16, 16, kUnpainted);
    painter->Circle(t, c.cx, c.cy, 3, true);
    EXPECT_EQ(t.pixel(c.near_column, c.cy), kRed);
    for (int y = 0; y < 16; ++y) EXPECT_EQ(t.pixel(c.far_column, y), kUnpainted) << "row " << y;
    // Radius 3 spans 3 + 1 + 3 = 7 pixels each way.
    EXPECT_LE(Count(t, kRed), 7 * 7) << "no pixel beyond the disc's own square";
  }
}

TEST_F(Painter, StampsCopyTheSourceAsItIsAndTheEraserWritesUnpainted) {
  build();
  painter->SourceTextureColors.assign(10 * 10, kRed);
  // Colours are stored row by row, x + y * width, so entry 55 is pixel (5, 5).
  painter->SourceTextureColors[5 + 5 * 10] = kClear;
  eng::Texture t(10, 10, Color32{1, 2, 3, 255});
  painter->Circle(t, 5, 5, 2, true);
  EXPECT_EQ(t.pixel(5, 5), kClear) << "a transparent source pixel overwrites too";
  EXPECT_EQ(t.pixel(6, 5), kRed);
  // Radius 1 reaches (5, 6), one pixel away, but not (7, 5), which is two away and keeps the red
  // of the first stamp.
  painter->Circle(t, 5, 5, 1, false);
  EXPECT_EQ(t.pixel(5, 5), kUnpainted);
  EXPECT_EQ(t.pixel(5, 6), kUnpainted);
  EXPECT_EQ(t.pixel(7, 5), kRed) << "outside the eraser's disc";
}

TEST_F(Painter, AStampMarksOnlyTheRowsItChangedForUpload) {
  build();
  painter->SourceTextureColors.assign(720 * 1280, kRed);
  eng::Texture t(720, 1280, kUnpainted);
  // Clears the marks left by making the texture, so the range read below comes from the stamp
  // alone.
  t.mark_uploaded();
  painter->Circle(t, 300, 600, 30, true);
  // Rows 600 - 30 = 570 up to 600 + 30 = 630; the end is one past the last row, hence 631.
  EXPECT_EQ(t.dirty_y0, 570);
  EXPECT_EQ(t.dirty_y1, 631);
  t.mark_uploaded();
  painter->Circle(t, 10, 1275, 30, true);
  // 1275 - 30 = 1245. The upper end would be 1306 and is cut to the height of 1280.
  EXPECT_EQ(t.dirty_y0, 1245);
  EXPECT_EQ(t.dirty_y1, 1280) << "rows past the top are not there to upload";
}

TEST_F(Painter, AStrokeOverATransparentSourceHandsNothingOver) {
  build();
  auto source = Picture(720, 1280, kClear, "item");
  // The one visible pixel of the source. The first stroke, at (500, 900), is far from it and
  // copies nothing but clear pixels; the second passes over it.
  source->set_pixel(200, 300, kRed);
  auto before = Picture(720, 1280, kUnpainted, "before");
  scene->painted[0] = before;
  prepare(source, 0, 5, true);
  tip_at(500, 900);
  stroke(3);
  EXPECT_FALSE(painter->Drawn);
  EXPECT_EQ(scene->painted[0], before) << "the list keeps what it had";
  EXPECT_EQ(scene->verified, 0);
  EXPECT_FALSE(painter->canDraw);

  details->isDrag = true;
  prepare(source, 0, 5, true);
  // Three pixels from the red one, within the radius of 5.
  tip_at(203, 300);
  stroke(1);
  EXPECT_TRUE(painter->Drawn);
  EXPECT_EQ(scene->painted[0], painter->TargetTexture);
  EXPECT_EQ(scene->painted[0]->pixel(200, 300), kRed);
  EXPECT_EQ(scene->verified, 1);
}

TEST_F(Painter, PreparingTheSameItemKeepsTheStrokeUnlessForced) {
  build();
  auto source = Picture(720, 1280, kRed, "Makeup/Bride/3");
  prepare(source, 0, 20, true);
  auto target = painter->TargetTexture;
  ASSERT_TRUE(target);
  EXPECT_EQ(scene->painted[0], target) << "an empty entry takes the target at once";
  EXPECT_EQ(layers[0]->sprite->texture, target);
  prepare(source, 0, 20, false);
  EXPECT_EQ(painter->TargetTexture, target);
  prepare(source, 1, 20, false);
  EXPECT_EQ(painter->TargetTexture, target) << "the makeup scene compares the source alone";
  prepare(source, 0, 20, true);
  EXPECT_NE(painter->TargetTexture, target);
  // Makes the painter forget the prepared item, so the same unforced call that was skipped above
  // now builds a new target.
  painter->ResetDraw();
  auto again = painter->TargetTexture;
  prepare(source, 0, 20, false);
  EXPECT_NE(painter->TargetTexture, again) << "after ResetDraw the next preparation rebuilds";
  EXPECT_EQ(engine->log().count("start to initialize draw"), 5u) << "one log line a preparation, skipped or not";
}

TEST_F(Painter, TheSalonRebuildsForAnotherLayerEvenOfTheSameNameAndPaintsOnInTheHandsTexture) {
  build(BrushScene::Kind::Nails);
  auto source = Picture(720, 1280, kRed, "Nails/2");
  auto hand = Picture(720, 1280, kClear, "hand");
  scene->painted[1] = hand;
  details->CurrentCategoryIndex = 1;
  prepare(source, 1, 20, false);
  EXPECT_EQ(painter->TargetTexture, hand) << "the salon paints into the texture the hand has";
  // The hand's texture is reused but its old pixels are not: preparing fills it with the unpainted
  // colour.
  EXPECT_EQ(hand->pixel(0, 0), kUnpainted);
  prepare(source, 1, 20, false);
  EXPECT_EQ(painter->TargetTexture, hand);
  details->CurrentCategoryIndex = 0;
  prepare(source, 0, 20, false);
  EXPECT_NE(painter->TargetTexture, hand) << "another layer";
  EXPECT_EQ(Count(*painter->TargetTexture, kUnpainted), 720 * 1280);
  EXPECT_TRUE(layers[0]->object().active_self());
  // The other hand's layer of a category has the same name, and is another layer all the same.
  layers[2]->object().set_name(layers[0]->object().name());
  const auto first = painter->TargetTexture;
  prepare(source, 2, 20, false);
  EXPECT_NE(painter->TargetTexture, first) << "a layer of the same name";
  EXPECT_EQ(painter->TargetImage, layers[2]);
  EXPECT_EQ(layers[2]->sprite->texture, painter->TargetTexture);
}

TEST_F(Painter, TheRightHandIsPaintedAtColumnWMinusXOneRowLower) {
  build(BrushScene::Kind::Nails);
  scene->right = true;
  details->CurrentCategoryIndex = 0;
  prepare(Picture(720, 1280, kRed, "Nails/0"), 0, 0, true);
  tip_at(100, 500);
  stroke(1);
  // This reference is read again after the second preparation below. It still shows the current
  // pixels because the salon goes on painting in the texture the list already holds.
  const auto& t = *scene->painted[0];
  EXPECT_EQ(Count(t, kRed), 1);
  // Column 720 - 100 = 620, row 500 - 1 = 499.
  EXPECT_EQ(t.pixel(620, 499), kRed);
  EXPECT_EQ(scene->verified, 1);
  // Near the hand's edge the disc is cut there, not carried into the row below.
  prepare(Picture(720, 1280, kRed, "Nails/0"), 0, 4, true);
  // Mirrored, the centre is column 720 - 718 = 2, and a radius of 4 reaches column -2. Carried
  // over, that part would appear at the right edge, around column 719, which the loop checks for
  // rows 790 to 809.
  tip_at(718, 800);
  stroke(1);
  EXPECT_EQ(t.pixel(2, 799), kRed);
  for (int y = 790; y < 810; ++y) EXPECT_EQ(t.pixel(719, y), kUnpainted) << "row " << y;
}

TEST_F(Painter, TheTipIsFoundOnTheCanvasWhateverTheScreenSize) {
  build();
  // The design size, the same shape enlarged, a wider screen and a narrower one. The multiplier
  // expected below depends on the height alone: 1280 / 1920 is about 0.667 for the second, and 1
  // for the others.
  for (eng::Vec2 screen : {eng::Vec2{720, 1280}, eng::Vec2{1080, 1920}, eng::Vec2{1280, 1280}, eng::Vec2{600, 1280}}) {
    SCOPED_TRACE(std::to_string(screen.x) + " x " + std::to_string(screen.y));
    engine->set_screen_size(screen);
    // Emptied so that the red pixel counted below comes from this screen's stroke and not from the
    // one before.
    scene->painted[0].reset();
    prepare(Picture(720, 1280, kRed, "Makeup/Bride/0"), 0, 0, true);
    tip_at(250, 700);
    stroke(1);
    EXPECT_NEAR(painter->DifferenceMultiplyer, 1280 / screen.y, 1e-6);
    EXPECT_EQ(scene->painted[0]->pixel(250, 700), kRed);
    EXPECT_EQ(Count(*scene->painted[0], kRed), 1);
  }
}

TEST_F(Painter, ADecorationLandsOncePerNailInThePlacersOrder) {
  build(BrushScene::Kind::Nails);
  auto* items = &engine->find("Manager")->add<SecondaryBtnController>();
  eng::Object& hand = canvas->add_child("Placers");
  for (int j = 0; j < 5; ++j) {
    eng::Object& p = hand.add_child("NailPlacer" + std::to_string(j));
    p.rect().size_delta = {60, 60};
    // Centres at -240, -120, 0, 120 and 240. With a width of 60 there are gaps between the nails,
    // so the decoration is over one nail at a time.
    p.set_local_position({-240.f + j * 120, 100, 0});
    // The position in this list is the nail's index in DrawnNails.
    items->DummyNailPlacers.push_back(&p);
  }
  eng::Object& dummy = hand.add_child("Dummy");
  items->Dummy = &dummy;
  details->CurrentCategoryIndex = 2;
  // One flag a nail, zeroed by hand because this test starts the drag without pressing an item
  // button.
  painter->DrawnNails.assign(5, 0);
  prepare(Picture(720, 1280, kRed, "Nails/20"), 2, 20, false);
  auto& target = *painter->TargetTexture;
  painter->Varf = &dummy;
  painter->canDraw = true;
  engine->pointer_down({10, 10});
  dummy.set_local_position({-240, 100, 0});  // over nail 0
  frames(*engine, 1);
  EXPECT_EQ(painter->DrawnNails, (std::vector<int>{1, 0, 0, 0, 0}));
  // Canvas (-240, 100) is texture pixel (-240 + 360, 100 + 640) = (120, 740). The next check, at
  // column 160, is the disc's edge 40 pixels away, although the size given to prepare was 20.
  EXPECT_EQ(target.pixel(120, 740), kRed) << "a disc of 40 at the decoration";
  EXPECT_EQ(target.pixel(160, 740), kRed);
  // Wipes the centre so that a second stamp on the same nail would show.
  target.set_pixel(120, 740, kUnpainted);
  frames(*engine, 3);  // still over nail 0
  EXPECT_EQ(target.pixel(120, 740), kUnpainted) << "a nail is decorated once a drag";
  // The decoration jumps over nail 1 without resting there, so that flag stays 0.
  dummy.set_local_position({0, 100, 0});  // over nail 2
  frames(*engine, 1);
  EXPECT_EQ(painter->DrawnNails, (std::vector<int>{1, 0, 1, 0, 0}));
  engine->pointer_up();
  frames(*engine, 1);
  EXPECT_EQ(scene->painted[2], painter->TargetTexture);
}

TEST_F(Painter, ADecorationPressStartsAFreshDrag) {
  build(BrushScene::Kind::Nails);
  eng::Object& m = *engine->find("Manager");
  auto* items = &m.add<SecondaryBtnController>();
  eng::Object& dummy = canvas->add_child("Dummy");
  dummy.add<eng::Image>().raycast_target = false;
  items->Dummy = &dummy;
  eng::Object& button = canvas->add_child("Item0");
  button.rect().size_delta = {150, 150};
  button.set_local_position({250, 0, 0});
  auto& img = button.add<eng::Image>();
  img.sprite = eng::Sprite::whole(Picture(4, 4, kRed, "icon"), {2, 2});
  button.add<eng::Button>();
  auto& item = button.add<SecondaryBtnDelegate>();
  item.Image = &img;
  frames(*engine, 1);
  details->CurrentCategoryIndex = 2;
  painter->Drawn = true;  // left over from the last stroke
  // The middle of the button: 610 - 360 = 250 and 640 - 640 = 0 on the canvas.
  engine->pointer_move({610, 640});
  engine->pointer_down({610, 640});
  frames(*engine, 1);
  EXPECT_TRUE(item.isDragging);
  EXPECT_FALSE(painter->Drawn);
  EXPECT_TRUE(painter->canDraw);
  EXPECT_EQ(painter->DrawnNails, std::vector<int>(5, 0));
  EXPECT_EQ(painter->Varf, &dummy);
  EXPECT_NEAR(dummy.position().x, 250, 1);
  EXPECT_EQ(dummy.get<eng::Image>()->sprite, img.sprite);
  engine->pointer_move({410, 640});
  frames(*engine, 1);
  // 410 - 360 = 50: the decoration follows the pointer.
  EXPECT_NEAR(dummy.position().x, 50, 1);
  engine->pointer_up();
  frames(*engine, 1);
  EXPECT_FALSE(item.isDragging);
  EXPECT_NEAR(dummy.position().x, 0, 1) << "back where it rests";
}

// The stand-alone painter: red squares under the pointer, the original back under the
// secondary button.
TEST_F(Painter, TheStandAlonePainterPaintsEveryNewPixelAndRestoresTheOriginal) {
  build();
  auto original = Picture(72, 128, Color32{10, 200, 10, 255}, "original");
  eng::Object& o = engine->create_object("Paint");
  o.set_active(false);  // made whole before it starts
  o.add<eng::Image>();
  auto& p = o.add<paint>();
  p.original = original;
  o.set_active(true);
  frames(*engine, 1);
  ASSERT_TRUE(p.myimage);
  EXPECT_TRUE(p.myimage->point_filter);
  EXPECT_EQ(p.myimage->pixel(5, 5), (Color32{10, 200, 10, 255}));
  // 720 x 1280 screen, 72 x 128 picture: ten screen pixels a picture pixel.
  engine->pointer_move({300, 600});
  engine->pointer_down({300, 600});
  frames(*engine, 1);
  // 300 / 10 = column 30, less half the brush of 6. The row comes out one lower, 59 rather than
  // 60. The painted square starts one past this corner and covers columns 28 to 33 and rows 57 to
  // 62.
  EXPECT_EQ(p.px, 30 - 3);
  EXPECT_EQ(p.py, 59 - 3);
  EXPECT_EQ(p.myimage->pixel(28, 57), p.drawcolor);
  EXPECT_EQ(p.myimage->pixel(33, 62), p.drawcolor);
  EXPECT_EQ(p.myimage->pixel(27, 57), original->pixel(27, 57)) << "the square starts one past the corner";
  // A diagonal step keeps the sum of the coordinates: it still paints.
  engine->pointer_move({400, 500});
  frames(*engine, 1);
  // Picture pixel (40, 49) less 3 is the corner (37, 46), so (38, 47) is the first pixel of the
  // new square. The screen coordinates add up to 900 both before and after the step.
  EXPECT_EQ(p.myimage->pixel(38, 47), p.drawcolor);
  engine->pointer_up();
  frames(*engine, 1);
  // Stands for the held secondary button; the pointer itself is up by now.
  p.secondaryHeld = true;
  engine->pointer_move({300, 600});
  frames(*engine, 1);
  EXPECT_EQ(p.myimage->pixel(30, 59), original->pixel(30, 59));
  // The eraser is 20 wide, about 10 pixels either way from (30, 59). Row 47 is 12 below its
  // centre.
  EXPECT_EQ(p.myimage->pixel(38, 47), p.drawcolor) << "outside the eraser's square";
}

TEST(StandAlonePainter, WithoutAnOriginalItPaintsOnA400By300Picture) {
  TempDir dir;
  eng::Engine e(options_in(dir));
  paint* p = nullptr;
  // The object is active from the start and gets no original, so the component has to make its own
  // picture when it starts, in the frame run below.
  e.add_scene({"Paint", [&p](eng::Engine& en) { p = &en.create_object("Paint").add<paint>(); }, {}});
  e.start_scene(0);
  frames(e, 1);
  ASSERT_TRUE(p->myimage);
  EXPECT_EQ(p->myimage->width(), 400);
  EXPECT_EQ(p->myimage->height(), 300);
  // The default sizes, which the squares in the test above also rely on.
  EXPECT_EQ(p->brush, 6);
  EXPECT_EQ(p->erase, 20);
}
