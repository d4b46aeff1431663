/*
 * Shows and hides the pop-up manager's panels and turns the policy text into a scrolling column.
 * Initialize attaches the manager's callbacks, while TogglePanel shows or hides a panel; the
 * settings and the policy also refresh themselves on opening. For the policy, the text is picked
 * by age and language, Split cuts it into sections, Fill puts them into labels it reuses, and
 * Layout stacks those. Layout depends on the labels and the count that Fill leaves, and runs again
 * when the screen size changes.
 */
#include "popups/PopUps.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/LinkText.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Resources.h"
#include "platform/ScrollView.h"
#include "platform/Slider.h"
#include "platform/Translations.h"
#include "popups/AgeData.h"
#include "popups/TMPHyperlink.h"

namespace game {

std::string PolicyTextForAge(eng::Engine& engine) {
  engine.log().info(std::string("~~~~~ IsUnderage: ") + (AgeData::IsUnderage ? "True" : "False"));
  std::string path = std::string("Privacy Policy/") + (AgeData::IsUnderage ? "Underage" : "Overage");
  // Each text in the player's language where it is written in it ("Overage.es"), else in English.
  if (const std::string& language = engine.translations().language(); language != "en") {
    const std::string own = path + "." + language;
    // Checking for the file first keeps the English path when there is no translation, instead of
    // ending in the error below.
    if (eng::file_exists(engine.resources().file_for(own, ".txt"))) path = own;
  }
  auto text = engine.resources().load_text(path);
  if (!text) {
    engine.log().error("The privacy policy text " + path + " is missing; the panel shows no text");
    return {};
  }
  return *text;
}

namespace PopUps {

void Settings::Initialize(std::function<void()> privacyPolicyBtn, std::function<void(float)> effectsSlider,
                          std::function<void(float)> musicSlider, std::function<void()> closeBtn,
                          std::function<void()> privacySettingsBtn, std::function<void()> withdrawConsentBtn,
                          float effectsSliderValue, float musicSliderValue) {
  if (EffectsSlider) EffectsSlider->set_value_without_notify(effectsSliderValue);
  if (MusicSlider) MusicSlider->set_value_without_notify(musicSliderValue);
  if (PrivacyPolicyBtn) PrivacyPolicyBtn->add_listener(std::move(privacyPolicyBtn));
  if (EffectsSlider) EffectsSlider->add_listener(std::move(effectsSlider));
  if (MusicSlider) MusicSlider->add_listener(std::move(musicSlider));
  if (CloseBtn) CloseBtn->add_listener(std::move(closeBtn));
  if (PrivacySettingsBtn) PrivacySettingsBtn->add_listener(std::move(privacySettingsBtn));
  if (WithdrawConsentBtn) WithdrawConsentBtn->add_listener(std::move(withdrawConsentBtn));
}

void Settings::TogglePanel(bool isActive) {
  IsActive = isActive;
  if (Panel) Panel->set_active(isActive);
  if (!isActive) return;
  const auto* gm = GameManager::instance;
  const bool consent = gm && gm->Settings && gm->Settings->PersonalizedAds();
  // Worked out again at each opening. An adult without consent can press the first button but not
  // the second; an underage player can press neither.
  if (PrivacySettingsBtn) PrivacySettingsBtn->set_interactable(!AgeData::IsUnderage);
  if (WithdrawConsentBtn) WithdrawConsentBtn->set_interactable(!AgeData::IsUnderage && consent);
}

void PrivacySettings::created() {
  if (YesBtn)
    YesBtn->add_listener([this] {
      hasConsent = true;
      UpdateConsentUI(true);
    });
  if (NoBtn)
    NoBtn->add_listener([this] {
      hasConsent = false;
      UpdateConsentUI(false);
    });
}

void PrivacySettings::Initialize(std::function<void(bool)> exitBtn) {
  // The choice is read when the button is pressed, not when it is wired, so the callback gets the
  // latest one.
  if (ExitBtn) ExitBtn->add_listener([this, exitBtn = std::move(exitBtn)] { exitBtn(hasConsent); });
}

void PrivacySettings::TogglePanel(bool isActive, bool consent) {
  // Opening and closing both reset the choice, so one abandoned with the back key does not show up
  // next time.
  hasConsent = consent;
  UpdateConsentUI(consent);
  if (Panel) Panel->set_active(isActive);
}

void PrivacySettings::UpdateConsentUI(bool consent) {
  if (YesCheck) YesCheck->set_active(consent);
  if (NoCheck) NoCheck->set_active(!consent);
}

void WithdrawConsent::Initialize(std::function<void()> yesBtn, std::function<void()> noBtn) {
  if (YesBtn) YesBtn->add_listener(std::move(yesBtn));
  if (NoBtn) NoBtn->add_listener(std::move(noBtn));
}

void WithdrawConsent::TogglePanel(bool isActive) {
  if (Panel) Panel->set_active(isActive);
}

void PrivacyPolicy::Initialize(std::function<void()> closeBtn) {
  if (Close) Close->add_listener(std::move(closeBtn));
}

// The lines Policy, blank, Data, Some words, blank, Bye give the title Policy, a section headed
// Data with the paragraph Some words, and a section with no heading whose paragraph is Bye.
std::string PrivacyPolicy::Split(std::string_view text, std::vector<Section>& sections) {
  sections.clear();
  std::vector<std::string> lines = eng::split_lines(text);
  // A byte-order mark, as some editors put in front of UTF-8 text.
  if (!lines.empty() && lines[0].starts_with("\xEF\xBB\xBF")) lines[0].erase(0, 3);
  std::string title;
  std::vector<std::string> block;
  auto end_block = [&] {
    // Leading blank lines, or several in a row, make no empty sections.
    if (block.empty()) return;
    if (title.empty()) {
      // The first line is the title; the rest of its block, if any, a paragraph.
      title = block.front();
      block.erase(block.begin());
      // Lines left under the title need a section of their own, since the step below adds them to
      // the last one.
      if (!block.empty()) sections.push_back({{}, {}});
    } else {
      sections.push_back({block.size() > 1 ? block.front() : std::string(), {}});
      if (block.size() > 1) block.erase(block.begin());
    }
    if (!block.empty()) {
      std::string& p = sections.back().paragraph;
      for (const std::string& l : block) p += (p.empty() ? "" : "\n") + l;
    }
    block.clear();
  };
  for (const std::string& line : lines) {
    if (line.find_first_not_of(" \t") == std::string::npos)
      end_block();
    else
      block.push_back(line);
  }
  // The last block may have no blank line after it, so it is ended here.
  end_block();
  return title;
}

std::vector<eng::LinkText*> PrivacyPolicy::Paragraphs() const {
  std::vector<eng::LinkText*> out;
  for (size_t i = 0; i < shown_; ++i)
    if (!paragraphs_[i]->text.empty()) out.push_back(paragraphs_[i]);
  return out;
}

void PrivacyPolicy::Fill() {
  std::vector<Section> sections;
  const std::string title = Split(PolicyText, sections);
  // A text without a title, such as a missing one, leaves the title label as it was.
  if (Title && !title.empty()) Title->text = title;
  eng::Object* column = Scroll ? Scroll->content : nullptr;
  if (!column) return;
  // One heading and one paragraph per section, made as the longest text needs them.
  while (headings_.size() < sections.size()) {
    const std::string n = std::to_string(headings_.size());
    eng::Object& h = column->add_child("Heading" + n);
    auto& heading = h.add<eng::Label>();
    heading.bold = true;
    heading.align = eng::Label::Align::Left;
    // The column grows with its texts, so they keep their size.
    heading.shrink_to_fit = false;
    headings_.push_back(&heading);
    eng::Object& p = column->add_child("Paragraph" + n);
    auto& paragraph = p.add<eng::LinkText>();
    paragraph.align = eng::Label::Align::Left;
    paragraph.shrink_to_fit = false;
    p.add<TMPHyperlink>();
    paragraphs_.push_back(&paragraph);
  }
  // Labels are kept for later texts and never removed: after five sections, a text of three
  // empties and hides the last two pairs. Layout goes by this count, so it is set first.
  shown_ = sections.size();
  for (size_t i = 0; i < headings_.size(); ++i) {
    const bool used = i < shown_;
    headings_[i]->text = used ? sections[i].heading : "";
    paragraphs_[i]->text = used ? sections[i].paragraph : "";
    headings_[i]->object().set_active(used && !headings_[i]->text.empty());
    paragraphs_[i]->object().set_active(used && !paragraphs_[i]->text.empty());
  }
  Layout();
  Scroll->stop_movement();
  Scroll->set_vertical_normalized_position(1);  // from the top
}

namespace {

// The height a text takes: as laid out on the screen, else (no text rasterizer) as a line
// of about two letters to the font size would wrap.
float height_of(const eng::Label& l, const std::string& shown, float width) {
  if (const float h = l.text_height(); h > 0) return h;
  float lines = 0;
  // At width 480 and font size 24 a line holds 40 bytes, so 90 bytes take 3 lines and a height of
  // 90. The lower bound of 1 keeps a tiny width from dividing by zero.
  const float per_line = std::max(1.f, width / (l.font_size * 0.5f));
  size_t start = 0;
  // The comparison includes the end, so an empty text, or the part after a final line break, still
  // counts as one line.
  while (start <= shown.size()) {
    const size_t end = std::min(shown.find('\n', start), shown.size());
    lines += std::max(1.f, std::ceil(static_cast<float>(end - start) / per_line));
    start = end + 1;
  }
  return lines * l.font_size * 1.25f;
}

}  // namespace

void PrivacyPolicy::Layout() {
  eng::Object* column = Scroll ? Scroll->content : nullptr;
  eng::Object* port = Scroll ? Scroll->viewport : nullptr;
  if (!column || !port) return;
  // Noted only once there is a column to lay out; every_frame compares it with the current size.
  laid_out_ = engine().screen_size();
  const float width = port->local_rect().w;
  constexpr float kBetweenSections = 30, kUnderHeading = 8;
  float y = 0;
  auto place = [&](eng::Label& l, const std::string& shown, int size, eng::Color color) {
    l.font_size = size;
    l.color = color;
    auto& r = l.object().rect();
    r.anchor_min = r.anchor_max = r.pivot = {0.5f, 1};
    // The width has to be in place before the text is measured, as it decides the wrapping. The
    // height of 10 lasts only until the measured one replaces it.
    r.size_delta = {width, 10};
    l.object().set_local_position({0, -y, 0});
    const float h = height_of(l, shown, width);
    r.size_delta = {width, h};
    y += h;
  };
  for (size_t i = 0; i < shown_; ++i) {
    // The gap goes between sections, not above the first. Two sections with headings 40 high and
    // paragraphs 100 high come to 148 + 30 + 148 = 326.
    if (i) y += kBetweenSections;
    if (!headings_[i]->text.empty()) {
      place(*headings_[i], headings_[i]->text, HeadingSize, HeadingColor);
      if (!paragraphs_[i]->text.empty()) y += kUnderHeading;
    }
    if (!paragraphs_[i]->text.empty())
      place(*paragraphs_[i], paragraphs_[i]->plain_text(), ParagraphSize, ParagraphColor);
  }
  // The column takes the full stacked height, which gives the scroll view its range; with no
  // sections it is 0.
  column->rect().size_delta = {width, y};
}

void PrivacyPolicy::every_frame() {
  // A window of another size shows the text at another size, which wraps otherwise.
  if (Panel && Panel->active_self() && engine().screen_size() != laid_out_) Layout();
}

void PrivacyPolicy::TogglePanel(bool isActive) {
  if (Panel) Panel->set_active(isActive);
  if (!isActive) return;
  // Loaded afresh at each opening, so a change of age or language since the last one is picked up.
  PolicyText = PolicyTextForAge(engine());
  Fill();
}

}  // namespace PopUps
}  // namespace game
