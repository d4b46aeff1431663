#pragma once
// The window tests' resize: the display server answers in its own time, so the window is asked
// for a size and its frames are played, a little apart, until the game's screen follows.
#include <SDL.h>

#include "platform/Backend.h"
#include "platform/Engine.h"
#include "platform/sdl/Desktop.h"

namespace kit {

// The screen the game then has, by the game-area rule (compare it with engine.screen_size()).
inline eng::Vec2 resize_window(eng::Desktop& desktop, const eng::Engine& engine, int w, int h) {
  SDL_SetWindowSize(desktop.window(), w, h);
  const eng::GameArea area = eng::game_area(w, h);
  const eng::Vec2 want{static_cast<float>(area.w), static_cast<float>(area.h)};
  for (int i = 0; i < 500 && engine.screen_size() != want; ++i) {
    desktop.frame(1.0 / 60);
    SDL_Delay(2);
  }
  return want;
}

}  // namespace kit
