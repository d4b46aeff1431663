#include "platform/headless/Headless.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SdlRenderer.h"

namespace eng {

Headless::Headless(Engine& engine) : engine_(engine) {
  const Vec2 s = engine_.screen_size();
  std::string error;
  renderer_ = SdlRenderer::create_in_memory(static_cast<int>(s.x), static_cast<int>(s.y), &error);
  if (renderer_)
    engine_.set_renderer(renderer_.get());
  else
    engine_.log().error("No software renderer: " + error);
}

Headless::~Headless() {
  if (renderer_ && engine_.renderer() == renderer_.get()) engine_.set_renderer(nullptr);
}

void Headless::run() {
  while (step()) {
  }
}

bool Headless::step() {
  engine_.step(kFrame);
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
