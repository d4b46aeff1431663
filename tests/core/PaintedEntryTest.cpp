// The scenes that open with the player's painted layers (the makeup scene, the bride's
// dress-up, the salon) have each of them decoded and copied by the renderer while the curtain
// is closed, so the frame that lifts it makes no copy of its own; a damaged layer still warns
// once and falls back as before.
#include <gtest/gtest.h>

#include "core/LoadSceneManager.h"
#include "core/Scenes.h"
#include "core/TranzitieScript.h"
#include "dressup/DressupManager.h"
#include "makeup/MakeupManager.h"
#include "nails/NailManager.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Graphic.h"
#include "platform/Log.h"
#include "platform/Png.h"
#include "support/TestGame.h"

using namespace testing_support;
using namespace game;

namespace {

constexpr eng::Color32 kMark{200, 40, 80, 255};

void painted(TestGame& g, const std::string& name) {
  eng::Texture t(720, 1280);
  t.set_pixel(360, 640, kMark);
  const eng::Bytes png = eng::encode_png(t);
  ASSERT_TRUE(eng::write_file_atomically(g.data(name), {reinterpret_cast<const char*>(png.data()), png.size()}));
}

struct Case {
  int scene;
  // The layers that show a painted file once the scene is open, and the warning of the damaged
  // face layer.
  std::function<std::vector<eng::Image*>()> layers;
  size_t painted;
  const char* warning;
};

std::vector<eng::Image*> operator+(std::vector<eng::Image*> a, const std::vector<eng::Image*>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const Case kCases[] = {
    {kMakeup, [] { return MakeupManager::instance->MakeupImages; }, 6,
     "The painted face /Makeup3.png is not a picture"},
    {kDressupMireasa, [] { return DressupManager::instance->StaticImages; }, 6,
     "The painted face /Makeup3.png cannot be shown"},
    {kNails,
     [] {
       auto* m = NailManager::instance;
       return m->MakeupStatic + m->NailsActiveLeft + m->NailsActiveRight;
     },
     6 + 5, "The painted face /Makeup3.png is not a picture"},
};

TEST(PaintedEntry, EveryPaintedLayerIsCopiedByTheRendererBeforeTheCurtainLifts) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(kSceneNames[c.scene]);
    TestGame g;
    for (const char* f : {"Makeup0.png", "Makeup2.png", "Makeup4.png", "Makeup5.png", "Makeup6.png", "Makeup7.png",
                          "NailsLeft0.png", "NailsLeft2.png", "NailsRight0.png", "NailsRight1.png", "NailsRight2.png"})
      painted(g, f);
    ASSERT_TRUE(eng::write_file_atomically(g.data("Makeup3.png"), "not a picture"));
    ASSERT_TRUE(eng::write_file_atomically(g.data("NailsLeft1.png"), "not a picture"));
    g.start({720, 1280});
    g.run(0.1);
    LoadSceneManager::instance->LoadScene(c.scene, true);
    // Frame by frame, to the first one the curtain no longer covers.
    for (int n = 0; n < 600 && (g.engine->active_scene_index() != c.scene || TranzitieScript::ClassicTranzitionIsOn);
         ++n)
      g.run(1.0 / 60);
    ASSERT_EQ(g.engine->active_scene_index(), c.scene);
    ASSERT_FALSE(TranzitieScript::ClassicTranzitionIsOn);
    size_t shown = 0;
    for (eng::Image* layer : c.layers()) {
      if (!layer || !layer->sprite || !layer->object().active_self()) continue;
      const eng::Texture& t = *layer->sprite->texture;
      if (t.name.rfind("/Makeup", 0) != 0 && t.name.rfind("/Nails", 0) != 0) continue;
      SCOPED_TRACE(t.name);
      ++shown;
      EXPECT_EQ(t.pixel(360, 640), kMark);
      EXPECT_NE(t.handle, nullptr) << "no copy yet: the frame that shows it makes one";
      EXPECT_EQ(t.dirty_y0, t.dirty_y1) << "its copy is up to date";
    }
    EXPECT_EQ(shown, c.painted);
    EXPECT_EQ(g.engine->log().count(c.warning), 1u);
    if (c.scene == kNails) {
      EXPECT_EQ(g.engine->log().count("The painted nails /NailsLeft1.png are not a picture"), 1u);
    }
  }
}

}  // namespace
