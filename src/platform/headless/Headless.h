#pragma once
#include <memory>
#include <string>

#include "platform/Backend.h"

namespace eng {

class Engine;
class SdlRenderer;

// No window and no sound: fixed frames of 1/60 s as fast as the machine runs them, so a run
// replays frame for frame. A frame is drawn, with SDL's software renderer into memory, only
// when its pixels are read: a script's thousands of frames cost only their steps. The game
// plays in the part of the engine's screen a window of that shape gives it (game_area): the
// engine's screen becomes that part, and frames are of it alone.
class Headless : public Backend {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  // Sets the engine's renderer; without one (logged as an error) frames cannot be read.
  explicit Headless(Engine& engine);
  ~Headless() override;
  Headless(const Headless&) = delete;
  Headless& operator=(const Headless&) = delete;

  void run() override;
  bool step() override;
  // Silent, so scripts and tests sound the same everywhere: no sound card is reached.
  void connect_audio(AudioDevice&) override {}
  SdlRenderer* renderer() const { return renderer_.get(); }

 protected:
  std::unique_ptr<Texture> draw_and_read(std::string& error) override;

 private:
  Engine& engine_;
  std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace eng
