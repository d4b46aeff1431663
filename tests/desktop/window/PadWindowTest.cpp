// The game in a window with no mouse: virtual gamepads plugged in and out (several play as
// one), and the keyboard as the display server delivers it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Focus.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Preferences.h"
#include "platform/Resources.h"
#include "platform/sdl/Desktop.h"
#include "scenes/table.h"
#include "support/TestEngine.h"

namespace {

using namespace eng;

// Serves as the window's title and as the pattern xdotool searches for, so it should hold no
// regular expression characters and match no other open window.
constexpr const char* kTitle = "Wedding keys window";

class PadWindow : public ::testing::Test {
 protected:
  // Called by each test instead of a SetUp, because the gamepads option has to be settled before
  // the window opens.
  void open(bool gamepads) {
    engine = std::make_unique<Engine>(testing_support::options_in(dir));
    DesktopOptions o;
    o.title = kTitle;
    o.renderer = RendererMode::Software;
    o.remember = false;
    o.gamepads = gamepads;
    std::string error;
    desktop = Desktop::open(*engine, o, error);
    ASSERT_TRUE(desktop) << error;
    audio = std::make_unique<AudioDevice>(engine->resources().assets_dir(), engine->log(),
                                          [e = engine.get()] { return e->time(); });
    engine->set_audio(audio.get());
    engine->prefs().set_int("Age", 30);
    game::setup_scenes(*engine);
    engine->start_scene(0);
    play(10);
  }
  void TearDown() override {
    for (SDL_Joystick* j : sticks)
      if (j) SDL_JoystickClose(j);
    // Counts down because detaching a device shifts the ones after it: removing 0 of two would
    // turn 1 into 0. Real pads are left alone.
    for (int i = SDL_NumJoysticks(); i-- > 0;)
      if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
    if (engine) engine->shutdown();
    desktop.reset();
  }
  void play(int n) {
    for (int i = 0; i < n; ++i) desktop->frame(1.0 / 60);
  }
  // A pad with a game controller's buttons and axes, held open to set them.
  SDL_Joystick* plug() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // The counts cover SDL's whole controller enumerations, so their constants can serve as button
    // and axis indices.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    EXPECT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* j = SDL_JoystickOpen(index);
    EXPECT_TRUE(j) << SDL_GetError();
    sticks.push_back(j);
    play(3);
    return j;
  }
  void button(SDL_Joystick* j, SDL_GameControllerButton b, bool down) {
    // Setting a button only records its state; the frames after it let SDL update the pad and the
    // desktop see the change before the next one.
    SDL_JoystickSetVirtualButton(j, b, down ? 1 : 0);
    play(2);
  }
  void tap(SDL_Joystick* j, SDL_GameControllerButton b) {
    button(j, b, true);
    button(j, b, false);
  }
  std::string focused() const {
    Object* o = engine->focus().focused();
    return o ? o->name() : "";
  }

  testing_support::TempDir dir;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<Desktop> desktop;
  std::unique_ptr<AudioDevice> audio;
  std::vector<SDL_Joystick*> sticks;
};

TEST_F(PadWindow, TwoPadsPlayAsOneAndAPadUnpluggedLetsGoOfWhatItHeld) {
  open(true);
  SDL_Joystick* first = plug();
  SDL_Joystick* second = plug();
  ASSERT_TRUE(engine->log().contains("Gamepad connected"));

  tap(first, SDL_CONTROLLER_BUTTON_A);  // Play
  // 140 frames are about 2.3 seconds of game time, enough for the cover to go.
  for (int i = 0; i < 140; ++i) play(1);
  EXPECT_FALSE(engine->find("Cover"));
  tap(second, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  EXPECT_EQ(focused(), "Level2");
  tap(first, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(focused(), "Level4");

  // One hold of the shoulder for the game while either pad holds it.
  button(first, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
  // Pressed before the first pad lets go, so the hold passes from one pad to the other without a
  // gap.
  button(second, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
  button(first, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false);
  EXPECT_TRUE(engine->key_held(keys::LeftShift));
  // The second pad goes while holding it: let go.
  const int index = SDL_NumJoysticks() - 1;
  SDL_JoystickClose(second);
  // The pad is closed already; TearDown skips null entries and so does not close it twice.
  sticks.back() = nullptr;
  ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
  play(3);
  EXPECT_FALSE(engine->key_held(keys::LeftShift));
  EXPECT_TRUE(engine->log().contains("Gamepad disconnected"));

  // The left stick of the pad left moves the ring; B is the back key.
  SDL_JoystickSetVirtualAxis(first, SDL_CONTROLLER_AXIS_LEFTX, -32767);
  play(2);
  // The stick goes back to the centre after two frames, so the ring makes one step, from Level4 to
  // Level3.
  SDL_JoystickSetVirtualAxis(first, SDL_CONTROLLER_AXIS_LEFTX, 0);
  play(2);
  EXPECT_EQ(focused(), "Level3");
  tap(first, SDL_CONTROLLER_BUTTON_A);
  for (int i = 0; i < 200; ++i) play(1);
  ASSERT_EQ(engine->active_scene_index(), 3);
  tap(first, SDL_CONTROLLER_BUTTON_B);
  for (int i = 0; i < 200; ++i) play(1);
  EXPECT_EQ(engine->active_scene_index(), 0);
}

// The pad is attached and pressed all the same; the cover still standing 30 frames later shows
// that the press did nothing.
TEST_F(PadWindow, WithoutGamepadsAPadPressesNothing) {
  open(false);
  SDL_Joystick* pad = plug();
  tap(pad, SDL_CONTROLLER_BUTTON_A);
  play(30);
  EXPECT_TRUE(engine->find("Cover"));
  EXPECT_FALSE(engine->log().contains("Gamepad connected"));
}

// Keys typed on the display server's keyboard into the window: Return presses Play, the arrow
// and Return open the bride's dress-up.
TEST_F(PadWindow, KeysTypedIntoTheWindowPlayTheGame) {
  // Without the tool no key can be sent, so the test is skipped instead of failed.
  if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "xdotool is not installed";
  open(true);
  SDL_RaiseWindow(desktop->window());
  play(5);
  auto type = [this](const char* key) {
    // The title is matched whole, and --sync waits for the window and then for its focus, so the
    // key goes to this window. No frame runs until xdotool has finished.
    const std::string command = std::string("xdotool search --sync --name '^") + kTitle +
                                "$' windowfocus --sync key --delay 40 " + key + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    // Keys arrive in real time through the display server, while frames do not wait for the clock;
    // the 30 delays give them at least 60 milliseconds.
    for (int i = 0; i < 30; ++i) {
      play(1);
      SDL_Delay(2);
    }
  };
  type("Return");
  for (int i = 0; i < 140; ++i) play(1);
  ASSERT_FALSE(engine->find("Cover"));
  type("Right");
  EXPECT_EQ(focused(), "Level2");
  type("Return");
  for (int i = 0; i < 200; ++i) play(1);
  // Level2 opens scene 2, just as Level3 opens scene 3 in the pad test.
  EXPECT_EQ(engine->active_scene_index(), 2);
}

}  // namespace
