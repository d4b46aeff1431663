// The pop-ups over every scene: one at a time with the way back to the settings, the banner
// hidden while one is up, the consent and its withdrawal, the policy text, links and the
// location question.
#include <gtest/gtest.h>

#include "BuildInfo.h"
#include "ads/AdBanner.h"
#include "ads/AdInterstitial.h"
#include "ads/AdMob.h"
#include "app/CommandLine.h"
#include "core/AudioManager.h"
#include "core/GameManager.h"
#include "platform/AdNetwork.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/LinkText.h"
#include "platform/Links.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/ScrollView.h"
#include "platform/SdlText.h"
#include "platform/Services.h"
#include "platform/Slider.h"
#include "platform/Toggle.h"
#include "popups/AgeData.h"
#include "popups/AskLocationScript.h"
#include "popups/PopUpManager.h"
#include "popups/PopUps.h"
#include "popups/TMPHyperlink.h"
#include "support/TestGame.h"

using namespace testing_support;
using namespace game;
using PopUp = PopUpManager::PopUp;

namespace {

// The fixture gives each test its own game and short questions about the pop-ups, the banner, the
// stored consent and the ad requests. The underscore keeps its name apart from game::PopUps, which
// the tests also use.
struct PopUps_ : ::testing::Test {
  TestGame g;
  // On the level selection with the banner loaded and shown.
  void start(int age = 30) {
    g.adult = false;
    g.ad_mode = eng::AdMode::Ok;
    // The game is started twice: the first run only serves to write the age into the preferences
    // file, and the second one then starts with that age already stored.
    g.start();
    g.engine->prefs().set_int("Age", age);
    g.engine->prefs().flush();
    g.stop();
    g.start();
    g.run(0.1);
    g.tap("Play");
    g.run(2.2);
    ASSERT_TRUE(banner_shown());
  }
  PopUpManager& manager() { return *PopUpManager::instance; }
  bool banner_shown() {
    // There may be no banner, or one without an ad, so each step is checked before the next. A
    // loaded, visible ad still counts as not shown while AdBanner::Hidden() holds, as it does
    // under a pop-up.
    auto* b = AdMob::Banner();
    return b && b->ad && b->ad->visible() && !AdBanner::Hidden();
  }
  bool interactable(const std::string& name) { return g.object(name).get<eng::Button>()->interactable(); }
  bool active(const std::string& name) { return g.engine->find(name) != nullptr; }
  // The default of -1 tells "nothing stored" apart from 0, consent refused, and 1, consent given.
  int consent_pref() { return g.engine->prefs().get_int("PersonalizedAds", -1); }
  std::vector<eng::AdRequestRecord> requests() { return g.ads->requests(); }
};

}  // namespace

TEST_F(PopUps_, ThePolicyFromTheSettingsReturnsToThemAndOnlyTheLastCloseShowsTheBanner) {
  start();
  g.tap("Settings");
  EXPECT_EQ(manager().CurrentActivePopUp, PopUp::Settings);
  EXPECT_TRUE(active("BlackAlphaScreen"));
  EXPECT_TRUE(PopUps::Settings::IsActive);
  EXPECT_FALSE(banner_shown());
  g.tap("PrivacyPolicyBtn");
  EXPECT_EQ(manager().CurrentActivePopUp, PopUp::PrivacyPolicy);
  EXPECT_FALSE(active("SettingsPanel"));
  // The settings are closed but remembered here while the policy is up. Closing the policy takes
  // them out of the queue and opens them again, so the current pop-up goes from policy to settings
  // without the banner coming back between.
  EXPECT_EQ(manager().queuePopUps, std::vector<PopUp>{PopUp::Settings});
  g.tap("Close");
  EXPECT_EQ(manager().CurrentActivePopUp, PopUp::Settings);
  EXPECT_TRUE(manager().queuePopUps.empty());
  EXPECT_FALSE(banner_shown()) << "still under a pop-up";
  g.tap("CloseBtn");
  EXPECT_EQ(manager().CurrentActivePopUp, PopUp::None);
  EXPECT_FALSE(active("BlackAlphaScreen"));
  EXPECT_TRUE(banner_shown());
}

TEST_F(PopUps_, ThePrivacyButtonsPolicyClosesToNothingAndABackKeyCloseForgetsTheWayBack) {
  start();
  g.tap("Privacy");
  EXPECT_EQ(manager().CurrentActivePopUp, PopUp::PrivacyPolicy);
  g.tap("Close");
  EXPECT_EQ(manager().CurrentActivePopUp, PopUp::None);
  EXPECT_TRUE(banner_shown());

  // The policy opened from the settings, closed by the back key: nothing stays open...
  g.tap("Settings");
  g.tap("PrivacyPolicyBtn");
  g.engine->back_key();
  g.run(0.05);
  EXPECT_EQ(manager().CurrentActivePopUp, PopUp::None);
  EXPECT_FALSE(g.engine->quit_requested()) << "the press closed the pop-up only";
  // The back key must empty the queue as well as close the policy. An entry left behind would
  // bring the settings up when some later pop-up is closed.
  EXPECT_TRUE(manager().queuePopUps.empty());
  EXPECT_TRUE(banner_shown());
  // ...so the next policy, from the "Privacy" button, closes to nothing, not to the settings.
  g.tap("Privacy");
  g.tap("Close");
  EXPECT_EQ(manager().CurrentActivePopUp, PopUp::None);
  EXPECT_FALSE(PopUps::Settings::IsActive);
  EXPECT_FALSE(active("BlackAlphaScreen"));
  EXPECT_TRUE(banner_shown());

  // The way back still works while the settings are under the policy.
  g.tap("Settings");
  g.tap("PrivacyPolicyBtn");
  g.tap("Close");
  EXPECT_EQ(manager().CurrentActivePopUp, PopUp::Settings);
}

TEST_F(PopUps_, ThePrivacyButtonsFollowAgeAndConsent) {
  // The privacy button depends on the age alone, the withdraw button on age and consent together.
  // With age 12 or -1 both stay off even though a consent of 1 is stored.
  const struct {
    int age;
    int consent;
    bool privacy, withdraw;
  } cases[] = {{30, 1, true, true}, {30, 0, true, false}, {12, 1, false, false}, {-1, 1, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE("age " + std::to_string(c.age) + ", consent " + std::to_string(c.consent));
    g.stop();
    g.adult = false;
    g.start();
    g.engine->prefs().set_int("Age", c.age);
    g.engine->prefs().set_int("PersonalizedAds", c.consent);
    // The flush puts both values on disk, where the second start finds them. Each case begins with
    // a stop, so nothing of the previous run is left in memory.
    g.engine->prefs().flush();
    g.stop();
    g.start();
    g.run(0.1);
    g.tap("Play");
    g.run(2.2);
    g.tap("Settings");
    EXPECT_EQ(interactable("PrivacySettingsBtn"), c.privacy);
    EXPECT_EQ(interactable("WithdrawConsentBtn"), c.withdraw);
    EXPECT_TRUE(interactable("PrivacyPolicyBtn"));
  }
}

TEST_F(PopUps_, WithdrawingStoresAtOnceReturnsToTheSettingsAndReachesTheNextRequest) {
  start();
  g.tap("Settings");
  g.tap("WithdrawConsentBtn");
  EXPECT_EQ(manager().CurrentActivePopUp, PopUp::WithdrawConsent);
  g.tap("NoBtn");
  EXPECT_EQ(manager().CurrentActivePopUp, PopUp::Settings);
  // start() itself writes only the age, and consent_pref() gives -1 for a missing value, so this 1
  // is really stored and "No" has left it alone.
  EXPECT_EQ(consent_pref(), 1);
  g.tap("WithdrawConsentBtn");
  g.tap("YesBtn");
  EXPECT_EQ(consent_pref(), 0);
  // A second Preferences object reads the file afresh and sees only what was written out. The
  // engine's own object would show the new value even without a flush.
  eng::Preferences on_disk(g.engine->prefs().file_path(), g.engine->log());
  EXPECT_EQ(on_disk.get_int("PersonalizedAds", -1), 0) << "flushed at once";
  EXPECT_EQ(manager().CurrentActivePopUp, PopUp::Settings);
  EXPECT_FALSE(interactable("WithdrawConsentBtn"));
  EXPECT_TRUE(interactable("PrivacySettingsBtn"));

  // The loaded ads keep their requests; the next one asks for non-personalised ads.
  ASSERT_EQ(requests().size(), 2u);
  EXPECT_EQ(requests()[1].request.extra("npa"), std::nullopt);
  AdMob::Interstitial()->Request();
  EXPECT_EQ(requests().back().request.extra("npa"), "1");
  // A withdrawn consent must not turn an adult's request into a child-directed one; the two are
  // separate settings of the request.
  EXPECT_EQ(requests().back().request.child_directed(), false);
}

TEST_F(PopUps_, TheConsentPanelStoresOnlyThroughItsExit) {
  start();
  g.tap("Settings");
  g.tap("PrivacySettingsBtn");
  EXPECT_EQ(manager().CurrentActivePopUp, PopUp::PrivacySettings);
  EXPECT_TRUE(active("YesCheck"));
  EXPECT_FALSE(active("NoCheck"));
  // The answer only moves the check mark. It is stored when the exit button is tapped, so leaving
  // by the back key drops it and the next opening shows the stored answer again.
  g.tap("NoBtn");
  EXPECT_FALSE(active("YesCheck"));
  EXPECT_TRUE(active("NoCheck"));
  g.engine->back_key();
  g.run(0.05);
  EXPECT_EQ(manager().CurrentActivePopUp, PopUp::None);
  EXPECT_EQ(consent_pref(), 1) << "the back key stores nothing";

  g.tap("Settings");
  g.tap("PrivacySettingsBtn");
  EXPECT_TRUE(active("YesCheck")) << "the panel starts from what is stored";
  g.tap("NoBtn");
  g.tap("ExitBtn");
  EXPECT_EQ(consent_pref(), 0);
  EXPECT_EQ(manager().CurrentActivePopUp, PopUp::Settings);
  AdMob::Banner()->Request();
  EXPECT_EQ(requests().back().request.extra("npa"), "1");
  g.tap("PrivacySettingsBtn");
  g.tap("YesBtn");
  g.tap("ExitBtn");
  EXPECT_EQ(consent_pref(), 1);
  AdMob::Banner()->Request();
  // With consent back, the extra is left out altogether and not sent as "0".
  EXPECT_EQ(requests().back().request.extra("npa"), std::nullopt);
}

TEST_F(PopUps_, ThePolicyTextFollowsTheAgeAndItsLinksGoThroughTheOpener) {
  const struct {
    int age;
    const char* log;
    const char* title;
  } cases[] = {{12, "~~~~~ IsUnderage: True", "Privacy Policy for Kids"},
               {30, "~~~~~ IsUnderage: False", "Privacy Policy"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.age);
    g.stop();
    start(c.age);
    g.tap("Privacy");
    auto& policy = *manager().PrivacyPolicy;
    EXPECT_TRUE(g.engine->log().contains(c.log));
    EXPECT_EQ(policy.Title->text, c.title) << "the text's first line";
    // The title on show is taken from the loaded text itself, so it also tells which of the two
    // texts was chosen for the age.
    EXPECT_EQ(policy.PolicyText.find("Kids") != std::string::npos, c.age < 13);
    size_t links = 0;
    for (auto* p : policy.Paragraphs()) links += p->links().size();
    EXPECT_GE(links, 2u);
  }

  // A click on a link opens it through the device's opener, which refuses anything but web
  // and store links.
  eng::Links::Config config;
  // The opener is given a program that does nothing and succeeds, so the test goes through the
  // real checks of a link without starting a browser.
  config.program = "/bin/true";
  eng::Links opener(g.engine->log(), config);
  std::vector<std::string> asked;
  // The hook notes each address before the opener judges it, so a refused mail link is counted as
  // well. That is why the number asked for equals the number of links further down.
  g.engine->app().open_url = [&](const std::string& url) {
    asked.push_back(url);
    return opener.open(url);
  };
  size_t links = 0;
  for (auto* p : manager().PrivacyPolicy->Paragraphs()) {
    ASSERT_TRUE(p->on_link);
    for (const auto& link : p->links()) p->on_link(link.id);
    links += p->links().size();
  }
  ASSERT_EQ(asked.size(), links);
  EXPECT_TRUE(g.engine->log().contains("Opening https://"));
  EXPECT_TRUE(g.engine->log().contains("Refused to open a link (scheme \"mailto\" is not opened)"));
  // The hook holds references to locals of this test, so it is removed before they go. Its absence
  // is also what the next call needs to reach the branch without an opener.
  g.engine->app().open_url = nullptr;
  g.object("Paragraph0").get<TMPHyperlink>()->OpenLink("https://example.org/");
  EXPECT_TRUE(g.engine->log().contains("There is no link opener; not opening https://example.org/"));
}

TEST(PolicyText, ItsFirstLineIsTheTitleAndEachBlockOfMoreLinesAHeadingOverItsParagraph) {
  using Section = PopUps::PrivacyPolicy::Section;
  // Blank lines part the blocks, and a line of only spaces or tabs counts as blank.
  // "Heading\nOne.\nTwo." gives a heading and the paragraph "One.\nTwo.", while a single line such
  // as "Last." is a paragraph with no heading. A byte order mark and carriage returns are dropped,
  // and a line right under the title starts a block of its own.
  const struct {
    const char* text;
    const char* title;
    std::vector<Section> sections;
  } cases[] = {
      {"Title\n\nIntro.\n\nHeading\nOne.\nTwo.\n", "Title", {{"", "Intro."}, {"Heading", "One.\nTwo."}}},
      {"\xEF\xBB\xBFTitle\r\n\r\nHeading\r\nBody.\r\n \t\r\n\n\nLast.", "Title", {{"Heading", "Body."}, {"", "Last."}}},
      {"Title\nRight under it.\n\nH\nB", "Title", {{"", "Right under it."}, {"H", "B"}}},
      {"Only a title", "Only a title", {}},
      {"\n\n  \n", "", {}},
      {"", "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(eng::quote_line(c.text));
    std::vector<Section> sections;
    EXPECT_EQ(PopUps::PrivacyPolicy::Split(c.text, sections), c.title);
    // This must stop the test when the counts differ, because the loop below uses one index for
    // both lists.
    ASSERT_EQ(sections.size(), c.sections.size());
    for (size_t i = 0; i < sections.size(); ++i) {
      EXPECT_EQ(sections[i].heading, c.sections[i].heading) << i;
      EXPECT_EQ(sections[i].paragraph, c.sections[i].paragraph) << i;
    }
  }
}

// The texts talk of a computer: the folders the game really keeps things in (the data and
// the preferences folder, the album in the Pictures folder), and how to remove them.
TEST(PolicyText, BothTextsNameTheFoldersTheDesktopGameUses) {
  // Only HOME is set, so the default folders come out under /home/player on whatever machine the
  // test runs.
  const auto env = [](const char* name) -> std::optional<std::string> {
    if (std::string(name) == "HOME") return "/home/player";
    return std::nullopt;
  };
  // Cuts the 12 characters of "/home/player" and puts "~" in their place, as the texts write the
  // folders. It does not look at what it cuts, so the path has to lie under that home.
  auto tilde = [](std::string path) { return "~" + path.substr(std::string("/home/player").size()); };
  const std::string data = tilde(app::default_data_dir(WEDDING_IDENTIFIER, env));
  const std::string prefs = tilde(app::default_prefs_dir(WEDDING_IDENTIFIER, env));
  for (const char* name : {"Overage", "Underage"}) {
    SCOPED_TRACE(name);
    std::string text;
    ASSERT_TRUE(eng::read_whole_file(std::string(WEDDING_TEST_ASSETS_DIR) + "/Privacy Policy/" + name + ".txt", text));
    EXPECT_NE(text.find(data), std::string::npos) << data;
    EXPECT_NE(text.find(prefs), std::string::npos) << prefs;
    EXPECT_NE(text.find("\"" WEDDING_PRODUCT_NAME "\" in your Pictures folder"), std::string::npos);
    EXPECT_NE(text.find("delete"), std::string::npos) << "how to remove it";
    // Words that fit only a phone must not appear. The search is for parts of words and minds
    // upper and lower case, so "device" also finds "devices" but not "Device".
    for (const char* phone : {"phone", "gallery", "Uninstall", "device", "photo library"})
      EXPECT_EQ(text.find(phone), std::string::npos) << phone;
  }
}

// In the smallest window the policy's words are big enough to read, the headings bigger and
// bold, and the sections stand one under the other, each as tall as its words, with the last
// in reach of the scroll; a window of another size lays them out again for its size.
TEST_F(PopUps_, ThePolicyIsAColumnOfHeadedParagraphsLaidOutForTheWindow) {
  start();
  auto text = eng::create_sdl_text_rasterizer(g.engine->log());
  ASSERT_TRUE(text);
  // The engine gets a plain pointer while the test keeps the ownership, so the rasterizer is taken
  // out again at the end, before it is destroyed. Real text measuring is needed because the
  // heights below depend on it.
  g.engine->set_text_rasterizer(text.get());
  g.engine->set_screen_size({540, 960});
  g.run(0.05);
  g.tap("Privacy");
  auto& policy = *manager().PrivacyPolicy;
  // The scale is screen pixels per layout unit, the window height over 1280: 960 gives 0.75. Label
  // sizes and positions are in layout units and only the font size is turned into pixels.
  auto check_column = [&](float scale) {
    float bottom = 0;  // of the section above, from the column's top down
    int headings = 0;
    std::vector<eng::Label*> shown;
    const eng::Object& column = *policy.Scroll->content;
    for (size_t i = 0; i < column.child_count(); ++i)
      if (column.child(i).active_self()) shown.push_back(column.child(i).get<eng::Label>());
    // Heights grow upwards, so the greatest y is the topmost label. Sorting by it makes the check
    // independent of the order of the children.
    std::sort(shown.begin(), shown.end(),
              [](auto* a, auto* b) { return a->object().local_position().y > b->object().local_position().y; });
    ASSERT_GE(shown.size(), 10u);
    for (eng::Label* l : shown) {
      SCOPED_TRACE(l->object().name());
      // Positions run downwards from the column's top as negative y; the sign is turned so that a
      // label at -40 has its top at 40 and can be compared with the bottom of the one above.
      const float top = -l->object().local_position().y;
      EXPECT_GE(top, bottom) << "below the one above";
      EXPECT_GT(l->text_height(), 0);
      EXPECT_LE(l->text_height(), l->object().rect().size_delta.y + 0.5f) << "as tall as its words";
      bottom = top + l->object().rect().size_delta.y;
      const bool heading = l->object().name().starts_with("Heading");
      headings += heading;
      EXPECT_EQ(l->bold, heading);
      // Readable sizes are asked for from the smallest supported scale up: at 0.75, 18 pixels need
      // a font size of at least 24. The window of 400 by 711, at about 0.56, is checked for layout
      // only.
      if (scale >= 0.75f) {
        EXPECT_GE(l->font_size * scale, heading ? 22 : 18) << "screen pixels";
      }
    }
    EXPECT_GE(headings, 5);
    // The scrolled content has to end where the last section ends. If it were shorter the last
    // words could not be reached, and if taller the column would scroll into emptiness.
    EXPECT_NEAR(policy.Scroll->content->rect().size_delta.y, bottom, 0.5f);
  };
  check_column(0.75f);
  const float tall = policy.Scroll->content->rect().size_delta.y;
  EXPECT_GT(tall, policy.Scroll->viewport->local_rect().h) << "more than a window: it scrolls";
  // Position 0 is the bottom end of the scroll, so the last paragraph should now have its centre
  // above the lower edge of the window, at y 0.
  policy.Scroll->set_vertical_normalized_position(0);
  g.run(0.05);
  const eng::Vec2 contact =
      centre_of(*g.engine, g.object("Paragraph" + std::to_string(policy.Paragraphs().size() - 1)));
  EXPECT_GT(contact.y, 0) << "the last paragraph can be scrolled into the window";

  for (eng::Vec2 screen : {eng::Vec2{1080, 1920}, eng::Vec2{400, 711}}) {
    SCOPED_TRACE(screen.x);
    g.engine->set_screen_size(screen);
    g.run(0.05);
    // The same open policy is checked again after each change of size, at scales of 1.5 and about
    // 0.56, so the layout has to be redone without opening the pop-up anew.
    check_column(screen.y / 1280);
  }
  g.engine->set_text_rasterizer(nullptr);
}

TEST_F(PopUps_, AMissingPolicyTextIsNamedAndShowsNothing) {
  TempDir empty;
  auto o = options_in(empty, empty.sub("assets"));
  eng::Engine e(o);
  // PolicyTextForAge picks its text by this static flag, false meaning the "Overage" one. Being
  // static it outlives the engine made here, which is why it is set again before the test ends.
  AgeData::IsUnderage = false;
  EXPECT_EQ(PolicyTextForAge(e), "");
  EXPECT_TRUE(e.log().contains("The privacy policy text Privacy Policy/Overage is missing"));
  AgeData::IsUnderage = true;
  e.shutdown();
}

TEST_F(PopUps_, TheSlidersSetTheVolumesAndTheSoundFollows) {
  start();
  g.tap("Settings");
  auto* effects = g.object("EffectsSlider").get<eng::Slider>();
  auto* music = g.object("MusicSlider").get<eng::Slider>();
  EXPECT_FLOAT_EQ(effects->value(), 1);
  EXPECT_FLOAT_EQ(music->value(), 1);
  effects->set_value(0.25f);
  // No frame is run between moving the slider and these checks: the setting and the sound have to
  // follow within set_value itself.
  EXPECT_FLOAT_EQ(GameManager::instance->Settings->SoundVolume, 0.25f);
  EXPECT_FLOAT_EQ(g.audio->effects().volume(), 0.25f);
  music->set_value(0.5f);
  EXPECT_FLOAT_EQ(GameManager::instance->Settings->MusicVolume, 0.5f);
  EXPECT_FLOAT_EQ(g.audio->music().volume(), 0.5f);
  // Held and dragged past the end, the slider stops there.
  const eng::Vec2 from = centre_of(*g.engine, g.object("EffectsSlider"));
  g.engine->pointer_move(from);
  g.engine->pointer_down(from);
  g.run(0.05);
  // The pointer goes left in steps of 60 with a frame for each, and 200 above the slider, so the
  // drag must keep hold after leaving it. The end at x below 0 is far past the slider's range, and
  // the value has to stop at 0.
  for (float x = from.x; x > -300; x -= 60) {
    g.engine->pointer_move({x, from.y + 200});
    g.run(1.0 / 60);
  }
  g.engine->pointer_up();
  g.run(0.05);
  EXPECT_FLOAT_EQ(effects->value(), 0);
  EXPECT_FLOAT_EQ(g.audio->effects().volume(), 0);
}

TEST_F(PopUps_, APopUpWithoutItsPanelIsTheBackdropAloneAndTheBackKeyClosesIt) {
  start();
  // The panel is asked for directly from the manager. The backdrop alone offers no button to close
  // it, so the back key has to work here or the player would be stuck behind it.
  manager().ActivatePanel(PopUp::Permission);
  EXPECT_TRUE(active("BlackAlphaScreen"));
  EXPECT_FALSE(banner_shown());
  g.engine->back_key();
  g.run(0.05);
  EXPECT_FALSE(active("BlackAlphaScreen"));
  EXPECT_EQ(manager().CurrentActivePopUp, PopUp::None);
  EXPECT_TRUE(banner_shown());
}

TEST_F(PopUps_, TheLocationQuestionIsARadioPairThatHoldsTheBackKeyUntilConfirmed) {
  start();
  EXPECT_FALSE(active("AskLocationPanel/BG")) << "nothing opens it by itself";
  AskLocationScript::ToggleAskLocation(true);
  g.run(0.05);
  ASSERT_TRUE(active("AskLocationPanel/BG"));
  auto* eu = g.object("EU").get<eng::Toggle>();
  auto* non_eu = g.object("NonEU").get<eng::Toggle>();
  // Nothing is chosen yet, so the confirm button is off, and the tap that follows must leave the
  // question open.
  EXPECT_FALSE(interactable("Confirm"));
  g.tap("Confirm");
  EXPECT_TRUE(active("AskLocationPanel/BG"));
  g.tap("EU");
  EXPECT_TRUE(eu->is_on());
  // Switching off the chosen toggle is what keeps an answer once given: a second tap cannot clear
  // it, and only choosing the other one releases it.
  EXPECT_FALSE(eu->interactable()) << "the chosen one cannot be clicked again";
  EXPECT_TRUE(interactable("Confirm"));
  g.tap("NonEU");
  EXPECT_FALSE(eu->is_on());
  EXPECT_TRUE(non_eu->is_on());
  EXPECT_FALSE(non_eu->interactable());
  EXPECT_TRUE(eu->interactable());
  // An answer is already chosen at this point, and still the key neither closes the question nor
  // quits the game; only the confirm button ends it.
  g.engine->back_key();
  g.run(0.05);
  EXPECT_TRUE(active("AskLocationPanel/BG")) << "the back key is ignored while it is up";
  EXPECT_FALSE(g.engine->quit_requested());
  g.tap("Confirm");
  EXPECT_FALSE(active("AskLocationPanel/BG"));
}
