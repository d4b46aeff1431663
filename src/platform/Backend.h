#pragma once
#include <memory>
#include <string>

namespace eng {

class AudioDevice;
class Texture;

// Where the game plays on a screen of any shape, in the screen's pixels (origin top-left).
// Between 9:21 and 9:16 (width to height) it has the whole screen: the interface anchored to
// the screen's edges moves in with them. A wider screen gets a centred 9:16 column, a taller
// one a centred 9:21 band; the rest are black bars, so no shape ever hides a control.
struct GameArea {
  int x = 0, y = 0, w = 0, h = 0;
  bool contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
  friend bool operator==(const GameArea&, const GameArea&) = default;
};
GameArea game_area(int screen_w, int screen_h);

// What plays the engine's frames: a desktop window (platform/sdl/Desktop) or the headless
// backend (platform/headless/Headless). A backend sets the engine's renderer for its life.
class Backend {
 public:
  virtual ~Backend() = default;

  // Plays frames until the game quits (a window also stops when it closes).
  virtual void run() = 0;
  // One frame: the step and, where there is a screen, its draw. False once the game is over.
  virtual bool step() = 0;
  // Gives the game's sound its output; a backend that stays silent leaves it without one (its
  // sources still keep what they play).
  virtual void connect_audio(AudioDevice& audio) = 0;

  // The current frame drawn and read back (row 0 at the bottom); null, with `error`, when it
  // cannot be.
  std::unique_ptr<Texture> read_frame(std::string* error = nullptr);
  // The current frame as a PNG file, written whole or not at all.
  bool save_frame(const std::string& png_file, std::string& error);

 protected:
  virtual std::unique_ptr<Texture> draw_and_read(std::string& error) = 0;
};

}  // namespace eng
