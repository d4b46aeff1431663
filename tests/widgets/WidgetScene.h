#pragma once
// A headless engine with one scene: a camera and an overlay canvas that takes input. The
// screen is 720 x 1280, so one screen pixel is one canvas pixel; positions given to the
// pointer helpers are canvas points (origin at the canvas centre, y up).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Object.h"
#include "platform/SdlText.h"
#include "support/TestEngine.h"

namespace widgets_test {

using namespace eng;

inline bool font_available() {
  for (const FontFiles& f : default_font_files())
    if (std::filesystem::exists(f.regular)) return true;
  return false;
}

class WidgetScene : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  // Builds the scene with `fill` adding widgets under the canvas, and runs its first frame.
  void build(std::function<void(Object& canvas)> fill, bool with_text = false) {
    EngineOptions o;
    o.data_dir = folder_.sub("data");
    o.prefs_dir = folder_.sub("prefs");
    o.assets_dir = folder_.sub("assets");
    o.log_to_stderr = false;
    o.screen = {720, 1280};
    engine_ = std::make_unique<Engine>(o);
    if (with_text) {
      text_ = create_sdl_text_rasterizer(engine_->log());
      engine_->set_text_rasterizer(text_.get());
    }
    engine_->add_scene({"Widgets",
                        [this, fill](Engine& e) {
                          e.create_object("Main Camera").add<Camera>();
                          Object& c = e.create_object("Canvas");
                          c.add<Canvas>();
                          c.add<InputReceiver>();
                          canvas_ = &c;
                          fill(c);
                        },
                        {}});
    engine_->start_scene(0);
    step();
  }

  Engine& engine() { return *engine_; }
  Object& canvas() { return *canvas_; }
  InputReceiver& receiver() { return *canvas_->get<InputReceiver>(); }

  void step(int n = 1) {
    for (int i = 0; i < n; ++i) engine_->step(kFrame);
  }
  static Vec2 to_screen(Vec2 canvas_point) { return {360 + canvas_point.x, 640 + canvas_point.y}; }
  // The canvas point of an object's local point (its centre when not given).
  Vec2 point_of(const Object& o) const {
    const Rect r = o.local_rect();
    return point_of(o, {r.x + r.w / 2, r.y + r.h / 2});
  }
  Vec2 point_of(const Object& o, Vec2 local) const {
    const Vec2 px = engine_->object_to_pixels(o).apply(local);
    return {px.x - 360, (1280 - px.y) - 640};
  }

  void press(Vec2 p) {
    engine_->pointer_move(to_screen(p));
    engine_->pointer_down(to_screen(p));
    step();
  }
  void move(Vec2 p) {
    engine_->pointer_move(to_screen(p));
    step();
  }
  void release() {
    engine_->pointer_up();
    step();
  }
  void tap(Vec2 p) {
    press(p);
    release();
  }
  void tap(const Object& o) { tap(point_of(o)); }
  // Press, move in even steps (one frame each), release.
  void drag(Vec2 from, Vec2 to, int steps) {
    press(from);
    for (int i = 1; i <= steps; ++i) move(from + (to - from) * (static_cast<float>(i) / steps));
    release();
  }

  // A coloured box under `parent` at a canvas position.
  static Object& box(Object& parent, const std::string& name, Vec2 pos, Vec2 size) {
    Object& o = parent.add_child(name);
    o.rect().size_delta = size;
    o.set_local_position({pos.x, pos.y, 0});
    o.add<Image>().color = {0.8f, 0.5f, 0.7f, 1};
    return o;
  }

  testing_support::TempDir folder_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<TextRasterizer> text_;
  Object* canvas_ = nullptr;
};

}  // namespace widgets_test
