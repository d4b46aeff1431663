#include "platform/sdl/Desktop.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/sdl/AlsaMessages.h"
#include "platform/sdl/SdlAudio.h"

namespace eng {

namespace {
constexpr const char* kWidthKey = "WindowWidth";
constexpr const char* kHeightKey = "WindowHeight";
constexpr const char* kFullScreenKey = "WindowFullScreen";
// Small enough for a short strip of a window across a wide screen.
constexpr int kMinWidth = 160, kMinHeight = 240;

// Seconds since the kernel started this process; negative where that cannot be read.
double since_process_start() {
  std::ifstream stat("/proc/self/stat");
  const std::string all((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const auto close = all.rfind(')');  // field 22, the start in clock ticks, follows the name
  if (close == std::string::npos || close + 2 > all.size()) return -1;
  std::istringstream rest(all.substr(close + 2));
  std::string field;
  for (int i = 3; i < 22 && rest >> field; ++i) {
  }
  unsigned long long start_ticks = 0;
  double uptime = -1;
  if (!(rest >> start_ticks) || !(std::ifstream("/proc/uptime") >> uptime)) return -1;
  return uptime - static_cast<double>(start_ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// A device node of a graphics card (Mesa's render nodes, NVIDIA's driver). Elsewhere than on
// Linux the question is left to OpenGL itself.
bool graphics_device_present() {
#ifdef __linux__
  std::error_code ec;
  for (const char* node : {"/dev/dri", "/dev/nvidia0"})
    if (std::filesystem::exists(node, ec)) return true;
  return false;
#else
  return true;
#endif
}

// Window events after which the window's picture must be presented again: its contents may be
// gone (exposed, restored, shown) or its size has changed.
bool shows_again(const SDL_Event& e) {
  if (e.type != SDL_WINDOWEVENT) return false;
  switch (e.window.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      return true;
    default:
      return false;
  }
}
}  // namespace

bool parse_renderer_mode(std::string_view t, RendererMode& out) {
  if (t == "auto")
    out = RendererMode::Auto;
  else if (t == "software")
    out = RendererMode::Software;
  else if (t == "accelerated")
    out = RendererMode::Accelerated;
  else
    return false;
  return true;
}

bool is_software_rasteriser(std::string_view gl_renderer) {
  std::string s(gl_renderer);
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "software renderer"})
    if (s.find(name) != std::string::npos) return true;
  return false;
}

GlInfo probe_opengl() {
  GlInfo info;
  SDL_Window* w = SDL_CreateWindow("probe", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 16, 16,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!w) {
    info.error = SDL_GetError();
    return info;
  }
  SDL_GLContext ctx = SDL_GL_CreateContext(w);
  if (!ctx) {
    info.error = SDL_GetError();
    SDL_DestroyWindow(w);
    return info;
  }
  using GetString = const unsigned char*(SDLCALL*)(unsigned);
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  auto text = [&](unsigned name) {
    const unsigned char* s = get ? get(name) : nullptr;
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string();
  };
  info.vendor = text(0x1F00);    // GL_VENDOR
  info.renderer = text(0x1F01);  // GL_RENDERER
  info.version = text(0x1F02);   // GL_VERSION
  info.available = !info.renderer.empty();
  if (!info.available) info.error = "the context names no renderer";
  SDL_GL_DeleteContext(ctx);
  SDL_DestroyWindow(w);
  return info;
}

bool show_message_box(const std::string& title, const std::string& text) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  // SDL's drivers of last resort draw nowhere: no one would see the message.
  const bool nowhere = !driver || std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy";
  const bool shown =
      !nowhere && SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return shown;
}

std::unique_ptr<Desktop> Desktop::open(Engine& engine, const DesktopOptions& o, std::string& error) {
  std::unique_ptr<Desktop> d(new Desktop(engine));
  silence_alsa_messages();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  const char* display = SDL_getenv("DISPLAY");
  std::string driver;
  // A display server that is there but busy can refuse one connection; try a few times
  // before calling it absent.
  for (int attempt = 0;; ++attempt) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error = SDL_GetError();
      return nullptr;
    }
    driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const bool nowhere = driver == "offscreen" || driver == "dummy";
    if (!nowhere || asked || !display || !*display || attempt >= 4) break;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Delay(100 << attempt);
  }
  d->own_video_ = true;
  // With no display SDL falls back to drawing nowhere; that is a headless run unless asked for.
  if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
    error = "no display; SDL offers only its " + driver + " video driver";
    return nullptr;
  }
  // Keep the desktop's compositor running while the game is up; it is a windowed game.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");

  // A window as the last one was left (or as asked for) that fits the display, keeping its shape.
  d->remember_ = o.remember;
  const Preferences& prefs = engine.prefs();
  const bool remembered = o.remember && prefs.has(kWidthKey) && prefs.has(kHeightKey);
  int w = remembered ? std::clamp(prefs.get_int(kWidthKey), kMinWidth, 16384) : std::max(16, o.width);
  int h = remembered ? std::clamp(prefs.get_int(kHeightKey), kMinHeight, 16384) : std::max(16, o.height);
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    const float k = std::min({1.f, 0.95f * usable.w / w, 0.92f * usable.h / h});
    w = std::max(16, static_cast<int>(w * k));
    h = std::max(16, static_cast<int>(h * k));
  }

  std::string why;
  bool software = o.renderer == RendererMode::Software;
  if (o.renderer == RendererMode::Auto && !graphics_device_present()) {
    // Without a graphics device OpenGL can only be a software rasteriser: no need to load it.
    software = true;
    why = "no graphics device";
  } else if (o.renderer == RendererMode::Auto) {
    const GlInfo gl = probe_opengl();
    if (!gl.available) {
      software = true;
      why = "no OpenGL (" + gl.error + ")";
    } else if (is_software_rasteriser(gl.renderer)) {
      software = true;
      why = "OpenGL is the software rasteriser " + gl.renderer;
    } else {
      why = "OpenGL on " + gl.renderer;
    }
  } else {
    why = "asked for on the command line";
  }

  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  d->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!d->window_) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(d->window_, kMinWidth, kMinHeight);
  if (o.remember && !o.hidden && prefs.get_int(kFullScreenKey) == 1) d->set_full_screen(true);

  // The software renderer presents its window surface directly: SDL's default puts it through
  // an OpenGL texture, which on a software rasteriser costs more than the drawing.
  const auto no_gl_framebuffer = [] { SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0"); };
  if (software) no_gl_framebuffer();
  std::string err;
  d->renderer_ = SdlRenderer::create_for_window(d->window_, software, &err);
  if (!d->renderer_ && !software) {
    engine.log().warning("The accelerated renderer cannot start (" + err + "); drawing in software");
    why = "the accelerated renderer failed";
    software = true;
    no_gl_framebuffer();
    d->renderer_ = SdlRenderer::create_for_window(d->window_, true, &err);
  }
  if (!d->renderer_) {
    error = "no renderer for the window: " + err;
    return nullptr;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(d->renderer_->sdl(), &info);
  d->software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  d->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  d->choice_ = std::string(d->software_ ? "software" : "accelerated") + " renderer \"" + d->renderer_->name() + "\" (" +
               why + ")";
  engine.log().info("Window " + std::to_string(w) + "x" + std::to_string(h) + " on " + driver + "; " + d->choice_ +
                    (d->vsync_ && !d->software_ ? ", vsync and a 60 Hz cap" : ", a 60 Hz cap"));
  engine.set_renderer(d->renderer_.get());
  d->update_screen_size();
  // The pads there now arrive as added events, like those plugged in later.
  if (o.gamepads) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
      d->own_pads_ = true;
    else
      engine.log().info(std::string("No gamepads: ") + SDL_GetError());  // the mouse and keys still play
  }
  return d;
}

Desktop::~Desktop() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
  pads_.clear();
  if (own_pads_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  if (engine_.renderer() == renderer_.get()) engine_.set_renderer(nullptr);
  renderer_.reset();
  if (window_) SDL_DestroyWindow(window_);
  if (own_video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Desktop::update_screen_size() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_->sdl(), &w, &h);
  if (w <= 0 || h <= 0) return;
  out_w_ = w;
  out_h_ = h;
  area_ = game_area(w, h);
  engine_.set_screen_size({static_cast<float>(area_.w), static_cast<float>(area_.h)});
}

Vec2 Desktop::to_screen(float x, float y) const {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  // Window points to output pixels (high-DPI screens have more pixels than points).
  const float kx = ww > 0 ? static_cast<float>(out_w_) / ww : 1, ky = wh > 0 ? static_cast<float>(out_h_) / wh : 1;
  const float px = x * kx - area_.x, py = y * ky - area_.y;
  return {px, engine_.screen_size().y - py};
}

Vec2 Desktop::finger_at(float x, float y) const {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  return to_screen(x * ww, y * wh);
}

bool Desktop::in_game(Vec2 p) const {
  const Vec2 s = engine_.screen_size();
  return p.x >= 0 && p.x < s.x && p.y >= 0 && p.y < s.y;
}

void Desktop::press(Vec2 p, Holder by) {
  holder_ = by;
  engine_.pointer_move(p);
  engine_.pointer_down(p);
}

void Desktop::release_pointer() {
  if (holder_ == Holder::None) return;
  holder_ = Holder::None;
  engine_.pointer_up();
}

void Desktop::set_minimised(bool on) {
  if (minimised_ == on) return;
  minimised_ = on;
  if (on) release_pointer();
  engine_.pause(on);
  if (audio_) audio_->suspend(on);
}

bool Desktop::full_screen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void Desktop::set_full_screen(bool on) {
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    engine_.log().warning(std::string("Cannot ") + (on ? "enter" : "leave") + " full screen: " + SDL_GetError());
    return;
  }
  if (remember_) engine_.prefs().set_int(kFullScreenKey, on ? 1 : 0);
}

// The size a window is left at, not the screen it fills in full screen or maximised.
void Desktop::remember_size() {
  if (!remember_) return;
  const Uint32 flags = SDL_GetWindowFlags(window_);
  if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))
    return;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  if (w <= 0 || h <= 0) return;
  engine_.prefs().set_int(kWidthKey, w);
  engine_.prefs().set_int(kHeightKey, h);
}

void Desktop::add_pad(int device_index) {
  SDL_GameController* c = SDL_GameControllerOpen(device_index);
  if (!c) {
    engine_.log().warning(std::string("Cannot open a gamepad: ") + SDL_GetError());
    return;
  }
  const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
  if (pads_.count(id)) {
    SDL_GameControllerClose(c);  // opened once already: SDL counts the opens
    return;
  }
  pads_[id].controller = c;
  const char* name = SDL_GameControllerName(c);
  engine_.log().info(std::string("Gamepad connected: ") + (name ? name : "unnamed"));
}

void Desktop::remove_pad(int id) {
  auto it = pads_.find(id);
  if (it == pads_.end()) return;
  const std::set<int> held = it->second.held;
  for (int b : held) pad_button(id, -1 - b, false);
  SDL_GameControllerClose(it->second.controller);
  pads_.erase(it);
  send_stick();
  engine_.log().info("Gamepad disconnected");
}

// `sdl_button` is SDL's number, or -1 - a PadButton when a removed pad lets go of its own.
void Desktop::pad_button(int id, int sdl_button, bool down) {
  auto it = pads_.find(id);
  if (it == pads_.end()) return;
  int b = -1;
  if (sdl_button < 0) {
    b = -1 - sdl_button;
  } else {
    switch (sdl_button) {
      case SDL_CONTROLLER_BUTTON_A:
        b = static_cast<int>(PadButton::A);
        break;
      case SDL_CONTROLLER_BUTTON_B:
        b = static_cast<int>(PadButton::B);
        break;
      case SDL_CONTROLLER_BUTTON_X:
        b = static_cast<int>(PadButton::X);
        break;
      case SDL_CONTROLLER_BUTTON_Y:
        b = static_cast<int>(PadButton::Y);
        break;
      case SDL_CONTROLLER_BUTTON_DPAD_UP:
        b = static_cast<int>(PadButton::Up);
        break;
      case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        b = static_cast<int>(PadButton::Down);
        break;
      case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        b = static_cast<int>(PadButton::Left);
        break;
      case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        b = static_cast<int>(PadButton::Right);
        break;
      case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        b = static_cast<int>(PadButton::Shoulder);
        break;
      case SDL_CONTROLLER_BUTTON_BACK:
        b = static_cast<int>(PadButton::B);
        break;
      default:
        return;
    }
  }
  const auto held_elsewhere = [&] {
    for (auto& [other, pad] : pads_)
      if (other != id && pad.held.count(b)) return true;
    return false;
  };
  if (down) {
    if (!it->second.held.insert(b).second) return;
    if (!held_elsewhere()) engine_.pad_button(static_cast<PadButton>(b), true);
  } else {
    if (!it->second.held.erase(b)) return;
    if (!held_elsewhere()) engine_.pad_button(static_cast<PadButton>(b), false);
  }
}

void Desktop::pad_axis(int id, int axis, int value) {
  auto it = pads_.find(id);
  if (it == pads_.end()) return;
  const float v = std::clamp(static_cast<float>(value) / 32767.f, -1.f, 1.f);
  if (axis == SDL_CONTROLLER_AXIS_LEFTX) it->second.stick.x = v;
  if (axis == SDL_CONTROLLER_AXIS_LEFTY) it->second.stick.y = -v;  // SDL's y points to the player
  if (axis == SDL_CONTROLLER_AXIS_LEFTX || axis == SDL_CONTROLLER_AXIS_LEFTY) send_stick();
}

// Of several pads, the stick pushed furthest.
void Desktop::send_stick() {
  Vec2 stick;
  for (auto& [id, pad] : pads_)
    if (std::hypot(pad.stick.x, pad.stick.y) > std::hypot(stick.x, stick.y)) stick = pad.stick;
  engine_.pad_stick(stick);
}

void Desktop::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      if (!closing_) engine_.quit();
      closing_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.windowID != SDL_GetWindowID(window_)) break;
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          if (!closing_) engine_.quit();
          closing_ = true;
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          set_minimised(true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
          set_minimised(false);
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          update_screen_size();
          remember_size();
          break;
        // A window that lost the focus or is hidden may never hear of its press's release
        // (another window or the system took the touch): the press ends here, as when minimised.
        // The keys' releases go to another window too.
        case SDL_WINDOWEVENT_FOCUS_LOST:
          engine_.release_keys();
          release_pointer();
          break;
        case SDL_WINDOWEVENT_HIDDEN:
          release_pointer();
          break;
        default:
          break;
      }
      break;
    // Every press and release goes to the game as it comes, however many arrive between two
    // frames (the game's pointer holds each press for a frame). A press on a bar is no press.
    // SDL's mouse copy of a touch is dropped: the finger's own events tell it.
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      if (e.button.button == SDL_BUTTON_LEFT) {
        const Vec2 p = mouse_at(e.button.x, e.button.y);
        if (holder_ != Holder::None || !in_game(p)) break;
        press(p, Holder::Mouse);
      } else if (e.button.button == SDL_BUTTON_X1) {
        engine_.back_key();
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || holder_ == Holder::Finger) break;
      engine_.pointer_move(mouse_at(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || holder_ != Holder::Mouse) break;
      engine_.pointer_move(mouse_at(e.button.x, e.button.y));
      release_pointer();
      break;
    // The first finger down on the game is the pointer until it lifts. A finger SDL made from
    // the mouse is no finger: the mouse's own events tell it.
    case SDL_FINGERDOWN: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || holder_ != Holder::None) break;
      const Vec2 p = finger_at(e.tfinger.x, e.tfinger.y);
      if (!in_game(p)) break;
      press(p, Holder::Finger);
      touch_ = e.tfinger.touchId;
      finger_ = e.tfinger.fingerId;
      break;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      if (holder_ != Holder::Finger || e.tfinger.touchId != touch_ || e.tfinger.fingerId != finger_) break;
      engine_.pointer_move(finger_at(e.tfinger.x, e.tfinger.y));
      if (e.type == SDL_FINGERUP) release_pointer();
      break;
    case SDL_MOUSEWHEEL: {
      // Whole notches only: a touchpad's many small turns add up to them.
      const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
      wheel_x_ += flip * e.wheel.preciseX;
      wheel_y_ += flip * e.wheel.preciseY;
      const Vec2 notches{std::trunc(wheel_x_), std::trunc(wheel_y_)};
      wheel_x_ -= notches.x;
      wheel_y_ -= notches.y;
      const Vec2 at = mouse_at(e.wheel.mouseX, e.wheel.mouseY);
      if ((notches.x != 0 || notches.y != 0) && in_game(at)) engine_.pointer_scroll(at, notches);
      break;
    }
    case SDL_KEYDOWN:
      if (e.key.repeat) break;
      if (e.key.keysym.sym == SDLK_F11) {
        set_full_screen(!full_screen());
        break;
      }
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) engine_.back_key();
      if (e.key.keysym.sym == SDLK_z && (e.key.keysym.mod & KMOD_CTRL)) {
        engine_.key_down(keys::Undo);
        break;
      }
      engine_.key_down(e.key.keysym.sym);  // the engine's key numbers are SDL's
      break;
    case SDL_KEYUP:
      engine_.key_up(e.key.keysym.sym);
      if (e.key.keysym.sym == SDLK_z) engine_.key_up(keys::Undo);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      add_pad(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      remove_pad(e.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      pad_button(e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_CONTROLLERAXISMOTION:
      pad_axis(e.caxis.which, e.caxis.axis, e.caxis.value);
      break;
    default:
      break;
  }
}

void Desktop::connect_audio(AudioDevice& audio) {
  audio_ = &audio;
  if (presented_) audio.open(open_sdl_audio);
}

std::unique_ptr<Texture> Desktop::draw_and_read(std::string& error) {
  draw(false);
  auto frame = renderer_->read_frame();
  renderer_->present();
  if (!frame) error = "cannot read the frame back";
  return frame;
}

void Desktop::draw(bool present) {
  update_screen_size();
  const Vec2 s = engine_.screen_size();
  DrawList list;
  engine_.build_draw_list(list);
  // A still screen is neither drawn nor presented again: the window keeps showing it.
  const bool same = last_frame_.same_as_last(list) && !show_again_ && area_ == shown_area_ && out_w_ == shown_w_ &&
                    out_h_ == shown_h_;
  if (present && same) return;
  show_again_ = false;
  shown_area_ = area_, shown_w_ = out_w_, shown_h_ = out_h_;
  SDL_Renderer* r = renderer_->sdl();
  const SDL_Rect game{area_.x, area_.y, area_.w, area_.h};
  SDL_RenderSetViewport(r, &game);
  renderer_->draw(list, static_cast<int>(s.x), static_cast<int>(s.y));
  SDL_RenderSetViewport(r, nullptr);
  if (area_.w < out_w_ || area_.h < out_h_) {
    // The bars beside, or above and below, the game.
    const SDL_Rect bars[4] = {{0, 0, area_.x, out_h_},
                              {area_.x + area_.w, 0, out_w_ - area_.x - area_.w, out_h_},
                              {0, 0, out_w_, area_.y},
                              {0, area_.y + area_.h, out_w_, out_h_ - area_.y - area_.h}};
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderFillRects(r, bars, 4);
  }
  if (!present) return;
  renderer_->present();
  if (!presented_) {
    presented_ = true;
    char line[96];
    std::snprintf(line, sizeof line, "First frame presented %.3f s after process start", since_process_start());
    engine_.log().info(line);
    // The sound device can take a long while to open (or to find there is none): only once
    // the first frame is up.
    if (audio_) audio_->open(open_sdl_audio);
  }
}

bool Desktop::frame(double dt) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (shows_again(e)) show_again_ = true;
    handle(e);
  }
  if (closing_ || engine_.quit_requested()) return false;
  if (minimised_) return true;
  update_screen_size();
  engine_.step(dt);
  if (engine_.quit_requested()) return false;
  draw();
  return true;
}

void Desktop::run() {
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  constexpr double kFrame = 1.0 / 60.0, kLongest = 0.1;
  Uint64 last = SDL_GetPerformanceCounter();
  double dt = kFrame;
  while (frame(dt)) {
    if (minimised_) {
      SDL_WaitEventTimeout(nullptr, 100);
      last = SDL_GetPerformanceCounter();
      dt = kFrame;
      continue;
    }
    // Vsync paces the accelerated renderer; the software one (and a display without vsync)
    // sleeps out the rest of a sixtieth of a second, to the microsecond: spinning on the
    // counter for its last part would take the core from the picture decoder.
    const double spent = (SDL_GetPerformanceCounter() - last) / freq;
    if (spent < kFrame) std::this_thread::sleep_for(std::chrono::duration<double>(kFrame - spent));
    const Uint64 now = SDL_GetPerformanceCounter();
    dt = std::min(kLongest, (now - last) / freq);
    last = now;
  }
}

}  // namespace eng
