#include "scenes/kit.h"

#include "core/TranzitieScript.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Label.h"
#include "platform/Mask.h"
#include "platform/Resources.h"
#include "scenes/art.h"

namespace scenes {

using namespace eng;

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
  const float k = 10.f / Canvas::kReferenceHeight;
  c.set_local_scale({k, k, 1});
  return c;
}

void fill_parent(Object& o) {
  auto& r = o.rect();
  r.anchor_min = {0, 0};
  r.anchor_max = {1, 1};
  r.size_delta = {0, 0};
  o.set_local_position({0, 0, 0});
}

Image& picture(Object& parent, const std::string& name, const std::string& path, Vec2 pos, Vec2 size, Color tint) {
  Object& o = parent.add_child(name);
  auto& img = o.add<Image>();
  img.color = tint;
  std::shared_ptr<Sprite> sprite = path.empty() ? nullptr : o.engine().resources().load_sprite(path);
  img.sprite = sprite;
  if (size.x <= 0 || size.y <= 0) size = sprite ? sprite->size() : Vec2{100, 100};
  o.rect().size_delta = size;
  o.set_local_position({pos.x, pos.y, 0});
  return img;
}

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
  // The bar's fill slides inside its back; a mask keeps it within.
  Image& back = picture(classic, "LoadingBack", art::kLoadingBack, {0, -250}, {518, 54});
  back.object().add<Mask>();
  Image& bar = picture(back.object(), "LoadingBar", art::kLoadingFill, {-250, 0}, {500, 36});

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

}  // namespace scenes
