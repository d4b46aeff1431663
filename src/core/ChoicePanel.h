#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/Catalogue.h"
#include "platform/Component.h"

namespace eng {
class Animator;
class Object;
class ScrollView;
}  // namespace eng

namespace game {

// The item panel beside a category bar, through which every activity lets the player choose:
// it slides in and out and is busy meanwhile, its glow follows the chosen item's button as the
// list moves, a press on an item makes it the choice and a second press on the chosen one
// takes it off, and the presses count toward the interstitial where the activity counts them.
// Each activity's panel derives from it and says what differs: how its animator slides it,
// how it numbers its items and where it keeps the choice, and what a second press does; the
// activity then puts the item on or takes it off by its own rules.
class ChoicePanel : public eng::Component {
 public:
  eng::Animator* SecondaryButtonsAnimator = nullptr;      // plays the slide
  eng::ScrollView* SecondaryButtonsScrollRect = nullptr;  // holds the item buttons
  eng::Object* Glow = nullptr;                            // over the chosen item's button

  // Open, or opening.
  bool Showing() const;
  // A slide runs: category presses wait for its end.
  bool Sliding() const;
  // Open and still: a list that pages only then may page.
  bool Still() const { return Showing() && !Sliding(); }
  // Opens a closed panel or closes an open one; ignored while it slides.
  void ToggleAnimation();

  // Item k (by the panel's numbering), or the panel's none, is the open category's choice.
  void Mark(int k);
  // A category button was pressed: false while the panel slides, so the press is ignored;
  // otherwise true, the press counted toward the interstitial where the activity counts.
  bool TakesCategoryPress();
  // What a press on an item comes to; the activity then puts the item on or takes it off.
  enum class Pressed { Nothing, PutOn, TakenOff };
  // A press on item k of the open category, counted where the activity counts: a new item
  // becomes the choice, and the chosen one pressed again stops being it where a second press
  // takes it off.
  Pressed Press(int k);
  // A press on item k that the panel puts on or takes off itself (PutOn, TakeOff).
  void Choose(int k);

  void after_every_frame() override;

 protected:
  // What tells one panel from another.
  struct Kind {
    // The states that slide it in and out, or, when Bool is set, the bool parameter whose
    // transitions the animator follows; busy then while the state's normalised time is short
    // of its length.
    std::string On = "SecOn", Off = "SecOff", Bool = "";
    int None = -1;  // the choice when nothing is chosen
    int First = 0;  // the number of the first item button
    bool CountsClicks = false;
    // The glow waits for a slide to end, then shows exactly over the chosen item; otherwise it
    // shows as an item is marked and follows its button all the time.
    bool GlowWaitsForSlide = false;
    bool ListToTopOnClose = false;  // the closed panel's list goes back to its top
  };
  explicit ChoicePanel(Kind kind) : kind_(std::move(kind)) {}

  // The slide's own state where the panel plays its states by name; those panels publish it.
  bool IsOn = false;
  bool IsAnimating = false;

  // Where the chosen item is kept, and the item buttons by their place in the panel.
  virtual int Marked() const = 0;
  virtual void SetMarked(int k) = 0;
  virtual eng::Object* ItemButton(int position) const = 0;
  // What the open category holds, as a press compares it; the marked item unless the
  // activity keeps it elsewhere.
  virtual int Chosen() const { return Marked(); }
  // The press reaches the open category at all (false: it is ignored, though counted).
  virtual bool Presses(int k) { return true; }
  // A press on the chosen item takes it off; false: the item stays and nothing happens.
  virtual bool SecondPressTakesOff(int k) const { return true; }
  // What Choose does in the activity, where the panel does it.
  virtual void PutOn(int k) {}
  virtual void TakeOff(int k) {}

  // Slides the panel in or out (a panel sliding by states ignores this while it slides).
  void Slide(bool on);
  eng::Routine WaitForAnimation(bool on);

  template <class T>
  static eng::Object* ButtonIn(const std::vector<T*>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) && list[i] ? &list[i]->object() : nullptr;
  }

 private:
  eng::Object* Item(int k) const { return k == kind_.None ? nullptr : ItemButton(k - kind_.First); }
  Kind kind_;
};

// A panel that keeps its choice itself, in CurrentSecondaryIndex, and shows the pictures of
// one record's items on item buttons whose Delegate components are each told their place by
// DelegateSecondaryButton.
template <class Delegate>
class SecondaryButtonsPanel : public ChoicePanel {
 public:
  std::vector<Delegate*> SecondaryButtons;
  using ChoicePanel::IsAnimating;
  using ChoicePanel::IsOn;
  std::shared_ptr<const _data_new_string> SceneData;
  int CurrentSecondaryIndex = -1;

  void DelegateSecondaryButtons() {
    for (size_t j = 0; j < SecondaryButtons.size(); ++j)
      if (SecondaryButtons[j]) SecondaryButtons[j]->DelegateSecondaryButton(static_cast<int>(j));
  }

 protected:
  using ChoicePanel::ChoicePanel;
  int Marked() const override { return CurrentSecondaryIndex; }
  void SetMarked(int k) override { CurrentSecondaryIndex = k; }
  eng::Object* ItemButton(int position) const override { return ButtonIn(SecondaryButtons, position); }
};

}  // namespace game
