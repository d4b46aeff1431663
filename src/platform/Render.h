#pragma once
#include <memory>
#include <vector>

#include "platform/Math.h"
#include "platform/Texture.h"

namespace eng {

enum class Material { None, Highlight };

struct DrawVertex {
  float x, y;  // screen pixels, origin at the top-left corner, y down
  float u, v;  // 0..1 across the texture; v = 0 at its row 0 (the bottom of the picture)
};

// One textured (or plain coloured, texture null) quad: corners in the order
// lower-left, lower-right, upper-right, upper-left of the picture.
struct DrawItem {
  Texture* texture = nullptr;
  DrawVertex v[4];
  Color32 color{255, 255, 255, 255};
  Material material = Material::None;
  // Under a mask the quad stays whole and shows only inside `clip` (screen pixels, x, y its
  // top-left corner): a picture cut at a fraction of a pixel could not be copied as a whole.
  bool clipped = false;
  Rect clip;
};

struct DrawList {
  Color32 clear{0, 0, 0, 255};
  std::vector<DrawItem> items;
  // Pictures an opaque cover hides this frame (a curtain over a scene just built): the
  // renderer makes its copies of them while they are hidden, not in the frame they show.
  std::vector<Texture*> covered;
};

// What a frame showed: its items and the content version each texture had then, so that a
// frame showing the same (a still screen) can be told apart from one with any change, a
// painted stroke included.
class FrameMemo {
 public:
  // True when `list` shows what the remembered list did; remembers `list` in any case.
  bool same_as_last(const DrawList& list);
  void forget() { items_.clear(), versions_.clear(), valid_ = false; }

 private:
  bool valid_ = false;
  Color32 clear_;
  std::vector<DrawItem> items_;
  std::vector<std::uint64_t> versions_;
};

// Draws draw lists; implemented on SDL's renderer for the window and for memory.
class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual const char* name() const = 0;
  // Draws a frame at the given size into the renderer's current target.
  virtual void draw(const DrawList& list, int width, int height) = 0;
  // Draws a list into a new off-screen picture of the given size and reads it back
  // (row 0 at the bottom). Null when the renderer cannot.
  virtual std::unique_ptr<Texture> draw_to_texture(const DrawList& list, int width, int height) = 0;
  // Makes the renderer's copy of a picture ahead of its first frame (a picture decoded while a
  // curtain is closed), so that the frame that first shows it does not pay for it.
  virtual void upload(Texture&) {}
};

}  // namespace eng
