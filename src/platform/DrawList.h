#pragma once
#include <memory>
#include <vector>

#include "platform/Math.h"

namespace eng {

class Camera;
class Canvas;
class Engine;
class Graphic;
class Object;
class Texture;
struct DrawList;

// A graphic met by the draw walk, with where it lands and what may cut it.
struct DrawVisit {
  const Graphic* graphic = nullptr;
  Affine to_pixels;  // local space to target pixels (origin top-left)
  bool on_canvas = false;
  const Canvas* canvas = nullptr;  // the canvas that takes its input (null in the world)
  bool clipped = false;
  Rect clip;  // target pixels, when clipped by a mask
};

// Turns the object tree into draw lists: sibling order with parents under their children,
// rectangles cut by masks, overlay canvases on top in their sort order, and the screen
// quads that components ask for this frame on top of everything.
class DrawListBuilder {
 public:
  explicit DrawListBuilder(const Engine& engine);
  ~DrawListBuilder();
  DrawListBuilder(const DrawListBuilder&) = delete;
  DrawListBuilder& operator=(const DrawListBuilder&) = delete;

  // What the screen shows now, at the screen size.
  void build(DrawList& list) const;
  // What the main camera sees (world objects and world canvases), for an off-screen target.
  void build_camera(DrawList& list, Vec2 target_size) const;
  // Every graphic on the screen, bottom first, seen through `camera` (null: canvases only
  // take their place, world objects have no place on the screen).
  std::vector<DrawVisit> screen_visits(const Camera* camera) const;
  // Local space to screen pixels (origin top-left).
  Affine object_to_pixels(const Object& o) const;

  void add_screen_quad(Rect screen_rect, std::shared_ptr<Texture> texture, Color color);
  // The focus ring's bars: over every graphic, under the screen quads (the ads' own screen).
  void add_ring_quad(Rect screen_rect, Color color) { ring_.push_back({screen_rect, nullptr, color}); }
  void clear_screen_quads() {
    quads_.clear();
    ring_.clear();
  }

 private:
  struct ScreenQuad {
    Rect rect;
    std::shared_ptr<Texture> texture;
    Color color;
  };
  Affine overlay_canvas_matrix() const;
  void lay_out_overlays() const;

  const Engine& engine_;
  std::vector<ScreenQuad> ring_, quads_;
};

}  // namespace eng
