#include "platform/GallerySaver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Png.h"
#include "platform/Texture.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

using eng::GalleryPermission;
using eng::GallerySaver;
using testing_support::TempDir;

namespace {

struct PicturesCase {
  const char* name;
  std::map<std::string, std::string> env;  // "{home}" and "{config}" stand for the test's folders
  const char* user_dirs;                   // null: no user-dirs.dirs file
  const char* expected;
};

std::string expand(std::string s, const std::string& home, const std::string& config) {
  for (auto [key, value] : {std::pair{std::string("{home}"), home}, std::pair{std::string("{config}"), config}})
    for (size_t at; (at = s.find(key)) != std::string::npos;) s.replace(at, key.size(), value);
  return s;
}

TEST(GallerySaver, FindsThePicturesFolderAsTheUserDirsRulesSay) {
  const PicturesCase cases[] = {
      {"home prefix", {}, "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "{home}/Bilder"},
      {"absolute path", {}, "XDG_PICTURES_DIR=\"/srv/photos\"\n", "/srv/photos"},
      {"spaces around the equals sign", {}, "  XDG_PICTURES_DIR = \"/srv/p\"\n", "/srv/p"},
      {"backslash escapes", {}, "XDG_PICTURES_DIR=\"$HOME/My \\\"Best\\\" \\\\Pics\"\n", "{home}/My \"Best\" \\Pics"},
      {"home alone", {}, "XDG_PICTURES_DIR=\"$HOME\"\n", "{home}"},
      {"trailing slash", {}, "XDG_PICTURES_DIR=\"$HOME/Pics/\"\n", "{home}/Pics"},
      {"relative path ignored", {}, "XDG_PICTURES_DIR=\"Pictures2\"\n", "{home}/Pictures"},
      {"unquoted value ignored", {}, "XDG_PICTURES_DIR=/srv/photos\n", "{home}/Pictures"},
      {"unclosed quote ignored", {}, "XDG_PICTURES_DIR=\"/srv/photos\n", "{home}/Pictures"},
      {"$HOME without a slash ignored", {}, "XDG_PICTURES_DIR=\"$HOMEX/a\"\n", "{home}/Pictures"},
      {"last match wins", {}, "XDG_PICTURES_DIR=\"/first\"\nXDG_PICTURES_DIR=\"/second\"\n", "/second"},
      {"last valid match wins", {}, "XDG_PICTURES_DIR=\"/first\"\nXDG_PICTURES_DIR=\"relative\"\n", "/first"},
      {"comments and other keys ignored",
       {},
       "# XDG_PICTURES_DIR=\"/commented\"\nXDG_PICTURES_DIRS=\"/other\"\nXDG_DOCUMENTS_DIR=\"/docs\"\n",
       "{home}/Pictures"},
      {"CRLF lines", {}, "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\r\nXDG_PICTURES_DIR=\"$HOME/Fotos\"\r\n", "{home}/Fotos"},
      {"environment variable wins",
       {{"XDG_PICTURES_DIR", "/media/pics"}},
       "XDG_PICTURES_DIR=\"/srv/photos\"\n",
       "/media/pics"},
      {"relative environment variable ignored",
       {{"XDG_PICTURES_DIR", "pics"}},
       "XDG_PICTURES_DIR=\"/srv/photos\"\n",
       "/srv/photos"},
      {"no file: fallback", {}, nullptr, "{home}/Pictures"},
  };
  for (const PicturesCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir tmp;
    const std::string home = tmp / "home", config = tmp / "config";
    std::filesystem::create_directories(home);
    if (c.user_dirs) testing_support::write_text(config + "/user-dirs.dirs", c.user_dirs);
    std::map<std::string, std::string> env = c.env;
    env["HOME"] = home;
    env["XDG_CONFIG_HOME"] = config;
    const auto lookup = [&](const char* name) -> std::optional<std::string> {
      const auto it = env.find(name);
      return it == env.end() ? std::nullopt : std::optional(it->second);
    };
    EXPECT_EQ(GallerySaver::find_pictures_dir(lookup), expand(c.expected, home, config));
  }
}

TEST(GallerySaver, ConfigFolderDefaultsToDotConfigUnderHome) {
  for (const char* config_home : {"", "relative/config"}) {
    SCOPED_TRACE(config_home);
    TempDir tmp;
    testing_support::write_text(tmp / ".config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Afbeeldingen\"\n");
    const auto lookup = [&](const char* name) -> std::optional<std::string> {
      if (std::string(name) == "HOME") return tmp.path();
      if (std::string(name) == "XDG_CONFIG_HOME" && *config_home) return std::string(config_home);
      return std::nullopt;
    };
    EXPECT_EQ(GallerySaver::find_pictures_dir(lookup), tmp / "Afbeeldingen");
  }
}

const eng::Texture& picture(std::uint8_t shade) {
  static std::vector<std::unique_ptr<eng::Texture>> made;
  auto t = std::make_unique<eng::Texture>(6, 4, eng::Color32{shade, 20, 30, 255});
  t->set_pixel(0, 0, {255, 0, 0, 255});  // marks the bottom-left corner
  made.push_back(std::move(t));
  return *made.back();
}

class GallerySave : public ::testing::Test {
 protected:
  TempDir tmp;
  eng::Log log;
  GallerySaver saver{log, {tmp / "Pictures", "org.example.test", GalleryPermission::Granted}};
  const std::string album = "Wedding Makeover";
  std::string album_dir() const { return tmp / "Pictures/Wedding Makeover"; }
  GallerySave() { log.set_echo(false); }
};

TEST_F(GallerySave, WritesAPngThatReadsBackAsThePicture) {
  const auto r = saver.save_image(picture(40), album, "2025-03-03 09-05-07-45.png");
  ASSERT_TRUE(r.written) << r.error;
  EXPECT_EQ(r.permission, GalleryPermission::Granted);
  EXPECT_EQ(r.path, album_dir() + "/2025-03-03 09-05-07-45.png");
  std::string bytes;
  ASSERT_TRUE(eng::read_whole_file(r.path, bytes));
  const auto back = eng::decode_png(bytes);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->width(), 6);
  ASSERT_EQ(back->height(), 4);
  EXPECT_EQ(back->pixel(0, 0), (eng::Color32{255, 0, 0, 255}));
  EXPECT_EQ(back->pixel(5, 3), (eng::Color32{40, 20, 30, 255}));
  // Nothing half-written stays beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(album_dir()), {}), 1);
}

TEST_F(GallerySave, NeverOverwritesAnExistingFile) {
  testing_support::write_text(album_dir() + "/shot (2).png", "someone else's");
  const auto first = saver.save_image(picture(1), album, "shot.png");
  const std::string first_bytes = testing_support::read_text(first.path);
  const auto second = saver.save_image(picture(2), album, "shot.png");
  const auto third = saver.save_image(picture(3), album, "shot");
  const auto fourth = saver.save_image(picture(4), album, "shot");
  ASSERT_TRUE(first.written && second.written && third.written && fourth.written);
  EXPECT_EQ(first.path, album_dir() + "/shot.png");
  EXPECT_EQ(second.path, album_dir() + "/shot (3).png");
  EXPECT_EQ(third.path, album_dir() + "/shot");
  EXPECT_EQ(fourth.path, album_dir() + "/shot (2)");
  EXPECT_EQ(testing_support::read_text(first.path), first_bytes);
  EXPECT_EQ(testing_support::read_text(album_dir() + "/shot (2).png"), "someone else's");
  const auto back = eng::decode_png(testing_support::read_text(second.path));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->pixel(3, 3).r, 2);
}

TEST_F(GallerySave, AFailedWriteIsReportedAsFailure) {
  // The Pictures folder is a plain file, so no album folder can be made in it.
  testing_support::write_text(tmp / "Pictures", "not a folder");
  auto r = saver.save_image(picture(1), album, "a.png");
  EXPECT_FALSE(r.written);
  EXPECT_EQ(r.permission, GalleryPermission::Granted);
  EXPECT_FALSE(r.error.empty());
  EXPECT_TRUE(log.contains("Gallery save failed"));

  // Names that would leave the album or hide the file.
  std::filesystem::remove(tmp / "Pictures");
  for (const char* name : {"../escape.png", ".hidden.png", "", "a/b.png", "bad\nname.png"}) {
    SCOPED_TRACE(name);
    r = saver.save_image(picture(1), album, name);
    EXPECT_FALSE(r.written);
    EXPECT_FALSE(r.error.empty());
  }
  EXPECT_FALSE(saver.save_image(picture(1), "../Elsewhere", "a.png").written);
  EXPECT_FALSE(std::filesystem::exists(tmp / "escape.png"));
  EXPECT_FALSE(std::filesystem::exists(tmp / "Elsewhere"));
}

// A save cut short by a full disk leaves neither part of the picture nor a temporary file in
// the album, and the picture saved next takes the name.
TEST_F(GallerySave, ASaveCutShortLeavesNothingInTheAlbum) {
  eng::Texture noise(64, 64);  // does not compress: about 16 KB of PNG
  std::uint32_t x = 12345;
  for (int y = 0; y < 64; ++y)
    for (int i = 0; i < 64; ++i) {
      x = x * 1664525u + 1013904223u;
      noise.set_pixel(i, y,
                      {static_cast<std::uint8_t>(x >> 24), static_cast<std::uint8_t>(x >> 16),
                       static_cast<std::uint8_t>(x >> 8), 255});
    }
  std::filesystem::create_directories(album_dir());
  eng::GallerySaveResult r;
  {
    testing_support::FileSizeLimit full(1024);
    r = saver.save_image(noise, album, "shot.png");
  }
  EXPECT_FALSE(r.written);
  EXPECT_NE(r.error.find("cannot write into " + album_dir()), std::string::npos) << r.error;
  EXPECT_TRUE(log.contains("Gallery save failed: cannot write into"));
  EXPECT_TRUE(std::filesystem::is_empty(album_dir()));

  r = saver.save_image(noise, album, "shot.png");
  ASSERT_TRUE(r.written) << r.error;
  EXPECT_EQ(r.path, album_dir() + "/shot.png");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(album_dir()), {}), 1);
}

TEST_F(GallerySave, DeniedStatesReportWithoutWriting) {
  for (GalleryPermission p : {GalleryPermission::Denied, GalleryPermission::DeniedForever}) {
    SCOPED_TRACE(eng::to_string(p));
    saver.set_permission(p);
    EXPECT_EQ(saver.request_permission(), p);
    const auto r = saver.save_image(picture(1), album, "x.png");
    EXPECT_EQ(r.permission, p);
    EXPECT_FALSE(r.written);
    EXPECT_FALSE(std::filesystem::exists(tmp / "Pictures"));
  }
}

}  // namespace
