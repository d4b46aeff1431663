#pragma once
#include <functional>
#include <vector>

namespace game {

// The back key's chain. Whatever can be open when the key goes down keeps a rule in it for as
// long as it is there, at its rank; a press asks the rules in rank order until one uses it,
// and only then does the open activity get its say, is the activity left or, on the hub, the
// game. So the chain names none of the panels it closes.
class BackKeyRules {
 public:
  // The topmost open thing first. A pop-up can open over anything (the settings over the hub's
  // rate panel, the gallery's permission notice over the snapshot frame), so it goes first.
  // The location question, the snapshot frame and a lesson each belong to their own scenes.
  // A lesson holds the player in it, so nothing under it closes while it runs. What the
  // player opened in the activity (a question, an item list, the stone options) closes before
  // the activity is left, one press each. Above them all, an item lifted by the keys or by a
  // click goes back where it came from: the press is the player's way out of the carry, and
  // nothing under the item closes while it hangs in the air.
  enum class Rank : int {
    Lifted = 0,
    PopUp = 1,
    RateTheApp = 2,
    AskLocation = 3,
    SnapShotFrame = 4,
    Tutorial = 5,
    ActivityPanel = 6,
  };

  // True when the press was used: what the rule watches was open and is closed now, or it
  // keeps the player where she is. False passes the press on.
  using Answer = std::function<bool()>;

  // A rule's place in the chain while the rule lives: its owner keeps it as a member, so the
  // rule goes with the panel it answers for.
  class Rule {
   public:
    Rule() = default;
    Rule(Rank rank, Answer answer);
    Rule(Rule&& other) noexcept;
    Rule& operator=(Rule&& other) noexcept;
    ~Rule();

   private:
    int token_ = 0;
  };

  // Asks the rules by rank, those of one rank in the order they came; true when one used the
  // press.
  static bool Ask();

 private:
  struct Entry {
    int token;
    Rank rank;
    Answer answer;
  };
  static inline std::vector<Entry> rules_;
  static inline int next_ = 1;
};

}  // namespace game
