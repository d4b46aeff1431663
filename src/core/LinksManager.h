#pragma once
#include <string>

#include "platform/Component.h"

namespace game {

// The game's outside addresses and ad unit identifiers, one record for the whole run.
class LinksManager : public eng::Component {
 public:
  static inline LinksManager* instance = nullptr;
  std::string GameUrl;
  std::string MoreAppsUrl = "market://dev?id=WeddingMakeoverStudio";
  std::string InterstitialId = "wedding-interstitial";
  std::string BannerId = "wedding-banner";
  bool isTesting = true;  // the game has no production ad units: the network's test units serve

  void created() override;
  const char* type_name() const override { return "LinksManager"; }
};

}  // namespace game
