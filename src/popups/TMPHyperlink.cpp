/*
 * Passes clicked link ids to the app's link opener and fills a policy text when its component is
 * enabled.
 */
#include "popups/TMPHyperlink.h"

#include "platform/Engine.h"
#include "platform/LinkText.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Services.h"
#include "popups/PopUps.h"

namespace game {

void TMPHyperlink::created() {
  text = object().get<eng::LinkText>();
  if (text) text->on_link = [this](const std::string& id) { OpenLink(id); };
}

void TMPHyperlink::OpenLink(const std::string& id) {
  // The opener may be unset, in which case the click only leaves a warning.
  if (!engine().app().open_url) {
    engine().log().warning("There is no link opener; not opening " + id);
    return;
  }
  engine().app().open_url(id);
}

void PrivacyPolicyAge::enabled_changed(bool on) {
  if (on && policyText) policyText->text = PolicyTextForAge(engine());
}

}  // namespace game
