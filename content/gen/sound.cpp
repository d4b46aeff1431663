// Sound effects and the music loop, synthesised: soft bells, plucks and filtered noise.
#include "sound.h"

#include "pictures.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace art {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Mono samples as doubles. Generators add into them, so overlapping notes may go beyond 1 while
// mixing; the level is brought down before the data is written.
struct Buf {
  int rate;
  std::vector<double> s;
  Buf(int r, double seconds) : rate(r), s((size_t)(seconds * r), 0.0) {}
  size_t at(double t) const { return (size_t)(t * rate); }
};

// Equal temperament with note 69 at 440 Hz: 81 gives 880 and 60 about 261.6.
double noteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// A bell: a few inharmonic partials with their own decays.
void bell(Buf& b, double t0, double hz, double amp, double decay, bool wrap = false) {
  // Each row holds frequency ratio, strength and how many times faster than the base it fades. At
  // 440 Hz the third partial sounds at about 1324 Hz and dies away 2.4 times as fast.
  static const double part[][3] = {{1, 1, 1}, {2.0, 0.45, 1.6}, {3.01, 0.22, 2.4}, {4.2, 0.12, 3.5}};
  // After six decay times the lowest partial is down to exp(-6), about 0.0025, so stopping there
  // is not heard as a cut.
  size_t i0 = b.at(t0), n = (size_t)(decay * 6 * b.rate);
  for (size_t i = 0; i < n; ++i) {
    size_t k = i0 + i;
    if (k >= b.s.size()) {
      if (!wrap) break;
      // In a loop the tail continues over the opening samples; modulo also covers a tail longer
      // than the whole buffer.
      k %= b.s.size();
    }
    double t = double(i) / b.rate;
    // A 4 ms ramp softens the start, which would otherwise click.
    double attack = std::min(1.0, t / 0.004);
    double v = 0;
    for (auto& p : part) v += p[1] * std::sin(kTwoPi * hz * p[0] * t) * std::exp(-t * p[2] / decay);
    b.s[k] += amp * attack * v;
  }
}

// Soft sustained tone with slow attack and release (pads).
void pad(Buf& b, double t0, double dur, double hz, double amp, bool wrap = false) {
  size_t i0 = b.at(t0), n = (size_t)((dur + 1.2) * b.rate);
  for (size_t i = 0; i < n; ++i) {
    double t = double(i) / b.rate;
    // Rises over 0.6 s, holds until dur, then fades. The extra 1.2 s in the length lets the
    // release fall to exp(-4.8), about 0.008.
    double env = std::min(1.0, t / 0.6) * (t < dur ? 1.0 : std::exp(-(t - dur) * 4));
    double v =
        std::sin(kTwoPi * hz * t) + 0.25 * std::sin(kTwoPi * hz * 2.002 * t) + 0.12 * std::sin(kTwoPi * hz * 0.5 * t);
    size_t k = i0 + i;
    if (k >= b.s.size()) {
      if (!wrap) break;
      k %= b.s.size();
    }
    b.s[k] += amp * env * v;
  }
}

// Plucked string (Karplus-Strong) with a fixed-seed excitation.
void pluck(Buf& b, double t0, double hz, double amp, double dur, uint64_t seed, bool wrap = false) {
  Rng r(seed);
  // The noise line holds one period, cut to whole samples, so the pitch comes out slightly sharp:
  // 22050 / 130.8 gives 168 samples, or 131.25 Hz. hz must not exceed the sample rate, or the line
  // would be empty.
  size_t period = (size_t)(b.rate / hz);
  std::vector<double> line(period);
  for (auto& x : line) x = r.range(-1, 1);
  size_t i0 = b.at(t0), n = (size_t)(dur * b.rate);
  double prev = 0;
  for (size_t i = 0; i < n; ++i) {
    size_t j = i % period;
    double v = line[j];
    // Averaging neighbouring samples removes high harmonics first, as on a real string, and 0.996
    // adds a small loss on every pass.
    line[j] = 0.5 * (v + prev) * 0.996;
    prev = v;
    size_t k = i0 + i;
    if (k >= b.s.size()) {
      if (!wrap) break;
      k %= b.s.size();
    }
    b.s[k] += amp * v * std::min(1.0, double(i) / 40);
  }
}

// White noise through two one-pole low-pass filters in a row, whose cutoff glides from cutFrom to
// cutTo. attack must be above zero, because the first sample divides 0 by it.
void noise(Buf& b, double t0, double dur, double amp, double cutFrom, double cutTo, double attack, uint64_t seed) {
  Rng r(seed);
  size_t i0 = b.at(t0), n = (size_t)(dur * b.rate);
  double lp = 0, lp2 = 0;
  for (size_t i = 0; i < n && i0 + i < b.s.size(); ++i) {
    double t = double(i) / b.rate, u = t / dur;
    double cut = cutFrom + (cutTo - cutFrom) * u;
    double a = 1 - std::exp(-kTwoPi * cut / b.rate);
    lp += a * (r.range(-1, 1) - lp);
    lp2 += a * (lp - lp2);
    double env = std::min(1.0, t / attack) * std::pow(1 - u, 2);
    b.s[i0 + i] += amp * env * lp2 * 3;
  }
}

void sweep(Buf& b, double t0, double dur, double f0, double f1, double amp) {
  size_t i0 = b.at(t0), n = (size_t)(dur * b.rate);
  double ph = 0;
  for (size_t i = 0; i < n && i0 + i < b.s.size(); ++i) {
    double u = double(i) / n;
    // Phase is accumulated sample by sample, so the pitch can glide without jumps in the waveform.
    ph += kTwoPi * (f0 + (f1 - f0) * u) / b.rate;
    double env = std::min(1.0, double(i) / (0.003 * b.rate)) * std::pow(1 - u, 2.5);
    b.s[i0 + i] += amp * env * std::sin(ph);
  }
}

// Belongs after all mixing and just before wav(). A silent buffer is left as it is, avoiding a
// division by zero.
void normalise(Buf& b, double peak) {
  double m = 0;
  for (double v : b.s) m = std::max(m, std::abs(v));
  if (m > 0)
    for (double& v : b.s) v *= peak / m;
  // fade the last few milliseconds so clips never end on a click
  size_t f = std::min<size_t>(b.s.size(), (size_t)(0.01 * b.rate));
  for (size_t i = 0; i < f; ++i) b.s[b.s.size() - 1 - i] *= double(i) / f;
}

// Writes a 44-byte header followed by 16-bit samples. Values are split into bytes by hand, lowest
// first as WAV requires, so the result doesn't depend on the machine's byte order.
std::string wav(const Buf& b) {
  std::string out;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xff));
  };
  auto u16 = [&](uint16_t v) {
    out.push_back(char(v & 0xff));
    out.push_back(char(v >> 8));
  };
  uint32_t data = (uint32_t)(b.s.size() * 2);
  out += "RIFF";
  // The RIFF size excludes the first 8 bytes, hence 44 - 8 = 36 plus the samples.
  u32(36 + data);
  out += "WAVEfmt ";
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32((uint32_t)b.rate);
  u32((uint32_t)b.rate * 2);
  u16(2);
  u16(16);
  out += "data";
  u32(data);
  for (double v : b.s) {
    // Values beyond full scale are clamped, as they would otherwise wrap round to the opposite
    // sign.
    long q = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
    u16((uint16_t)(int16_t)q);
  }
  return out;
}

Buf music() {
  // 90 beats a minute, 48 beats: 32 s. Notes that ring past the end wrap to the start.
  const int rate = 22050;
  const double beat = 60.0 / 90.0;
  Buf b(rate, 48 * beat);
  const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};  // C, Am, F, G
  // Each bass note is the first note of its chord, an octave lower.
  const int bass[4] = {48, 45, 41, 43};
  for (int bar = 0; bar < 12; ++bar) {
    const int* ch = chords[bar % 4];
    double t = bar * 4 * beat;
    // With the release, each chord lasts past the next bar line, so neighbouring chords blend.
    for (int k = 0; k < 3; ++k) pad(b, t, 4 * beat - 0.2, noteHz(ch[k]), 0.05, true);
    // The seed ranges for bass, fifth and arpeggio don't overlap, so each plucked note has its own
    // seed.
    pluck(b, t, noteHz(bass[bar % 4]), 0.22, 2.2, 100 + bar, true);
    pluck(b, t + 2 * beat, noteHz(bass[bar % 4] + 7), 0.14, 1.6, 200 + bar, true);
    // gentle arpeggio on the off beats
    for (int i = 0; i < 4; ++i)
      pluck(b, t + (i + 0.5) * beat, noteHz(ch[(i + bar) % 3] + 12), 0.08, 1.0, 300 + bar * 4 + i, true);
  }
  // a music-box melody over the last eight bars, pentatonic so it never clashes
  const int scale[] = {72, 74, 76, 79, 81, 84};
  Rng r(2026);
  for (int bar = 4; bar < 12; ++bar) {
    for (int i = 0; i < 4; ++i) {
      // About three beats in ten stay silent. Each draw moves the generator on, so changing this
      // test alters the rest of the melody.
      if (r.uni() < 0.3) continue;
      // The modulo keeps the index within the six notes even if the draw were exactly 1.
      int note = scale[(size_t)(r.uni() * 6) % 6];
      double t = (bar * 4 + i) * beat;
      bell(b, t, noteHz(note), 0.09, 0.5, true);
    }
  }
  return b;
}

}  // namespace

// Returns pairs of sound name and complete WAV bytes. Each effect mixes into its own buffer, whose
// length cuts off tails that would run longer.
std::vector<std::pair<std::string, std::string>> makeSounds() {
  std::vector<std::pair<std::string, std::string>> out;
  const int R = 44100;
  {
    Buf b(R, 0.9);
    int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) bell(b, i * 0.08, noteHz(notes[i]), 0.3, 0.18);
    normalise(b, 0.7);
    out.push_back({"selectlevel", wav(b)});
  }
  {
    Buf b(R, 0.14);
    sweep(b, 0, 0.12, 880, 520, 0.6);
    noise(b, 0, 0.02, 0.2, 4000, 2000, 0.001, 3);
    normalise(b, 0.6);
    out.push_back({"categorii", wav(b)});
  }
  {
    Buf b(R, 0.8);
    int notes[] = {88, 91, 93, 96, 91, 100};
    double times[] = {0, 0.05, 0.11, 0.16, 0.24, 0.3};
    for (int i = 0; i < 6; ++i) bell(b, times[i], noteHz(notes[i]), 0.18, 0.12);
    normalise(b, 0.6);
    out.push_back({"particule", wav(b)});
  }
  {
    Buf b(R, 0.35);
    // Two noise bursts 110 ms apart, the second duller and joined by a low falling tone, imitate a
    // camera shutter.
    noise(b, 0, 0.05, 0.8, 6000, 3000, 0.0005, 11);
    noise(b, 0.11, 0.08, 0.6, 3000, 1200, 0.0005, 12);
    sweep(b, 0.11, 0.05, 300, 200, 0.3);
    normalise(b, 0.7);
    out.push_back({"snapshot", wav(b)});
  }
  {
    Buf b(R, 0.4);
    // A slow 0.12 s attack and a rising cutoff turn the noise into a swish.
    noise(b, 0, 0.38, 0.9, 400, 3500, 0.12, 21);
    normalise(b, 0.5);
    out.push_back({"slide", wav(b)});
  }
  {
    Buf b(R, 0.9);
    bell(b, 0, noteHz(88), 0.3, 0.2);
    bell(b, 0.09, noteHz(95), 0.3, 0.25);
    normalise(b, 0.65);
    out.push_back({"extras", wav(b)});
  }
  {
    Buf b(R, 0.45);
    pluck(b, 0, noteHz(79), 0.6, 0.45, 31);
    normalise(b, 0.6);
    out.push_back({"extras2", wav(b)});
  }
  {
    Buf b(R, 1.3);
    bell(b, 0, noteHz(93), 0.4, 0.35);
    normalise(b, 0.65);
    out.push_back({"ding", wav(b)});
  }
  {
    Buf b(R, 0.09);
    sweep(b, 0, 0.08, 1250, 1000, 0.5);
    normalise(b, 0.5);
    out.push_back({"agegate", wav(b)});
  }
  {
    // no end fade here: the loop must join its start without a dip
    Buf m = music();
    double mx = 0;
    for (double v : m.s) mx = std::max(mx, std::abs(v));
    // Scales the loudest sample to 0.5 and does nothing else, so the wrapped tails still meet the
    // end of the loop.
    for (double& v : m.s) v *= 0.5 / mx;
    out.push_back({"music", wav(m)});
  }
  return out;
}

}  // namespace art
