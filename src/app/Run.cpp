#include "app/Run.h"

#include <cstdio>
#include <random>

#include "BuildInfo.h"
#include "app/ScriptDriver.h"
#include "app/Services.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Png.h"
#include "platform/Preferences.h"
#include "platform/Resources.h"
#include "platform/Services.h"
#include "platform/sdl/Desktop.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlText.h"

namespace app {

namespace {

// Frames drawn only when pixels are read: a script's thousands of frames run fast.
class HeadlessRunner {
 public:
  explicit HeadlessRunner(eng::Engine& e) : engine_(e) {
    const eng::Vec2 s = engine_.screen_size();
    std::string error;
    renderer_ = eng::SdlRenderer::create_in_memory(static_cast<int>(s.x), static_cast<int>(s.y), &error);
    if (renderer_)
      engine_.set_renderer(renderer_.get());
    else
      engine_.log().error("No software renderer: " + error);
  }

  bool screenshot(const std::string& file, std::string& error) {
    auto* r = renderer_.get();
    if (!r) {
      error = "no renderer";
      return false;
    }
    eng::DrawList list;
    engine_.build_draw_list(list);
    const eng::Vec2 s = engine_.screen_size();
    r->draw(list, static_cast<int>(s.x), static_cast<int>(s.y));
    auto frame = r->read_frame();
    if (!frame) {
      error = "cannot read the frame back";
      return false;
    }
    const eng::Bytes png = eng::encode_png(*frame, {1, false, true}, &error);
    if (png.empty()) return false;
    return eng::write_file_atomically(file, {reinterpret_cast<const char*>(png.data()), png.size()}, &error);
  }

 private:
  eng::Engine& engine_;
  std::unique_ptr<eng::SdlRenderer> renderer_;
};

}  // namespace

int run(int argc, char** argv, const SceneSetup& setup) {
  Options o;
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

  eng::EngineOptions eo;
  eo.data_dir = o.data_dir.empty() ? default_data_dir(WEDDING_IDENTIFIER) : o.data_dir;
  eo.prefs_dir = o.prefs_dir.empty() ? default_prefs_dir(WEDDING_IDENTIFIER) : o.prefs_dir;
  eo.assets_dir = o.assets_dir.empty() ? default_assets_dir(argv[0]) : o.assets_dir;
  eo.screen = {static_cast<float>(o.screen_w), static_cast<float>(o.screen_h)};
  eo.seed = o.seed ? *o.seed : std::random_device{}();
  eo.locale = o.locale;
  eo.platform = o.platform;
  eo.version = WEDDING_VERSION;
  eo.product_name = WEDDING_PRODUCT_NAME;
  eo.identifier = WEDDING_IDENTIFIER;
  // Fixed steps replay frame for frame; a window's frames never wait for a picture to decode.
  eo.loads_finish_next_frame = o.headless;
  const bool data_ok = eng::make_folders(eo.data_dir);
  eng::make_folders(eo.prefs_dir);
  if (data_ok) eo.log_file = eo.data_dir + "/wedding.log";

  eng::Engine engine(eo);
  if (!data_ok) engine.log().error("Cannot create the data folder " + eo.data_dir + "; nothing will be saved");
  if (o.now) engine.clock().set_fixed(*o.now);
  for (auto& [key, value] : o.prefs) engine.prefs().set_int(key, value);
  if (!o.prefs.empty()) engine.prefs().flush();
  engine.log().info(std::string(WEDDING_PRODUCT_NAME) + " " + WEDDING_VERSION + " starting; assets in " +
                    eo.assets_dir);

  auto text = eng::create_sdl_text_rasterizer(engine.log());
  engine.set_text_rasterizer(text.get());

  std::unique_ptr<eng::Desktop> desktop;
  if (!o.headless) {
    eng::DesktopOptions d;
    d.title = WEDDING_PRODUCT_NAME;
    eng::parse_renderer_mode(o.renderer, d.renderer);
    if (o.screen_given) {
      d.width = o.screen_w;
      d.height = o.screen_h;
    }
    std::string why;
    desktop = eng::Desktop::open(engine, d, why);
    if (!desktop) engine.log().warning("No window (" + why + "); running headless");
  }
  std::unique_ptr<HeadlessRunner> headless;
  if (!desktop) headless = std::make_unique<HeadlessRunner>(engine);

  // Game time for silent playback, so a headless run's clips last as many frames as they would.
  eng::AudioDevice audio(engine.resources().assets_dir(), engine.log(), [&engine] { return engine.time(); });
  // A headless run stays silent (its sources still keep what they play): no sound card is
  // reached, and scripts and tests sound the same everywhere.
  if (desktop) audio.open();
  engine.set_audio(&audio);
  if (desktop) desktop->set_audio(&audio);
  auto services = install_services(engine, o);
  // Whatever way the run ends, the scene goes before the sound and the window it may use.
  struct Stop {
    eng::Engine& e;
    ~Stop() {
      e.shutdown();
      e.set_audio(nullptr);
      e.set_renderer(nullptr);
    }
  } stop{engine};

  setup(engine, o);
  if (engine.scene_count() == 0) {
    engine.log().error("There are no scenes to play");
    return 1;
  }
  engine.start_scene(0);

  if (desktop) {
    desktop->run();
    if (!engine.quit_requested()) engine.quit();
    engine.log().info("Window closed after " + std::to_string(engine.frame()) + " frames");
    return 0;
  }

  const double dt = 1.0 / 60.0;
  if (!o.script.empty()) {
    ScriptDriver driver(
        engine, [&] { engine.step(dt); },
        [&](const std::string& file, std::string& err) { return headless->screenshot(file, err); });
    driver.frame_step = static_cast<float>(dt);
    const int rc = driver.run_file(o.script);
    engine.shutdown();
    return rc;
  }

  // Without a script: a short demo of the first road, saying what happens. It leaves the
  // player's save files as they were (nothing is written: no pause, no quit).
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
    engine.step(dt);
    if (engine.active_scene_index() != scene) {
      scene = engine.active_scene_index();
      std::printf("%6.2f s: scene %d \"%s\"\n", engine.time(), scene, engine.active_scene_name().c_str());
    }
  };
  std::printf("No window: a headless demo (run with a display for the game, or --script FILE)\n");
  ScriptDriver demo(engine, step, {});
  demo.frame_step = static_cast<float>(dt);
  std::vector<ScriptDriver::Command> commands;
  if (!demo.parse("demo", kDemo, commands, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  demo.on_command = [&](const ScriptDriver::Command& c) {
    std::printf("%6.2f s: %s\n", engine.time(), c.text.c_str());
  };
  const int rc = demo.run("demo", commands);
  engine.shutdown();
  return rc;
}

}  // namespace app
