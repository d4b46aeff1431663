#include "app/Run.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>

#include "BuildInfo.h"
#include "app/Language.h"
#include "app/ScriptDriver.h"
#include "app/Services.h"
#include "app/Settings.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Png.h"
#include "platform/Preferences.h"
#include "platform/Resources.h"
#include "platform/SdlText.h"
#include "platform/Services.h"
#include "platform/Translations.h"
#include "platform/headless/Headless.h"
#include "platform/sdl/Desktop.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/Browser.h"
#endif

namespace app {

namespace {

// An exit status when the run ends with the command line (help, version, a bad option).
std::optional<int> read_command_line(int argc, char** argv, Options& o) {
  std::string error;
  if (!parse_command_line(argc, argv, o, error)) {
    std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
    return 2;
  }
  if (o.help) {
    std::printf("%s", usage(argv[0]).c_str());
    return 0;
  }
  if (o.version) {
    std::printf("%s %s\n", WEDDING_PRODUCT_NAME, WEDDING_VERSION);
    return 0;
  }
  if (!o.script.empty()) o.headless = true;
  return std::nullopt;
}

// The player's folders where the command line names none, every one absolute; an exit status
// when there is no current folder to place a relative one in.
std::optional<int> settle_folders(Options& o, const char* argv0) {
  if (o.data_dir.empty()) o.data_dir = default_data_dir(WEDDING_IDENTIFIER);
  if (o.prefs_dir.empty()) o.prefs_dir = default_prefs_dir(WEDDING_IDENTIFIER);
  if (o.assets_dir.empty()) o.assets_dir = default_assets_dir(argv0);
  if (!names_a_relative_folder(o)) return std::nullopt;
  std::error_code ec;
  const std::string current = std::filesystem::current_path(ec).string();
  if (ec) {
    std::fprintf(stderr, "%s: a folder is given relative to the current folder, which cannot be found (%s)\n", argv0,
                 ec.message().c_str());
    return 2;
  }
  make_folders_absolute(o, current);
  return std::nullopt;
}

// Says that another copy of the game plays with this save folder: on the standard error, and
// in a message window too when the game would have had one.
int already_running(const Options& o) {
  const std::string text = std::string(WEDDING_PRODUCT_NAME) + " is already running with this save folder";
  std::fprintf(stderr, "%s\n", text.c_str());
  if (!o.headless) eng::show_message_box(WEDDING_PRODUCT_NAME, text);
  return 3;
}

// The engine in the player's folders (or those the command line names), its log in the data folder.
std::unique_ptr<eng::Engine> start_engine(const Options& o, const eng::FileLock& lock) {
  eng::EngineOptions eo;
  eo.data_dir = o.data_dir;
  eo.prefs_dir = o.prefs_dir;
  eo.assets_dir = o.assets_dir;
  eo.screen = {static_cast<float>(o.screen_w), static_cast<float>(o.screen_h)};
  eo.seed = o.seed ? *o.seed : std::random_device{}();
  const LanguageChoice language = choose_language(
      o.language, o.locale, eng::system_language(),
      [&](const std::string& code) { return eng::file_exists(eng::Translations::file_for(o.assets_dir, code)); });
  eo.language = language.language;
  eo.locale = language.month_locale;
  eo.platform = o.platform;
  eo.version = WEDDING_VERSION;
  eo.product_name = WEDDING_PRODUCT_NAME;
  eo.identifier = WEDDING_IDENTIFIER;
  eo.log_verbose = o.verbose;
  eo.click_to_drag = o.click_to_drag;
  eo.no_quit = o.no_quit;
  eo.ads_off = o.ads == "off";
  // Fixed steps replay frame for frame; a window's frames never wait for a picture to decode
  // or for the ad network.
  eo.fixed_steps = o.headless;
  // A folder that cannot be made is reported once, by whoever writes into it (the save store
  // names the files that will not be kept; the preferences say so at their first flush).
  const bool folder = eng::make_folders(eo.data_dir);
  if (folder) eo.log_file = eo.data_dir + "/wedding.log";
  eng::make_folders(eo.prefs_dir);

  auto engine = std::make_unique<eng::Engine>(eo);
  // Without the folder no copy writes anything into it; that is said by the save store.
  if (folder && lock.state() == eng::FileLock::State::Unavailable)
    engine->log().warning("The save folder " + eo.data_dir + " cannot be locked (" + lock.error() +
                          "); a second copy of the game started on it would not be stopped");
  if (o.now) engine->clock().set_fixed(*o.now);
  for (auto& [key, value] : o.prefs) engine->prefs().set_int(key, value);
  if (!o.prefs.empty()) engine->prefs().flush();
  engine->log().info(std::string(WEDDING_PRODUCT_NAME) + " " + WEDDING_VERSION + " starting; assets in " +
                     eo.assets_dir);
  return engine;
}

// The game's window; null (and a warning) when there is no display.
std::unique_ptr<eng::Backend> open_window(eng::Engine& engine, const Options& o) {
  eng::DesktopOptions d;
  d.title = WEDDING_PRODUCT_NAME;
  eng::parse_renderer_mode(o.renderer, d.renderer);
  d.gamepads = o.gamepads;
  // --screen is the whole answer; the settings come next, the window as it was left last.
  if (o.screen_given) {
    d.width = o.screen_w;
    d.height = o.screen_h;
    d.size_given = true;
    d.full_screen = false;
  } else {
    if (o.window_size) {
      d.width = o.window_size->first;
      d.height = o.window_size->second;
      d.size_given = true;
    }
    d.full_screen = o.fullscreen;
  }
  d.grab_pointer = o.grab_pointer;
  d.hide_cursor = o.hide_cursor;
  std::string why;
#ifdef __EMSCRIPTEN__
  auto desktop = eng::Browser::open(engine, d, why);
#else
  auto desktop = eng::Desktop::open(engine, d, why);
#endif
  if (!desktop) engine.log().warning("No window (" + why + "); running headless");
  return desktop;
}

int play_window(eng::Engine& engine, eng::Backend& window) {
  window.run();
  if (!engine.quit_requested()) engine.quit();
  engine.log().info("Window closed after " + std::to_string(engine.frame()) + " frames");
  return 0;
}

// A script that runs to its end leaves as a closed window does: the quit handling saves. One
// that fails or cannot be read leaves the files as the failure found them.
int play_script(eng::Engine& engine, eng::Backend& headless, const std::string& script) {
  ScriptDriver driver(
      engine, [&] { headless.step(); },
      [&](const std::string& file, std::string& error) { return headless.save_frame(file, error); });
  driver.frame_step = static_cast<float>(eng::Headless::kFrame);
  const int rc = driver.run_file(script);
  if (rc == 0 && !engine.quit_requested()) engine.quit();
  engine.shutdown();
  return rc;
}

// Without a script: a short demo of the first road, saying what happens. It leaves the
// player's save files as they were (nothing is written: no pause, no quit).
int play_demo(eng::Engine& engine, eng::Backend& headless) {
  static const char* const kDemo =
      "frames 1\n"
      "tap Play\n"
      "wait 2.2\n"
      "tap Level2\n"
      "wait 2.5\n"
      "tap Category2\n"
      "wait 0.7\n"
      "tap Item3\n"
      "wait 1\n"
      "tap Done\n"
      "wait 2.2\n";
  int scene = -1;
  auto step = [&] {
    headless.step();
    if (engine.active_scene_index() != scene) {
      scene = engine.active_scene_index();
      std::printf("%6.2f s: scene %d \"%s\"\n", engine.time(), scene, engine.active_scene_name().c_str());
    }
  };
  std::printf("No window: a headless demo (run with a display for the game, or --script FILE)\n");
  // The demo plays as a grown-up who answered the age question before, unless told otherwise;
  // the answer is taken back at the end, so the player's preferences stay as they were.
  const bool asked_age = !engine.prefs().has("Age");
  if (asked_age) engine.prefs().set_int("Age", 30);
  ScriptDriver demo(engine, step, {});
  demo.frame_step = static_cast<float>(eng::Headless::kFrame);
  std::vector<ScriptDriver::Command> commands;
  std::string error;
  if (!demo.parse("demo", kDemo, commands, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  demo.on_command = [&](const ScriptDriver::Command& c) {
    std::printf("%6.2f s: %s\n", engine.time(), c.text.c_str());
  };
  const int rc = demo.run("demo", commands);
  engine.shutdown();
  if (asked_age) {
    engine.prefs().remove("Age");
    engine.prefs().flush();
  }
  return rc;
}

}  // namespace

int run(int argc, char** argv, const SceneSetup& setup) {
  // In a browser the page's frame loop takes over from here and this stack is reused without
  // a word: what the frames use lives on the heap (the options, the sound device).
  auto options = std::make_unique<Options>();
  Options& o = *options;
  if (const auto rc = read_command_line(argc, argv, o)) return *rc;
  const Settings settings = load_settings(WEDDING_IDENTIFIER, eng::process_env(), o.settings);
  apply_settings(settings, o);
  // Declared before the lock and the engine, so the folder goes after everything in it closed.
  FreshFolder fresh;
  if (o.start_fresh) {
    std::string error;
    if (!fresh.make(eng::process_env(), error)) {
      std::fprintf(stderr, "%s: start-fresh: %s\n", argv[0], error.c_str());
      return 2;
    }
    o.data_dir = fresh.root() + "/data";
    o.prefs_dir = fresh.root() + "/prefs";
  }
  if (const auto rc = settle_folders(o, argv[0])) return *rc;
  // Two copies on one save folder would each write their own memory over the other's files,
  // and the second's start would clean up the first's unfinished writes as left by a crash:
  // the lock is taken before anything is written or cleaned up (the log, the temporary files
  // of the data, preferences and Pictures folders), and held to the end of the run.
  eng::make_folders(o.data_dir);
  const eng::FileLock lock(o.data_dir + "/wedding.lock");
  if (lock.state() == eng::FileLock::State::Busy) return already_running(o);
  auto engine = start_engine(o, lock);
  log_settings(settings, engine->log());
  if (o.start_fresh) engine->log().info("Playing afresh in " + fresh.root() + ", removed at exit");
  auto text = eng::create_sdl_text_rasterizer(engine->log());
  engine->set_text_rasterizer(text.get());

  // A window, or the headless backend when asked for or when there is no display.
  std::unique_ptr<eng::Backend> backend = o.headless ? nullptr : open_window(*engine, o);
  const bool windowed = backend != nullptr;
  if (!windowed) {
    backend = std::make_unique<eng::Headless>(*engine);
    engine->set_fixed_steps(true);  // no display: the demo's timing is the headless one
  }

  // Game time for silent playback, so a headless run's clips last as many frames as they would.
  auto audio = std::make_unique<eng::AudioDevice>(engine->resources().assets_dir(), engine->log(),
                                                  [&e = *engine] { return e.time(); });
  // Muted, the sound card is never opened: the sources keep their state and volumes as in a
  // silent run, and the game's settings stay as they are.
  if (o.mute)
    engine->log().info("Sound is muted for this run");
  else
    backend->connect_audio(*audio);
  engine->set_audio(audio.get());
  // Without a word for it, the ads are there in a window and off the network headless, so a
  // script or a test never waits for an ad it did not ask for.
  if (o.ads.empty()) o.ads = windowed ? "ok" : "offline";
  auto services = install_services(*engine, o);
  // Whatever way the run ends, the scene goes before the sound and the window it may use.
  struct Stop {
    eng::Engine& e;
    ~Stop() {
      e.shutdown();
      e.set_audio(nullptr);
      e.set_renderer(nullptr);
    }
  } stop{*engine};

  setup(*engine, o);
  if (engine->scene_count() == 0) {
    engine->log().error("There are no scenes to play");
    return 1;
  }
  engine->start_scene(0);

  if (!o.script.empty()) return play_script(*engine, *backend, o.script);
  if (windowed) return play_window(*engine, *backend);
  return play_demo(*engine, *backend);
}

}  // namespace app
