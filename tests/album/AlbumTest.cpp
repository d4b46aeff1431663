#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "album/AlbumFotoScript.h"
#include "album/DeletePhotoPanelScript.h"
#include "album/MyAlbumManager.h"
#include "core/DataManager.h"
#include "core/LoadSceneManager.h"
#include "core/Scenes.h"
#include "core/TranzitieScript.h"
#include "platform/Button.h"
#include "platform/Files.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/Png.h"
#include "platform/Preferences.h"
#include "platform/ScrollSnap.h"
#include "platform/ScrollView.h"
#include "platform/Texture.h"
#include "popups/FailureNotice.h"
#include "snapshot/PermissionPanel.h"
#include "support/TestGame.h"

using namespace testing_support;
using namespace game;
namespace fs = std::filesystem;

namespace {

struct Album : ::testing::Test {
  TestGame g;
  // Album pictures numbered `numbers`, each of its own colour, listed in that order.
  static void put_in(TestGame& t, const std::vector<int>& numbers) {
    std::string list;
    for (int n : numbers) {
      eng::Texture pic(600, 960, {static_cast<std::uint8_t>(10 * n), 100, 150, 255});
      const eng::Bytes png = eng::encode_png(pic, {1, false, true});
      const std::string name = "albumFile" + std::to_string(n) + ".png";
      ASSERT_TRUE(eng::write_file_atomically(t.data(name), {reinterpret_cast<const char*>(png.data()), png.size()}));
      list += name + "\n";
    }
    ASSERT_TRUE(eng::write_file_atomically(t.data("ScreenShoot.txt"), list));
  }
  void put(const std::vector<int>& numbers) { put_in(g, numbers); }
  std::string file(int n) { return g.data("albumFile" + std::to_string(n) + ".png"); }
  void enter() {
    if (!g.engine) g.start({720, 1280});
    g.run(0.1);
    LoadSceneManager::instance->LoadScene(kAlbum, true);
    g.run(3);
    ASSERT_EQ(g.engine->active_scene_index(), kAlbum);
  }
  MyAlbumManager& album() { return *MyAlbumManager::instance; }
  AlbumFotoScript& page(int i) { return *album().Poze[i]->get_in_children<AlbumFotoScript>(); }
  std::vector<std::string> list_file() {
    std::string text;
    if (!eng::read_whole_file(g.data("ScreenShoot.txt"), text)) return {};
    return eng::split_lines(text);
  }
  // Turns to the page and deletes it through its button and the question's "DeleteYes".
  void delete_page(int i) {
    album().ScrollSnap->go_to_page(i, false);
    g.run(0.1);
    g.tap("DeleteFoto" + std::to_string(i));
    g.tap("DeleteYes");
  }
  int count(const std::string& clip) {
    return static_cast<int>(std::count(g.effects().begin(), g.effects().end(), clip));
  }
};

}  // namespace

TEST_F(Album, EachListedPictureGetsAPageInAlbumOrder) {
  put({2, 5, 9});
  enter();
  ASSERT_EQ(album().Poze.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(page(i).Index, i);
    EXPECT_EQ(page(i).Path, file(std::vector<int>{2, 5, 9}[i]));
    ASSERT_TRUE(page(i).Picture());
    EXPECT_EQ(page(i).Picture()->texture->width(), 600);
    EXPECT_EQ(page(i).DeleteFoto->object().name(), "DeleteFoto" + std::to_string(i));
  }
  EXPECT_EQ(page(1).Picture()->texture->pixel(10, 10).r, 50) << "page 1 shows albumFile5";
  EXPECT_NE(g.engine->find("DeleteFoto0"), nullptr);
  EXPECT_NE(g.engine->find("NextPage"), nullptr);
  EXPECT_NE(g.engine->find("PreviousPage"), nullptr);
}

TEST_F(Album, WithFivePicturesDeletingTheSecondLeavesFourPagesThatActOnTheRightFiles) {
  put({0, 1, 2, 3, 4});
  enter();
  const int before = g.engine->prefs().get_int("AlbumImageCount", 0);
  delete_page(1);
  EXPECT_EQ(count("Sounds/categorii"), 1);
  ASSERT_EQ(album().Poze.size(), 4u);
  const std::vector<int> left{0, 2, 3, 4};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(page(i).Index, i);
    EXPECT_EQ(page(i).Path, file(left[i]));
    EXPECT_EQ(page(i).DeleteFoto->object().name(), "DeleteFoto" + std::to_string(i));
  }
  EXPECT_FALSE(eng::file_exists(file(1)));
  EXPECT_EQ(list_file(), (std::vector<std::string>{file(0), file(2), file(3), file(4)})) << "written at once";
  EXPECT_EQ(g.engine->prefs().get_int("AlbumImageCount", 0), before) << "the counter never goes back";

  // What is now the second page is albumFile2.
  delete_page(1);
  EXPECT_FALSE(eng::file_exists(file(2)));
  EXPECT_TRUE(eng::file_exists(file(3)));
  EXPECT_EQ(DataManager::instance->AlbumPaths, (std::vector<std::string>{file(0), file(3), file(4)}));
}

TEST_F(Album, DeletingTheOnlyPictureGoesBackToTheHubAndTheListIsGoneAtOnce) {
  put({6});
  enter();
  delete_page(0);
  EXPECT_FALSE(eng::file_exists(file(6)));
  EXPECT_FALSE(eng::file_exists(g.data("ScreenShoot.txt")));
  EXPECT_TRUE(DataManager::instance->AlbumPaths.empty());
  g.run(2.5);
  EXPECT_EQ(g.engine->active_scene_index(), kHub);
}

TEST_F(Album, TheQuestionsNoCloseAndTheBackKeyKeepThePicture) {
  put({0, 1});
  enter();
  for (const char* keep : {"DeleteNo", "DeleteClose", "back"}) {
    SCOPED_TRACE(keep);
    g.tap("DeleteFoto0");
    EXPECT_NE(g.engine->find("DeletePanel"), nullptr);
    EXPECT_EQ(DeletePhotoPanelScript::instance->Index, 0);
    EXPECT_EQ(DeletePhotoPanelScript::instance->Path, file(0));
    if (std::string(keep) == "back") {
      g.engine->back_key();
      g.run(0.05);
    } else {
      g.tap(keep);
    }
    EXPECT_EQ(g.engine->find("DeletePanel"), nullptr);
    EXPECT_EQ(album().Poze.size(), 2u);
    EXPECT_TRUE(eng::file_exists(file(0)));
  }
  EXPECT_EQ(g.engine->active_scene_index(), kAlbum) << "the back key closed only the question";
  g.engine->back_key();
  g.run(3);
  EXPECT_EQ(g.engine->active_scene_index(), kHub);
}

TEST_F(Album, AListThatCannotBeWrittenKeepsThePictureAndItsPage) {
  put({0, 1});
  enter();
  // A folder where the list's temporary file would go is not enough; the list itself is
  // replaced by a folder, so no write can put a file there.
  fs::remove(g.data("ScreenShoot.txt"));
  fs::create_directories(g.data("ScreenShoot.txt/inside"));
  delete_page(0);
  EXPECT_TRUE(g.engine->log().contains("The picture cannot be deleted"));
  EXPECT_TRUE(eng::file_exists(file(0)));
  EXPECT_EQ(album().Poze.size(), 2u);
  EXPECT_EQ(DataManager::instance->AlbumPaths.size(), 2u);
  EXPECT_EQ(count("Sounds/categorii"), 0);
  EXPECT_NE(g.engine->find("DeleteFoto0"), nullptr) << "the button stays usable";
}

TEST_F(Album, AMissingOrDamagedPictureGetsNoPageAndLeavesTheList) {
  put({0, 1, 2});
  fs::remove(file(0));
  ASSERT_TRUE(eng::write_file_atomically(file(2), "not a picture"));
  enter();
  ASSERT_EQ(album().Poze.size(), 1u);
  EXPECT_EQ(page(0).Path, file(1));
  EXPECT_EQ(page(0).Index, 0);
  EXPECT_EQ(DataManager::instance->AlbumPaths, std::vector<std::string>{file(1)});
  EXPECT_EQ(list_file(), std::vector<std::string>{file(1)});
  EXPECT_TRUE(g.engine->log().contains("The album lists 2 pictures that are missing or cannot be read"));
}

TEST_F(Album, WithNoPictureLeftToShowTheAlbumGoesBackToTheHub) {
  put({3});
  fs::remove(file(3));
  enter();
  EXPECT_TRUE(album().Poze.empty());
  g.run(2.5);
  EXPECT_EQ(g.engine->active_scene_index(), kHub);
  EXPECT_FALSE(eng::file_exists(g.data("ScreenShoot.txt")));
}

TEST_F(Album, TheGalleryButtonRestsWhileThePagesSlide) {
  put({0, 1, 2});
  enter();
  auto& gallery = *album().SaveToGalleryBtn;
  EXPECT_TRUE(gallery.interactable());
  bool disabled = false;
  g.tap("NextPage");
  for (int f = 0; f < 60; ++f) {
    g.run(1.0 / 60);
    disabled |= !gallery.interactable();
  }
  EXPECT_TRUE(disabled) << "the slide moves the pages more than 10 units in a frame";
  EXPECT_TRUE(gallery.interactable()) << "usable again once the page rests";
  EXPECT_EQ(album().ScrollSnap->current_page(), 1);
}

TEST_F(Album, WithOnePictureTheGalleryButtonNeverRests) {
  put({0});
  enter();
  auto* content = album().Scroll->content;
  auto p = content->local_position();
  content->set_local_position({p.x - 200, p.y, p.z});  // a pull on the only page
  g.run(1.0 / 60);
  EXPECT_FALSE(album().isScrollMoving);
  EXPECT_TRUE(album().SaveToGalleryBtn->interactable());
}

TEST_F(Album, TheShownPictureGoesToTheGalleryOnTheDesktopAndOnThePhone) {
  for (auto platform : {eng::Platform::Desktop, eng::Platform::Android}) {
    SCOPED_TRACE(platform == eng::Platform::Desktop ? "desktop" : "phone");
    TestGame run;
    run.platform = platform;
    put_in(run, {0, 1});
    run.start({720, 1280});
    run.run(0.1);
    LoadSceneManager::instance->LoadScene(kAlbum, true);
    run.run(3);
    album().ScrollSnap->go_to_page(1, false);
    run.run(0.2);
    run.engine->clock().set_fixed(eng::DateTime{2025, 3, 3, 9, 5, 7, 45});
    album().SaveToGalleryBtn->click();
    EXPECT_TRUE(run.engine->log().contains("Permitted"));
    const std::string made = run.gallery_album() + "/2025-03-03 09-05-07-45.png";
    ASSERT_TRUE(eng::file_exists(made));
    eng::Bytes bytes;
    eng::read_whole_file(made, bytes);
    auto shown = eng::decode_png({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->pixel(5, 5).r, 10) << "the picture of the page shown, albumFile1";
    EXPECT_EQ(run.audio->effects().clip(), "Sounds/ding");
  }
}

TEST_F(Album, ARefusalForGoodOffersTheSettingsOverTheAlbum) {
  g.permission = eng::GalleryPermission::DeniedForever;
  put({0});
  enter();
  g.tap("SaveToGalleryBtn");
  EXPECT_TRUE(g.engine->log().contains("Denied - Don't ask again"));
  EXPECT_NE(g.engine->find("PermissionPanel"), nullptr);
  EXPECT_NE(g.audio->effects().clip(), "Sounds/ding");
  g.tap("PermissionNo");
  EXPECT_FALSE(PermissionPanel::IsActive);
  EXPECT_EQ(g.engine->active_scene_index(), kAlbum);
}

// The gallery button confirms as the snapshot frame does, and writes each page once a visit:
// a second tap says the picture is there already. A failed or refused export leaves the page
// to be tried again.
TEST_F(Album, EachPageGoesToTheGalleryOnceAVisitWithTheSnapshotFramesConfirmation) {
  put({0, 1});
  enter();
  auto in_gallery = [&] {
    int n = 0;
    std::error_code ec;
    for (auto& f : fs::directory_iterator(g.gallery_album(), ec)) n += f.path().extension() == ".png";
    return n;
  };
  auto confirmed = [&]() -> std::string {
    eng::Object* saved = g.engine->find("PhotoSaved");
    return saved ? saved->find_child("SavedText")->get<eng::Label>()->text : "";
  };
  EXPECT_EQ(confirmed(), "") << "nothing to confirm yet";
  g.tap("SaveToGalleryBtn");
  EXPECT_EQ(in_gallery(), 1);
  EXPECT_EQ(confirmed(), "Saved!");
  EXPECT_EQ(count("Sounds/ding"), 1);
  g.run(2);
  EXPECT_EQ(confirmed(), "") << "the ribbon goes again";
  g.tap("SaveToGalleryBtn");
  EXPECT_EQ(in_gallery(), 1) << "the same page is not written twice";
  EXPECT_EQ(confirmed(), "Already saved!");
  EXPECT_EQ(count("Sounds/ding"), 1);

  g.tap("NextPage");
  g.run(0.6);
  ASSERT_EQ(album().ScrollSnap->current_page(), 1);
  g.gallery->set_permission(eng::GalleryPermission::Denied);
  g.tap("SaveToGalleryBtn");
  EXPECT_EQ(in_gallery(), 1);
  EXPECT_EQ(FailureNotice::instance->NoticeText->text, "Photos are not allowed.");
  g.gallery->set_permission(eng::GalleryPermission::Granted);
  g.run(2);
  g.tap("SaveToGalleryBtn");
  EXPECT_EQ(in_gallery(), 2) << "a refused page is written once allowed";
  EXPECT_EQ(confirmed(), "Saved!");

  // The next visit writes the pages again; one that cannot be written is told and not marked.
  g.tap("Done");
  g.run(2.5);
  enter();
  fs::rename(g.gallery_album(), g.dir / "kept");
  ASSERT_TRUE(eng::write_file_atomically(g.gallery_album(), "a file where the album's folder would be"));
  g.tap("SaveToGalleryBtn");
  EXPECT_EQ(confirmed(), "");
  ASSERT_NE(g.engine->find("FailureNotice"), nullptr);
  EXPECT_EQ(FailureNotice::instance->NoticeText->text, "Your picture could not be saved. The game goes on.");
  fs::remove(g.gallery_album());
  fs::rename(g.dir / "kept", g.gallery_album());
  g.tap("SaveToGalleryBtn");
  EXPECT_EQ(in_gallery(), 3);
  EXPECT_EQ(confirmed(), "Saved!");
}
