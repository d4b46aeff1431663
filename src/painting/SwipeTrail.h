#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Texture.h"

namespace eng {
class Image;
struct Sprite;
}  // namespace eng

namespace game {

class BrushScene;

// The brush painter of the makeup scene and the nail salon. Every item of a paintable layer
// is a finished picture at the layer's size; while a brush is held on the screen, a disc at
// its tip copies the item's pixels into the layer's texture, unchanged. The remover erases
// with it, and the salon drops a decoration once onto each nail with it.
class SwipeTrail : public eng::Component {
 public:
  static inline SwipeTrail* instance = nullptr;
  // An unpainted pixel: white with an alpha of 1, not 0.
  static constexpr eng::Color32 kUnpainted{255, 255, 255, 1};

  std::shared_ptr<eng::Texture> SourceTexture;  // the item picture the brush reveals
  eng::Image* TargetImage = nullptr;            // the layer that shows TargetTexture
  // The texture being painted. Its own pixels are the working copy the stamps write into,
  // so a stamp copies nothing but the disc.
  std::shared_ptr<eng::Texture> TargetTexture;
  eng::Object* Varf = nullptr;  // the brush tip
  std::vector<eng::Color32> SourceTextureColors;
  // Reference canvas height over the screen height; follows the screen when it changes size.
  float DifferenceMultiplyer = 1;
  eng::Vec2 ScreenReferance{720, 1280};
  eng::Vec2 PixelAdress;
  int BrushSize = 20;
  bool canDraw = false;
  bool drawAlpha = false;  // erase mode (the remover)
  bool Drawn = false;      // the stroke touched a pixel the source has
  eng::Vec2 VarfPos;       // the tip on the screen (pixels from the lower-left corner)
  std::vector<int> DrawnNails;

  void InitializeDraw(std::shared_ptr<eng::Texture> source, eng::Image* targetImage, eng::Object* tip, int size,
                      bool forced);
  void InitializeDemachiant(eng::Object* tip);
  void ResetDraw() { SourceTexture.reset(); }
  // One disc of radius r at texture pixel (cx, cy): paint copies the source, erase writes
  // the unpainted value. Pixels outside the texture are skipped; only the rows it changed
  // are uploaded.
  void Circle(eng::Texture& tex, int cx, int cy, int r, bool draw);
  // Drops the dragged decoration onto the first nail under it that has none yet this drag.
  void PlaceTexture(eng::Texture& tex);
  struct Pixel {
    int x = 0, y = 0;
  };
  // The texture pixel under the tip now, of a texture `width` wide (PixelAdress, then the
  // mirror of the salon's right hand).
  Pixel StampCentre(int width);

  void created() override;
  void every_frame() override;
  const char* type_name() const override { return "SwipeTrail"; }

 private:
  BrushScene* Scene() const;
  int Category() const;
  void HandOver();

  // What the stroke under way changes, for the Undo button: the rows its stamps reach, as they
  // were before it, and what the scene showed and kept for its category.
  struct Stroke {
    std::shared_ptr<eng::Texture> painted;
    int low = 0, high = 0;  // rows [low, high) of `painted` kept in `rows`
    std::vector<eng::Color32> rows;
    int category = -1;
    bool right = false;
    // The scene's texture of the category before, when it is not the painted one: that began
    // as its copy with the clear pixels made unpainted, so those pixels alone are kept (where
    // they lie, and their colour where it is not all 0), or the whole texture where the sizes
    // differ.
    std::shared_ptr<eng::Texture> entry;
    bool had_entry = false;
    std::vector<std::uint64_t> clear;
    std::vector<std::pair<std::uint32_t, eng::Color32>> tinted;
    std::string entry_name;
    eng::Image* layer = nullptr;
    std::shared_ptr<eng::Sprite> sprite;
    bool shown = false;
    bool reset = false;
  };
  std::optional<Stroke> stroke_;
  void BeginStroke();
  // Keeps rows [y0, y1] of `tex` as they are now, before a stamp changes them.
  void KeepRows(const eng::Texture& tex, int y0, int y1);
  void EndStroke();
};

}  // namespace game
