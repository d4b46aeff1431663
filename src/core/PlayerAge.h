#pragma once

namespace game {

// The player's age as the age gate found it, for what is decided by it (the ads' requests).
// Until the gate has an answer the player counts as underage, so nothing is ever asked for as
// for an adult before she has answered.
struct PlayerAge {
  static inline int Age = 0;  // -1 when the player declined to answer
  static inline bool IsUnderage = true;
};

}  // namespace game
