/*
 * Renders musical events to samples: an instrument turns its start and length in seconds into
 * frames, computes a waveform times an envelope sample by sample, and sums the result into a Track
 * through Track::add. Phases and filter states are local to a call, so notes share only the Track
 * and, for the noise sounds, the caller's Random. Levels are not limited while mixing; normalise,
 * scale and fadeOut act on what has been added so far, so they belong after the notes.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace contentgen {

// Rounds up, so a fraction of a frame still gets a slot. Channels are interleaved within a frame,
// and the track starts silent.
Track::Track(int channels, double seconds)
    : _channels(channels), _samples(static_cast<size_t>(std::ceil(seconds * kRate)) * static_cast<size_t>(channels), 0.0f) {}

void Track::add(size_t frame, double value, double pan) {
  // Cuts off notes that run past the end, so the instruments need not know the track's length.
  if (frame >= frames()) return;
  if (_channels == 1) {
    _samples[frame] += static_cast<float>(value);
    return;
  }
  // The squares of the two gains sum to 1, which keeps the power equal across positions: pan 0
  // gives about 0.707 on both sides. Outside -1..1 one root would be NaN.
  double left = std::sqrt(0.5 * (1 - pan)), right = std::sqrt(0.5 * (1 + pan));
  _samples[frame * 2] += static_cast<float>(value * left);
  _samples[frame * 2 + 1] += static_cast<float>(value * right);
}

void Track::normalise(double peak) {
  float loudest = 0;
  for (float s : _samples) loudest = std::max(loudest, std::fabs(s));
  // A silent track stays as it is; dividing by its peak would fill it with NaN.
  if (loudest <= 0) return;
  float scale = static_cast<float>(peak / loudest);
  for (float& s : _samples) s *= scale;
}

void Track::scale(double factor) {
  for (float& s : _samples) s = static_cast<float>(s * factor);
}

double Track::peakMixedWith(const Track& other) const {
  // Samples are paired by index, not by time, so both tracks need the same channel count. Beyond
  // the shorter one, the longer counts alone.
  const size_t common = std::min(_samples.size(), other._samples.size());
  double loudest = 0;
  for (size_t i = 0; i < common; ++i) loudest = std::max(loudest, std::fabs(double(_samples[i]) + other._samples[i]));
  for (size_t i = common; i < _samples.size(); ++i) loudest = std::max(loudest, std::fabs(double(_samples[i])));
  for (size_t i = common; i < other._samples.size(); ++i)
    loudest = std::max(loudest, std::fabs(double(other._samples[i])));
  return loudest;
}

void Track::fadeOut(double seconds) {
  size_t n = std::min(frames(), frameAt(seconds));
  size_t start = frames() - n;
  // With n = 4 the gains are 1, 0.75, 0.5 and 0.25. When n is 0 the loop does not run, so nothing
  // is divided by zero.
  for (size_t f = start; f < frames(); ++f) {
    float g = static_cast<float>(frames() - f) / static_cast<float>(n);
    for (int ch = 0; ch < _channels; ++ch) _samples[f * static_cast<size_t>(_channels) + static_cast<size_t>(ch)] *= g;
  }
}

double midiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }
// Negative times become frame 0, since a negative number has no valid size_t value.
size_t frameAt(double seconds) { return static_cast<size_t>(std::llround(std::max(0.0, seconds) * kRate)); }

namespace synth {

namespace {

const double kTau = 2 * M_PI;

// A two-pole resonant band-pass (constant peak gain), for formants and
// coloured noise.
struct BandPass {
  double b0 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  BandPass(double hz, double q) {
    double w = kTau * hz / kRate, alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
    // The x1 coefficient is zero and the x2 one is -b0, so run() needs only b0 for its input side.
    b0 = alpha / a0;
    a1 = -2 * std::cos(w) / a0;
    a2 = (1 - alpha) / a0;
  }
  double run(double x) {
    double y = b0 * x - b0 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

double oscillator(Wave wave, double phase) {
  // Phase counts cycles, not radians. Keeping just the fraction lets callers accumulate it without
  // wrapping.
  double p = phase - std::floor(phase);
  switch (wave) {
    case Wave::Sine: return std::sin(kTau * p);
    case Wave::Square: return p < 0.5 ? 0.7 : -0.7;
    case Wave::Triangle: return 4 * std::fabs(p - 0.5) - 1;
    default: return 2 * p - 1;
  }
}

}  // namespace

void kick(Track& t, double at, double gain) {
  size_t start = frameAt(at), n = frameAt(0.32);
  double phase = 0;
  for (size_t i = 0; i < n; ++i) {
    double s = static_cast<double>(i) / kRate;
    double hz = 48 + 110 * std::exp(-s * 28);
    // The pitch falls from 158 Hz towards 48, so phase is summed step by step; computing it as hz
    // * s would bend the sweep.
    phase += hz / kRate;
    double env = std::exp(-s * 11) * std::min(1.0, s / 0.0008);
    t.add(start + i, gain * env * std::sin(kTau * phase));
  }
}

void snare(Track& t, double at, double gain, Random& rng) {
  size_t start = frameAt(at), n = frameAt(0.2);
  BandPass tone(1900, 0.7);
  for (size_t i = 0; i < n; ++i) {
    double s = static_cast<double>(i) / kRate;
    // A number is drawn even for frames past the track's end, so a hit takes 8820 draws wherever
    // it lands.
    double noise = tone.run(rng.uniform(-1, 1)) * 2.2 * std::exp(-s * 22);
    double body = std::sin(kTau * 185 * s) * std::exp(-s * 35) * 0.5;
    t.add(start + i, gain * (noise + body) * std::min(1.0, s / 0.001));
  }
}

void hat(Track& t, double at, double gain, Random& rng) {
  size_t start = frameAt(at), n = frameAt(0.05);
  BandPass bright(8000, 1.2);
  for (size_t i = 0; i < n; ++i) {
    double s = static_cast<double>(i) / kRate;
    t.add(start + i, gain * bright.run(rng.uniform(-1, 1)) * std::exp(-s * 80), 0.3);
  }
}

void bass(Track& t, double at, double length, int midi, double gain) {
  size_t start = frameAt(at), n = frameAt(length);
  double hz = midiToHz(midi), phase = 0, lowpass = 0;
  for (size_t i = 0; i < n; ++i) {
    double s = static_cast<double>(i) / kRate;
    phase += hz / kRate;
    double raw = 0.6 * oscillator(Wave::Triangle, phase) + 0.4 * oscillator(Wave::Saw, phase);
    // A one-pole low-pass that closes 8% of the gap per sample, dulling the sound above roughly
    // 600 Hz.
    lowpass += (raw - lowpass) * 0.08;
    // A soft attack keeps the kick the sharpest low onset of the mix.
    double env = std::min(1.0, s / 0.02) * std::min(1.0, (length - s) / 0.03);
    t.add(start + i, gain * env * lowpass);
  }
}

void pad(Track& t, double at, double length, const std::vector<int>& midis, double gain) {
  size_t start = frameAt(at), n = frameAt(length);
  for (size_t v = 0; v < midis.size(); ++v) {
    double hz = midiToHz(midis[v]);
    // Three notes sit at -0.5, 0 and 0.5; a single note is centred, which avoids dividing by zero.
    double pan = midis.size() > 1 ? -0.5 + static_cast<double>(v) / static_cast<double>(midis.size() - 1) : 0;
    double a = 0, b = 0.31, lowpass = 0;
    for (size_t i = 0; i < n; ++i) {
      double s = static_cast<double>(i) / kRate;
      a += hz / kRate;
      // The second saw is 0.4% sharp and starts elsewhere in its cycle, so the pair beats slowly:
      // about 1.8 times a second at 440 Hz.
      b += hz * 1.004 / kRate;
      double raw = 0.5 * (oscillator(Wave::Saw, a) + oscillator(Wave::Saw, b));
      lowpass += (raw - lowpass) * 0.05;
      double env = std::min(1.0, s / 0.12) * std::min(1.0, (length - s) / 0.2);
      t.add(start + i, gain * env * lowpass, pan);
    }
  }
}

void voice(Track& t, double at, double length, int midi, Timbre timbre, double gain, double pan) {
  struct Vowel {
    double f[3];
    double g[3];
  };
  const Vowel ah{{800, 1150, 2900}, {1.0, 0.6, 0.25}};
  const Vowel oh{{450, 800, 2830}, {1.0, 0.45, 0.15}};
  const Vowel eh{{550, 1770, 2500}, {1.0, 0.7, 0.3}};
  const Vowel& vowel = timbre == Timbre::Bright ? ah : timbre == Timbre::Dark ? oh : eh;
  BandPass formants[3] = {BandPass(vowel.f[0], 6), BandPass(vowel.f[1], 8), BandPass(vowel.f[2], 10)};
  size_t start = frameAt(at), n = frameAt(length);
  double hz = midiToHz(midi), phase = 0;
  Wave source = timbre == Timbre::Dark ? Wave::Square : Wave::Saw;
  for (size_t i = 0; i < n; ++i) {
    double s = static_cast<double>(i) / kRate;
    double vibrato = s > 0.15 ? 1 + 0.006 * std::sin(kTau * 5.5 * s) : 1;
    phase += hz * vibrato / kRate;
    // The same buzz feeds three parallel formant filters, and a little of it is mixed in
    // unfiltered below.
    double buzz = oscillator(source, phase);
    double y = 0;
    for (int k = 0; k < 3; ++k) y += vowel.g[k] * formants[k].run(buzz);
    double env = std::min(1.0, s / 0.002) * std::min(1.0, (length - s) / 0.02);
    t.add(start + i, gain * env * (y * 3 + 0.15 * buzz), pan);
  }
}

void tone(Track& t, double at, double length, double fromHz, double toHz, double gain, Wave wave, double attack,
          double release) {
  size_t start = frameAt(at), n = frameAt(length);
  double phase = 0;
  for (size_t i = 0; i < n; ++i) {
    double s = static_cast<double>(i) / kRate;
    // The glide covers equal ratios in equal times: 200 to 800 Hz passes 400 halfway. Both ends
    // must be above zero.
    double hz = fromHz * std::pow(toHz / fromHz, s / length);
    phase += hz / kRate;
    double env = std::min(1.0, s / attack) * std::min(1.0, std::max(0.0, length - s) / release);
    t.add(start + i, gain * env * oscillator(wave, phase));
  }
}

void noiseBurst(Track& t, double at, double length, double gain, Random& rng, double brightness) {
  size_t start = frameAt(at), n = frameAt(length);
  BandPass colour(300 + brightness * 6000, 0.8);
  for (size_t i = 0; i < n; ++i) {
    double s = static_cast<double>(i) / kRate;
    // Decay is relative to length, so a burst of any duration ends near e^-6, about 0.25% of its
    // starting level.
    t.add(start + i, gain * colour.run(rng.uniform(-1, 1)) * 2 * std::exp(-s * 6 / length));
  }
}

}  // namespace synth

}  // namespace contentgen
