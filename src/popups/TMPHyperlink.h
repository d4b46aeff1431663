#pragma once
#include <string>

#include "platform/Component.h"

namespace eng {
class LinkText;
}

namespace game {

// Opens the link the player clicks in a text, through the device's link opener, which opens
// only web and store links and refuses the rest with a log line.
class TMPHyperlink : public eng::Component {
 public:
  eng::LinkText* text = nullptr;

  void OpenLink(const std::string& id);
  void created() override;
  const char* type_name() const override { return "TMPHyperlink"; }
};

// Fills its text with the privacy policy for the player's age whenever it is switched on.
class PrivacyPolicyAge : public eng::Component {
 public:
  eng::LinkText* policyText = nullptr;

  void enabled_changed(bool on) override;
  const char* type_name() const override { return "PrivacyPolicyAge"; }
};

}  // namespace game
