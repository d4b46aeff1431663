// The interface at the bottom of each scene and the banner's black strip: from the run's first
// banner on, the strip keeps its space at the bottom of the screen, the bottom controls lie
// wholly above it and a tap at their centres reaches them, and nothing moves as the banner hides
// and shows again (pop-ups, questions, shuffles, resets, the snapshot frame). Before any banner
// has loaded, the controls sit where a game without ads has them.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ads/AdBanner.h"
#include "ads/AdMob.h"
#include "core/DataManager.h"
#include "core/LoadSceneManager.h"
#include "core/Scenes.h"
#include "core/TranzitieScript.h"
#include "platform/AdNetwork.h"
#include "platform/Backend.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Graphic.h"
#include "platform/Png.h"
#include "platform/ScrollView.h"
#include "platform/TapPoint.h"
#include "platform/Texture.h"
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

// Screen rectangle, origin top-left: of a picture as it is drawn, else of the object's rectangle.
eng::Rect pixels(eng::Engine& e, const eng::Object& o) {
  const auto* img = o.get<eng::Image>();
  return e.object_to_pixels(o).bounds(img ? img->local_bounds(true) : o.local_rect());
}
float bottom(const eng::Rect& r) { return r.y + r.h; }
float top(const eng::Rect& r) { return r.y; }
bool overlap(const eng::Rect& a, const eng::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
void expect_same(const eng::Rect& r, const eng::Rect& p) {
  EXPECT_NEAR(r.x, p.x, 0.01f);
  EXPECT_NEAR(r.y, p.y, 0.01f);
  EXPECT_NEAR(r.w, p.w, 0.01f);
  EXPECT_NEAR(r.h, p.h, 0.01f);
}

// One picture in the album, for its delete question.
void one_album_picture(TestGame& g) {
  eng::Texture pic(600, 960, {200, 100, 150, 255});
  const eng::Bytes png = eng::encode_png(pic, {1, false, true});
  ASSERT_TRUE(
      eng::write_file_atomically(g.data("albumFile0.png"), {reinterpret_cast<const char*>(png.data()), png.size()}));
  ASSERT_TRUE(eng::write_file_atomically(g.data("ScreenShoot.txt"), "albumFile0.png\n"));
}

// One run of the game on a screen, walked through the scenes of the table.
struct Walk {
  TestGame g;
  eng::Vec2 screen;

  Walk(eng::Vec2 window, std::optional<eng::AdMode> ads, const std::function<void(TestGame&)>& before = {}) {
    const eng::GameArea a = eng::game_area(static_cast<int>(window.x), static_cast<int>(window.y));
    screen = {static_cast<float>(a.w), static_cast<float>(a.h)};
    g.ad_mode = ads;
    if (before) before(g);
    g.start(screen);
    g.run(1.5);  // the banner, where there is one, has loaded
  }
  eng::Engine& e() { return *g.engine; }
  void open(size_t step) {
    if (step == 0) return;  // the cover, as the game starts
    if (step == 1) {
      g.tap("Play");
      g.run(2.4);
      return;
    }
    load(kScenes[step].scene);
  }
  void load(int scene) {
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

TEST_P(BannerStrip, TheBottomControlsOfEverySceneKeepAboveTheStripInReachWhetherTheBannerShowsOrNot) {
  Walk w(GetParam(), eng::AdMode::Ok);
  const float h = w.screen.y;
  for (size_t step = 0; step < kScenes.size(); ++step) {
    SCOPED_TRACE(std::string(kSceneNames[kScenes[step].scene]) + (step == 0 ? " (cover)" : ""));
    ASSERT_NO_FATAL_FAILURE(w.open(step));
    ASSERT_FALSE(AdBanner::Hidden());
    const float strip = w.strip();
    ASSERT_GT(strip, 0) << "the banner shows on its strip";
    EXPECT_EQ(strip, AdBanner::bannerHeight);
    EXPECT_EQ(AdBanner::StripSpace(), strip);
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
    // Hidden (as a pop-up or a transition hides it), the strip keeps its space: every control
    // stays where it is, and again when the banner comes back.
    w.hide_banner(true);
    EXPECT_EQ(w.strip(), 0);
    EXPECT_EQ(AdBanner::StripSpace(), strip);
    for (const std::string& name : kScenes[step].controls) {
      SCOPED_TRACE(name + ", banner hidden");
      expect_same(pixels(w.e(), w.g.object(name)), shown[name]);
    }
    w.hide_banner(false);
    for (const std::string& name : kScenes[step].controls) {
      SCOPED_TRACE(name + ", shown again");
      expect_same(pixels(w.e(), w.g.object(name)), shown[name]);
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
    ASSERT_NO_FATAL_FAILURE(w.load(scene));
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

  ASSERT_NO_FATAL_FAILURE(w.load(kRing));
  ASSERT_GT(w.strip(), 0);
  eng::Object& options = *w.e().find_any("StoneOptions");
  EXPECT_LE(bottom(pixels(w.e(), options)), top(pixels(w.e(), w.g.object("CategoryBar"))) + 0.01f);
}

// Everything that covers the screen for a while hides the banner and shows it again after, as
// the player plays it: nothing on the screen moves meanwhile, neither the interface nor the
// world the camera shows, in any frame.
struct Cover {
  const char* what;
  int scene;
  std::vector<std::string> still;  // what must not move
  std::vector<std::string> taps;   // each followed by the frames of a fade
};
const std::vector<std::string> kDressupStill{"Background", "Figure/Body", "CategoryBar", "Category1", "ZoomToggle"};
const std::vector<Cover> kCovers{
    {"the settings", kHub, {"Level1", "Level7", "Level8", "Rate", "MoreApps", "Settings"}, {"Settings", "CloseBtn"}},
    {"the rate question", kHub, {"Level1", "Level7", "Level8", "Rate", "MoreApps"}, {"Rate", "No"}},
    {"the delete question", kAlbum, {"AlbumFoto", "SaveToGalleryBtn"}, {"DeleteFoto0", "DeleteNo"}},
    {"the snapshot frame", kDressupMireasa, kDressupStill, {"SnapShot", "CloseFrame"}},
    {"the bride's shuffle and reset", kDressupMireasa, kDressupStill, {"Shuffle", "Reset"}},
    {"the groom's shuffle and reset", kDressupMire, kDressupStill, {"Shuffle", "Reset"}},
    {"the makeup's shuffle and reset", kMakeup, {"Background", "Face/Bride", "CategoryBar"}, {"Shuffle", "Reset"}},
    {"the salon's reset",
     kNails,
     {"Background", "LeftHand/Frame/Hand", "Bride/Face", "CategoryBar"},
     {"Shuffle", "Reset"}},
    {"the ring's shuffle and reset", kRing, {"Background", "TrashCan", "CategoryBar"}, {"Shuffle", "Reset"}},
    {"the photo room's reset question",
     kPhotoroom,
     {"Background", "Mireasa/Frame/Body", "Reset"},
     {"Reset", "ResetNo"}},
};

void PrintTo(const Cover& c, std::ostream* out) { *out << c.what; }

struct CoverStrip : ::testing::TestWithParam<Cover> {};

TEST_P(CoverStrip, HidesTheBannerAndNothingMovesTillItShowsAgain) {
  const Cover& c = GetParam();
  Walk w({720, 1280}, eng::AdMode::Ok, [](TestGame& g) { one_album_picture(g); });
  if (c.scene == kPhotoroom) DataManager::instance->Data[4][0] = 0;  // something to reset
  if (c.scene == kHub) {
    w.g.tap("Play");
    w.g.run(2.4);
  } else {
    ASSERT_NO_FATAL_FAILURE(w.load(c.scene));
  }
  ASSERT_GT(w.strip(), 0);
  std::map<std::string, std::pair<const eng::Object*, eng::Rect>> before;
  for (const std::string& name : c.still) {
    const eng::Object& o = w.g.object(name);
    before[name] = {&o, pixels(w.e(), o)};
  }
  bool hidden = false;
  for (const std::string& tap : c.taps) {
    SCOPED_TRACE(tap);
    w.g.tap(tap);
    for (int frame = 0; frame < 150; ++frame) {
      w.g.run(1.0 / 60);
      hidden = hidden || AdBanner::Hidden();
      for (const auto& [name, was] : before) {
        SCOPED_TRACE(name + ", frame " + std::to_string(frame));
        expect_same(pixels(w.e(), *was.first), was.second);
      }
      if (HasFailure()) return;
    }
  }
  EXPECT_TRUE(hidden) << "the banner was hidden meanwhile";
  EXPECT_FALSE(AdBanner::Hidden()) << "and shows again";
  EXPECT_GT(w.strip(), 0);
}

INSTANTIATE_TEST_SUITE_P(Covers, CoverStrip, ::testing::ValuesIn(kCovers), [](const auto& info) {
  std::string name;
  for (const char* p = info.param.what; *p; ++p)
    if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
  return name;
});

// No banner has loaded (none to serve, or no network): the strip keeps no space, the bar stays
// at the bottom edge and the camera's view reaches it, as in a game without ads.
TEST(BannerStripAbove, WithNoBannerLoadedTheBarStaysAtTheBottom) {
  eng::Rect expected, view;
  {
    Walk plain({540, 960}, std::nullopt);
    ASSERT_NO_FATAL_FAILURE(plain.load(kNails));
    expected = pixels(plain.e(), plain.g.object("Category1"));
    view = pixels(plain.e(), plain.g.object("Background"));
  }
  for (eng::AdMode mode : {eng::AdMode::Fail, eng::AdMode::Offline}) {
    SCOPED_TRACE(mode == eng::AdMode::Fail ? "no ad to serve" : "no network");
    Walk w({540, 960}, mode);
    ASSERT_NO_FATAL_FAILURE(w.load(kNails));
    ASSERT_TRUE(AdMob::Banner()->ad) << "a view was asked for";
    EXPECT_EQ(AdBanner::bannerHeight, 0);
    EXPECT_EQ(w.strip(), 0);
    EXPECT_EQ(AdBanner::StripSpace(), 0);
    expect_same(pixels(w.e(), w.g.object("Category1")), expected);
    expect_same(pixels(w.e(), w.g.object("Background")), view);
  }
}

}  // namespace
