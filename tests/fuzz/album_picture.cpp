// An album picture (albumFile<n>.png of the data folder), decoded as the album shows it.
#include "fuzz/FuzzTarget.h"
#include "fuzz/PngMutator.h"
#include "platform/Png.h"

FUZZ_TARGET(album_picture) {
  std::string error;
  const std::unique_ptr<eng::Texture> picture = eng::decode_png(fuzz::text(data, size), &error);
  if (!picture) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  FUZZ_CHECK(picture->width() > 0 && picture->height() > 0);
  // What is decoded is written back and read again the same (small pictures: the check is cheap).
  if (static_cast<long>(picture->width()) * picture->height() > 256 * 256) return 0;
  const eng::Bytes png = eng::encode_png(*picture);
  const auto again = eng::decode_png({reinterpret_cast<const char*>(png.data()), png.size()});
  FUZZ_CHECK(again && again->width() == picture->width() && again->height() == picture->height());
  for (int y = 0; y < picture->height(); ++y)
    for (int x = 0; x < picture->width(); ++x) FUZZ_CHECK(again->pixel(x, y) == picture->pixel(x, y));
  return 0;
}
