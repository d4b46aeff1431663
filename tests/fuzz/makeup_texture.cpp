// A painted makeup layer (Makeup<c>.png of the data folder): decoded, checked against the size
// of its category's pictures and uploaded into a texture, as the makeup scene loads it.
// The nail salon's painted layers take a target of this same shape.
#include "fuzz/FuzzTarget.h"
#include "fuzz/PngMutator.h"
#include "fuzz/Upload.h"
#include "painting/PaintedLayer.h"
#include "platform/Png.h"

namespace {
// The makeup categories' pictures, as the assets ship them.
constexpr int kPicturesW = 720, kPicturesH = 1280;
}  // namespace

FUZZ_TARGET(makeup_texture) {
  std::string error;
  std::unique_ptr<eng::Texture> painted = eng::decode_png(fuzz::text(data, size), &error);
  if (!painted) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  static const eng::Texture pictures(kPicturesW, kPicturesH);
  if (!game::PaintedSizeFault(*painted, pictures).empty()) return 0;
  fuzz::upload(*painted);
  return 0;
}
