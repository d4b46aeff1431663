#include "ring/RingSecondaryControler.h"

#include "core/AudioManager.h"
#include "core/ParticleManager.h"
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
  Mark(!ring ? 0 : m == 1 ? ring->RingShapeLS : m == 2 ? ring->RingColorLS : m == 3 ? ring->RingStoneBigLS : 0);
}

eng::Object* RingSecondaryControler::ItemButton(int position) const { return ButtonIn(SecondaryButtons, position); }

void RingSecondaryControler::LoadSecondaryButtons() {
  const int m = RingManager::MainIndex;
  MarkOpenCategory();
  if (auto* nav = SecondaryButtonsNavigation::instance) nav->canMove = false;
  if (content) {
    if (SecondaryButtonsScrollRect && SecondaryButtonsScrollRect->content == content) {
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
    const size_t at = static_cast<size_t>(m - 1) * 8 + i;
    d->UpdateSprite(at < RingData->SecondaryButtons.size()
                        ? engine().resources().load_sprite(RingData->SecondaryButtons[at])
                        : nullptr);
  }
}

bool RingSecondaryControler::Presses(int) {
  const int m = RingManager::MainIndex;
  return RingManager::instance && m >= 1 && m <= 3;
}

void RingSecondaryControler::PutOn(int k) {
  auto& ring = *RingManager::instance;
  const int m = RingManager::MainIndex;
  ParticleManager::SpawnAtPosition({0, -0.3f, -2.8f}, 0.5f);
  if (m == 1 || m == 2) {
    (m == 1 ? ring.RingShapeLS : ring.RingColorLS) = k;
    ring.ShowBand(ring.RingColorLS + 9 * ring.RingShapeLS);
  } else {
    ring.RingStoneBigLS = k;
    ring.ShowBigStone(k);
  }
  if (AudioManager::instance) AudioManager::instance->PlayClip("particule");
  ring.VerifyForReset();
}

// Taken off without a sound: the default shape, colour or no big stone.
void RingSecondaryControler::TakeOff(int) {
  auto& ring = *RingManager::instance;
  const int m = RingManager::MainIndex;
  if (m == 1) {
    ring.RingShapeLS = 0;
    ring.ShowBand(ring.RingColorLS);
  } else if (m == 2) {
    ring.RingColorLS = 0;
    ring.ShowBand(9 * ring.RingShapeLS);
  } else {
    ring.RingStoneBigLS = 0;
    ring.ShowBigStone(0);
  }
  ring.VerifyForReset();
}

}  // namespace game
