#pragma once
// A small deterministic synthesiser at 44.1 kHz: a drum kit of noise and
// sines, a bass, pad chords, a formant voice and plain tones for effects.
// Every instrument adds itself into a Track at a time in seconds.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Random.h"

namespace contentgen {

const int kRate = 44100;

class Track {
 public:
  Track(int channels, double seconds);

  int get_channels() const { return _channels; }
  size_t frames() const { return _samples.size() / static_cast<size_t>(_channels); }
  const std::vector<float>& samples() const { return _samples; }

  // Adds one sample at a frame, placed by pan (-1 left .. 1 right) on stereo.
  void add(size_t frame, double value, double pan = 0);
  // Scales everything so the loudest sample is at `peak`.
  void normalise(double peak);
  void scale(double factor);
  // The loudest sample of this track and `other` played together.
  double peakMixedWith(const Track& other) const;
  // Fades the last `seconds` out.
  void fadeOut(double seconds);

 private:
  int _channels;
  std::vector<float> _samples;
};

double midiToHz(double midi);
size_t frameAt(double seconds);

enum class Timbre { Bright, Dark, Girl };

namespace synth {
void kick(Track& t, double at, double gain);
void snare(Track& t, double at, double gain, Random& rng);
void hat(Track& t, double at, double gain, Random& rng);
void bass(Track& t, double at, double length, int midi, double gain);
void pad(Track& t, double at, double length, const std::vector<int>& midis, double gain);
// A sung note: a glottal buzz through vowel formants, with a quick attack
// so the note's start is audible exactly where the chart puts it.
void voice(Track& t, double at, double length, int midi, Timbre timbre, double gain, double pan = 0);
// A plain tone sliding from one pitch to another, for effects.
enum class Wave { Sine, Square, Triangle, Saw };
void tone(Track& t, double at, double length, double fromHz, double toHz, double gain, Wave wave,
          double attack = 0.003, double release = 0.05);
void noiseBurst(Track& t, double at, double length, double gain, Random& rng, double brightness = 0.5);
}  // namespace synth

}  // namespace contentgen
