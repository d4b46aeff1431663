/*
 * Runs one ring item button in two modes, picked by RingManager::MainIndex. In categories 1 to 3 a
 * tap reaches Delegate, which asks the item list whether the press put the item on or took it off,
 * stores the choice in the ring and redraws it. In category 4 pointer_down arms Dragged,
 * every_frame moves the shared preview DummyPiatra with the pointer, and Release turns it into a
 * stone; put_back abandons the drag. The step that pointer_down opens with BeginStoneStep is
 * closed by EndStoneStep in Release.
 */
#include "ring/RingSecondaryDelegate.h"

#include "core/AudioManager.h"
#include "core/ParticleManager.h"
#include "core/TutorialManager.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Object.h"
#include "platform/Resources.h"
#include "platform/ScrollView.h"
#include "ring/OptiuniPietreController.h"
#include "ring/RingManager.h"
#include "ring/RingSecondaryControler.h"
#include "ring/SmallStoneScript.h"

namespace game {

namespace {

void Play(const char* clip) {
  if (AudioManager::instance) AudioManager::instance->PlayClip(clip);
}

// While the first-visit lesson runs no stone is dragged.
bool TutorialRunning() { return TutorialManager::isTutorialOn; }

}  // namespace

void RingSecondaryDelegate::created() {
  // An image assigned before this point is kept; the object's own one is only the fallback.
  if (!ButtonImage) ButtonImage = object().get<eng::Image>();
  if (auto* b = object().get<eng::Button>()) b->add_listener([this] { Delegate(); });
}

void RingSecondaryDelegate::UpdateSprite(std::shared_ptr<eng::Sprite> buttonSprite) {
  if (ButtonImage) ButtonImage->sprite = std::move(buttonSprite);
}

void RingSecondaryDelegate::Delegate() {
  auto* ring = RingManager::instance;
  auto* items = RingSecondaryControler::instance;
  const int m = RingManager::MainIndex;
  const int k = ButtonIndex;
  // Category 4 works by dragging, so a tap on its buttons must not go on to Press and change the
  // selection.
  if (!ring || !items || m == 4 || m < 1) return;
  const auto pressed = items->Press(k);
  if (pressed == ChoicePanel::Pressed::TakenOff) {
    if (m == 1) {
      ring->RingShapeLS = 0;
      ring->ShowBand(ring->RingColorLS);
    } else if (m == 2) {
      ring->RingColorLS = 0;
      // The band number is colour + 9 * shape. With shape 2 and colour 3 it is 21; taking the
      // colour off leaves 18, and taking the shape off instead leaves 3.
      ring->ShowBand(9 * ring->RingShapeLS);
    } else if (m == 3) {
      ring->RingStoneBigLS = 0;
      ring->ShowBigStone(0);
    }
    ring->VerifyForReset();
    return;
  }
  ParticleManager::SpawnAtPosition({0, -0.3f, -2.8f}, 0.5f);
  if (m == 1 || m == 2) {
    (m == 1 ? ring->RingShapeLS : ring->RingColorLS) = k;
    // Only the half that was tapped has changed, so the other choice stays visible in the combined
    // number.
    ring->ShowBand(ring->RingColorLS + 9 * ring->RingShapeLS);
  } else if (m == 3) {
    ring->RingStoneBigLS = k;
    ring->ShowBigStone(k);
  }
  Play("particule");
  ring->VerifyForReset();
}

// A small stone is pulled out of its button; the other lists' buttons are only tapped.
unsigned RingSecondaryDelegate::pointer_events() const {
  // Dragged keeps the carry flag up until the drag ends, even if MainIndex changes in the
  // meantime.
  return eng::kPointerDown | (RingManager::MainIndex == 4 || Dragged ? eng::kPointerCarry : 0u);
}

void RingSecondaryDelegate::put_back(eng::PointerEvent&) {
  auto* items = RingSecondaryControler::instance;
  if (!Dragged || !items || !items->DummyPiatra) return;
  items->DummyPiatra->object().set_active(false);
  if (items->SecondaryButtonsScrollRect) items->SecondaryButtonsScrollRect->set_enabled(true);
  Dragged = false;
}

void RingSecondaryDelegate::pointer_down(eng::PointerEvent&) {
  auto* ring = RingManager::instance;
  auto* items = RingSecondaryControler::instance;
  // All these checks come before Dragged is set, so a refused press leaves no preview, no open
  // step and no locked list.
  if (RingManager::MainIndex != 4 || TutorialRunning() || !ring || !items || !items->DummyPiatra) return;
  items->DummyPiatra->sprite = ring->SmallStoneSprite(ButtonIndex);
  Dragged = true;
  // From here to the drop, one step: the options it closes come back with it.
  ring->BeginStoneStep();
  // The list holds still while a stone is pulled out of it.
  if (items->SecondaryButtonsScrollRect) items->SecondaryButtonsScrollRect->set_enabled(false);
  if (OptiuniPietreController::instance) OptiuniPietreController::instance->StopPanel();
}

void RingSecondaryDelegate::every_frame() {
  if (!Dragged) return;
  auto* items = RingSecondaryControler::instance;
  // Without a preview there is nothing left to move or drop, so the drag just ends.
  if (!items || !items->DummyPiatra) {
    Dragged = false;
    return;
  }
  eng::Object& dummy = items->DummyPiatra->object();
  if (engine().pointer_held()) {
    // The preview is first shown here and not on the press, in the same frame that places it under
    // the pointer.
    dummy.set_active(true);
    dummy.set_position(PointerInWorld(engine()));
    return;
  }
  Release();
}

// Relies on every_frame having just checked items and DummyPiatra, and does not test them again.
// The list is unlocked before the ring is looked at, so it scrolls again even without a ring.
void RingSecondaryDelegate::Release() {
  auto* ring = RingManager::instance;
  auto* items = RingSecondaryControler::instance;
  eng::Object& dummy = items->DummyPiatra->object();
  dummy.set_active(false);
  if (items->SecondaryButtonsScrollRect) items->SecondaryButtonsScrollRect->set_enabled(true);
  if (ring) {
    // The preview lies in the stone layer: its local position is a place on the band.
    const eng::Vec3 at = dummy.local_position();
    // The z component carries the stone's kind, not a depth. When no stone comes back, the sound,
    // burst and options panel are skipped, but the step is still closed below.
    if (eng::Object* stone = ring->AddSmallStone({at.x, at.y, static_cast<float>(ButtonIndex)})) {
      Play("particule");
      // The burst needs the world position, while the stone was stored with the local one.
      const eng::Vec3 w = dummy.position();
      ParticleManager::SpawnAtPosition({w.x, w.y, -2.8f}, 0.25f);
      if (OptiuniPietreController::instance)
        OptiuniPietreController::instance->InitializePanel(items->DummyPiatra->sprite, stone->get<eng::Image>());
    }
    ring->VerifyForReset();
    ring->EndStoneStep();
  }
  Dragged = false;
}

}  // namespace game
