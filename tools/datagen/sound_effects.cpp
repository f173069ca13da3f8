/*
 * Synthesises short game sounds from oscillators and noise and writes each as WAV data into the
 * "sound" folder under the given root. Each voice function keeps its oscillators and noise as
 * locals and hands render a lambda, which is called once per sample in time order, so their state
 * moves on by exactly one sample per call. The finished sample vectors are gathered in a table,
 * then encoded and written in table order.
 */
#include "tools/datagen/sound_effects.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/datagen/output.h"
#include "tools/datagen/rng.h"
#include "tools/datagen/wav_writer.h"

namespace datagen {

namespace {

constexpr float kTwoPi = 6.2831853f;

// Renders `seconds` of sound from a function of (time, progress 0..1).
std::vector<float> render(float seconds, const std::function<float(float, float)>& voice) {
  // The product is cut to a whole number: 0.05 s gives 1102.5, so 1102 samples. As i stays below
  // n, progress stays below 1 and voices can raise 1 - p to a fractional power.
  size_t n = static_cast<size_t>(seconds * kSampleRate);
  std::vector<float> out(n);
  for (size_t i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / kSampleRate;
    out[i] = voice(t, t / seconds);
  }
  // Short fades at both ends keep the edges free of clicks.
  size_t fade = std::min<size_t>(n / 4, 64);
  // Limiting the fade to a quarter of the sound keeps the two ramps from overlapping when n is
  // small.
  for (size_t i = 0; i < fade; ++i) {
    float k = static_cast<float>(i) / static_cast<float>(fade);
    out[i] *= k;
    out[n - 1 - i] *= k;
  }
  return out;
}

// A phase accumulator, so a sweeping pitch stays smooth.
struct Oscillator {
  float phase = 0;
  float step(float frequency) {
    phase += frequency / kSampleRate;
    // Keeps only the fraction, the 0..1 range that square and saw expect: 0.9 plus 0.2 becomes
    // 0.1.
    phase -= std::floor(phase);
    return phase;
  }
};

float sine(float phase) { return std::sin(kTwoPi * phase); }
float square(float phase) { return phase < 0.5f ? 1.0f : -1.0f; }
float saw(float phase) { return 2 * phase - 1; }

// White noise through a one-pole low-pass.
struct Noise {
  explicit Noise(uint64_t seed) : rng(seed) {}
  Rng rng;
  float state = 0;
  float next(float smoothing) {
    // Smoothing is the share of the gap closed per sample: 1 passes raw noise, small values leave
    // a duller, quieter sound.
    state += (rng.range(-1, 1) - state) * smoothing;
    return state;
  }
};

std::vector<float> laserZap() {
  Oscillator osc;
  return render(0.22f, [&](float, float p) {
    // Falls from 1800 Hz to 270 Hz by equal ratios, passing about 697 Hz halfway.
    float f = 1800 * std::pow(0.15f, p);
    return 0.5f * (0.6f * square(osc.step(f)) + 0.4f * sine(osc.phase)) * (1 - p);
  });
}

std::vector<float> rocketWhoosh() {
  Noise noise(3);
  Oscillator osc;
  return render(0.8f, [&](float, float p) {
    // Full attack factor after an eighth of the length, 0.1 s here, while the second factor
    // already decays.
    float env = std::min(1.0f, p * 8) * std::pow(1 - p, 1.5f);
    float rumble = sine(osc.step(90 + 60 * p));
    return 0.7f * env * (noise.next(0.15f + 0.5f * p) * 1.6f + 0.3f * rumble);
  });
}

std::vector<float> click() {
  Oscillator osc;
  return render(0.05f, [&](float, float p) { return 0.6f * sine(osc.step(2200)) * std::pow(1 - p, 4.0f); });
}

std::vector<float> explosion(uint64_t seed, float seconds, float rumbleHz) {
  Noise noise(seed), low(seed + 1);
  Oscillator osc;
  return render(seconds, [&](float, float p) {
    float env = std::min(1.0f, p * 40) * std::exp(-4.0f * p);
    float crack = noise.next(0.6f) * std::exp(-12.0f * p);
    // Heavy smoothing shrinks the noise, hence the gain of 4. The crack has the extra decay, so
    // this body outlasts it.
    float body = low.next(0.04f) * 4.0f;
    float rumble = sine(osc.step(rumbleHz * (1 - 0.5f * p)));
    return 0.8f * env * (0.6f * crack + 0.8f * body + 0.35f * rumble);
  });
}

std::vector<float> risingChime() {
  const float notes[3] = {880, 1108.7f, 1318.5f};
  Oscillator a, b;
  return render(0.6f, [&](float t, float) {
    // The third note holds from 0.24 s to the end. At t = 0.3, k is 2 and local 0.06, so the decay
    // restarts with each note.
    int k = std::min(2, static_cast<int>(t / 0.12f));
    float local = t - k * 0.12f;
    float env = std::exp(-local * 7.0f);
    return 0.45f * env * (sine(a.step(notes[k])) + 0.3f * sine(b.step(notes[k] * 2)));
  });
}

std::vector<float> enemyFire() {
  Oscillator osc, sub;
  return render(0.25f, [&](float, float p) {
    float f = 600 * std::pow(0.3f, p);
    return 0.5f * (1 - p) * (0.7f * saw(osc.step(f)) + 0.3f * sine(sub.step(f / 2)));
  });
}

// A bubbling refuel gurgle.
std::vector<float> fuel() {
  Oscillator osc, lfo;
  return render(0.7f, [&](float, float p) {
    // 14 wobbles a second swing the pitch by 120 Hz either way around a centre rising from 300 to
    // 500 Hz.
    float wobble = sine(lfo.step(14));
    return 0.4f * std::sin(p * 3.14159f) * sine(osc.step(300 + 120 * wobble + 200 * p));
  });
}

// A warbling siren, two cycles.
std::vector<float> alarm() {
  Oscillator osc, lfo;
  return render(1.2f, [&](float, float) {
    float f = 700 + 250 * sine(lfo.step(1.7f));
    return 0.4f * (0.7f * square(osc.step(f)) * 0.5f + 0.5f * sine(osc.phase));
  });
}

}  // namespace

std::vector<std::string> writeSoundEffects(const std::string& root) {
  const std::vector<std::pair<std::string, std::vector<float>>> sounds = {
      {"fire.wav", laserZap()},
      {"rocket.wav", rocketWhoosh()},
      {"click.wav", click()},
      {"explode.wav", explosion(7, 1.1f, 55)},
      {"explode_asteroid.wav", explosion(8, 0.8f, 80)},
      {"take_bonus.wav", risingChime()},
      {"enemy_fire.wav", enemyFire()},
      {"fuel.wav", fuel()},
      {"alarm.wav", alarm()},
  };
  std::vector<std::string> names;
  for (const auto& [name, samples] : sounds) {
    writeText(root + "/sound/" + name, wavBytes(samples));
    names.push_back(name);
  }
  return names;
}

}  // namespace datagen
