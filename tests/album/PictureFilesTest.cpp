// Album pictures that are no picture files of the game's: the album opens without waiting for
// them and leaves them as they are.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "album/MyAlbumManager.h"
#include "core/DataManager.h"
#include "core/LoadSceneManager.h"
#include "core/Scenes.h"
#include "platform/Files.h"
#include "platform/Png.h"
#include "platform/Texture.h"
#include "support/TestGame.h"

using namespace testing_support;
namespace fs = std::filesystem;

// A FIFO would hold the album's opening for ever (and the loads ahead of it), /dev/zero would
// take the memory, and a picture file larger than any the game makes is no album picture.
TEST(AlbumPictureFiles, AFifoADeviceOrAnOversizedFileNeitherHoldsTheAlbumNorIsTouched) {
  TestGame g;
  alarm(60);  // an album that waited would hang the test: end it instead
  const eng::Bytes png = eng::encode_png(eng::Texture(600, 960, eng::Color32{10, 100, 150, 255}));
  ASSERT_TRUE(
      eng::write_file_atomically(g.data("albumFile1.png"), {reinterpret_cast<const char*>(png.data()), png.size()}));
  ASSERT_EQ(mkfifo(g.data("albumFile2.png").c_str(), 0644), 0);
  fs::create_symlink("/dev/zero", g.data("albumFile3.png"));
  ASSERT_TRUE(
      eng::write_file_atomically(g.data("albumFile4.png"), {reinterpret_cast<const char*>(png.data()), png.size()}));
  fs::resize_file(g.data("albumFile4.png"), eng::kPictureFileCap + 1);  // sparse: no disk taken
  ASSERT_TRUE(eng::write_file_atomically(g.data("ScreenShoot.txt"),
                                         "albumFile1.png\nalbumFile2.png\nalbumFile3.png\nalbumFile4.png\n"));
  g.start({720, 1280});
  g.run(0.1);
  game::LoadSceneManager::instance->LoadScene(game::kAlbum, true);
  g.run(3);
  ASSERT_EQ(g.engine->active_scene_index(), game::kAlbum);
  ASSERT_EQ(game::MyAlbumManager::instance->Poze.size(), 1u) << "a page for the one picture that can be read";
  g.engine->pause(true);
  g.engine->quit();
  g.stop();
  alarm(0);
  EXPECT_EQ(fs::symlink_status(g.data("albumFile2.png")).type(), fs::file_type::fifo);
  EXPECT_EQ(fs::read_symlink(g.data("albumFile3.png")), "/dev/zero");
  EXPECT_EQ(fs::file_size(g.data("albumFile4.png")), eng::kPictureFileCap + 1);
}
