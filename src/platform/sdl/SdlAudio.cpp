/*
 * Plays sound files through SDL_mixer on a fixed set of channels. open_sdl_audio starts SDL's
 * audio subsystem, then the mixer, and returns an output that owns both. Files are loaded into a
 * cache by path, and play only looks there, so load must come first.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <map>

namespace eng {
namespace {

constexpr int kChannels = 3;  // effects, music, extra

class SdlMixerOutput : public AudioOutput {
 public:
  ~SdlMixerOutput() override {
    // Playback stops before the chunks it reads are freed; then the device and the subsystem close
    // in reverse order of opening.
    Mix_HaltChannel(-1);
    for (auto& [file, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  const char* name() const override { return driver_.c_str(); }

  bool load(const std::string& file, std::string& error) override {
    if (chunks_.count(file)) return true;
    Mix_Chunk* c = Mix_LoadWAV(file.c_str());
    if (!c) {
      error = Mix_GetError();
      return false;
    }
    chunks_[file] = c;
    return true;
  }

  bool play(int channel, const std::string& file, bool loop, float volume) override {
    auto it = chunks_.find(file);
    if (it == chunks_.end()) return false;
    // Halted first, so the old sound is not heard at the new volume.
    Mix_HaltChannel(channel);
    set_volume(channel, volume);
    // SDL_mixer takes -1 as loop without end and 0 as play once; it returns the channel used, or
    // -1 on failure.
    return Mix_PlayChannel(channel, it->second, loop ? -1 : 0) == channel;
  }
  void stop(int channel) override { Mix_HaltChannel(channel); }
  void pause(int channel, bool paused) override {
    if (paused)
      Mix_Pause(channel);
    else
      Mix_Resume(channel);
  }
  void set_volume(int channel, float v) override {
    // Scales 0 to 1 onto the mixer's 0 to 128: 0.5 becomes 64.
    Mix_Volume(channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
  }
  // Mix_Playing also counts paused channels, hence the second test.
  bool playing(int channel) const override { return Mix_Playing(channel) && !Mix_Paused(channel); }
  void suspend(bool on) override { SDL_PauseAudio(on ? 1 : 0); }

  std::string driver_;

 private:
  std::map<std::string, Mix_Chunk*> chunks_;
};

}  // namespace

std::unique_ptr<AudioOutput> open_sdl_audio(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  // Made only after both opens succeed, because its destructor undoes both.
  auto out = std::make_unique<SdlMixerOutput>();
  const char* driver = SDL_GetCurrentAudioDriver();
  out->driver_ = std::string("SDL_mixer (") + (driver ? driver : "?") + ")";
  return out;
}

}  // namespace eng
