#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace game {

// Wires the shared buttons (settings, more apps, rate, done, snapshot, reset, privacy, and
// the hub's play) of every scene as it loads; its ExitScene is the way out of an activity.
class UniversalButtonManager : public eng::Component {
 public:
  struct ButtonAppearances {
    std::string Name;
    std::vector<std::int32_t> Appearance;  // build indices; empty: every scene
  };

  static inline UniversalButtonManager* instance = nullptr;
  std::vector<ButtonAppearances> ButtonsAppearance;

  static void ExitScene();
  void DelegateBtn(const std::string& btnName);
  void GetGameObjects();
  void OnLevelFinishedLoading(int index);

  void created() override;
  void enabled_changed(bool on) override;
  const char* type_name() const override { return "UniversalButtonManager"; }

 private:
  int token_ = 0;
};

}  // namespace game
