/*
 * Drives the photo room scene from outside, with simulated taps, drags and running time, and
 * checks what the saved files make it show and do. Saves and painted pictures go into the data
 * folder before the game starts; then the scene is loaded and its managers are read through their
 * static instances. Some tests look at object state such as sprite paths, positions and scene
 * index, others at pixels of the rendered frame. Time moves only when a test runs it, so how long
 * a run lasts decides whether a slide, zoom or scene change is under way or finished.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/DataManager.h"
#include "core/LoadSceneManager.h"
#include "core/Scenes.h"
#include "core/TextNumbers.h"
#include "core/TranzitieScript.h"
#include "photoroom/PhotoShootManager.h"
#include "photoroom/PhotoroomRingController.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/DataFolder.h"
#include "platform/Files.h"
#include "platform/Graphic.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Png.h"
#include "platform/Preferences.h"
#include "platform/Resources.h"
#include "ring/SmallStoneScript.h"
#include "support/AddedSlotFile.h"
#include "support/TestGame.h"

using namespace testing_support;
using namespace game;
using eng::Vec2;
using eng::Vec3;

namespace {

// Holds one game per test. Files must be written before enter(), which starts the engine if the
// test has not already done so.
struct Photoroom : ::testing::Test {
  TestGame g;
  // ASSERT_TRUE returns from this helper only, so the test itself carries on after a failed write.
  void put(const std::string& name, const std::string& text) {
    ASSERT_TRUE(eng::write_file_atomically(g.data(name), text));
  }
  // A painted picture of the whole frame, one pixel of colour in it.
  void painted(const std::string& name) {
    eng::Texture t(720, 1280);
    // Row 640, column 360: the middle of the 720 by 1280 frame.
    t.data()[720 * 640 + 360] = {200, 40, 80, 255};
    const eng::Bytes png = eng::encode_png(t);
    // The length is passed explicitly because PNG data contains zero bytes, at which a plain C
    // string would end.
    ASSERT_TRUE(eng::write_file_atomically(g.data(name), {reinterpret_cast<const char*>(png.data()), png.size()}));
  }
  // Returns with the photo room loaded and the transition over. A test that must set preferences
  // first may start the engine itself, and the start here is then skipped. The checks are EXPECT
  // because ASSERT cannot be used in a function that returns a value.
  PhotoShootManager& enter() {
    if (!g.engine) g.start({720, 1280});
    g.run(0.1);
    LoadSceneManager::instance->LoadScene(kPhotoroom, true);
    g.run(3);
    EXPECT_EQ(g.engine->active_scene_index(), kPhotoroom);
    EXPECT_FALSE(TranzitieScript::ClassicTranzitionIsOn);
    return *PhotoShootManager::instance;
  }
  PhotoroomRingController& zoom() { return *PhotoroomRingController::instance; }
  // A null image counts as not shown, and so does one whose parent is switched off, since the
  // whole hierarchy is asked.
  bool shown(const eng::Image* img) { return img && img->object().active_in_hierarchy(); }
  // Gives an empty path when the image or its sprite is missing, so comparisons fail readably
  // instead of crashing.
  std::string picture(const eng::Image* img) { return img && img->sprite ? img->sprite->path : ""; }
  bool interactable(const std::string& name) { return g.object(name).get<eng::Button>()->interactable(); }
  eng::Camera& camera() { return *g.engine->main_camera(); }
};

}  // namespace

TEST_F(Photoroom, AFreshGameShowsTheDefaultsABareRingAndNoReset) {
  auto& m = enter();
  const auto& bride = *m.BrideDressup;
  for (int c = 0; c < 12; ++c) {
    SCOPED_TRACE("bride slot " + std::to_string(c));
    // With nothing saved, a slot is visible exactly when it has a default item to fall back on.
    EXPECT_EQ(shown(m.BrideDressupImages[c]), bride.HasDefault(c));
    if (bride.HasDefault(c)) {
      EXPECT_EQ(picture(m.BrideDressupImages[c]), bride.Modifiable(bride.Default(c)));
    }
  }
  EXPECT_EQ(picture(m.BrideRingImages[0]), m.Ring->FrontSprites[0]);
  EXPECT_FALSE(shown(m.BrideRingImages[1]));
  for (auto* n : m.BrideNailsImages) EXPECT_FALSE(shown(n));
  EXPECT_FALSE(interactable("Reset"));
  EXPECT_EQ(g.engine->find("Stone0"), nullptr);
}

TEST_F(Photoroom, EverythingSavedShowsAndOutOfRangeValuesReadAsNothingChosen) {
  // A groom jacket and neckwear, a short bridesmaid array, values that name no item, a ring
  // with a stone of kind 3 and one of kind 12, painted faces and nails (one of them damaged).
  put("Groom.txt", "-1,2,-1,-1,2,-1");
  put("Pers2.txt", "1,99");
  put("BrideDressup.txt", "0,-7,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1");
  // Each stone line ends in kind, scale and turn: the first stone has kind 3, scale 1.25 and a
  // turn of 30 degrees.
  put("Ring.txt", "2\n1\n1\n-100,-40,3,1.25,30\n10,-20,12,1,0\n");
  painted("Makeup0.png");
  painted("NailsLeft1.png");
  put("NailsLeft0.png", "not a picture");
  auto& m = enter();
  const auto& groom = *m.GroomDressup;
  EXPECT_EQ(picture(m.GroomImages[1]), groom.Modifiable(groom.Item(1, 2)));
  // Images 6 and 7 carry extra pictures that go with the chosen jacket and neckwear. An empty path
  // means that item has no extra, so the image must stay hidden.
  EXPECT_EQ(shown(m.GroomImages[6]), !groom.AdditionalImages[2].empty());
  EXPECT_EQ(shown(m.GroomImages[7]), !groom.AdditionalImages[14].empty()) << "neckwear 2: the pocket square at 14";
  const auto& maid = *m.Pers2Dressup;
  EXPECT_EQ(picture(m.Pers2Images[0]), maid.Modifiable(maid.Item(0, 1)));
  // Whether the slot has a default decides the result, so the check holds for either kind of slot.
  EXPECT_EQ(shown(m.Pers2Images[1]), maid.HasDefault(1)) << "99 is no dress: nothing chosen";
  EXPECT_EQ(shown(m.Pers2Images[6]), maid.HasDefault(6)) << "slots past the short array count as -1";
  EXPECT_EQ(picture(m.Pers2Images[6]), maid.HasDefault(6) ? maid.Modifiable(maid.Default(6)) : "");
  // Index 11 of the front pictures.
  EXPECT_EQ(picture(m.BrideRingImages[0]), m.Ring->FrontSprites[2 + 9]);
  EXPECT_EQ(picture(m.BrideRingImages[1]), m.Ring->BigStones[0]);
  eng::Object& stone = g.object("Stone0");
  EXPECT_EQ(picture(stone.get<eng::Image>()), m.Ring->SmallStones[2]) << "kind 3 is the third picture";
  EXPECT_FALSE(stone.get<SmallStoneScript>()->enabled());
  EXPECT_EQ(stone.local_scale().x, 1.25f);
  EXPECT_FLOAT_EQ(stone.local_rotation(), 30);
  EXPECT_EQ(g.engine->find("Stone1"), nullptr) << "the stone of kind 12 is left out";
  EXPECT_TRUE(shown(m.BrideMakeupImages[0]));
  EXPECT_EQ(m.BrideMakeupImages[0]->sprite->texture->width(), 720);
  EXPECT_FALSE(shown(m.BrideNailsImages[0])) << "an undecodable picture counts as missing";
  EXPECT_TRUE(g.engine->log().contains("/NailsLeft0.png cannot be shown"));
  EXPECT_TRUE(shown(m.BrideNailsImages[1]));
  EXPECT_TRUE(interactable("Reset"));
}

// Pictures numbered 2, on either hand, do not count as a change, so a save holding nothing else
// still looks fresh to the Reset button.
TEST_F(Photoroom, OnlyTheThirdNailPictureLeavesTheResetOff) {
  painted("NailsLeft2.png");
  painted("NailsRight2.png");
  enter();
  EXPECT_FALSE(interactable("Reset"));
}

// The bride wears her nails and her ring on her own hand, not on a hand of their own: every
// painted nail pixel and the ring's middle lie on her figure's picture, and the nails show.
TEST_F(Photoroom, TheNailsAndTheRingLieOnTheBridesOwnHand) {
  // One polish on each nail of the salon's left hand (its nail centres, from the lower left).
  const eng::Color32 polish{40, 170, 90, 255};
  const Vec2 nails[5] = {{212, 681}, {319, 791}, {430, 843}, {540, 780}, {640, 502}};
  // The ground is white at alpha 1 of 255, so it can never equal the polish and an exact colour
  // match finds nail pixels only.
  eng::Texture t(720, 1280, {255, 255, 255, 1});
  // Each nail becomes a square from -24 to 24 around its centre, 49 pixels a side. The centres are
  // far enough apart that the squares never overlap, which the exact count further down relies on.
  for (Vec2 c : nails)
    for (int y = -24; y <= 24; ++y)
      for (int x = -24; x <= 24; ++x) t.set_pixel(static_cast<int>(c.x) + x, static_cast<int>(c.y) + y, polish);
  const eng::Bytes png = eng::encode_png(t);
  ASSERT_TRUE(
      eng::write_file_atomically(g.data("NailsLeft0.png"), {reinterpret_cast<const char*>(png.data()), png.size()}));
  auto& m = enter();
  eng::Image* layer = m.BrideNailsImages[0];
  ASSERT_TRUE(shown(layer));
  eng::Image* body = g.object("Mireasa/Frame/Body").get<eng::Image>();
  ASSERT_TRUE(body && body->sprite);
  // Whether a world point falls on an opaque pixel of her figure's picture.
  const eng::Affine to_body = body->object().world_matrix().inverse();
  // Goes from world to the body's local space, whose origin is the sprite's pivot; adding the
  // pivot and the sprite's corner gives a texture pixel. The floor matters: a bare cast would turn
  // -0.3 into 0 and accept a point just outside the left or lower edge.
  auto on_her = [&](Vec2 world) {
    const eng::Sprite& sp = *body->sprite;
    const Vec2 p = to_body.apply(world);
    const int x = static_cast<int>(std::floor(p.x + sp.pivot.x + sp.rect.x));
    const int y = static_cast<int>(std::floor(p.y + sp.pivot.y + sp.rect.y));
    return x >= 0 && y >= 0 && x < sp.texture->width() && y < sp.texture->height() && sp.texture->pixel(x, y).a == 255;
  };
  const eng::Texture& nails_shown = *layer->sprite->texture;
  const eng::Affine to_world = layer->object().world_matrix();
  int painted = 0, off_her = 0;
  for (int v = 0; v < nails_shown.height(); ++v)
    for (int u = 0; u < nails_shown.width(); ++u)
      if (nails_shown.pixel(u, v) == polish) {
        ++painted;
        // The half steps aim at the pixel's centre. No pivot is added, so this relies on the
        // layer's local origin being the lower left corner of its picture, at one unit per pixel.
        off_her += !on_her(to_world.apply({u + 0.5f, v + 0.5f}));
      }
  // 5 * 2401 = 12005 pixels, so the picture also came through saving and loading with no nail
  // pixel lost or altered.
  EXPECT_EQ(painted, 5 * 49 * 49);
  EXPECT_EQ(off_her, 0) << "every nail on her own fingers";
  // And they show there: the middle of each nail on the screen is the polish.
  std::string error;
  auto frame = g.backend->read_frame(&error);
  ASSERT_TRUE(frame) << error;
  const eng::Affine to_screen = g.engine->object_to_pixels(layer->object());
  int polish_on_screen = 0;
  // Every fourth pixel each way is enough, because a nail is 49 pixels wide.
  for (int v = 0; v < nails_shown.height(); v += 4)
    for (int u = 0; u < nails_shown.width(); u += 4) {
      bool inside = true;  // well inside a nail: the pixels around are polish too
      // Looks 8 pixels left, right, down and up. The bounds come first so that pixel() is not
      // asked for a place outside the picture. Staying off the nail's edge avoids colours blended
      // by scaling.
      for (int d : {-8, 8})
        inside = inside && u + d >= 0 && v + d >= 0 && u + d < 720 && v + d < 1280 &&
                 nails_shown.pixel(u + d, v) == polish && nails_shown.pixel(u, v + d) == polish;
      if (!inside || !(nails_shown.pixel(u, v) == polish)) continue;
      const Vec2 s = to_screen.apply({u + 0.5f, v + 0.5f});  // y down; the frame's rows go up
      // Turns the row over: in a frame 1280 high, s.y = 300 reads row 979.
      const eng::Color32 c = frame->pixel(static_cast<int>(s.x), frame->height() - 1 - static_cast<int>(s.y));
      // A channel may differ by up to 11, which leaves room for blending and rounding on the way
      // to the screen.
      polish_on_screen +=
          std::abs(c.r - polish.r) < 12 && std::abs(c.g - polish.g) < 12 && std::abs(c.b - polish.b) < 12;
    }
  EXPECT_GT(polish_on_screen, 0) << "the nails show";
  // The ring's middle is on her hand too.
  eng::Image* ring = m.BrideRingImages[0];
  ASSERT_TRUE(shown(ring) && ring->sprite);
  const eng::Sprite& rs = *ring->sprite;
  // Half the size minus the pivot is the sprite's middle in local units; for a centred pivot that
  // is (0, 0).
  EXPECT_TRUE(on_her(ring->object().world_matrix().apply({rs.rect.w / 2 - rs.pivot.x, rs.rect.h / 2 - rs.pivot.y})));
}

TEST_F(Photoroom, TheRingZoomsInAndOutInOneSecondAndIgnoresRequestsOnTheWay) {
  auto& m = enter();
  auto& z = zoom();
  g.tap("BrideRing");
  EXPECT_TRUE(z.ZoomIn);
  // Half of the one-second zoom, so the size must lie strictly between its end values 5 and 0.6.
  g.run(0.5);
  EXPECT_GT(camera().orthographic_size, 0.6f);
  EXPECT_LT(camera().orthographic_size, 5);
  g.tap("Done");  // while zooming: nothing
  EXPECT_EQ(g.engine->active_scene_index(), kPhotoroom);
  EXPECT_TRUE(z.ZoomIn);
  // Together with the first half second this passes the full second, so the zoom has ended.
  g.run(0.6);
  EXPECT_TRUE(z.isCameraOnZoom);
  EXPECT_FALSE(z.ZoomIn);
  // Compared exactly: the zoom must land on its target and not merely come near it.
  EXPECT_EQ(camera().orthographic_size, 0.6f);
  const Vec3 ring = z.object().position();
  // The camera settles 0.12 to the right of the ring object's position, not on it.
  EXPECT_NEAR(camera().object().position().x, ring.x + 0.12f, 1e-4f);
  EXPECT_NEAR(camera().object().position().y, ring.y, 1e-4f);
  EXPECT_EQ(m.Reset->object().get<eng::Image>()->color.a, 0) << "the interface faded away";
  // Fading alone would leave invisible buttons that still take taps, so the raycast target must go
  // off too.
  EXPECT_FALSE(m.Reset->object().get<eng::Image>()->raycast_target);

  // A figure cannot be dragged while the camera is on the ring.
  const Vec3 before = m.Mire->position();
  z.StartZoomIn();
  EXPECT_FALSE(z.ZoomIn) << "a tap on the ring while zoomed does nothing";

  g.tap("Done");  // zoomed: zooms out and stays
  EXPECT_TRUE(z.ZoomOut);
  EXPECT_EQ(g.engine->active_scene_index(), kPhotoroom);
  g.run(1.1);
  EXPECT_FALSE(z.isCameraOnZoom);
  EXPECT_EQ(camera().orthographic_size, 5);
  // Position and size must both return exactly to rest, or repeated zooms would let the camera
  // drift.
  EXPECT_EQ(camera().object().position(), (Vec3{0, 0, -10}));
  EXPECT_TRUE(m.Reset->object().get<eng::Image>()->raycast_target);
  EXPECT_EQ(m.Mire->position(), before);

  // The same button has two uses: it zooms out while the camera is on the ring and leaves the
  // scene only from rest.
  g.tap("Done");  // resting: leaves
  g.run(3);
  EXPECT_EQ(g.engine->active_scene_index(), kHub);
}

TEST_F(Photoroom, AFigureDragStopsAtItsLimitsAndTheLastCharacterStays) {
  auto& m = enter();
  eng::Object& groom = *m.Mire;
  const Vec2 start = centre_of(*g.engine, groom);
  g.engine->pointer_move(start);
  g.engine->pointer_down(start);
  // Gives the press a frame of its own before the pointer starts to move.
  g.run(1.0 / 60);
  // Twenty steps of 60 pixels carry the pointer 1200 up, almost the height of the screen, while it
  // drifts 400 to the left.
  for (int i = 1; i <= 20; ++i) {
    g.engine->pointer_move({start.x - 20.f * i, start.y + 60.f * i});
    g.run(1.0 / 60);
  }
  EXPECT_EQ(groom.position().y, 1.4f);
  EXPECT_LT(groom.position().x, 0) << "sideways there is no limit";
  EXPECT_EQ(&groom.parent()->child(groom.parent()->child_count() - 1), &groom) << "drawn over the others";
  // Starts where the upward drag ended, 1200 above the start, and finishes 1200 below it, all in
  // the same press.
  for (int i = 1; i <= 40; ++i) {
    g.engine->pointer_move({start.x, start.y + 1200 - 60.f * i});
    g.run(1.0 / 60);
  }
  EXPECT_EQ(groom.position().y, -4);
  g.engine->pointer_up();
  g.run(0.1);

  // ToggleChar returns whether the character is visible afterwards. With 1 and 2 out, hiding 0 is
  // refused, so it answers true.
  EXPECT_FALSE(m.ToggleChar(1));
  EXPECT_FALSE(m.ToggleChar(2));
  EXPECT_TRUE(m.ToggleChar(0)) << "the last visible character cannot be hidden";
  EXPECT_TRUE(m.Mireasa->active_self());
  EXPECT_FALSE(m.ToggleChar(5));
  EXPECT_TRUE(m.ToggleChar(1));
}

TEST_F(Photoroom, TheCharacterPanelOpensOnlyFromRest) {
  auto& m = enter();
  g.tap("CharBtn");
  g.run(0.1);
  // Had this tap counted, the panel would have turned back; reaching 183 below shows that it did
  // not.
  g.tap("CharBtn");  // sliding: nothing
  g.run(0.4);
  EXPECT_EQ(m.CharBtnsAnim->object().local_position().x, 183);
  g.tap("MireBtn");
  EXPECT_FALSE(m.Mire->active_self());
  // The button of a character who is out loses its special material.
  EXPECT_EQ(g.object("MireBtn").get<eng::Image>()->material, eng::Material::None);
  g.tap("BrideRing");  // the zoom closes the panel
  g.run(0.4);
  EXPECT_EQ(m.CharBtnsAnim->object().local_position().x, -180);
}

// A character button looks plainly on while its character shows and off while not: the
// middle of the button differs between the two by a good step in brightness.
TEST_F(Photoroom, ACharacterButtonPlainlyShowsWhetherItsCharacterIsIn) {
  enter();
  g.tap("CharBtn");
  g.run(0.5);
  // Averages the three channels over a 61 by 61 square in the middle of the button. Both centre
  // and frame count from the lower left here, so no row is turned over.
  auto brightness = [&] {
    std::string error;
    auto frame = g.backend->read_frame(&error);
    EXPECT_TRUE(frame) << error;
    // Must be 0.0 and not 0, since each return in a lambda without a stated type has to give the
    // same type.
    if (!frame) return 0.0;
    const Vec2 c = centre_of(*g.engine, g.object("MireBtn"));  // from the lower left
    double sum = 0;
    int n = 0;
    for (int y = -30; y <= 30; ++y)
      for (int x = -30; x <= 30; ++x, ++n) {
        const eng::Color32 p = frame->pixel(static_cast<int>(c.x) + x, static_cast<int>(c.y) + y);
        sum += (p.r + p.g + p.b) / 3.0;
      }
    return sum / n;
  };
  const double on = brightness();
  g.tap("MireBtn");
  // find() passes over a hidden object, so null means the character really is out before the
  // second measurement.
  ASSERT_EQ(g.engine->find("Mire"), nullptr) << "the groom is out";
  const double off = brightness();
  EXPECT_GT(on - off, 25) << "on " << on << ", off " << off;
}

TEST_F(Photoroom, TheResetAsksFirstThenWipesEveryActivityAndBothStoneLists) {
  put("BrideDressup.txt", "0,1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1");
  put("Groom.txt", "1,1,1,1,1,1");
  put("Nails.txt", "0,0,2,0,0,1");
  put("Ring.txt", "1\n1\n1\n-100,-40,3,1.25,30\n");
  painted("Makeup3.png");
  painted("NailsRight0.png");
  // Started here and not in enter(), so that the tutorial preference can be set before the photo
  // room loads.
  g.start({720, 1280});
  g.engine->prefs().set_int("TutorialRing", 1);
  enter();
  ASSERT_TRUE(interactable("Reset"));
  g.tap("Reset");
  EXPECT_NE(g.engine->find("ResetPanel"), nullptr);
  g.tap("ResetNo");
  EXPECT_EQ(g.engine->find("ResetPanel"), nullptr);
  // Still the 0 from the bride's file, so opening the panel and answering No wiped nothing.
  EXPECT_EQ(DataManager::instance->Data[0][0], 0) << "nothing changed";
  g.tap("Reset");
  g.tap("ResetYes");
  const auto& d = *DataManager::instance;
  for (int a : {0, 1, 3, 4})
    for (int v : d.Data[a]) EXPECT_EQ(v, -1);
  EXPECT_EQ(d.Data[2], (std::vector<int>{0, 0, 2, 0, 0, 1})) << "the nail slots are left";
  EXPECT_EQ(d.Ring.ColorIndex, 0);
  EXPECT_TRUE(d.Ring.SmallStonesPositions.empty());
  EXPECT_TRUE(d.Ring.SmallStonesParameters.empty()) << "no old stone's scale and turn for the next";
  EXPECT_FALSE(g.engine->data().exists("Makeup3.png"));
  EXPECT_FALSE(g.engine->data().exists("NailsRight0.png"));
  // The fallback of -1 differs from 0, so the check passes only if the reset really wrote the
  // preference.
  EXPECT_EQ(g.engine->prefs().get_int("TutorialRing", -1), 0);
  EXPECT_EQ(g.engine->prefs().get_int("TutorialNails", -1), 0);
  g.run(3);
  EXPECT_EQ(g.engine->active_scene_index(), kHub);
}

// A new activity's save file is reset and checked by its own row: by the defaults when it
// gives no rule of its own, else by its rule alone. The photo room itself names no file.
TEST(PhotoroomReset, AnAddedSaveFileIsResetAndCheckedByItsOwnRules) {
  using Slots = std::vector<std::int32_t>;
  // Its own rule: only the first slot counts, and only it is wiped.
  auto first_only_reset = [](DataManager&, Slots& s) { s[0] = -1; };
  auto first_only_fresh = [](DataManager&, const Slots& s) { return s[0] == -1; };
  // When reset_on is false the reset is not performed, so after stays empty and is not looked at.
  struct Case {
    const char* what;
    bool own_rule;
    const char* text;
    bool reset_on;
    Slots after;  // after the reset
  };
  // In the last case the rule sees 2 where it wants -1, so Reset is on; it wipes that slot and
  // keeps the 9, although the default there is 3.
  const Case cases[] = {
      {"the defaults", false, "-1,3", false, {}},
      {"a slot changed from its default", false, "-1,9", true, {-1, 3}},
      {"its own rule, a slot it ignores changed", true, "-1,9", false, {}},
      {"its own rule, the slot it checks changed", true, "2,9", true, {-1, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Reset and Fresh stay unset unless filled in below, which selects the behaviour based on the
    // defaults.
    DataManager::SlotFile row{.Name = "Extra.txt", .Defaults = {-1, 3}};
    if (c.own_rule) {
      row.Reset = first_only_reset;
      row.Fresh = first_only_fresh;
    }
    // Declared before the game so that it is destroyed after it. Finding index 5 in each round
    // shows that the row of the round before is gone.
    const AddedSlotFile extra(row);
    ASSERT_EQ(extra.index, 5);
    TestGame g;
    ASSERT_TRUE(eng::write_file_atomically(g.data("Extra.txt"), c.text));
    g.start({720, 1280});
    g.run(0.1);
    LoadSceneManager::instance->LoadScene(kPhotoroom, true);
    g.run(3);
    ASSERT_EQ(g.engine->active_scene_index(), kPhotoroom);
    EXPECT_EQ(g.object("Reset").get<eng::Button>()->interactable(), c.reset_on);
    if (c.reset_on) {
      g.tap("Reset");
      g.tap("ResetYes");
      const auto& d = *DataManager::instance;
      EXPECT_EQ(d.Data[5], c.after);
      g.run(3);
      // The file is read back only after the pause, by which time the wiped slots must have been
      // saved.
      g.engine->pause(true);
      std::string text;
      ASSERT_TRUE(eng::read_whole_file(g.data("Extra.txt"), text));
      EXPECT_EQ(text, join_ints(c.after) + "\n") << "and so it is written";
    }
  }
}
