// Every picture a scene can load is in its full set, the pictures a browser fetches behind the
// scene's curtain: a walk through every scene, every category and every item of every panel,
// the brushes, the stones and decorations dragged, the shuffles, resets and snapshots, finds no
// synchronous load of a picture outside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <set>

#include "core/CoverLsManager.h"
#include "core/Scenes.h"
#include "photoroom/PhotoroomRingController.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ScrollView.h"
#include "platform/TapPoint.h"
#include "support/TestGame.h"

using namespace testing_support;
using namespace game;
using eng::Vec2;

namespace {

std::vector<std::string> not_fetched(TestGame& g) {
  std::vector<std::string> out;
  for (const std::string& line : g.engine->log().lines())
    if (line.find(kNotFetched) != std::string::npos) out.push_back(line);
  return out;
}

struct Walk {
  TestGame& g;
  std::set<std::string> pressed{};  // what the walk reached, to show it went everywhere

  bool can_tap(const std::string& name) const {
    eng::Object* o = g.engine->find(name);
    if (!o || !eng::tap_point(*g.engine, *o)) return false;
    auto* b = o->get<eng::Button>();
    return !b || b->interactable();
  }
  bool tap(const std::string& name, double then = 0.3) {
    if (!can_tap(name)) return false;
    pressed.insert(g.engine->active_scene_name() + "/" + name);
    g.tap(name);
    g.run(then);
    return true;
  }
  // The nearest scroll view over an object: its item list.
  eng::ScrollView* list_of(eng::Object& o) const {
    for (eng::Object* at = &o; at; at = at->parent())
      if (auto* view = at->get<eng::ScrollView>()) return view;
    return nullptr;
  }
  // Brings an item into reach as a player does: the list's arrows or its wheel, forward first.
  bool reach(const std::string& name) {
    for (int attempt = 0; attempt < 40; ++attempt) {
      if (can_tap(name)) return true;
      eng::Object* o = g.engine->find(name);
      if (!o) return false;
      const bool forward = attempt < 20;
      const std::string arrow = forward ? "DownOrRight" : "UpOrLeft";
      if (can_tap(arrow)) {
        g.tap(arrow);
        g.run(0.6);
        continue;
      }
      eng::ScrollView* view = list_of(*o);
      if (!view) return false;
      const eng::Rect r = g.screen_rect(view->object());
      g.engine->pointer_scroll({r.x + r.w / 2, g.engine->screen_size().y - (r.y + r.h / 2)}, {0, forward ? -1.f : 1.f});
      g.run(0.3);
    }
    return false;
  }
  Vec2 centre(const std::string& name) const {
    const eng::Rect r = g.screen_rect(*g.engine->find(name));
    return {r.x + r.w / 2, g.engine->screen_size().y - (r.y + r.h / 2)};
  }
  // Presses `from` and moves in steps to `to` (screen pixels, origin lower-left), then lets go.
  void drag(const std::string& from, Vec2 to) {
    if (!can_tap(from)) return;
    const Vec2 start = centre_of(*g.engine, g.object(from));
    g.engine->pointer_move(start);
    g.engine->pointer_down(start);
    g.run(1.0 / 60);
    for (int i = 1; i <= 16; ++i) {
      g.engine->pointer_move({start.x + (to.x - start.x) * i / 16, start.y + (to.y - start.y) * i / 16});
      g.run(1.0 / 60);
    }
    g.engine->pointer_up();
    g.run(0.5);
    pressed.insert(g.engine->active_scene_name() + "/" + from + " dragged");
  }
  // Where a dragged item goes: the ring's drop marker, the salon's nails, else the screen's middle.
  Vec2 drop_point() const {
    for (const char* target : {"DummyImage", "NailPlacer1"})
      if (g.engine->find(target)) return centre(target);
    return {g.engine->screen_size().x / 2, g.engine->screen_size().y / 2};
  }
  // Pages the category bar until the category shows.
  bool reach_category(const std::string& cat) {
    for (const char* arrow : {"CategoriesNext", "CategoriesPrevious"})
      for (int page = 0; page < 4 && !can_tap(cat) && can_tap(arrow); ++page) tap(arrow, 0.7);
    return can_tap(cat);
  }

  void every_item(const std::string& cat) {
    const bool drags = g.engine->find("DummyImage") || g.engine->find("NailPlacer1");
    for (int k = 0; k <= 20; ++k) {
      const std::string item = "Item" + std::to_string(k);
      if (!g.engine->find(item) || !reach(item)) continue;
      tap(item, 0.4);
      // A brush pulled over the middle of the screen paints with the item just chosen.
      if (g.engine->find(cat + "/Brush")) drag(cat + "/Brush", drop_point());
      if (drags && reach(item)) drag(item, drop_point());
    }
  }

  void every_category() {
    for (int c = 0; c <= 12; ++c) {
      const std::string cat = "Category" + std::to_string(c);
      if (!g.engine->find(cat) || !reach_category(cat)) continue;
      tap(cat, 1.2);
      tap("ZoomIn", 0.8);
      tap("ZoomOut", 0.8);
      every_item(cat);
      tap("CloseItems", 0.6);
    }
  }

  void activity(int scene) {
    ASSERT_TRUE(g.open_scene(scene)) << kSceneNames[scene];
    every_category();
    tap("ZoomToggle", 1);
    tap("ZoomToggle", 1);
    if (g.engine->find("Demachiant")) drag("Demachiant", drop_point());
    tap("ChangeHandBtn", 0.5);
    every_category();  // the other hand
    tap("ChangeHandBtn", 0.5);
    for (int i = 0; i < 2; ++i) tap("Shuffle", 2.5);
    tap("Reset", 2.5);
    for (int i = 0; i < 2; ++i) tap("Shuffle", 2.5);  // and left played, for the photo room
    tap("SnapShot", 0.5);
    tap("SaveToAlbumBtn", 0.5);
    tap("SaveToPhoneBtn", 0.5);
    tap("PermissionYes", 0.5);
    tap("CloseFrame", 0.5);
    tap("Done", 3);  // what was made is kept, for the photo room
  }

  void photoroom() {
    ASSERT_TRUE(g.open_scene(kPhotoroom));
    tap("CharBtn", 0.6);
    for (const char* who : {"MireasaBtn", "MireBtn", "Pers2Btn"}) {
      tap(who, 0.6);  // out of the picture and in again
      tap(who, 0.6);
    }
    tap("BrideRing", 1.5);
    auto* zoom = PhotoroomRingController::instance;
    if (zoom && zoom->isCameraOnZoom) tap("Done", 1.5);  // out of the zoom, not the room
    tap("SnapShot", 0.5);
    tap("SaveToAlbumBtn", 0.5);
    tap("CloseFrame", 1);
    tap("Reset", 0.5);
    tap("ResetYes", 3);  // every activity back to its start, and back to the hub
  }

  void album() {
    if (CoverLsManager::instance) CoverLsManager::instance->canAcessAlbum = true;
    ASSERT_TRUE(g.open_scene(kAlbum));
    tap("SaveToGalleryBtn", 0.6);
    tap("DeleteFoto0", 0.3);
    tap("DeleteNo", 0.3);
    tap("DeleteFoto0", 0.3);
    tap("DeleteYes", 0.5);
    for (int p = 0; p < 4; ++p) tap("NextPage", 0.6);
    tap("PreviousPage", 0.6);
  }

  void hub() {
    tap("Play", 2.2);
    tap("Settings", 0.5);
    tap("CloseBtn", 0.5);
    tap("Privacy", 0.5);
    tap("Close", 0.5);
    tap("Rate", 0.5);
    tap("No", 0.5);
  }
};

}  // namespace

// On the desktop, and with every picture file fetched before it can be read, as in a browser:
// there a synchronous load of a picture the scene's load did not fetch is named too.
class FullSet : public ::testing::TestWithParam<bool> {};

TEST_P(FullSet, EverySceneLoadsOnlyPicturesOfItsFullSet) {
  TestGame g;
  std::mutex mutex;
  std::set<std::string> fetched;
  if (GetParam())
    g.fetcher = [&](const std::string& file, std::string&) {
      std::lock_guard lock(mutex);
      fetched.insert(file);
      return true;
    };
  g.start({720, 1280});
  g.run(0.1);
  Walk w{g};
  w.hub();
  for (int scene = kMakeup; scene <= kRing; ++scene) {
    SCOPED_TRACE(kSceneNames[scene]);
    w.activity(scene);
  }
  w.photoroom();
  w.album();
  ASSERT_TRUE(g.open_scene(kHub));
  for (const std::string& line : not_fetched(g)) ADD_FAILURE() << line;
  // The walk went where the pictures change: every item list of the game, the stones and the
  // decorations dragged out, the brushes, the photo room's ring and the album's pages.
  for (const char* reached :
       {"Hub/Settings", "DressupMireasa/Item9", "DressupMire/Item5", "DressupBridesMaind/Item5", "Makeup/Item15",
        "Makeup/Category0/Brush dragged", "Nails/Item7", "Nails/Category0/Brush dragged", "Ring/Item8",
        "Ring/Item8 dragged", "Photoroom/BrideRing", "Photoroom/ResetYes", "Album/DeleteYes", "Album/NextPage"})
    EXPECT_TRUE(w.pressed.count(reached)) << reached;
  if (GetParam()) {
    std::lock_guard lock(mutex);
    EXPECT_GT(fetched.size(), 500u) << "the scenes' pictures came through the fetcher";
  }
}

INSTANTIATE_TEST_SUITE_P(Files, FullSet, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "FetchedFirst" : "OnTheDisk"; });
