// The layers a reset or a shuffle replaced, kept for the Undo button: kept in the press's frame
// without packing, packed on the resources' worker soon after, and put back exactly
// whenever they are taken, before or after.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "painting/KeptLayers.h"
#include "painting/SwipeTrail.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "support/PixelHash.h"
#include "support/TestEngine.h"

using namespace testing_support;
using game::KeptLayers;

namespace {

using Textures = std::vector<std::shared_ptr<eng::Texture>>;

struct Kept : ::testing::Test {
  TempDir dir;
  std::unique_ptr<eng::Engine> engine;
  game::SwipeTrail* painter = nullptr;

  void SetUp() override {
    engine = std::make_unique<eng::Engine>(options_in(dir));
    engine->add_scene({"Kept",
                       [this](eng::Engine& e) {
                         e.create_object("Main Camera").add<eng::Camera>();
                         painter = &e.create_object("Manager").add<game::SwipeTrail>();
                       },
                       {}});
    engine->start_scene(0);
    frames(*engine, 1);
  }
  // A painted layer of the salon's size, of pixels of every kind (clear ones tinted too).
  static std::shared_ptr<eng::Texture> Painted(int seed) {
    auto t = std::make_shared<eng::Texture>(300, 200);
    t->name = "painted " + std::to_string(seed);
    for (int y = 0; y < t->height(); ++y)
      for (int x = 0; x < t->width(); ++x)
        t->set_pixel(x, y,
                     {static_cast<std::uint8_t>(x / 16 * seed), static_cast<std::uint8_t>(y / 16 + seed),
                      static_cast<std::uint8_t>(x / 30), static_cast<std::uint8_t>(y % 40 < 10 ? 0 : x / 8)});
    t->apply();
    return t;
  }
  static std::vector<std::uint64_t> Hashes(const Textures& list) {
    std::vector<std::uint64_t> out;
    for (const auto& t : list) out.push_back(pixel_hash(t.get()));
    return out;
  }
};

}  // namespace

TEST_F(Kept, PutsBackTheLayersExactlyBeforeAndAfterTheWorkerPacksThem) {
  const Textures layers{Painted(1), nullptr, Painted(7)};
  const auto before = Hashes(layers);
  const size_t raw = 2u * 300 * 200 * sizeof(eng::Color32);
  auto kept = KeptLayers::Keep(*engine, layers);
  // The press's frame only keeps them: their pixels, counted whole, until a pump after the
  // worker packed them.
  EXPECT_FALSE(kept->Packed());
  EXPECT_GE(kept->Bytes(), raw);
  const Textures early = kept->Unpack(*engine);
  EXPECT_EQ(Hashes(early), before);
  EXPECT_NE(early[0], layers[0]) << "a texture of its own, to paint on";
  EXPECT_EQ(early[0]->name, "painted 1");
  for (int i = 0; i < 3000 && !kept->Packed(); ++i) {
    frames(*engine, 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(kept->Packed());
  EXPECT_LT(kept->Bytes(), raw / 4);
  EXPECT_EQ(layers[0].use_count(), 1) << "the pixels are let go once packed";
  const Textures late = kept->Unpack(*engine);
  EXPECT_EQ(Hashes(late), before);
  EXPECT_EQ(late[2]->name, "painted 7");
  EXPECT_EQ(late[1], nullptr);
}

// What may still be painted on after the step is copied in the press's frame: the painter's
// texture and one the scene goes on with (the salon paints on in a hand's own texture).
TEST_F(Kept, CopiesWhatMayStillBePaintedOn) {
  const Textures layers{Painted(1), Painted(2), Painted(3)};
  const auto before = Hashes(layers);
  painter->TargetTexture = layers[0];
  const Textures goes_on{nullptr, layers[1], nullptr};
  auto kept = KeptLayers::Keep(*engine, layers, goes_on);
  EXPECT_EQ(layers[2].use_count(), 2) << "replaced: kept as it is, not copied";
  layers[0]->fill({1, 2, 3, 4});  // painted on while the worker packs
  layers[1]->fill({5, 6, 7, 8});
  frames(*engine, 1);
  const Textures back = kept->Unpack(*engine);
  EXPECT_EQ(Hashes(back), before);
  painter->TargetTexture.reset();
}

// A picture of the game's own that a shuffle showed is kept by its name: nothing to pack.
TEST_F(Kept, KeepsTheGamesOwnPictureByItsName) {
  const auto picture = engine->resources().load_sprite("UI/Buttons/Undo");
  ASSERT_NE(picture, nullptr);
  auto kept = KeptLayers::Keep(*engine, {picture->texture});
  EXPECT_TRUE(kept->Packed());
  EXPECT_LT(kept->Bytes(), 100u);
  EXPECT_EQ(kept->Unpack(*engine)[0], picture->texture);
}
