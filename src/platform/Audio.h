#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioDevice;
class Log;

// What actually makes the sound, given by the backend (SDL_mixer on the desktop). One channel
// per source.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual const char* name() const = 0;
  // Decodes a clip file into memory once; later calls are cheap.
  virtual bool load(const std::string& file, std::string& error) = 0;
  virtual bool play(int channel, const std::string& file, bool loop, float volume) = 0;
  virtual void stop(int channel) = 0;
  virtual void pause(int channel, bool paused) = 0;
  virtual void set_volume(int channel, float volume) = 0;
  virtual bool playing(int channel) const = 0;
  virtual void suspend(bool on) = 0;  // every channel, without touching the sources' state
};

// A player of clips by resource path ("Sounds/selectlevel" is assets/Sounds/selectlevel.wav).
// It plays one clip at a time: a new clip cuts the previous one. It remembers what it was asked
// to play, what started, whether it is playing and its volume even with no device, so a silent
// run (headless, or a machine without sound) behaves the same for the game and its tests.
class AudioSource {
 public:
  // Starts `clip` from its beginning. A clip that cannot be loaded logs a warning, stops the
  // previous one and plays nothing.
  void play(const std::string& clip);
  void stop();
  void pause();
  void resume();
  bool paused() const { return paused_; }
  // With no device, a clip plays for its length in the device's clock (looping: until stopped).
  bool is_playing() const;

  void set_volume(float volume);  // clamped to 0..1
  float volume() const { return volume_; }
  void set_loop(bool loop) { loop_ = loop; }
  bool loop() const { return loop_; }

  const std::string& clip() const { return clip_; }  // the clip last asked for, loaded or not
  // Clips that started, oldest first (the last 256), and how many started in all.
  const std::vector<std::string>& played() const { return played_; }
  int play_count() const { return play_count_; }
  void clear_history() {
    played_.clear();
    play_count_ = 0;
  }

 private:
  friend class AudioDevice;
  AudioDevice* device_ = nullptr;
  int channel_ = 0;
  std::string clip_;
  std::vector<std::string> played_;
  int play_count_ = 0;
  float volume_ = 1;
  bool loop_ = false;
  bool paused_ = false;
  bool started_ = false;  // a clip is on the source (playing, paused or run out)
  double length_ = 0;     // seconds
  double started_at_ = 0, paused_at_ = 0;
};

// Makes an output; null with `error` when there is no sound device.
using AudioOutputOpener = std::function<std::unique_ptr<AudioOutput>(std::string& error)>;

// The game's sound: an effects source, a looping music source and one extra source. open()
// reaches for the sound card through the backend's output; when it cannot (no device, as on
// CI), it logs a warning and every source still keeps its state, silently.
class AudioDevice {
 public:
  // `now` tells the time for silent playback: the engine's frame time.
  AudioDevice(std::string assets_dir, Log& log, std::function<double()> now);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  bool open(const AudioOutputOpener& opener);
  void close();
  bool is_open() const { return output_ != nullptr; }
  const char* output_name() const;
  // Silences (or brings back) every source while the game is in the background.
  void suspend(bool on);

  AudioSource& effects() { return effects_; }
  AudioSource& music() { return music_; }
  AudioSource& extra() { return extra_; }

  std::string file_for(const std::string& clip) const { return assets_dir_ + "/" + clip + ".wav"; }
  // The clip's length in seconds, or a negative number (and `error`) when it cannot be read.
  double clip_length(const std::string& clip, std::string& error);
  double now() const;

 private:
  friend class AudioSource;
  std::string assets_dir_;
  Log& log_;
  std::function<double()> now_;
  std::unique_ptr<AudioOutput> output_;
  std::map<std::string, double> lengths_;
  AudioSource effects_, music_, extra_;
};

// Seconds of sound in a PCM WAV file; negative with `error` when it is not one.
double wav_length_seconds(const std::string& bytes, std::string& error);

}  // namespace eng
