#pragma once
#include <memory>
#include <optional>
#include <utility>

#include "platform/Component.h"
#include "platform/Texture.h"

namespace game {

// A stand-alone texture painter: the primary button paints square dabs of `drawcolor` into
// `myimage` where the pointer is, the secondary one brings `original` back. No shipped scene
// carries it.
class paint : public eng::Component {
 public:
  std::shared_ptr<eng::Texture> original;
  std::shared_ptr<eng::Texture> myimage;
  int brush = 6;
  int erase = 20;
  eng::Color32 drawcolor{255, 0, 0, 255};
  int sw = 0, sh = 0;
  float mx = 0, my = 0;
  int px = 0, py = 0;
  // The last pixel processed. The pair is compared, not its sum: a sum skips diagonal moves.
  std::optional<std::pair<int, int>> oldp;
  // The engine reports one pointer; whoever has a second button tells it here.
  bool secondaryHeld = false;

  void created() override;
  void every_frame() override;
  const char* type_name() const override { return "paint"; }

 private:
  void Square(int size, bool restore);
};

}  // namespace game
