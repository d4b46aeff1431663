#pragma once
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace game {

// A component with one instance for the whole run: the first one is kept across scene
// changes; a later duplicate (brought by another scene) destroys its object.
template <class T>
class Singleton : public eng::Component {
 public:
  static T* Instance() { return instance_; }

  void created() override {
    if (instance_ && instance_ != static_cast<T*>(this)) {
      engine().log().expected_warning("Destroying ...");
      object().destroy();
      duplicate_ = true;
      return;
    }
    publish(instance_);
    engine().keep_across_loads(object());
    SingletonCreated();
  }

 protected:
  // The created hook of the one instance that stays.
  virtual void SingletonCreated() {}
  bool duplicate_ = false;

 private:
  static inline T* instance_ = nullptr;
};

}  // namespace game
