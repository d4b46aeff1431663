#include "platform/DrawList.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Mask.h"
#include "platform/Render.h"

namespace eng {

namespace {
struct Clip {
  bool on = false;
  Rect r;  // target pixels
};

// The mask object's rectangle in target pixels, within the clip already in force.
Clip clip_to(const Object& o, const Affine& m, Clip outer) {
  const Rect box = m.bounds(o.local_rect());
  float x0 = box.x, x1 = box.x + box.w, y0 = box.y, y1 = box.y + box.h;
  if (outer.on) {
    x0 = std::max(x0, outer.r.x), y0 = std::max(y0, outer.r.y);
    x1 = std::min(x1, outer.r.x + outer.r.w), y1 = std::min(y1, outer.r.y + outer.r.h);
  }
  // Disjoint rectangles give a zero size, not a negative one: a mask over x 150 to 200 inside an
  // outer clip of 0 to 100 yields x0 = 150, x1 = 100 and width 0.
  return {true, {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)}};
}

// Limits the quads added since `first` to the clip rectangle: those wholly outside go, those
// across its edges keep it.
void clip_items(DrawList& list, size_t first, const Rect& c) {
  const float cx0 = c.x, cx1 = c.x + c.w, cy0 = c.y, cy1 = c.y + c.h;
  // The index moves on after a kept item only; erasing shifts the next item into the same place.
  for (size_t i = first; i < list.items.size();) {
    DrawItem& it = list.items[i];
    float x0 = it.v[0].x, x1 = x0, y0 = it.v[0].y, y1 = y0;
    for (const DrawVertex& v : it.v) {
      x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
    }
    if (x1 <= cx0 || x0 >= cx1 || y1 <= cy0 || y0 >= cy1) {
      list.items.erase(list.items.begin() + static_cast<long>(i));
      continue;
    }
    ++i;
    // A quad wholly inside stays unmarked, which still lets hides_all_under accept it as a cover,
    // since that test refuses clipped quads.
    if (x0 >= cx0 && x1 <= cx1 && y0 >= cy0 && y1 <= cy1) continue;
    it.clipped = true;
    it.clip = c;
  }
}

// A disabled canvas counts as no canvas, so its object is walked like an ordinary one.
Canvas* canvas_of(const Object& o) {
  if (auto* c = o.get<Canvas>(); c && c->enabled()) return c;
  return nullptr;
}

// Sibling order, parents under their children; overlay canvases are set aside to go on top.
void walk(const Object& o, const Affine& parent, bool on_canvas, const Canvas* canvas, bool camera_only,
          std::vector<DrawVisit>& out, std::vector<const Object*>& overlays, bool as_overlay_root, Clip clip = {}) {
  // Returning here leaves out the whole subtree, not just this object.
  if (!o.active_self() || o.doomed()) return;
  Affine m = parent * o.local_matrix();
  if (Canvas* c = canvas_of(o)) {
    // An overlay canvas with no canvas above it is set aside, or left out altogether when only the
    // camera's view is wanted. One nested in another canvas is drawn in place as part of it.
    if (c->mode == Canvas::Mode::Overlay && !as_overlay_root && !canvas) {
      if (!camera_only) overlays.push_back(&o);
      return;
    }
    // The root of an overlay ignores its own local matrix, since the overlay matrix already places
    // it on the screen. object_to_pixels does the same by multiplying from the canvas's child
    // down.
    if (as_overlay_root) m = parent;
    on_canvas = true;
    // A nested canvas takes input through the outer one unless it has a receiver of its own.
    if (!canvas || o.get<InputReceiver>()) canvas = c;
  }
  for (auto& comp : o.components())
    if (auto* g = dynamic_cast<const Graphic*>(comp.get()); g && g->enabled())
      out.push_back({g, m, on_canvas, canvas, clip.on, clip.r});
  // The clip changes after this object's own graphics are recorded, so a mask cuts its children
  // but not itself. The clip is passed by value, so siblings of this object keep the outer one.
  if (auto* mask = o.get<Mask>(); mask && mask->enabled()) clip = clip_to(o, m, clip);
  for (size_t i = 0; i < o.child_count(); ++i)
    walk(o.child(i), m, on_canvas, canvas, camera_only, out, overlays, false, clip);
}

std::vector<DrawVisit> gather(const std::vector<Object*>& roots, const Affine& world, const Affine& overlay,
                              bool camera_only) {
  std::vector<DrawVisit> out;
  std::vector<const Object*> overlays;
  for (Object* r : roots) walk(*r, world, false, nullptr, camera_only, out, overlays, false);
  // A stable sort keeps tree order between canvases of equal sort_order.
  std::stable_sort(overlays.begin(), overlays.end(), [](const Object* a, const Object* b) {
    return a->get<Canvas>()->sort_order < b->get<Canvas>()->sort_order;
  });
  // This stays empty: each walk below starts at an overlay root, which becomes the current canvas,
  // so overlays nested in it are drawn in place.
  std::vector<const Object*> none;
  for (const Object* o : overlays) walk(*o, overlay, true, nullptr, camera_only, out, none, true);
  return out;
}

void draw_visits(const std::vector<DrawVisit>& visits, bool world_shown, DrawList& list) {
  for (const DrawVisit& v : visits) {
    // Without a camera, world graphics have no usable matrix and are skipped.
    if (!world_shown && !v.on_canvas) continue;
    // A graphic may add several quads or none, so the clip is applied to whatever was added from
    // this index on.
    const size_t first = list.items.size();
    v.graphic->draw(list, v.to_pixels, v.on_canvas);
    if (v.clipped) clip_items(list, first, v.clip);
  }
}

// An opaque quad, upright, over all of the target: nothing drawn before it shows.
bool hides_all_under(const DrawItem& it, Vec2 target) {
  // Anything that could let lower quads show through disqualifies the item: a material, an alpha
  // below 255, a clip or a texture that is not opaque.
  if (it.material != Material::None || it.color.a != 255 || it.clipped || (it.texture && !it.texture->opaque()))
    return false;
  float x0 = it.v[0].x, x1 = x0, y0 = it.v[0].y, y1 = y0;
  for (const DrawVertex& v : it.v)
    x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
  for (const DrawVertex& v : it.v)  // every corner on a corner of the bounds: not turned
    if ((v.x != x0 && v.x != x1) || (v.y != y0 && v.y != y1)) return false;
  return x0 <= 0 && y0 <= 0 && x1 >= target.x && y1 >= target.y;
}

// Drops what a later opaque quad over the whole target hides (a full-screen cover over a
// page, a curtain's backdrop over a scene); an opaque colour over everything becomes the
// clear.
void drop_hidden(DrawList& list, Vec2 target) {
  for (size_t i = list.items.size(); i-- > 0;) {
    const DrawItem& it = list.items[i];
    if (!hides_all_under(it, target)) continue;
    size_t hidden = i;
    if (!it.texture) {
      list.clear = it.color;
      ++hidden;
    }
    for (size_t k = 0; k < hidden; ++k)
      if (Texture* t = list.items[k].texture) list.covered.push_back(t);
    list.items.erase(list.items.begin(), list.items.begin() + static_cast<long>(hidden));
    return;
  }
}

Color32 clear_colour(const Camera& cam) {
  const Color b = cam.background;
  return {static_cast<std::uint8_t>(b.r * 255), static_cast<std::uint8_t>(b.g * 255),
          static_cast<std::uint8_t>(b.b * 255), 255};
}
}  // namespace

DrawListBuilder::DrawListBuilder(const Engine& engine) : engine_(engine) {}

DrawListBuilder::~DrawListBuilder() = default;

Affine DrawListBuilder::overlay_canvas_matrix() const {
  const Vec2 screen = engine_.screen_size();
  // The scale makes the reference height fill the screen, and the negative y turns upward canvas
  // space into downward pixels. On a 1080 by 1920 screen the canvas centre lands at (540, 960),
  // and a point half the reference height above it at y = 0.
  const float k = screen.y / Canvas::kReferenceHeight;
  return {k, 0, 0, -k, screen.x / 2, screen.y / 2};
}

// Overlay canvases span the screen's height at the reference height, as wide as its shape.
void DrawListBuilder::lay_out_overlays() const {
  const Vec2 screen = engine_.screen_size();
  // A screen twice as wide as it is tall gets a width of twice the reference height. A screen of
  // no height falls back to the reference width, which avoids dividing by zero.
  const float w = screen.y > 0 ? Canvas::kReferenceHeight * screen.x / screen.y : Canvas::kReferenceWidth;
  std::vector<Object*> stack = engine_.roots();
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    if (auto* c = o->get<Canvas>(); c && c->mode == Canvas::Mode::Overlay) {
      auto& r = o->rect();
      // With both anchors and the pivot in the middle, size_delta is the full size, whatever the
      // parent's size.
      r.anchor_min = r.anchor_max = r.pivot = {0.5f, 0.5f};
      r.size_delta = {w, Canvas::kReferenceHeight};
    }
    for (size_t i = 0; i < o->child_count(); ++i) stack.push_back(&o->child(i));
  }
}

std::vector<DrawVisit> DrawListBuilder::screen_visits(const Camera* cam) const {
  lay_out_overlays();
  const Affine world = cam ? cam->world_to_screen_pixels() : Affine{0, 0, 0, 0, 0, 0};
  return gather(engine_.roots(), world, overlay_canvas_matrix(), false);
}

void DrawListBuilder::build(DrawList& list) const {
  list.items.clear();
  list.covered.clear();
  const Camera* cam = engine_.main_camera();
  if (cam) list.clear = clear_colour(*cam);
  draw_visits(screen_visits(cam), cam != nullptr, list);
  const float screen_h = engine_.screen_size().y;
  for (const auto* set : {&ring_, &quads_})
    for (const ScreenQuad& q : *set) {
      DrawItem item;
      item.texture = q.texture.get();
      auto to8 = [](float f) { return static_cast<std::uint8_t>(clampf(f, 0, 1) * 255.f + 0.5f); };
      item.color = {to8(q.color.r), to8(q.color.g), to8(q.color.b), to8(q.color.a)};
      const float x0 = q.rect.x, x1 = q.rect.x + q.rect.w;
      const float top = screen_h - (q.rect.y + q.rect.h), bottom = screen_h - q.rect.y;
      item.v[0] = {x0, bottom, 0, 0};
      item.v[1] = {x1, bottom, 1, 0};
      item.v[2] = {x1, top, 1, 1};
      item.v[3] = {x0, top, 0, 1};
      list.items.push_back(item);
    }
  drop_hidden(list, engine_.screen_size());
}

void DrawListBuilder::build_camera(DrawList& list, Vec2 target) const {
  list.items.clear();
  list.covered.clear();
  const Camera* cam = engine_.main_camera();
  if (!cam) return;
  list.clear = clear_colour(*cam);
  draw_visits(gather(engine_.roots(), cam->world_to_pixels(target), {}, true), true, list);
  drop_hidden(list, target);
}

Affine DrawListBuilder::object_to_pixels(const Object& o) const {
  lay_out_overlays();
  // Overlay canvas: from the canvas down; otherwise the camera over the world matrix.
  std::vector<const Object*> chain;
  for (const Object* p = &o; p; p = p->parent()) chain.push_back(p);
  for (size_t i = 0; i < chain.size(); ++i) {
    const Object* p = chain[i];
    if (auto* c = p->get<Canvas>(); c && c->enabled() && c->mode == Canvas::Mode::Overlay) {
      Affine m = overlay_canvas_matrix();
      for (size_t k = i; k-- > 0;) m = m * chain[k]->local_matrix();
      return m;
    }
  }
  const Camera* cam = engine_.main_camera();
  const Affine world = cam ? cam->world_to_screen_pixels() : Affine{};
  return world * o.world_matrix();
}

void DrawListBuilder::add_screen_quad(Rect screen_rect, std::shared_ptr<Texture> texture, Color color) {
  quads_.push_back({screen_rect, std::move(texture), color});
}

// A differing list is copied and becomes the new reference, so the same list passed again returns
// true. Asking therefore changes the state, and one memo suits one stream of frames.
bool FrameMemo::same_as_last(const DrawList& list) {
  auto same_item = [](const DrawItem& a, const DrawItem& b) {
    if (a.texture != b.texture || !(a.color == b.color) || a.material != b.material || a.clipped != b.clipped)
      return false;
    if (a.clipped && (a.clip.x != b.clip.x || a.clip.y != b.clip.y || a.clip.w != b.clip.w || a.clip.h != b.clip.h))
      return false;
    for (int i = 0; i < 4; ++i)
      if (a.v[i].x != b.v[i].x || a.v[i].y != b.v[i].y || a.v[i].u != b.v[i].u || a.v[i].v != b.v[i].v) return false;
    return true;
  };
  bool same = valid_ && list.clear == clear_ && list.items.size() == items_.size();
  for (size_t i = 0; same && i < items_.size(); ++i) {
    const DrawItem& it = list.items[i];
    // The version catches a texture whose content changed while its pointer stayed the same.
    same = same_item(it, items_[i]) && (it.texture ? it.texture->version() : 0) == versions_[i];
  }
  if (same) return true;
  valid_ = true;
  clear_ = list.clear;
  items_ = list.items;
  versions_.resize(items_.size());
  for (size_t i = 0; i < items_.size(); ++i) versions_[i] = items_[i].texture ? items_[i].texture->version() : 0;
  return false;
}

}  // namespace eng
