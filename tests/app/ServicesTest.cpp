// The services as the command line sets them up for a run.
#include "app/Services.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/CommandLine.h"
#include "platform/AdNetwork.h"
#include "platform/Engine.h"
#include "platform/GallerySaver.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/Texture.h"
#include "support/TempDir.h"

namespace {

// One row of the table: the arguments added after the fixed ones, and the state that the services
// must then report.
struct Setting {
  std::vector<std::string> args;
  eng::GalleryPermission permission;
  eng::AdMode ads;
  bool reachable;
};

TEST(Services, TheCommandLineDecidesHowTheServicesBehave) {
  // The first row adds nothing, so it pins the defaults. Failing ads leave the network reachable;
  // only the offline mode takes it away.
  const Setting settings[] = {
      {{}, eng::GalleryPermission::Granted, eng::AdMode::Ok, true},
      {{"--gallery", "denied", "--ads", "fail"}, eng::GalleryPermission::Denied, eng::AdMode::Fail, true},
      {{"--gallery", "denied-forever", "--ads", "offline"},
       eng::GalleryPermission::DeniedForever,
       eng::AdMode::Offline,
       false},
  };
  for (const Setting& s : settings) {
    testing_support::TempDir tmp;
    std::vector<std::string> args{"wedding", "--pictures-dir", tmp / "Pics"};
    args.insert(args.end(), s.args.begin(), s.args.end());
    std::vector<char*> argv;
    // The pointers refer to the buffers inside args, so args must be complete before this loop and
    // stay unchanged until parsing is done.
    for (auto& a : args) argv.push_back(a.data());
    SCOPED_TRACE(args.back());
    app::Options options;
    std::string error;
    ASSERT_TRUE(app::parse_command_line(static_cast<int>(argv.size()), argv.data(), options, error)) << error;

    eng::EngineOptions eo;
    // Both folders are the row's own temporary one, so nothing saved by one row is found by the
    // next.
    eo.data_dir = eo.prefs_dir = tmp.path();
    eo.log_to_stderr = false;
    eo.product_name = "Wedding Makeover";
    eng::Engine engine(eo);
    auto services = app::install_services(engine, options);
    ASSERT_TRUE(engine.gallery() && engine.ads() && engine.app().open_url);
    EXPECT_EQ(engine.gallery()->permission(), s.permission);
    EXPECT_EQ(engine.ads()->mode(), s.ads);
    EXPECT_EQ(engine.app().reachable, s.reachable);

    // Pictures go into the product's album of the Pictures folder named on the command line.
    const eng::Texture picture(2, 2, {1, 2, 3, 255});
    const auto saved = engine.gallery()->save_image(picture, engine.app().product_name, "a.png");
    // Either refusal must be reported in the result, and the next check compares that report with
    // what is on disk.
    EXPECT_EQ(saved.written, s.permission == eng::GalleryPermission::Granted);
    EXPECT_EQ(std::filesystem::exists(tmp / "Pics/Wedding Makeover/a.png"), saved.written);

    // Links go through the checked opener.
    EXPECT_FALSE(engine.app().open_url("file:///etc/passwd"));
    EXPECT_TRUE(engine.log().contains("Refused to open a link"));

    // Releasing the services must unhook the gallery, the ads and the link opener while the engine
    // still lives. A single one left behind fails the check.
    services.reset();
    EXPECT_FALSE(engine.gallery() || engine.ads() || engine.app().open_url);
    engine.shutdown();
  }
}

}  // namespace
