#pragma once
#include "platform/Component.h"

namespace game {

// Runs every scene change: the classic transition covers the screen, 1.5 s pass, the
// interstitial shows when the player leaves the hub for an activity after enough counted
// actions, the next scene loads in the background and comes in once the load holds at 0.9.
class LoadSceneManager : public eng::Component {
 public:
  static inline LoadSceneManager* instance = nullptr;

  void LoadScene(int buildIndex, bool async);

  void created() override { publish(instance); }
  const char* type_name() const override { return "LoadSceneManager"; }

 private:
  eng::Routine Loading(int buildIndex, bool leaving_activity);
};

}  // namespace game
