// The interface at the bottom of each scene and the banner's black strip: while the banner
// shows, the bottom controls lie wholly above the strip and a tap at their centres reaches
// them; while it is hidden, or before one has loaded, they sit where a game without ads has them.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ads/AdBanner.h"
#include "ads/AdMob.h"
#include "core/LoadSceneManager.h"
#include "core/Scenes.h"
#include "core/TranzitieScript.h"
#include "platform/AdNetwork.h"
#include "platform/Backend.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/ScrollView.h"
#include "platform/TapPoint.h"
#include "support/TestGame.h"

using namespace testing_support;
using namespace game;

namespace {

// What each scene has along its bottom edge, and pairs of pieces that must not overlap as
// they rise. The hub's cover comes first, its level page second.
struct SceneControls {
  int scene;
  std::vector<std::string> controls;
  std::vector<std::pair<std::string, std::string>> apart = {};
};
const std::vector<std::string> kArrows{"CategoriesPrevious", "CategoriesNext"};
std::vector<std::string> with_arrows(std::vector<std::string> v) {
  v.insert(v.end(), kArrows.begin(), kArrows.end());
  return v;
}
const std::vector<SceneControls> kScenes{
    {kHub, {"Play"}},
    {kHub,
     {"Rate", "MoreApps", "Level7", "Level8"},
     {{"Rate", "Level7"}, {"Rate", "Level7/Caption"}, {"MoreApps", "Level8"}, {"MoreApps", "Level8/Caption"}}},
    {kDressupMireasa,
     with_arrows({"Category1", "Category2", "Category3", "Category4", "ZoomToggle"}),
     {{"ZoomToggle", "CategoryBar"}}},
    {kDressupMire, with_arrows({"Category1", "Category2", "Category3", "Category4", "ZoomToggle"})},
    {kDressupBridesMaind, with_arrows({"Category1", "Category2", "Category3", "Category4", "ZoomToggle"})},
    {kMakeup, with_arrows({"Category0", "Category1", "Category2", "Category3"})},
    {kNails, with_arrows({"Category0", "Category1", "Category2"})},
    {kRing, with_arrows({"Category1", "Category2", "Category3", "Category4"})},
    {kAlbum, {"SaveToGalleryBtn"}},
};

// Screen rectangle, origin top-left.
eng::Rect pixels(eng::Engine& e, const eng::Object& o) { return e.object_to_pixels(o).bounds(o.local_rect()); }
float bottom(const eng::Rect& r) { return r.y + r.h; }
float top(const eng::Rect& r) { return r.y; }
bool overlap(const eng::Rect& a, const eng::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// One run of the game on a screen, walked through the scenes of the table.
struct Walk {
  TestGame g;
  eng::Vec2 screen;

  Walk(eng::Vec2 window, std::optional<eng::AdMode> ads) {
    const eng::GameArea a = eng::game_area(static_cast<int>(window.x), static_cast<int>(window.y));
    screen = {static_cast<float>(a.w), static_cast<float>(a.h)};
    g.ad_mode = ads;
    g.start(screen);
    g.run(1.5);  // the banner, where there is one, has loaded
  }
  eng::Engine& e() { return *g.engine; }
  void open(size_t step) {
    const int scene = kScenes[step].scene;
    if (step == 0) return;  // the cover, as the game starts
    if (step == 1) {
      g.tap("Play");
      g.run(2.4);
      return;
    }
    AdMob::clicksForAd = 0;  // no interstitial in the way
    LoadSceneManager::instance->LoadScene(scene, true);
    g.run(3);
    ASSERT_EQ(e().active_scene_index(), scene);
    ASSERT_FALSE(TranzitieScript::ClassicTranzitionIsOn);
  }
  float strip() const { return AdBanner::StripHeight(); }
  void hide_banner(bool on) {
    AdBanner::SetHidden(on);
    g.run(1.0 / 60);
  }
  // The object a tap at a control's centre reaches, or why none.
  std::string reached(const std::string& name) {
    const eng::Object& o = g.object(name);
    std::string why;
    const auto at = eng::tap_point(e(), o, &why);
    if (!at) return why;
    const eng::Graphic* hit = e().hit_test({at->x, screen.y - at->y});
    if (!hit) return "nothing";
    if (&hit->object() == &o || hit->object().is_descendant_of(o)) return name;
    return hit->object().path();
  }
};

struct BannerStrip : ::testing::TestWithParam<eng::Vec2> {};

TEST_P(BannerStrip, TheBottomControlsOfEverySceneRiseAboveTheStripInReachAndComeBackDownWhenItHides) {
  // Where the controls sit in a game without ads.
  std::vector<std::map<std::string, eng::Rect>> plain(kScenes.size());
  {
    Walk w(GetParam(), std::nullopt);
    for (size_t step = 0; step < kScenes.size(); ++step) {
      ASSERT_NO_FATAL_FAILURE(w.open(step));
      for (const std::string& name : kScenes[step].controls) plain[step][name] = pixels(w.e(), w.g.object(name));
    }
  }

  Walk w(GetParam(), eng::AdMode::Ok);
  const float h = w.screen.y;
  for (size_t step = 0; step < kScenes.size(); ++step) {
    SCOPED_TRACE(std::string(kSceneNames[kScenes[step].scene]) + (step == 0 ? " (cover)" : ""));
    ASSERT_NO_FATAL_FAILURE(w.open(step));
    ASSERT_FALSE(AdBanner::Hidden());
    const float strip = w.strip();
    ASSERT_GT(strip, 0) << "the banner shows on its strip";
    EXPECT_EQ(strip, AdBanner::bannerHeight);
    std::map<std::string, eng::Rect> shown;
    for (const std::string& name : kScenes[step].controls) {
      SCOPED_TRACE(name);
      const eng::Rect r = shown[name] = pixels(w.e(), w.g.object(name));
      EXPECT_LE(bottom(r), h - strip + 0.01f) << "wholly above the strip";
      EXPECT_GE(top(r), -0.01f) << "still on the screen";
      EXPECT_EQ(w.reached(name), name);
    }
    for (const auto& [a, b] : kScenes[step].apart)
      EXPECT_FALSE(overlap(pixels(w.e(), w.g.object(a)), pixels(w.e(), w.g.object(b)))) << a << " over " << b;
    // Hidden (as a pop-up or a transition hides it), every control is back where it was.
    w.hide_banner(true);
    EXPECT_EQ(w.strip(), 0);
    for (const std::string& name : kScenes[step].controls) {
      SCOPED_TRACE(name + ", banner hidden");
      const eng::Rect r = pixels(w.e(), w.g.object(name)), p = plain[step][name];
      EXPECT_NEAR(r.x, p.x, 0.01f);
      EXPECT_NEAR(r.y, p.y, 0.01f);
      EXPECT_NEAR(r.h, p.h, 0.01f);
    }
    w.hide_banner(false);
    for (const std::string& name : kScenes[step].controls) {
      SCOPED_TRACE(name + ", shown again");
      EXPECT_NEAR(top(pixels(w.e(), w.g.object(name))), top(shown[name]), 0.01f);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, BannerStrip,
                         ::testing::Values(eng::Vec2{540, 960}, eng::Vec2{720, 1280}, eng::Vec2{720, 1680},
                                           eng::Vec2{400, 1000}),
                         [](const auto& info) {
                           return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                  std::to_string(static_cast<int>(info.param.y));
                         });

// The pieces that sit above the category bar rise with it: the item list ends above the bar,
// its last item whole and in reach at the end of the list, and the ring's stone options stay
// clear of the bar.
TEST(BannerStripAbove, TheItemListAndTheStoneOptionsKeepClearOfTheRaisedBar) {
  Walk w({540, 960}, eng::AdMode::Ok);
  for (int scene : {kDressupMireasa, kMakeup}) {
    SCOPED_TRACE(std::string(kSceneNames[scene]));
    AdMob::clicksForAd = 0;
    LoadSceneManager::instance->LoadScene(scene, true);
    w.g.run(3);
    ASSERT_GT(w.strip(), 0);
    w.g.tap(scene == kMakeup ? "Category0" : "Category2");
    w.g.run(1.2);
    const float bar_top = top(pixels(w.e(), w.g.object("CategoryBar")));
    eng::ScrollView& list = *w.g.object("ItemList").get<eng::ScrollView>();
    EXPECT_LE(bottom(pixels(w.e(), list.object())), bar_top + 0.01f);
    list.set_vertical_normalized_position(0);
    w.g.run(0.5);
    const eng::Object& content = *list.content;
    const eng::Object* last = nullptr;
    for (size_t i = 0; i < content.child_count(); ++i)
      if (content.child(i).child_count() > 0 && content.child(i).child(0).active_in_hierarchy())
        last = &content.child(i).child(0);
    ASSERT_TRUE(last);
    SCOPED_TRACE(last->name());
    EXPECT_LE(bottom(pixels(w.e(), *last)), bar_top + 0.01f);
    EXPECT_EQ(w.reached(last->name()), last->name());
  }

  AdMob::clicksForAd = 0;
  LoadSceneManager::instance->LoadScene(kRing, true);
  w.g.run(3);
  ASSERT_GT(w.strip(), 0);
  eng::Object& options = *w.e().find_any("StoneOptions");
  EXPECT_LE(bottom(pixels(w.e(), options)), top(pixels(w.e(), w.g.object("CategoryBar"))) + 0.01f);
}

// A screen that covers the game hides the banner: the snapshot frame lowers the bar while it
// shows and raises it again when it closes.
TEST(BannerStripAbove, TheSnapshotFrameLowersTheBarUntilItCloses) {
  Walk w({720, 1280}, eng::AdMode::Ok);
  AdMob::clicksForAd = 0;
  LoadSceneManager::instance->LoadScene(kDressupMire, true);
  w.g.run(3);
  const float raised = top(pixels(w.e(), w.g.object("Category1")));
  const float strip = w.strip();
  ASSERT_GT(strip, 0);
  w.g.tap("SnapShot");
  w.g.run(1);
  ASSERT_TRUE(w.e().find("SnapShotFrame"));
  EXPECT_TRUE(AdBanner::Hidden());
  EXPECT_NEAR(top(pixels(w.e(), *w.e().find_any("Category1"))), raised + strip, 0.01f);
  w.g.tap("CloseFrame");
  w.g.run(1);
  EXPECT_FALSE(AdBanner::Hidden());
  EXPECT_NEAR(top(pixels(w.e(), w.g.object("Category1"))), raised, 0.01f);
}

// A banner that never loads draws no strip: the bar stays at the bottom edge.
TEST(BannerStripAbove, WithNoBannerLoadedTheBarStaysAtTheBottom) {
  Walk plain({540, 960}, std::nullopt);
  AdMob::clicksForAd = 0;
  LoadSceneManager::instance->LoadScene(kNails, true);
  plain.g.run(3);
  const eng::Rect expected = pixels(plain.e(), plain.g.object("Category1"));
  plain.g.stop();

  Walk w({540, 960}, eng::AdMode::Fail);
  AdMob::clicksForAd = 0;
  LoadSceneManager::instance->LoadScene(kNails, true);
  w.g.run(3);
  ASSERT_TRUE(AdMob::Banner()->ad) << "a view was asked for";
  EXPECT_EQ(AdBanner::bannerHeight, 0);
  EXPECT_EQ(w.strip(), 0);
  EXPECT_NEAR(top(pixels(w.e(), w.g.object("Category1"))), top(expected), 0.01f);
}

}  // namespace
