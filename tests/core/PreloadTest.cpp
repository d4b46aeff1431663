// Every scene's preload list names the pictures it opens with, so that the frame that builds
// it decodes none of them: from fresh saves and from saves where every activity was played,
// and the hub's on the way back.
#include <gtest/gtest.h>

#include "core/LoadSceneManager.h"
#include "core/Scenes.h"
#include "core/TranzitieScript.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Png.h"
#include "support/TestGame.h"

using namespace testing_support;
using namespace game;

namespace {

constexpr const char* kInPlace = "pictures as it opened, not ahead";

void put(TestGame& g, const std::string& name, const std::string& text) {
  ASSERT_TRUE(eng::write_file_atomically(g.data(name), text));
}

// A painted layer of the whole frame, as the brush scenes write them.
void painted(TestGame& g, const std::string& name) {
  eng::Texture t(720, 1280);
  t.data()[720 * 640 + 360] = {200, 40, 80, 255};
  const eng::Bytes png = eng::encode_png(t);
  ASSERT_TRUE(eng::write_file_atomically(g.data(name), {reinterpret_cast<const char*>(png.data()), png.size()}));
}

// An outfit in every dress-up, a face with lashes and two painted layers, painted nails on
// both hands, a designed ring with two stones.
void play_everything(TestGame& g) {
  put(g, "BrideDressup.txt", "3,5,-1,-1,2,4,1,6,7,8,9,10");
  put(g, "BrideMakeup.txt", "-1,2,-1,-1,-1,-1,-1,-1");
  put(g, "Groom.txt", "1,2,0,1,2,1");
  put(g, "Pers2.txt", "2,1,0,1,1,0,2,1");
  put(g, "Ring.txt", "3\n2\n4\n-100,-40,3,1.25,30\n10,-20,6,1,0\n");
  for (const char* f : {"Makeup0.png", "Makeup5.png", "NailsLeft0.png", "NailsLeft2.png", "NailsRight1.png"})
    painted(g, f);
}

void enter_every_scene(bool played) {
  for (int scene = kMakeup; scene <= kAlbum; ++scene) {
    SCOPED_TRACE(std::string(kSceneNames[scene]) + (played ? ", played" : ", fresh"));
    TestGame g;
    if (played) play_everything(g);
    g.start({720, 1280});
    g.run(0.1);
    g.engine->log().clear();
    LoadSceneManager::instance->LoadScene(scene, true);
    g.run(3);
    ASSERT_EQ(g.engine->active_scene_index(), scene);
    LoadSceneManager::instance->LoadScene(kHub, true);  // and back to the hub
    g.run(3);
    ASSERT_EQ(g.engine->active_scene_index(), kHub);
    for (const std::string& line : g.engine->log().lines()) EXPECT_EQ(line.find(kInPlace), std::string::npos) << line;
  }
}

TEST(ScenePreload, NoSceneDecodesAPictureInTheFrameThatBuildsItFromFreshSaves) { enter_every_scene(false); }

TEST(ScenePreload, NoSceneDecodesAPictureInTheFrameThatBuildsItWhenEverythingWasPlayed) { enter_every_scene(true); }

// The guard above stands on the engine saying so: a scene whose list misses a picture is named.
TEST(ScenePreload, APictureMissingFromTheListIsNamed) {
  TestGame g;
  g.start({720, 1280});
  g.run(0.1);
  g.engine->log().clear();
  g.engine->load_scene(kRing);  // at once, with no curtain to decode its pictures behind
  g.run(0.1);
  EXPECT_TRUE(g.engine->log().contains("Scene \"Ring\" decoded")) << "nothing named";
}

}  // namespace
