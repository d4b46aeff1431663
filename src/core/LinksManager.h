#pragma once
#include <string>

#include "platform/Component.h"

namespace eng {
class Engine;
}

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

  // Every outside link of the game opens here, through the device's opener. A link that does
  // not open (refused, no opener, no app store on this computer) raises Failure::Link after
  // the opener's log line; true when it opened.
  static bool OpenLink(eng::Engine& engine, const std::string& url);

  void created() override;
  const char* type_name() const override { return "LinksManager"; }
};

}  // namespace game
