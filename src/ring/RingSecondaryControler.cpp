/*
 * Fills the item panel for the category held in RingManager::MainIndex and marks the item the ring
 * has at present. The choice itself is kept in RingManager::SecondaryIndex, which the base panel
 * reaches through Marked and SetMarked. The category must therefore be set before the buttons are
 * loaded.
 */
#include "ring/RingSecondaryControler.h"

#include "core/SecondaryButtonsNavigation.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Resources.h"
#include "platform/ScrollView.h"
#include "ring/RingManager.h"
#include "ring/RingSecondaryDelegate.h"

namespace game {

int RingSecondaryControler::Marked() const { return RingManager::SecondaryIndex; }

void RingSecondaryControler::SetMarked(int k) { RingManager::SecondaryIndex = k; }

void RingSecondaryControler::MarkOpenCategory() {
  auto* ring = RingManager::instance;
  const int m = RingManager::MainIndex;
  // Small stones, category 4, mark nothing: a ring can hold several of them, so there is no single
  // chosen item.
  Mark(!ring ? 0 : m == 1 ? ring->RingShapeLS : m == 2 ? ring->RingColorLS : m == 3 ? ring->RingStoneBigLS : 0);
}

eng::Object* RingSecondaryControler::ItemButton(int position) const { return ButtonIn(SecondaryButtons, position); }

void RingSecondaryControler::LoadSecondaryButtons() {
  const int m = RingManager::MainIndex;
  MarkOpenCategory();
  if (auto* nav = SecondaryButtonsNavigation::instance) nav->canMove = false;
  if (content) {
    if (SecondaryButtonsScrollRect && SecondaryButtonsScrollRect->content == content) {
      // Scrolling is stopped before the jump to the start, so that leftover movement does not
      // carry the new items away.
      SecondaryButtonsScrollRect->stop_movement();
      SecondaryButtonsScrollRect->set_content_position({0, 0, 0});
    } else {
      content->set_local_position({0, 0, 0});
    }
  }
  if (!RingData || m < 1) return;
  for (size_t i = 0; i < SecondaryButtons.size(); ++i) {
    auto* d = SecondaryButtons[i] ? SecondaryButtons[i]->object().get<RingSecondaryDelegate>() : nullptr;
    if (!d) continue;
    // The pictures lie in runs of eight per category: the third button (i = 2) of category 3 takes
    // entry 2 * 8 + 2 = 18. A button past the end of the list gets a null sprite.
    const size_t at = static_cast<size_t>(m - 1) * 8 + i;
    d->UpdateSprite(at < RingData->SecondaryButtons.size()
                        ? engine().resources().load_sprite(RingData->SecondaryButtons[at])
                        : nullptr);
  }
}

}  // namespace game
