// The failure notice: what the player is told when her picture, her work, a link or the
// photos fail, for 4 s, once per kind in a scene visit, over everything yet in nobody's way.
#include <gtest/gtest.h>

#include "core/DataManager.h"
#include "core/LoadSceneManager.h"
#include "core/Scenes.h"
#include "core/TranzitieScript.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Graphic.h"
#include "platform/Label.h"
#include "platform/LinkText.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Png.h"
#include "platform/Texture.h"
#include "popups/FailureNotice.h"
#include "support/FileSizeLimit.h"
#include "support/TestGame.h"

using namespace testing_support;
using namespace game;

namespace {

constexpr const char* kPicture = "Your picture could not be saved. The game goes on.";
constexpr const char* kWork = "Your work could not be kept. The game goes on.";
constexpr const char* kLink = "The link could not open.";
constexpr const char* kPhotos = "Photos are not allowed.";

struct Notice : ::testing::Test {
  TestGame g;
  void enter(int scene) {
    if (!g.engine) g.start({720, 1280});
    g.run(0.1);
    ASSERT_TRUE(g.open_scene(scene));
  }
  void to_levels() {
    g.start({720, 1280});
    g.run(0.1);
    g.tap("Play");
    g.run(2.2);
  }
  bool shown() { return g.engine->find("FailureNotice") != nullptr; }
  std::string text() { return FailureNotice::instance->NoticeText->text; }
  // Shown now with these words, and gone 4 s later.
  void expect_told(const char* words) {
    ASSERT_TRUE(shown());
    EXPECT_EQ(text(), words);
  }
  void expect_gone_after_four_seconds() {
    g.run(3.9);
    EXPECT_TRUE(shown()) << "still up after 3.9 s";
    g.run(0.15);
    EXPECT_FALSE(shown()) << "gone after 4 s";
  }
  void snap() {
    g.tap("SnapShot");
    g.run(0.05);
  }
  // A painted face from an earlier visit, which the makeup scene writes again when left.
  void put_painted_face() {
    eng::Texture face(720, 1280, {255, 255, 255, 1});
    face.set_pixel(10, 10, {9, 9, 9, 255});
    const eng::Bytes png = eng::encode_png(face);
    ASSERT_TRUE(
        eng::write_file_atomically(g.data("Makeup0.png"), {reinterpret_cast<const char*>(png.data()), png.size()}));
  }
};

}  // namespace

TEST_F(Notice, ADoneSaveOnAFullDiskIsToldOverTheCurtainAndAPauseSaveOnlyInTheLog) {
  put_painted_face();
  enter(kMakeup);
  EXPECT_FALSE(shown()) << "nothing to tell yet";
  {
    FileSizeLimit full(64);
    g.tap("Done");
    g.run(0.05);  // the painted layers are written in the frames after the tap
  }
  EXPECT_TRUE(g.engine->log().contains("The painted face /Makeup0.png cannot be written"));
  expect_told(kWork);
  g.run(1);
  EXPECT_TRUE(TranzitieScript::ClassicTranzitionIsOn);
  ASSERT_TRUE(shown());
  // Drawn over the curtain that closes behind the press: without it the spot looks otherwise.
  const eng::Vec2 middle = centre_of(*g.engine, g.object("FailureNotice"));
  const auto with = g.backend->read_frame();
  FailureNotice::instance->Panel->set_active(false);
  const auto without = g.backend->read_frame();
  FailureNotice::instance->Panel->set_active(true);
  ASSERT_TRUE(with && without);
  const int x = static_cast<int>(middle.x), y = static_cast<int>(middle.y) + 30;  // on the ribbon, above its words
  EXPECT_NE(with->pixel(x, y), without->pixel(x, y)) << "the ribbon shows over the curtain";
  g.run(2.85);
  EXPECT_TRUE(shown());
  EXPECT_EQ(g.engine->active_scene_index(), kHub) << "and over the next scene, until its 4 s are up";
  g.run(0.2);
  EXPECT_FALSE(shown());

  // A new visit tells it again; a pause inside the scene never does.
  enter(kMakeup);
  {
    FileSizeLimit full(64);
    g.engine->pause(true);
  }
  g.engine->pause(false);
  g.run(0.05);
  EXPECT_EQ(g.engine->log().count("The painted face /Makeup0.png cannot be written"), 2u);
  EXPECT_FALSE(shown()) << "a pause's failure stays in the log";
  {
    FileSizeLimit full(64);
    g.tap("Done");
    g.run(0.05);
  }
  expect_told(kWork);
}

TEST_F(Notice, ALinkThatCannotOpenIsToldOncePerVisitAndTheNextVisitTellsItAgain) {
  to_levels();
  // The desktop has no app store: the store pages never open.
  g.tap("MoreApps");
  EXPECT_TRUE(g.engine->log().contains("There is no link opener; not opening market://dev?id="));
  expect_told(kLink);
  expect_gone_after_four_seconds();
  g.tap("MoreApps");
  g.tap("Rate");
  g.tap("Yes");
  EXPECT_EQ(g.engine->log().count("There is no link opener"), 3u);
  EXPECT_FALSE(shown()) << "told once in this visit";

  // An opener that refuses mail links: told again in the next visit, and only what fails.
  enter(kDressupMireasa);
  g.tap("Done");
  g.run(2.5);
  bool refuse = false;
  g.engine->app().open_url = [&](const std::string&) { return !refuse; };
  g.tap("MoreApps");
  EXPECT_FALSE(shown()) << "it opened";
  refuse = true;
  g.tap("Privacy");
  auto* paragraph = g.object("Paragraph0").get<eng::LinkText>();
  ASSERT_TRUE(paragraph->on_link);
  paragraph->on_link("mailto:privacy@weddingmakeover.org");
  expect_told(kLink);
}

TEST_F(Notice, TheGalleryIsToldWhenRefusedAndWhenTheSettingsCannotAllowIt) {
  const struct {
    eng::GalleryPermission permission;
    const char* answer;  // on the permission notice, when it shows
    const char* told;    // or nothing
  } cases[] = {{eng::GalleryPermission::Denied, nullptr, kPhotos},
               {eng::GalleryPermission::DeniedForever, "PermissionNo", nullptr},
               {eng::GalleryPermission::DeniedForever, "PermissionYes", kPhotos}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(eng::to_string(c.permission)) + (c.answer ? std::string(", ") + c.answer : ""));
    g.stop();
    g.permission = c.permission;
    enter(kDressupMireasa);
    snap();
    g.tap("SaveToPhoneBtn");
    if (c.answer) {
      EXPECT_FALSE(shown()) << "the permission notice asks first";
      g.tap(c.answer);
    }
    if (c.told)
      expect_told(c.told);
    else
      EXPECT_FALSE(shown());
  }
}

// A snapshot that finds the disk full: the notice shows over the frame, the back key and the
// player's taps go to the frame as ever, and other kinds are still told in the same visit.
TEST_F(Notice, TheNoticeTakesNoTapsTheBackKeyPassesItByAndEachKindIsToldOnce) {
  g.permission = eng::GalleryPermission::Denied;
  enter(kDressupMireasa);
  snap();
  {
    FileSizeLimit full(1024);
    g.tap("SaveToAlbumBtn");
  }
  EXPECT_TRUE(g.engine->log().contains("The snapshot cannot be stored in the album"));
  expect_told(kPicture);
  // Whatever lies under the ribbon is what a press there reaches: here the frame's backdrop.
  const eng::Vec2 middle = centre_of(*g.engine, g.object("FailureNotice"));
  eng::Graphic* under = g.engine->hit_test(middle);
  ASSERT_TRUE(under);
  EXPECT_EQ(under->object().name(), "FrameBackdrop");

  g.tap("SaveToPhoneBtn");
  expect_told(kPhotos);  // another kind, told at once
  g.tap("SaveToPhoneBtn");
  g.run(4.1);
  EXPECT_FALSE(shown());
  {
    FileSizeLimit full(1024);
    g.tap("SaveToAlbumBtn");
  }
  g.tap("SaveToPhoneBtn");
  EXPECT_FALSE(shown()) << "both kinds were told in this visit";

  g.gallery->set_permission(eng::GalleryPermission::Granted);
  ASSERT_TRUE(eng::write_file_atomically(g.dir / "pictures", "a file where the Pictures folder would be"));
  g.tap("SaveToPhoneBtn");
  EXPECT_EQ(g.engine->log().count("Gallery save failed"), 1u) << "one line for one failed export";
  EXPECT_FALSE(g.engine->log().contains("The picture cannot be saved to the gallery"));
  EXPECT_FALSE(shown()) << "a picture was told already";

  g.tap("CloseFrame");
  snap();
  {
    FileSizeLimit full(1024);
    g.tap("SaveToAlbumBtn");
  }
  EXPECT_FALSE(shown());
  g.tap("Done");
  g.run(2.5);
  enter(kDressupMireasa);
  snap();
  g.tap("SaveToPhoneBtn");
  expect_told(kPicture);
  g.engine->back_key();
  g.run(0.05);
  EXPECT_EQ(g.engine->find("SnapShotFrame"), nullptr) << "the back key closed the frame";
  EXPECT_TRUE(shown()) << "and passed the notice by";
  g.engine->back_key();
  g.run(0.05);
  EXPECT_TRUE(TranzitieScript::ClassicTranzitionIsOn) << "the next press leaves the activity";
  EXPECT_TRUE(shown());
}
