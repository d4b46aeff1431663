// The nail salon played headless on the real game: the hands, the bottles, the decorations,
// the paging of the item list, the files, and the colour-state buttons tried on variants of
// both brush scenes.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "core/DataManager.h"
#include "core/LoadSceneManager.h"
#include "core/Scenes.h"
#include "core/SecondaryButtonsNavigation.h"
#include "core/TranzitieScript.h"
#include "core/UndoSteps.h"
#include "makeup/MakeupManager.h"
#include "nails/NailManager.h"
#include "painting/ButtonsDetails.h"
#include "painting/MainButtonsController.h"
#include "painting/SecondaryBtnController.h"
#include "painting/SecondaryButtonsController.h"
#include "painting/SwipeTrail.h"
#include "platform/Button.h"
#include "platform/DataFolder.h"
#include "platform/Files.h"
#include "platform/Graphic.h"
#include "platform/Log.h"
#include "platform/Png.h"
#include "platform/Resources.h"
#include "platform/ScrollView.h"
#include "platform/WidgetSupport.h"
#include "scenes/scenes.h"
#include "support/FileSizeLimit.h"
#include "support/PixelHash.h"
#include "support/SavedFiles.h"
#include "support/TestGame.h"
#include "support/Unreadable.h"

using namespace testing_support;
using namespace game;
using eng::Color32;

namespace {

// The nails of the left hand, little finger to thumb, in canvas pixels from the lower-left
// corner; the right hand's are mirrored about the canvas centre.
constexpr eng::Vec2 kNailCentres[5] = {{212, 681}, {319, 791}, {430, 843}, {540, 780}, {640, 502}};
const char* const kNailLayers[3] = {"Polish", "NailArt", "Decorations"};

// Each test gets a fresh fixture whose engine is not running yet. That lets a test put save files
// on disk first and then call go or enter, which start the game and so load them. The helpers
// drive the salon by taps and pointer moves and by running game time, while the checks read the
// managers' fields directly.
struct Nails : ::testing::Test {
  // Holds no engine until go or the test itself starts one. A test may also drop the engine and
  // enter again, which starts a new game over the same data directory.
  TestGame g;
  // Goes from the hub into a scene and waits for it to open for input.
  void go(int scene) {
    // Starts only when no engine exists, so a test can start it earlier to register a scene of its
    // own, and a test that destroyed the engine gets a new one. The 720 x 1280 size is what lets
    // pointer positions be written as canvas positions.
    if (!g.engine) g.start({720, 1280});
    g.run(0.1);
    LoadSceneManager::instance->LoadScene(scene, true);
    g.run(3);
    EXPECT_FALSE(TranzitieScript::ClassicTranzitionIsOn) << "the scene is open for input";
  }
  // The reference is good only while this scene and engine live; after a restart the manager has
  // to be fetched again from a new enter.
  NailManager& enter(int scene = game::kNails) {
    go(scene);
    return *NailManager::instance;
  }
  NailManager& m() { return *NailManager::instance; }
  // Asks for the whole chain of parents, so a layer that is itself active but sits under a hidden
  // hand counts as not shown. A null layer counts as not shown too.
  bool shown(const eng::Image* layer) { return layer && layer->object().active_in_hierarchy(); }
  void open(int c) {
    g.tap("Category" + std::to_string(c));
    g.run(1.2);
  }
  // Scrolls the row into view before tapping it, since a tap needs the item on screen. Rows are
  // 170 apart and two are left above the wanted one: item 5 puts the content at 510, while items 0
  // to 2 leave it at 0.
  void item(int k) {
    auto* list = g.object("ItemList").get<eng::ScrollView>();
    // Movement left over from an earlier scroll would carry the list away from the position set
    // next.
    list->stop_movement();
    list->set_content_position({0, std::max(0.f, (k - 2) * 170.f), 0});
    g.run(0.02);
    g.tap("Item" + std::to_string(k));
    g.run(0.05);
  }
  // The pointer over nail j: on a 720 x 1280 screen pointer pixels are canvas pixels.
  static eng::Vec2 nail(int j, bool right = false) {
    // Mirroring changes only x: the middle nail at 430 becomes 720 - 430 = 290 on the right hand,
    // at the same height.
    return {right ? 720 - kNailCentres[j].x : kNailCentres[j].x, kNailCentres[j].y};
  }
  // Presses `name` and brings `tip` over the canvas points one after another, rubbing a
  // little at each.
  void stroke(const std::string& name, const std::string& tip, const std::vector<eng::Vec2>& points) {
    const eng::Vec2 start = centre_of(*g.engine, g.object(name));
    // The tip is found in pixels counted from the top, while the pointer counts from the bottom,
    // hence the 1280 - y in the next step.
    const eng::Vec2 at = g.engine->object_to_pixels(g.object(tip)).apply({0, 0});  // y down
    // The distance from the tip to the point where the object is held. With the hold at height 300
    // and the tip at 400 the offset is -100, so sending the pointer to p.y - 100 brings the tip to
    // p.y.
    const eng::Vec2 offset{start.x - at.x, start.y - (1280 - at.y)};
    g.engine->pointer_move(start);
    g.engine->pointer_down(start);
    // One frame passes between press and first move, so the press is handled at the object's
    // resting place.
    g.run(1.0 / 60);
    for (eng::Vec2 p : points) {
      for (int i = 0; i <= 8; ++i) {
        // Nine frames per point: x steps through -8, 0 and 8 while y alternates between 0 and 8,
        // so the tip keeps moving around the point instead of resting on it.
        g.engine->pointer_move({p.x + offset.x + (i % 3 - 1) * 8.f, p.y + offset.y + (i % 2) * 8.f});
        g.run(1.0 / 60);
      }
    }
    g.engine->pointer_up();
    g.run(0.1);
  }
  // Needs the left hand to be shown. It leaves item 2 in slot 0 and paint on nails 1 and 2, which
  // the tests using it count on.
  void polish_left_nails() {
    open(0);
    item(2);
    g.run(0.6);
    stroke("Category0/Brush", "Category0/Brush/Varf", {kNailCentres[1], kNailCentres[2]});
  }
  // Reads through the running engine's data folder and gives null when the file cannot be read, so
  // callers check the pointer before using it.
  std::unique_ptr<eng::Texture> file(const std::string& name) {
    eng::Bytes bytes;
    if (!g.engine->data().read_bytes(name, bytes)) return nullptr;
    return eng::decode_png({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
  }
  // Writes straight to disk, so it works before the engine starts. A failed ASSERT here leaves
  // only this helper, not the test that called it.
  void write_png(const std::string& name, const eng::Texture& t) {
    const eng::Bytes png = eng::encode_png(t);
    ASSERT_TRUE(eng::write_file_atomically(g.data(name), {reinterpret_cast<const char*>(png.data()), png.size()}));
  }
  static int painted(const eng::Texture& t) {
    int n = 0;
    // Alpha 0 and alpha 1 both count as bare, because a texture prepared for painting marks its
    // unpainted pixels with a nearly clear colour rather than a fully clear one.
    for (int i = 0; i < t.width() * t.height(); ++i) n += t.data()[i].a > 1;
    return n;
  }
  // Leaving through this button is what makes the salon write its painted textures or delete the
  // files of a reset hand, so file checks come after it.
  void done() {
    g.tap("Done");
    g.run(2.5);
    EXPECT_EQ(g.engine->active_scene_index(), kHub);
  }
  // Counts over the whole effect history, so the number grows through a test unless the history is
  // cleared.
  int played(const std::string& clip) {
    int n = 0;
    for (const auto& e : g.effects()) n += e == "Sounds/" + clip;
    return n;
  }
};

}  // namespace

TEST_F(Nails, AFreshGameShowsTheLeftHandBareAndCannotBeReset) {
  auto& nm = enter();
  EXPECT_EQ(g.engine->active_scene_index(), game::kNails);
  EXPECT_TRUE(nm.LeftHand->active_self());
  EXPECT_FALSE(nm.RightHand->active_self());
  for (int c = 0; c < 3; ++c) {
    EXPECT_FALSE(shown(nm.NailsActiveLeft[c])) << c;
    EXPECT_FALSE(nm.NailsLeftDrawTextures[c]) << c;
    EXPECT_FALSE(nm.NailsRightDrawTextures[c]) << c;
  }
  EXPECT_FALSE(nm.Reset->interactable());
  // Slots 0 to 2 belong to the left hand's three categories and 3 to 5 to the right hand's; -1
  // means nothing chosen. Having item 0 chosen by default does not count as painting, so the
  // textures stay null and the reset stays off.
  EXPECT_EQ(nm.LocalSave, (std::vector<int>{0, 0, -1, 0, 0, -1}));
  EXPECT_EQ(g.object("ChangeHandBtn").get<eng::Image>()->sprite, nm.LeftHandBtn);
  // The bride behind: the makeup scene's default looks, by file or by slot.
  const auto& r = *nm.MakeupData;
  EXPECT_EQ(nm.MakeupStatic[3]->sprite->path, r.Modifiable(r.Default(3))) << "the default lipstick";
  EXPECT_EQ(nm.MakeupStatic[1]->sprite->path, r.Modifiable(r.Default(1))) << "the default lashes";
  EXPECT_FALSE(shown(nm.MakeupStatic[0]));
  EXPECT_TRUE(shown(nm.DressupStatic[0])) << "her default hair";
}

TEST_F(Nails, APolishStrokeLeavesFilesOfTheWholeCanvasAndTheSlotsAlone) {
  g.strict_fetches = false;  // the test reads the polish's picture itself, on the hub
  auto& nm = enter();
  polish_left_nails();
  ASSERT_TRUE(nm.NailsLeftDrawTextures[0]);
  const int strokes = painted(*nm.NailsLeftDrawTextures[0]);
  EXPECT_GT(strokes, 300);
  EXPECT_TRUE(nm.Reset->interactable());
  EXPECT_EQ(nm.LocalSave[0], 2);
  EXPECT_EQ(g.object("Category0/Brush").local_rotation(), 0) << "back, untilted";
  done();
  g.engine->pause(true);
  std::vector<std::string> lines;
  ASSERT_TRUE(g.engine->data().read_lines("Nails.txt", lines));
  EXPECT_EQ(lines[0], "0,0,-1,0,0,-1") << "the salon never writes its slots back";
  std::string bytes;
  ASSERT_TRUE(eng::read_whole_file(g.data("NailsLeft0.png"), bytes));
  EXPECT_EQ(static_cast<int>(bytes[25]), 6) << "colour type RGBA";
  auto saved = file("NailsLeft0.png");
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->width(), 720);
  EXPECT_EQ(saved->height(), 1280);
  EXPECT_EQ(painted(*saved), strokes);
  // The stroke is the chosen polish itself, pixel for pixel where it went.
  const auto& polish = *g.engine->resources().load_sprite("Nails/2")->texture;
  const Color32 at = saved->pixel(static_cast<int>(kNailCentres[2].x), static_cast<int>(kNailCentres[2].y));
  EXPECT_EQ(at, polish.pixel(static_cast<int>(kNailCentres[2].x), static_cast<int>(kNailCentres[2].y)));
  EXPECT_GT(at.a, 1);
  for (const char* f : {"NailsLeft1.png", "NailsLeft2.png", "NailsRight0.png", "NailsRight1.png", "NailsRight2.png"})
    EXPECT_FALSE(g.engine->data().exists(f)) << f;
}

TEST_F(Nails, AfterAHandSwitchThePainterTargetsTheHandShown) {
  auto& nm = enter();
  open(0);  // the polish: item 0 is chosen in a new game
  EXPECT_EQ(SwipeTrail::instance->TargetImage, nm.NailsActiveLeft[0]);
  g.tap("ChangeHandBtn");
  g.run(0.1);
  EXPECT_TRUE(nm.RightHand->active_self());
  EXPECT_FALSE(nm.LeftHand->active_self());
  EXPECT_EQ(g.object("ChangeHandBtn").get<eng::Image>()->sprite, nm.RightHandBtn);
  EXPECT_EQ(g.object("Placers").local_scale().x, -1) << "the placers follow the hand";
  EXPECT_EQ(SwipeTrail::instance->TargetImage, nm.NailsActiveRight[0]);
  // Nails 2 and 1 as they lie on the mirrored hand: 720 - 430 = 290 and 720 - 319 = 401.
  stroke("Category0/Brush", "Category0/Brush/Varf", {{290, 843}, {401, 791}});
  EXPECT_TRUE(nm.NailsRightDrawTextures[0]);
  EXPECT_FALSE(nm.NailsLeftDrawTextures[0]);
  // The right hand's texture is kept as the left hand's pictures lie: the middle nail, at
  // canvas column 290 on the mirrored hand, is painted at column 430.
  EXPECT_GT(nm.NailsRightDrawTextures[0]->pixel(430, 843).a, 1);
  g.tap("ChangeHandBtn");
  g.run(0.1);
  EXPECT_EQ(SwipeTrail::instance->TargetImage, nm.NailsActiveLeft[0]);
  EXPECT_EQ(g.object("Placers").local_scale().x, 1);
  EXPECT_TRUE(shown(nm.NailsActiveLeft[0])) << "prepared to paint";
  EXPECT_TRUE(nm.NailsRightDrawTextures[0]) << "switching never drops a hand's painting";
}

TEST_F(Nails, ADecorationLandsAtMostOncePerNailPerDrag) {
  auto& nm = enter();
  open(2);
  EXPECT_FALSE(SecondaryBtnController::instance->Scroll->enabled()) << "the decorations are dragged, not scrolled";
  const eng::Vec2 start = centre_of(*g.engine, g.object("Item1"));
  g.engine->pointer_move(start);
  g.engine->pointer_down(start);
  g.run(1.0 / 60);
  // Onto the little finger, the ring finger, the little finger again, then the index, a few
  // frames on each and a little about.
  for (int j : {0, 3, 0, 1}) {
    for (int i = 0; i < 4; ++i) {
      g.engine->pointer_move({nail(j).x + i * 6.f, nail(j).y - i * 4.f});
      g.run(1.0 / 60);
    }
  }
  // One flag per nail, read before the release while the drag is still in progress. Nails 0, 1 and
  // 3 are set, and the second visit to nail 0 adds nothing.
  EXPECT_EQ(SwipeTrail::instance->DrawnNails, (std::vector<int>{1, 1, 0, 1, 0}));
  EXPECT_EQ(played("extras"), 3) << "one a nail";
  g.engine->pointer_up();
  g.run(0.1);
  ASSERT_TRUE(nm.NailsLeftDrawTextures[2]);
  EXPECT_TRUE(nm.Reset->interactable());
  EXPECT_EQ(played("particule"), 1);
  const auto& t = *nm.NailsLeftDrawTextures[2];
  // Counts painted pixels in a square of 101 x 101 around the nail's centre. Neighbouring centres
  // are at least 100 apart in x, and the two that are exactly 100 apart differ widely in height,
  // so no two squares overlap.
  auto on_nail = [&](int j) {
    int n = 0;
    for (int y = -50; y <= 50; ++y)
      for (int x = -50; x <= 50; ++x)
        n += t.pixel(static_cast<int>(kNailCentres[j].x) + x, static_cast<int>(kNailCentres[j].y) + y).a > 1;
    return n;
  };
  EXPECT_GT(on_nail(0), 0) << "a decoration on the little finger";
  EXPECT_GT(on_nail(3), 0) << "and on the ring finger";
  EXPECT_EQ(on_nail(2), 0) << "the middle nail was not passed";
  // The dragged picture is parked far below the canvas when idle, so a height above -1000 would
  // mean it was left lying on the hand.
  EXPECT_FALSE(g.object("Placers").find_child("Dummy")->local_position().y > -1000) << "the decoration went back";
}

TEST_F(Nails, TheItemListPagesToItsEndsAndItsArrowsFollow) {
  enter();
  open(0);
  auto* nav = SecondaryButtonsNavigation::instance;
  ASSERT_TRUE(nav);
  eng::Object& content = *nav->content;
  auto* up = g.object("UpOrLeft").get<eng::Button>();
  auto* down = g.object("DownOrRight").get<eng::Button>();
  EXPECT_FALSE(up->interactable()) << "at the top";
  EXPECT_TRUE(down->interactable());
  // Drops the sounds made while opening the category, so that the list compared at the end holds
  // only those of the arrows.
  g.audio->effects().clear_history();
  // 8 items of 170 (and 20) in a 620 view: the far end is 760. A page of 510; the second
  // would stop within 150 of the end, so it goes there.
  g.tap("DownOrRight");
  g.run(0.7);
  EXPECT_EQ(content.local_position().y, 510);
  EXPECT_TRUE(up->interactable());
  EXPECT_TRUE(down->interactable());
  g.tap("DownOrRight");
  g.run(0.5);
  EXPECT_EQ(content.local_position().y, 760) << "the far end";
  g.tap("DownOrRight");
  g.run(0.2);
  EXPECT_EQ(content.local_position().y, 760) << "and no further";
  g.tap("UpOrLeft");
  g.run(0.7);
  // A full page back from the end: 760 - 510 = 250. That is still more than 150 from the top, so
  // no snapping happens yet.
  EXPECT_EQ(content.local_position().y, 250);
  g.tap("UpOrLeft");
  g.run(0.5);
  EXPECT_EQ(content.local_position().y, 0) << "within 150 of the top: to the top";
  // Five arrow taps give five sounds, including the third one, which found the list already at its
  // end.
  EXPECT_EQ(g.effects(), std::vector<std::string>(5, "Sounds/slide"));
  // A list shorter than its view by more than 10: both arrows off.
  content.rect().size_delta.y = 600;
  g.run(0.05);
  EXPECT_FALSE(up->interactable());
  EXPECT_FALSE(down->interactable());
}

TEST_F(Nails, AKillAfterAPauseInsideTheSceneKeepsTheVisit) {
  enter();
  polish_left_nails();
  g.tap("ChangeHandBtn");
  g.run(0.1);
  g.run(2.5);  // the stroke's particles die down first: a shuffle waits for them
  g.tap("Shuffle");
  g.run(0.5);
  // The pause is the only chance to save here, as the test never taps the button that leaves the
  // scene.
  g.engine->pause(true);
  g.backend.reset();
  g.engine.reset();  // killed: no quit, no leaving
  // The engine and its data folder are gone, so the directory is opened afresh to see what really
  // reached the disk.
  eng::DataFolder data(g.dir / "data");
  // The left file comes from the stroke and the three right ones from the shuffle, which fills
  // each category of the hand shown.
  for (const char* f : {"NailsLeft0.png", "NailsRight0.png", "NailsRight1.png", "NailsRight2.png"})
    EXPECT_TRUE(data.exists(f)) << f;
  EXPECT_FALSE(data.exists("NailsLeft1.png"));
  // With no engine left this starts a new game on the same directory, so what it shows can only
  // have come from the files.
  auto& nm = enter();
  ASSERT_TRUE(nm.NailsLeftDrawTextures[0]) << "the painting is back";
  EXPECT_GT(painted(*nm.NailsLeftDrawTextures[0]), 300);
  EXPECT_TRUE(shown(nm.NailsActiveLeft[0]));
  for (int c = 0; c < 3; ++c) EXPECT_TRUE(nm.NailsRightDrawTextures[c]) << c;
  EXPECT_TRUE(nm.Reset->interactable());
}

// The hands' files are read frame by frame under the curtain: a pause before they are all in
// writes none of them and deletes none, and the hands come in whole after it.
TEST_F(Nails, APauseWhileTheHandsAreStillLoadingLeavesTheirFilesAlone) {
  eng::Texture t(720, 1280, SwipeTrail::kUnpainted);
  t.set_pixel(10, 10, {9, 9, 9, 255});
  for (const char* f : {"NailsLeft0.png", "NailsLeft2.png", "NailsRight1.png"}) write_png(f, t);
  std::string before;
  ASSERT_TRUE(eng::read_whole_file(g.data("NailsRight1.png"), before));
  g.start({720, 1280});
  g.run(0.1);
  LoadSceneManager::instance->LoadScene(game::kNails, true);
  for (int n = 0; n < 600 && g.engine->active_scene_index() != game::kNails; ++n) g.run(1.0 / 60);
  ASSERT_EQ(g.engine->active_scene_index(), game::kNails);
  ASSERT_FALSE(m().NailsRightDrawTextures[1]) << "still loading";
  g.engine->pause(true);
  g.engine->pause(false);
  for (const char* f : {"NailsLeft0.png", "NailsLeft2.png", "NailsRight1.png"})
    EXPECT_TRUE(g.engine->data().exists(f)) << f;
  std::string after;
  ASSERT_TRUE(eng::read_whole_file(g.data("NailsRight1.png"), after));
  EXPECT_EQ(after, before);
  g.run(3);
  EXPECT_TRUE(m().NailsLeftDrawTextures[0] && m().NailsLeftDrawTextures[2] && m().NailsRightDrawTextures[1]);
  EXPECT_TRUE(m().Reset->interactable());
}

TEST_F(Nails, AResetEmptiesBothHandsAndLeavingDeletesTheFiles) {
  // A bare canvas with a single painted pixel is enough to stand for a painted hand. The files
  // must exist before entering, because the scene reads them as it opens.
  eng::Texture t(720, 1280, SwipeTrail::kUnpainted);
  t.set_pixel(430, 843, {200, 40, 80, 255});
  write_png("NailsLeft0.png", t);
  // One file for each hand, in different categories, so the reset is tested beyond the hand and
  // the category in view.
  write_png("NailsRight2.png", t);
  auto& nm = enter();
  ASSERT_TRUE(nm.NailsLeftDrawTextures[0]);
  ASSERT_TRUE(nm.NailsRightDrawTextures[2]);
  EXPECT_EQ(nm.NailsActiveLeft[0]->sprite->texture->pixel(430, 843), (Color32{200, 40, 80, 255}));
  EXPECT_TRUE(nm.Reset->interactable());
  g.tap("Reset");
  g.run(2.5);
  for (int c = 0; c < 3; ++c) {
    EXPECT_FALSE(nm.NailsLeftDrawTextures[c]);
    EXPECT_FALSE(nm.NailsRightDrawTextures[c]);
    EXPECT_FALSE(shown(nm.NailsActiveLeft[c]));
  }
  EXPECT_FALSE(nm.Reset->interactable());
  EXPECT_TRUE(g.engine->data().exists("NailsLeft0.png")) << "only leaving deletes them";
  done();
  EXPECT_FALSE(g.engine->data().exists("NailsLeft0.png"));
  EXPECT_FALSE(g.engine->data().exists("NailsRight2.png"));
}

TEST_F(Nails, AShuffleCoversTheShownHandWithCopiesOfItemPictures) {
  auto& nm = enter();
  polish_left_nails();
  // Kept to compare identity later: the shuffle must leave this very texture in place, not swap it
  // for an equal one.
  auto left = nm.NailsLeftDrawTextures[0];
  g.tap("ChangeHandBtn");
  g.run(0.1);
  g.run(2.5);  // the stroke's particles die down first: a shuffle waits for them
  g.tap("Shuffle");
  g.run(0.2);
  EXPECT_EQ(nm.NailsLeftDrawTextures[0], left) << "the other hand keeps its painting";
  EXPECT_FALSE(nm.NailsLeftDrawTextures[1]);
  const auto& r = *nm.NailData;
  for (int c = 0; c < 3; ++c) {
    SCOPED_TRACE("category " + std::to_string(c));
    ASSERT_TRUE(nm.NailsRightDrawTextures[c]);
    EXPECT_TRUE(shown(nm.NailsActiveRight[c]));
    // The shuffle's choice is not known here, so the layer is compared with each item of its
    // category and one full match is enough.
    bool some_item = false;
    for (int k = 0; k < r.CategoryNo; ++k) {
      auto pic = g.engine->resources().load_sprite(r.Modifiable(r.Item(c, k)))->texture;
      EXPECT_NE(pic, nm.NailsRightDrawTextures[c]) << "a copy, never the catalogue's picture";
      // The painter, prepared on the hand's texture, has turned its clear pixels unpainted.
      const Color32* have = nm.NailsRightDrawTextures[c]->data();
      bool same = true;
      // Where the item's picture is clear, alpha 0 or 1 is accepted; elsewhere the colour must
      // match exactly. The loop stops at the first difference, which keeps the search through all
      // items short.
      for (int i = 0; i < 720 * 1280 && same; ++i)
        same = pic->data()[i].a == 0 ? have[i].a <= 1 : have[i] == pic->data()[i];
      some_item = some_item || same;
    }
    EXPECT_TRUE(some_item) << "the whole picture of one item";
  }
  EXPECT_EQ(played("particule"), 2) << "the stroke's and the shuffle's";
  EXPECT_EQ(nm.LocalSave[0], 2) << "the slots are not changed";
  // Painting on over the shuffled polish leaves the item's picture as it is.
  const auto shuffled = nm.NailsRightDrawTextures[0];
  // Copied by value, since painting changes the texture in place and a second pointer would show
  // the new pixels as well.
  std::vector<Color32> before(shuffled->data(), shuffled->data() + 720 * 1280);
  open(0);
  stroke("Category0/Brush", "Category0/Brush/Varf", {{401, 791}});
  EXPECT_EQ(nm.NailsRightDrawTextures[0], shuffled) << "painted on in the hand's own texture";
  EXPECT_FALSE(std::equal(before.begin(), before.end(), shuffled->data()));
  for (int k = 0; k < r.CategoryNo; ++k) {
    auto pic = g.engine->resources().load_sprite(r.Modifiable(r.Item(0, k)))->texture;
    EXPECT_EQ(pic->name, r.Modifiable(r.Item(0, k)));
  }
}

// A shuffle draws its items at the tap and decodes their pictures on the worker, so the tap's
// frame decodes none of them; they show together a few frames later. A reset pressed before
// they show leaves the hand as the reset has it.
TEST_F(Nails, AShuffleDecodesItsPicturesOnTheWorkerAndAResetRightAfterItWins) {
  eng::Texture t(720, 1280, SwipeTrail::kUnpainted);
  t.set_pixel(10, 10, {9, 9, 9, 255});
  write_png("NailsLeft0.png", t);
  auto& nm = enter();
  g.engine->resources().take_decoded_in_place();
  g.tap("Shuffle");
  const auto in_place = g.engine->resources().take_decoded_in_place();
  EXPECT_TRUE(in_place.empty()) << in_place.size() << " decoded in the tap's frames, the first " << in_place[0];
  g.run(0.2);
  for (int c = 0; c < 3; ++c) {
    ASSERT_TRUE(nm.NailsLeftDrawTextures[c]) << c;
    EXPECT_EQ(nm.NailsLeftDrawTextures[c]->name.rfind("shuffled ", 0), 0u);
    EXPECT_TRUE(shown(nm.NailsActiveLeft[c]));
  }
  EXPECT_EQ(played("particule"), 1);
  g.run(2.5);  // the shuffle's particles die down

  g.tap("Shuffle");
  g.tap("Reset");
  g.run(2.5);
  for (int c = 0; c < 3; ++c) {
    EXPECT_FALSE(nm.NailsLeftDrawTextures[c]) << c;
    EXPECT_FALSE(shown(nm.NailsActiveLeft[c])) << c;
  }
  EXPECT_FALSE(nm.Reset->interactable());
  EXPECT_EQ(played("particule"), 1) << "the second shuffle never showed";
}

TEST_F(Nails, DamagedOrMissizedNailsAreSetAsideAndForeignSlotsCountAsNone) {
  // Three kinds of bad input are laid out before the scene opens: a file that is no picture, a
  // valid picture of the wrong size, and a slot line that is too short and holds an item that does
  // not exist.
  ASSERT_TRUE(eng::write_file_atomically(g.data("NailsLeft1.png"), "not a picture"));
  write_png("NailsRight0.png", eng::Texture(100, 100, {1, 2, 3, 255}));
  ASSERT_TRUE(eng::write_file_atomically(g.data("Nails.txt"), "0,99\n"));
  auto& nm = enter();
  EXPECT_FALSE(nm.NailsLeftDrawTextures[1]);
  EXPECT_FALSE(nm.NailsRightDrawTextures[0]);
  EXPECT_TRUE(g.engine->log().contains("/NailsLeft1.png are not a picture"));
  EXPECT_TRUE(g.engine->log().contains("/NailsRight0.png are 100 x 100, not the 720 x 1280 of its pictures"));
  EXPECT_TRUE(g.engine->data().exists("NailsLeft1.png.damaged"));
  EXPECT_TRUE(g.engine->data().exists("NailsRight0.png.damaged"));
  // From "0,99" the 0 is kept, 99 is beyond the items and becomes -1, and the four missing slots
  // become -1 as well, rather than falling back to a new game's choices.
  EXPECT_EQ(nm.LocalSave, (std::vector<int>{0, -1, -1, -1, -1, -1}));
  EXPECT_FALSE(nm.Reset->interactable());
}

TEST_F(Nails, AnUnwritableNailFileIsNamedAndTheOldFileStays) {
  // Almost uniform, so its PNG is small. The painted picture that should replace it needs more
  // than the 100 bytes of slack allowed below.
  eng::Texture t(720, 1280, SwipeTrail::kUnpainted);
  t.set_pixel(10, 10, {9, 9, 9, 255});
  write_png("NailsLeft0.png", t);
  std::string before;
  ASSERT_TRUE(eng::read_whole_file(g.data("NailsLeft0.png"), before));
  enter();
  polish_left_nails();
  {
    // Lives only in this block, so the limit covers the save made on leaving and is lifted before
    // the files are read again.
    FileSizeLimit full(before.size() + 100);
    done();
  }
  EXPECT_TRUE(g.engine->log().contains("The painted nails /NailsLeft0.png cannot be written"));
  std::string after;
  ASSERT_TRUE(eng::read_whole_file(g.data("NailsLeft0.png"), after));
  EXPECT_EQ(after, before);
}

// Painted nails that are there but cannot be read are named and left as they are: leaving does
// not delete them for a layer with nothing painted, nor does the visit's own polish replace
// them. Each visit reads them anew.
struct UnreadableNails : Nails, ::testing::WithParamInterface<Unreadable> {};

TEST_P(UnreadableNails, AreNeitherDeletedNorWrittenOver) {
  const std::string path = g.data("NailsLeft0.png");
  if (!make_unreadable(path, GetParam())) GTEST_SKIP() << "root reads a file whatever its permissions";
  const std::string before = state_of(path);
  auto& first = enter();
  EXPECT_EQ(g.engine->log().count("The painted nails /NailsLeft0.png cannot be read"), 1u);
  EXPECT_TRUE(
      g.engine->log().contains("they are left as they are, and this visit's painting of that layer will not be kept"));
  EXPECT_FALSE(first.NailsLeftDrawTextures[0]);
  done();
  EXPECT_EQ(state_of(path), before) << "not deleted as unpainted";
  auto& second = enter();
  polish_left_nails();
  ASSERT_TRUE(second.NailsLeftDrawTextures[0]) << "the layer takes polish";
  done();
  EXPECT_EQ(state_of(path), before) << "not written over";
  EXPECT_EQ(g.engine->log().count("The painted nails /NailsLeft0.png cannot be read"), 2u);
  EXPECT_FALSE(g.engine->log().contains("/NailsLeft0.png cannot be written")) << "not even tried";
}

INSTANTIATE_TEST_SUITE_P(Nails, UnreadableNails,
                         ::testing::Values(Unreadable::Folder, Unreadable::DanglingLink, Unreadable::NoPermission,
                                           Unreadable::IoError),
                         [](const auto& info) { return std::string(name_of(info.param)); });

// Damaged nails go to the first name beside them that nothing has; where they cannot be moved
// at all (the longer name would not fit the system's limit on a path), they stay where they
// are, named, and leaving does not delete them.
TEST_F(Nails, DamagedNailsAreKeptAsideUnderAFreeNameOrStayWhereTheyAre) {
  ASSERT_TRUE(eng::write_file_atomically(g.data("NailsLeft0.png"), "not a picture"));
  std::filesystem::create_symlink("nowhere", g.data("NailsLeft0.png.damaged"));
  enter();
  EXPECT_TRUE(g.engine->log().contains("they are kept as NailsLeft0.png.damaged-2 and the layer starts unpainted"));
  done();
  EXPECT_EQ(read_text(g.data("NailsLeft0.png.damaged-2")), "not a picture");
  EXPECT_EQ(std::filesystem::read_symlink(g.data("NailsLeft0.png.damaged")), "nowhere") << "the link as it was";
  EXPECT_FALSE(g.engine->data().taken("NailsLeft0.png"));
  g.stop();

  TestGame far;
  far.data_dir = folder_of_length(far.dir, 4077);  // "NailsLeft0.png" fits, "NailsLeft0.png.damaged" not
  write_text(far.data("NailsLeft0.png"), "not a picture");
  far.start({720, 1280});
  far.run(0.1);
  LoadSceneManager::instance->LoadScene(game::kNails, true);
  far.run(3);
  ASSERT_EQ(far.engine->active_scene_index(), game::kNails);
  EXPECT_TRUE(far.engine->log().contains("The painted nails /NailsLeft0.png are not a picture"));
  EXPECT_TRUE(far.engine->log().contains("and cannot be kept aside"));
  EXPECT_FALSE(far.engine->log().contains("they are kept as"));
  far.tap("Done");
  far.run(2.5);
  EXPECT_EQ(far.engine->active_scene_index(), game::kHub);
  EXPECT_EQ(read_text(far.data("NailsLeft0.png")), "not a picture");
}

TEST_F(Nails, TheBrideShowsHerMakeupBySlotAndByFile) {
  eng::Texture face(720, 1280, SwipeTrail::kUnpainted);
  face.set_pixel(300, 700, {200, 40, 80, 255});
  write_png("Makeup0.png", face);
  // The slots name item 3 for the eyeshadow and item 4 for the lashes. Only the eyeshadow also has
  // a file, so the two ways of finding a look are tried side by side.
  ASSERT_TRUE(eng::write_file_atomically(g.data("BrideMakeup.txt"), "3,4,-1,-1,-1,-1,-1,-1\n"));
  auto& nm = enter();
  const auto& r = *nm.MakeupData;
  EXPECT_EQ(nm.MakeupStatic[1]->sprite->path, r.Modifiable(r.Item(1, 4))) << "the lashes by their slot";
  ASSERT_TRUE(shown(nm.MakeupStatic[0])) << "the eyeshadow by its file, whatever its slot says";
  EXPECT_EQ(nm.MakeupStatic[0]->sprite->texture->pixel(300, 700), (Color32{200, 40, 80, 255}));
}

// The colour-state buttons on the salon: categories from 1, states, the right hand's slot 5.
TEST_F(Nails, TheColourStateButtonsWorkTheSalonsSlotsAndLayers) {
  g.start({720, 1280});
  const int variant =
      g.engine->add_scene({"Nails",
                           [](eng::Engine& e) { scenes::build_nails(e, scenes::ButtonSet::ColourState); },
                           {},
                           [](eng::Engine& e) { return e.scene_pictures(kNails); }});
  auto& nm = enter(variant);
  auto* mains = MainButtonsController::instance;
  auto* items = SecondaryButtonsController::instance;
  ASSERT_TRUE(mains && items);
  EXPECT_EQ(MainButtonsController::CurrentMainIndex, -1);
  using State = MainButtonDelegate::State;
  open(1);
  EXPECT_EQ(MainButtonsController::CurrentMainIndex, 1);
  EXPECT_EQ(mains->MainButtons[0]->ButtonState, State::SelectedColor) << "item 0 is chosen in a new game";
  EXPECT_TRUE(items->IsOn);
  EXPECT_EQ(items->CurrentSecondaryIndex, 0);
  g.tap("Category1");
  g.run(0.1);
  EXPECT_EQ(MainButtonsController::CurrentMainIndex, 1) << "the open category again does nothing";
  item(3);
  EXPECT_EQ(nm.LocalSave[0], 3);
  EXPECT_EQ(g.object("Category1/Sticla").get<eng::Image>()->sprite->path, nm.NailData->MainButtonImages[3 + 24]);
  EXPECT_EQ(g.object("Category1/Brush").get<eng::Image>()->sprite->path, nm.NailData->MainButtonImages[3]);
  item(3);
  EXPECT_EQ(nm.LocalSave[0], 3) << "the chosen colour again changes nothing";
  // Decorations are chosen here: the hand shown gets the whole picture.
  open(3);
  EXPECT_EQ(mains->MainButtons[0]->ButtonState, State::Off);
  EXPECT_EQ(mains->MainButtons[2]->ButtonState, State::PreSelectedColor);
  item(5);
  EXPECT_EQ(nm.LocalSave[2], 5);
  EXPECT_TRUE(shown(nm.NailsActiveLeft[2]));
  EXPECT_EQ(nm.NailsActiveLeft[2]->sprite->path, nm.NailData->Modifiable(nm.NailData->Item(2, 5)));
  EXPECT_TRUE(g.object("ItemPanel").find_child("ItemList/Viewport/Glow")->active_self());
  item(5);
  EXPECT_EQ(nm.LocalSave[2], -1);
  EXPECT_FALSE(shown(nm.NailsActiveLeft[2]));
  EXPECT_FALSE(nm.Reset->interactable()) << "a chosen decoration keeps no texture";
  // On the right hand the decoration goes into slot 5.
  g.tap("ChangeHandBtn");
  g.run(0.1);
  item(2);
  EXPECT_EQ(nm.LocalSave[5], 2);
  EXPECT_EQ(nm.LocalSave[2], -1);
  EXPECT_TRUE(shown(nm.NailsActiveRight[2]));
}

// The colour-state buttons on the makeup scene: a chosen item category shows its picture and
// checks the reset button; a brush category prepares the painter, unarmed.
TEST_F(Nails, TheColourStateButtonsWorkTheMakeupScenesSlotsAndLayers) {
  g.start({720, 1280});
  const int variant =
      g.engine->add_scene({"Makeup",
                           [](eng::Engine& e) { scenes::build_makeup(e, scenes::ButtonSet::ColourState); },
                           {},
                           [](eng::Engine& e) { return e.scene_pictures(kMakeup); }});
  go(variant);
  auto& mm = *MakeupManager::instance;
  const auto& r = *mm.MakeupData;
  using State = MainButtonDelegate::State;
  auto* mains = MainButtonsController::instance;
  open(2);  // the lashes: chosen, no brush
  EXPECT_EQ(mains->MainButtons[1]->ButtonState, State::PreSelectedColor);
  g.tap("Item4");
  g.run(0.05);
  EXPECT_EQ(mm.LocalSaveMakeup[1], 4);
  EXPECT_EQ(mm.MakeupImages[1]->sprite->path, r.Modifiable(r.Item(1, 4)));
  EXPECT_TRUE(g.engine->log().contains("Verify for reset in non draggable objects"));
  EXPECT_TRUE(mm.ResetBtn->interactable());
  g.tap("Item4");
  g.run(0.05);
  EXPECT_EQ(mm.LocalSaveMakeup[1], -1);
  EXPECT_EQ(mm.MakeupImages[1]->sprite->path, r.Modifiable(r.Default(1))) << "back to the default lashes";
  // The lipstick: a brush. Its colour chosen, it can be pulled; reopened, the painter is
  // prepared with it, radius 30, and not armed.
  open(4);
  EXPECT_EQ(mains->MainButtons[3]->ButtonState, State::PreSelectedColor);
  g.tap("Item1");
  g.run(0.05);
  EXPECT_EQ(mains->MainButtons[3]->ButtonState, State::SelectedColor);
  EXPECT_EQ(g.object("Category4/Brush").get<eng::Image>()->sprite->path, r.MainButtonImages[3 * r.CategoryNo + 1]);
  open(1);
  open(4);
  auto* painter = SwipeTrail::instance;
  EXPECT_EQ(painter->SourceTexture->name, r.Modifiable(r.Item(3, 1)));
  EXPECT_EQ(painter->TargetImage, mm.MakeupImages[3]);
  EXPECT_EQ(painter->Varf, &g.object("Category4/Brush/Varf"));
  EXPECT_EQ(painter->BrushSize, 30);
  EXPECT_FALSE(painter->canDraw);
  // Pulled and let go: back on its button as its first child, with the success sound.
  eng::Object& brush = g.object("Category4/Brush");
  eng::Object* home = brush.parent();
  const eng::Vec3 rest = brush.local_position();
  const eng::Vec2 start = centre_of(*g.engine, brush);
  g.engine->pointer_move(start);
  g.engine->pointer_down(start);
  g.run(1.0 / 60);
  g.engine->pointer_move({start.x, start.y - 300});
  g.run(1.0 / 60);
  EXPECT_NE(brush.parent(), home) << "drawn above the buttons while pulled";
  g.engine->pointer_up();
  g.run(0.1);
  EXPECT_EQ(brush.parent(), home);
  EXPECT_EQ(brush.sibling_index(), 0);
  EXPECT_EQ(brush.local_position().y, rest.y);
  EXPECT_EQ(g.effects().back(), "Sounds/particule");
}

// Each hand keeps its own painting: a category painted on a nail of the left hand, the hands
// switched, the same category on another nail of the right hand. Both hands' layers carry
// the same names, so the painter must not take one for the other.
struct HandsApart : Nails, ::testing::WithParamInterface<int> {
  // Paints category c onto nail j of the hand shown: a stroke of its bottle, or a drag of
  // the first decoration.
  void paint(int c, int j, bool right) {
    if (c < 2) {
      const std::string bottle = "Category" + std::to_string(c) + "/Brush";
      stroke(bottle, bottle + "/Varf", {nail(j, right)});
      return;
    }
    const eng::Vec2 start = centre_of(*g.engine, g.object("Item1"));
    g.engine->pointer_move(start);
    g.engine->pointer_down(start);
    g.run(1.0 / 60);
    for (int i = 0; i < 4; ++i) {
      g.engine->pointer_move({nail(j, right).x + i * 4.f, nail(j, right).y});
      g.run(1.0 / 60);
    }
    g.engine->pointer_up();
    g.run(0.1);
  }
  // Painted pixels about nail j, in the left hand's orientation that both hands' textures keep.
  static int on_nail(const eng::Texture& t, int j) {
    int n = 0;
    for (int y = -45; y <= 45; ++y)
      for (int x = -45; x <= 45; ++x)
        n += t.pixel(static_cast<int>(kNailCentres[j].x) + x, static_cast<int>(kNailCentres[j].y) + y).a > 1;
    return n;
  }
};

TEST_P(HandsApart, APaintingOnTheRightHandAfterASwitchStaysOnTheRightHand) {
  const int c = GetParam();
  auto& nm = enter();
  open(c);
  if (c < 2) {
    item(2);
    g.run(0.6);
  }
  paint(c, 1, false);
  ASSERT_TRUE(nm.NailsLeftDrawTextures[c]);
  g.tap("ChangeHandBtn");
  g.run(0.1);
  paint(c, 3, true);

  const auto left = nm.NailsLeftDrawTextures[c], right = nm.NailsRightDrawTextures[c];
  ASSERT_TRUE(left);
  ASSERT_TRUE(right) << "the right hand keeps what was painted on it";
  EXPECT_NE(left, right) << "one texture a hand";
  EXPECT_GT(on_nail(*left, 1), 0);
  EXPECT_EQ(on_nail(*left, 3), 0) << "nothing of the right hand's painting on the left hand";
  EXPECT_GT(on_nail(*right, 3), 0);
  EXPECT_EQ(on_nail(*right, 1), 0);
  EXPECT_EQ(nm.NailsActiveRight[c]->sprite->texture, right) << "the right hand shows its own";
  EXPECT_EQ(nm.NailsActiveLeft[c]->sprite->texture, left);

  done();
  const std::string n = std::to_string(c);
  auto saved_left = file("NailsLeft" + n + ".png"), saved_right = file("NailsRight" + n + ".png");
  ASSERT_TRUE(saved_left);
  ASSERT_TRUE(saved_right) << "the right hand's file is written";
  EXPECT_GT(on_nail(*saved_left, 1), 0);
  EXPECT_EQ(on_nail(*saved_left, 3), 0);
  EXPECT_GT(on_nail(*saved_right, 3), 0);
  EXPECT_EQ(on_nail(*saved_right, 1), 0);
}

INSTANTIATE_TEST_SUITE_P(Categories, HandsApart, ::testing::Values(0, 1, 2),
                         [](const ::testing::TestParamInfo<int>& i) { return std::string(kNailLayers[i.param]); });

// The bride's portrait hangs in a frame: she shows only within the frame, and the rectangle
// she is cut to lies inside her face picture at its sides and below, where the picture is cut
// (above her head it ends in nothing), so none of its edges shows.
TEST_F(Nails, TheBridesPortraitShowsInItsFrameWithNoEdgeOfHerPicture) {
  enter();
  eng::Object& bride = g.object("Bride");
  eng::Object& window = g.object("Portrait");
  eng::Object& frame = g.object("PortraitFrame");
  eng::Image* face = g.object("Bride/Face").get<eng::Image>();
  ASSERT_TRUE(face && face->sprite);
  // The cut, in her face picture's pixels, is inside the picture.
  const eng::Rect cut = eng::rect_in(window, face->object());
  const eng::Sprite& sp = *face->sprite;
  EXPECT_GE(cut.x + sp.pivot.x, 0);
  EXPECT_GE(cut.y + sp.pivot.y, 0);
  EXPECT_LE(cut.x + cut.w + sp.pivot.x, sp.rect.w);
  // Nothing of her shows outside the frame.
  std::string error;
  auto with = g.backend->read_frame(&error);
  bride.set_active(false);
  auto without = g.backend->read_frame(&error);
  bride.set_active(true);
  ASSERT_TRUE(with && without) << error;
  const eng::Vec2 size = frame.rect().size_delta;
  const eng::Rect on_screen =
      g.engine->object_to_pixels(frame).bounds({-size.x / 2, -size.y / 2, size.x, size.y});  // y down
  int inside = 0, outside = 0;
  for (int y = 0; y < with->height(); ++y)
    for (int x = 0; x < with->width(); ++x) {
      if (with->pixel(x, y) == without->pixel(x, y)) continue;
      const eng::Vec2 p{x + 0.5f, with->height() - y - 0.5f};
      (on_screen.contains(p) ? inside : outside)++;
    }
  EXPECT_GT(inside, 10000) << "her portrait shows";
  EXPECT_EQ(outside, 0);
}

namespace {

// What a step could change in the salon: both hands' painted layers and what their layers show,
// and the reset button.
struct HandsState {
  std::vector<std::uint64_t> painted, layers;
  bool reset = false;
  bool operator==(const HandsState&) const = default;
};
void PrintTo(const HandsState& s, std::ostream* os) {
  *os << "painted " << ::testing::PrintToString(s.painted) << " layers " << ::testing::PrintToString(s.layers)
      << " reset " << s.reset;
}

struct NailsUndo : Nails, ::testing::WithParamInterface<int> {
  HandsState state() {
    HandsState s;
    for (const auto* list : {&m().NailsLeftDrawTextures, &m().NailsRightDrawTextures})
      for (const auto& t : *list) s.painted.push_back(pixel_hash(t.get()));
    for (const auto* list : {&m().NailsActiveLeft, &m().NailsActiveRight})
      for (const eng::Image* layer : *list)
        s.layers.push_back(layer->object().active_self() && layer->sprite ? pixel_hash(layer->sprite->texture.get())
                                                                          : 0);
    s.reset = m().Reset->interactable();
    return s;
  }
  void decorate(bool onto_a_nail) {
    const eng::Vec2 start = centre_of(*g.engine, g.object("Item1"));
    g.engine->pointer_move(start);
    g.engine->pointer_down(start);
    g.run(1.0 / 60);
    for (int i = 0; i < 4; ++i) {
      const eng::Vec2 to = onto_a_nail ? nail(3) : eng::Vec2{360, 1150};
      g.engine->pointer_move({to.x + i * 6.f, to.y - i * 4.f});
      g.run(1.0 / 60);
    }
    g.engine->pointer_up();
    g.run(0.2);
  }
};

struct NailsStep {
  const char* name;
  void (*prepare)(NailsUndo&);  // what comes before the step and is none itself
  void (*act)(NailsUndo&);
};
void Nothing(NailsUndo&) {}
void Polish(NailsUndo& t, int c) {
  const std::string brush = "Category" + std::to_string(c) + "/Brush";
  t.stroke(brush, brush + "/Varf", {kNailCentres[1], kNailCentres[2], kNailCentres[3]});
}
const NailsStep kNailsSteps[] = {
    {"polish",
     [](NailsUndo& t) {
       t.open(1);
       t.item(3);
       t.g.run(0.6);
     },
     [](NailsUndo& t) { Polish(t, 1); }},
    {"polish_over_polish",
     [](NailsUndo& t) {
       t.item(4);
       t.g.run(0.6);
     },
     [](NailsUndo& t) { Polish(t, 0); }},
    {"decoration",
     [](NailsUndo& t) {
       t.open(2);
       t.decorate(false);  // a drag onto no nail shows the layer, and changes nothing
     },
     [](NailsUndo& t) { t.decorate(true); }},
    {"reset", Nothing,
     [](NailsUndo& t) {
       t.g.tap("Reset");
       t.g.run(2.5);
     }},
    {"shuffle", [](NailsUndo& t) { t.g.run(3); },  // the stroke's burst is over
     [](NailsUndo& t) {
       t.g.tap("Shuffle");
       t.g.run(0.5);
     }},
    {"shuffle_right_hand",
     [](NailsUndo& t) {
       t.g.tap("ChangeHandBtn");
       t.g.run(3);
     },
     [](NailsUndo& t) {
       t.g.tap("Shuffle");
       t.g.run(0.5);
     }},
};

}  // namespace

TEST_P(NailsUndo, PutsTheHandsAndTheirFilesBackAsTheyWereBeforeTheStep) {
  const NailsStep& step = kNailsSteps[GetParam()];
  SCOPED_TRACE(step.name);
  enter();
  EXPECT_FALSE(g.object("Undo").get<eng::Button>()->interactable());
  polish_left_nails();
  step.prepare(*this);
  const HandsState before = state();
  step.act(*this);
  EXPECT_NE(state(), before) << "the step changed the hands";
  ASSERT_EQ(UndoSteps::instance->Count(), 2u);
  g.tap("Undo");
  g.run(0.2);
  EXPECT_EQ(state(), before);
  EXPECT_EQ(UndoSteps::instance->Count(), 1u);
  done();
  g.engine->pause(true);
  for (int c = 0; c < 3; ++c)
    for (bool right : {false, true}) {
      const std::string name = right ? NailManager::RightFileOf(c) : NailManager::LeftFileOf(c);
      SCOPED_TRACE(name);
      auto saved = file(name);
      const std::uint64_t want = before.painted[(right ? 3 : 0) + c];
      EXPECT_EQ(pixel_hash(saved.get()), want);
    }
}

INSTANTIATE_TEST_SUITE_P(Nails, NailsUndo, ::testing::Range(0, 6),
                         [](const ::testing::TestParamInfo<int>& i) { return kNailsSteps[i.param].name; });

namespace {

// Both hands shuffled: the six nail layers, and what each file must hold at Done (the layer's
// own PNG encoding at the tap).
struct NailsDone : Nails {
  std::map<std::string, eng::Bytes> both_hands() {
    auto& nm = enter();
    g.tap("Shuffle");
    g.run(2.5);  // the burst dies down first: a shuffle waits for it
    g.tap("ChangeHandBtn");
    g.run(0.5);
    g.tap("Shuffle");
    g.run(2.5);
    std::map<std::string, eng::Bytes> want;
    for (int c = 0; c < 3; ++c) {
      EXPECT_TRUE(nm.NailsLeftDrawTextures[c] && nm.NailsRightDrawTextures[c]) << c;
      if (nm.NailsLeftDrawTextures[c]) want[NailManager::LeftFileOf(c)] = eng::encode_png(*nm.NailsLeftDrawTextures[c]);
      if (nm.NailsRightDrawTextures[c])
        want[NailManager::RightFileOf(c)] = eng::encode_png(*nm.NailsRightDrawTextures[c]);
    }
    return want;
  }
  int written(const testing_support::WantedFiles& want) { return testing_support::files_written(*g.engine, want); }
  void expect_files(const testing_support::WantedFiles& want) { testing_support::expect_files_hold(g.data_dir, want); }
};

}  // namespace

TEST_F(NailsDone, DoneAndTheBackKeyWriteTheHandsOneLayerAFrame) {
  for (const bool back : {false, true}) {
    SCOPED_TRACE(back ? "back key" : "Done");
    g.stop();
    std::filesystem::remove_all(g.data_dir);  // a first run's folder each time
    std::filesystem::create_directories(g.data_dir);
    const auto want = both_hands();
    ASSERT_EQ(want.size(), 6u);
    ASSERT_EQ(written(want), 0);
    if (back) {
      g.engine->back_key();
      g.run(1.0 / 60);
    } else {
      g.tap("Done");
    }
    EXPECT_LE(written(want), 1) << "the press's frames encode at most one layer";
    int before = written(want);
    for (int frame = 0; frame < 20; ++frame) {
      g.run(1.0 / 60);
      const int now = written(want);
      EXPECT_LE(now - before, 1) << "at most one layer a frame, frame " << frame;
      before = now;
    }
    EXPECT_EQ(before, 6);
    expect_files(want);
    g.run(2.5);
    EXPECT_EQ(g.engine->active_scene_index(), kHub);
  }
}

TEST_F(NailsDone, APauseRightAfterDoneThenAKillLeavesEveryLayer) {
  const auto want = both_hands();
  g.tap("Done");
  g.run(1.0 / 60);
  ASSERT_LT(written(want), 6) << "some layers wait";
  g.engine->pause(true);
  g.backend.reset();
  g.engine.reset();  // killed: no quit, no leaving
  expect_files(want);
}
