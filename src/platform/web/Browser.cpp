#include "platform/web/Browser.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/web/Page.h"

namespace eng {

std::unique_ptr<Browser> Browser::open(Engine& engine, const DesktopOptions& options, std::string& error) {
  DesktopOptions o = options;
  o.remember = false;  // the page's size is the window's, whatever it was last time
  // A canvas keeps the first kind of context it is given, so no probe may take one: the
  // browser's WebGL is the accelerated renderer.
  if (o.renderer == RendererMode::Auto) o.renderer = RendererMode::Accelerated;
  auto desktop = Desktop::open(engine, o, error);
  if (!desktop) return nullptr;
  // The pictures come from the page's server as the scenes need them, on the worker.
  engine.resources().set_fetcher([](const std::string& file, std::string& why) {
    if (web::fetch_asset(file)) return true;
    why = "the page's server does not give " + file;
    return false;
  });
  // The page sizes the canvas (all of it); SDL's window takes the canvas's size and the page's
  // pixel ratio, at once and at every resize, so game_area fits the game to any shape.
  return std::unique_ptr<Browser>(new Browser(engine, std::move(desktop)));
}

Browser::Browser(Engine& engine, std::unique_ptr<Desktop> desktop) : engine_(engine), desktop_(std::move(desktop)) {
  emscripten_set_visibilitychange_callback(this, false,
                                           [](int, const EmscriptenVisibilityChangeEvent* e, void* self) -> EM_BOOL {
                                             static_cast<Browser*>(self)->set_hidden(e->hidden != 0);
                                             return false;
                                           });
}

// A hidden page may be closed without another word: the pause writes the saves, and their
// sync starts at once (the page's frames stop while it is hidden).
void Browser::set_hidden(bool hidden) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = SDL_GetWindowID(desktop_->window());
  e.window.event = hidden ? SDL_WINDOWEVENT_MINIMIZED : SDL_WINDOWEVENT_RESTORED;
  desktop_->handle(e);
  if (hidden && web::saves_changed()) web::sync_saves();
}

bool Browser::frame(double dt) {
  if (ended_) return false;
  if (waiting_for_saves_) {
    if (web::saves_syncing()) return true;
    waiting_for_saves_ = false;
    draw();
  }
  SDL_Event e;
  while (SDL_PollEvent(&e)) desktop_->handle(e);
  if (!desktop_->minimised() && !engine_.quit_requested()) {
    engine_.step(dt);
    // Leaving a scene (Done, the back key) keeps what was made there at once: a page can be
    // closed at any moment without the quit handling.
    const int scene = engine_.active_scene_index();
    if (scene_ >= 0 && scene != scene_) {
      engine_.pause(true);
      engine_.pause(false);
    }
    scene_ = scene;
  }
  if (engine_.quit_requested()) {
    // Quitting, the game has saved; nothing is left to play on the page.
    ended_ = true;
    web::sync_saves();
    web::game_ended();
    engine_.log().info("The game has ended after " + std::to_string(engine_.frame()) + " frames");
    return false;
  }
  if (desktop_->minimised()) return true;
  if (web::saves_changed()) {
    web::sync_saves();
    waiting_for_saves_ = true;
    return true;
  }
  draw();
  return true;
}

void Browser::draw() {
  desktop_->draw();
  if (!shown_) {
    shown_ = true;
    web::first_frame();
  }
}

bool Browser::step() { return frame(1.0 / 60.0); }

void Browser::page_frame(void* self) {
  auto* b = static_cast<Browser*>(self);
  const double now = emscripten_get_now();
  // Frame time from the page's clock, at most a tenth of a second (a throttled or busy tab).
  const double dt = b->last_ms_ > 0 ? std::min(0.1, (now - b->last_ms_) / 1000.0) : 1.0 / 60.0;
  b->last_ms_ = now;
  if (!b->frame(dt)) emscripten_cancel_main_loop();
}

void Browser::run() {
  // The page's own frames (at its display's rate); this never returns.
  emscripten_set_main_loop_arg(&Browser::page_frame, this, 0, 1);
}

std::unique_ptr<Texture> Browser::draw_and_read(std::string& error) {
  auto frame = desktop_->read_frame(&error);
  return frame;
}

}  // namespace eng
