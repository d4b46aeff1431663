/*
 * Asks for the player's birth date once, keeps the resulting age in the preferences, and derives
 * from it whether the player counts as underage and must lose personalised ads. On the first frame
 * a stored age settles the matter; otherwise the panel shows and its three lists are filled. OK
 * and cancel both store an age and close the panel, which is also the point where ads are
 * initialised. Throughout, a list value of 0 means nothing chosen, so the lists rely on an entry
 * already standing at index 0.
 */
#include "popups/AgeData.h"

#include "ads/AdMob.h"
#include "core/GameManager.h"
#include "core/TextNumbers.h"
#include "platform/Audio.h"
#include "platform/Dropdown.h"
#include "platform/Engine.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Preferences.h"
#include "platform/Services.h"

namespace game {

void AgeData::first_frame() {
  if (Load()) PrepareLists();
}

// True only when the question has to be asked, and so the lists are needed.
bool AgeData::Load() {
  eng::Preferences& prefs = engine().prefs();
  // Only the ads and the policy text depend on the age: without ads nothing is asked, and
  // the children's policy text shows. An answer given before stays stored for other runs.
  if (engine().options().ads_off) {
    IsUnderage = true;
    RemovePanel();
    return false;
  }
  if (!prefs.has(ageKey)) {
    if (agePanel) agePanel->set_active(true);
    return true;
  }
  // Used as it stands: any negative value (a decline) is underage.
  Age = prefs.get_int(ageKey);
  SetUnderageAndConsent();
  RemovePanel();
  return false;
}

// Only ever switches personalised ads off: an age equal to the cutoff or above leaves the setting
// as it was.
void AgeData::SetUnderageAndConsent() {
  IsUnderage = Age < ageCutoff;
  if (!IsUnderage) return;
  auto* gm = GameManager::instance;
  if (gm && gm->Settings) gm->Settings->SetPersonalizedAds(false);
}

void AgeData::PrepareLists() {
  IsActive = true;
  const eng::DateTime now = engine().clock().now();
  if (yearDropdown) {
    std::vector<std::string> years;
    // A hundred years, newest first: in 2024 the list runs from 2024 down to 1925.
    for (int y = now.year; y > now.year - 100; --y) years.push_back(std::to_string(y));
    yearDropdown->add_options(years);
  }
  if (monthDropdown) {
    for (const std::string& name : MonthNames())
      if (!name.empty()) monthDropdown->add_option(name);
  }
  // The listeners capture this object, so their tokens are kept for destroyed() to take them back.
  if (yearDropdown) year_token_ = yearDropdown->add_listener([this](int v) { GenerateDayDropDown(v); });
  if (monthDropdown) month_token_ = monthDropdown->add_listener([this](int v) { GenerateDayDropDown(v); });
  GenerateDayDropDown(0);
}

void AgeData::destroyed() {
  if (yearDropdown && year_token_) yearDropdown->remove_listener(year_token_);
  if (monthDropdown && month_token_) monthDropdown->remove_listener(month_token_);
  year_token_ = month_token_ = 0;
}

std::vector<std::string> AgeData::MonthNames() const {
  const eng::EngineOptions& o = engine().options();
  // A language chosen without a locale for the months brings its own month names.
  if (!o.language.empty() && o.locale.empty()) {
    std::vector<std::string> names = eng::Clock::english_month_names();
    for (std::string& name : names) name = engine().tr(name);
    return names;
  }
  if (!o.locale.empty() && !eng::Clock::has_locale(o.locale))
    engine().log().warning("No month names for the locale \"" + o.locale + "\"; the age question shows English ones");
  return eng::Clock::month_names(o.locale);
}

// The list runs backwards, so the year is read from the shown text, not from the position.
int AgeData::ChosenYear() const {
  std::int32_t year = 0;
  if (yearDropdown && yearDropdown->value() > 0 && parse_int(yearDropdown->shown_text(), year)) return year;
  return engine().clock().now().year;
}

// The position is the month's number, which holds only while the names are added in calendar order
// after entry 0.
int AgeData::ChosenMonth() const {
  const int m = monthDropdown ? monthDropdown->value() : 0;
  return m > 0 ? m : engine().clock().now().month;
}

int AgeData::ChosenDay() const {
  const int d = dayDropdown ? dayDropdown->value() : 0;
  return d > 0 ? d : engine().clock().now().day;
}

void AgeData::GenerateDayDropDown(int) {
  if (!dayDropdown) return;
  // Any change of year or month clears the chosen day, so it can't point past a shorter month's
  // end. An unchosen year or month counts as today's.
  dayDropdown->set_value(0);
  while (dayDropdown->option_count() > 1) dayDropdown->remove_option(dayDropdown->option_count() - 1);
  const int days = eng::Clock::days_in_month(ChosenYear(), ChosenMonth());
  std::vector<std::string> options;
  for (int d = 1; d <= days; ++d) options.push_back(std::to_string(d));
  dayDropdown->add_options(options);
}

// Born 29 February 2004, a player turns 18 on 28 February 2022. A date later in the current year
// gives -1.
int AgeData::AgeOn(int year, int month, int day, int now_year, int now_month, int now_day) {
  int age = now_year - year;
  // The birthday moved forward by `age` years; 29 February becomes the 28th in other years.
  const int day_then = std::min(day, eng::Clock::days_in_month(year + age, month));
  if (now_month < month || (now_month == month && now_day < day_then)) --age;
  return age;
}

void AgeData::OnPressOk() {
  const bool year = yearDropdown && yearDropdown->value() > 0;
  const bool month = monthDropdown && monthDropdown->value() > 0;
  const bool day = dayDropdown && dayDropdown->value() > 0;
  if (!year || !month || !day) {
    if (agePanel) agePanel->set_active(false);
    // The message is put together in English, and shown whole in the player's language.
    if (incorrectText) incorrectText->text = engine().tr(GenerateIncorrectMessage());
    if (incorrectPanel) incorrectPanel->set_active(true);
    return;
  }
  const eng::DateTime now = engine().clock().now();
  Age = AgeOn(ChosenYear(), ChosenMonth(), ChosenDay(), now.year, now.month, now.day);
  engine().prefs().set_int(ageKey, Age);
  engine().prefs().flush();
  SetUnderageAndConsent();
  RemovePanel();
}

// Storing -1 makes the key exist, so a decline isn't asked about again.
void AgeData::OnPressCancel() {
  Age = -1;
  engine().prefs().set_int(ageKey, -1);
  engine().prefs().flush();
  IsUnderage = true;
  auto* gm = GameManager::instance;
  if (gm && gm->Settings) gm->Settings->SetPersonalizedAds(false);
  RemovePanel();
}

// With all three missing this gives "Select a year, month and day"; with two, "Select a month and
// day". The whole sentence is the key for translation, so rewording it here changes the key.
std::string AgeData::GenerateIncorrectMessage() const {
  const bool year = !(yearDropdown && yearDropdown->value() > 0);
  const bool month = !(monthDropdown && monthDropdown->value() > 0);
  const bool day = !(dayDropdown && dayDropdown->value() > 0);
  std::string text = "Select a ";
  if (year) text += "year";
  if (month) {
    if (year) text += day ? ", " : " and ";
    text += "month";
  }
  if (day) {
    if (year || month) text += " and ";
    text += "day";
  }
  return text;
}

// Callers set IsUnderage and the consent first, so both are settled before ads are initialised.
void AgeData::RemovePanel() {
  IsActive = false;
  if (!AdMob::IsInitialized)
    if (AdMob* ads = AdMob::Instance()) ads->Initialize();
  if (agePanel) agePanel->set_active(false);
}

void AgeData::BackToPanel() {
  if (incorrectPanel) incorrectPanel->set_active(false);
  if (agePanel) agePanel->set_active(true);
}

void AgeData::PlayButtonSFX() { start(ButtonSound(buttonSFX)); }

// The clip name is taken by value because the routine outlives the call that starts it.
eng::Routine AgeData::ButtonSound(std::string clip) {
  // Its own source, apart from the game's sound settings.
  eng::Object& sfx = object().add_child("SFX");
  double length = 0;
  if (eng::AudioDevice* audio = engine().audio()) {
    std::string error;
    length = std::max(0.0, audio->clip_length(clip, error));
    audio->extra().set_volume(1);
    audio->extra().play(clip);
  }
  // A clip of 0.3 s keeps the object for 0.4 s; without an audio device it goes after 0.1 s.
  co_await wait_seconds(static_cast<float>(length) + 0.1f);
  sfx.destroy();
}

}  // namespace game
