#pragma once
#include <cstdint>
#include <functional>
#include <map>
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
  // What a click on each shared button does, by its name. The bar's own (more apps, rate,
  // done, reset) are there from its creation; the folders that own the others (the pop-ups'
  // settings and privacy, the snapshot) add theirs with the manager group.
  std::map<std::string, std::function<void()>> Handlers;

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
