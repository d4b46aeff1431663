/*
 * Keeps three sound sources and passes their play, stop, pause and volume calls to an optional
 * output. A source asks the device for its clip's length, which is measured from the WAV file and
 * cached; without an output, that length and the clock decide whether the clip still plays. open()
 * can come late: it loads the clips measured so far and restarts loops already started.
 */
#include "platform/Audio.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/Files.h"
#include "platform/Log.h"

namespace eng {

namespace {
std::uint32_t le32(const std::string& b, size_t at) {
  std::uint32_t v = 0;
  // Goes from the highest byte down; the unsigned cast stops bytes of 0x80 and up from
  // sign-extending. Bytes 10 27 00 00 (hex) give 10000. The caller ensures that four bytes are
  // there.
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}
constexpr size_t kHistory = 256;
}  // namespace

double wav_length_seconds(const std::string& b, std::string& error) {
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
    error = "not a WAV file";
    return -1;
  }
  std::uint32_t byte_rate = 0;
  for (size_t at = 12; at + 8 <= b.size();) {
    const std::string id = b.substr(at, 4);
    const std::uint32_t size = le32(b, at + 4);
    const size_t body = at + 8;
    if (id == "fmt " && size >= 16 && body + 16 <= b.size()) byte_rate = le32(b, body + 8);
    if (id == "data") {
      if (byte_rate == 0) {
        error = "WAV data before its format";
        return -1;
      }
      // A cut-off file counts just the bytes present: 88200 of them at 44100 bytes a second are 2
      // s.
      const size_t avail = std::min<size_t>(size, b.size() - body);
      return static_cast<double>(avail) / byte_rate;
    }
    // RIFF pads chunks to an even length: a 5-byte body advances 6.
    at = body + size + (size & 1);
  }
  error = "WAV file without sound data";
  return -1;
}

// ---------------------------------------------------------------- device

AudioDevice::AudioDevice(std::string assets_dir, Log& log, std::function<double()> now)
    : assets_dir_(std::move(assets_dir)), log_(log), now_(std::move(now)) {
  // The sources call through device_ without a null check, so it must be set before use; their
  // index here is their output channel.
  AudioSource* sources[] = {&effects_, &music_, &extra_};
  for (int i = 0; i < 3; ++i) {
    sources[i]->device_ = this;
    sources[i]->channel_ = i;
  }
  music_.loop_ = true;
}

AudioDevice::~AudioDevice() { close(); }

bool AudioDevice::open(const AudioOutputOpener& opener) {
  if (output_) return true;
  std::string error;
  output_ = opener(error);
  if (!output_) {
    log_.warning("No sound: the audio device cannot open (" + error + "); the game goes on silently");
    return false;
  }
  log_.info(std::string("Sound through ") + output_->name());
  for (const auto& [clip, length] : lengths_) {
    std::string why;
    output_->load(file_for(clip), why);
  }
  for (AudioSource* s : {&effects_, &music_, &extra_}) {
    output_->set_volume(s->channel_, s->volume_);
    // A loop started while there was no device goes on through it (the music of the first frame).
    if (s->started_ && s->loop_) {
      // Restarts from the clip's beginning; one-shots are left alone.
      output_->play(s->channel_, file_for(s->clip_), true, s->volume_);
      if (s->paused_) output_->pause(s->channel_, true);
    }
  }
  return true;
}

void AudioDevice::close() { output_.reset(); }

const char* AudioDevice::output_name() const { return output_ ? output_->name() : "none"; }

void AudioDevice::suspend(bool on) {
  if (output_) output_->suspend(on);
}

double AudioDevice::now() const { return now_(); }

double AudioDevice::clip_length(const std::string& clip, std::string& error) {
  if (auto it = lengths_.find(clip); it != lengths_.end()) return it->second;
  if (clip.empty() || clip.front() == '/' || clip.find("..") != std::string::npos) {
    error = "not a resource path";
    return -1;
  }
  const std::string file = file_for(clip);
  std::string bytes;
  if (!file_exists(file)) {
    error = "no file " + file;
    return -1;
  }
  if (!read_whole_file(file, bytes, &error)) return -1;
  const double seconds = wav_length_seconds(bytes, error);
  if (seconds < 0) return -1;
  if (output_ && !output_->load(file, error)) return -1;
  // Cached after full success, so a failed clip is tried again next time.
  lengths_[clip] = seconds;
  return seconds;
}

// ---------------------------------------------------------------- sources

void AudioSource::play(const std::string& clip) {
  clip_ = clip;
  // Stopping before the lookup means a failed clip leaves silence, with started_ false.
  stop();
  std::string error;
  const double length = device_->clip_length(clip, error);
  if (length < 0) {
    device_->log_.warning("Cannot play sound \"" + clip + "\": " + error);
    return;
  }
  if (AudioOutput* out = device_->output_.get(); out && !out->play(channel_, device_->file_for(clip), loop_, volume_)) {
    device_->log_.warning("Cannot play sound \"" + clip + "\"");
    return;
  }
  started_ = true;
  length_ = length;
  started_at_ = device_->now();
  played_.push_back(clip);
  if (played_.size() > kHistory) played_.erase(played_.begin());
  ++play_count_;
}

void AudioSource::stop() {
  if (AudioOutput* out = device_->output_.get()) out->stop(channel_);
  started_ = paused_ = false;
}

void AudioSource::pause() {
  // A second pause must not move paused_at_, or resume() would undercount the gap.
  if (paused_ || !started_) return;
  paused_ = true;
  paused_at_ = device_->now();
  if (AudioOutput* out = device_->output_.get()) out->pause(channel_, true);
}

void AudioSource::resume() {
  if (!paused_) return;
  paused_ = false;
  // Moves the start past the gap: started at 10, paused at 12, resumed at 15 gives 13, so 2 s
  // still count as played.
  started_at_ += device_->now() - paused_at_;
  if (AudioOutput* out = device_->output_.get()) out->pause(channel_, false);
}

bool AudioSource::is_playing() const {
  if (!started_ || paused_) return false;
  // started_ stays true when a clip runs out, so the end is found from the output or, without one,
  // from the clock.
  if (const AudioOutput* out = device_->output_.get()) return out->playing(channel_);
  return loop_ || device_->now() - started_at_ < length_;
}

void AudioSource::set_volume(float v) {
  volume_ = std::clamp(v, 0.f, 1.f);
  if (AudioOutput* out = device_->output_.get()) out->set_volume(channel_, volume_);
}

}  // namespace eng
