#pragma once

namespace game {

// What the shared code asks of the activity that is open: the universal bar's exit, the save
// store's pause and quit, the end of the scene-entry transition and the back key all go
// through here, so none of them names an activity and a new one changes none of them.
// An activity's manager opens itself when it is created and closes when it goes.
class Activity {
 public:
  // What the universal bar's exit does once the activity has had its say.
  enum class Exit {
    Stay,                   // the activity used the press itself; the player stays in the scene
    Leave,                  // save, then back to the hub
    HideParticlesAndLeave,  // save, hide the particles so no burst shows during the transition, then leave
  };

  // The open activity, or none (the hub, or a scene whose manager has gone).
  static Activity* Current() { return current_; }
  static void Open(Activity& activity) { current_ = &activity; }
  static void Close(const Activity& activity) {
    if (current_ == &activity) current_ = nullptr;
  }

  // Copies the activity's working state into the save store's memory. Runs when the player
  // leaves through the bar's exit, and on pause and quit before the store writes its files.
  virtual void Save() {}
  // Asked first when the player presses the bar's exit (or the back key leaves).
  virtual Exit ExitStep() { return Exit::HideParticlesAndLeave; }
  // The scene-entry transition has just lifted: the scene is open for input.
  virtual void CoverLifted() {}
  // The activity's part of the back key, after every rule of the chain (BackKeyRules): true
  // when the press was used on something the activity has open, so it does not leave.
  virtual bool BackKey() { return false; }
  // The item chosen in the open category (0-based), or -1: a burst place given per item of a
  // category is looked up with it.
  virtual int CurrentItem() const { return -1; }
  // The item buttons are on the move (a panel sliding, a category opening): a snapshot now
  // would catch them half-way, so it is refused.
  virtual bool ButtonsBusy() const { return false; }
  // A snapshot is being taken: the activity lets go of the category it has open.
  virtual void CloseCategoryForSnapshot() {}

 protected:
  ~Activity() = default;

 private:
  static inline Activity* current_ = nullptr;
};

}  // namespace game
