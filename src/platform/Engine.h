#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/Object.h"

namespace eng {

// The services the engine hands out; include the header of the one you use.
class AdNetwork;
class AudioDevice;
class Clock;
class DataFolder;
class DiskSync;
class GallerySaver;
class LoadRequest;
class Log;
class Preferences;
class Random;
class Renderer;
class Resources;
class TextRasterizer;
class Texture;
struct AppInfo;
struct DrawList;
enum class Platform;

class Camera;
class DrawListBuilder;
class Focus;
class Graphic;
class PointerDispatch;

// Keys the game reads besides the pointer and the back key (the values of SDL's key codes,
// so the desktop passes them straight through).
namespace keys {
inline constexpr int Enter = 13;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int Right = (1 << 30) | 79;
inline constexpr int Left = (1 << 30) | 80;
inline constexpr int Down = (1 << 30) | 81;
inline constexpr int Up = (1 << 30) | 82;
inline constexpr int LeftShift = (1 << 30) | 225;
inline constexpr int RightShift = (1 << 30) | 229;
inline constexpr int Backspace = 8;
inline constexpr int KeypadEnter = (1 << 30) | 88;
// Take back the last step: Ctrl+Z on a keyboard, Y on a gamepad. No SDL key has this number.
inline constexpr int Undo = (1 << 29) | 'z';
}  // namespace keys

struct EngineOptions {
  std::string data_dir = ".";
  std::string prefs_dir = ".";
  std::string assets_dir = "assets";
  std::string log_file;  // empty: no log file
  bool log_to_stderr = true;
  bool log_verbose = false;  // information lines on standard error too, not only problems
  Vec2 screen{1080, 1920};
  std::uint64_t seed = 0;
  std::string locale;
  Platform platform{};  // Platform::Desktop
  std::string version = "0";
  std::string product_name = "Game";
  std::string identifier = "game";
  // An exception escaping a routine ends the program (debug builds, tests, scripts).
  bool strict_routines = true;
  // The program steps the frames itself (headless runs, scripts, tests): what happens in the
  // background finishes at moments set by frames and game time, so a run replays frame for
  // frame. Picture loads finish at the frame after they start; the ad network answers on the
  // engine's clock. A window's frames go by real time and let both take the time they need.
  bool fixed_steps = true;
  // A click on something that can be carried lifts it and the next click drops it, with no
  // button held in between.
  bool click_to_drag = false;
  // Flushes one open file or folder to the disk for the writes that leave it for later
  // (fsync when empty; tests give their own).
  std::function<int(int fd)> file_sync;
  // Picture files must be fetched before a synchronous load can read them (the browser's): a
  // scene's load also fetches every picture the scene can load (its full set) through the
  // resources' fetcher, behind the curtain, and comes in once they are all there; it still
  // decodes ahead only its preload list. The desktop's files are all on the disk.
  bool preload_everything = false;
  // A synchronous picture load outside the current scene's full set (or not fetched, with a
  // fetcher) is logged as an error: what a browser could not read. Tests turn it on.
  bool strict_fetches = false;
};

// A scene of the build table: a builder that creates its objects, and the pictures it shows as
// it opens (as things stand when it is asked: a figure dressed as saved), which a background
// load decodes before the scene comes in. Resource paths name the game's pictures; absolute
// paths the player's own picture files, which the scene takes with read_picture_file().
struct SceneInfo {
  std::string name;
  std::function<void(Engine&)> build;
  std::function<std::vector<std::string>(Engine&)> preload;
  // Every picture the scene can load as it is played, beyond its preload list (none: the list
  // is all): fetched ahead with preload_everything, and held to with strict_fetches.
  std::function<std::vector<std::string>(Engine&)> full_set{};
};

// A background scene load. progress stops at 0.9 until allow_activation is set; the scene
// comes in at the start of a later frame and done turns true.
struct SceneLoad {
  int index = 0;
  float progress = 0;
  bool allow_activation = true;
  bool done = false;
  std::vector<std::shared_ptr<LoadRequest>> requests;
};

// A template: builds an object tree into the root it is given (create from a template).
struct Template {
  std::string name;
  std::function<void(Object& root)> build;
};

// A gamepad's buttons, as the engine reads them whichever pad sent them.
enum class PadButton { A, B, X, Y, Up, Down, Left, Right, Shoulder };

struct PointerEvent {
  Vec2 position;             // screen pixels, origin lower-left
  Vec2 press_position;       // where the pointer went down
  Vec2 delta;                // movement since the last event
  Object* target = nullptr;  // the object the event was sent to
  bool used = false;
};

// The running world: the scene table and the active scene, objects kept across loads, the
// frame loop with its fixed hook order, and the services every scene uses. The draw list is
// built by DrawListBuilder (platform/DrawList.h), the pointer sent by PointerDispatch
// (platform/Pointer.h); the engine forwards to them.
class Engine {
 public:
  explicit Engine(EngineOptions options);
  ~Engine();
  // Destroys every object (their destroyed hooks run) while the services still exist.
  void shutdown();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Services.
  Log& log() { return *log_; }
  Preferences& prefs() { return *prefs_; }
  DataFolder& data() { return *data_; }
  Resources& resources() { return *resources_; }
  Clock& clock() { return *clock_; }
  Random& random() { return *random_; }
  AppInfo& app() { return *app_; }
  const EngineOptions& options() const { return options_; }
  // Before the first scene only: a run that asked for a window and got none plays headless,
  // and so steps its frames itself.
  void set_fixed_steps(bool fixed);
  // Services the program owns and hands in (null until set: no sound, no gallery, no ads).
  AudioDevice* audio() const { return audio_; }
  void set_audio(AudioDevice* a) { audio_ = a; }
  GallerySaver* gallery() const { return gallery_; }
  void set_gallery(GallerySaver* g) { gallery_ = g; }
  AdNetwork* ads() const { return ads_; }
  void set_ads(AdNetwork* a) { ads_ = a; }

  // Scenes.
  int add_scene(SceneInfo scene);
  int scene_count() const { return static_cast<int>(scenes_.size()); }
  int scene_index(const std::string& name) const;  // -1 when absent
  const SceneInfo* scene_info(int index) const;
  // Replaces the scene at the start of the next frame (no background phase).
  void load_scene(int index);
  // Opens the first scene of the run now, before the first frame.
  void start_scene(int index);
  std::shared_ptr<SceneLoad> load_scene_async(int index);
  // Starts decoding a scene's preload pictures on the worker ahead of its load (while a
  // transition covers the screen), so the load finds them ready; they are held until a scene
  // comes in. With preload_everything it fetches the rest of its full set too: a backend that
  // fetches its files calls it for the first scene as well, and starts it once
  // resources().pending() is false.
  void prefetch_scene(int index);
  // The scene's preload pictures and its full set together, each once, without the player's
  // own files and those of `leaving_out`: every picture the scene can load.
  std::vector<std::string> scene_pictures(int index, const std::vector<std::string>& leaving_out = {});
  int active_scene_index() const { return active_index_; }
  const std::string& active_scene_name() const;
  using SceneLoaded = std::function<void(int index)>;
  int add_scene_loaded(SceneLoaded fn);  // returns a token for remove_scene_loaded
  void remove_scene_loaded(int token);

  // Objects. Objects made while a scene is being built join it; at other times they join
  // the active scene at once and their created hooks run at once.
  Object& create_object(std::string name);
  Object& instantiate(const Template& t, Object* parent = nullptr);
  // The first active object with that name, or a path "A/B" (A anywhere, B its direct child).
  Object* find(std::string_view name_or_path) const;
  // Any object, active or not, by name (tests and the script driver's print).
  Object* find_any(std::string_view name) const;
  void keep_across_loads(Object& root);
  std::vector<Object*> roots() const;  // kept roots, then the scene's
  Camera* main_camera() const;

  // Frames.
  void step(double dt);
  long long frame() const { return frame_; }
  double time() const { return time_; }
  float delta_time() const { return static_cast<float>(delta_); }

  // Screen (the pixels the game sees).
  Vec2 screen_size() const { return screen_; }
  void set_screen_size(Vec2 s) { screen_ = s; }

  // Input, fed by the backend between frames. One pointer; positions in screen pixels with
  // origin lower-left. While the keys carry something the pointer is theirs; a move or a touch
  // hides the focus ring.
  void pointer_down(Vec2 screen);
  void pointer_move(Vec2 screen);
  void pointer_up();
  // The mouse wheel turned by `notches` (x to the right, y away from the player) over a point.
  void pointer_scroll(Vec2 screen, Vec2 notches);
  void back_key() { back_next_ = true; }
  void key_down(int key);
  void key_up(int key);
  void release_keys();  // the window lost the keyboard: nothing stays held
  bool key_held(int key) const;
  // A gamepad's button: A is Enter, X Space, B the back key, Y Undo, the d-pad the arrows and a
  // shoulder button Shift.
  void pad_button(PadButton button, bool down);
  // The left stick, each axis from -1 to 1 (x to the right, y away from the player).
  void pad_stick(Vec2 stick) { stick_ = stick; }
  // The focus ring and what it carries.
  Focus& focus() { return *focus_; }
  // Something is lifted, by the keys or a click-to-drag click.
  bool carrying() const;
  // The lifted item goes back where it started, without effect.
  void put_back();
  Vec2 pointer_position() const;
  bool pointer_held() const;
  bool pointer_went_down() const;  // this frame
  bool pointer_went_up() const;
  bool back_pressed() const { return back_now_; }
  // Takes this frame's back key from every handler that runs after the caller (a screen that
  // covers the game, such as a full-screen ad, answers it first).
  void consume_back() { back_now_ = false; }
  bool key_pressed(int key) const;

  // The topmost pointer target under a screen point on a canvas that takes input.
  Graphic* hit_test(Vec2 screen) const;

  // Application lifecycle.
  void pause(bool paused);
  void quit();  // quit hooks, then quit_requested() turns true
  // Returns once every file written so far is on the disk, the writes synced later too (pause
  // and quit wait so); a failed sync is logged.
  void wait_for_disk();
  void request_quit() { quit_requested_ = true; }
  bool quit_requested() const { return quit_requested_; }

  // Drawing.
  void set_renderer(Renderer* r) { renderer_ = r; }
  Renderer* renderer() const { return renderer_; }
  void set_text_rasterizer(TextRasterizer* t) { text_ = t; }
  TextRasterizer* text_rasterizer() const { return text_; }
  // What the screen shows now, at the screen size.
  void build_draw_list(DrawList& list) const;
  // What the main camera sees (world objects and world canvases), for an off-screen target.
  void build_camera_draw_list(DrawList& list, Vec2 target_size) const;
  // The main camera rendered once into a picture of that size (row 0 at the bottom); null
  // without a renderer or a camera.
  std::unique_ptr<Texture> capture_camera(int width, int height) const;
  // Immediate-mode drawing: a texture (plain colour when null) stretched over a screen
  // rectangle (pixels, origin lower-left), over everything else, for the current frame only.
  // A component calls it every frame, like a GUI pass; calls made before a frame's step are
  // dropped when it starts.
  void draw_on_screen(Rect screen_rect, std::shared_ptr<Texture> texture, Color color = {});

  // The screen-space map of an object (local space to screen pixels, origin top-left).
  Affine object_to_pixels(const Object& o) const;
  // Screen pixels (origin lower-left) to the object's local space.
  Vec2 screen_to_local(const Object& o, Vec2 screen) const;

  // Internal: routines started by a component with the owning engine.
  bool strict_routines() const { return options_.strict_routines; }
  bool building() const { return building_ != nullptr; }

 private:
  friend class Object;
  friend class Component;
  // The lifecycle walks visit a snapshot of each object's children, so a hook that moves,
  // reorders or destroys objects cannot make a sibling skip its hooks. A walk ends when a
  // hook frees objects under it (a scene change).
  static std::vector<Object*> children_of(const Object& o);
  void activate_subtree(Object& o);
  void deactivate_subtree(Object& o);
  void destroy_now(std::unique_ptr<Object> o);
  void destroy_hooks(Object& o);
  void flush_doomed(Object& root);
  void switch_scene(int index);
  void report_decoded_in_place(int index);
  void update_loads();
  void collect(Object& o, std::vector<Component*>& out) const;
  std::vector<Component*> live_components() const;
  Object* scene_root() const { return building_ ? building_ : scene_root_.get(); }

  EngineOptions options_;
  std::unique_ptr<Log> log_;
  std::unique_ptr<DiskSync> disk_sync_;  // outlives the folders that hand it their writes
  std::unique_ptr<Preferences> prefs_;
  std::unique_ptr<DataFolder> data_;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<Random> random_;
  std::unique_ptr<AppInfo> app_;

  std::vector<SceneInfo> scenes_;
  int active_index_ = -1;
  int pending_index_ = -1;
  bool opened_one_ = false;
  int report_scene_ = -1;  // a scene opened in this frame: say what it decoded at the frame's end
  std::vector<std::shared_ptr<SceneLoad>> loads_;
  std::vector<std::shared_ptr<LoadRequest>> prefetched_;
  std::vector<std::pair<int, SceneLoaded>> loaded_handlers_;
  int next_token_ = 1;

  std::unique_ptr<Object> kept_root_;
  std::unique_ptr<Object> scene_root_;
  Object* building_ = nullptr;
  unsigned long frees_ = 0;  // trees freed so far: a walk's snapshot is stale once this moves

  long long frame_ = 0;
  double time_ = 0;
  double delta_ = 0;
  Vec2 screen_;
  bool quit_requested_ = false;
  Renderer* renderer_ = nullptr;
  TextRasterizer* text_ = nullptr;
  AudioDevice* audio_ = nullptr;
  GallerySaver* gallery_ = nullptr;
  AdNetwork* ads_ = nullptr;
  std::unique_ptr<DrawListBuilder> draw_;
  std::unique_ptr<PointerDispatch> pointer_;
  std::unique_ptr<Focus> focus_;
  std::vector<int> keys_, keys_now_, held_;
  Vec2 stick_;
  bool click_carry_ = false;  // a click lifted something; the next press drops it
  bool swallow_up_ = false;   // the release of the click that lifted or dropped
  bool back_next_ = false, back_now_ = false;
};

}  // namespace eng
