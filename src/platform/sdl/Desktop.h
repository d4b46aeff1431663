#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/Backend.h"
#include "platform/SdlRenderer.h"

union SDL_Event;
struct SDL_Window;

namespace eng {

class AudioDevice;
class Engine;
class Texture;

enum class RendererMode { Auto, Software, Accelerated };
// "auto", "software" or "accelerated"; false for anything else.
bool parse_renderer_mode(std::string_view text, RendererMode& out);

// What OpenGL the machine offers, read from a hidden window's context.
struct GlInfo {
  bool available = false;
  std::string renderer, vendor, version;
  std::string error;  // why there is none
};
GlInfo probe_opengl();  // needs SDL's video subsystem
// Mesa's llvmpipe and softpipe, and the other names of rasterisers that run on the processor.
bool is_software_rasteriser(std::string_view gl_renderer);

struct DesktopOptions {
  std::string title = "Game";
  int width = 540, height = 960;  // window size in points; shrunk to fit the display
  RendererMode renderer = RendererMode::Auto;
  bool hidden = false;  // tests
};

// The game in a resizable portrait window: the engine's screen is the window's drawable size
// (sharp on high-DPI screens), the mouse is the one pointer, Escape and the mouse's back
// button are the back key, minimising pauses the game, closing the window quits it. Its sound
// is SDL_mixer's on the default device.
class Desktop : public Backend {
 public:
  // Null with `error` when there is no display or no window can be made.
  static std::unique_ptr<Desktop> open(Engine& engine, const DesktopOptions& options, std::string& error);
  ~Desktop() override;
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  // Plays at the display's refresh (or at most 60 frames a second) until the window closes or
  // the game quits. Frame time comes from the real clock, at most 0.1 s a frame.
  void run() override;
  // One frame of `dt` seconds: pending window events, the step (none while minimised), the
  // draw and present (neither when the frame shows what the window already does). False once
  // the window is closing or the game has quit.
  bool frame(double dt);
  bool step() override { return frame(1.0 / 60.0); }
  void handle(const SDL_Event& event);
  // Opens the sound device (silent, with a warning, when there is none) once the first frame
  // is presented; minimising the window suspends it.
  void connect_audio(AudioDevice& audio) override;
  SdlRenderer& renderer() { return *renderer_; }
  bool software() const { return software_; }
  const std::string& choice() const { return choice_; }  // the renderer taken, and why
  // Where the game draws in the window's pixels (x offset and width; the full height).
  int game_x() const { return game_x_; }
  int game_width() const { return game_w_; }
  SDL_Window* window() const { return window_; }
  bool minimised() const { return minimised_; }

 protected:
  // The current frame drawn again and read back before it is presented (a GPU's presented
  // buffer cannot be read).
  std::unique_ptr<Texture> draw_and_read(std::string& error) override;

 private:
  explicit Desktop(Engine& e) : engine_(e) {}
  void update_screen_size();
  Vec2 to_screen(int x, int y) const;  // window points to engine pixels, origin lower-left
  void set_minimised(bool on);
  void draw(bool present = true);

  Engine& engine_;
  AudioDevice* audio_ = nullptr;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
  bool software_ = false;
  bool vsync_ = false;
  std::string choice_;
  bool minimised_ = false;
  bool closing_ = false;
  bool own_video_ = false;
  bool presented_ = false;  // a frame has reached the window
  // What the window shows, so an unchanged frame is not drawn again.
  FrameMemo last_frame_;
  bool show_again_ = false;  // the window needs its picture again
  int shown_x_ = -1, shown_w_ = -1, shown_h_ = -1;
  // The game's part of the window's pixels: all of it, or a centred 9:16 column with black
  // bars beside it when the window is wider than the game.
  int out_w_ = 0, out_h_ = 0, game_x_ = 0, game_w_ = 0;
};

}  // namespace eng
