#pragma once
// The real game on the headless backend, as a script plays it, with its own folders: scenes
// from the game's build table, a silent audio device that still records what plays.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "core/LoadSceneManager.h"
#include "core/TranzitieScript.h"
#include "platform/AdNetwork.h"
#include "platform/Audio.h"
#include "platform/GallerySaver.h"
#include "platform/Graphic.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Resources.h"
#include "platform/Services.h"
#include "platform/headless/Headless.h"
#include "scenes/table.h"
#include "support/TestEngine.h"

namespace testing_support {

// What the engine's strict mode says of a synchronous load outside the scene's full set.
inline constexpr const char* kNotFetched = "Synchronous load of a picture not fetched";

struct TestGame {
  TempDir dir;
  std::unique_ptr<eng::Engine> engine;
  std::unique_ptr<eng::AudioDevice> audio;
  std::unique_ptr<eng::Headless> backend;
  std::unique_ptr<eng::AdNetwork> ads;

  // A grown-up who answered the age question before: the gate stays closed (tests about
  // the gate turn this off).
  bool adult = true;
  // Both first-visit tutorials seen before: opening the salon's decorations or the ring's small
  // stones shows no lesson (tests about the tutorial turn this off).
  bool tutorials_seen = true;
  // The ad stand-in on the engine's clock, in this mode; none when unset.
  std::optional<eng::AdMode> ad_mode;
  std::unique_ptr<eng::GallerySaver> gallery;
  // Set before start(): the platform the rules follow, a fixed clock, the gallery's answer.
  eng::Platform platform = eng::Platform::Desktop;
  std::optional<eng::DateTime> now;
  eng::GalleryPermission permission = eng::GalleryPermission::Granted;
  // A click lifts what can be carried and the next click drops it (--click-to-drag).
  bool click_to_drag = false;
  // How the background sync flushes a file (fsync when empty).
  std::function<int(int fd)> file_sync;
  // The engine's strict mode: a synchronous picture load outside the scene's full set (what a
  // browser could not read) is an error, and fails the test at its end. A test that reads
  // pictures itself, outside the scenes' play, turns it off.
  bool strict_fetches = true;
  // Picture files fetched before they can be read, as a browser's are (set before start()): the
  // engine's fetcher, with the scenes' full sets fetched ahead; the first scene opens once its
  // pictures are there, as the browser's page opens it.
  eng::Resources::Fetcher fetcher;

  // Scenes a test adds after the game's own, as a program adds an activity (set before start()).
  std::vector<game::SceneRow> added_scenes;

  // The game's data folder; a test may give another before start().
  std::string data_dir = dir / "data";

  // Prepares the folders; call start() to run the game (files may be placed first).
  TestGame() {
    std::filesystem::create_directories(dir / "data");
    std::filesystem::create_directories(dir / "prefs");
  }
  std::string data(const std::string& name) const { return data_dir + "/" + name; }
  // Where the gallery saver puts the game's pictures.
  std::string gallery_album() const { return dir / "pictures/Wedding Test"; }

  eng::Engine& start(eng::Vec2 screen = {1080, 1920}) {
    auto o = options_in(dir);
    o.data_dir = data_dir;
    o.screen = screen;
    o.version = "1.2.3";
    o.identifier = "org.example.test";
    o.product_name = "Wedding Test";
    o.platform = platform;
    o.file_sync = file_sync;
    o.strict_fetches = strict_fetches;
    o.preload_everything = static_cast<bool>(fetcher);
    o.click_to_drag = click_to_drag;
    engine = std::make_unique<eng::Engine>(o);
    if (fetcher) engine->resources().set_fetcher(fetcher);
    if (adult) engine->prefs().set_int("Age", 30);
    if (tutorials_seen) {
      engine->prefs().set_int("TutorialNails", 1);
      engine->prefs().set_int("TutorialRing", 1);
    }
    engine->prefs().flush();
    if (ad_mode) {
      eng::AdNetwork::Config c;
      c.mode = *ad_mode;
      ads = std::make_unique<eng::AdNetwork>(engine->log(), c, engine.get());
      engine->set_ads(ads.get());
    }
    if (now) engine->clock().set_fixed(*now);
    gallery = std::make_unique<eng::GallerySaver>(
        engine->log(), eng::GallerySaver::Config{dir / "pictures", o.identifier, permission});
    engine->set_gallery(gallery.get());
    audio = std::make_unique<eng::AudioDevice>(o.assets_dir, engine->log(), [e = engine.get()] { return e->time(); });
    backend = std::make_unique<eng::Headless>(*engine);
    backend->connect_audio(*audio);
    engine->set_audio(audio.get());
    game::setup_scenes(*engine, added_scenes);
    if (fetcher) {
      engine->prefetch_scene(0);
      while (engine->resources().pending()) engine->resources().pump();
    }
    engine->start_scene(0);
    return *engine;
  }
  // Ends the run as the program does: the scene first, then the backend, then the engine.
  void stop() {
    if (engine)
      for (const std::string& line : engine->log().lines())
        if (line.find(kNotFetched) != std::string::npos) ADD_FAILURE() << line;
    if (engine) engine->shutdown();
    if (engine) engine->set_ads(nullptr);
    ads.reset();
    backend.reset();
    engine.reset();
    gallery.reset();
  }
  ~TestGame() { stop(); }

  eng::Object& object(const std::string& name) {
    eng::Object* o = engine->find(name);
    if (!o) throw std::runtime_error("no active object " + name);
    return *o;
  }
  // Taps where a player would (and where a script's tap does); throws when no player could.
  void tap(const std::string& name) { testing_support::tap(*engine, centre_of(*engine, object(name))); }
  void run(double seconds) {
    for (int n = static_cast<int>(seconds * 60 + 0.5); n > 0; --n) backend->step();
  }
  const std::vector<std::string>& effects() { return audio->effects().played(); }
  // Opens a scene through the scene loader, as a level button does, and runs past its curtain;
  // true when it is the active scene and takes input.
  bool open_scene(int scene) {
    game::LoadSceneManager::instance->LoadScene(scene, true);
    run(3);
    return engine->active_scene_index() == scene && !game::TranzitieScript::ClassicTranzitionIsOn;
  }
  // Where an object shows, in screen pixels from the top-left corner: its picture as drawn, else
  // its rectangle.
  eng::Rect screen_rect(const eng::Object& o) const {
    const auto* img = o.get<eng::Image>();
    return engine->object_to_pixels(o).bounds(img ? img->local_bounds(true) : o.local_rect());
  }
};

}  // namespace testing_support
