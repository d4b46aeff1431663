#include "popups/AskLocationScript.h"

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Toggle.h"

namespace game {

void AskLocationScript::created() {
  if (!instance) publish(instance);
  if (EU)
    EU->add_listener([this](bool on) {
      if (Confirm) Confirm->set_interactable(true);
      if (NonEU) NonEU->set_is_on(!on);
      EU->set_interactable(false);
      if (NonEU) NonEU->set_interactable(true);
    });
  if (NonEU)
    NonEU->add_listener([this](bool on) {
      if (Confirm) Confirm->set_interactable(true);
      if (EU) EU->set_is_on(!on);
      NonEU->set_interactable(false);
      if (EU) EU->set_interactable(true);
    });
  if (Confirm)
    Confirm->add_listener([this] {
      if ((EU && EU->is_on()) || (NonEU && NonEU->is_on())) ToggleAskLocation(false);
    });
  // The question keeps the player until it is answered: the back key neither closes it nor
  // leaves the game under it, whoever opened it.
  back_key_ = BackKeyRules::Rule(BackKeyRules::Rank::AskLocation, [this] { return BG && BG->active_in_hierarchy(); });
}

void AskLocationScript::ToggleAskLocation(bool on) {
  if (!instance) return;
  // The panel is looked up by object name, and only its BG is switched.
  eng::Object* panel = instance->engine().find("AskLocationPanel");
  auto* script = panel ? panel->get<AskLocationScript>() : nullptr;
  if (script && script->BG) script->BG->set_active(on);
}

}  // namespace game
