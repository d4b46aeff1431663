#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace eng {
class Button;
class Label;
class LinkText;
class Object;
class ScrollView;
class Slider;
}  // namespace eng

// The pop-up manager's panels. They only show and hide and keep what is on the screen; the
// manager wires their buttons once and writes what they change.
namespace game::PopUps {

// The settings: the two volume sliders and the ways to the privacy pop-ups.
class Settings : public eng::Component {
 public:
  static inline bool IsActive = false;
  eng::Object* Panel = nullptr;
  eng::Button* CloseBtn = nullptr;
  eng::Button* PrivacyPolicyBtn = nullptr;
  eng::Button* PrivacySettingsBtn = nullptr;
  eng::Button* WithdrawConsentBtn = nullptr;
  eng::Slider* EffectsSlider = nullptr;
  eng::Slider* MusicSlider = nullptr;

  // The sliders start at the given values before their actions are attached.
  void Initialize(std::function<void()> privacyPolicyBtn, std::function<void(float)> effectsSlider,
                  std::function<void(float)> musicSlider, std::function<void()> closeBtn,
                  std::function<void()> privacySettingsBtn, std::function<void()> withdrawConsentBtn,
                  float effectsSliderValue, float musicSliderValue);
  void TogglePanel(bool isActive);
  const char* type_name() const override { return "PopUps.Settings"; }
};

// The consent question: yes or no with a check mark, stored only through the exit button.
class PrivacySettings : public eng::Component {
 public:
  eng::Object* Panel = nullptr;
  eng::Button* ExitBtn = nullptr;
  eng::Button* YesBtn = nullptr;
  eng::Button* NoBtn = nullptr;
  eng::Object* YesCheck = nullptr;
  eng::Object* NoCheck = nullptr;
  bool hasConsent = true;  // the choice on the panel, not yet stored

  void Initialize(std::function<void(bool)> exitBtn);
  void TogglePanel(bool isActive, bool consent);
  void UpdateConsentUI(bool consent);
  void created() override;
  const char* type_name() const override { return "PopUps.PrivacySettings"; }
};

class WithdrawConsent : public eng::Component {
 public:
  eng::Object* Panel = nullptr;
  eng::Button* YesBtn = nullptr;
  eng::Button* NoBtn = nullptr;

  void Initialize(std::function<void()> yesBtn, std::function<void()> noBtn);
  void TogglePanel(bool isActive);
  const char* type_name() const override { return "PopUps.WithdrawConsent"; }
};

// The privacy policy, the underage or the overage text by the player's age. The text's first
// line is the panel's title; each of its blocks (blank lines between them) of more than one
// line is a heading over its paragraph, a block of one line a paragraph alone. The sections
// stand one under the other in a column that scrolls, the headings bold in their own colour,
// sized to be read in the smallest window.
class PrivacyPolicy : public eng::Component {
 public:
  struct Section {
    std::string heading;  // empty: a paragraph alone
    std::string paragraph;
  };

  eng::Object* Panel = nullptr;
  eng::Button* Close = nullptr;
  eng::Label* Title = nullptr;
  eng::ScrollView* Scroll = nullptr;  // the column is its content
  int HeadingSize = 30, ParagraphSize = 24;
  eng::Color HeadingColor{0.62f, 0.22f, 0.36f, 1};
  eng::Color ParagraphColor{0.45f, 0.2f, 0.35f, 1};
  std::string PolicyText;  // the text shown, as loaded

  void Initialize(std::function<void()> closeBtn);
  void TogglePanel(bool isActive);
  // The paragraphs shown now, in order (their links open through the game's links).
  std::vector<eng::LinkText*> Paragraphs() const;

  // A policy text's title and sections; lines may end in any of the line endings.
  static std::string Split(std::string_view text, std::vector<Section>& sections);

  void every_frame() override;
  const char* type_name() const override { return "PopUps.PrivacyPolicy"; }

 private:
  void Fill();
  void Layout();
  std::vector<eng::Label*> headings_;
  std::vector<eng::LinkText*> paragraphs_;
  size_t shown_ = 0;      // sections in use
  eng::Vec2 laid_out_{};  // the screen the column was laid out for
};

}  // namespace game::PopUps

namespace eng {
class Engine;
}

namespace game {
// The policy text for the player's age ("Privacy Policy/Underage" or ".../Overage"), with the
// log line that tells which; empty (and a log line naming it) when the text is missing.
std::string PolicyTextForAge(eng::Engine& engine);
}  // namespace game
