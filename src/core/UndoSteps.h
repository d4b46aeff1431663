#pragma once
#include <cstddef>
#include <deque>
#include <functional>

#include "platform/Component.h"

namespace eng {
class Button;
}

namespace game {

// The steps a player can take back in the scenes that paint or place things: the last ten of
// the visit, the newest last. A step keeps only what it changed, and taking it back puts that
// back. The steps live on the scene's Undo button, so leaving the scene clears them; the
// button can be pressed only while there is a step, and the Undo key presses it where a tap
// could.
class UndoSteps : public eng::Component {
 public:
  static inline UndoSteps* instance = nullptr;
  static constexpr size_t kMostSteps = 10;

  struct Step {
    std::function<void()> Undo;  // puts back what the step changed
    size_t Bytes = 0;            // what it keeps to do so
  };
  // What a step keeps that shrinks later (pixels packed on the worker), counted as it is now.
  using LaterBytes = std::function<size_t()>;

  eng::Button* UndoBtn = nullptr;
  // The activity is in the middle of something no step can be taken back from (its face still
  // loading after a reset): the press does nothing.
  std::function<bool()> Busy;

  // Keeps a step for the scene's Undo button; nothing where the scene has none.
  static void Record(Step step, LaterBytes later = {});
  void Add(Step step, LaterBytes later = {});
  // Takes back the newest step; false when there is none or the scene is busy.
  bool Undo();
  size_t Count() const { return steps_.size(); }
  size_t Bytes() const;
  // A press could reach the Undo button now, as a tap at its centre would.
  bool Reachable() const;

  void created() override;
  void destroyed() override;
  void every_frame() override;
  const char* type_name() const override { return "UndoSteps"; }

 private:
  void Refresh();
  struct Kept {
    Step step;
    LaterBytes later;
  };
  std::deque<Kept> steps_;
};

}  // namespace game
