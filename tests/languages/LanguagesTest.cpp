// The game in each of its languages, played headless: every label of every scene fits its box,
// every text of the scenes is translated, the age question's months and messages, the notices
// and the privacy texts are the language's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Failures.h"
#include "core/SceneTable.h"
#include "core/Scenes.h"
#include "platform/Button.h"
#include "platform/Dropdown.h"
#include "platform/Files.h"
#include "platform/Label.h"
#include "platform/LinkText.h"
#include "platform/Log.h"
#include "platform/Png.h"
#include "platform/SdlText.h"
#include "platform/Translations.h"
#include "popups/AgeData.h"
#include "popups/FailureNotice.h"
#include "popups/PopUpManager.h"
#include "popups/PopUps.h"
#include "support/TestGame.h"

namespace {

using testing_support::TestGame;
namespace fs = std::filesystem;

const std::vector<std::string> kLanguages{"en", "es", "fr"};

// The game with text drawn by the fonts the game uses, in a language.
struct Game {
  std::unique_ptr<eng::TextRasterizer> text;
  TestGame g;
  Game(const std::string& language, eng::Vec2 screen = {1080, 1920}, bool adult = true) {
    g.language = language == "en" ? "" : language;
    g.adult = adult;
    // A picture in the album, so that its page and the gallery's confirmation show.
    eng::Texture pic(600, 960, {200, 100, 150, 255});
    const eng::Bytes png = eng::encode_png(pic, {1, false, true});
    eng::write_file_atomically(g.data("albumFile0.png"), {reinterpret_cast<const char*>(png.data()), png.size()});
    eng::write_file_atomically(g.data("ScreenShoot.txt"), "albumFile0.png\n");
    g.start(screen);
    text = eng::create_sdl_text_rasterizer(g.engine->log());
    g.engine->set_text_rasterizer(text.get());
  }
  ~Game() {
    if (g.engine) g.engine->set_text_rasterizer(nullptr);
  }
};

void each_label(const eng::Object& o, const std::function<void(const eng::Label&)>& fn) {
  for (const auto& c : o.components())
    if (const auto* l = dynamic_cast<const eng::Label*>(c.get())) fn(*l);
  for (size_t i = 0; i < o.child_count(); ++i) each_label(o.child(i), fn);
}

// Every label of what is there now, shown or not (a closed pop-up's too).
void each_label(eng::Engine& e, const std::function<void(const eng::Label&)>& fn) {
  for (eng::Object* root : e.roots()) each_label(*root, fn);
}

bool under(const eng::Object& o, const std::string& name) {
  for (const eng::Object* p = o.parent(); p; p = p->parent())
    if (p->name() == name) return true;
  return false;
}

bool has_letters(const std::string& s) {
  for (unsigned char c : s)
    if (std::isalpha(c) || c >= 0x80) return true;
  return false;
}

// What is wrong with how the label's text sits in its box, as the player sees it: lines
// beyond its height, a line beyond its width, or a word broken between letters.
std::string misfit(const eng::Label& l) {
  if (l.drawn_text().empty()) return {};
  eng::Rect placed;
  float scale = 0;
  const eng::TextLayout* layout = l.current_layout(placed, scale);
  if (!layout) return "no text drawn";
  const eng::Rect box = l.object().local_rect();
  // A screen pixel a line: the font's size and each line's height round to whole pixels.
  const float slack = std::max(1, layout->line_count) / scale;
  // The policy's column grows with its texts: they keep their size and fill its width.
  const bool grows = under(l.object(), "PrivacyPolicyText");
  std::string why;
  if (!grows && placed.h > box.h + slack)
    why += " " + std::to_string(layout->line_count) + " lines " + std::to_string(placed.h) + " high in a box " +
           std::to_string(box.h) + " high;";
  if (placed.w > box.w + slack)
    why += " " + std::to_string(placed.w) + " wide in a box " + std::to_string(box.w) + " wide;";
  // A column that grows with its text (the policy's) breaks a word too long for a line (a
  // folder's path) where it must.
  const std::string& s = l.drawn_text();
  if (!grows)
    for (const eng::TextWord& w : layout->words)
      if (w.end < s.size() && !std::isspace(static_cast<unsigned char>(s[w.end])))
        why += " the word at \"" + s.substr(w.begin, w.end - w.begin) + "\" is broken;";
  return why;
}

void expect_every_label_fits(eng::Engine& e, const std::string& where) {
  int checked = 0;
  each_label(e, [&](const eng::Label& l) {
    if (l.drawn_text().empty()) return;
    ++checked;
    const std::string why = misfit(l);
    EXPECT_TRUE(why.empty()) << where << ": " << l.object().path() << " \"" << l.drawn_text() << "\":" << why;
  });
  EXPECT_GT(checked, 0) << where;
}

struct Screen {
  const char* name;
  eng::Vec2 size;
};

class EveryLanguage : public ::testing::TestWithParam<std::string> {};

// Each scene, opened as a level button opens it, with its pop-ups and questions shown too.
TEST_P(EveryLanguage, EveryLabelOfEveryScenFitsItsBox) {
  for (const Screen screen : {Screen{"9:16", {1080, 1920}}, Screen{"9:21", {720, 1680}}}) {
    Game game(GetParam(), screen.size, /*adult=*/false);
    TestGame& g = game.g;
    g.run(0.1);
    const std::string where = GetParam() + " on " + screen.name;
    // The age question first, then every message it can give (a list left unchosen, or two,
    // or all three).
    expect_every_label_fits(*g.engine, where + ", the age gate");
    auto* gate = g.object("AgeGate").get<game::AgeData>();
    ASSERT_TRUE(gate);
    game::AgeData& age = *gate;
    age.monthDropdown->show();
    expect_every_label_fits(*g.engine, where + ", the age gate's months");
    age.monthDropdown->hide();
    for (int chosen = 0; chosen < 7; ++chosen) {
      age.yearDropdown->set_value(chosen & 1 ? 20 : 0);
      age.monthDropdown->set_value(chosen & 2 ? 3 : 0);
      age.dayDropdown->set_value(chosen & 4 ? 5 : 0);
      g.tap("OkBtn");
      ASSERT_TRUE(g.engine->find("incorrectPanel")) << chosen;
      expect_every_label_fits(*g.engine, where + ", the age gate's message " + age.incorrectText->text);
      g.tap("BackBtn");
    }
    g.tap("CancelBtn");
    g.tap("Play");
    g.run(2.5);
    for (const game::SceneRow& row : game::SceneTable::Rows()) {
      if (row.BuildIndex != game::kHub) {
        ASSERT_TRUE(g.open_scene(row.BuildIndex)) << row.Name;
      }
      expect_every_label_fits(*g.engine, where + ", scene " + row.Name);
      if (row.BuildIndex == game::kHub) {
        // The policy's title comes from its text.
        g.tap("Privacy");
        expect_every_label_fits(*g.engine, where + ", the privacy policy");
        g.tap("Close");
      }
      if (row.BuildIndex == game::kAlbum) {
        g.tap("SaveToGalleryBtn");
        expect_every_label_fits(*g.engine, where + ", the album's save");
        g.run(2);
        g.tap("SaveToGalleryBtn");
        ASSERT_TRUE(g.engine->find("PhotoSaved/SavedText"));
        expect_every_label_fits(*g.engine, where + ", the album's second save " +
                                               g.engine->find("PhotoSaved/SavedText")->get<eng::Label>()->text);
      }
    }
    // The notices, each in turn.
    auto* notice = game::FailureNotice::instance;
    ASSERT_TRUE(notice);
    for (game::Failure f : {game::Failure::Picture, game::Failure::Work, game::Failure::Link, game::Failure::Photos}) {
      game::Failures::Raise(f);
      expect_every_label_fits(*g.engine, where + ", the notice " + notice->NoticeText->text);
    }
  }
}

// The catalogue's texts as written and as translated.
eng::Translations catalogue(const std::string& language) {
  eng::Log log;
  eng::Translations t;
  t.load(WEDDING_TEST_ASSETS_DIR, language, log);
  return t;
}

// In English every text of every scene is one the catalogues translate; in another language
// none of them is left in English.
TEST_P(EveryLanguage, EveryTextOfTheScenesIsTranslated) {
  const std::string other = GetParam() == "en" ? "es" : GetParam();
  const eng::Translations translations = catalogue(other);
  ASSERT_EQ(translations.language(), other);
  Game game(GetParam());
  TestGame& g = game.g;
  g.run(0.1);
  g.tap("Play");
  g.run(2.5);
  int checked = 0;
  auto check = [&](const std::string& where) {
    each_label(*g.engine, [&](const eng::Label& l) {
      const std::string& t = l.text;
      // The policy's sections come from the language's own text files, the version after its
      // word is a number, and the lists' years and days are numbers.
      if (!has_letters(t) || under(l.object(), "PrivacyPolicyText")) return;
      ++checked;
      if (l.object().name() == "Version") {
        EXPECT_TRUE(t.starts_with(g.engine->tr("Vers.: "))) << t;
        return;
      }
      if (GetParam() == "en") {
        EXPECT_TRUE(translations.has(t)) << where << ": " << l.object().path() << " \"" << t << "\" has no translation";
      } else {
        EXPECT_FALSE(translations.has(t) && translations.tr(t) != t)
            << where << ": " << l.object().path() << " \"" << t << "\" is shown in English";
      }
    });
  };
  for (const game::SceneRow& row : game::SceneTable::Rows()) {
    if (row.BuildIndex != game::kHub) {
      ASSERT_TRUE(g.open_scene(row.BuildIndex)) << row.Name;
    }
    check(row.Name);
  }
  EXPECT_GT(checked, 40);
}

// The texts' template names every text the game translates (po/wedding.pot): each language has
// all of them.
std::vector<std::string> template_texts() {
  std::ifstream in(std::string(WEDDING_TEST_SOURCE_DIR) + "/../po/wedding.pot");
  std::vector<std::string> out;
  std::string line;
  bool in_id = false;
  auto unquote = [](const std::string& l) {
    std::string t;
    for (size_t i = l.find('"') + 1; i + 1 < l.size(); ++i) {
      if (l[i] == '\\' && i + 2 < l.size()) {
        ++i;
        t += l[i] == 'n' ? '\n' : l[i];
      } else {
        t += l[i];
      }
    }
    return t;
  };
  while (std::getline(in, line)) {
    if (line.starts_with("msgid ")) {
      out.push_back(unquote(line));
      in_id = true;
    } else if (in_id && line.starts_with("\"")) {
      out.back() += unquote(line);
    } else {
      in_id = false;
    }
  }
  std::erase(out, std::string());
  return out;
}

TEST(Catalogues, EachLanguageTranslatesEveryTextOfTheTemplate) {
  const std::vector<std::string> texts = template_texts();
  ASSERT_GT(texts.size(), 50u);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Do you enjoy the game?\nPlease rate it!"), texts.end());
  for (const char* language : {"es", "fr"}) {
    const eng::Translations t = catalogue(language);
    for (const std::string& text : texts) EXPECT_TRUE(t.has(text)) << language << ": \"" << text << "\"";
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, EveryLanguage, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return info.param; });

// The age question's months: the language's own, unless the month names' locale is given; with
// neither, the environment's (the C locale in the tests).
TEST(AgeGateMonths, AreTheLanguagesUnlessALocaleIsGiven) {
  struct Case {
    std::string language, locale, january, december;
  } cases[] = {
      {"", "", "January", "December"},    {"es", "", "Enero", "Diciembre"},  {"fr", "", "Janvier", "Décembre"},
      {"fr", "C", "January", "December"}, {"en", "", "January", "December"},
  };
  for (const Case& c : cases) {
    TestGame g;
    g.adult = false;
    g.language = c.language;
    g.locale = c.locale;
    g.start();
    g.run(0.1);
    auto* age = g.object("AgeGate").get<game::AgeData>();
    ASSERT_TRUE(age && age->monthDropdown);
    ASSERT_EQ(age->monthDropdown->option_count(), 13) << c.language;
    EXPECT_EQ(age->monthDropdown->options()[1], c.january) << c.language << " " << c.locale;
    EXPECT_EQ(age->monthDropdown->options()[12], c.december) << c.language << " " << c.locale;
  }
}

// The message for an incomplete date is put together in English and shown whole in the
// language.
TEST(AgeGateMessage, IsTheLanguagesWholeSentence) {
  TestGame g;
  g.adult = false;
  g.language = "es";
  g.start();
  g.run(0.1);
  auto* age = g.object("AgeGate").get<game::AgeData>();
  age->monthDropdown->set_value(4);
  g.tap("OkBtn");
  EXPECT_EQ(age->incorrectText->text, "Elige un año y un día");
  EXPECT_EQ(age->GenerateIncorrectMessage(), "Select a year and day");
}

// A notice in the language; its log line stays English.
TEST(Notices, AreInTheLanguageAndTheLogStaysEnglish) {
  TestGame g;
  g.language = "fr";
  g.start();
  g.run(0.1);
  game::Failures::Raise(game::Failure::Link);
  EXPECT_EQ(game::FailureNotice::instance->NoticeText->text, "Le lien n'a pas pu s'ouvrir.");
  EXPECT_TRUE(g.engine->log().contains("Language: fr"));
  for (const std::string& line : g.engine->log().lines()) EXPECT_EQ(line.find("Langue"), std::string::npos) << line;
}

// A folder of the game's assets with its own privacy texts: the rest are the real ones.
struct Assets {
  testing_support::TempDir dir;
  explicit Assets(const std::vector<std::string>& policy_files) {
    for (const auto& e : fs::directory_iterator(WEDDING_TEST_ASSETS_DIR))
      if (e.path().filename() != "Privacy Policy")
        fs::create_directory_symlink(e.path(), fs::path(dir.path()) / e.path().filename());
    fs::create_directories(dir / "Privacy Policy");
    for (const std::string& f : policy_files)
      fs::copy_file(fs::path(WEDDING_TEST_ASSETS_DIR) / "Privacy Policy" / f,
                    fs::path(dir.path()) / "Privacy Policy" / f);
  }
};

std::string first_line(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

// Each privacy text in the language where it is written in it, else in English.
TEST(PrivacyTexts, AreTheLanguagesEachWithEnglishAsItsFallback) {
  const Assets assets({"Overage.txt", "Underage.txt", "Overage.fr.txt"});
  const fs::path real = fs::path(WEDDING_TEST_ASSETS_DIR) / "Privacy Policy";
  struct Case {
    std::string language, assets;
    int age;
    std::string title;
  } cases[] = {
      {"fr", assets.dir.path(), 30, first_line(real / "Overage.fr.txt")},
      {"fr", assets.dir.path(), 8, first_line(real / "Underage.txt")},
      {"fr", WEDDING_TEST_ASSETS_DIR, 8, first_line(real / "Underage.fr.txt")},
      {"es", WEDDING_TEST_ASSETS_DIR, 30, first_line(real / "Overage.es.txt")},
      {"es", WEDDING_TEST_ASSETS_DIR, 8, first_line(real / "Underage.es.txt")},
      {"", WEDDING_TEST_ASSETS_DIR, 30, first_line(real / "Overage.txt")},
  };
  for (const Case& c : cases) {
    TestGame g;
    g.adult = false;
    g.language = c.language;
    g.assets_dir = c.assets;
    g.start();
    g.engine->prefs().set_int("Age", c.age);  // read by the gate at its first frame
    g.run(0.1);
    g.tap("Play");
    g.run(2.5);
    g.tap("Privacy");
    auto* policy = game::PopUpManager::instance ? game::PopUpManager::instance->PrivacyPolicy : nullptr;
    ASSERT_TRUE(policy && policy->Title);
    EXPECT_EQ(policy->Title->text, c.title) << c.language << " " << c.age;
    EXPECT_NE(c.title, "");
  }
}

}  // namespace
