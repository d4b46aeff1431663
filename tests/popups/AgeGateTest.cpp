// The age gate on the hub: the age from a birth date, the lists, the messages, a decline and
// a stored age.
#include <gtest/gtest.h>

#include "ads/AdMob.h"
#include "core/GameManager.h"
#include "platform/Dropdown.h"
#include "platform/Engine.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Services.h"
#include "popups/AgeData.h"
#include "support/TestGame.h"

using namespace testing_support;
using namespace game;

namespace {

struct AgeCase {
  int year, month, day;  // birth
  int now_year, now_month, now_day;
  int age;
};

// AgeOn() takes today's date as arguments, so the table needs no game and no clock. The last row
// is one year older than the gate can be told: in 2025 its year list ends at 1926.
TEST(AgeOn, WholeYearsCountFromTheBirthdayItself) {
  const AgeCase cases[] = {
      {2012, 6, 16, 2025, 6, 15, 12},                                   // the birthday is tomorrow
      {2012, 6, 15, 2025, 6, 15, 13},                                   // on the birthday the new age counts
      {2012, 2, 29, 2025, 2, 27, 12},  {2012, 2, 29, 2025, 2, 28, 13},  // 29 February moves to the 28th in other years
      {2012, 2, 29, 2024, 2, 28, 11},                                   // a leap year keeps the 29th
      {2025, 8, 1, 2025, 6, 15, -1},                                    // later this year: stored like a decline
      {1925, 6, 15, 2025, 6, 15, 100},
  };
  for (const AgeCase& c : cases) {
    // Names both dates, as a failed comparison in the loop would otherwise show two ages and not
    // say which row they came from.
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day) + " on " +
                 std::to_string(c.now_year) + "-" + std::to_string(c.now_month) + "-" + std::to_string(c.now_day));
    EXPECT_EQ(AgeData::AgeOn(c.year, c.month, c.day, c.now_year, c.now_month, c.now_day), c.age);
  }
}

// Holds a game whose gate is still unanswered. The folders belong to the TestGame, so start()
// called twice gives two runs of one installation, while reinstall() in between gives a first run
// again.
struct AgeGate : ::testing::Test {
  std::unique_ptr<TestGame> game = fresh();
  static std::unique_ptr<TestGame> fresh() {
    auto t = std::make_unique<TestGame>();
    t->adult = false;
    return t;
  }
  // A new installation: new folders, nothing stored.
  void reinstall() {
    // The right side of the assignment is built before the old game is destroyed, so the old one
    // is stopped first and does not run beside its successor.
    game->stop();
    game = fresh();
  }
  // Begins a run on a fixed day. The clock is set before the first frames, because the year list
  // counts back from its year and the ages below are worked out against 15 June 2025.
  void start(const std::string& now = "2025-06-15T10:00:00.000") {
    game->stop();
    game->start();
    eng::DateTime t;
    // A fatal assertion needs a function that returns void, and it leaves start() but not the test
    // that called it.
    ASSERT_TRUE(eng::Clock::parse(now, t));
    game->engine->clock().set_fixed(t);
    game->run(0.05);
  }
  eng::Dropdown& list(const std::string& name) { return *game->object(name).get<eng::Dropdown>(); }
  // A missing key reads as -999. The default cannot be -1, which is the age a decline really
  // stores.
  int pref(const std::string& key) { return game->engine->prefs().get_int(key, -999); }
};

}  // namespace

TEST_F(AgeGate, AFirstRunAsksWithAHundredYearsTwelveMonthsAndTheDaysOfTheMonth) {
  start();
  ASSERT_NE(game->engine->find("agePanel"), nullptr);
  EXPECT_TRUE(AgeData::IsActive);
  EXPECT_TRUE(AgeData::IsUnderage) << "until the age is known the player counts as underage";
  EXPECT_FALSE(game->engine->log().contains("AdMob initializing...")) << "no ads before the answer";
  auto& year = list("yearDropdown");
  // One placeholder and a hundred years. Option n stands for the year 2026 - n, so 14 is 2012 and
  // 100 is 1926; the other tests choose years by this index.
  ASSERT_EQ(year.option_count(), 101);
  EXPECT_EQ(year.options()[0], "Year");
  EXPECT_EQ(year.options()[1], "2025");
  EXPECT_EQ(year.options()[14], "2012");
  EXPECT_EQ(year.options()[100], "1926");
  auto& month = list("monthDropdown");
  ASSERT_EQ(month.option_count(), 13);
  EXPECT_EQ(month.options()[0], "Month");
  EXPECT_EQ(month.options()[6], "June");
  auto& day = list("dayDropdown");
  EXPECT_EQ(day.option_count(), 31) << "the placeholder and the 30 days of this June";
  EXPECT_EQ(day.options()[0], "Day");

  // February by the chosen year; a change of year or month sends the day to its placeholder.
  const struct { int year_option, days; } februaries[] = {{14, 29}, {13, 28}, {26, 29}, {1, 28}};
  // Option 2 is February, since the placeholder takes index 0. The year options that follow are
  // 2012 (leap), 2013, 2000 (a century that is leap, being divisible by 400) and 2025.
  month.set_value(2);
  for (const auto& f : februaries) {
    SCOPED_TRACE(year.options()[f.year_option]);
    // A day is chosen first, so that the 0 found after the change of year shows a reset and not a
    // list left untouched.
    day.set_value(5);
    year.set_value(f.year_option);
    EXPECT_EQ(day.value(), 0);
    EXPECT_EQ(day.option_count(), f.days + 1);
    EXPECT_EQ(day.options().back(), std::to_string(f.days));
  }
  day.set_value(7);
  month.set_value(4);
  EXPECT_EQ(day.value(), 0);
  EXPECT_EQ(day.option_count(), 31);
}

TEST_F(AgeGate, AnIncompleteDateNamesWhatIsMissingAndBackReturnsWithTheChoicesKept) {
  start();
  const struct {
    bool year, month, day;
    const char* text;
  } cases[] = {
      {false, true, true, "Select a year"},
      {true, false, true, "Select a month"},
      {true, true, false, "Select a day"},
      {false, false, true, "Select a year and month"},
      {false, true, false, "Select a year and day"},
      {true, false, false, "Select a month and day"},
      {false, false, false, "Select a year, month and day"},
  };
  // The seven rows are the ways to leave out at least one of three choices. They share one game:
  // Back reopens the panel with the last row's choices, and the next row overwrites them.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The day has to be set last, because a change of year or month puts it back to its
    // placeholder. Option 14 is 2012, and month and day options equal their numbers.
    list("yearDropdown").set_value(c.year ? 14 : 0);
    list("monthDropdown").set_value(c.month ? 6 : 0);
    list("dayDropdown").set_value(c.day ? 16 : 0);
    game->tap("OkBtn");
    EXPECT_EQ(game->engine->find("agePanel"), nullptr);
    ASSERT_NE(game->engine->find("incorrectPanel"), nullptr);
    EXPECT_EQ(game->object("incorrectText").get<eng::Label>()->text, c.text);
    EXPECT_FALSE(game->engine->prefs().has("Age")) << "nothing is stored";
    game->tap("BackBtn");
    EXPECT_EQ(game->engine->find("incorrectPanel"), nullptr);
    ASSERT_NE(game->engine->find("agePanel"), nullptr);
    EXPECT_EQ(list("yearDropdown").value(), c.year ? 14 : 0) << "the choices are kept";
    EXPECT_EQ(list("dayDropdown").value(), c.day ? 16 : 0);
  }
  EXPECT_TRUE(game->object("AgeGate").find_child("SFX")) << "the panel's buttons click on their own source";
}

TEST_F(AgeGate, OkStoresTheAgeMarksAChildAndStartsTheAds) {
  const struct {
    int year_option, month, day;
    int age;
    bool underage;
  } cases[] = {{14, 6, 16, 12, true}, {14, 6, 15, 13, false}, {1, 8, 1, -1, true}};
  // On 15 June 2025 a birth on 16 June 2012 gives 12, one on 15 June gives 13, the first age that
  // is not underage, and 1 August 2025 lies ahead and gives -1.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.age);
    // An age stored by the row before would keep the gate from asking, so each row gets its own
    // installation.
    reinstall();
    start();
    list("yearDropdown").set_value(c.year_option);
    list("monthDropdown").set_value(c.month);
    list("dayDropdown").set_value(c.day);
    game->tap("OkBtn");
    EXPECT_EQ(game->engine->find("agePanel"), nullptr);
    EXPECT_FALSE(AgeData::IsActive);
    EXPECT_EQ(AgeData::Age, c.age);
    EXPECT_EQ(AgeData::IsUnderage, c.underage);
    EXPECT_EQ(pref("Age"), c.age);
    EXPECT_EQ(pref("PersonalizedAds"), c.underage ? 0 : 1);
    EXPECT_TRUE(game->engine->log().contains("AdMob initializing..."));
    // The preference is on disk at once.
    eng::Preferences again(game->engine->prefs().file_path(), game->engine->log());
    // A second reader opened on the same file sees what has been written there, not what the
    // running game holds in memory.
    EXPECT_EQ(again.get_int("Age", -999), c.age);
  }
}

TEST_F(AgeGate, ADeclineIsAnUnderageAnswerAndTheNextRunAsksNothing) {
  start();
  game->tap("CancelBtn");
  EXPECT_EQ(game->engine->find("agePanel"), nullptr);
  EXPECT_EQ(AgeData::Age, -1);
  EXPECT_TRUE(AgeData::IsUnderage);
  EXPECT_EQ(pref("Age"), -1);
  EXPECT_EQ(pref("PersonalizedAds"), 0);
  game->stop();

  // No reinstall() here: the folders stay, and the stored -1 counts as an answer although it is no
  // real age.
  start();
  EXPECT_EQ(game->engine->find("agePanel"), nullptr) << "asked once per installation";
  EXPECT_FALSE(AgeData::IsActive);
  EXPECT_EQ(AgeData::Age, -1);
  EXPECT_TRUE(AgeData::IsUnderage);
}

TEST_F(AgeGate, AStoredAgeIsUsedAsItStandsAndStartsTheAdsOnce) {
  const struct {
    int stored;
    bool underage;
  } cases[] = {{12, true}, {13, false}, {-7, true}, {45, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    reinstall();
    // This run is there to provide preferences to write into. No date is worked out in this test,
    // so the clock is left alone.
    game->start();
    // The consent had been given; a child's start switches it off again.
    game->engine->prefs().set_int("Age", c.stored);
    game->engine->prefs().set_int("PersonalizedAds", 1);
    game->engine->prefs().flush();
    game->stop();
    game->start();
    game->run(0.05);
    EXPECT_EQ(game->engine->find("agePanel"), nullptr);
    // -7 comes back as -7 and is not turned into the -1 of a decline; being below 13 is enough to
    // make it underage.
    EXPECT_EQ(AgeData::Age, c.stored);
    EXPECT_EQ(AgeData::IsUnderage, c.underage);
    EXPECT_EQ(pref("PersonalizedAds"), c.underage ? 0 : 1);
    EXPECT_EQ(game->engine->log().count("AdMob initializing..."), 1u);
  }
}

TEST_F(AgeGate, AnUnknownLocaleIsNamedAndTheMonthsComeInEnglish) {
  // The locale has to be in the options before the engine is built, so the test puts the game
  // together by hand: engine, scenes, backend, then the first scene. The clock is not fixed, so
  // nothing here may depend on the date.
  auto o = options_in(game->dir);
  o.locale = "xx_NOWHERE.UTF-8";
  game->engine = std::make_unique<eng::Engine>(o);
  game::setup_scenes(*game->engine);
  game->backend = std::make_unique<eng::Headless>(*game->engine);
  game->engine->start_scene(0);
  game->run(0.05);
  EXPECT_TRUE(game->engine->log().contains("No month names for the locale \"xx_NOWHERE.UTF-8\""));
  EXPECT_EQ(list("monthDropdown").options()[1], "January");
  EXPECT_EQ(list("monthDropdown").options()[12], "December");
}
