#pragma once
#include <set>
#include <string>

#include "core/Failures.h"
#include "platform/Component.h"

namespace eng {
class Label;
class Object;
}  // namespace eng

namespace game {

// Tells the player for a few seconds that something she did could not be done, in a ribbon
// over everything that takes no taps and that the back key passes by: the game goes on under
// it. Each kind of failure is told once per scene visit; the log has every one.
class FailureNotice : public eng::Component {
 public:
  static inline FailureNotice* instance = nullptr;
  static constexpr double ShowSeconds = 4;

  eng::Object* Panel = nullptr;
  eng::Label* NoticeText = nullptr;

  static const char* TextOf(Failure failure);
  void Show(Failure failure);
  bool IsShown() const;

  void created() override;
  void enabled_changed(bool on) override;
  void every_frame() override;
  const char* type_name() const override { return "FailureNotice"; }

 private:
  std::set<Failure> told_;  // in this scene visit
  double hide_at_ = 0;
  int listening_ = 0;
  int scene_loaded_ = 0;
};

}  // namespace game
