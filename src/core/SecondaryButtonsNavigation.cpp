/*
 * An arrow press computes a target in the content's local units and starts a slide; every_frame
 * moves the content towards it, and after_every_frame sets which arrows can be pressed. canMove is
 * the shared state: Start sets it, arrival clears it, and presses in between are dropped.
 * Horizontal lists run from 0 towards negative x, vertical ones from 0 towards positive y, hence
 * the mirrored signs.
 */
#include "core/SecondaryButtonsNavigation.h"

#include <cmath>

#include "core/AudioManager.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/ScrollView.h"

namespace game {

void SecondaryButtonsNavigation::created() {
  if (!instance) publish(instance);
  if (!content && Scroll) content = Scroll->content;
  if (UpOrLeft) UpOrLeft->add_listener([this] { PageUpOrLeft(); });
  if (DownOrRight) DownOrRight->add_listener([this] { PageDownOrRight(); });
}

bool SecondaryButtonsNavigation::Ignored() const {
  // A disabled navigation (the tutorial's, while it runs) pages nothing.
  return !content || canMove || !active_and_enabled() || (CanPage && !CanPage());
}

float SecondaryButtonsNavigation::Position() const {
  const eng::Vec3 p = content->local_position();
  return Horizontal() ? p.x : p.y;
}

void SecondaryButtonsNavigation::MoveTo(float at) {
  eng::Vec3 p = content->local_position();
  (Horizontal() ? p.x : p.y) = at;
  if (Scroll && Scroll->content == content)
    Scroll->set_content_position(p);
  else
    content->set_local_position(p);
}

void SecondaryButtonsNavigation::Start(Directions d) {
  // Stopped first, so that leftover scrolling does not work against the slide.
  if (Scroll) Scroll->stop_movement();
  Direction = d;
  // The sound never stops the page turn.
  if (AudioManager::instance) AudioManager::instance->PlayClip("slide");
  canMove = true;
}

void SecondaryButtonsNavigation::PageUpOrLeft() {
  if (Ignored()) return;
  const float at = Position();
  if (Horizontal()) {
    FinalPos = at + AmountToMove;
    // A target past the start or less than 150 short of it becomes the start itself, so no sliver
    // of a page remains: from -500 with a page of 400 the target is -100, which becomes 0.
    if (FinalPos > -150) FinalPos = 0;
  } else {
    FinalPos = at - AmountToMove;
    if (FinalPos < 150) FinalPos = 0;
  }
  Start(Directions::UpOrLeft);
}

void SecondaryButtonsNavigation::PageDownOrRight() {
  if (Ignored()) return;
  const eng::Vec2 view = Scroll ? Scroll->object().rect_size() : eng::Vec2{};
  const eng::Vec2 size = content->rect_size();
  const float at = Position();
  if (Horizontal()) {
    // The far end is negative: a view of 600 and content of 1500 give -900 with no ViewportError,
    // and targets below -750 snap to it.
    TopMostValue = view.x - size.x + ViewportError;
    // A list pulled past its start has that excess taken off, so the page counts from 0: at 30
    // with a page of 400, 30 - 400 - 30 = -400.
    FinalPos = at - AmountToMove - (at > 0 ? std::abs(at) : 0);
    if (FinalPos < TopMostValue + 150) FinalPos = TopMostValue;
  } else {
    TopMostValue = size.y - view.y + ViewportError;
    FinalPos = at + AmountToMove + (at < 0 ? std::abs(at) : 0);
    if (FinalPos > TopMostValue - 150) FinalPos = TopMostValue;
  }
  Start(Directions::DownOrRight);
}

void SecondaryButtonsNavigation::every_frame() {
  if (!canMove || !content) return;
  // The speed is 1000 units a second, so a frame of 0.02 s moves the list by 20.
  Step = engine().delta_time() * 1000 * (Direction == Directions::UpOrLeft ? -1 : 1);
  // Horizontal lists move left to go on (x - Step), vertical ones up (y + Step); either way
  // the slide lands exactly on its target.
  const float delta = Horizontal() ? -Step : Step;
  const float next = Position() + delta;
  if (delta >= 0 ? next >= FinalPos : next <= FinalPos) {
    MoveTo(FinalPos);
    canMove = false;
  } else {
    MoveTo(next);
  }
}

void SecondaryButtonsNavigation::after_every_frame() {
  if (!content || !UpOrLeft || !DownOrRight) return;
  const eng::Vec2 view = Scroll ? Scroll->object().rect_size() : eng::Vec2{};
  const eng::Vec2 size = content->rect_size();
  const eng::Vec3 p = content->local_position();
  bool up = true, down = true;
  if (Horizontal()) {
    // Content more than 10 units shorter than the view has nothing to page, so both arrows go off.
    if (size.x - view.x + 10 < 0) {
      up = down = false;
    } else if (p.x >= -2) {
      up = false;
    } else {
      down = p.x > view.x - size.x + 10;
    }
  } else {
    if (size.y - view.y + 10 < 0) {
      up = down = false;
    } else if (p.y <= 2) {
      up = false;
    } else {
      down = p.y < size.y - view.y + 10;
    }
  }
  UpOrLeft->set_interactable(up);
  DownOrRight->set_interactable(down);
}

}  // namespace game
