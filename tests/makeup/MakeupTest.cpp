#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "ads/AdBanner.h"
#include "ads/AdMob.h"
#include "core/DataManager.h"
#include "core/LoadSceneManager.h"
#include "core/Scenes.h"
#include "core/TranzitieScript.h"
#include "core/UndoSteps.h"
#include "dressup/DressupManager.h"
#include "makeup/DemachiantScript.h"
#include "makeup/MakeupManager.h"
#include "painting/ButtonsDetails.h"
#include "painting/MainBtnController.h"
#include "painting/SecondaryBtnController.h"
#include "painting/SwipeTrail.h"
#include "platform/AdNetwork.h"
#include "platform/Button.h"
#include "platform/DataFolder.h"
#include "platform/Files.h"
#include "platform/Graphic.h"
#include "platform/Log.h"
#include "platform/Png.h"
#include "platform/Resources.h"
#include "platform/ScrollSnap.h"
#include "platform/ScrollView.h"
#include "support/FileSizeLimit.h"
#include "support/PixelHash.h"
#include "support/SavedFiles.h"
#include "support/TestGame.h"
#include "support/Unreadable.h"

using namespace testing_support;
using namespace game;
using eng::Color32;

namespace {

// The makeup categories that are painted and saved as pictures. Category 1, the lashes, is missing
// because its choice is saved as a number in BrideMakeup.txt.
constexpr int kBrushes[] = {0, 2, 3, 4, 5, 6, 7};

struct Makeup : ::testing::Test {
  TestGame g;
  MakeupManager& enter() {
    if (!g.engine) g.start({720, 1280});
    g.run(0.1);
    LoadSceneManager::instance->LoadScene(kMakeup, true);
    g.run(3);
    EXPECT_EQ(g.engine->active_scene_index(), kMakeup);
    EXPECT_FALSE(TranzitieScript::ClassicTranzitionIsOn) << "the scene is open for input";
    return *MakeupManager::instance;
  }
  MakeupManager& m() { return *MakeupManager::instance; }
  const _data_new_string& record() { return *m().MakeupData; }
  bool shown(const eng::Image* layer) { return layer && layer->object().active_in_hierarchy(); }
  std::string picture(const eng::Image* layer) { return layer && layer->sprite ? layer->sprite->path : ""; }
  // Turns the category pager to the button's page, then taps it.
  void open(int position) {
    auto* pager = g.object("Categories").get<eng::ScrollSnap>();
    if (pager->current_page() != position / 4) {
      pager->go_to_page(position / 4, false);
      g.run(0.05);
    }
    g.tap("Category" + std::to_string(position));
    g.run(1.2);
  }
  void item(int k) {
    auto* list = SecondaryBtnController::instance->Scroll;
    list->stop_movement();
    list->set_content_position({0, std::max(0.f, (k - 2) * 170.f), 0});
    g.run(0.02);
    g.tap("Item" + std::to_string(k));
    g.run(0.05);
  }
  // Presses an object and pulls it by (dx, dy) screen pixels (y down) in steps.
  void pull(const std::string& name, float dx, float dy, int steps = 12) {
    const eng::Vec2 start = centre_of(*g.engine, g.object(name));
    g.engine->pointer_move(start);
    g.engine->pointer_down(start);
    g.run(1.0 / 60);
    for (int i = 1; i <= steps; ++i) {
      g.engine->pointer_move({start.x + dx * i / steps, start.y - dy * i / steps});
      g.run(1.0 / 60);
    }
    g.engine->pointer_up();
    g.run(0.1);
  }
  // Where the face shows its point `face` (texture pixels from its lower-left corner) on the
  // screen (pixels from the top-left corner), as the camera frames it.
  eng::Vec2 on_screen(eng::Vec2 face) { return g.engine->object_to_pixels(g.object("Face")).apply(face); }
  // From where `tip` is on the screen to where the face shows `face`.
  eng::Vec2 tip_to(const std::string& tip, eng::Vec2 face) {
    const eng::Vec2 at = g.engine->object_to_pixels(g.object(tip)).apply({0, 0}), to = on_screen(face);
    return {to.x - at.x, to.y - at.y};
  }
  // Presses `name` and pulls it, still held, so that `tip` (an object that moves with it) goes
  // to the face point (texture pixels from the lower-left corner); gives where the pull began
  // and how far it went.
  std::pair<eng::Vec2, eng::Vec2> pull(const std::string& name, const std::string& tip, eng::Vec2 face) {
    const eng::Vec2 to = tip_to(tip, face);
    const eng::Vec2 start = centre_of(*g.engine, g.object(name));
    g.engine->pointer_move(start);
    g.engine->pointer_down(start);
    g.run(1.0 / 60);
    for (int i = 1; i <= 10; ++i) {
      g.engine->pointer_move({start.x + to.x * i / 10, start.y - to.y * i / 10});
      g.run(1.0 / 60);
    }
    return {start, to};
  }
  // Pulls as above, then scrubs around the point and lets go.
  void scrub(const std::string& name, const std::string& tip, eng::Vec2 face, float reach = 24) {
    const auto [start, to] = pull(name, tip, face);
    for (int i = 0; i <= 16; ++i) {
      g.engine->pointer_move({start.x + to.x + (i % 5 - 2) * reach / 2, start.y - to.y + (i % 3 - 1) * reach / 2});
      g.run(1.0 / 60);
    }
    g.engine->pointer_up();
    g.run(0.1);
  }
  std::unique_ptr<eng::Texture> file(const std::string& name) {
    eng::Bytes bytes;
    if (!g.engine->data().read_bytes(name, bytes)) return nullptr;
    return eng::decode_png({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
  }
  void write_png(const std::string& name, const eng::Texture& t) {
    const eng::Bytes png = eng::encode_png(t);
    ASSERT_TRUE(eng::write_file_atomically(g.data(name), {reinterpret_cast<const char*>(png.data()), png.size()}));
  }
  int painted(const eng::Texture& t) {
    int n = 0;
    for (int i = 0; i < t.width() * t.height(); ++i) n += t.data()[i].a > 1;
    return n;
  }
  void done() {
    g.tap("Done");
    g.run(2.5);
    EXPECT_EQ(g.engine->active_scene_index(), kHub);
  }
  // Eyeshadow item 2 painted with its brush over the left eye.
  void paint_eyeshadow() {
    open(0);
    item(2);
    g.run(0.6);  // the brush's wobble
    const eng::Vec2 to = tip_to("Category0/Brush/Varf", {378, 809});
    pull("Category0/Brush", to.x, to.y);
  }
};

}  // namespace

TEST_F(Makeup, AFreshGameShowsTheDefaultLooksAndCannotBeReset) {
  auto& mm = enter();
  const auto& r = record();
  for (int c = 0; c < 8; ++c) {
    SCOPED_TRACE("makeup category " + std::to_string(c));
    // A layer is visible on a fresh game only where the record names a default for its category.
    EXPECT_EQ(shown(mm.MakeupImages[c]), r.HasDefault(c));
    if (r.HasDefault(c)) {
      EXPECT_EQ(picture(mm.MakeupImages[c]), r.Modifiable(r.Default(c)));
    }
    EXPECT_FALSE(mm.DrawTextures[c]);
  }
  const auto& d = *mm.DressupData;
  for (int slot : {0, 4, 5, 9}) EXPECT_EQ(shown(mm.DressupImages[slot]), d.HasDefault(slot)) << "dress-up " << slot;
  // The hair's picture comes from the makeup record's AdditionalImages, indexed by the dress-up
  // record's default, and not from the dress-up picture itself.
  EXPECT_EQ(picture(mm.DressupImages[0]), mm.MakeupData->AdditionalImages[d.Default(0)]) << "the hair at face size";
  EXPECT_FALSE(mm.ResetBtn->interactable());
  EXPECT_FALSE(g.object("ItemPanel").find_child("ItemList/Viewport/Glow")->active_self());
  for (int c : kBrushes) EXPECT_TRUE(mm.IsBrushCategory(c)) << c;
  EXPECT_FALSE(mm.IsBrushCategory(1)) << "the lashes are chosen, not painted";
}

TEST_F(Makeup, ABrushStrokeRevealsTheItemAndLeavingWritesItsFile) {
  auto& mm = enter();
  paint_eyeshadow();
  ASSERT_TRUE(mm.DrawTextures[0]);
  // Only a rough lower bound, so small changes to the brush or its path do not matter.
  EXPECT_GT(painted(*mm.DrawTextures[0]), 300);
  EXPECT_TRUE(mm.ResetBtn->interactable());
  EXPECT_EQ(g.effects().back(), "Sounds/particule");
  EXPECT_EQ(g.object("Category0/Brush").local_rotation(), 0) << "back, untilted";
  // Counted before done(), because the texture belongs to the scene being left.
  const int strokes = painted(*mm.DrawTextures[0]);
  done();
  g.engine->pause(true);
  std::vector<std::string> lines;
  ASSERT_TRUE(g.engine->data().read_lines("BrideMakeup.txt", lines));
  EXPECT_EQ(lines[0], "-1,-1,-1,-1,-1,-1,-1,-1") << "a brush category saves -1";
  // The file is a 720 x 1280 RGBA picture holding the stroke, pixel for pixel.
  std::string bytes;
  ASSERT_TRUE(eng::read_whole_file(g.data("Makeup0.png"), bytes));
  // In a PNG the 8 byte signature, the chunk's length and type (8), width and height (8) and the
  // bit depth (1) come first, which puts the colour type at 8 + 8 + 8 + 1 = 25.
  EXPECT_EQ(static_cast<int>(bytes[25]), 6) << "colour type RGBA";
  auto saved = file("Makeup0.png");
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->width(), 720);
  EXPECT_EQ(saved->height(), 1280);
  EXPECT_EQ(painted(*saved), strokes);
  // Categories that were not touched must leave no file, and neither does the lashes category.
  for (int c = 1; c < 8; ++c) EXPECT_FALSE(g.engine->data().exists(MakeupManager::FileOf(c))) << c;
}

// A painted face kept from an earlier visit only shows until a brush reaches its layer: the
// renderer's copy is its only one, and it comes back from there exactly, for the stroke and
// for the file written on leaving.
struct HeldPainting : Makeup {
  // Unpainted all over, a patch at the top away from every brush's way, a transparent hole,
  // the odd pixel drawn as nothing that is neither, and a trail over a transparent part of an
  // item.
  eng::Texture face{720, 1280, SwipeTrail::kUnpainted};
  HeldPainting() {
    for (int y = 1150; y < 1230; ++y)
      for (int x = 560; x < 690; ++x)
        face.set_pixel(x, y, {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 90, 255});
    face.set_pixel(600, 1200, {});
    face.set_pixel(20, 1270, {10, 20, 30, 1});
    face.set_pixel(700, 1275, {40, 50, 60, 0});
    for (int x = 30; x < 200; ++x) face.set_pixel(x, 1260, {0, 0, 0, 0});
  }
  MakeupManager& enter_and_show(eng::Bytes& written) {
    write_png("Makeup0.png", face);
    EXPECT_TRUE(eng::read_whole_file(g.data("Makeup0.png"), written));
    auto& mm = enter();
    EXPECT_TRUE(g.backend->read_frame()) << "a frame drawn";
    return mm;
  }
};

TEST_F(HeldPainting, IsHeldOnceAndWrittenBackByteForByte) {
  eng::Bytes written, saved;
  auto& mm = enter_and_show(written);
  ASSERT_TRUE(mm.DrawTextures[0]);
  EXPECT_TRUE(mm.DrawTextures[0]->held_by_renderer());
  done();
  ASSERT_TRUE(eng::read_whole_file(g.data("Makeup0.png"), saved));
  EXPECT_TRUE(saved == written) << "the file the layer came from, again";
}

TEST_F(HeldPainting, TakesTheStrokeOverItsOwnPixels) {
  eng::Bytes written;
  auto& mm = enter_and_show(written);
  ASSERT_TRUE(mm.DrawTextures[0] && mm.DrawTextures[0]->held_by_renderer());
  paint_eyeshadow();
  ASSERT_TRUE(mm.DrawTextures[0]);
  const eng::Texture& now = *mm.DrawTextures[0];
  EXPECT_GT(painted(now), painted(face) + 300) << "the stroke is on it";
  // Above the brushes' reach every pixel is the file's, a transparent one made unpainted as the
  // painter prepares a layer.
  int changed = 0;
  for (int y = 1100; y < 1280; ++y)
    for (int x = 0; x < 720; ++x) {
      const Color32 was = face.pixel(x, y);
      changed += now.pixel(x, y) != (was.a == 0 ? SwipeTrail::kUnpainted : was);
    }
  EXPECT_EQ(changed, 0);
}

TEST_F(Makeup, AStrokeOverNothingOfTheItemChangesNothing) {
  auto& mm = enter();
  open(0);
  item(2);
  // Counted after the category and item are chosen, so that the sounds of those taps are left out.
  const size_t sounds = g.effects().size();
  pull("Category0/Brush", 0, -80, 4);  // along the chest, where the eyeshadow has no pixel
  EXPECT_FALSE(SwipeTrail::instance->Drawn);
  EXPECT_FALSE(mm.ResetBtn->interactable());
  EXPECT_EQ(g.effects().size(), sounds) << "no success sound";
}

TEST_F(Makeup, TheChosenItemAgainClearsAnItemOrDressupCategoryAndKeepsABrush) {
  auto& mm = enter();
  const auto& r = record();
  // The same double tap is tried on three kinds of category: a makeup item, a dress-up item and a
  // brush.
  open(1);  // lashes: chosen
  item(3);
  EXPECT_EQ(mm.LocalSaveMakeup[1], 3);
  EXPECT_EQ(picture(mm.MakeupImages[1]), r.Modifiable(r.Item(1, 3)));
  EXPECT_TRUE(mm.ResetBtn->interactable());
  item(3);
  EXPECT_EQ(mm.LocalSaveMakeup[1], -1);
  EXPECT_EQ(picture(mm.MakeupImages[1]), r.Modifiable(r.Default(1))) << "back to the default lashes";
  EXPECT_FALSE(mm.ResetBtn->interactable());
  open(9);  // the necklace
  item(14);
  // Pager positions from 8 on lead to dress-up slots under other numbers: the necklace at position
  // 9 is slot 5, and the hair at position 8 is slot 0.
  EXPECT_EQ(mm.LocalSaveDressup[5], 14);
  EXPECT_TRUE(shown(mm.DressupImages[5]));
  EXPECT_TRUE(g.object("Item15").active_self()) << "the dress-up record has sixteen items";
  item(14);
  EXPECT_EQ(mm.LocalSaveDressup[5], -1);
  EXPECT_FALSE(shown(mm.DressupImages[5]));
  open(2);  // eyeliner: a brush
  // The necklace's longer list was shown just before, so this also proves that its extra items are
  // gone.
  EXPECT_FALSE(g.engine->find("Item12")) << "twelve items here";
  EXPECT_FALSE(ButtonsDetails::instance->canDrag) << "no item chosen yet";
  item(4);
  // For a brush the item only sets what it paints with, so a second tap must not take it away.
  item(4);
  EXPECT_EQ(mm.LocalSaveMakeup[2], 4);
  EXPECT_TRUE(ButtonsDetails::instance->canDrag);
  EXPECT_EQ(ButtonsDetails::instance->CurrentItemIndex, 4);
  // The button pictures form one flat list with CategoryNo entries per category, so this is the
  // entry for category 2, item 4.
  EXPECT_EQ(picture(g.object("Category2/Brush").get<eng::Image>()), r.MainButtonImages[2 * r.CategoryNo + 4]);
}

TEST_F(Makeup, TheRemoverStaysWhereNothingIsPaintedAndPaintsADefaultLookBack) {
  auto& mm = enter();
  const auto& r = record();
  eng::Object& tool = g.object("Demachiant");
  const eng::Vec3 rest = tool.local_position();
  // Tries to drag the remover 200 pixels to the right and tells whether it followed. The position
  // is read before the pointer is released, since the tool goes back to its rest afterwards.
  auto moved = [&] {
    const eng::Vec2 start = centre_of(*g.engine, g.object("Demachiant/Picture"));
    g.engine->pointer_move(start);
    g.engine->pointer_down(start);
    g.run(1.0 / 60);
    g.engine->pointer_move({start.x + 200, start.y});
    g.run(1.0 / 60);
    const bool far = std::abs(tool.local_position().x - rest.x) > 100;
    g.engine->pointer_up();
    g.run(0.1);
    return far;
  };
  open(3);  // lipstick: a brush and a default look, nothing painted yet
  EXPECT_FALSE(moved());
  open(1);  // an item category
  const auto* pic = g.object("Demachiant/Picture").get<eng::Image>();
  // In an item category the remover is shown in its disabled colour as well as refusing to move.
  EXPECT_EQ(pic->color.a, DemachiantScript::instance->DisabledColor.a);
  EXPECT_FALSE(moved());
  open(3);
  EXPECT_EQ(pic->color.a, 1) << "usable again";
  item(0);
  g.run(0.6);
  // Paint the lips, then wipe the same place.
  scrub("Category3/Brush", "Category3/Brush/Varf", {360, 534});
  ASSERT_TRUE(mm.DrawTextures[3]);
  auto look = g.engine->resources().load_sprite(r.Modifiable(r.Default(3)))->texture;
  auto item0 = g.engine->resources().load_sprite(r.Modifiable(r.Item(3, 0)))->texture;
  // Counts the pixels of t that differ from ref, looking only where ref is not fully transparent.
  // Zero therefore means that the whole visible part of ref is present in t.
  auto differs = [&](const eng::Texture& t, const eng::Texture& ref) {
    int n = 0;
    for (int i = 0; i < t.width() * t.height(); ++i) n += !(t.data()[i] == ref.data()[i]) && ref.data()[i].a != 0;
    return n;
  };
  const int before = differs(*mm.DrawTextures[3], *look);
  ASSERT_GT(before, 0) << "the stroke changed the lips";
  // The wider reach, 40 against the stroke's 24, lets the remover pass over the edges of what was
  // painted.
  scrub("Demachiant/Picture", "Demachiant", {360, 534}, 40);
  // Only fewer differences are asked for, not zero, because the wipe need not cover the whole
  // stroke.
  EXPECT_LT(differs(*mm.DrawTextures[3], *look), before) << "the default look came back where it passed";
  EXPECT_GT(differs(*mm.DrawTextures[3], *item0), 0);
  EXPECT_EQ(tool.local_position().x, rest.x) << "the remover went back";
}

TEST_F(Makeup, AResetThenLeavingDeletesThePaintedFiles) {
  // A blank face with one coloured pixel is enough to recognise later that this very file was
  // loaded.
  eng::Texture face(720, 1280, SwipeTrail::kUnpainted);
  face.set_pixel(300, 700, {200, 40, 80, 255});
  // Both files must exist before enter(), because the scene reads its paintings while loading.
  write_png("Makeup0.png", face);
  write_png("Makeup6.png", face);
  auto& mm = enter();
  ASSERT_TRUE(mm.DrawTextures[0]);
  EXPECT_EQ(mm.MakeupImages[0]->sprite->texture->pixel(300, 700), (Color32{200, 40, 80, 255}));
  EXPECT_TRUE(mm.ResetBtn->interactable());
  g.tap("Reset");
  g.run(2.5);
  EXPECT_FALSE(mm.DrawTextures[0]);
  EXPECT_FALSE(shown(mm.MakeupImages[0]));
  EXPECT_FALSE(mm.ResetBtn->interactable());
  // Until the player leaves, a reset changes only what is shown.
  EXPECT_TRUE(g.engine->data().exists("Makeup0.png")) << "only leaving deletes it";
  done();
  EXPECT_FALSE(g.engine->data().exists("Makeup0.png"));
  EXPECT_FALSE(g.engine->data().exists("Makeup6.png"));
}

TEST_F(Makeup, AShuffleThenLeavingWritesSevenWholeItemPictures) {
  g.strict_fetches = false;  // the test reads the items' pictures itself, on the hub
  auto& mm = enter();
  g.tap("Shuffle");
  g.run(3);
  EXPECT_FALSE(TranzitieScript::BlackFadeTranzitionIsOn);
  EXPECT_FALSE(SwipeTrail::instance->canDraw);
  const auto held = mm.MakeupData;  // the record outlives the scene
  const auto& r = *held;
  EXPECT_GE(mm.LocalSaveMakeup[1], 0);
  for (int d : {0, 4, 5, 9}) EXPECT_GE(mm.LocalSaveDressup[d], 0) << d;
  const int lashes = mm.LocalSaveMakeup[1];
  done();
  g.engine->pause(true);
  for (int c : kBrushes) {
    SCOPED_TRACE("category " + std::to_string(c));
    auto saved = file(MakeupManager::FileOf(c));
    ASSERT_TRUE(saved);
    bool some_item = false;
    for (int k = 0; k < r.CategoryNo && !some_item; ++k) {
      const auto& t = *g.engine->resources().load_sprite(r.Modifiable(r.Item(c, k)))->texture;
      some_item = std::equal(t.data(), t.data() + t.width() * t.height(), saved->data());
    }
    EXPECT_TRUE(some_item) << "the whole picture of one item";
  }
  EXPECT_FALSE(g.engine->data().exists("Makeup1.png"));
  std::vector<std::string> lines;
  ASSERT_TRUE(g.engine->data().read_lines("BrideMakeup.txt", lines));
  EXPECT_EQ(lines[0], "-1," + std::to_string(lashes) + ",-1,-1,-1,-1,-1,-1");
}

TEST_F(Makeup, AKillAfterAPauseInsideTheSceneKeepsTheVisit) {
  enter();
  paint_eyeshadow();
  open(8);  // the hair
  item(5);
  // Everything checked below must already be on disk after this call, as nothing else saves before
  // the game is dropped.
  g.engine->pause(true);
  // Killed: no quit, no leaving.
  g.backend.reset();
  g.engine.reset();
  std::vector<std::string> lines;
  // With the engine gone, the folder is opened directly on the same path.
  eng::DataFolder data(g.dir / "data");
  ASSERT_TRUE(data.read_lines("BrideDressup.txt", lines));
  // The hair is the first of the twelve dress-up slots; the others stay at -1.
  EXPECT_EQ(lines[0], "5,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1");
  // The engine is null here, so enter() starts a new game that knows only what the files hold.
  auto& mm = enter();
  ASSERT_TRUE(mm.DrawTextures[0]) << "the painting is back";
  EXPECT_GT(painted(*mm.DrawTextures[0]), 300);
  EXPECT_TRUE(shown(mm.MakeupImages[0]));
  EXPECT_TRUE(mm.ResetBtn->interactable());
}

TEST_F(Makeup, DamagedOrMissizedPaintingsAreSetAsideAndNamed) {
  // Three kinds of bad file at once: bytes that are no PNG, a valid PNG of the wrong size, and a
  // slot line with two values instead of eight, one of them no valid item.
  ASSERT_TRUE(eng::write_file_atomically(g.data("Makeup2.png"), "not a picture"));
  write_png("Makeup4.png", eng::Texture(100, 100, {1, 2, 3, 255}));
  ASSERT_TRUE(eng::write_file_atomically(g.data("BrideMakeup.txt"), "-1,99\n"));
  auto& mm = enter();
  const auto& r = record();
  EXPECT_FALSE(mm.DrawTextures[2]);
  EXPECT_FALSE(shown(mm.MakeupImages[2]));
  EXPECT_FALSE(mm.DrawTextures[4]);
  EXPECT_EQ(picture(mm.MakeupImages[4]), r.Modifiable(r.Default(4))) << "the default brows";
  EXPECT_TRUE(g.engine->log().contains("/Makeup2.png is not a picture"));
  EXPECT_TRUE(g.engine->log().contains("/Makeup4.png is 100 x 100, not the 720 x 1280 of its pictures"));
  // The refused files are kept under a new name, so what the player had is not lost.
  EXPECT_TRUE(g.engine->data().exists("Makeup2.png.damaged"));
  EXPECT_TRUE(g.engine->data().exists("Makeup4.png.damaged"));
  // The line is refused as a whole, which leaves all eight slots at -1.
  EXPECT_EQ(mm.LocalSaveMakeup, std::vector<int>(8, -1)) << "a short line with a foreign value";
  EXPECT_EQ(picture(mm.MakeupImages[1]), r.Modifiable(r.Default(1)));
}

TEST_F(Makeup, AnUnwritablePaintingIsNamedAndTheOldFileStays) {
  eng::Texture face(720, 1280, SwipeTrail::kUnpainted);
  face.set_pixel(10, 10, {9, 9, 9, 255});
  write_png("Makeup0.png", face);
  std::string before;
  ASSERT_TRUE(eng::read_whole_file(g.data("Makeup0.png"), before));
  enter();
  paint_eyeshadow();
  {
    // The limit lies just above the size of the almost blank old picture, so the larger one with
    // the stroke does not fit. The block ends the limit's life before the log and the file are
    // checked.
    FileSizeLimit full(before.size() + 100);
    done();
  }
  EXPECT_TRUE(g.engine->log().contains("The painted face /Makeup0.png cannot be written"));
  std::string after;
  ASSERT_TRUE(eng::read_whole_file(g.data("Makeup0.png"), after));
  // Byte for byte the same: the failed write must not have shortened or replaced the old file.
  EXPECT_EQ(after, before);
}

// A painted face that is there but cannot be read is named and left as it is: leaving does not
// delete it for a layer with nothing painted, nor does the visit's own painting replace it.
// Each visit reads it anew.
struct UnreadablePainting : Makeup, ::testing::WithParamInterface<Unreadable> {};

TEST_P(UnreadablePainting, IsNeitherDeletedNorWrittenOver) {
  const std::string path = g.data("Makeup0.png");
  if (!make_unreadable(path, GetParam())) GTEST_SKIP() << "root reads a file whatever its permissions";
  const std::string before = state_of(path);
  enter();
  EXPECT_EQ(g.engine->log().count("The painted face /Makeup0.png cannot be read"), 1u);
  EXPECT_TRUE(
      g.engine->log().contains("it is left as it is, and this visit's painting of that layer will not be kept"));
  EXPECT_FALSE(m().DrawTextures[0]);
  done();
  EXPECT_EQ(state_of(path), before) << "not deleted as unpainted";
  enter();
  paint_eyeshadow();
  ASSERT_TRUE(m().DrawTextures[0]) << "the layer takes paint";
  done();
  EXPECT_EQ(state_of(path), before) << "not written over";
  EXPECT_EQ(g.engine->log().count("The painted face /Makeup0.png cannot be read"), 2u);
  EXPECT_FALSE(g.engine->log().contains("/Makeup0.png cannot be written")) << "not even tried";
}

INSTANTIATE_TEST_SUITE_P(Makeup, UnreadablePainting,
                         ::testing::Values(Unreadable::Folder, Unreadable::DanglingLink, Unreadable::NoPermission,
                                           Unreadable::IoError),
                         [](const auto& info) { return std::string(name_of(info.param)); });

// A damaged painting goes to the first name beside it that nothing has: a folder that took the
// first one is passed over, and the painting is kept whole instead of lost on leaving.
TEST_F(Makeup, ADamagedPaintingIsKeptAsideUnderAFreeName) {
  ASSERT_TRUE(eng::write_file_atomically(g.data("Makeup0.png"), "not a picture"));
  std::filesystem::create_directory(g.data("Makeup0.png.damaged"));
  enter();
  EXPECT_TRUE(g.engine->log().contains("it is kept as Makeup0.png.damaged-2 and the layer starts unpainted"));
  done();
  EXPECT_EQ(read_text(g.data("Makeup0.png.damaged-2")), "not a picture");
  EXPECT_TRUE(std::filesystem::is_empty(g.data("Makeup0.png.damaged"))) << "the folder as it was";
  EXPECT_FALSE(g.engine->data().taken("Makeup0.png"));
}

// Where a damaged painting cannot be moved aside (here the longer name would not fit the
// system's limit on a path), it stays where it is, named, and leaving does not delete it.
TEST_F(Makeup, ADamagedPaintingThatCannotBeMovedAsideStaysWhereItIs) {
  g.data_dir = folder_of_length(g.dir, 4077);  // "Makeup0.png" fits, "Makeup0.png.damaged" not
  write_text(g.data("Makeup0.png"), "not a picture");
  enter();
  EXPECT_TRUE(g.engine->log().contains("The painted face /Makeup0.png is not a picture"));
  EXPECT_TRUE(g.engine->log().contains("and cannot be kept aside"));
  EXPECT_TRUE(g.engine->log().contains("File name too long"));
  EXPECT_FALSE(g.engine->log().contains("it is kept as"));
  EXPECT_FALSE(m().DrawTextures[0]);
  done();
  EXPECT_EQ(read_text(g.data("Makeup0.png")), "not a picture");
}

TEST_F(Makeup, TheCategoryArrowsTurnThePagesWithOneSlideSound) {
  enter();
  auto* pager = g.object("Categories").get<eng::ScrollSnap>();
  ASSERT_NE(pager, nullptr);
  ASSERT_EQ(pager->current_page(), 0);
  // Drops the sounds of entering the scene, so that the list below holds only what the arrow
  // caused.
  g.audio->effects().clear_history();
  g.tap("CategoriesNext");
  g.run(0.6);
  // Comparing the whole list also fails on a second sound, for example one from the button besides
  // the one from the page.
  EXPECT_EQ(g.effects(), std::vector<std::string>{"Sounds/slide"});
  EXPECT_EQ(pager->current_page(), 1);
}

// The camera draws the face smaller above the banner's strip and on a narrow screen: a brush
// held still paints the disc under its tip, where the face shows that point.
struct MakeupFramed : Makeup, ::testing::WithParamInterface<eng::Vec2> {};

TEST_P(MakeupFramed, ABrushPaintsUnderItsTipWhereverTheCameraShowsTheFace) {
  g.ad_mode = eng::AdMode::Ok;
  g.start(GetParam());
  g.run(1.5);
  ASSERT_GT(AdBanner::StripSpace(), 0);
  AdMob::clicksForAd = 0;  // no interstitial in the way
  enter();
  open(0);
  item(2);
  g.run(0.6);  // the brush's wobble
  ASSERT_TRUE(SwipeTrail::instance->TargetTexture);
  const eng::Texture& target = *SwipeTrail::instance->TargetTexture;
  const std::vector<Color32> before(target.data(), target.data() + target.width() * target.height());
  const eng::Object& tip = g.object("Category0/Brush/Varf");
  pull("Category0/Brush", "Category0/Brush/Varf", {300, 760});
  g.run(2.0 / 60);
  // The face's point under the tip, as the camera shows the face.
  const eng::Vec2 at = g.engine->object_to_pixels(tip).apply({0, 0});
  const eng::Vec2 face = g.engine->screen_to_local(g.object("Face"), {at.x, GetParam().y - at.y});
  // What the resting tip changed lies round that point.
  double sx = 0, sy = 0;
  int n = 0;
  for (int y = 0; y < target.height(); ++y)
    for (int x = 0; x < target.width(); ++x)
      if (!(target.pixel(x, y) == before[static_cast<size_t>(y) * target.width() + x]) &&
          std::hypot(x - face.x, y - face.y) < 30)
        sx += x, sy += y, ++n;
  g.engine->pointer_up();
  g.run(0.1);
  ASSERT_GT(n, 600) << "a disc of radius 20";
  EXPECT_NEAR(sx / n, face.x, 1.5);
  EXPECT_NEAR(sy / n, face.y, 1.5);
}

INSTANTIATE_TEST_SUITE_P(Shapes, MakeupFramed, ::testing::Values(eng::Vec2{720, 1280}, eng::Vec2{400, 933}),
                         [](const auto& info) {
                           return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                  std::to_string(static_cast<int>(info.param.y));
                         });

namespace {

// What a step could change in the makeup scene: the painted layers, what every layer of the
// face shows, the slots and the reset button.
struct FaceState {
  std::vector<std::uint64_t> painted, layers;
  std::vector<int> makeup, dressup;
  bool reset = false;
  bool operator==(const FaceState&) const = default;
};
void PrintTo(const FaceState& s, std::ostream* os) {
  *os << "painted " << ::testing::PrintToString(s.painted) << " layers " << ::testing::PrintToString(s.layers)
      << " makeup " << ::testing::PrintToString(s.makeup) << " dressup " << ::testing::PrintToString(s.dressup)
      << " reset " << s.reset;
}

struct MakeupUndo : Makeup {
  FaceState state() {
    FaceState s;
    for (const auto& t : m().DrawTextures) s.painted.push_back(pixel_hash(t.get()));
    for (const auto* list : {&m().MakeupImages, &m().DressupImages})
      for (const eng::Image* layer : *list)
        if (layer) s.layers.push_back(shown(layer) && layer->sprite ? pixel_hash(layer->sprite->texture.get()) : 0);
    s.makeup = m().LocalSaveMakeup;
    s.dressup = m().LocalSaveDressup;
    s.reset = m().ResetBtn->interactable();
    return s;
  }
  UndoSteps& steps() { return *UndoSteps::instance; }
  bool can_undo() { return g.object("Undo").get<eng::Button>()->interactable(); }
  void undo() {
    g.tap("Undo");
    g.run(0.2);
  }
  // The files Done leaves are the painted layers of `s`, and the slots of its item categories.
  void expect_files_of(const FaceState& s) {
    for (int c : kBrushes) {
      SCOPED_TRACE("category " + std::to_string(c));
      auto saved = file(MakeupManager::FileOf(c));
      if (s.painted[c] == 0) {
        EXPECT_FALSE(saved);
      } else {
        ASSERT_TRUE(saved);
        EXPECT_EQ(pixel_hash(saved.get()), s.painted[c]);
      }
    }
    EXPECT_EQ(DataManager::instance->Data[1][1], s.makeup[1]);
    for (int d : {0, 4, 5, 9}) EXPECT_EQ(DataManager::instance->Data[0][d], s.dressup[d]) << d;
  }
  // A second eyeshadow over the first, with another item.
  void paint_again(int item_number = 5) {
    item(item_number);
    g.run(0.6);
    const eng::Vec2 to = tip_to("Category0/Brush/Varf", {378, 809});
    pull("Category0/Brush", to.x, to.y);
  }
};

struct MakeupUndoStep : MakeupUndo, ::testing::WithParamInterface<int> {};

struct MakeupStep {
  const char* name;
  void (*act)(MakeupUndo&);
};
const MakeupStep kMakeupSteps[] = {
    {"stroke",
     [](MakeupUndo& t) {
       const eng::Vec2 to = t.tip_to("Category0/Brush/Varf", {378, 809});
       t.pull("Category0/Brush", to.x, to.y);
     }},
    {"wipe",
     [](MakeupUndo& t) {
       t.scrub("Demachiant", "Demachiant", {378, 809});
     }},
    {"reset",
     [](MakeupUndo& t) {
       t.g.tap("Reset");
       t.g.run(2.5);
     }},
    {"shuffle",
     [](MakeupUndo& t) {
       t.g.tap("Shuffle");
       t.g.run(3);
     }},
};

}  // namespace

TEST_P(MakeupUndoStep, PutsTheFaceAndItsFilesBackAsTheyWereBeforeTheStep) {
  const MakeupStep& step = kMakeupSteps[GetParam()];
  SCOPED_TRACE(step.name);
  enter();
  EXPECT_FALSE(can_undo()) << "nothing to take back yet";
  paint_eyeshadow();
  item(5);  // choosing is no step: the stroke's item, chosen before
  g.run(0.6);
  const FaceState before = state();
  ASSERT_NE(before.painted[0], 0u);
  step.act(*this);
  EXPECT_NE(state(), before) << "the step changed the face";
  EXPECT_EQ(steps().Count(), 2u);
  undo();
  EXPECT_EQ(state(), before);
  EXPECT_EQ(steps().Count(), 1u) << "the eyeshadow's stroke is still there to take back";
  EXPECT_TRUE(g.engine->log().contains("Took back a step; 1 left"));
  // Painting on goes on from the face put back, not from the step taken back.
  paint_again(2);
  done();
  g.engine->pause(true);
  expect_files_of(before);
}

INSTANTIATE_TEST_SUITE_P(Makeup, MakeupUndoStep, ::testing::Range(0, 4),
                         [](const ::testing::TestParamInfo<int>& i) { return kMakeupSteps[i.param].name; });

TEST_F(MakeupUndo, KeepsTheLastTenStepsOfTheVisit) {
  enter();
  open(0);
  // The painted layers after each stroke (the items chosen between them are no steps).
  std::vector<std::vector<std::uint64_t>> after{state().painted};
  for (int i = 0; i < 12; ++i) {
    paint_again(i % 2 == 0 ? 2 : 5);
    after.push_back(state().painted);
    ASSERT_NE(after[i + 1], after[i]) << "stroke " << i;
  }
  EXPECT_EQ(steps().Count(), 10u);
  for (int i = 0; i < 10; ++i) {
    ASSERT_TRUE(can_undo()) << i;
    undo();
    EXPECT_EQ(state().painted, after[11 - i]) << "after taking back " << i + 1;
  }
  EXPECT_FALSE(can_undo()) << "the first two strokes are beyond the ten";
  undo();
  EXPECT_EQ(state().painted, after[2]);
}

TEST_F(MakeupUndo, TheUndoKeyTakesBackAStepWhereTheButtonCouldBePressed) {
  enter();
  open(0);
  item(2);
  g.run(0.6);
  const FaceState unpainted = state();
  const eng::Vec2 to = tip_to("Category0/Brush/Varf", {378, 809});
  pull("Category0/Brush", to.x, to.y);
  // Under the snapshot frame the button cannot be reached, and neither does the key.
  g.tap("SnapShot");
  g.run(0.5);
  ASSERT_TRUE(g.object("SnapShotFrame").active_in_hierarchy());
  g.engine->key_down(eng::keys::Undo);
  g.run(0.1);
  EXPECT_EQ(steps().Count(), 1u);
  g.tap("CloseFrame");
  g.run(0.5);
  const FaceState painted = state();
  // Nor in the middle of a stroke.
  const eng::Vec2 start = centre_of(*g.engine, g.object("Category0/Brush"));
  g.engine->pointer_move(start);
  g.engine->pointer_down(start);
  g.run(0.1);
  g.engine->key_down(eng::keys::Undo);
  g.run(0.1);
  g.engine->pointer_up();
  g.run(0.1);
  EXPECT_EQ(steps().Count(), 1u);
  EXPECT_EQ(state().painted, painted.painted);
  g.engine->key_down(eng::keys::Undo);
  g.run(0.1);
  EXPECT_EQ(steps().Count(), 0u);
  EXPECT_EQ(state().painted, unpainted.painted);
  EXPECT_FALSE(can_undo());
}

TEST_F(MakeupUndo, LeavingClearsTheStepsAndTheBackKeyLeavesAsBefore) {
  enter();
  paint_eyeshadow();
  const FaceState painted = state();
  ASSERT_TRUE(can_undo());
  g.engine->back_key();  // the category's items are open: the first press closes them
  g.run(1);
  EXPECT_EQ(g.engine->active_scene_index(), kMakeup);
  EXPECT_EQ(steps().Count(), 1u) << "the back key takes back nothing";
  g.engine->back_key();
  g.run(2.5);
  EXPECT_EQ(g.engine->active_scene_index(), kHub);
  g.engine->pause(true);
  expect_files_of(painted);
  enter();
  EXPECT_EQ(steps().Count(), 0u);
  EXPECT_FALSE(can_undo());
}

namespace {

struct MakeupDone : Makeup {
  // A shuffled face: every painted category holds a layer. What each file must hold, as the
  // layer's own PNG encoding, read the moment Done is tapped.
  std::map<std::string, eng::Bytes> full_face() {
    enter();
    g.tap("Shuffle");
    g.run(3);
    std::map<std::string, eng::Bytes> want;
    for (int c : kBrushes) {
      EXPECT_TRUE(m().DrawTextures[c]) << c;
      if (m().DrawTextures[c]) want[MakeupManager::FileOf(c)] = eng::encode_png(*m().DrawTextures[c]);
    }
    return want;
  }
  int written(const testing_support::WantedFiles& want) { return testing_support::files_written(*g.engine, want); }
  void expect_files(const testing_support::WantedFiles& want) { testing_support::expect_files_hold(g.data_dir, want); }
};

}  // namespace

TEST_F(MakeupDone, WritesTheLayersOneAFrameAfterTheTapUnderTheCurtain) {
  const auto want = full_face();
  ASSERT_EQ(want.size(), 7u);
  ASSERT_EQ(written(want), 0);
  g.tap("Done");
  EXPECT_EQ(written(want), 0) << "the tap's frames encode no layer";
  int before = 0;
  for (int frame = 0; frame < 20; ++frame) {
    g.run(1.0 / 60);
    const int now = written(want);
    EXPECT_LE(now - before, 1) << "at most one layer a frame, frame " << frame;
    before = now;
  }
  EXPECT_EQ(before, 7);
  EXPECT_TRUE(TranzitieScript::ClassicTranzitionIsOn) << "all of it under the closing curtain";
  expect_files(want);
}

TEST_F(MakeupDone, APauseOrAQuitRightAfterTheTapWritesWhatIsStillWaiting) {
  for (const bool quit : {false, true}) {
    SCOPED_TRACE(quit ? "quit" : "pause");
    std::filesystem::remove_all(g.data_dir);  // a first run's folder each time
    std::filesystem::create_directories(g.data_dir);
    const auto want = full_face();
    g.tap("Done");
    g.run(1.0 / 60);
    ASSERT_LT(written(want), 7) << "some layers wait";
    // The face is still the open activity and saves itself again; what waits is written first.
    std::vector<int> order;
    DataManager::instance->SaveLater([this, &order, &want] { order.push_back(written(want)); });
    if (quit)
      g.engine->quit();
    else
      g.engine->pause(true);
    // Killed at once: no quit handling, no leaving.
    ASSERT_EQ(order.size(), 1u) << "what waited is written at the " << (quit ? "quit" : "pause");
    EXPECT_EQ(order[0], 7) << "after the layers that waited before it";
    g.backend.reset();
    g.engine.reset();
    expect_files(want);
  }
}

TEST_F(MakeupDone, TheNextSceneIsBuiltOnlyOnceTheWaitingFilesAreWritten) {
  full_face();
  g.tap("Done");
  // Writes that outlast the curtain's wait: the hub is built after the last of them.
  std::vector<int> scenes;
  for (int i = 0; i < 150; ++i)
    DataManager::instance->SaveLater([this, &scenes] { scenes.push_back(g.engine->active_scene_index()); });
  g.run(4);
  EXPECT_EQ(g.engine->active_scene_index(), kHub);
  ASSERT_EQ(scenes.size(), 150u);
  EXPECT_EQ(std::count(scenes.begin(), scenes.end(), kMakeup), 150) << "every write before the scene switch";
}

TEST_F(MakeupDone, TheBridesDressupShowsTheFaceJustLeft) {
  // An older face on the disk, which the visit's Done writes over.
  eng::Texture old(720, 1280, {255, 255, 255, 1});
  old.set_pixel(10, 10, {9, 9, 9, 255});
  for (int c : kBrushes) write_png(MakeupManager::FileOf(c).substr(1), old);
  const auto want = full_face();
  done();
  ASSERT_TRUE(g.open_scene(kDressupMireasa));
  ASSERT_TRUE(DressupManager::instance);
  for (int c : kBrushes) {
    SCOPED_TRACE("category " + std::to_string(c));
    const auto& bytes = want.at(MakeupManager::FileOf(c));
    const auto painted = eng::decode_png({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    const eng::Image* layer = DressupManager::instance->StaticImages[c];
    ASSERT_TRUE(painted && layer && layer->sprite && layer->sprite->texture);
    const auto shown = eng::Texture::copy_of(*layer->sprite->texture);
    EXPECT_EQ(pixel_hash(shown.get()), pixel_hash(painted.get())) << "the layer as it was at the tap";
  }
}
