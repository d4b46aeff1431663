/*
 * Plays the dress-up scenes through taps on named buttons and checks the choices in LocalSave, the
 * pictures on the figure and the lines in the save files. A test calls enter() first, since
 * open(), item() and record() work through static instances belonging to the scene's controllers.
 * open() then picks a category and item() something in it. Categories count from 1 while items and
 * LocalSave slots count from 0, so open(3) followed by item(4) puts 4 in LocalSave[2]; -1 stands
 * for nothing chosen. Game time moves on just when a test or helper runs it.
 */
#include <gtest/gtest.h>

#include <set>

#include "ads/AdMob.h"
#include "core/DataManager.h"
#include "core/LoadSceneManager.h"
#include "core/ParticleManager.h"
#include "core/Scenes.h"
#include "core/TranzitieScript.h"
#include "dressup/CameraController.h"
#include "dressup/DressupManager.h"
#include "dressup/MainButtonControllerDressup.h"
#include "dressup/SecondaryButtonsControllerDressup.h"
#include "dressup/ZoomButtonsController.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/DataFolder.h"
#include "platform/Files.h"
#include "platform/Graphic.h"
#include "platform/Log.h"
#include "platform/Png.h"
#include "platform/ScrollSnap.h"
#include "platform/ScrollView.h"
#include "support/TestGame.h"

using namespace testing_support;
using namespace game;

namespace {

struct Dressup : ::testing::Test {
  TestGame g;
  DressupManager& enter(int scene) {
    // Starts the game on the first call alone. Save files written before enter() are therefore in
    // place when the game loads, and one test can visit several scenes in the same game.
    if (!g.engine) g.start();
    g.run(0.1);
    LoadSceneManager::instance->LoadScene(scene, true);
    // Long enough for the scene's opening transition to end; taps made earlier would meet a scene
    // not yet open for input.
    g.run(2.6);
    EXPECT_EQ(g.engine->active_scene_index(), scene);
    EXPECT_FALSE(TranzitieScript::ClassicTranzitionIsOn) << "the scene is open for input";
    return *DressupManager::instance;
  }
  eng::Image* layer(const std::string& name) {
    // Gives null both for an unknown name and for an object without an Image, which picture()
    // turns into empty text.
    eng::Object* o = g.engine->find_any(name);
    return o ? o->get<eng::Image>() : nullptr;
  }
  bool shown(const std::string& name) { return g.engine->find(name) != nullptr; }
  std::string picture(const std::string& name) {
    auto* l = layer(name);
    return l && l->sprite ? l->sprite->path : "";
  }
  // Turns the category pager to the button's page, then taps it.
  void open(int category) {
    auto* pager = DressupManager::instance->Scroll;
    // Four categories to a page: 4 is on page 0, 5 on page 1 and 9 on page 2.
    const int page = (category - 1) / 4;
    if (pager->current_page() != page) {
      pager->go_to_page(page, false);
      g.run(0.05);
    }
    g.tap("Category" + std::to_string(category));
    g.run(1.1);  // a change of category: out, swap, back in
  }
  // Scrolls the item list so the button shows, then taps it.
  void item(int k) {
    auto* list = SecondaryButtonsControllerDressup::instance->SecondaryButtonsScrollRect;
    // Movement left over from an earlier scroll could carry the button away between placing the
    // list and tapping.
    list->stop_movement();
    // Items 0 to 2 need no scrolling; each one after them moves the list 170 further, so item 6
    // puts it at 680.
    list->set_content_position({0, std::max(0.f, (k - 2) * 170.f), 0});
    g.run(0.02);
    // No time is run after the tap, so callers see the state exactly as the press left it.
    g.tap("Item" + std::to_string(k));
  }
  const _data_new_string& record() { return *DressupManager::instance->DressupData; }
  // Returns a copy, which later changes in the DataManager do not touch.
  std::vector<int> saved(int array) { return DataManager::instance->Data[array]; }
  // Shared by the bride's and the bridesmaid's tests; it enters the scene itself.
  void exclusion(int scene);
};

}  // namespace

TEST_F(Dressup, AFreshBrideShowsTheDefaultLooksAndCannotBeReset) {
  auto& d = enter(kDressupMireasa);
  EXPECT_EQ(d.LocalSave, std::vector<int>(12, -1));
  const auto& r = record();
  for (int c = 0; c < 12; ++c) {
    const std::string name = d.ModifImages[c]->object().name();
    SCOPED_TRACE(name);
    // A layer is visible with nothing chosen just when the record has a default look for its
    // category; the others must be hidden.
    EXPECT_EQ(shown(name), r.HasDefault(c));
    if (r.HasDefault(c)) {
      EXPECT_EQ(picture(name), r.Modifiable(r.Default(c)));
    }
  }
  EXPECT_FALSE(d.Reset->interactable());
  EXPECT_FALSE(shown("Glow"));
}

TEST_F(Dressup, PressingTheChosenItemAgainTakesItOff) {
  auto& d = enter(kDressupMireasa);
  const auto& r = record();
  open(1);  // hair: has a default look
  item(4);
  EXPECT_EQ(d.LocalSave[0], 4);
  EXPECT_EQ(picture("Hair"), r.Modifiable(r.Item(0, 4)));
  EXPECT_TRUE(shown("Glow"));
  EXPECT_TRUE(d.Reset->interactable());
  EXPECT_EQ(g.audio->effects().clip(), "Sounds/particule");
  // The same button a second time: the slot goes back to -1 and the layer to its default instead
  // of being hidden, since hair has one.
  item(4);
  EXPECT_EQ(d.LocalSave[0], -1);
  EXPECT_FALSE(shown("Glow"));
  EXPECT_EQ(picture("Hair"), r.Modifiable(r.Default(0))) << "back to the default look";
  open(9);  // purse: no default look
  item(2);
  EXPECT_TRUE(shown("Purse"));
  item(2);
  EXPECT_FALSE(shown("Purse"));
  // Hair and purse are both off again, so there is nothing left to reset.
  EXPECT_FALSE(d.Reset->interactable());
}

// A dress and the two pieces of a two-piece outfit exclude each other.
void Dressup::exclusion(int scene) {
  auto& d = enter(scene);
  open(3);
  item(1);
  open(4);
  item(2);
  // The skirt and the top live in slots 2 and 3 and may be worn together; the dress has slot 1.
  EXPECT_EQ(d.LocalSave[2], 1);
  EXPECT_EQ(d.LocalSave[3], 2);
  open(2);
  item(5);  // a dress clears both pieces
  EXPECT_EQ(d.LocalSave[1], 5);
  EXPECT_EQ(d.LocalSave[2], -1);
  EXPECT_EQ(d.LocalSave[3], -1);
  EXPECT_TRUE(shown("Dress"));
  EXPECT_FALSE(shown("Skirt"));
  EXPECT_FALSE(shown("Top"));
  open(4);
  // Item 0 is a real choice, as the empty slot is -1, so it too must push the dress out. Slot 2
  // stays empty: one piece does not bring the other back.
  item(0);  // a piece clears the dress
  EXPECT_EQ(d.LocalSave[1], -1);
  EXPECT_FALSE(shown("Dress"));
  EXPECT_EQ(d.LocalSave[3], 0);
}

TEST_F(Dressup, TheBridesDressAndPiecesExcludeEachOther) { exclusion(kDressupMireasa); }
TEST_F(Dressup, TheBridesmaidsDressAndPiecesExcludeEachOther) { exclusion(kDressupBridesMaind); }

TEST_F(Dressup, TheGroomsExtraLayersFollowJacketAndNeckwear) {
  auto& d = enter(kDressupMire);
  const auto& r = record();
  ASSERT_GE(d.StaticImages.size(), 2u);
  eng::Object& back = d.StaticImages[0]->object();
  eng::Object& front = d.StaticImages[1]->object();
  int with = -1, without = -1;
  // The conditional picks which variable receives k, so each ends up with the last item of its
  // kind, or -1 if there is none.
  for (int k = 0; k < r.CategoryNo; ++k) (r.AdditionalImages[k].empty() ? without : with) = k;
  // Stops here if the data lacks either kind, before -1 could be handed to item().
  ASSERT_GE(with, 0);
  ASSERT_GE(without, 0);
  open(2);
  item(with);
  EXPECT_TRUE(back.active_in_hierarchy());
  EXPECT_EQ(d.StaticImages[0]->sprite->path, r.AdditionalImages[with]);
  item(without);
  EXPECT_FALSE(back.active_in_hierarchy()) << "an empty extra path hides the layer";
  int neck_with = -1, neck_without = -1;
  // The neckwear's extra paths follow the jacket's in the same list, starting at entry 12.
  for (int k = 0; k < r.CategoryNo; ++k) (r.AdditionalImages[12 + k].empty() ? neck_without : neck_with) = k;
  open(5);
  // Unlike for the jacket, the data may lack either kind of neckwear, so each half runs only if it
  // has an item to tap.
  if (neck_with >= 0) {
    item(neck_with);
    EXPECT_TRUE(front.active_in_hierarchy());
    item(neck_with);  // off again
    EXPECT_FALSE(front.active_in_hierarchy());
  }
  if (neck_without >= 0) {
    item(neck_without);
    EXPECT_FALSE(front.active_in_hierarchy());
  }
}

TEST_F(Dressup, AShuffleNeverMixesADressWithAPieceAndFillsTheRest) {
  auto& d = enter(kDressupMireasa);
  // Holds at most false and true; a size of 2 at the end means that rounds with a dress and rounds
  // without one both came up.
  std::set<bool> looks;
  for (int round = 0; round < 12; ++round) {
    g.tap("Shuffle");
    // Checked before any time runs: the tap itself has to start the fade.
    EXPECT_TRUE(TranzitieScript::BlackFadeTranzitionIsOn);
    g.run(2.4);
    EXPECT_FALSE(d.isLoadingDinamic);
    const auto& s = d.LocalSave;
    const bool dress = s[1] != -1;
    looks.insert(dress);
    // With a dress both pieces must be empty, and without one at least one piece must be filled;
    // either alone is enough.
    EXPECT_EQ(s[2] == -1 && s[3] == -1, dress);
    for (int c = 0; c < 12; ++c) {
      // Skips the dress, skirt and top, already covered by the check above.
      if (c >= 1 && c <= 3) continue;
      EXPECT_GE(s[c], 0);
      EXPECT_LT(s[c], record().CategoryNo);
    }
    for (int c = 0; c < 12; ++c) {
      if (s[c] != -1) {
        EXPECT_EQ(picture(d.ModifImages[c]->object().name()), record().Modifiable(record().Item(c, s[c])));
      }
    }
  }
  EXPECT_EQ(looks.size(), 2u) << "both looks come up";
}

TEST_F(Dressup, AResetThenLeavingStoresNothingChosen) {
  auto& d = enter(kDressupBridesMaind);
  open(1);
  item(3);
  open(7);
  item(1);
  EXPECT_TRUE(d.Reset->interactable());
  g.tap("Reset");
  g.run(2.2);
  // The bridesmaid has 8 categories where the bride has 12.
  EXPECT_EQ(d.LocalSave, std::vector<int>(8, -1));
  EXPECT_FALSE(d.Reset->interactable());
  g.tap("Done");
  g.run(2.2);
  EXPECT_EQ(g.engine->active_scene_index(), kHub);
  // Array 3 of the DataManager is the bridesmaid's outfit, brought up to date on leaving the
  // scene.
  EXPECT_EQ(saved(3), std::vector<int>(8, -1));
}

TEST_F(Dressup, PausingInsideTheSceneSavesWhatThePlayerSees) {
  auto& d = enter(kDressupMire);
  open(3);
  item(7);
  EXPECT_EQ(d.LocalSave[2], 7);
  // The file must be written by the pause itself, with the scene still open and Done not pressed.
  g.engine->pause(true);
  std::vector<std::string> lines;
  ASSERT_TRUE(g.engine->data().read_lines("Groom.txt", lines));
  // Category 3 is the third of the groom's six fields, so 7 stands after two empty ones.
  EXPECT_EQ(lines[0], "-1,-1,7,-1,-1,-1");
}

TEST_F(Dressup, ASavedOutfitIsBuiltOnTheNextVisit) {
  // The second field puts item 3 in slot 1, the dress, and the seventh puts item 2 in slot 6, the
  // shoes.
  ASSERT_TRUE(eng::write_file_atomically(g.data("BrideDressup.txt"), "-1,3,-1,-1,-1,-1,2,-1,-1,-1,-1,-1\n"));
  enter(kDressupMireasa);
  const auto& r = record();
  EXPECT_EQ(picture("Dress"), r.Modifiable(r.Item(1, 3)));
  EXPECT_EQ(picture("Shoes"), r.Modifiable(r.Item(6, 2)));
  EXPECT_TRUE(DressupManager::instance->Reset->interactable());
}

TEST_F(Dressup, ForeignSlotValuesAreBuiltAsNothingChosenAndNamedOnce) {
  // 99 and -7 are foreign and become -1; the -1 fields are ordinary empty slots and do not add to
  // the count of 2.
  ASSERT_TRUE(eng::write_file_atomically(g.data("Pers2.txt"), "99,2,-7,-1,-1,-1,-1,-1\n"));
  ASSERT_TRUE(eng::write_file_atomically(g.data("Groom.txt"), "1,2,3,4,5,6\n"));
  auto& d = enter(kDressupBridesMaind);
  EXPECT_EQ(d.LocalSave, (std::vector<int>{-1, 2, -1, -1, -1, -1, -1, -1}));
  // Named once, by the save store as it loaded the file; the scene itself stays silent.
  EXPECT_EQ(g.engine->log().count("The save file Pers2.txt holds 2 values that are not items"), 1u);
  // Counts lines with the bare file name, so a second message about it in other words would be
  // noticed as well.
  EXPECT_EQ(g.engine->log().count("Pers2.txt"), 1u);
  EXPECT_TRUE(shown("Hair")) << "shown with its default look";
  g.tap("Done");
  g.run(2.2);
  // Writes the files, so that both can be read back: the bridesmaid's with its foreign values
  // gone, the groom's with its six numbers as they were.
  g.engine->pause(true);
  std::vector<std::string> lines;
  ASSERT_TRUE(g.engine->data().read_lines("Pers2.txt", lines));
  EXPECT_EQ(lines[0], "-1,2,-1,-1,-1,-1,-1,-1") << "the next save is clean";
  ASSERT_TRUE(g.engine->data().read_lines("Groom.txt", lines));
  EXPECT_EQ(lines[0], "1,2,3,4,5,6") << "nothing else changed";
}

TEST_F(Dressup, TheBridesPaintedFaceShowsWhenItsFileExistsAndADamagedOneIsLeftOut) {
  eng::Texture face(720, 1280, {255, 255, 255, 1});
  // One pixel that differs from the near-transparent white around it: finding it in the layer
  // later shows that this very file was decoded.
  face.set_pixel(360, 700, {200, 40, 80, 255});
  const eng::Bytes png = eng::encode_png(face);
  // The length is passed along with the pointer, because PNG data holds zero bytes that would cut
  // off a plain C string.
  ASSERT_TRUE(
      eng::write_file_atomically(g.data("Makeup3.png"), {reinterpret_cast<const char*>(png.data()), png.size()}));
  ASSERT_TRUE(eng::write_file_atomically(g.data("Makeup5.png"), "not a picture"));
  // Slot 1 holds item 2 and slot 3 holds item 4. The first is checked as the lashes, the second as
  // the lips, whose picture comes from Makeup3.png.
  ASSERT_TRUE(eng::write_file_atomically(g.data("BrideMakeup.txt"), "-1,2,-1,4,-1,-1,-1,-1\n"));
  auto& d = enter(kDressupMireasa);
  ASSERT_EQ(d.StaticImages.size(), 8u);
  auto* lips = d.StaticImages[3];
  EXPECT_TRUE(lips->object().active_in_hierarchy());
  ASSERT_TRUE(lips->sprite);
  EXPECT_EQ(lips->sprite->texture->pixel(360, 700), (eng::Color32{200, 40, 80, 255}));
  EXPECT_TRUE(g.engine->log().contains("/Makeup5.png cannot be shown"));
  const auto& m = *d.MakeupData;
  EXPECT_TRUE(d.StaticImages[1]->object().active_in_hierarchy());
  // The index is worked out from the makeup record, but the path is taken from the dress-up
  // record's own list.
  EXPECT_EQ(d.StaticImages[1]->sprite->path, d.DressupData->AdditionalImages[m.Item(1, 2)]) << "lashes at figure size";
}

TEST_F(Dressup, CategoryPressesWhileThePanelSlidesDoNothing) {
  auto& d = enter(kDressupMireasa);
  auto* items = SecondaryButtonsControllerDressup::instance;
  // The counter is static, so the test compares with its value now and not with zero.
  const int clicks = AdMob::clicksForAd;
  // Tapped directly, as open() would run the slide to its end and leave no moving panel to press
  // against.
  g.tap("Category1");
  EXPECT_TRUE(items->IsAnimating);
  EXPECT_EQ(MainButtonControllerDressup::CurrentMainIndex, 1);
  g.tap("Category2");  // still sliding in
  EXPECT_EQ(MainButtonControllerDressup::CurrentMainIndex, 1);
  EXPECT_EQ(AdMob::clicksForAd, clicks + 1) << "an ignored press counts nothing";
  // Past the end of the slide, so the next press is accepted and counted.
  g.run(0.6);
  g.tap("Category1");  // the open one again: counted, nothing else
  EXPECT_EQ(AdMob::clicksForAd, clicks + 2);
  EXPECT_TRUE(items->IsOn);
  EXPECT_FALSE(items->IsAnimating);
  (void)d;
}

TEST_F(Dressup, AnotherCategorySlidesOutSwapsPicturesAndTheListIsBackAtTheTop) {
  auto& d = enter(kDressupMireasa);
  auto* items = SecondaryButtonsControllerDressup::instance;
  const auto& r = record();
  open(2);
  item(6);
  auto* list = items->SecondaryButtonsScrollRect;
  // Reached by its place in the list's hierarchy, so a change in the order of children breaks this
  // line.
  eng::Object& content = list->object().child(0).child(1);
  content.set_local_position({0, 500, 0});  // scrolled down
  g.run(0.05);
  // The glow follows the chosen button as the list moves.
  EXPECT_NEAR(items->Glow->position().y, g.object("Item6").position().y, 1e-3);
  g.tap("Category3");
  // Two steps of 0.3 s stand on either side of the swap at 0.5 s.
  g.run(0.3);
  // Button pictures lie in one flat list, CategoryNo for each category: the dress, category 2,
  // starts at 1 * CategoryNo and the skirt at 2 * CategoryNo.
  EXPECT_EQ(picture("Item0"), r.SecondaryButtonImages[1 * r.CategoryNo]) << "not swapped before 0.5 s";
  g.run(0.3);
  EXPECT_EQ(picture("Item0"), r.SecondaryButtonImages[2 * r.CategoryNo]);
  EXPECT_FLOAT_EQ(content.local_position().y, 0) << "the list is back at its top";
  EXPECT_FALSE(shown("Glow")) << "nothing chosen in the skirt";
  EXPECT_EQ(items->CurrentSecondaryIndex, -1);
  g.run(0.6);
  EXPECT_TRUE(items->IsOn);
  (void)d;
}

TEST_F(Dressup, ZoomingOntoTheShoesFadesACoveringDressAndLeavingSwitchesItBack) {
  auto& d = enter(kDressupMireasa);
  auto* cam = CameraController::instance;
  auto* zoom = ZoomButtonsController::instance;
  auto* fades = cam->RochiiFusteAnimator;
  ASSERT_FALSE(d.DressIndexToHideOnShoes.empty());
  open(2);
  // Takes an item listed as covering the shoes; the fades checked below depend on wearing such a
  // dress.
  item(d.DressIndexToHideOnShoes[0]);
  ASSERT_TRUE(cam->CanAnimateDressAndFustaAlpha());
  open(7);  // the shoes, with a covering dress
  // Opening the shoes fades the dress half way; the zoom below takes it the rest, from HOn to On.
  EXPECT_TRUE(fades->is_in_state("Off-HOn"));
  EXPECT_TRUE(zoom->AreZoomButtonShowing());
  EXPECT_TRUE(zoom->canAnimate);
  EXPECT_TRUE(g.object("ZoomIn").get<eng::Button>()->interactable());
  EXPECT_FALSE(g.object("ZoomOut").get<eng::Button>()->interactable());
  g.tap("ZoomIn");
  EXPECT_EQ(cam->AnimationState, CameraController::AnimationStates::ZoomedInPantofi);
  EXPECT_TRUE(cam->CameraAnimator->is_in_state("ZoomInPantofi"));
  EXPECT_TRUE(fades->is_in_state("HOn-On"));
  EXPECT_TRUE(cam->isAnimating);
  // Called directly with the opposite direction while isAnimating is set, so an accepted call
  // would show in AnimationState.
  cam->AnimateCamera(true, 1, true);  // within 0.5 s: ignored
  EXPECT_EQ(cam->AnimationState, CameraController::AnimationStates::ZoomedInPantofi);
  g.run(0.6);
  EXPECT_FALSE(cam->isAnimating);
  EXPECT_FALSE(g.object("ZoomIn").get<eng::Button>()->interactable());
  EXPECT_LT(g.object("Main Camera").get<eng::Camera>()->orthographic_size, 3) << "the camera moved in";
  open(8);  // another category while zoomed on the shoes: out, and the dress comes back
  EXPECT_EQ(cam->AnimationState, CameraController::AnimationStates::ZoomedOut);
  // From the full fade the way back is On-Off; further down, without a zoom, it starts at the half
  // fade and is HOn-Off.
  EXPECT_TRUE(fades->is_in_state("On-Off"));
  EXPECT_TRUE(cam->CameraAnimator->is_in_state("ZoomOutPantofi"));
  EXPECT_FALSE(cam->SwitchedFromPantofi) << "the zoom-out took the mark";
  g.run(0.6);
  // Leaving the shoes without zooming: the half fade goes back at the next zoom-out request.
  open(7);
  EXPECT_TRUE(fades->is_in_state("Off-HOn"));
  open(8);
  EXPECT_FALSE(cam->SwitchedFromPantofi);
  EXPECT_TRUE(fades->is_in_state("HOn-Off"));
  // The fade needs time to play before the alpha can be read as 1.
  g.run(0.5);
  EXPECT_NEAR(g.object("Dress").get<eng::Image>()->color.a, 1, 1e-3) << "the dress is drawn whole again";
}

TEST_F(Dressup, TheBridesmaidsShoeZoomHasItsOwnCameraStates) {
  enter(kDressupBridesMaind);
  auto* cam = CameraController::instance;
  open(7);
  g.tap("ZoomIn");
  // The camera states carry a Pers2 ending for this figure, while AnimationState uses the same
  // values as for the bride.
  EXPECT_TRUE(cam->CameraAnimator->is_in_state("ZoomInPantofiPers2"));
  g.run(0.6);
  g.tap("ZoomOut");
  EXPECT_TRUE(cam->CameraAnimator->is_in_state("ZoomOutPantofiPers2"));
  EXPECT_EQ(cam->AnimationState, CameraController::AnimationStates::ZoomedOut);
}

TEST_F(Dressup, ACategoryWithoutZoomHidesTheZoomButtonsAndLocksTheToggle) {
  enter(kDressupMireasa);
  auto* zoom = ZoomButtonsController::instance;
  open(1);
  EXPECT_TRUE(g.object("ZoomToggle").get<eng::Button>()->interactable());
  open(2);  // the dress: no zoom
  EXPECT_FALSE(zoom->AreZoomButtonShowing());
  EXPECT_FALSE(zoom->canAnimate);
  EXPECT_FALSE(g.object("ZoomToggle").get<eng::Button>()->interactable()) << "0.5 s later";
  // Calls the method itself, past the locked button, to show that canAnimate alone holds it back.
  zoom->ToggleAnimation();
  EXPECT_FALSE(zoom->AreZoomButtonShowing()) << "the toggle does nothing while canAnimate is clear";
}

TEST_F(Dressup, TheCategoryArrowsTurnThePagesWithTheSlideSound) {
  for (int scene : {kDressupMireasa, kDressupMire, kDressupBridesMaind}) {
    SCOPED_TRACE(scene);
    auto& d = enter(scene);
    ASSERT_EQ(d.Scroll->current_page(), 0);
    const std::vector<std::string> slide{"Sounds/slide"};
    // Leaves just the sounds of the next tap in the history, so the comparison also catches a
    // sound played twice.
    g.audio->effects().clear_history();
    g.tap("CategoriesNext");
    g.run(0.6);
    EXPECT_EQ(g.effects(), slide);
    EXPECT_EQ(d.Scroll->current_page(), 1);
    g.audio->effects().clear_history();
    g.tap("CategoriesPrevious");
    g.run(0.6);
    EXPECT_EQ(g.effects(), slide);
    EXPECT_EQ(d.Scroll->current_page(), 0);
  }
}

// The bride's skirts range from a mini to a ballgown, so each has its own burst place; her hair
// has the one place of its category.
TEST_F(Dressup, AnItemOfACategoryWithItsOwnPlacesBurstsThereAndOthersAtTheCategorysPlace) {
  enter(kDressupMireasa);
  auto* pm = ParticleManager::instance;
  ASSERT_NE(pm, nullptr);
  const ParticleManager::SpecificPosition* skirts = nullptr;
  // MainIndex counts from 1 and spawn positions from 0: the skirt is 3 here and 2 there, the hair
  // 1 and 0.
  for (const auto& sp : pm->AdditionalPositions)
    if (sp.MainIndex == 3) skirts = &sp;
  ASSERT_NE(skirts, nullptr) << "the skirt category (spawn index 2) has per-item places";
  ASSERT_EQ(skirts->PositionScale.size(), static_cast<size_t>(record().CategoryNo));
  for (const auto& sp : pm->AdditionalPositions) EXPECT_NE(sp.MainIndex, 1) << "the hair has no per-item places";

  open(3);
  item(4);  // SpawnParticles(2) while the current item is 4: the record's fifth entry
  // One vector holds two things: x and y are the burst's place and z is its scale, not a depth.
  const eng::Vec3 at = skirts->PositionScale[4];
  auto burst_at = [&](eng::Vec3 want) {
    const eng::Vec3 p = pm->object().position();
    return std::abs(p.x - want.x) < 1e-4f && std::abs(p.y - want.y) < 1e-4f && std::abs(p.z - want.z) < 1e-4f;
  };
  // A burst at an item's own place has depth -2.8; at the category's place, checked for the hair
  // below, it is 0.
  EXPECT_TRUE(burst_at({at.x, at.y, -2.8f}));
  EXPECT_FLOAT_EQ(pm->object().local_scale().x, at.z);
  EXPECT_NE((eng::Vec2{at.x, at.y}), pm->SpawnPositions[2]) << "the item's place is not the category's";
  // Compared with item 4's place, so it shows that the burst moved when the item changed.
  item(0);
  EXPECT_FALSE(burst_at({at.x, at.y, -2.8f})) << "a ballgown bursts elsewhere";

  open(1);
  item(2);
  EXPECT_TRUE(burst_at({pm->SpawnPositions[0].x, pm->SpawnPositions[0].y, 0}));
  EXPECT_FLOAT_EQ(pm->object().local_scale().x, pm->SpawnSizes[0]);
}
