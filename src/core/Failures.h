#pragma once
#include <functional>
#include <utility>

#include "platform/WidgetSupport.h"

namespace game {

// What the player is told went wrong; the log line written where it happened says why.
enum class Failure {
  Picture,  // a snapshot did not go into the album, or a picture not into the gallery
  Work,     // what the player made in an activity was not kept when she left it
  Link,     // an outside link did not open
  Photos,   // the gallery is not allowed
};

// Failures are raised where they happen and heard by whatever tells the player of them, so the
// shared code that raises them shows nothing itself and knows nothing of what does.
class Failures {
 public:
  static int Listen(std::function<void(Failure)> fn) { return listeners_.add(std::move(fn)); }
  static void Unlisten(int token) { listeners_.remove(token); }
  static void Raise(Failure failure) { listeners_.call(failure); }

 private:
  static inline eng::Listeners<Failure> listeners_;
};

}  // namespace game
