#include "scenes/kit.h"

#include <algorithm>
#include <cmath>

#include "ads/AdBanner.h"
#include "core/NaviButtonsSound.h"
#include "core/TranzitieScript.h"
#include "core/TutorialManager.h"
#include "core/UndoSteps.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/Focus.h"
#include "platform/Graphic.h"
#include "platform/Label.h"
#include "platform/Layout.h"
#include "platform/Mask.h"
#include "platform/Resources.h"
#include "platform/ScrollSnap.h"
#include "platform/ScrollView.h"
#include "platform/Texture.h"
#include "popups/FailureNotice.h"
#include "popups/PermissionPanel.h"
#include "scenes/art.h"
#include "snapshot/PhotoSaver.h"
#include "snapshot/ScreenShotFrame.h"

namespace scenes {

using namespace eng;

// The pointing hand of the first-visit lessons.
constexpr const char* kTutorialHand = "UI/Tutorial/Hand";

// The receiver's address is handed out only when the caller asks for it. A scene passes it on to
// transitions(), which gives it to the transition component as the scene's input switch.
Object& canvas(Engine& e, const std::string& name, int sort_order, InputReceiver** receiver) {
  Object& c = e.create_object(name);
  c.add<Canvas>().sort_order = sort_order;
  auto& r = c.add<InputReceiver>();
  if (receiver) *receiver = &r;
  return c;
}

Object& world_canvas(Engine& e, const std::string& name) {
  Object& c = e.create_object(name);
  c.add<Canvas>().mode = Canvas::Mode::World;
  c.rect().size_delta = {Canvas::kReferenceWidth, Canvas::kReferenceHeight};
  // The whole canvas is scaled rather than resized, so children keep using canvas pixels. 10 /
  // 1280 gives 0.0078125 units a pixel, which makes the 720 pixel width 5.625 units; the 10 must
  // stay twice the orthographic size set in main_camera().
  const float k = 10.f / Canvas::kReferenceHeight;
  c.set_local_scale({k, k, 1});
  return c;
}

// Anchors at opposite corners with a zero size_delta make the rectangle follow its parent's size.
// The local position is reset as well, so an offset has to be set after this call, as the
// transition holders do.
void fill_parent(Object& o) {
  auto& r = o.rect();
  r.anchor_min = {0, 0};
  r.anchor_max = {1, 1};
  r.size_delta = {0, 0};
  o.set_local_position({0, 0, 0});
}

// Set the object's position before calling this, because the position is converted from the old
// anchor to the new one. From centred anchors, {285, 565} pinned to {1, 1} becomes {285 - 360, 565
// - 640} = {-75, -75}, the same spot on the reference screen but measured from the corner.
void pin_to(Object& o, Vec2 anchor) {
  auto& r = o.rect();
  // Anchors that span a range are taken at their midpoint. Starting from the present anchors
  // rather than assuming the centre lets an object be pinned again later and still keep its
  // reference place.
  const Vec2 at{(r.anchor_min.x + r.anchor_max.x) / 2, (r.anchor_min.y + r.anchor_max.y) / 2};
  r.anchor_min = r.anchor_max = anchor;
  const Vec3 p = o.local_position();
  o.set_local_position(
      {p.x - (anchor.x - at.x) * Canvas::kReferenceWidth, p.y - (anchor.y - at.y) * Canvas::kReferenceHeight, p.z});
  if (anchor.y == 0) keep_above_banner(o);
}

namespace {

// The space the banner's strip keeps at the bottom of the screen, in canvas pixels (0 before
// the run's first banner).
float banner_lift(Engine& e) {
  const float screen_h = e.screen_size().y;
  return screen_h > 0 ? game::AdBanner::StripSpace() * Canvas::kReferenceHeight / screen_h : 0;
}

// The followers below run after the frame's clicks, routines and animations, before it is drawn:
// the frame in which the first banner arrives (or the screen changes shape) is drawn with the
// interface in its new place. Each changes its object by the change of what it applied only,
// so that whatever else places the object (a slide, a lift out of its parent that keeps it
// where it is) stays as it was.

// Keeps the camera's view above the strip's space, and, in a scene with a bar along the bottom,
// the world above the line `floor` above the bar: the world under it shows behind the bar, as in
// the reference layout (both in canvas pixels of it, from its bottom).
class ViewAboveBanner : public Component {
 public:
  float bar = 0, floor = 0;

  void created() override { after_every_frame(); }
  void after_every_frame() override {
    auto* cam = object().get<Camera>();
    if (!cam) return;
    cam->bottom_inset = game::AdBanner::StripSpace() + bar * engine().screen_size().y / Canvas::kReferenceHeight;
    cam->overhang = floor / Canvas::kReferenceHeight;
  }
  const char* type_name() const override { return "ViewAboveBanner"; }
};

// Raises its object by the strip's height.
class AboveBanner : public Component {
 public:
  void after_every_frame() override {
    const float lift = banner_lift(engine());
    if (lift == applied_) return;
    Vec3 p = object().local_position();
    // Moves by the difference only: going from a lift of 100 to 60 lowers the object by 40,
    // wherever an animation has put it meanwhile.
    p.y += lift - applied_;
    object().set_local_position(p);
    applied_ = lift;
  }
  const char* type_name() const override { return "AboveBanner"; }

 private:
  float applied_ = 0;
};

// Shortens its object from the bottom edge, as far as the edge would otherwise lie below a
// line that rises with the strip (`line` canvas pixels above the screen's bottom without a
// banner): a list that ends above the bottom controls keeps ending above them.
class ClearAboveBanner : public Component {
 public:
  float line = 0;

  void after_every_frame() override {
    Object& o = object();
    const float lift = banner_lift(engine());
    const float k = o.lossy_scale().y;
    // The bottom edge in canvas pixels above the screen's bottom, as it would be without the
    // present cut. Taking applied_ off again keeps the cut from feeding back into its own
    // measurement and flickering from frame to frame.
    const float bottom = o.world_matrix().apply({0, o.local_rect().y}).y + Canvas::kReferenceHeight / 2 - applied_;
    const float cut = std::clamp(line + lift - bottom, 0.f, lift);
    if (cut == applied_ || k <= 0) return;
    // The cut is in canvas pixels while size_delta is in the object's own units, so it is divided
    // by the object's total scale. A scale of zero or less has already returned above.
    const float d = (cut - applied_) / k;
    o.rect().size_delta.y -= d;
    Vec3 p = o.local_position();
    // Shortening takes height from both sides of the pivot, so the object moves up by the share
    // above it and its top edge stays put. With a pivot of 0.5 and d = 60, the top would sink by
    // 30 and is raised by 30.
    p.y += d * (1 - o.rect().pivot.y);
    o.set_local_position(p);
    applied_ = cut;
  }
  const char* type_name() const override { return "ClearAboveBanner"; }

 private:
  float applied_ = 0;  // canvas pixels cut off
};

// Shrinks its object toward a line of its parent, so that its lowest part rises by the
// strip's height.
class ShrinkAboveBanner : public Component {
 public:
  float top = 0, bottom = 0;

  void after_every_frame() override {
    const float lift = banner_lift(engine());
    // Distances below `top` are multiplied by this scale, which brings `bottom` up by exactly the
    // lift. With top 500, bottom -500 and a lift of 100 the scale is 0.9 and the lowest part lands
    // at 500 - 900 = -400. The floor of 0.1 keeps the scale positive, since the next change
    // divides by it; a `top` not above `bottom` turns the shrinking off.
    const float scale = top > bottom ? std::max(0.1f, 1 - lift / (top - bottom)) : 1;
    if (scale == applied_) return;
    Object& o = object();
    // The ratio to the scale already applied, so that position and size set by others are scaled
    // along rather than overwritten.
    const float k = scale / applied_;
    Vec3 p = o.local_position();
    p.y = top + (p.y - top) * k;
    o.set_local_position(p);
    const Vec3 s = o.local_scale();
    o.set_local_scale({s.x * k, s.y * k, s.z});
    applied_ = scale;
  }
  const char* type_name() const override { return "ShrinkAboveBanner"; }

 private:
  float applied_ = 1;
};

// Scales its object about its own origin, so that what spans `width` canvas pixels of the
// reference layout from its parent's left edge fits a narrower parent (eng::FitWidth fits an
// object's own rectangle about its middle; a panel that slides in from the edge has none).
class FitFromLeftEdge : public Component {
 public:
  float width = 0;

  void every_frame() override {
    Object& o = object();
    if (!o.parent()) return;
    engine().object_to_pixels(o);  // lays out the canvas, so the parent has this screen's width
    const float room = o.parent()->rect_size().x;
    const float k = width > 0 && room > 0 ? std::min(1.f, room / width) : 1.f;
    const Vec3 s = o.local_scale();
    if (s.x != k || s.y != k) o.set_local_scale({k, k, s.z});
  }
  const char* type_name() const override { return "FitFromLeftEdge"; }
};

}  // namespace

void fit_from_left_edge(Object& o, float width) { o.add<FitFromLeftEdge>().width = width; }

// Safe to repeat on one object, since a second follower would add the lift twice. The same
// doubling happens if both a parent and its child are raised, so put it on only one of them.
void keep_above_banner(Object& o) {
  if (!o.get<AboveBanner>()) o.add<AboveBanner>();
}

// Each call adds another follower, and two on one object would shrink it twice, so call this once
// per object.
void shrink_above_banner(Object& o, float top, float bottom) {
  auto& s = o.add<ShrinkAboveBanner>();
  s.top = top;
  s.bottom = bottom;
}

Image& picture(Object& parent, const std::string& name, const std::string& path, Vec2 pos, Vec2 size, Color tint) {
  Object& o = parent.add_child(name);
  auto& img = o.add<Image>();
  img.color = tint;
  std::shared_ptr<Sprite> sprite = path.empty() ? nullptr : o.engine().resources().load_sprite(path);
  img.sprite = sprite;
  // One missing dimension replaces both: {200, 0} takes the sprite's whole size, not a width of
  // 200 in proportion. Without a sprite the fallback is 100 x 100.
  if (size.x <= 0 || size.y <= 0) size = sprite ? sprite->size() : Vec2{100, 100};
  o.rect().size_delta = size;
  o.set_local_position({pos.x, pos.y, 0});
  return img;
}

Image& background(Object& parent, const std::string& path, const std::string& name) {
  const Vec2 size{Canvas::kReferenceHeight * 3 / 4, Canvas::kReferenceHeight};
  Image& img = picture(parent, name, path, {0, 0}, size);
  if (!img.sprite || !img.sprite->texture || img.sprite->rect.w < 1 || img.sprite->rect.h < 1) return img;
  // A screen taller than the camera's view (a narrow one, or the banner strip's space under it)
  // shows more of the room: the wall goes on above and the floor below, the picture's top and
  // bottom rows stretched. Each row is a texture of its own, so that each keeps its scaled copy.
  const Sprite& from = *img.sprite;
  const int x = static_cast<int>(from.rect.x), w = static_cast<int>(from.rect.w);
  for (const bool above : {true, false}) {
    const int y = above ? static_cast<int>(from.rect.y + from.rect.h) - 1 : static_cast<int>(from.rect.y);
    auto row = std::make_shared<Texture>(w, 1);
    // One row read, so that a picture whose pixels the renderer holds keeps them there.
    std::vector<Color32> line(static_cast<size_t>(from.texture->width()));
    from.texture->copy_rows(y, y + 1, line.data());
    std::copy_n(line.data() + x, w, row->data());
    row->apply();
    row->name = from.texture->name + (above ? ", its top row" : ", its bottom row");
    Image& edge = picture(img.object(), above ? "Above" : "Below", "", {0, above ? size.y : -size.y}, size);
    edge.sprite = Sprite::whole(row, {0, 0});
    edge.raycast_target = false;
  }
  return img;
}

// An empty path gives a pink rectangle in place of a picture; a path keeps the tint white. An
// empty `on_click` adds no listener, which leaves the press to whoever receives the returned
// button.
Button& button(Object& parent, const std::string& name, const std::string& path, Vec2 pos, Vec2 size,
               std::function<void()> on_click) {
  Image& img = picture(parent, name, path, pos, size, path.empty() ? Color{0.95f, 0.6f, 0.7f, 1} : Color{1, 1, 1, 1});
  auto& b = img.object().add<Button>();
  if (on_click) b.add_listener(std::move(on_click));
  return b;
}

Label& label(Object& parent, const std::string& name, const std::string& text, Vec2 pos, Vec2 size, int font_size,
             Color color, bool bold) {
  Object& o = parent.add_child(name);
  o.rect().size_delta = size;
  o.set_local_position({pos.x, pos.y, 0});
  auto& l = o.add<Label>();
  l.text = text;
  l.font_size = font_size;
  l.color = color;
  l.bold = bold;
  return l;
}

Object& main_camera(Engine& e, Color background) {
  Object& cam = e.create_object("Main Camera");
  cam.set_local_position({0, 0, -10});
  auto& c = cam.add<Camera>();
  c.orthographic_size = 5;
  c.background = background;
  // The whole width of the reference layout stays in view on a narrower screen.
  c.fit_aspect = Canvas::kReferenceWidth / Canvas::kReferenceHeight;
  cam.add<ViewAboveBanner>();
  return cam;
}

game::TranzitieScript& transitions(Engine& e, InputReceiver* scene_input) {
  // Both panels wait 2000 canvas pixels to the right; moving them to -2000 brings them in.
  Object& c = e.create_object("Transitions");
  c.add<Canvas>().sort_order = 100;
  c.add<InputReceiver>();

  Object& classic_holder = c.add_child("ClassicHolder");
  classic_holder.rect();
  fill_parent(classic_holder);
  classic_holder.set_local_position({2000, 0, 0});
  Object& classic = classic_holder.add_child("ClassicTransition");
  fill_parent(classic);
  classic.add<Image>().color = {0.62f, 0.22f, 0.36f, 1};  // behind the curtains on wide screens
  picture(classic, "CurtainLeft", art::kCurtainLeft, {-180, 0}, {360, 1280});
  picture(classic, "CurtainRight", art::kCurtainRight, {180, 0}, {360, 1280});
  picture(classic, "Badge", art::kBadge, {0, 90}, {288, 288});
  label(classic, "Loading", "Loading...", {0, -150}, {600, 80}, 48, {1, 0.95f, 0.97f, 1}, true);
  // The bar's fill slides along the track in its back: a mask keeps it to the track's
  // rectangle, and the rim over it (the back without the track) rounds it where the track ends.
  Image& back = picture(classic, "LoadingBack", art::kLoadingBack, {0, -250}, {518, 54});
  Object& track = back.object().add_child("LoadingTrack");
  track.rect().size_delta = {500, 36};
  track.add<Mask>();
  Image& bar = picture(track, "LoadingBar", art::kLoadingFill, {-250, 0}, {500, 36});
  picture(back.object(), "LoadingRim", art::kLoadingRim, {0, 0}, {518, 54}).raycast_target = false;

  Object& black_holder = c.add_child("BlackHolder");
  fill_parent(black_holder);
  black_holder.set_local_position({2000, 0, 0});
  Object& black = black_holder.add_child("BlackFadeTransition");
  fill_parent(black);
  auto& img = black.add<Image>();
  img.color = {0, 0, 0, 0};
  auto& anim = black.add<Animator>();
  anim.add_state({"Idle", 1, false, {}, {}});
  anim.add_state({"BlackFadeOnAnim", 1, false, {{"", AnimProperty::ColorA, {{0, 0}, {1, 1}}}}, {}});
  anim.add_state({"BlackFadeOffAnim", 1, false, {{"", AnimProperty::ColorA, {{0, 1}, {1, 0}}}}, {}});

  auto& t = c.add<game::TranzitieScript>();
  t.ClassicTransition = &classic;
  t.BlackFadeTransition = &black;
  t.LoadingBar = &bar.object();
  t.LoadingBarEnd = 250;
  t.Black = &anim;
  t.GR = scene_input;
  return t;
}

// The rotation swings -9, 8, -5, 3 degrees in shrinking turns and ends at 0, so the object stands
// straight again once the 0.6 seconds are over.
Animator& wobble(Object& o) {
  auto& a = o.add<Animator>();
  a.add_state({"Still", 1, false, {}, {}});
  a.add_state({"WeddingAlbumWobble",
               0.6f,
               false,
               {{"", AnimProperty::Rotation, {{0, 0}, {0.1f, -9}, {0.25f, 8}, {0.4f, -5}, {0.5f, 3}, {0.6f, 0}}}},
               {}});
  return a;
}

UniversalBar universal_bar(Object& ui, bool with_shuffle, bool with_undo, Vec2 undo_at) {
  UniversalBar bar;
  Object& root = ui.add_child("UniversalButtons");
  fill_parent(root);
  bar.root = &root;
  bar.done = &button(root, "Done", art::kDone, {285, 565}, {100, 102});
  pin_to(bar.done->object(), {1, 1});
  bar.snapshot = &button(root, "SnapShot", art::kSnapShot, {-285, 565}, {100, 102});
  pin_to(bar.snapshot->object(), {0, 1});
  bar.reset = &button(root, "Reset", art::kReset, {-285, 450}, {100, 102});
  pin_to(bar.reset->object(), {0, 1});
  std::vector<const char*> names{"Done", "SnapShot", "Reset"};
  if (with_shuffle) {
    bar.shuffle = &button(root, "Shuffle", art::kShuffle, {-285, 335}, {100, 102});
    pin_to(bar.shuffle->object(), {0, 1});
    names.push_back("Shuffle");
  }
  if (with_undo) {
    bar.undo = &button(root, "Undo", art::kUndo, undo_at, {100, 102});
    pin_to(bar.undo->object(), {0, 1});
    bar.steps = &bar.undo->object().add<game::UndoSteps>();
    bar.steps->UndoBtn = bar.undo;
    names.push_back("Undo");
  }
  auto& fades = root.add<Animator>();
  std::vector<AnimTrack> out, in;
  for (const char* n : names) {
    out.push_back({n, AnimProperty::ColorA, {{0, 1}, {0.3f, 0}}});
    out.push_back({n, AnimProperty::Active, {{0, 1}, {0.3f, 0}}});
    in.push_back({n, AnimProperty::ColorA, {{0, 0}, {0.3f, 1}}});
    in.push_back({n, AnimProperty::Active, {{0, 1}}});
  }
  fades.add_state({"Shown", 1, false, {}, {}});
  fades.add_state({"UnivButtonFadeOut", 0.3f, false, out, {}});
  fades.add_state({"UnivButtonFadeIn", 0.3f, false, in, {}});
  bar.fades = &fades;
  return bar;
}

namespace {
// The category bar across the bottom of the reference layout: its centre, its height, and its
// top, from the layout's bottom.
constexpr float kCategoryBarY = -545, kCategoryBarHeight = 188;
constexpr float kCategoryBarTop = Canvas::kReferenceHeight / 2 + kCategoryBarY + kCategoryBarHeight / 2;
}  // namespace

void world_above_bar(Engine& e, float floor) {
  Camera* cam = e.main_camera();
  auto* view = cam ? cam->object().get<ViewAboveBanner>() : nullptr;
  if (!view) return;
  view->bar = kCategoryBarTop;
  view->floor = floor;
  view->after_every_frame();
}

ItemPanel item_panel(Object& ui, int count, const std::function<void(Object& panel)>& controller) {
  ItemPanel p;
  Object& anchor = ui.add_child("ItemPanelAnchor");
  anchor.rect().anchor_min = anchor.rect().anchor_max = {1, 0.5f};
  anchor.rect().size_delta = {0, 0};
  Object& panel = anchor.add_child("ItemPanel");
  panel.rect().size_delta = {196, 840};
  panel.set_local_position({120, -20, 0});
  p.panel = &panel;
  picture(panel, "Back", art::kItemPanel, {0, 0}, {196, 840});
  ScrollView& list = ScrollView::create(panel, "ItemList", {176, 800}, {176, 20.f + count * 170.f}, true);
  list.movement = ScrollView::Movement::Elastic;
  // Its last items stay clear of the category bar as the bar rises above the banner.
  list.object().add<ClearAboveBanner>().line = kCategoryBarTop;
  p.list = &list;
  Object& viewport = list.object().child(0);
  Object& content = viewport.child(0);
  Image& glow = picture(viewport, "Glow", art::kGlow, {0, 0}, {176, 190});  // a band round the 150 tile
  glow.raycast_target = false;
  glow.object().set_active(false);
  p.glow = &glow.object();
  content.set_sibling_index(1);  // the list is the viewport's second child, over the glow
  if (controller) controller(panel);
  for (int j = 0; j < count; ++j) {
    Object& holder = content.add_child("Slot" + std::to_string(j));
    holder.rect().anchor_min = holder.rect().anchor_max = {0.5f, 1};
    holder.rect().size_delta = {150, 150};
    holder.set_local_position({0, -95.f - j * 170.f, 0});
    Button& b = button(holder, "Item" + std::to_string(j), "", {0, 0}, {150, 150});
    b.object().get<Image>()->color = {1, 1, 1, 1};
    p.items.push_back(&b);
  }
  auto& slide = panel.add<Animator>();
  slide.add_state({"Closed", 1, false, {{"", AnimProperty::PositionX, {{0, 120}}}}, {}});
  slide.add_state({"SecOn", 0.5f, false, {{"", AnimProperty::PositionX, {{0, 120}, {0.5f, -108}}}}, {}});
  slide.add_state({"SecOff", 0.5f, false, {{"", AnimProperty::PositionX, {{0, -108}, {0.5f, 120}}}}, {}});
  p.slide = &slide;
  return p;
}

// Icon files count from 0 and button numbers from 1, so "Category1" shows ".../Categories/0".
CategoryBar category_bar(Object& ui, int count, const std::string& icon_folder,
                         const std::function<void(Button& button, int number)>& each) {
  std::vector<std::string> icons;
  for (int i = 0; i < count; ++i) icons.push_back(icon_folder + "/Categories/" + std::to_string(i));
  return category_bar(ui, icons, 1, each);
}

CategoryBar category_bar(Object& ui, const std::vector<std::string>& icons, int first_number,
                         const std::function<void(Button& button, int number)>& each) {
  CategoryBar bar;
  const int count = static_cast<int>(icons.size());
  // The bar's back spans the screen, 2 pixels short of each edge; the whole bar keeps to the
  // bottom edge, above the banner.
  Object& back = picture(ui, "CategoryBar", art::kCategoryPanel, {0, 0}, {716, kCategoryBarHeight}).object();
  back.rect().anchor_min = {0, 0};
  back.rect().anchor_max = {1, 0};
  back.rect().size_delta = {-4, kCategoryBarHeight};
  back.set_local_position({0, Canvas::kReferenceHeight / 2 + kCategoryBarY, 0});
  keep_above_banner(back);
  world_above_bar(ui.engine(), kCategoryBarTop);
  ScrollView& view = ScrollView::create(ui, "Categories", {520, 170}, {520, 170}, false);
  view.object().set_local_position({0, kCategoryBarY, 0});
  pin_to(view.object(), {0.5f, 0});
  // Clear of the arrows: they take 85 pixels at each edge, and 15 more keep them apart.
  view.object().add<FitWidth>().margin = 100;
  auto& pager = view.object().add<ScrollSnap>();
  view.object().add<game::NaviButtonsSound>().Pager = &pager;  // its arrows turn the pages with "slide"
  bar.pager = &pager;
  const int per_page = 4;
  for (int first = 0; first < count; first += per_page) {
    Object& page = view.object().add_child("Page" + std::to_string(first / per_page));
    for (int k = 0; k < per_page && first + k < count; ++k) {
      const int number = first + k + first_number;
      Object& holder = page.add_child("Holder" + std::to_string(number));
      holder.rect().size_delta = {120, 120};
      holder.rect().anchor_min = holder.rect().anchor_max = {(k + 0.5f) / per_page, 0.5f};
      Button& b = button(holder, "Category" + std::to_string(number), icons[first + k], {0, 0}, {120, 120});
      bar.buttons.push_back(&b);
      if (first + k == 0) b.object().add<FocusStart>();  // where the keys start in an activity
      if (each) each(b, number);
    }
    pager.add_page(page);
  }
  Button& prev = button(ui, "CategoriesPrevious", art::kArrowLeft, {-310, kCategoryBarY}, {70, 72});
  pin_to(prev.object(), {0, 0});
  Button& next = button(ui, "CategoriesNext", art::kArrowRight, {310, kCategoryBarY}, {70, 72});
  pin_to(next.object(), {1, 0});
  pager.set_buttons(&next, &prev);
  return bar;
}

std::vector<std::string> transition_pictures() {
  return {art::kCurtainLeft, art::kCurtainRight, art::kBadge, art::kLoadingBack, art::kLoadingFill, art::kLoadingRim};
}

std::vector<std::string> universal_bar_pictures(bool with_shuffle, bool with_undo) {
  std::vector<std::string> out{art::kDone, art::kSnapShot, art::kReset};
  if (with_shuffle) out.push_back(art::kShuffle);
  if (with_undo) out.push_back(art::kUndo);
  return out;
}

std::vector<std::string> item_panel_pictures() { return {art::kItemPanel, art::kGlow}; }

// Matches the category_bar() that takes an icon folder. A scene that passes its own icon list has
// to preload those icons itself.
std::vector<std::string> category_bar_pictures(int count, const std::string& icon_folder) {
  std::vector<std::string> out{art::kCategoryPanel, art::kArrowLeft, art::kArrowRight};
  for (int n = 0; n < count; ++n) out.push_back(icon_folder + "/Categories/" + std::to_string(n));
  return out;
}

std::vector<std::string> snapshot_frame_pictures() {
  return {art::kSnapshotFrame, art::kSaveToAlbum, art::kSaveToPhone, art::kClose, art::kTitlePanel};
}

// Names without a file are dropped, so the result can be shorter than `names` and its positions
// need not correspond.
std::vector<std::string> painted_files(Engine& e, const std::vector<std::string>& names) {
  std::vector<std::string> out;
  for (const std::string& n : names)
    if (e.data().exists(n)) out.push_back(e.data().path(n));
  return out;
}

std::vector<std::string> painted_face_names() {
  std::vector<std::string> out;
  for (int c = 0; c < 8; ++c)
    if (c != 1) out.push_back("/Makeup" + std::to_string(c) + ".png");
  return out;
}

std::vector<std::string> tutorial_pictures(const std::string& carried) {
  std::vector<std::string> out{kTutorialHand, art::kClose};
  if (!carried.empty()) out.push_back(carried);
  return out;
}

Image& backdrop(Object& parent, const std::string& name, float alpha) {
  Object& o = parent.add_child(name);
  fill_parent(o);
  // Past the canvas's sides, for screens wider than the reference.
  o.rect().size_delta = {Canvas::kReferenceHeight, 0};
  auto& img = o.add<Image>();
  img.color = {0.16f, 0.06f, 0.12f, alpha};
  return img;
}

void gallery_services(Engine& e) {
  if (!game::PhotoSaver::Instance()) e.create_object("PhotoSaver").add<game::PhotoSaver>();
  Object& c = canvas(e, "PopUpCanvas", 60);
  auto& notice = c.add<game::PermissionPanel>();
  Object& panel = c.add_child("PermissionPanel");
  fill_parent(panel);
  backdrop(panel, "PermissionBackdrop", 0.55f);
  // The panel at its own size, its buttons inside its border as on the other questions.
  picture(panel, "PermissionBack", art::kPopup, {0, 0}, {636, 438});
  label(panel, "PermissionTitle", "Photos", {0, 140}, {500, 64}, 46, {0.62f, 0.22f, 0.36f, 1}, true);
  label(panel, "PermissionText", "This game may not save pictures in your Pictures folder. Open the settings?", {0, 45},
        {500, 120}, 32);
  notice.Yes = &button(panel, "PermissionYes", art::kYes, {-110, -98}, {122, 124});
  notice.No = &button(panel, "PermissionNo", art::kNo, {110, -98}, {122, 124});
  notice.Panel = &panel;
}

game::FailureNotice& failure_notice(Object& group) {
  // No input receiver: the canvas is passed by every tap, the ribbon covers nothing.
  Object& c = group.add_child("Notices");
  c.add<Canvas>().sort_order = 200;  // over the curtains, which may close right after the failure
  auto& notice = c.add<game::FailureNotice>();
  Object& panel = c.add_child("FailureNotice");
  // Low in the middle: clear of the corner buttons and of the snapshot frame's own buttons.
  panel.rect().size_delta = {560, 140};
  panel.set_local_position({0, -180, 0});
  picture(panel, "NoticeRibbon", art::kTitlePanel, {0, 0}, {560, 140});
  notice.NoticeText = &label(panel, "NoticeText", "", {0, 7}, {470, 100}, 32, {1, 0.97f, 0.98f, 1}, true);
  notice.Panel = &panel;
  return notice;
}

PhotoSaved photo_saved(Object& holder, Vec2 pos, float width) {
  Object& saved = holder.add_child("PhotoSaved");
  saved.rect().size_delta = {width, 96};
  saved.set_local_position({pos.x, pos.y, 0});
  picture(saved, "Ribbon", art::kTitlePanel, {0, 0}, {width, 84}).raycast_target = false;
  Label& text = label(saved, "SavedText", "Saved!", {0, 4}, {width - 60, 70}, 44, {1, 0.97f, 0.98f, 1}, true);
  auto& anim = holder.add<Animator>();
  const std::vector<AnimTrack> pop = {{"PhotoSaved", AnimProperty::Active, {{0, 1}, {1.6f, 0}}},
                                      {"PhotoSaved", AnimProperty::ScaleXY, {{0, 0.3f}, {0.18f, 1.15f}, {0.3f, 1}}}};
  anim.add_state({"PhotoSavedIdle", 0.1f, false, {{"PhotoSaved", AnimProperty::Active, {{0, 0}}}}, {}});
  anim.add_state({"PhotoSaved", 1.6f, false, pop, {}});
  anim.add_state({"PhotoSavedAgain", 1.6f, false, pop, {}});
  anim.set_default_state("PhotoSavedIdle");
  saved.set_active(false);
  return {&anim, &text};
}

game::ScreenShotFrame& snapshot_frame(Engine& e, Object* characters) {
  Object& c = canvas(e, "SnapShotCanvas", 50);
  auto& frame = c.add<game::ScreenShotFrame>();
  Object& holder = c.add_child("SnapShotFrame");
  fill_parent(holder);
  backdrop(holder, "FrameBackdrop", 0.6f);
  // The 600 x 960 picture in a gold frame, narrow enough for a 9:21 screen, the buttons below.
  Image& photo = picture(holder, "Photo", "", {0, 70}, {459, 734});
  photo.raycast_target = false;
  picture(holder, "Frame", art::kSnapshotFrame, {0, 70}, {520, 810}).raycast_target = false;
  frame.SaveToAlbumBtn = &button(holder, "SaveToAlbumBtn", art::kSaveToAlbum, {-100, -455}, {140, 146});
  frame.SaveToPhoneBtn = &button(holder, "SaveToPhoneBtn", art::kSaveToPhone, {100, -455}, {140, 146});
  button(holder, "CloseFrame", art::kClose, {230, 455}, {96, 100}, [&frame] { frame.DeActivateFrame(true); });

  PhotoSaved saved = photo_saved(holder, {0, -250}, 360);
  holder.set_active(false);

  frame.Holder = &holder;
  frame.SSimg = &photo;
  frame.GirlsHolder = characters;
  frame.PhotoSavedAnim = saved.anim;
  gallery_services(e);
  return frame;
}

namespace {
constexpr float kTutorialDim = 0.7f;
// In each loop of a lesson the hand presses on the item, carries it over between these times
// and lets go.
constexpr float kCarryFrom = 0.7f, kCarryTo = 1.9f;

// Shifts the lesson's hand so that its drop end is where the camera shows the world point `to`
// (the reference layout's, where the plain view would show it): the view may be drawn smaller,
// above the banner's strip or on a narrow screen. The shift grows as the hand carries the item
// over, so the other end stays on the item. Its object fills the hand's holder.
class LessonDrop : public Component {
 public:
  Animator* lesson = nullptr;
  std::string state;
  Vec2 to;

  void after_every_frame() override {
    Vec2 shift{0, 0};
    const Camera* cam = engine().main_camera();
    Object* holder = object().parent();
    if (cam && holder && lesson && lesson->is_in_state(state)) {
      const float k = 10.f / Canvas::kReferenceHeight;  // as world_canvas scales the world
      const Vec2 shown = engine().screen_to_local(*holder, cam->world_to_screen({to.x * k, to.y * k, 0}));
      const float time = std::fmod(lesson->normalized_time(), 1.f) * kTutorialLoop;
      const float t = std::clamp((time - kCarryFrom) / (kCarryTo - kCarryFrom), 0.f, 1.f);
      shift = {(shown.x - to.x) * t, (shown.y - to.y) * t};
    }
    object().set_local_position({shift.x, shift.y, 0});
  }
  const char* type_name() const override { return "LessonDrop"; }
};
}  // namespace

game::TutorialManager& tutorial_overlay(Object& ui, const TutorialLesson& lesson) {
  Object& root = ui.add_child("TutorialOverlay");
  fill_parent(root);
  Image& dim = backdrop(root, "BlackFade", 0);
  dim.color = {0.08f, 0.02f, 0.06f, 0};
  dim.object().set_active(false);
  Object& lifted = root.add_child("InactiveParent");
  fill_parent(lifted);
  Object& shown = root.add_child("Tutorial");
  fill_parent(shown);
  shown.set_active(false);

  // The hand's fingertip is the pointer's place; the item it carries lies under it.
  Object& drop = shown.add_child("Drop");
  fill_parent(drop);
  Object& pointer = drop.add_child("Pointer");
  pointer.rect().size_delta = {0, 0};
  pointer.set_local_position({lesson.from.x, lesson.from.y, 0});
  pin_to(pointer, {lesson.from_anchor_x, 0.5f});
  Image& carried = picture(pointer, "Carried", lesson.carried, {0, 0}, lesson.carried_size);
  carried.raycast_target = false;
  carried.color.a = 0;
  // Pivoted at the fingertip, which touches the item a little right of and below its centre,
  // so that a small item stays in sight.
  Image& hand = picture(pointer, "Hand", kTutorialHand, {10, -12}, {107, 158});
  hand.raycast_target = false;
  hand.object().rect().pivot = {0.22f, 0.98f};
  hand.color.a = 0;

  auto& t = root.add<game::TutorialManager>();
  Button& close = button(shown, "CloseAnimationBtn", art::kClose, {0, 555}, {96, 100});
  pin_to(close.object(), {0.5f, 1});
  close.object().set_active(false);
  t.InactiveParent = &lifted;
  t.CloseAnimationBtn = &close;

  auto& a = root.add<Animator>();
  const float L = kTutorialLoop;
  a.add_state({"TutorialIdle",
               1,
               false,
               {{"BlackFade", AnimProperty::Active, {{0, 0}}}, {"Tutorial", AnimProperty::Active, {{0, 0}}}},
               {}});
  a.add_state({"TutorialBlackFade",
               0.5f,
               false,
               {{"BlackFade", AnimProperty::Active, {{0, 1}}},
                {"BlackFade", AnimProperty::ColorA, {{0, 0}, {0.5f, kTutorialDim}}},
                {"Tutorial", AnimProperty::Active, {{0, 1}}},
                {"Tutorial/Drop/Pointer/Hand", AnimProperty::ColorA, {{0, 0}}},
                {"Tutorial/Drop/Pointer/Carried", AnimProperty::ColorA, {{0, 0}}}},
               {}});
  // Press on the item, carry it over, let go, and again. The item's end keeps to the screen's
  // edge on any screen shape (the anchor slides with the offset from it), the drop's end to the
  // world (LessonDrop).
  const Vec2 from{lesson.from.x - (lesson.from_anchor_x - 0.5f) * Canvas::kReferenceWidth, lesson.from.y};
  auto carry = [L](float a, float b) { return std::vector<AnimKey>{{0, a}, {kCarryFrom, a}, {kCarryTo, b}, {L, b}}; };
  std::vector<AnimTrack> lesson_tracks{
      {"BlackFade", AnimProperty::ColorA, {{0, kTutorialDim}}},
      {"Tutorial/Drop/Pointer", AnimProperty::AnchorX, carry(lesson.from_anchor_x, 0.5f)},
      {"Tutorial/Drop/Pointer", AnimProperty::PositionX, carry(from.x, lesson.to.x)},
      {"Tutorial/Drop/Pointer", AnimProperty::PositionY, carry(from.y, lesson.to.y)},
      {"Tutorial/Drop/Pointer/Hand", AnimProperty::ColorA, {{0, 0}, {0.3f, 1}, {2.5f, 1}, {2.8f, 0}}},
      {"Tutorial/Drop/Pointer/Hand",
       AnimProperty::ScaleXY,
       {{0, 1.1f}, {0.45f, 1}, {0.6f, 0.85f}, {2.1f, 0.85f}, {2.3f, 1}}},
      {"Tutorial/Drop/Pointer/Carried", AnimProperty::ColorA, {{0, 0}, {0.6f, 0}, {0.7f, 1}, {2.2f, 1}, {2.5f, 0}}},
      {"Tutorial/Drop/Pointer/Carried", AnimProperty::ScaleXY, {{0, 0.8f}, {0.7f, 1}, {2.2f, 1}, {2.5f, 1.4f}}}};
  a.add_state({lesson.state, L, true, std::move(lesson_tracks), {{L, [&t] { t.Counter(); }}}});
  auto& follow = drop.add<LessonDrop>();
  follow.lesson = &a;
  follow.state = lesson.state;
  follow.to = lesson.to;
  a.add_state({"TutorialOff",
               0.4f,
               false,
               {{"Tutorial", AnimProperty::Active, {{0, 0}}},
                {"BlackFade", AnimProperty::ColorA, {{0, kTutorialDim}, {0.4f, 0}}},
                {"BlackFade", AnimProperty::Active, {{0, 1}, {0.39f, 1}, {0.4f, 0}}}},
               {}});
  return t;
}

Image& figure_layer(Object& frame, const std::string& name, bool whole_canvas) {
  Object& o = frame.add_child(name);
  auto& img = o.add<Image>();
  img.raycast_target = false;
  if (whole_canvas) {
    // With the pivot in the lower-left corner, the layer's position is that corner and the picture
    // extends 720 right and 1280 up from it.
    o.rect().pivot = {0, 0};
    o.rect().size_delta = {720, 1280};
  } else {
    img.native = true;
  }
  // The layer starts switched off and without a sprite; the caller supplies both.
  o.set_active(false);
  return img;
}

}  // namespace scenes
