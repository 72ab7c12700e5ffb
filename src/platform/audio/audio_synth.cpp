#include "platform/audio/audio_synth.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

namespace {

constexpr int kRate = AudioSynth::kSampleRate;
constexpr double kTwoPi = 6.283185307179586;

// A fixed-seed generator, so every run makes the same sounds.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed) {}
  float next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
  }

 private:
  std::uint32_t state_;
};

std::size_t frames_for(double seconds) { return static_cast<std::size_t>(std::lround(seconds * kRate)); }

double seconds_at(std::size_t i) { return static_cast<double>(i) / kRate; }

// sin(2 pi f t) for a whole number of hertz, computed from an exact phase so that a loop of a
// whole number of periods repeats sample for sample.
double tone(int hertz, std::size_t i) {
  const auto cycle = static_cast<std::int64_t>(hertz) * static_cast<std::int64_t>(i) % kRate;
  return std::sin(kTwoPi * static_cast<double>(cycle) / kRate);
}

// Scales to a peak of `peak`; a loop stays seamless because every sample scales alike.
std::vector<float> normalized(std::vector<float> s, float peak) {
  float top = 0;
  for (float v : s) top = std::max(top, std::fabs(v));
  if (top > 0) {
    for (float& v : s) v *= peak / top;
  }
  return s;
}

// Ramps the last `seconds` to silence, so a cue never ends on a step.
void taper_end(std::vector<float>& s, double seconds) {
  const std::size_t n = std::min(s.size(), frames_for(seconds));
  for (std::size_t k = 0; k < n; ++k) s[s.size() - 1 - k] *= static_cast<float>(k) / static_cast<float>(n);
}

std::vector<float> render(double seconds, const std::function<double(std::size_t, double)>& f) {
  std::vector<float> s(frames_for(seconds));
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(f(i, seconds_at(i)));
  return s;
}

// White noise smoothed by a one-pole low-pass run twice round the buffer, so that the filter
// state at the start equals the state at the end and the noise loops without a seam.
std::vector<double> looped_noise(std::size_t n, std::uint32_t seed, double smoothing) {
  Noise rng(seed);
  std::vector<double> white(n);
  for (double& v : white) v = rng.next();
  std::vector<double> out(n);
  double y = 0;
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < n; ++i) {
      y += (white[i] - y) * smoothing;
      out[i] = y;
    }
  }
  return out;
}

// A combustion tone over a running phase: strong low orders, weaker high ones.
double engine_wave(double phase) {
  double v = 0;
  for (int k = 1; k <= 8; ++k) v += std::sin(phase * k) / std::pow(k, 0.9) * (k % 2 == 1 ? 1.0 : 0.6);
  return v;
}

std::vector<float> beep_wave(float frequency, float seconds) {
  const double len = std::max(0.02, static_cast<double>(seconds));
  const double f = std::max(20.0, static_cast<double>(frequency));
  auto s = render(len, [&](std::size_t, double t) {
    const double edge = 0.005;
    const double env = std::min({1.0, t / edge, (len - t) / edge});
    return env * (std::sin(kTwoPi * f * t) + 0.15 * std::sin(kTwoPi * 3 * f * t));
  });
  return normalized(std::move(s), 0.6f);
}

std::shared_ptr<AudioClip> mono(const char* name, std::vector<float> samples) {
  return AudioClip::create(name, 1, kRate, std::move(samples));
}

}  // namespace

std::shared_ptr<AudioClip> AudioSynth::click() {
  Noise rng(11);
  auto s = render(0.015, [&](std::size_t i, double t) {
    const double env = std::min(1.0, t / 0.0003) * std::exp(-t / 0.0025);
    return env * (0.5 * rng.next() + 0.8 * tone(2500, i));
  });
  taper_end(s, 0.002);
  return mono("click", normalized(std::move(s), 0.8f));
}

std::shared_ptr<AudioClip> AudioSynth::tick() {
  Noise rng(23);
  auto s = render(0.03, [&](std::size_t i, double t) {
    const double env = std::min(1.0, t / 0.0005) * std::exp(-t / 0.005);
    return env * (0.9 * tone(3200, i) + 0.3 * tone(4800, i) + 0.2 * rng.next());
  });
  taper_end(s, 0.003);
  return mono("tick", normalized(std::move(s), 0.7f));
}

std::shared_ptr<AudioClip> AudioSynth::beep(float frequency, float seconds) {
  return mono("beep", beep_wave(frequency, seconds));
}

std::shared_ptr<AudioClip> AudioSynth::chime() {
  auto s = render(1.0, [&](std::size_t i, double t) {
    const double env = std::min(1.0, t / 0.002);
    return env * (1.0 * tone(880, i) * std::exp(-t / 0.30) + 0.5 * tone(1760, i) * std::exp(-t / 0.18) +
                  0.25 * tone(2640, i) * std::exp(-t / 0.10) + 0.15 * tone(4400, i) * std::exp(-t / 0.05));
  });
  taper_end(s, 0.05);
  return mono("chime", normalized(std::move(s), 0.6f));
}

std::shared_ptr<AudioClip> AudioSynth::horn() {
  // 0.5 s holds a whole number of periods of every even-hertz partial.
  auto s = render(0.5, [&](std::size_t i, double) {
    double v = 0;
    for (int k = 1; k <= 6; ++k) v += (tone(420 * k, i) + 0.9 * tone(500 * k, i)) / k;
    return std::tanh(1.5 * v);
  });
  return mono("horn", normalized(std::move(s), 0.7f));
}

std::shared_ptr<AudioClip> AudioSynth::engine_start() {
  Noise rng(37);
  const double len = 1.6;
  double phase = 0;
  double starter_phase = 0;
  auto s = render(len, [&](std::size_t, double t) {
    // The starter cranks, the engine catches at 0.7 s, flares and settles towards idle.
    const double crank = t < 0.75 ? 1.0 : std::max(0.0, 1.0 - (t - 0.75) / 0.1);
    const double compression = 0.5 + 0.5 * std::sin(kTwoPi * 9 * t);
    starter_phase += kTwoPi * 170 / kRate;
    const double starter =
        crank * compression * (std::sin(starter_phase) + 0.4 * std::sin(2 * starter_phase) + 0.2 * rng.next());
    double run = 0;
    if (t >= 0.7) {
      const double u = t - 0.7;
      const double f = 36 + 44 * std::exp(-std::pow((u - 0.25) / 0.18, 2)) * std::min(1.0, u / 0.1);
      phase += kTwoPi * f / kRate;
      const double env = std::min(1.0, u / 0.08) * std::min(1.0, (len - t) / 0.3);
      run = env * (engine_wave(phase) * 0.6 + 0.15 * rng.next());
    }
    return 0.5 * starter + run;
  });
  taper_end(s, 0.01);
  return mono("engine start", normalized(std::move(s), 0.8f));
}

std::shared_ptr<AudioClip> AudioSynth::engine_stop() {
  Noise rng(41);
  const double len = 1.0;
  double phase = 0;
  auto s = render(len, [&](std::size_t, double t) {
    const double u = t / len;
    const double f = 36 - 26 * u;
    phase += kTwoPi * f / kRate;
    const double env = std::pow(1.0 - u, 1.5);
    // The shake as the engine settles on its mounts.
    const double clunk = t > 0.8 ? std::exp(-(t - 0.8) / 0.03) * std::sin(kTwoPi * 70 * t) : 0.0;
    return env * (engine_wave(phase) * 0.6 + 0.12 * rng.next()) + 0.5 * clunk;
  });
  taper_end(s, 0.02);
  return mono("engine stop", normalized(std::move(s), 0.8f));
}

std::shared_ptr<AudioClip> AudioSynth::engine_loop() {
  const std::size_t n = frames_for(0.5);
  const auto rumble = looped_noise(n, 53, 0.05);
  std::vector<float> s(n);
  for (std::size_t i = 0; i < n; ++i) {
    // 36 Hz firing with an 18 Hz half order and pulsing: all whole periods in 0.5 s.
    double v = 0;
    for (int k = 1; k <= 10; ++k) v += tone(36 * k, i) / std::pow(k, 0.9) * (k % 2 == 1 ? 1.0 : 0.6);
    v += 0.35 * tone(18, i);
    const double pulse = 0.75 + 0.25 * tone(18, i);
    s[i] = static_cast<float>(pulse * (0.6 * v + 1.2 * rumble[i]));
  }
  return mono("engine loop", normalized(std::move(s), 0.7f));
}

std::shared_ptr<AudioClip> AudioSynth::tyre_squeal_loop() {
  const std::size_t n = frames_for(0.5);
  const auto hiss = looped_noise(n, 71, 0.6);
  std::vector<float> s(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = seconds_at(i);
    // A 6 Hz wobble of the pitch and a 4 Hz swell, whole periods in the loop.
    const double wobble = 3.0 * tone(6, i);
    double v = 0;
    for (int k = 1; k <= 3; ++k) v += std::sin(kTwoPi * 1100.0 * k * t + k * wobble) / (k * k);
    const double swell = 0.8 + 0.2 * tone(4, i);
    s[i] = static_cast<float>(swell * (v + 0.5 * hiss[i]));
  }
  return mono("tyre squeal", normalized(std::move(s), 0.6f));
}

std::shared_ptr<AudioClip> AudioSynth::indicator_tick_tock() {
  const double len = 0.8;
  auto s = render(len, [&](std::size_t i, double t) {
    auto knock = [&](double at, int hertz) {
      if (t < at) return 0.0;
      const double u = t - at;
      return std::min(1.0, u / 0.0005) * std::exp(-u / 0.006) * (tone(hertz, i) + 0.4 * tone(hertz * 2 + 300, i));
    };
    return knock(0.0, 2400) + 0.8 * knock(0.4, 1500);
  });
  taper_end(s, 0.01);
  return mono("indicator", normalized(std::move(s), 0.6f));
}

std::shared_ptr<AudioClip> AudioSynth::parking_beep() { return mono("parking beep", beep_wave(2000, 0.09f)); }

}  // namespace platform
