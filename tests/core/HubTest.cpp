/*
 * Plays the hub on a running game: taps and steps of simulated time go in, and the active scene,
 * the objects found by name, the played sounds, the log and the drawn pixels are checked. Most
 * tests start the game, leave the cover with Play and then tap a level or a button. The transition
 * flags, the click counter and the manager instances are statics, so one run must be stopped
 * before another game is started. The waits are tied to the transitions: the cover goes 1 s into
 * the black fade, and a level loads 1.5 s after its tap.
 */
#include <gtest/gtest.h>

#include "ads/AdMob.h"
#include "core/AudioManager.h"
#include "core/CoverLsManager.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/LinksManager.h"
#include "core/NaviButtonsSound.h"
#include "core/ParticleManager.h"
#include "core/RateTheAppScript.h"
#include "core/Scenes.h"
#include "core/TranzitieScript.h"
#include "core/UniversalButtonManager.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Files.h"
#include "platform/Graphic.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/Png.h"
#include "platform/ScrollSnap.h"
#include "platform/ScrollView.h"
#include "platform/Services.h"
#include "support/TestGame.h"

using namespace testing_support;
using namespace game;

namespace {

struct Hub : ::testing::Test {
  TestGame g;  // each start() is a fresh run: the game's statics start over with the scenes
  // Needs a started game that still shows its cover. The 2.2 s outlast the black fade, which the
  // first test finds finished 2.1 s after the tap.
  void leave_cover() {
    g.run(0.1);
    g.tap("Play");
    g.run(2.2);
  }
  // Counts exact clip names over the recorded effects, so a test compares with an earlier count
  // when the clip may have played before.
  int count(const std::string& clip) {
    return static_cast<int>(std::count(g.effects().begin(), g.effects().end(), clip));
  }
};

}  // namespace

TEST_F(Hub, TheFirstVisitShowsTheCoverAndPlayLeadsToTheLevelsBehindTheBlackFade) {
  g.start();
  g.run(0.1);
  EXPECT_NE(g.engine->find("Cover"), nullptr);
  EXPECT_NE(g.engine->find("Manager(Clone)"), nullptr);
  EXPECT_TRUE(g.engine->find("Version") && g.engine->find("Version")->get<eng::Label>()->text == "Vers.: 1.2.3");
  g.tap("Play");
  EXPECT_EQ(count("Sounds/selectlevel"), 1);
  EXPECT_TRUE(TranzitieScript::BlackFadeTranzitionIsOn);
  g.run(0.9);
  EXPECT_NE(g.engine->find("Cover"), nullptr) << "the cover goes behind the black, after 1 s";
  // 0.9 + 1.2 = 2.1 s since the tap, past both the swap at 1 s and the end of the fade.
  g.run(1.2);
  EXPECT_EQ(g.engine->find("Cover"), nullptr);
  EXPECT_FALSE(TranzitieScript::BlackFadeTranzitionIsOn);
  EXPECT_TRUE(TranzitieScript::SwappedToLs);
}

TEST_F(Hub, AnEmptyAlbumWobblesAndStaysAndOnePictureOpensIt) {
  g.start();
  leave_cover();
  // Play has already sounded this clip once, so the album's silence shows as an unchanged count,
  // not as zero.
  const int before = count("Sounds/selectlevel");
  g.tap("Level8");
  auto* wobble = g.object("Level8").get_in_children<eng::Animator>();
  EXPECT_TRUE(wobble->is_in_state("WeddingAlbumWobble"));
  // Twice the 1.5 s that a level waits before its load, so a change of scene set off by the tap
  // would have shown by now.
  g.run(3);
  EXPECT_EQ(g.engine->active_scene_index(), kHub);
  EXPECT_EQ(count("Sounds/selectlevel"), before);

  g.stop();  // a new run with one picture in the album
  TestGame with_picture;
  // The list names one picture per line, and the name must match the file written below. Both are
  // written before start, so the run finds them from its beginning.
  ASSERT_TRUE(eng::write_file_atomically(with_picture.data("ScreenShoot.txt"), "albumFile1.png\n"));
  const eng::Bytes png = eng::encode_png(eng::Texture(600, 960, {255, 255, 255, 255}), {1, false, true});
  ASSERT_TRUE(eng::write_file_atomically(with_picture.data("albumFile1.png"),
                                         {reinterpret_cast<const char*>(png.data()), png.size()}));
  with_picture.start();
  with_picture.run(0.1);
  with_picture.tap("Play");
  with_picture.run(2.2);
  with_picture.tap("Level8");
  with_picture.run(4);
  EXPECT_EQ(with_picture.engine->active_scene_index(), kAlbum) << "and stays there with its picture";
}

TEST_F(Hub, EveryLevelIsReachedBehindTheClassicTransitionAndDoneComesBackToTheLevels) {
  g.start();
  leave_cover();
  // Levels 1 to 7 have the same number as their scene, which the check after the load relies on.
  // Level 8, the album, needs a picture and has its own test.
  for (int level = 1; level <= 7; ++level) {
    SCOPED_TRACE(level);
    g.tap("Level" + std::to_string(level));
    EXPECT_TRUE(TranzitieScript::ClassicTranzitionIsOn);
    EXPECT_FALSE(g.object("Canvas").get<eng::InputReceiver>()->enabled()) << "input is held";
    g.run(1.4);
    EXPECT_EQ(g.engine->active_scene_index(), kHub) << "1.5 s pass before the load";
    // 1.4 + 0.3 = 1.7 s since the tap, just past the load at 1.5 s.
    g.run(0.3);
    EXPECT_EQ(g.engine->active_scene_index(), level);
    // The bride's scene ends the cover itself once her figure is built.
    if (level != kDressupMireasa) {
      EXPECT_TRUE(TranzitieScript::ClassicTranzitionIsOn) << "the new scene opens covered";
    }
    g.run(1);
    EXPECT_FALSE(TranzitieScript::ClassicTranzitionIsOn);
    EXPECT_TRUE(g.object("Canvas").get<eng::InputReceiver>()->enabled());
    const int exits = AdMob::clicksForAd;
    g.tap("Done");
    EXPECT_EQ(AdMob::clicksForAd, exits + 1);
    EXPECT_EQ(g.audio->effects().clip(), "Sounds/selectlevel");
    g.run(2);
    EXPECT_EQ(g.engine->active_scene_index(), kHub);
    EXPECT_EQ(g.engine->find("Cover"), nullptr) << "a return shows the level selection";
    EXPECT_NE(g.engine->find("Level1"), nullptr);
    eng::Object* version = g.engine->find("Version");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->get<eng::Label>()->text, "Vers.: 1.2.3") << "the version shows at every visit";
  }
}

TEST_F(Hub, TheBackKeyIsIgnoredDuringATransitionAndLeavesAnActivityOtherwise) {
  g.start();
  leave_cover();
  g.tap("Level3");
  // Pressed before any time is run after the tap, while the change has only begun.
  g.engine->back_key();
  g.run(0.5);
  // 2.5 s in all, enough for the load. Had the key been kept for later instead of dropped, the
  // scene could not be trusted to be the level here, so the check waits until the change is over.
  g.run(2);
  EXPECT_EQ(g.engine->active_scene_index(), kDressupMire) << "back during the change was dropped";
  g.engine->back_key();
  g.run(2.5);
  EXPECT_EQ(g.engine->active_scene_index(), kHub);
  g.engine->back_key();
  g.run(0.1);
  EXPECT_TRUE(g.engine->quit_requested()) << "back on the hub leaves the game";
  EXPECT_TRUE(eng::file_exists(g.data("Settings.txt")));
}

TEST_F(Hub, TheRatePanelOpensClosesAndItsYesOpensTheStorePage) {
  g.start();
  leave_cover();
  std::vector<std::string> opened;
  // Replaces the opening of a link with a record of it and reports success, so no store page opens
  // during the test.
  g.engine->app().open_url = [&](const std::string& u) {
    opened.push_back(u);
    return true;
  };
  g.tap("Rate");
  EXPECT_TRUE(RateTheAppScript::isRateTheAppOn);
  EXPECT_NE(g.engine->find("RateBG"), nullptr);
  g.engine->back_key();
  g.run(0.1);
  EXPECT_FALSE(RateTheAppScript::isRateTheAppOn) << "back closes the panel first";
  g.tap("Rate");
  g.tap("Yes");
  EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=org.example.test"});
  EXPECT_EQ(g.engine->find("RateBG"), nullptr);
  g.tap("MoreApps");
  EXPECT_EQ(opened.back(), LinksManager::instance->MoreAppsUrl);
}

TEST_F(Hub, SharedServicesFollowTheirRules) {
  g.start();
  g.run(0.1);
  auto* audio = g.audio.get();
  AudioManager::instance->PlayClip("Selectlevel");
  // Nothing has played in this run yet, so the refused name leaves the source with an empty clip.
  EXPECT_EQ(audio->effects().clip(), "") << "clip names are case-sensitive";
  AudioManager::instance->PlayClip("selectlevel");
  EXPECT_EQ(audio->effects().clip(), "Sounds/selectlevel");

  // A second links record destroys itself; the first keeps its values.
  auto* first = LinksManager::instance;
  // A value set by hand marks the first record; if the second one replaced or overwrote it, the
  // checks below would see it.
  first->MoreAppsUrl = "market://dev?id=kept";
  eng::Object& dup = g.engine->create_object("Links2");
  dup.add<LinksManager>();
  // Gives the duplicate some time to remove itself before it is looked for.
  g.run(0.05);
  EXPECT_EQ(LinksManager::instance, first);
  EXPECT_EQ(g.engine->find("Links2"), nullptr);
  EXPECT_EQ(first->MoreAppsUrl, "market://dev?id=kept");

  // Settings volumes reach the sources only through ManageSoundVolume.
  GameManager::instance->Settings->ChangeSoundVolume(0.25f);
  EXPECT_FLOAT_EQ(audio->effects().volume(), 1);
  AudioManager::instance->ManageSoundVolume();
  EXPECT_FLOAT_EQ(audio->effects().volume(), 0.25f);
}

TEST_F(Hub, ParticlesBurstAtTheirPlacesAndAWrongIndexIsLogged) {
  g.start();
  leave_cover();
  g.tap("Level6");
  g.run(2.5);
  auto* pm = ParticleManager::instance;
  ASSERT_NE(pm, nullptr);
  // Three places and three sizes make 0 to 2 the valid indices. 3 is therefore the first wrong one
  // and must only be logged, while 2 moves the burst to (2, -1) at half size.
  pm->SpawnPositions = {{0, 0}, {1, 1}, {2, -1}};
  pm->SpawnSizes = {1, 1, 0.5f};
  ParticleManager::SpawnParticles(3);
  EXPECT_TRUE(g.engine->log().contains("Wrong Name in Particle System"));
  ParticleManager::SpawnParticles(2);
  EXPECT_EQ(pm->object().position(), (eng::Vec3{2, -1, 0}));
  EXPECT_FLOAT_EQ(pm->object().local_scale().x, 0.5f);
  // The 9 given for z is dropped and the object stays at z 0; only x and y are taken over.
  ParticleManager::SpawnAtPosition({-1, 3, 9}, 2);
  EXPECT_EQ(pm->object().position(), (eng::Vec3{-1, 3, 0})) << "z is kept";
  g.tap("Done");
  // No time is run after the tap, so the particles must go with the press itself and not with the
  // later scene change.
  EXPECT_EQ(g.engine->find("Particles"), nullptr) << "leaving an activity hides its particles";
}

TEST_F(Hub, ButtonsAreWiredOnlyInTheScenesTheirEntriesName) {
  g.start();
  auto* ubm = UniversalButtonManager::instance;
  // An empty scene list stands for every scene. The entry is added while the hub is open and takes
  // effect when Level1's scene is wired.
  ubm->ButtonsAppearance.push_back({"Done", {}});  // every scene
  EXPECT_EQ(g.object("Rate").get<eng::Button>()->listener_count(), 1u);
  leave_cover();
  g.tap("Level1");
  g.run(2.5);
  EXPECT_EQ(g.object("Done").get<eng::Button>()->listener_count(), 2u) << "its own entry and the every-scene one";
  EXPECT_EQ(g.object("SnapShot").get<eng::Button>()->listener_count(), 1u);
}

TEST_F(Hub, TheLoadingBarStartsFourUnitsBehindWhereTheLastSceneLeftIt) {
  g.start();
  leave_cover();
  float left_at = 0, starts_at = 0;
  bool seen = false;
  g.engine->add_scene_loaded([&](int index) {
    if (index != kNails) return;
    // The new scene's components are created; the old scene's last bar position is the record.
    left_at = GameManager::LoadingBarPos;
    starts_at = TranzitieScript::instance->LoadingBarPos;
    seen = true;
  });
  g.tap("Level5");
  g.run(2);
  // Without the callback both positions would still hold their initial 0 and say nothing about the
  // bar.
  ASSERT_TRUE(seen);
  // A record other than 0 shows that the old scene's bar really left its position behind. With a
  // record of 3, the new bar would have to start at -1.
  EXPECT_NE(left_at, 0);
  EXPECT_FLOAT_EQ(starts_at, left_at - 4);
}

// The loading bar's fill, wherever it is on its way, shows only inside the rounded track: on
// a 720 x 1280 screen the track is 500 x 36 canvas pixels with round ends, centred 250 below
// the middle.
TEST_F(Hub, TheLoadingBarsFillStaysInsideItsRoundedTrack) {
  // At this size one canvas pixel is one screen pixel, so the track's measures are used on the
  // frame unscaled.
  g.start({720, 1280});
  leave_cover();
  g.tap("Level5");
  float leftmost = 1e9f, rightmost = -1e9f;
  int outside = 0;
  // Up to 12 samples 0.2 s apart span 2.4 s, which takes in the load at 1.5 s and so the bars of
  // both scenes. The loop ends early once the transition is over.
  for (int i = 0; i < 12 && TranzitieScript::ClassicTranzitionIsOn; ++i) {
    g.run(0.2);
    eng::Object& fill = g.object("LoadingBar");  // the scene's own, before and after the load
    const float at = fill.local_position().x;
    leftmost = std::min(leftmost, at);
    rightmost = std::max(rightmost, at);
    std::string error;
    // Two frames are read with no time run between them, one with the fill and one without, so the
    // pixels that differ are those the fill changes. It is switched on again for the next sample.
    auto with = g.backend->read_frame(&error);
    fill.set_active(false);
    auto without = g.backend->read_frame(&error);
    fill.set_active(true);
    ASSERT_TRUE(with && without) << error;
    for (int y = 0; y < 1280; ++y)
      for (int x = 0; x < 720; ++x) {
        if (with->pixel(x, y) == without->pixel(x, y)) continue;
        // A pixel's middle, from the track's centre; a pixel's width allowed for its edge.
        const float dx = std::abs(x + 0.5f - 360), dy = std::abs(y + 0.5f - (640 - 250));
        // The straight part of the track reaches 250 - 18 = 232 to each side; past is how far a
        // pixel lies beyond it, and 0 within it.
        const float past = std::max(0.f, dx - (250 - 18));
        // The round ends have radius 18, and one more pixel is allowed. At x 610 dx is 250.5 and
        // past 18.5: with dy 0.5 the sum is 342.5, within 361, but with dy 10.5 it is 452.5 and
        // the pixel counts as outside.
        outside += past * past + dy * dy > 19 * 19;
      }
  }
  // Along with the next check, this shows that the samples reached both ends, where a fill could
  // leave the rounding; a fill seen only in the middle would pass too easily.
  EXPECT_LT(leftmost, -18) << "the fill was seen at the track's left end";
  EXPECT_GT(rightmost, 18) << "and at its right end";
  EXPECT_EQ(outside, 0) << "no pixel of the fill outside the track";
}

TEST_F(Hub, APagerTurnsWithTheSlideSound) {
  g.start();
  g.run(0.1);
  eng::Object& holder = g.engine->create_object("Pager");
  holder.add<eng::Canvas>();
  holder.add<eng::InputReceiver>();
  eng::ScrollView& view = eng::ScrollView::create(holder, "Pages", {400, 200}, {400, 200}, false);
  auto& pager = view.object().add<eng::ScrollSnap>();
  for (int i = 0; i < 3; ++i) pager.add_page(view.object().add_child("P" + std::to_string(i)));
  eng::Object& next = holder.add_child("Next");
  next.rect().size_delta = {80, 80};
  next.set_local_position({300, 0, 0});
  next.add<eng::Image>();
  auto& next_button = next.add<eng::Button>();
  // The pager is given a next button only; null stands for the absent previous one.
  pager.set_buttons(&next_button, nullptr);
  // The pager is handed over before the first time step, so the sound component has it by the time
  // the game runs and Next is tapped.
  view.object().add<NaviButtonsSound>().Pager = &pager;
  g.run(0.05);
  g.tap("Next");
  EXPECT_EQ(pager.current_page(), 1);
  EXPECT_EQ(g.audio->effects().clip(), "Sounds/slide");
}
