#pragma once
#include <string>
#include <vector>

#include "core/PlayerAge.h"
#include "platform/Component.h"

namespace eng {
class Dropdown;
class Label;
class Object;
}  // namespace eng

namespace game {

// The age gate on the hub: asks for the birth date once, keeps the age under the preference
// "Age" (-1 when the player declined) and marks an underage player. Ads start only once the
// age is known. Until then the player counts as underage, so no request is ever made as for
// an adult before the player has answered.
class AgeData : public eng::Component {
 public:
  eng::Object* agePanel = nullptr;
  eng::Dropdown* yearDropdown = nullptr;
  eng::Dropdown* monthDropdown = nullptr;
  eng::Dropdown* dayDropdown = nullptr;
  eng::Object* incorrectPanel = nullptr;
  eng::Label* incorrectText = nullptr;
  int ageCutoff = 13;
  std::string buttonSFX = "Sounds/categorii";

  static inline bool IsActive = false;
  // Kept in core, where what depends on the age reads it.
  static inline int& Age = PlayerAge::Age;
  static inline bool& IsUnderage = PlayerAge::IsUnderage;
  static constexpr const char* ageKey = "Age";

  // True when the question must be asked.
  bool Load();
  void GenerateDayDropDown(int value);
  void OnPressOk();
  void OnPressCancel();
  std::string GenerateIncorrectMessage() const;
  void RemovePanel();
  void PlayButtonSFX();
  // The message's way back to the question, with the choices kept.
  void BackToPanel();

  // Whole years from a birth date (midnight) to a moment; on the birthday the new age counts.
  static int AgeOn(int year, int month, int day, int now_year, int now_month, int now_day);

  void first_frame() override;
  void destroyed() override;
  const char* type_name() const override { return "AgeData"; }

 private:
  void PrepareLists();
  // The month list's names, January first.
  std::vector<std::string> MonthNames() const;
  int ChosenYear() const;
  int ChosenMonth() const;
  int ChosenDay() const;
  void SetUnderageAndConsent();
  eng::Routine ButtonSound(std::string clip);
  int year_token_ = 0, month_token_ = 0;
};

}  // namespace game
