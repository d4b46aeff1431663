/*
 * Plays the snapshot feature in a whole running game: a press on the snapshot button captures the
 * camera's picture into a frame, and the frame's buttons store it in the album or export it to the
 * phone's gallery. The tests press buttons by object name, then compare the screen, the sounds,
 * the log, the preferences and the files on disk. The managers are reached through static
 * instances that belong to the running game, so one game runs at a time; tests that loop over
 * stored states build their own. Platform, permission and seeded files are set before the first
 * start, which enter() makes if no engine runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>

#include "ads/AdMob.h"
#include "core/Activity.h"
#include "core/DataManager.h"
#include "core/LoadSceneManager.h"
#include "core/Scenes.h"
#include "core/TranzitieScript.h"
#include "dressup/SecondaryButtonsControllerDressup.h"
#include "painting/ButtonsDetails.h"
#include "painting/MainBtnController.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Button.h"
#include "platform/DataFolder.h"
#include "platform/Files.h"
#include "platform/Graphic.h"
#include "platform/Log.h"
#include "platform/Png.h"
#include "platform/Preferences.h"
#include "platform/ScrollSnap.h"
#include "platform/Texture.h"
#include "platform/WidgetSupport.h"
#include "popups/PermissionPanel.h"
#include "popups/PopUpManager.h"
#include "ring/RingSecondaryControler.h"
#include "snapshot/PhotoSaver.h"
#include "snapshot/ScreenShotFrame.h"
#include "support/FileSizeLimit.h"
#include "support/SyncRecorder.h"
#include "support/TestGame.h"

using namespace testing_support;
using namespace game;
namespace fs = std::filesystem;

namespace {

// A 600 x 960 opaque PNG as an album picture, numbered n, in the data folder.
void put_album_picture(TestGame& g, int n) {
  // A failed assertion here leaves only this helper, not the calling test, which then goes on
  // without the picture.
  eng::Texture t(600, 960, {200, 120, 160, 255});
  const eng::Bytes png = eng::encode_png(t, {1, false, true});
  ASSERT_TRUE(eng::write_file_atomically(g.data("albumFile" + std::to_string(n) + ".png"),
                                         {reinterpret_cast<const char*>(png.data()), png.size()}));
}

// The lines of a text file; a file that cannot be read gives an empty list, so a comparison with
// expected lines fails instead of the helper.
std::vector<std::string> lines_of(const std::string& file) {
  std::string text;
  if (!eng::read_whole_file(file, text)) return {};
  return eng::split_lines(text);
}

// The PNG colour type (2 is RGB without alpha) and size from the header.
struct PngHeader {
  // These defaults are also the answer for an unreadable or too short file: the colour of -1
  // matches no PNG colour type.
  int width = 0, height = 0, colour = -1;
};
// Reads fixed offsets and decodes nothing: after the 8-byte signature and the 8 bytes of chunk
// length and type, the width is at 16, the height at 20, the bit depth at 24 and the colour type
// at 25. That is why 26 bytes are the least it accepts.
PngHeader header_of(const std::string& file) {
  std::string b;
  if (!eng::read_whole_file(file, b) || b.size() < 26) return {};
  // Big-endian 32-bit number. The casts matter where char is signed: 960 is stored as 0, 0, 3,
  // 192, and 3 * 256 + 192 gives 960, while 192 read as a signed char would be -64 and spoil the
  // upper bytes.
  auto be = [&](size_t at) {
    return (static_cast<unsigned char>(b[at]) << 24) | (static_cast<unsigned char>(b[at + 1]) << 16) |
           (static_cast<unsigned char>(b[at + 2]) << 8) | static_cast<unsigned char>(b[at + 3]);
  };
  return {static_cast<int>(be(16)), static_cast<int>(be(20)), static_cast<unsigned char>(b[25])};
}

// The game is built with the fixture but not started, so that a test can still choose the
// platform, the permission, the clock, the file sync or the files on disk.
struct Snapshot : ::testing::Test {
  TestGame g;
  // Opens a scene, starting the engine if none runs, and so also works after g.stop(). The three
  // seconds let the scene transition end; input counts on it being over. A failed assertion
  // returns from here only, so the test's next line still runs.
  void enter(int scene) {
    if (!g.engine) g.start({720, 1280});
    g.run(0.1);
    LoadSceneManager::instance->LoadScene(scene, true);
    g.run(3);
    ASSERT_EQ(g.engine->active_scene_index(), scene);
    ASSERT_FALSE(TranzitieScript::ClassicTranzitionIsOn) << "the scene is open for input";
  }
  // Dereferenced without a check: a scene with a frame must have been entered first.
  ScreenShotFrame& frame() { return *ScreenShotFrame::instance; }
  bool shown(const std::string& name) { return g.engine->find(name) != nullptr; }
  // How often a clip has been played so far. Tests take it before and after a press, because
  // clip() below names a sound but cannot tell whether it was played once more.
  int count(const std::string& clip) {
    return static_cast<int>(std::count(g.effects().begin(), g.effects().end(), clip));
  }
  std::string clip() { return g.audio->effects().clip(); }
  void snap() {
    g.tap("SnapShot");
    g.run(0.05);
  }
  // Returns a copy, so a list taken before a save does not change with it.
  std::vector<std::string> listed() { return DataManager::instance->AlbumPaths; }
  bool button_on(const std::string& name) { return g.object(name).get<eng::Button>()->interactable(); }
  // With the error code, a missing gallery folder gives an empty iteration and the answer 0
  // instead of an exception. Each comparison adds 1 for a .png file and 0 for another.
  int pictures_in_gallery() {
    int n = 0;
    std::error_code ec;
    for (auto& f : fs::directory_iterator(g.gallery_album(), ec)) n += f.path().extension() == ".png";
    return n;
  }
};

}  // namespace

// One engine visits all the activity scenes in turn. Each round has to end in the hub, because the
// next enter() sets out from there.
TEST_F(Snapshot, EveryActivitySceneOpensItsFrameOverThePictureOfItsCharacters) {
  g.start({720, 1280});
  for (int scene = kMakeup; scene <= kPhotoroom; ++scene) {
    SCOPED_TRACE(kSceneNames[scene]);
    enter(scene);
    ASSERT_NE(ScreenShotFrame::instance, nullptr);
    // May be null; the checks on the figure are then skipped, and the rest of the round still
    // holds.
    eng::Object* characters = frame().GirlsHolder;
    EXPECT_FALSE(shown("SnapShotFrame"));
    // The click counter is static and runs on from scene to scene, so only its rise by one is
    // checked.
    const int clicks = AdMob::clicksForAd;
    snap();
    EXPECT_EQ(AdMob::clicksForAd, clicks + 1) << "the snapshot counts for the interstitial";
    EXPECT_EQ(clip(), "Sounds/snapshot");
    for (const char* name : {"SnapShotFrame", "SaveToAlbumBtn", "SaveToPhoneBtn", "CloseFrame"})
      EXPECT_TRUE(shown(name)) << name;
    ASSERT_TRUE(frame().ss);
    EXPECT_EQ(frame().ss->width(), 600);
    EXPECT_EQ(frame().ss->height(), 960);
    EXPECT_EQ(frame().ss->pixel(300, 480).a, 255) << "a snapshot has no transparency";
    EXPECT_EQ(frame().SSimg->sprite, frame().ssSprite);
    if (characters) {
      EXPECT_FALSE(characters->active_self()) << "the frame shows the picture, not the figure";
    }

    // The frame covers the scene: a press on the snapshot button under it reaches the frame.
    const int snaps = count("Sounds/snapshot");
    // Pressed directly, since the press is expected to do nothing: neither a second snapshot sound
    // nor a closed frame.
    g.tap("SnapShot");
    EXPECT_EQ(count("Sounds/snapshot"), snaps);
    EXPECT_TRUE(shown("SnapShotFrame"));
    g.tap("CloseFrame");
    EXPECT_EQ(clip(), "Sounds/categorii");
    EXPECT_FALSE(shown("SnapShotFrame"));
    if (characters) {
      EXPECT_TRUE(characters->active_self());
    }

    // The back key closes it without a sound, then leaves the scene.
    snap();
    // Counted only now, as the close button has already played this sound once in this round.
    const int closes = count("Sounds/categorii");
    g.engine->back_key();
    g.run(0.05);
    EXPECT_FALSE(shown("SnapShotFrame"));
    EXPECT_EQ(count("Sounds/categorii"), closes);
    EXPECT_EQ(g.engine->active_scene_index(), scene);
    // With the frame gone, the same key now means leaving the scene; three seconds cover the
    // transition to the hub.
    g.engine->back_key();
    g.run(3);
    EXPECT_EQ(g.engine->active_scene_index(), kHub);
  }
}

// Two checks on the picture: the interface's colour is nearly absent where a button would be, and
// the bride's column differs from the empty room.
TEST_F(Snapshot, TheCaptureShowsTheCharactersWithoutTheInterface) {
  enter(kDressupMireasa);
  snap();
  const auto& ss = *frame().ss;
  // The interface is drawn over the screen, never into the camera's picture: where "Done" sits
  // on the screen the capture shows the room (the capture is the camera's 5 : 8 middle).
  auto* done = g.object("Done").get<eng::Image>();
  // One pixel from inside the button's own picture serves as the colour to look for.
  const eng::Color32 done_colour = done->sprite->texture->pixel(50, 50);
  // The corner searched is 60 x 60, or 3600 pixels. Fewer than 60 may match, which leaves room for
  // a few pixels of the room that happen to have the same colour.
  int like_done = 0;
  for (int y = 900; y < 960; ++y)
    for (int x = 540; x < 600; ++x) like_done += ss.pixel(x, y) == done_colour;
  EXPECT_LT(like_done, 60);
  // The bride stands in the middle of it: her picture differs from the bare room.
  g.tap("CloseFrame");
  // The figure is hidden just for this second capture, which has the snapshot's size so that the
  // pixels of both line up.
  frame().GirlsHolder->set_active(false);
  auto bare = g.engine->capture_camera(600, 960);
  frame().GirlsHolder->set_active(true);
  // Every fourth row from 200 to 796 in the middle column makes 150 samples; more than 50 have to
  // differ, so a stray pixel or two is not enough.
  int differ = 0;
  for (int y = 200; y < 800; y += 4) differ += !(bare->pixel(300, y) == ss.pixel(300, y));
  EXPECT_GT(differ, 50);
}

// The snapshot is compared with two fresh captures, one with the trash can and one without, and
// has to equal the latter exactly.
TEST_F(Snapshot, TheRingsSnapshotLeavesTheTrashCanOut) {
  enter(kRing);
  eng::Object& trash = g.object("TrashCan");
  snap();
  ASSERT_TRUE(shown("SnapShotFrame"));
  EXPECT_TRUE(trash.active_self()) << "back after the capture";
  // Counts the pixels whose red, green or blue differ; alpha is left out. The loops run over the
  // size of the first picture, so the second must be at least as large; here both are 600 x 960.
  auto differ = [](const eng::Texture& a, const eng::Texture& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) {
        const eng::Color32 p = a.pixel(x, y), q = b.pixel(x, y);
        n += p.r != q.r || p.g != q.g || p.b != q.b;
      }
    return n;
  };
  g.tap("CloseFrame");
  auto with_trash = g.engine->capture_camera(600, 960);
  trash.set_active(false);
  auto without = g.engine->capture_camera(600, 960);
  trash.set_active(true);
  // Without this the zero below would prove nothing: a can outside the camera's view would leave
  // both captures alike.
  ASSERT_GT(differ(*with_trash, *without), 500) << "the camera sees the trash can";
  // The picture is read after the frame was closed, so closing must not release it. An exact zero
  // also needs a scene that stands still between the captures.
  EXPECT_EQ(differ(*frame().ss, *without), 0);
}

// Follows one save through all its traces: the list in memory, the list file, the picture, the
// counter and the confirmation.
TEST_F(Snapshot, TheFirstAlbumSaveIsNumberZeroOnDiskAndInTheListAtOnce) {
  enter(kDressupMireasa);
  snap();
  g.tap("SaveToAlbumBtn");
  const std::string path = g.data("albumFile0.png");
  EXPECT_EQ(listed(), std::vector<std::string>{path});
  EXPECT_EQ(lines_of(g.data("ScreenShoot.txt")), std::vector<std::string>{path}) << "written with the picture";
  const PngHeader h = header_of(path);
  EXPECT_EQ(h.width, 600);
  EXPECT_EQ(h.height, 960);
  EXPECT_EQ(h.colour, 2) << "RGB without alpha";
  // The counter holds the next number to use, not the last one used: after picture 0 it is 1.
  EXPECT_EQ(g.engine->prefs().get_int("AlbumImageCount", -1), 1);
  // Read from the preference file itself, as the value in memory would look right even if it had
  // not been written.
  std::string prefs;
  eng::read_whole_file(g.engine->prefs().file_path(), prefs);
  EXPECT_NE(prefs.find("AlbumImageCount=1"), std::string::npos) << "the counter is flushed when raised";
  EXPECT_EQ(clip(), "Sounds/particule");
  EXPECT_TRUE(frame().PhotoSavedAnim->is_in_state("PhotoSaved"));
  EXPECT_TRUE(shown("PhotoSaved"));

  // On the desktop a second press stores a second copy under the next number.
  EXPECT_TRUE(button_on("SaveToAlbumBtn"));
  g.tap("SaveToAlbumBtn");
  EXPECT_EQ(listed(), (std::vector<std::string>{path, g.data("albumFile1.png")}));
  EXPECT_TRUE(frame().PhotoSavedAnim->is_in_state("PhotoSavedAgain"));
  g.tap("CloseFrame");
  // Closing puts the confirmation back to idle, so the next snapshot begins with the first
  // animation again and not with the one for a repeated save.
  EXPECT_TRUE(frame().PhotoSavedAnim->is_in_state("PhotoSavedIdle"));
  EXPECT_FALSE(frame().PhotoAnimationFirstState);
}

// Unlike on the desktop, the album button goes off after a save, and only a new snapshot turns it
// on again. The list keeps one entry because the second snapshot is never saved.
TEST_F(Snapshot, OnThePhoneOneSnapshotGoesIntoTheAlbumOnce) {
  g.platform = eng::Platform::Android;
  enter(kMakeup);
  snap();
  g.tap("SaveToAlbumBtn");
  EXPECT_FALSE(button_on("SaveToAlbumBtn"));
  g.tap("CloseFrame");
  snap();
  EXPECT_TRUE(button_on("SaveToAlbumBtn")) << "a new snapshot can be stored";
  EXPECT_EQ(listed().size(), 1u);
}

TEST_F(Snapshot, WithTwentyPicturesTheOldestGoesOnlyOnceTheNewOneIsStored) {
  std::string list;
  for (int n = 0; n < 20; ++n) {
    put_album_picture(g, n);
    // The seeded list has bare file names, while the game lists full paths in the data folder; the
    // reader joins the two, as the expected paths below show.
    list += "albumFile" + std::to_string(n) + ".png\n";
  }
  ASSERT_TRUE(eng::write_file_atomically(g.data("ScreenShoot.txt"), list));
  enter(kDressupMire);
  // The preferences belong to the engine and can be set only after the start; the save reads the
  // counter later, when the button is pressed.
  g.engine->prefs().set_int("AlbumImageCount", 20);
  snap();
  g.tap("SaveToAlbumBtn");
  EXPECT_FALSE(eng::file_exists(g.data("albumFile0.png")));
  EXPECT_TRUE(eng::file_exists(g.data("albumFile20.png")));
  // The album keeps 20 pictures, oldest first: 0 to 19 plus the new 20 becomes 1 to 20, and the
  // list on disk says the same as the one in memory.
  const auto now = listed();
  ASSERT_EQ(now.size(), 20u);
  EXPECT_EQ(now.front(), g.data("albumFile1.png"));
  EXPECT_EQ(now.back(), g.data("albumFile20.png"));
  EXPECT_EQ(lines_of(g.data("ScreenShoot.txt")), now);
  EXPECT_EQ(g.engine->prefs().get_int("AlbumImageCount"), 21);
}

// The next number is the larger of the stored counter and the highest listed number plus one. With
// 3 and 7 listed and no counter it is 8; with counter 2 and picture 4 it is 5; with counter 9 and
// picture 4 it stays 9. An empty album with counter 5 goes on at 5, so deleted numbers are not
// used again.
TEST_F(Snapshot, TheNumberNeverRepeatsAListedPictureNorComesBackAfterDeletingAll) {
  struct Case {
    const char* what;
    int counter;  // -1: no counter stored
    std::vector<int> listed;
    int next;
  };
  const Case cases[] = {
      {"a fresh install", -1, {}, 0},
      {"every picture deleted", 5, {}, 5},
      {"a lost counter", -1, {3, 7}, 8},
      {"a counter behind the list", 2, {4}, 5},
      {"a counter ahead of the list", 9, {4}, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A game of its own for each case, with its own folders and preferences, so no number carries
    // over. The fixture's game is not started here.
    TestGame run;
    std::string list;
    for (int n : c.listed) {
      put_album_picture(run, n);
      list += "albumFile" + std::to_string(n) + ".png\n";
    }
    if (!list.empty()) {
      ASSERT_TRUE(eng::write_file_atomically(run.data("ScreenShoot.txt"), list));
    }
    run.start({720, 1280});
    if (c.counter >= 0) run.engine->prefs().set_int("AlbumImageCount", c.counter);
    run.run(0.1);
    LoadSceneManager::instance->LoadScene(kDressupMireasa, true);
    run.run(3);
    run.tap("SnapShot");
    run.tap("SaveToAlbumBtn");
    const std::string made = run.data("albumFile" + std::to_string(c.next) + ".png");
    EXPECT_TRUE(eng::file_exists(made));
    EXPECT_EQ(DataManager::instance->AlbumPaths.back(), made);
    EXPECT_EQ(DataManager::instance->AlbumPaths.size(), c.listed.size() + 1) << "no picture is listed twice";
    // The counter moves past the number really used, even where it was lost or behind the list
    // before.
    EXPECT_EQ(run.engine->prefs().get_int("AlbumImageCount"), c.next + 1);
  }
}

// The counter grows as long as its names stay ones that the album list's reader and the
// counter's preference take; past that, the lowest number that no listed picture and no file
// uses is taken, so the confirmed snapshot is still in the album at the next start.
TEST_F(Snapshot, PastTheLargestNumberTheLowestFreeOneIsTakenAndTheNextStartKeepsIt) {
  // The largest number taken is 999999999. In the last case the listed number is far beyond it, so
  // the search starts from the bottom: 0 is listed, 1 exists as a file, and 2 is free. With the
  // counter at INT_MAX, adding one would overflow an int; there 0 and 2 are listed and 1 is taken.
  struct Case {
    const char* what;
    int counter;  // -1: no counter stored
    // Kept as text because 999999999999999999 does not fit in an int.
    std::vector<std::string> listed;
    std::vector<std::string> unlisted;  // files that appear during the run
    std::string next;
  };
  const Case cases[] = {
      {"the counter at the largest number", 999999999, {}, {}, "999999999"},
      {"a listed picture at the largest number", -1, {"999999998", "999999999"}, {}, "0"},
      {"the counter past it", 1000000000, {"5"}, {}, "0"},
      {"a counter left at the largest integer", INT_MAX, {"0", "2"}, {}, "1"},
      {"a listed picture numbered far past it", -1, {"999999999999999999", "0"}, {"1", "3"}, "2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame run;
    std::string list;
    for (const std::string& n : c.listed) {
      // The content is no PNG, so the header check below can tell the new snapshot from a file
      // that was there before.
      ASSERT_TRUE(eng::write_file_atomically(run.data("albumFile" + n + ".png"), "a picture"));
      list += "albumFile" + n + ".png\n";
    }
    if (!list.empty()) {
      ASSERT_TRUE(eng::write_file_atomically(run.data("ScreenShoot.txt"), list));
    }
    run.start({720, 1280});
    if (c.counter >= 0) run.engine->prefs().set_int("AlbumImageCount", c.counter);
    // Written after the start, so the game can learn of these files only by looking at the disk
    // when it picks a number.
    for (const std::string& n : c.unlisted) {
      ASSERT_TRUE(eng::write_file_atomically(run.data("albumFile" + n + ".png"), "not the album's"));
    }
    run.run(0.1);
    LoadSceneManager::instance->LoadScene(kDressupMireasa, true);
    run.run(3);
    run.tap("SnapShot");
    run.tap("SaveToAlbumBtn");
    const std::string made = run.data("albumFile" + c.next + ".png");
    EXPECT_EQ(header_of(made).width, 600) << "the snapshot itself";
    ASSERT_FALSE(DataManager::instance->AlbumPaths.empty());
    EXPECT_EQ(DataManager::instance->AlbumPaths.back(), made);
    // The counter follows the number taken even after a fall back to a low one: 2 leaves 3. After
    // 999999999 it is 1000000000, which still fits in an int.
    EXPECT_EQ(run.engine->prefs().get_int("AlbumImageCount"), std::stoi(c.next) + 1);
    for (const std::string& n : c.unlisted)
      EXPECT_EQ(testing_support::read_text(run.data("albumFile" + n + ".png")), "not the album's");

    // The second start reads the list from disk, which proves that the name just chosen is one the
    // reader accepts.
    run.stop();
    run.start({720, 1280});
    const auto& again = DataManager::instance->AlbumPaths;
    EXPECT_EQ(again.size(), c.listed.size() + 1);
    // The check on the size does not stop the test, so an empty list has to be ruled out before
    // back() is called.
    EXPECT_TRUE(!again.empty() && again.back() == made) << "the next start takes its name";
    EXPECT_EQ(run.engine->log().count("The album list names"), 0u) << "every line is taken";
  }
}

// Nothing gets a chance to write on the way out, so whatever the second start finds was written by
// the save itself.
TEST_F(Snapshot, AKillRightAfterASnapshotKeepsItListed) {
  enter(kDressupMireasa);
  snap();
  g.tap("SaveToAlbumBtn");
  g.stop();  // no pause, no quit: the process is gone
  g.start({720, 1280});
  g.run(0.1);
  EXPECT_EQ(DataManager::instance->AlbumPaths, std::vector<std::string>{g.data("albumFile0.png")});
  EXPECT_EQ(g.engine->prefs().get_int("AlbumImageCount"), 1);
}

// The player waits for the files to be published, not for the disk: the confirmation comes
// while a slow disk has synced none of them, and a pause waits until it has synced all three.
TEST_F(Snapshot, TheConfirmationWaitsForThePublishedFilesAndAPauseForTheDisk) {
  SyncRecorder disk;
  // Handed over before enter() starts the engine.
  g.file_sync = disk.call();
  enter(kDressupMireasa);
  snap();
  // Held only after the scene is open, so that starting and loading are not slowed.
  disk.hold();
  disk.release_after(std::chrono::seconds(5));  // a game that waited for the disk would fail, not hang
  g.tap("SaveToAlbumBtn");
  EXPECT_TRUE(frame().PhotoSavedAnim->is_in_state("PhotoSaved"));
  EXPECT_TRUE(disk.synced().empty()) << "confirmed before the disk was done";
  const std::string picture = g.data("albumFile0.png"), list = g.data("ScreenShoot.txt");
  const std::string prefs = g.engine->prefs().file_path();
  // The picture, the list and the counter are read while the disk is still held: they are already
  // complete under their final names, though not yet synced.
  eng::Bytes png;
  ASSERT_TRUE(eng::read_whole_file(picture, png));
  const auto decoded = eng::decode_png({reinterpret_cast<const char*>(png.data()), png.size()});
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width(), 600);
  EXPECT_EQ(lines_of(list), std::vector<std::string>{picture});
  std::string counter;
  eng::read_whole_file(prefs, counter);
  EXPECT_NE(counter.find("AlbumImageCount=1"), std::string::npos);

  // Noted before the pause, because an inode stands for the very file that was written; a file
  // replaced later under the same name would have another one.
  const ino_t written[] = {inode_of(picture), inode_of(list), inode_of(prefs)};
  disk.release_after(std::chrono::milliseconds(50));
  g.engine->pause(true);
  // The order matters for a power cut: the file's content is synced first, then the folder that
  // holds its name, so the name cannot outlast the content. The preferences have a folder of their
  // own.
  EXPECT_TRUE(disk.synced_before_its_folder(written[0], inode_of(g.dir / "data")));
  EXPECT_TRUE(disk.synced_before_its_folder(written[1], inode_of(g.dir / "data")));
  EXPECT_TRUE(disk.synced_before_its_folder(written[2], inode_of(g.dir / "prefs")));
}

TEST_F(Snapshot, AFullDiskStoresNothingConfirmsNothingAndLeavesTheButtonsUsable) {
  // One picture is already in the album, so that a failed save can be seen to leave an existing
  // list alone.
  put_album_picture(g, 0);
  ASSERT_TRUE(eng::write_file_atomically(g.data("ScreenShoot.txt"), "albumFile0.png\n"));
  enter(kDressupMireasa);
  snap();
  const int confirmations = count("Sounds/particule");
  {
    // Limits file sizes to 4096 bytes, too little for the picture. The limit ends with this block,
    // so the press further down can write again.
    FileSizeLimit full(4096);
    g.tap("SaveToAlbumBtn");
  }
  EXPECT_TRUE(g.engine->log().contains("The snapshot cannot be stored in the album"));
  EXPECT_EQ(listed(), std::vector<std::string>{g.data("albumFile0.png")});
  EXPECT_FALSE(eng::file_exists(g.data("albumFile1.png")));
  // The counter is not raised by a failed save, so no number is lost.
  EXPECT_EQ(g.engine->prefs().get_int("AlbumImageCount", 0), 0);
  EXPECT_EQ(count("Sounds/particule"), confirmations);
  EXPECT_FALSE(shown("PhotoSaved"));
  EXPECT_TRUE(button_on("SaveToAlbumBtn"));
  g.tap("SaveToAlbumBtn");  // room again: the same press works
  // Number 1 comes from listed picture 0, as no counter was ever stored.
  EXPECT_TRUE(eng::file_exists(g.data("albumFile1.png")));
}

// The list fails after the picture has been written, so the save has to take the picture back;
// otherwise a file would stay on disk that no album entry names.
TEST_F(Snapshot, AListThatCannotBeWrittenLeavesTheAlbumAsItWas) {
  // An unreadable list (here a folder in its place) is never written over.
  fs::create_directories(g.data("ScreenShoot.txt"));
  enter(kDressupMireasa);
  snap();
  g.tap("SaveToAlbumBtn");
  EXPECT_TRUE(g.engine->log().contains("its list cannot be written"));
  EXPECT_TRUE(listed().empty());
  EXPECT_FALSE(eng::file_exists(g.data("albumFile0.png"))) << "the picture goes with the failed list";
  EXPECT_FALSE(shown("PhotoSaved"));
  EXPECT_TRUE(button_on("SaveToAlbumBtn"));
}

TEST_F(Snapshot, ASnapshotWhileTheItemPanelSlidesIsRefusedSilently) {
  // Each scene with sliding item buttons, a category that starts a slide, and what says it
  // slides.
  struct Case {
    int scene;
    const char* category;
    // A function, because it reads the state of the scene that is open when it is called; the
    // instances behind it are there only once the scene has been entered.
    std::function<bool()> sliding;
  };
  const Case cases[] = {
      {kMakeup, "Category1", [] { return ButtonsDetails::ButtonsBusy(); }},
      {kDressupMireasa, "Category2", [] { return SecondaryButtonsControllerDressup::instance->IsAnimating; }},
      {kNails, "Category0", [] { return ButtonsDetails::ButtonsBusy(); }},
      {kRing, "Category1", [] { return RingSecondaryControler::instance->IsAnimating; }},
  };
  g.start({720, 1280});
  for (const Case& c : cases) {
    SCOPED_TRACE(kSceneNames[c.scene]);
    enter(c.scene);
    g.tap(c.category);
    // Checked right after the press, with no time let pass, so that the snapshot press below
    // surely falls into the slide.
    ASSERT_TRUE(c.sliding());
    const int snaps = count("Sounds/snapshot");
    g.tap("SnapShot");
    EXPECT_FALSE(shown("SnapShotFrame"));
    EXPECT_EQ(count("Sounds/snapshot"), snaps);
    // Longer than the slide takes; the assertion that follows would stop the test if it were not.
    g.run(1.2);
    ASSERT_FALSE(c.sliding());
    snap();
    EXPECT_TRUE(shown("SnapShotFrame")) << "once the buttons are still";
    g.tap("CloseFrame");
    // The item list is still open: the back key would close it first.
    g.tap("Done");
    g.run(3);
    ASSERT_EQ(g.engine->active_scene_index(), kHub);
  }
}

// A snapshot clears the open category and its button's selection. Two numberings meet here: main
// button 11 stands for dress-up category 9, while button 1 is category 1 of the makeup's own. Both
// are tried, as the button to deselect is found differently.
TEST_F(Snapshot, InTheMakeupSceneTheOpenCategoryIsLetGo) {
  enter(kMakeup);
  auto* pager = g.object("Categories").get<eng::ScrollSnap>();
  pager->go_to_page(2, false);
  g.run(0.05);
  g.tap("Category11");  // the bride's headpiece: dress-up category 9
  // Lets the item buttons come to rest, since a snapshot during their slide is refused.
  g.run(1.2);
  auto* details = ButtonsDetails::instance;
  ASSERT_EQ(details->CurrentCategoryIndex, 9);
  ASSERT_TRUE(MainBtnController::instance->MainButtons[11]->isSelected);
  snap();
  EXPECT_TRUE(shown("SnapShotFrame"));
  // -1 means that no category is open.
  EXPECT_EQ(details->CurrentCategoryIndex, -1);
  EXPECT_FALSE(MainBtnController::instance->MainButtons[11]->isSelected);

  // A category of the makeup's own record deselects its own button.
  g.tap("CloseFrame");
  pager->go_to_page(0, false);
  g.run(0.05);
  g.tap("Category1");
  g.run(1.2);
  ASSERT_EQ(details->CurrentCategoryIndex, 1);
  snap();
  EXPECT_EQ(details->CurrentCategoryIndex, -1);
  EXPECT_FALSE(MainBtnController::instance->MainButtons[1]->isSelected);
}

// One press gives one picture in the gallery and one confirmation. The button then stays off until
// a new snapshot is taken.
TEST_F(Snapshot, AGalleryExportNamedByTheClockIsConfirmedOnce) {
  g.now = eng::DateTime{2025, 3, 3, 9, 5, 7, 45};
  enter(kDressupBridesMaind);
  snap();
  g.tap("SaveToPhoneBtn");
  EXPECT_TRUE(g.engine->log().contains("Permitted"));
  EXPECT_EQ(pictures_in_gallery(), 1);
  EXPECT_EQ(clip(), "Sounds/particule");
  EXPECT_FALSE(button_on("SaveToPhoneBtn"));
  EXPECT_TRUE(g.audio->music().is_playing()) << "the music goes on";
  EXPECT_EQ(PhotoSaver::Instance()->onSave, nullptr) << "cleared once it ran";
  g.tap("CloseFrame");
  snap();
  EXPECT_TRUE(button_on("SaveToPhoneBtn"));
}

// The millisecond in three digits, so that the gallery's names sort as the pictures were taken.
TEST_F(Snapshot, TheGalleryFileIsNamedByTheClockDownToTheMillisecondAndSortsByTime) {
  EXPECT_EQ(PhotoSaver::TimeAsString(2025, 12, 31, 23, 59, 59, 999), "2025-12-31 23-59-59-999");
  EXPECT_EQ(PhotoSaver::TimeAsString(2025, 1, 1, 0, 0, 0, 0), "2025-01-01 00-00-00-000");
  // Each neighbouring pair is compared as text. Padding makes 045 sort before 100; without it, 45
  // would sort after 100 and 7 after 45.
  const int taken[] = {0, 7, 45, 99, 100, 450, 999};
  for (size_t i = 1; i < std::size(taken); ++i) {
    SCOPED_TRACE(taken[i]);
    EXPECT_LT(PhotoSaver::TimeAsString(2025, 3, 3, 9, 5, 7, taken[i - 1]),
              PhotoSaver::TimeAsString(2025, 3, 3, 9, 5, 7, taken[i]));
  }
  // The step into the next second has to sort as well: 07-999 comes before 08-000.
  EXPECT_LT(PhotoSaver::TimeAsString(2025, 3, 3, 9, 5, 7, 999), PhotoSaver::TimeAsString(2025, 3, 3, 9, 5, 8, 0));
  enter(kDressupMireasa);
  snap();
  // Set only after the scene has opened, because the clock runs on while the game is stepped.
  g.engine->clock().set_fixed(eng::DateTime{2025, 3, 3, 9, 5, 7, 45});
  EXPECT_EQ(PhotoSaver::Instance()->GetTimeAsString(), "2025-03-03 09-05-07-045");
  frame().SaveToGallery();  // at once: a tap would let the clock run on
  EXPECT_TRUE(eng::file_exists(g.gallery_album() + "/2025-03-03 09-05-07-045.png"))
      << "the gallery album is the product name";
}

// Both refusals go through the same checks, with forever as the expected value where they differ:
// a simple refusal ends quietly, a lasting one opens the notice.
TEST_F(Snapshot, RefusalsSaveNothingAndOnlyARefusalForGoodOffersTheSettings) {
  for (auto permission : {eng::GalleryPermission::Denied, eng::GalleryPermission::DeniedForever}) {
    SCOPED_TRACE(eng::to_string(permission));
    TestGame run;
    run.permission = permission;
    run.start({720, 1280});
    run.run(0.1);
    LoadSceneManager::instance->LoadScene(kDressupMireasa, true);
    run.run(3);
    run.tap("SnapShot");
    // All effects are counted, not just the confirmation, so any sound after the refusal is
    // noticed.
    const auto before = run.effects().size();
    run.tap("SaveToPhoneBtn");
    const bool forever = permission == eng::GalleryPermission::DeniedForever;
    EXPECT_TRUE(run.engine->log().contains(forever ? "Denied - Don't ask again" : "Denied"));
    EXPECT_EQ(run.effects().size(), before) << "no confirmation";
    EXPECT_TRUE(run.object("SaveToPhoneBtn").get<eng::Button>()->interactable());
    EXPECT_FALSE(fs::exists(run.gallery_album())) << "nothing is written";
    EXPECT_TRUE(run.audio->music().is_playing());
    EXPECT_EQ(run.engine->find("PermissionPanel") != nullptr, forever);
    EXPECT_EQ(PermissionPanel::IsActive, forever);
    // The notice is the pop-up manager's pop-up Permission, over its backdrop.
    EXPECT_EQ(PopUpManager::instance->CurrentActivePopUp,
              forever ? PopUpManager::PopUp::Permission : PopUpManager::PopUp::None);
    EXPECT_EQ(run.engine->find("BlackAlphaScreen") != nullptr, forever);
    if (!forever) continue;
    // The back key closes the notice first, then the frame.
    run.engine->back_key();
    run.run(0.05);
    EXPECT_FALSE(PermissionPanel::IsActive);
    EXPECT_EQ(PopUpManager::instance->CurrentActivePopUp, PopUpManager::PopUp::None);
    EXPECT_NE(run.engine->find("SnapShotFrame"), nullptr);
    // "Yes" leads to the settings page.
    run.tap("SaveToPhoneBtn");
    run.tap("PermissionYes");
    EXPECT_TRUE(run.engine->log().contains("Would open the system settings page of org.example.test"));
    EXPECT_EQ(run.engine->find("PermissionPanel"), nullptr);
    run.tap("SaveToPhoneBtn");
    run.tap("PermissionNo");
    EXPECT_EQ(run.engine->find("PermissionPanel"), nullptr);
    EXPECT_NE(run.engine->find("SnapShotFrame"), nullptr);
  }
}

TEST_F(Snapshot, ThePermissionNoticesButtonsSitInsideItsPanelsBorder) {
  g.permission = eng::GalleryPermission::DeniedForever;
  enter(kRing);
  snap();
  g.tap("SaveToPhoneBtn");
  // Gives the notice time to open before its buttons are measured.
  g.run(0.3);
  ASSERT_TRUE(shown("PermissionPanel"));
  eng::Object& back = g.object("PermissionBack");
  // The panel's picture has its cream middle inside the border from (24, 22) to (616, 410) of
  // its 640 x 440 (y down).
  const eng::Vec2 size = back.rect().size_delta;
  // The panel may be drawn at another size than its picture, so the border is scaled with it.
  const float sx = size.x / 640, sy = size.y / 440;
  // Origin in the middle, y up. The bottom margin is 440 - 410 = 30, not the 22 of the top,
  // because the picture counts y downwards. At the full 640 x 440 the inside runs from -296 to 296
  // across and from -190 to 198 upwards.
  const eng::Rect inner{-size.x / 2 + 24 * sx, -size.y / 2 + 30 * sy, 592 * sx, 388 * sy};
  for (const char* name : {"PermissionYes", "PermissionNo"}) {
    SCOPED_TRACE(name);
    const eng::Rect r = eng::rect_in(g.object(name), back);
    EXPECT_GE(r.x, inner.x);
    EXPECT_GE(r.y, inner.y) << "clear of the bottom border";
    EXPECT_LE(r.x + r.w, inner.x + inner.w);
    EXPECT_LE(r.y + r.h, inner.y + inner.h);
  }
}

// Permission alone is not success: the confirmation has to depend on a file having been written.
TEST_F(Snapshot, AGrantedExportThatWroteNothingIsAFailure) {
  // A file where the Pictures folder would be: nothing can be made in it.
  ASSERT_TRUE(eng::write_file_atomically(g.dir / "pictures", "not a folder"));
  enter(kDressupMireasa);
  snap();
  const auto before = g.effects().size();
  g.tap("SaveToPhoneBtn");
  EXPECT_TRUE(g.engine->log().contains("Permitted"));
  EXPECT_EQ(g.engine->log().count("Gallery save failed: cannot create the folder"), 1u) << "said once";
  EXPECT_EQ(g.effects().size(), before) << "no confirmation";
  EXPECT_FALSE(shown("PhotoSaved"));
  EXPECT_TRUE(button_on("SaveToPhoneBtn"));
  EXPECT_TRUE(g.audio->music().is_playing());
  // Calls the saver directly with the same picture, to see its result without the frame: it
  // returns false and the callback for a finished save does not run.
  PhotoSaver::texture = frame().ss;
  bool ran = false;
  EXPECT_FALSE(PhotoSaver::Save([&] { ran = true; }));
  EXPECT_FALSE(ran);
}

// On the desktop the name carries the assets folder in front, on Android it is the bare file name.
// It goes down to the second only, unlike the gallery's names.
TEST_F(Snapshot, TheFullResolutionShotsNameIsInThePackagedAssetsOffThePhone) {
  enter(kDressupMireasa);
  g.engine->clock().set_fixed(eng::DateTime{2025, 3, 3, 9, 5, 7, 45});
  EXPECT_EQ(frame().ScreenShotName(), g.engine->options().assets_dir + "/Vastelle_2025-03-03_09-05-07.png");
  // The platform is taken over at the start, so the game is stopped and started anew; the new
  // engine has its own clock, which has to be fixed again.
  g.stop();
  g.platform = eng::Platform::Android;
  enter(kDressupMireasa);
  g.engine->clock().set_fixed(eng::DateTime{2025, 3, 3, 9, 5, 7, 45});
  EXPECT_EQ(frame().ScreenShotName(), "Vastelle_2025-03-03_09-05-07.png");
}
