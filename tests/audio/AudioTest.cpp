/*
 * Checks how the length of a WAV is measured and how the audio device's sources play, stop, pause
 * and report failures. The clips are synthesised in memory and written to a temporary assets
 * folder, from which the device loads them by name. The parameterised tests run twice: without an
 * opened device, where a hand-moved clock decides what is still playing, and through SDL's dummy
 * driver, where the mixer's channels are queried as well. The remaining tests cover a device that
 * opens after sounds have begun and one that cannot open.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "desktop/SceneKit.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/sdl/SdlAudio.h"

namespace {

using namespace eng;

// WAV numbers are stored low byte first: 0x1234 is written as 0x34, 0x12. put32 builds on this by
// writing its low half first.
void put16(std::string& s, unsigned v) { s += char(v & 255), s += char((v >> 8) & 255); }
void put32(std::string& s, std::uint32_t v) { put16(s, v & 0xffff), put16(s, v >> 16); }

// A PCM WAV of a soft tone; `extra_chunk` puts a metadata chunk before the sound.
std::string wav(double seconds, int rate = 22050, int channels = 1, bool extra_chunk = false) {
  // A frame is one sample for each channel, so 0.25 s at 44100 Hz is 11025 frames whatever the
  // channel count.
  const std::uint32_t frames = static_cast<std::uint32_t>(seconds * rate);
  std::string data;
  for (std::uint32_t i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      put16(data, static_cast<unsigned>(static_cast<std::int16_t>(3000 * std::sin(i * 0.05))) & 0xffff);
  std::string fmt;
  // The fields are the PCM format tag 1, the channels, the rate, the bytes per second, the bytes
  // per frame and the bits per sample. Mono at 22050 Hz gives 44100 bytes per second. Together
  // they take the 16 bytes announced below as the chunk's size.
  put16(fmt, 1), put16(fmt, channels), put32(fmt, rate), put32(fmt, rate * channels * 2);
  put16(fmt, channels * 2), put16(fmt, 16);
  std::string body = "WAVEfmt ";
  put32(body, 16);
  body += fmt;
  if (extra_chunk) {
    body += "LIST";
    // The size counts the five letters but not the padding byte, so a reader has to round up to an
    // even offset to find the data chunk.
    put32(body, 5);
    body += "hello";
    body += '\0';  // padding to an even size
  }
  body += "data";
  put32(body, static_cast<std::uint32_t>(data.size()));
  body += data;
  std::string out = "RIFF";
  // The RIFF size covers what follows this field, including the WAVE tag that starts body.
  put32(out, static_cast<std::uint32_t>(body.size()));
  return out + body;
}

TEST(WavLength, ReadsTheSoundDataOfPcmFiles) {
  // Plain files have a 44-byte header. The row cut short keeps 22050 of its 44100 data bytes, so
  // the answer must be 0.5 s from the bytes present, not the full second that the header
  // announces. Cutting at 36 bytes ends the file right after the format chunk.
  struct Case {
    const char* what;
    std::string bytes;
    double seconds;  // negative: refused
  } cases[] = {
      {"mono", wav(0.5), 0.5},
      {"stereo at 44.1 kHz", wav(0.25, 44100, 2), 0.25},
      {"a chunk before the data", wav(0.3, 22050, 1, true), 0.3},
      {"cut short", wav(1.0).substr(0, 44 + 22050), 0.5},
      {"not RIFF", "hello, this is not a sound file at all", -1},
      {"no data chunk", wav(0.1).substr(0, 36), -1},
      {"empty", "", -1},
  };
  for (const Case& c : cases) {
    std::string error;
    const double got = wav_length_seconds(c.bytes, error);
    if (c.seconds < 0) {
      EXPECT_LT(got, 0) << c.what;
      EXPECT_FALSE(error.empty()) << c.what;
    } else {
      EXPECT_NEAR(got, c.seconds, 1e-3) << c.what;
    }
  }
}

// Silent leaves the device unopened; Dummy opens it on an SDL driver that needs no sound hardware.
enum class Device { Silent, Dummy };

class Sources : public ::testing::TestWithParam<Device> {
 protected:
  void SetUp() override {
    log.set_echo(false);
    std::filesystem::create_directories(dir / "assets/Sounds");
    write("Sounds/long", wav(0.5));
    write("Sounds/short", wav(0.3));
    write("Sounds/loop", wav(0.2));
    std::ofstream(dir / "assets/Sounds/broken.wav") << "not a sound";
    // The clock reads the member at each call, so a test moves time for the device just by adding
    // to now.
    audio = std::make_unique<AudioDevice>(dir / "assets", log, [this] { return now; });
    if (GetParam() == Device::Dummy) {
      // SDL picks its driver when audio is initialised, so the variable must be set before the
      // device opens.
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      ASSERT_TRUE(audio->open(open_sdl_audio)) << "the dummy driver always opens";
      // SDL_mixer marks a paused channel with the tick count, which is 0 in SDL's first
      // millisecond: let the clock start.
      while (SDL_GetTicks() == 0) SDL_Delay(1);
    }
  }
  void TearDown() override {
    // The device goes before the variable is cleared, and clearing it keeps the choice of driver
    // from leaking into later tests.
    audio.reset();
    unsetenv("SDL_AUDIODRIVER");
  }
  void write(const std::string& clip, const std::string& bytes) {
    std::ofstream(dir / ("assets/" + clip + ".wav"), std::ios::binary) << bytes;
  }
  bool real() const { return GetParam() == Device::Dummy; }

  kit::TempDir dir;
  Log log;
  double now = 100;
  std::unique_ptr<AudioDevice> audio;
};

TEST_P(Sources, EffectsPlayOneClipAtATime) {
  AudioSource& fx = audio->effects();
  fx.play("Sounds/long");
  fx.play("Sounds/short");  // in the same frame: only this one is heard
  EXPECT_EQ(fx.clip(), "Sounds/short");
  // The history keeps a clip that was replaced before it could be heard.
  EXPECT_EQ(fx.played(), (std::vector<std::string>{"Sounds/long", "Sounds/short"}));
  EXPECT_TRUE(fx.is_playing());
  if (real()) {
    EXPECT_EQ(Mix_Playing(-1), 1) << "one channel sounds";
  } else {
    // Past the short clip's end but within the long one's: the long one was cut.
    now += 0.35;
    EXPECT_FALSE(fx.is_playing());
  }
  EXPECT_FALSE(audio->music().is_playing());
}

TEST_P(Sources, VolumesAreKeptWithinZeroToOneAndReachTheMixer) {
  struct Case {
    float asked, kept;
  } cases[] = {{0.5f, 0.5f}, {1.7f, 1}, {-0.2f, 0}, {0.25f, 0.25f}};
  // The order matters: the index doubles as the mixer channel, with effects on 0, music on 1 and
  // extra on 2.
  AudioSource* sources[] = {&audio->effects(), &audio->music(), &audio->extra()};
  for (int ch = 0; ch < 3; ++ch)
    for (const Case& c : cases) {
      sources[ch]->set_volume(c.asked);
      EXPECT_FLOAT_EQ(sources[ch]->volume(), c.kept) << "source " << ch << " asked " << c.asked;
      if (real()) {
        // Passing -1 asks for the volume without changing it. With the mixer's maximum of 128, a
        // kept 0.25 must read 32, and 1.7 is clamped to 1 and reads 128.
        EXPECT_EQ(Mix_Volume(ch, -1), std::lround(c.kept * MIX_MAX_VOLUME)) << "source " << ch;
      }
    }
  audio->music().set_volume(0.5f);
  audio->music().play("Sounds/loop");
  if (real()) {
    EXPECT_EQ(Mix_Volume(1, -1), MIX_MAX_VOLUME / 2) << "a new clip keeps the volume";
  }
}

TEST_P(Sources, AClipThatCannotLoadWarnsAndPlaysNothing) {
  AudioSource& fx = audio->effects();
  // In turn: no such file, a file that is not a sound, a path that climbs out of the assets
  // folder, an absolute path and an empty name. The climbing path leads back to a clip that
  // exists, so it must be refused for its form.
  for (const char* clip : {"Sounds/missing", "Sounds/broken", "../assets/Sounds/long", "/Sounds/long", ""}) {
    // A good clip plays first, so that the failing one has something to stop. Clearing the log
    // afterwards ties the warning to this name.
    fx.play("Sounds/long");
    log.clear();
    fx.play(clip);
    EXPECT_EQ(fx.clip(), clip);
    EXPECT_FALSE(fx.is_playing()) << clip << ": and the previous clip stopped";
    EXPECT_TRUE(log.contains(std::string("Cannot play sound \"") + clip + "\"")) << clip;
    if (real()) {
      EXPECT_EQ(Mix_Playing(-1), 0);
    }
  }
  // Only the five good plays count; the failed ones enter neither the count nor the history.
  EXPECT_EQ(fx.play_count(), 5);
  EXPECT_EQ(fx.played().back(), "Sounds/long");
}

TEST_P(Sources, MusicLoopsAndPausesWithoutLosingItsPlace) {
  AudioSource& music = audio->music();
  music.play("Sounds/loop");
  now += 10;  // fifty times the clip's length
  EXPECT_TRUE(music.is_playing());
  music.pause();
  EXPECT_TRUE(music.paused());
  EXPECT_FALSE(music.is_playing());
  if (real()) {
    // The pause state is asked for because Mix_Playing also counts a paused channel as playing.
    EXPECT_EQ(Mix_Paused(1), 1);
  }
  music.resume();
  EXPECT_TRUE(music.is_playing());
  if (real()) {
    EXPECT_EQ(Mix_Paused(1), 0);
  }
  music.stop();
  EXPECT_FALSE(music.is_playing());
  // Resuming is not a new play, so the count stays at one.
  EXPECT_EQ(music.play_count(), 1);
}

TEST(LateSoundDevice, MusicStartedBeforeTheDeviceOpensGoesOnThroughIt) {
  kit::TempDir dir;
  std::filesystem::create_directories(dir / "assets/Sounds");
  std::ofstream(dir / "assets/Sounds/loop.wav", std::ios::binary) << wav(0.2);
  std::ofstream(dir / "assets/Sounds/short.wav", std::ios::binary) << wav(0.3);
  Log log;
  log.set_echo(false);
  AudioDevice audio(dir / "assets", log, [] { return 0.0; });
  // The window opens the device only after its first frame; the game's first frame has begun
  // the music by then, and a clip has run out.
  audio.music().play("Sounds/loop");
  audio.effects().play("Sounds/short");
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_TRUE(audio.open(open_sdl_audio));
  unsetenv("SDL_AUDIODRIVER");
  EXPECT_EQ(Mix_Playing(1), 1) << "the music loops on its channel";
  EXPECT_EQ(Mix_Playing(0), 0) << "a clip is not played again late";
  audio.close();
}

INSTANTIATE_TEST_SUITE_P(Devices, Sources, ::testing::Values(Device::Silent, Device::Dummy), [](const auto& info) {
  return std::string(info.param == Device::Silent ? "Silent" : "Dummy");
});

// Plays a clip on every tenth frame, as buttons would.
class Clicker : public Component {
 public:
  void every_frame() override {
    if (engine().frame() % 10 == 0) engine().audio()->effects().play("Sounds/short");
  }
};

TEST(NoSoundDevice, TheGameGoesOnSilently) {
  kit::TempDir dir;
  std::filesystem::create_directories(dir / "assets/Sounds");
  Engine engine(kit::options_in(dir));
  std::ofstream(dir / "assets/Sounds/short.wav", std::ios::binary) << wav(0.3);
  // SDL has no driver of this name, which makes opening fail on any machine.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  // The device takes its time from the engine, so clips run out by the stepped frames and not by
  // the real clock.
  AudioDevice audio(engine.resources().assets_dir(), engine.log(), [&engine] { return engine.time(); });
  EXPECT_FALSE(audio.open(open_sdl_audio));
  unsetenv("SDL_AUDIODRIVER");
  EXPECT_TRUE(engine.log().contains("the audio device cannot open"));
  EXPECT_FALSE(audio.is_open());

  engine.set_audio(&audio);
  engine.add_scene({"Scene", [](Engine& e) { e.create_object("Clicker").add<Clicker>(); }, {}});
  engine.start_scene(0);
  for (int i = 0; i < 120; ++i) engine.step(1.0 / 60);
  EXPECT_EQ(engine.frame(), 120);
  // A clip starts on every tenth of the 120 frames, which makes 12 plays even though no device is
  // open.
  EXPECT_EQ(audio.effects().play_count(), 12);
  // Game time decides: the last clip started on frame 120 and lasts 0.3 s.
  EXPECT_TRUE(audio.effects().is_playing());
  for (int i = 0; i < 20; ++i) engine.step(1.0 / 60);
  engine.shutdown();
  // The device is declared after the engine and so destroyed before it; the engine has to drop its
  // pointer first.
  engine.set_audio(nullptr);
}

}  // namespace
