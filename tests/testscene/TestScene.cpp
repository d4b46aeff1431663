// A small scene for the script driver's own tests: a camera, a canvas with two boxes and a
// counter label, a box above the top of the screen, a masked strip with one box inside and one
// outside, and a second scene to go to.
#include <string>

#include "app/Run.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/Mask.h"
#include "platform/Preferences.h"
#include "platform/Selectable.h"
#include "platform/Texture.h"

namespace {

using namespace eng;

// Counts clicks into its label; saves the count on pause; the second click goes to scene 1.
class ClickCounter : public Selectable {
 public:
  Label* label = nullptr;
  int clicks = 0;
  unsigned pointer_events() const override { return kPointerClick; }
  void pointer_click(PointerEvent&) override {
    if (!interactable()) return;
    ++clicks;
    label->text = std::to_string(clicks);
    engine().log().info("Box clicked " + std::to_string(clicks) + " times");
    if (clicks == 3) set_interactable(false);
  }
  void application_pause(bool paused) override {
    if (!paused) return;
    engine().prefs().set_int("Clicks", clicks);
    engine().data().write_lines("Clicks.txt", {"clicks", std::to_string(clicks)});
  }
};

class GoButton : public Component {
 public:
  unsigned pointer_events() const override { return kPointerClick; }
  void pointer_click(PointerEvent&) override { engine().load_scene(1); }
};

Image& box(Object& parent, const std::string& name, Vec2 pos, Vec2 size, Color c) {
  Object& o = parent.add_child(name);
  o.rect().size_delta = size;
  o.set_local_position({pos.x, pos.y, 0});
  auto& img = o.add<Image>();
  img.color = c;
  return img;
}

void build_first(Engine& e) {
  Object& cam = e.create_object("Main Camera");
  cam.add<Camera>().background = {0.9f, 0.85f, 0.95f, 1};
  // A world sprite: a 128 x 128 red square texture, one world unit wide.
  Object& sprite = e.create_object("WorldSquare");
  auto tex = std::make_shared<Texture>(128, 128, Color32{220, 40, 40, 255});
  auto& img = sprite.add<Image>();
  img.native = true;
  img.sprite = Sprite::whole(tex, {64, 64});
  sprite.set_local_position({-2, 2, 0});

  Object& canvas = e.create_object("Canvas");
  canvas.add<Canvas>();
  canvas.add<InputReceiver>();
  auto& counter = box(canvas, "Box", {0, 0}, {300, 200}, {0.2f, 0.5f, 0.9f, 1}).object().add<ClickCounter>();
  Object& label = canvas.add_child("Counter");
  label.rect().size_delta = {300, 80};
  label.set_local_position({0, 200, 0});
  counter.label = &label.add<Label>();
  counter.label->text = '0';  // a char: GCC 12 warns falsely (-Wrestrict) on a one-letter literal
  box(canvas, "Go", {0, -400}, {200, 100}, {0.2f, 0.8f, 0.3f, 1}).object().add<GoButton>();
  Object& hidden = canvas.add_child("Hidden");
  hidden.set_active(false);
  box(canvas, "OffScreen", {0, 700}, {100, 50}, {0.9f, 0.6f, 0.2f, 1});
  Object& strip = box(canvas, "Viewport", {0, -560}, {400, 100}, {1, 1, 1, 1}).object();
  strip.add<Mask>();
  box(strip, "Shown", {0, 0}, {100, 60}, {0.5f, 0.3f, 0.8f, 1});
  box(strip, "Clipped", {300, 0}, {100, 60}, {0.5f, 0.3f, 0.8f, 1});
}

void build_second(Engine& e) {
  e.create_object("Main Camera").add<Camera>();
  Object& canvas = e.create_object("Canvas");
  canvas.add<Canvas>();
  canvas.add<InputReceiver>();
  box(canvas, "Panel", {0, 0}, {720, 1280}, {0.1f, 0.1f, 0.1f, 1});
}

}  // namespace

int main(int argc, char** argv) {
  return app::run(argc, argv, [](Engine& e, const app::Options&) {
    e.add_scene({"First", build_first, {}});
    e.add_scene({"Second", build_second, {}});
  });
}
