/*
 * Runs the engine without a window, in fixed steps, and draws only on request. The constructor
 * settles the screen size first, because the in-memory renderer is created at that size, then
 * lends the renderer to the engine. Stepping draws nothing; draw_and_read builds a draw list from
 * the engine's current state, renders it and reads the pixels back.
 */
#include "platform/headless/Headless.h"

#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SdlRenderer.h"

namespace eng {

Headless::Headless(Engine& engine) : engine_(engine) {
  // The game plays where a window of this shape would show it; frames are its part alone.
  const Vec2 screen = engine_.screen_size();
  const GameArea area = game_area(static_cast<int>(screen.x), static_cast<int>(screen.y));
  if (area.w != static_cast<int>(screen.x) || area.h != static_cast<int>(screen.y)) {
    engine_.set_screen_size({static_cast<float>(area.w), static_cast<float>(area.h)});
    engine_.log().info("Screen " + std::to_string(static_cast<int>(screen.x)) + "x" +
                       std::to_string(static_cast<int>(screen.y)) + ": the game plays in its " +
                       std::to_string(area.w) + "x" + std::to_string(area.h) + " middle, between bars");
  }
  // Read again, since the size may just have been cut down to the game area.
  const Vec2 s = engine_.screen_size();
  std::string error;
  renderer_ = SdlRenderer::create_in_memory(static_cast<int>(s.x), static_cast<int>(s.y), &error);
  if (renderer_)
    engine_.set_renderer(renderer_.get());
  else
    engine_.log().error("No software renderer: " + error);
}

Headless::~Headless() {
  // The engine holds a plain pointer, so it is cleared before renderer_ is freed, but only if no
  // other renderer has replaced this one.
  if (renderer_ && engine_.renderer() == renderer_.get()) engine_.set_renderer(nullptr);
}

void Headless::run() {
  while (step()) {
  }
}

bool Headless::step() {
  engine_.step(kFrame);
  // Checked after the step, so the frame that asks to quit still completes.
  return !engine_.quit_requested();
}

std::unique_ptr<Texture> Headless::draw_and_read(std::string& error) {
  if (!renderer_) {
    error = "no renderer";
    return nullptr;
  }
  DrawList list;
  engine_.build_draw_list(list);
  const Vec2 s = engine_.screen_size();
  renderer_->draw(list, static_cast<int>(s.x), static_cast<int>(s.y));
  auto frame = renderer_->read_frame();
  if (!frame) error = "cannot read the frame back";
  return frame;
}

}  // namespace eng
