/*
 * Exercises the two halves of GallerySaver: choosing the Pictures folder and saving pictures into
 * an album beneath it. The folder tests hand find_pictures_dir a lookup function in place of the
 * real environment, so each case decides which variables exist, and some results are compared with
 * the desktop's xdg-user-dir tool when it is installed. The saving tests share a fixture whose
 * saver writes below a temporary folder with permission granted. They check both the returned
 * result and what is really on disk, since a failed save must leave no trace and an existing file
 * must keep its bytes.
 */
#include "platform/GallerySaver.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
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

// One row of the table below: the environment and user-dirs.dirs text going in, the folder and the
// warning coming out.
struct PicturesCase {
  const char* name;
  // HOME and XDG_CONFIG_HOME are set by the test loop after this map is copied, so a row cannot
  // choose them itself.
  std::map<std::string, std::string> env;  // "{home}" and "{config}" stand for the test's folders
  const char* user_dirs;                   // null: no user-dirs.dirs file
  const char* expected;
  // True means exactly one "Ignoring" warning that also names the folder finally used; false means
  // none at all.
  bool warns;  // a line or variable was there but unusable
  // Also false for two rows that do find a folder of their own, the CRLF one and "last valid match
  // wins", so those are not compared with the tool.
  bool shell;  // the folder is the one "xdg-user-dir PICTURES" prints (not the $HOME/Pictures fallback)
};

// Replaces every placeholder, searching again from the start after each replacement. The values
// must therefore not contain the placeholder themselves, or the loop would not end. With home
// "/tmp/t/home", "{home}/Bilder" becomes "/tmp/t/home/Bilder".
std::string expand(std::string s, const std::string& home, const std::string& config) {
  for (auto [key, value] : {std::pair{std::string("{home}"), home}, std::pair{std::string("{config}"), config}})
    for (size_t at; (at = s.find(key)) != std::string::npos;) s.replace(at, key.size(), value);
  return s;
}

// Stops at one character so that the root folder "/" survives; "/a//" becomes "/a".
std::string strip_slashes(std::string p) {
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

// What the desktop's own "xdg-user-dir PICTURES" prints in this environment; nothing when it
// is not installed.
std::optional<std::string> xdg_user_dir(const std::map<std::string, std::string>& env) {
  const char* tool = "/usr/bin/xdg-user-dir";
  if (access(tool, X_OK) != 0) return std::nullopt;
  // Starts the tool with an empty environment, so the settings of whoever runs the tests cannot
  // change the answer. The single quotes keep blanks and dollar signs literal, which holds as long
  // as no value contains a single quote.
  std::string command = "env -i";
  for (const auto& [k, v] : env) command += " " + k + "='" + v + "'";
  command += std::string(" ") + tool + " PICTURES";
  FILE* out = popen(command.c_str(), "r");
  if (!out) return std::nullopt;
  std::string text;
  char buf[512];
  // The buffer is not null-terminated, so exactly the n bytes read are appended; a read of zero
  // bytes ends the loop.
  for (size_t n; (n = fread(buf, 1, sizeof buf, out)) > 0;) text.append(buf, n);
  pclose(out);
  // Drops the newline that ends the output, then the trailing slashes, so that a value such as
  // "$HOME/Pics/" compares equal to the folder without the slash.
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return strip_slashes(text);
}

TEST(GallerySaver, FindsThePicturesFolderAsTheUserDirsRulesSay) {
  const PicturesCase cases[] = {
      {"home prefix", {}, "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "{home}/Bilder", false, true},
      {"absolute path", {}, "XDG_PICTURES_DIR=\"/srv/photos\"\n", "/srv/photos", false, true},
      {"blanks before the key", {}, "  \tXDG_PICTURES_DIR=\"/srv/p\"\n", "/srv/p", false, true},
      {"a comment after the value", {}, "XDG_PICTURES_DIR=\"/srv/p\"  # mine\n", "/srv/p", false, true},
      {"escaped quote, backslash and dollar",
       {},
       "XDG_PICTURES_DIR=\"$HOME/My \\\"Best\\\" \\\\Pics \\$5\"\n",
       "{home}/My \"Best\" \\Pics $5",
       false,
       true},
      {"any other backslash kept", {}, "XDG_PICTURES_DIR=\"/srv/a\\d\"\n", "/srv/a\\d", false, true},
      {"home alone", {}, "XDG_PICTURES_DIR=\"$HOME\"\n", "{home}", false, true},
      {"trailing slash", {}, "XDG_PICTURES_DIR=\"$HOME/Pics/\"\n", "{home}/Pics", false, true},
      {"last match wins", {}, "XDG_PICTURES_DIR=\"/first\"\nXDG_PICTURES_DIR=\"/second\"\n", "/second", false, true},
      {"last valid match wins",
       {},
       "XDG_PICTURES_DIR=\"/first\"\nXDG_PICTURES_DIR=\"relative\"\n",
       "/first",
       true,
       false},
      {"CRLF lines",
       {},
       "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\r\nXDG_PICTURES_DIR=\"$HOME/Fotos\"\r\n",
       "{home}/Fotos",
       false,
       false},
      {"the file wins over the environment",
       {{"XDG_PICTURES_DIR", "/media/pics"}},
       "XDG_PICTURES_DIR=\"/srv/photos\"\n",
       "/srv/photos",
       false,
       true},
      {"the environment without a file", {{"XDG_PICTURES_DIR", "/media/pics"}}, nullptr, "/media/pics", false, true},
      {"relative environment variable ignored",
       {{"XDG_PICTURES_DIR", "pics"}},
       "XDG_PICTURES_DIR=\"/srv/photos\"\n",
       "/srv/photos",
       true,
       true},
      {"relative path", {}, "XDG_PICTURES_DIR=\"Pictures2\"\n", "{home}/Pictures", true, false},
      {"empty value", {}, "XDG_PICTURES_DIR=\"\"\n", "{home}/Pictures", true, false},
      {"unquoted value", {}, "XDG_PICTURES_DIR=/srv/photos\n", "{home}/Pictures", true, false},
      {"blanks around the equals sign", {}, "XDG_PICTURES_DIR = \"/srv/p\"\n", "{home}/Pictures", true, false},
      {"unclosed quote", {}, "XDG_PICTURES_DIR=\"/srv/photos\n", "{home}/Pictures", true, false},
      {"text after the quote", {}, "XDG_PICTURES_DIR=\"/srv/a\"b\n", "{home}/Pictures", true, false},
      {"$HOME without a slash", {}, "XDG_PICTURES_DIR=\"$HOMEX/a\"\n", "{home}/Pictures", true, false},
      {"another variable", {}, "XDG_PICTURES_DIR=\"$HOME/$USER\"\n", "{home}/Pictures", true, false},
      {"a command", {}, "XDG_PICTURES_DIR=\"/srv/`id -u`\"\n", "{home}/Pictures", true, false},
      {"comments and other keys ignored",
       {},
       "# XDG_PICTURES_DIR=\"/commented\"\nXDG_PICTURES_DIRS=\"/other\"\nXDG_DOCUMENTS_DIR=\"/docs\"\n",
       "{home}/Pictures",
       false,
       false},
      {"no file: fallback", {}, nullptr, "{home}/Pictures", false, false},
  };
  for (const PicturesCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder and log for each row keep an earlier row's user-dirs.dirs or warnings from
    // counting in this one.
    TempDir tmp;
    const std::string home = tmp / "home", config = tmp / "config";
    std::filesystem::create_directories(home);
    if (c.user_dirs) testing_support::write_text(config + "/user-dirs.dirs", c.user_dirs);
    std::map<std::string, std::string> env = c.env;
    env["HOME"] = home;
    env["XDG_CONFIG_HOME"] = config;
    // Reads the same map that is later passed to xdg_user_dir, so the saver and the tool answer
    // for the same environment. A missing name gives nullopt, which is distinct from a variable
    // set to empty text.
    const auto lookup = [&](const char* name) -> std::optional<std::string> {
      const auto it = env.find(name);
      return it == env.end() ? std::nullopt : std::optional(it->second);
    };
    eng::Log log;
    log.set_echo(false);
    const std::string found = GallerySaver::find_pictures_dir(lookup, &log);
    EXPECT_EQ(found, expand(c.expected, home, config));
    EXPECT_EQ(log.count("warning: Ignoring"), c.warns ? 1u : 0u);
    if (c.warns) {
      EXPECT_TRUE(log.contains("pictures go to " + found));
    }
    if (c.shell) {
      const auto printed = xdg_user_dir(env);
      // Without the tool there is nothing to compare with, and the row rests on its expected value
      // alone.
      if (printed) {
        EXPECT_EQ(found, *printed) << "as xdg-user-dir says";
      }
    }
  }
}

// The empty entry makes the lookup report XDG_CONFIG_HOME as unset, while the other reports a
// relative path. Both must lead to .config/user-dirs.dirs under HOME, which here is the temporary
// folder itself.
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

// Without a usable HOME the Pictures folder is under the account's home, never the current folder.
TEST(GallerySaver, WithoutAUsableHomeThePicturesFolderIsUnderTheAccountsHome) {
  // Pointing XDG_CONFIG_HOME at this empty folder keeps a user-dirs.dirs in the account's real
  // home from deciding the result.
  TempDir config;  // no user-dirs.dirs
  // This lookup knows no variables, so home_folder has to find the account's home without HOME.
  const std::string account = eng::home_folder([](const char*) { return std::nullopt; });
  ASSERT_EQ(account.front(), '/');
  for (const std::optional<std::string>& home :
       {std::optional<std::string>(), std::optional<std::string>(""), std::optional<std::string>("relative/home")}) {
    SCOPED_TRACE(home.value_or("(unset)"));
    const auto lookup = [&](const char* name) -> std::optional<std::string> {
      if (std::string(name) == "HOME") return home;
      if (std::string(name) == "XDG_CONFIG_HOME") return config.path();
      return std::nullopt;
    };
    // An account whose home is "/" must give "/Pictures", not "//Pictures", hence the empty
    // prefix.
    EXPECT_EQ(GallerySaver::find_pictures_dir(lookup), (account == "/" ? "" : account) + "/Pictures");
  }
}

// Makes a 6 by 4 picture whose red channel is the shade, so a test can tell from a saved file
// which picture it holds. The static list owns the textures until the program ends, and because it
// holds pointers, references returned earlier stay valid when it grows.
const eng::Texture& picture(std::uint8_t shade) {
  static std::vector<std::unique_ptr<eng::Texture>> made;
  auto t = std::make_unique<eng::Texture>(6, 4, eng::Color32{shade, 20, 30, 255});
  t->set_pixel(0, 0, {255, 0, 0, 255});  // marks the bottom-left corner
  made.push_back(std::move(t));
  return *made.back();
}

// The members' order matters: the saver is built from tmp and log, so both must be declared before
// it. The Pictures folder is not created here; tests that need it, or need it absent, rely on
// that.
class GallerySave : public ::testing::Test {
 protected:
  TempDir tmp;
  eng::Log log;
  GallerySaver saver{log, {tmp / "Pictures", "org.example.test", GalleryPermission::Granted}};
  const std::string album = "Wedding Makeover";
  std::string album_dir() const { return tmp / "Pictures/Wedding Makeover"; }
  GallerySave() { log.set_echo(false); }
};

// Checks the marked corner and the one diagonally opposite, so a picture saved upside down or
// mirrored would fail.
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

// With "shot (2).png" already there, the first save gets "shot.png" and the second must skip 2 and
// take "shot (3).png". A name without an extension is a different name, so "shot" is still free,
// and its next copy gets the number at the very end.
TEST_F(GallerySave, NeverOverwritesAnExistingFile) {
  testing_support::write_text(album_dir() + "/shot (2).png", "someone else's");
  const auto first = saver.save_image(picture(1), album, "shot.png");
  // Read before the later saves, so the comparison below would notice if one of them replaced the
  // file.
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
  // Red 2 is the shade of the second picture, so the numbered file holds its own picture and not a
  // copy of the first.
  EXPECT_EQ(back->pixel(3, 3).r, 2);
}

// A write failure is reported through written and error, while permission still says Granted;
// callers must check both.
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
  // The blocking plain file has just been removed, so from here on a refusal comes from the name
  // and not from the folder.
  for (const char* name : {"../escape.png", ".hidden.png", "", "a/b.png", "bad\nname.png"}) {
    SCOPED_TRACE(name);
    r = saver.save_image(picture(1), album, name);
    EXPECT_FALSE(r.written);
    EXPECT_FALSE(r.error.empty());
  }
  EXPECT_FALSE(saver.save_image(picture(1), "../Elsewhere", "a.png").written);
  EXPECT_FALSE(std::filesystem::exists(tmp / "escape.png"));
  // Where "../Elsewhere" would lead from the Pictures folder.
  EXPECT_FALSE(std::filesystem::exists(tmp / "Elsewhere"));
}

// A save cut short by a full disk leaves neither part of the picture nor a temporary file in
// the album, and the picture saved next takes the name.
TEST_F(GallerySave, ASaveCutShortLeavesNothingInTheAlbum) {
  eng::Texture noise(64, 64);  // does not compress: about 16 KB of PNG
  std::uint32_t x = 12345;
  for (int y = 0; y < 64; ++y)
    for (int i = 0; i < 64; ++i) {
      // The unsigned arithmetic wraps at 32 bits, and the fixed start value gives the same noise
      // on every run. The colours come from the upper bytes because the low bits of such a
      // generator repeat after short cycles.
      x = x * 1664525u + 1013904223u;
      noise.set_pixel(i, y,
                      {static_cast<std::uint8_t>(x >> 24), static_cast<std::uint8_t>(x >> 16),
                       static_cast<std::uint8_t>(x >> 8), 255});
    }
  // Made beforehand so that the failure comes from writing the picture and not from creating the
  // folder, and so that the folder can be listed afterwards.
  std::filesystem::create_directories(album_dir());
  eng::GallerySaveResult r;
  {
    // The limit of 1024 bytes is far below the size of the PNG, so the write starts and then
    // breaks off. The inner block ends the limit before the second save, which is why r is
    // declared outside it.
    testing_support::FileSizeLimit full(1024);
    r = saver.save_image(noise, album, "shot.png");
  }
  EXPECT_FALSE(r.written);
  EXPECT_NE(r.error.find("cannot write into " + album_dir()), std::string::npos) << r.error;
  EXPECT_TRUE(log.contains("Gallery save failed: cannot write into"));
  EXPECT_TRUE(std::filesystem::is_empty(album_dir()));

  // Getting the plain name, without a number, shows that the failed try did not keep it occupied.
  r = saver.save_image(noise, album, "shot.png");
  ASSERT_TRUE(r.written) << r.error;
  EXPECT_EQ(r.path, album_dir() + "/shot.png");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(album_dir()), {}), 1);
}

// A save killed between writing and naming leaves the saver's temporary file in the album; the
// next start removes those and nothing else.
TEST_F(GallerySave, TheNextStartRemovesTheSaversOwnLeftoversFromTheAlbum) {
  // A leftover is a dot, the picture's name, another dot and six letters or digits.
  const std::vector<std::string> leftovers = {".2025-03-03 09-05-07-45.png.AbC123", ".shot (2).png.zZ9zZ9"};
  // Each of these misses the pattern somewhere: three characters at the end, no ending, no leading
  // dot, an ordinary picture, and seven characters at the end.
  const std::vector<std::string> kept = {".shot.png.abc", ".hidden", "shot.png.AbC123", "shot.png", ".x.png.AbC1234"};
  for (const auto& n : leftovers) testing_support::write_text(album_dir() + "/" + n, "partial");
  for (const auto& n : kept) testing_support::write_text(album_dir() + "/" + n, "theirs");
  // The name fits but the file lies one level above the album, which the clean-up must not touch.
  testing_support::write_text(tmp / "Pictures/.elsewhere.png.AbC123", "not in the album");
  // A folder whose name fits must stay as well, so the name alone does not decide.
  std::filesystem::create_directory(album_dir() + "/.folder.png.AbC123");

  // The result is the number of files removed, here the two leftovers.
  EXPECT_EQ(saver.remove_unfinished(album), 2);
  for (const auto& n : leftovers) EXPECT_FALSE(std::filesystem::exists(album_dir() + "/" + n)) << n;
  for (const auto& n : kept) EXPECT_TRUE(std::filesystem::exists(album_dir() + "/" + n)) << n;
  EXPECT_TRUE(std::filesystem::exists(tmp / "Pictures/.elsewhere.png.AbC123"));
  EXPECT_TRUE(std::filesystem::is_directory(album_dir() + "/.folder.png.AbC123"));
  EXPECT_EQ(saver.remove_unfinished("../Elsewhere"), 0);
}

// The same saver goes through both denied states. Each save must report the state it was refused
// for and stop before any folder is made, so even the Pictures folder is still absent after each
// round.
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
