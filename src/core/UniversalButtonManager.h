#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace game {

// Wires the shared buttons (more apps, rate, done, reset, and the hub's play) of every scene as
// it loads; its ExitScene is the way out of an activity. The buttons that open a pop-up or the
// snapshot frame (settings, privacy, snapshot) are wired by their scenes' builders, which know
// what they open.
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
