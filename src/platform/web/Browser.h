#pragma once
#include <memory>
#include <string>

#include "platform/Backend.h"
#include "platform/sdl/Desktop.h"

namespace eng {

// The game in a browser's page: the desktop's SDL window and input on the page's canvas,
// fitted to the page at any shape by game_area, with the page's own frame loop. The page
// hidden is the window minimised (the game pauses, and its saves go out to IndexedDB). A
// frame that changed the saves is shown only once IndexedDB holds them, as a desktop write
// returns only once the disk has it; leaving a scene saves as a pause does.
class Browser : public Backend {
 public:
  // Lives as long as the page (its page callback is never taken back).
  static std::unique_ptr<Browser> open(Engine& engine, const DesktopOptions& options, std::string& error);

  // Hands the frames to the page and never returns: what the frames use must not live on
  // the caller's stack.
  void run() override;
  bool step() override;
  void connect_audio(AudioDevice& audio) override { desktop_->connect_audio(audio); }

 protected:
  std::unique_ptr<Texture> draw_and_read(std::string& error) override;

 private:
  Browser(Engine& engine, std::unique_ptr<Desktop> desktop);
  bool frame(double dt);
  void draw();
  void set_hidden(bool hidden);
  static void page_frame(void* self);

  Engine& engine_;
  std::unique_ptr<Desktop> desktop_;
  int scene_ = -1;
  bool waiting_for_saves_ = false;  // a stepped frame not drawn until IndexedDB has its saves
  bool ended_ = false;
  bool shown_ = false;  // the first frame is on the page
  double last_ms_ = 0;
};

}  // namespace eng
