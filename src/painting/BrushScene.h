#pragma once
#include <memory>
#include <vector>

#include "core/Catalogue.h"

namespace eng {
class Button;
class Image;
class Texture;
}  // namespace eng

namespace game {

// What the painter and the category and item buttons ask of the manager of a brush scene (the
// makeup scene, the nail salon). The manager implements it and ButtonsDetails points to it, so
// this shared code names no activity.
class BrushScene {
 public:
  enum class Kind { Makeup, Nails };
  virtual Kind SceneKind() const = 0;
  bool IsNails() const { return SceneKind() == Kind::Nails; }

  // The record of the scene's own items (the makeup record, the nail record).
  virtual std::shared_ptr<const _data_new_string> OwnRecord() const = 0;
  // The working slots that items of `record` go into: the makeup scene keeps the bride's
  // dress-up slots apart from its own.
  virtual std::vector<int>& Slots(const _data_new_string* record) = 0;
  // The layer that shows category c (of the hand shown, in the salon); null when none.
  virtual eng::Image* Layer(int c) = 0;
  // Where the painter hands finished strokes: one entry per category, empty when unpainted
  // (the nail salon's list of the hand shown).
  virtual std::vector<std::shared_ptr<eng::Texture>>& PaintedTextures() = 0;
  // The list of one hand, shown or not (the makeup scene has one list for both answers).
  virtual std::vector<std::shared_ptr<eng::Texture>>& PaintedTexturesOf(bool right) { return PaintedTextures(); }
  // The scene's reset button, whose state a step taken back puts back too.
  virtual eng::Button* ResetButton() const { return nullptr; }
  // The salon's right hand is shown mirrored: the painter addresses it from the other side.
  virtual bool RightHandShown() const { return false; }

  // Prepares the painter for the open category and its chosen item.
  virtual void PrepareForDraw() = 0;
  // Shows the chosen item of the open item category (the makeup scene only).
  virtual void ChangeSprite() {}
  virtual void VerifyForReset() = 0;
  // A category opened; `own` tells whether it is one of the scene's own record.
  virtual void CategoryOpened(bool own) {}

 protected:
  ~BrushScene() = default;
};

}  // namespace game
