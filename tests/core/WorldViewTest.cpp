// The world the cameras show, on screens of every shape the game plays on and with or without
// the banner's strip: the whole width of the reference layout stays in view, above the strip's
// space; every item a figure can wear, the face's jewellery and the nails stay whole above the
// category bar; the photo room's three figures stay whole on the screen.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ads/AdBanner.h"
#include "ads/AdMob.h"
#include "core/LoadSceneManager.h"
#include "core/Scenes.h"
#include "core/TranzitieScript.h"
#include "dressup/DressupManager.h"
#include "dressup/SecondaryButtonsControllerDressup.h"
#include "makeup/MakeupManager.h"
#include "nails/NailManager.h"
#include "painting/ButtonsDetails.h"
#include "platform/AdNetwork.h"
#include "platform/Backend.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/TapPoint.h"
#include "support/TestGame.h"

using namespace testing_support;
using namespace game;

namespace {

struct Shape {
  int w, h;  // the window; the game plays in its game area
  bool banner;
};
void PrintTo(const Shape& s, std::ostream* out) { *out << s.w << "x" << s.h << (s.banner ? " with a banner" : ""); }

struct Game {
  TestGame g;
  eng::Vec2 screen;
  explicit Game(const Shape& s) {
    const eng::GameArea a = eng::game_area(s.w, s.h);
    screen = {static_cast<float>(a.w), static_cast<float>(a.h)};
    if (s.banner) g.ad_mode = eng::AdMode::Ok;
    g.start(screen);
    g.run(1.5);  // the banner, where there is one, has loaded
    if (s.banner) {
      EXPECT_GT(AdBanner::StripSpace(), 0);
    }
  }
  eng::Engine& e() { return *g.engine; }
  void load(int scene) {
    AdMob::clicksForAd = 0;  // no interstitial in the way
    ASSERT_TRUE(g.open_scene(scene));
  }
  eng::Rect pixels(const eng::Object& o) { return g.screen_rect(o); }
  // What shows of a figure: the pictures under it that are drawn, one rectangle round them all.
  eng::Rect drawn(const eng::Object& root) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    std::vector<const eng::Object*> todo{&root};
    while (!todo.empty()) {
      const eng::Object* o = todo.back();
      todo.pop_back();
      if (!o->active_in_hierarchy()) continue;
      for (size_t i = 0; i < o->child_count(); ++i) todo.push_back(&o->child(i));
      const auto* img = o->get<eng::Image>();
      if (!img || !img->sprite || img->color.a <= 0) continue;
      const eng::Rect r = pixels(*o);
      x0 = std::min(x0, r.x), y0 = std::min(y0, r.y), x1 = std::max(x1, r.x + r.w), y1 = std::max(y1, r.y + r.h);
    }
    return {x0, y0, x1 - x0, y1 - y0};
  }
  float strip() const { return AdBanner::StripSpace(); }
  float bar_top() { return pixels(g.object("CategoryBar")).y; }
  // Wholly on the screen, side to side and from the top, and above `floor` (a line from the top).
  void expect_whole_above(const eng::Rect& r, float floor) {
    EXPECT_GE(r.x, -0.5f);
    EXPECT_LE(r.x + r.w, screen.x + 0.5f);
    EXPECT_GE(r.y, -0.5f);
    EXPECT_LE(r.y + r.h, floor + 0.5f);
  }
};

const Shape kShapes[] = {{720, 1280, true}, {1080, 1920, true}, {540, 960, true},   {400, 1000, true},
                         {450, 1000, true}, {1200, 600, true},  {400, 1000, false}, {720, 1280, false}};

struct WorldView : ::testing::TestWithParam<Shape> {};

// The reference layout's 720 x 1280 (the world canvas, 10 units high at size 5) as wide as the
// screen at most and whole on it, its part above the category bar's top in the reference layout
// (the face's a little lower) above the bar wherever the bar is, and in a scene without a bar
// all of it above the strip's space: as large as fits, side to side or top to bar.
TEST_P(WorldView, EveryCameraKeepsTheWholeReferenceLayoutInViewAboveTheBarOrTheStrip) {
  Game r(GetParam());
  for (int scene = kMakeup; scene <= kAlbum; ++scene) {
    SCOPED_TRACE(kSceneNames[scene]);
    ASSERT_NO_FATAL_FAILURE(r.load(scene));
    const eng::Camera& cam = *r.e().main_camera();
    const bool bar = r.e().find("CategoryBar") != nullptr;
    // The lowest line of the layout kept in sight (canvas pixels from its bottom), and the
    // screen's line it keeps above (pixels from the bottom).
    const float line = scene == kMakeup ? 150 : bar ? 189 : 0;
    const float above = bar ? r.screen.y - r.bar_top() : r.strip();
    auto at = [&](float x, float y) { return cam.world_to_screen({x / 128, (y - 640) / 128, 0}); };
    const eng::Vec2 low = at(-360, line), high = at(360, 1280);
    EXPECT_GE(low.x, -0.01f);
    EXPECT_LE(high.x, r.screen.x + 0.01f);
    EXPECT_GE(low.y, above - 0.01f);
    EXPECT_LE(high.y, r.screen.y + 0.01f);
    const bool full_height = std::abs(high.y - low.y - (r.screen.y - above)) < 0.01f;
    const bool full_width = std::abs(high.x - low.x - r.screen.x) < 0.01f;
    EXPECT_TRUE(full_height || full_width) << "as large as fits";
  }
}

// Every item of every category of the three figures, each worn in turn over the rest of the
// outfit: the figure stays whole above the category bar.
TEST_P(WorldView, EveryItemAFigureWearsStaysWholeAboveTheBar) {
  Game r(GetParam());
  for (int scene : {kDressupMireasa, kDressupMire, kDressupBridesMaind}) {
    SCOPED_TRACE(kSceneNames[scene]);
    ASSERT_NO_FATAL_FAILURE(r.load(scene));
    DressupManager& m = *DressupManager::instance;
    const eng::Object& figure = r.g.object("Figure");
    const float floor = r.bar_top();
    r.expect_whole_above(r.drawn(figure), floor);
    const auto& record = *m.DressupData;
    for (int c = 0; c < record.categories(); ++c) {
      SecondaryButtonsControllerDressup::instance->CurrentSecondaryIndex = -1;
      for (int k = 0; k < record.Decals[c + 1]; ++k) {
        SCOPED_TRACE("category " + std::to_string(c) + ", item " + std::to_string(k));
        m.PressItem(k, c + 1);
        r.g.run(1.0 / 60);
        r.expect_whole_above(r.drawn(figure), floor);
        if (::testing::Test::HasFailure()) return;
      }
    }
  }
}

// The bride's earrings and necklaces on her face in the makeup scene (her hair and veils, like
// her shoulders, flow on behind the bar), and the nails of both hands in the salon: whole above
// the bar.
TEST_P(WorldView, TheFacesJewelleryAndTheNailsStayAboveTheBar) {
  Game r(GetParam());
  ASSERT_NO_FATAL_FAILURE(r.load(kMakeup));
  MakeupManager& m = *MakeupManager::instance;
  ButtonsDetails& details = *ButtonsDetails::instance;
  const float floor = r.bar_top();
  for (int d : {4, 5}) {
    details.CurrentCategoryIndex = d;
    details.SceneData = m.DressupData;
    for (int k = 0; k < m.DressupData->Decals[d + 1]; ++k) {
      SCOPED_TRACE("dress-up category " + std::to_string(d) + ", item " + std::to_string(k));
      m.LocalSaveDressup[d] = k;
      m.ChangeSprite();
      r.g.run(1.0 / 60);
      ASSERT_TRUE(m.DressupImages[d]->object().active_in_hierarchy());
      r.expect_whole_above(r.drawn(m.DressupImages[d]->object()), floor);
      if (::testing::Test::HasFailure()) return;
    }
  }

  ASSERT_NO_FATAL_FAILURE(r.load(kNails));
  for (const char* hand : {"left", "right"}) {
    SCOPED_TRACE(std::string("the ") + hand + " hand");
    for (int j = 0; j < 5; ++j) {
      SCOPED_TRACE("nail " + std::to_string(j));
      r.expect_whole_above(r.pixels(r.g.object("NailPlacer" + std::to_string(j))), r.bar_top());
    }
    NailManager::instance->ChangeHands();
    r.g.run(1.0 / 60);
  }
}

// The Undo button of each scene that has one: whole on the screen above the category bar,
// reached by a tap at its centre, and clear of the other controls and of what the scene shows
// near it (the salon's portrait and nails, the makeup scene's remover, the ring's bin and band).
TEST_P(WorldView, TheUndoButtonStaysWholeAndClearOfEverythingNearIt) {
  struct Clear {
    int scene;
    std::vector<std::string> of;
  };
  const std::vector<std::string> bar{"SnapShot", "Reset", "Shuffle", "Done", "CategoryBar"};
  auto with_bar = [&bar](std::vector<std::string> v) {
    v.insert(v.end(), bar.begin(), bar.end());
    return v;
  };
  const Clear scenes[] = {
      {kMakeup, with_bar({"Demachiant"})},
      {kNails, with_bar({"ChangeHandBtn", "PortraitFrame", "NailPlacer0", "NailPlacer1", "NailPlacer2", "NailPlacer3",
                         "NailPlacer4"})},
      {kRing, with_bar({"TrashCan", "RingTop", "RingBase"})},
  };
  Game r(GetParam());
  for (const Clear& c : scenes) {
    SCOPED_TRACE(kSceneNames[c.scene]);
    ASSERT_NO_FATAL_FAILURE(r.load(c.scene));
    const eng::Object& undo = r.g.object("Undo");
    const eng::Rect at = r.pixels(undo);
    r.expect_whole_above(at, r.bar_top());
    std::string why;
    const auto centre = eng::tap_point(r.e(), undo, &why);
    ASSERT_TRUE(centre) << why;
    const eng::Graphic* hit = r.e().hit_test({centre->x, r.screen.y - centre->y});
    EXPECT_TRUE(hit && (&hit->object() == &undo || hit->object().is_descendant_of(undo)))
        << (hit ? hit->object().path() : "nothing");
    for (const std::string& name : c.of) {
      const eng::Rect o = r.pixels(r.g.object(name));
      EXPECT_FALSE(at.x < o.x + o.w && o.x < at.x + at.w && at.y < o.y + o.h && o.y < at.y + at.h)
          << "over " << name << " (" << o.x << ", " << o.y << ", " << o.w << " x " << o.h << ")";
    }
  }
}

// The bridesmaid, the bride and the groom side by side: whole on the screen, their feet above
// the strip.
TEST_P(WorldView, ThePhotoRoomsThreeFiguresStayWholeOnTheScreen) {
  Game r(GetParam());
  ASSERT_NO_FATAL_FAILURE(r.load(kPhotoroom));
  for (const char* name : {"Pers2", "Mireasa", "Mire"}) {
    SCOPED_TRACE(name);
    r.expect_whole_above(r.drawn(r.g.object(name)), r.screen.y - r.strip());
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, WorldView, ::testing::ValuesIn(kShapes), [](const auto& info) {
  return std::to_string(info.param.w) + "x" + std::to_string(info.param.h) + (info.param.banner ? "Banner" : "");
});

}  // namespace
