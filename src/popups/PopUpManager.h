#pragma once
#include <cstdint>
#include <vector>

#include "core/BackKeyRules.h"
#include "platform/Component.h"

namespace eng {
class Object;
}

namespace game {

namespace PopUps {
class Settings;
class PrivacySettings;
class WithdrawConsent;
class PrivacyPolicy;
}  // namespace PopUps

// One pop-up at a time over every scene, on a dark backdrop, with the banner hidden while it
// is up. Moves between pop-ups go through a close and an open; closing the privacy policy
// returns to the pop-up it was opened from (queuePopUps, used as a stack). The stack holds
// only pop-ups that are still on the way back: a close that opens nothing empties it.
class PopUpManager : public eng::Component {
 public:
  enum class PopUp : std::int32_t {
    None = 0,
    Settings = 1,
    PrivacySettings = 2,
    WithdrawConsent = 3,
    PrivacyPolicy = 5,
    Permission = 6,
  };

  static inline PopUpManager* instance = nullptr;
  std::vector<PopUp> queuePopUps;
  eng::Object* BlackAlphaScreen = nullptr;
  PopUp CurrentActivePopUp = PopUp::None;
  // Each may be absent: its pop-up then opens as the backdrop alone. The gallery's permission
  // notice belongs to the album, which has none yet.
  PopUps::Settings* Settings = nullptr;
  PopUps::PrivacySettings* PrivacySettings = nullptr;
  PopUps::WithdrawConsent* WithdrawConsent = nullptr;
  PopUps::PrivacyPolicy* PrivacyPolicy = nullptr;

  void ActivatePanel(PopUp panel);
  // Closes the open pop-up and forgets the way back: nothing stays open.
  void ClosePanel(bool showBanner);
  void ClosePanel(PopUp panel, bool showBanner);
  void initializePanels();
  // Nothing opens by itself when the game starts.
  void ActivateFirstTimeEnterPopUps() {}

  void created() override;
  void first_frame() override { initializePanels(); }
  const char* type_name() const override { return "PopUpManager"; }

 private:
  bool Consent() const;
  BackKeyRules::Rule back_key_;
};

}  // namespace game
