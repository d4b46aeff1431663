/*
 * Connects clickable text to the shared link opener as soon as the component is created, and
 * refreshes the policy text for the player's age at each switch-on; a missing text field makes
 * either a no-op.
 */
#include "popups/TMPHyperlink.h"

#include "core/LinksManager.h"
#include "platform/Engine.h"
#include "platform/LinkText.h"
#include "platform/Object.h"
#include "popups/PopUps.h"

namespace game {

void TMPHyperlink::created() {
  text = object().get<eng::LinkText>();
  if (text) text->on_link = [this](const std::string& id) { OpenLink(id); };
}

void TMPHyperlink::OpenLink(const std::string& id) { LinksManager::OpenLink(engine(), id); }

void PrivacyPolicyAge::enabled_changed(bool on) {
  if (on && policyText) policyText->text = PolicyTextForAge(engine());
}

}  // namespace game
