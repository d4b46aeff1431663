#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/Backend.h"
#include "platform/SdlRenderer.h"

union SDL_Event;
struct SDL_Window;
struct _SDL_GameController;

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

// Shows `text` in a message window of its own and returns once the player has closed it;
// false, showing nothing, where there is no display.
bool show_message_box(const std::string& title, const std::string& text);

struct DesktopOptions {
  std::string title = "Game";
  int width = 540, height = 960;  // window size in points; shrunk to fit the display
  RendererMode renderer = RendererMode::Auto;
  bool hidden = false;  // tests
  // The window's size and full-screen state are kept in the preferences ("WindowWidth",
  // "WindowHeight", "WindowFullScreen") and the next window opens as the last one was left.
  bool remember = true;
  // The size above was asked for: the remembered size is not used.
  bool size_given = false;
  // Set: the window opens full screen or not, whatever the last one was.
  std::optional<bool> full_screen;
  bool grab_pointer = false;  // the mouse pointer stays inside the window
  bool hide_cursor = false;   // no mouse pointer shows over the window (touch screens)
  // Gamepads are read through SDL's game controllers, any number, plugged in at any time.
  bool gamepads = true;
};

// The game in a resizable portrait window: the engine's screen is the game's part of the
// window's drawable size (game_area: sharp on high-DPI screens, bars beside or above and below
// a window out of shape), the mouse or one finger on a touch screen is the one pointer, the
// mouse's wheel scrolls, Escape and the mouse's back button are the back key, F11 toggles full
// screen, the keys and gamepads (several at once play as one) reach the engine's focus ring,
// minimising pauses the game, closing the window quits it. Its sound is SDL_mixer's on the
// default device.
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
  // Where the game draws in the window's pixels (origin top-left).
  int game_x() const { return area_.x; }
  int game_y() const { return area_.y; }
  int game_width() const { return area_.w; }
  int game_height() const { return area_.h; }
  bool full_screen() const;
  void set_full_screen(bool on);
  SDL_Window* window() const { return window_; }
  bool minimised() const { return minimised_; }
  // Draws and presents the current frame (neither when it shows what the window already does).
  void draw(bool present = true);

 protected:
  // The current frame drawn again and read back before it is presented (a GPU's presented
  // buffer cannot be read).
  std::unique_ptr<Texture> draw_and_read(std::string& error) override;

 private:
  explicit Desktop(Engine& e) : engine_(e) {}
  void update_screen_size();
  // Window points (origin top-left) to engine pixels, origin lower-left.
  Vec2 to_screen(float x, float y) const;
  Vec2 mouse_at(int x, int y) const { return to_screen(x + 0.5f, y + 0.5f); }  // a pixel's centre
  Vec2 finger_at(float x, float y) const;  // SDL's finger position, a fraction of the window
  bool in_game(Vec2 screen) const;         // inside the game's part, not on a bar
  void set_minimised(bool on);
  void release_pointer();
  void remember_size();
  void add_pad(int device_index);
  void remove_pad(int instance_id);
  void pad_button(int instance_id, int sdl_button, bool down);
  void pad_axis(int instance_id, int axis, int value);
  void send_stick();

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
  bool remember_ = false;
  // A press forwarded to the game, which only its own release ends: the mouse's left button
  // or one finger (by its touch device and finger ids). While one holds the pointer the other
  // and any further finger are ignored.
  enum class Holder { None, Mouse, Finger };
  void press(Vec2 screen, Holder by);
  Holder holder_ = Holder::None;
  std::int64_t touch_ = 0, finger_ = 0;
  float wheel_x_ = 0, wheel_y_ = 0;  // a touchpad's fractions of a notch, until they make one
  // The open gamepads by instance id, what each holds and where its stick is; a button is held
  // for the game while any pad holds it.
  struct Pad {
    _SDL_GameController* controller = nullptr;
    std::set<int> held;  // PadButton values
    Vec2 stick;
  };
  std::map<int, Pad> pads_;
  bool own_pads_ = false;
  // The window's pixels and the game's part of them; the rest are black bars.
  int out_w_ = 0, out_h_ = 0;
  GameArea area_;
  bool presented_ = false;  // a frame has reached the window
  // What the window shows, so an unchanged frame is not drawn again.
  FrameMemo last_frame_;
  bool show_again_ = false;  // the window needs its picture again
  GameArea shown_area_;
  int shown_w_ = -1, shown_h_ = -1;
};

}  // namespace eng
