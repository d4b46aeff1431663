#include <gtest/gtest.h>
#include <unistd.h>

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
#include "popups/PermissionPanel.h"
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
      picture_in(t, n);
      list += "albumFile" + std::to_string(n) + ".png\n";
    }
    ASSERT_TRUE(eng::write_file_atomically(t.data("ScreenShoot.txt"), list));
  }
  // The album picture numbered n, of its own colour, unlisted.
  static void picture_in(TestGame& t, int n) {
    eng::Texture pic(600, 960, {static_cast<std::uint8_t>(10 * n), 100, 150, 255});
    const eng::Bytes png = eng::encode_png(pic, {1, false, true});
    const std::string name = "albumFile" + std::to_string(n) + ".png";
    ASSERT_TRUE(eng::write_file_atomically(t.data(name), {reinterpret_cast<const char*>(png.data()), png.size()}));
  }
  void put(const std::vector<int>& numbers) { put_in(g, numbers); }
  std::string file(int n) { return g.data("albumFile" + std::to_string(n) + ".png"); }
  static void enter_in(TestGame& t) {
    if (!t.engine) t.start({720, 1280});
    t.run(0.1);
    LoadSceneManager::instance->LoadScene(kAlbum, true);
    t.run(3);
    ASSERT_EQ(t.engine->active_scene_index(), kAlbum);
  }
  void enter() { enter_in(g); }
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
  // Numbers with gaps, so that a page index can't pass for a file number: pages 0, 1, 2 show files
  // 2, 5, 9.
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
  // Pages 1 to 3 now stand for files 2 to 4. A page that kept its old Index or Path would make the
  // next deletion hit the wrong file.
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
  // The files are checked before the game runs on: the deletion may not wait for the scene change,
  // which gets its 2.5 seconds below.
  EXPECT_FALSE(eng::file_exists(file(6)));
  EXPECT_FALSE(eng::file_exists(g.data("ScreenShoot.txt")));
  EXPECT_TRUE(DataManager::instance->AlbumPaths.empty());
  g.run(2.5);
  EXPECT_EQ(g.engine->active_scene_index(), kHub);
}

TEST_F(Album, TheQuestionsNoCloseAndTheBackKeyKeepThePicture) {
  put({0, 1});
  enter();
  // All three ways out are tried on the same picture, so each round also shows that the one before
  // left it in place.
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
  // With the question closed, the same key now leaves the album.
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
  // The child folder keeps the list's folder from being empty, so a plain remove can't clear it
  // away either. This is done after enter(), which needs the real list to build the two pages.
  fs::create_directories(g.data("ScreenShoot.txt/inside"));
  delete_page(0);
  EXPECT_TRUE(g.engine->log().contains("The picture cannot be deleted"));
  // The list comes first: if it can't be written, the picture, its page and its path all stay, so
  // none of them disagrees with the others.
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
  EXPECT_TRUE(g.engine->log().contains("The album lists 2 pictures that are missing or damaged"));
}

// A picture that is there but cannot be read now may be readable at the next opening: it keeps
// its line, and the pages are those of the readable pictures, in list order.
TEST_F(Album, APictureThatCannotBeReadNowKeepsItsLineButGetsNoPage) {
  enum class Cause { NoPermission, IoError };
  for (Cause cause : {Cause::NoPermission, Cause::IoError}) {
    SCOPED_TRACE(cause == Cause::IoError ? "an I/O error" : "no permission");
    if (cause == Cause::NoPermission && geteuid() == 0) continue;  // root reads anything
    TestGame run;
    put_in(run, {0, 1, 2});
    const std::string unreadable = run.data("albumFile1.png");
    if (cause == Cause::IoError) {
      // Reading a process's memory at address 0 fails with EIO.
      fs::remove(unreadable);
      fs::create_symlink("/proc/self/mem", unreadable);
    } else {
      fs::permissions(unreadable, fs::perms::none);
    }
    const auto all = [&] {
      return std::vector<std::string>{run.data("albumFile0.png"), unreadable, run.data("albumFile2.png")};
    };
    enter_in(run);
    ASSERT_EQ(album().Poze.size(), 2u);
    EXPECT_EQ(page(0).Path, run.data("albumFile0.png"));
    EXPECT_EQ(page(1).Path, run.data("albumFile2.png"));
    EXPECT_EQ(page(1).Index, 1);
    EXPECT_EQ(page(1).DeleteFoto->object().name(), "DeleteFoto1");
    EXPECT_EQ(page(1).Picture()->texture->pixel(5, 5).r, 20) << "page 1 shows albumFile2";
    EXPECT_EQ(DataManager::instance->AlbumPaths, all());
    EXPECT_EQ(run.engine->log().count("The album picture albumFile1.png ("), 1u);
    EXPECT_TRUE(run.engine->log().contains("cannot be read now; it stays in the album without a page"));
    EXPECT_FALSE(run.engine->log().contains("dropped from the album"));

    // The page after it deletes its own picture, and the unreadable one stays listed.
    album().ScrollSnap->go_to_page(1, false);
    run.run(0.1);
    run.tap("DeleteFoto1");
    run.tap("DeleteYes");
    EXPECT_FALSE(eng::file_exists(run.data("albumFile2.png")));
    const std::vector<std::string> left{run.data("albumFile0.png"), unreadable};
    EXPECT_EQ(DataManager::instance->AlbumPaths, left);
    std::string text;
    ASSERT_TRUE(eng::read_whole_file(run.data("ScreenShoot.txt"), text));
    EXPECT_EQ(eng::split_lines(text), left);

    // The next start keeps it too.
    run.stop();
    run.start({720, 1280});
    EXPECT_EQ(DataManager::instance->AlbumPaths, left);
    EXPECT_TRUE(fs::exists(fs::symlink_status(unreadable)));
  }
}

TEST_F(Album, WithOnlyPicturesThatCannotBeReadNowTheAlbumGoesBackToTheHubAndKeepsThem) {
  put({4});
  fs::remove(file(4));
  fs::create_symlink("/proc/self/mem", file(4));
  enter();
  EXPECT_TRUE(album().Poze.empty());
  g.run(2.5);
  EXPECT_EQ(g.engine->active_scene_index(), kHub);
  EXPECT_EQ(DataManager::instance->AlbumPaths, std::vector<std::string>{file(4)});
  EXPECT_EQ(list_file(), std::vector<std::string>{"albumFile4.png"}) << "not written again";
}

// An editor's stray blank around a line, at either end, is no part of the picture's name.
TEST_F(Album, BlanksAroundTheListsLinesAreNoPartOfTheNames) {
  for (int n : {0, 1, 2}) picture_in(g, n);
  ASSERT_TRUE(
      eng::write_file_atomically(g.data("ScreenShoot.txt"), "albumFile0.png \n\talbumFile1.png\t\n albumFile2.png\n"));
  enter();
  ASSERT_EQ(album().Poze.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(page(i).Path, file(i));
  EXPECT_FALSE(fs::exists(g.data("ScreenShoot.txt.damaged")));
  EXPECT_EQ(g.engine->log().count("The album list"), 0u) << "nothing refused, nothing left out";
}

// However long the list, the album opens the last 20 different pictures it names, each where
// it last stands; the list is written so, with one warning, and the pictures it left out go.
TEST_F(Album, TheAlbumKeepsTheLastTwentyDifferentPicturesOfItsListAndRemovesTheRest) {
  std::string list;
  for (int n = 0; n < 25; ++n) {
    picture_in(g, n);
    list += "albumFile" + std::to_string(n) + ".png\n";
  }
  list += "albumFile3.png\n";
  for (int i = 0; i < 1000; ++i) list += "albumFile7.png\n";
  ASSERT_TRUE(eng::write_file_atomically(g.data("ScreenShoot.txt"), list));
  enter();
  std::vector<int> kept = {6};
  for (int n = 8; n < 25; ++n) kept.push_back(n);
  kept.push_back(3);
  kept.push_back(7);
  std::vector<std::string> paths;
  for (int n : kept) paths.push_back(file(n));
  ASSERT_EQ(album().Poze.size(), 20u);
  for (int i = 0; i < 20; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(page(i).Path, paths[i]);
    EXPECT_EQ(page(i).Picture()->texture->pixel(5, 5).r, 10 * kept[i]);
  }
  EXPECT_EQ(DataManager::instance->AlbumPaths, paths);
  EXPECT_EQ(list_file(), paths) << "written again";
  EXPECT_EQ(g.engine->log().count(
                "The album list has 1006 lines that repeat a picture or go beyond the last 20 different ones"),
            1u);
  EXPECT_EQ(g.engine->log().count("The album list"), 1u) << "one warning";
  for (int n : {0, 1, 2, 4, 5}) EXPECT_FALSE(eng::file_exists(file(n))) << n;
  for (int n : kept) EXPECT_TRUE(eng::file_exists(file(n))) << n;
}

// The list is written before the file is deleted: a kill in between (or a delete that fails)
// leaves a picture the player deleted on the disk. The next start removes it.
TEST_F(Album, ADeletedPictureWhoseFileOutlivedItsLineIsRemovedAtTheNextStart) {
  put({0, 1, 2});
  enter();
  delete_page(1);
  ASSERT_EQ(list_file(), (std::vector<std::string>{file(0), file(2)}));
  picture_in(g, 1);  // as the kill before the delete leaves it
  g.stop();
  g.start({720, 1280});
  EXPECT_FALSE(eng::file_exists(file(1)));
  EXPECT_TRUE(eng::file_exists(file(0)));
  EXPECT_TRUE(eng::file_exists(file(2)));
  EXPECT_TRUE(g.engine->log().contains("Removed 1 album picture that the album list does not name"));
  enter();
  EXPECT_EQ(album().Poze.size(), 2u);
}

TEST_F(Album, WithNoPictureLeftToShowTheAlbumGoesBackToTheHub) {
  put({3});
  // The list still names the picture, so the album is entered as usual and finds nothing to show.
  // enter() still sees the album as the active scene; the hub follows within the next 2.5 seconds.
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
    // Gathered over 60 frames, one second in all, because the button is disabled only while the
    // pages move and a single look could miss it.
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
  // A jump of 200 units within one frame, far beyond the 10 that count as a slide when there are
  // several pages.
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
    const std::string made = run.gallery_album() + "/2025-03-03 09-05-07-045.png";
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
  // Set before enter() starts the game.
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

// Twenty pictures, some damaged or missing: the album's first frame shows the first page, and
// the others follow one a frame in list order, all before the curtain lifts, so no frame waits
// for more than one picture however long the album is. What was left out is said once at the
// end, as when every picture was read at once.
TEST_F(Album, TwentyPicturesComeOneAFrameInListOrderBeforeTheCurtainLifts) {
  std::vector<int> numbers;
  for (int n = 0; n < 20; ++n) numbers.push_back(n);
  put(numbers);
  for (int n : {0, 7, 19}) ASSERT_TRUE(eng::write_file_atomically(file(n), "not a picture"));
  for (int n : {3, 12}) fs::remove(file(n));
  std::vector<int> shown;
  for (int n : numbers)
    if (n != 0 && n != 7 && n != 19 && n != 3 && n != 12) shown.push_back(n);

  g.start({720, 1280});
  g.run(0.1);
  LoadSceneManager::instance->LoadScene(kAlbum, true);
  std::vector<size_t> pages_at_frame;  // the pages after each of the album's frames
  for (int i = 0; i < 400 && (pages_at_frame.empty() || TranzitieScript::ClassicTranzitionIsOn); ++i) {
    g.backend->step();
    if (g.engine->active_scene_index() == kAlbum && MyAlbumManager::instance)
      pages_at_frame.push_back(album().Poze.size());
  }
  ASSERT_FALSE(pages_at_frame.empty());
  EXPECT_EQ(pages_at_frame.front(), 0u) << "the scene's build frame";
  ASSERT_GE(pages_at_frame.size(), 2u);
  EXPECT_EQ(pages_at_frame[1], 1u) << "the first frame shows the first page";
  for (size_t f = 1; f < pages_at_frame.size(); ++f) EXPECT_LE(pages_at_frame[f], pages_at_frame[f - 1] + 1) << f;
  ASSERT_EQ(album().Poze.size(), shown.size()) << "all there when the curtain lifts";
  for (size_t i = 0; i < shown.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(page(static_cast<int>(i)).Path, file(shown[i]));
    EXPECT_EQ(page(static_cast<int>(i)).Index, static_cast<int>(i));
    EXPECT_EQ(page(static_cast<int>(i)).Picture()->texture->pixel(5, 5).r, 10 * shown[i]);
  }
  std::vector<std::string> kept;
  for (int n : shown) kept.push_back(file(n));
  EXPECT_EQ(DataManager::instance->AlbumPaths, kept);
  EXPECT_EQ(list_file(), kept);
  EXPECT_EQ(g.engine->log().count("The album lists 5 pictures that are missing or damaged, the first albumFile0.png"),
            1u);
  EXPECT_EQ(g.engine->log().count("dropped from the album"), 1u) << "one warning";
}
