/*
 * Computes each clip's samples from sines, filtered noise and decay envelopes. `synthesize` checks
 * the name and length, picks one generator by name and labels the result. One-shot sounds are
 * written straight into their buffer; the engine and hydraulic loops are made slightly too long
 * and pass through `foldIntoLoop`, while the music wraps its notes round the buffer instead. Each
 * generator ends in `normalize`, so the weights inside it set only the balance between its parts,
 * not the final loudness.
 */
#include "engine/mixer/ClipSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <stdexcept>
#include <string>

namespace sound {
namespace {

constexpr double kRate = ClipSynth::kSampleRate;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// A name added here also needs its own branch in `synthesize`; with no branch it passes `knows`
// but comes back with empty samples.
constexpr std::array<std::string_view, 6> kNames = {
    "click", "menuMusic", "engineLoop", "hydraulicLoop", "hydraulicLift", "closingClunk"};

// Fixed seeds: the same clip must sound the same on every run.
class Noise {
 public:
  // The seed must not be 0: xorshift maps 0 to itself, and the output would stay at -1.
  explicit Noise(std::uint32_t seed) : state_(seed) {}
  double next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The divisor is half of 2^32 - 1, so the largest state, 4294967295, gives 2 - 1 = 1 and state
    // 1 gives just above -1.
    return static_cast<double>(state_) / 2147483647.5 - 1.0;
  }

 private:
  std::uint32_t state_;
};

// Band-pass from the usual biquad cookbook, constant peak gain.
class BandPass {
 public:
  // The coefficients are divided by `a0` once here, so `step` needs no division. The input's
  // one-sample-delay term is zero in this filter and is left out. For 900 Hz and q 2, `w` is about
  // 0.118 and `alpha` about 0.029.
  BandPass(double centre, double q) {
    const double w = kTwoPi * centre / kRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    b0_ = alpha / a0;
    b2_ = -alpha / a0;
    a1_ = -2.0 * std::cos(w) / a0;
    a2_ = (1.0 - alpha) / a0;
  }
  double step(double x) {
    const double y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older value moves first; setting `x1_` before `x2_` would lose a sample of history.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  double b0_, b2_, a1_, a2_;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

class LowPass {
 public:
  // One-pole smoothing: `k_` is the share of the gap to the input closed on each step, about 0.28
  // for 2500 Hz and 0.04 for 300 Hz.
  explicit LowPass(double cutoff) : k_(1.0 - std::exp(-kTwoPi * cutoff / kRate)) {}
  double step(double x) { return y_ += k_ * (x - y_); }

 private:
  double k_;
  double y_ = 0;
};

void normalize(std::vector<float>& samples, float peak) {
  float top = 0.0f;
  for (float s : samples)
    top = std::max(top, std::abs(s));
  // An all-zero buffer stays as it is; scaling it would divide by zero.
  if (top <= 0.0f) return;
  const float scale = peak / top;
  for (float& s : samples)
    s *= scale;
}

// `signal` runs `fade` frames past the loop length; folding that tail over the head with an
// equal-power fade makes the last frame lead straight into the first.
std::vector<float> foldIntoLoop(std::vector<double> signal, std::size_t frames) {
  // The caller chooses the fade by how many samples it makes beyond `frames`. At i = 0 the weights
  // are 0 and 1, so the first output sample is `signal[frames]`, the natural successor of the last
  // one kept.
  const std::size_t fade = signal.size() - frames;
  for (std::size_t i = 0; i < fade; ++i) {
    const double w = std::numbers::pi / 2.0 * static_cast<double>(i) / static_cast<double>(fade);
    signal[i] = signal[i] * std::sin(w) + signal[frames + i] * std::cos(w);
  }
  return std::vector<float>(signal.begin(), signal.begin() + static_cast<std::ptrdiff_t>(frames));
}

std::vector<float> click(std::size_t frames) {
  std::vector<float> out(frames);
  Noise noise(0x2545F491u);
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kRate;
    // The tone dies away over about 4 ms and the noise faster still, so the tick is heard only at
    // the onset.
    const double tone = std::sin(kTwoPi * 2400.0 * t) * std::exp(-t / 0.004);
    const double tick = noise.next() * std::exp(-t / 0.0015);
    out[i] = static_cast<float>(0.7 * tone + 0.3 * tick);
  }
  normalize(out, 0.7f);
  return out;
}

// A heavy arm settling: a falling thud, a short metal knock, and a smaller second knock.
std::vector<float> closingClunk(std::size_t frames) {
  std::vector<float> out(frames);
  Noise noise(0x9E3779B9u);
  LowPass knockTone(2500.0);
  double phase = 0.0;
  const double second = 0.11;
  // The fade-out lasts 960 frames, or the whole clip if that is shorter. As `frames` is above 0,
  // so is `tail`, and the division below is defined.
  const std::size_t tail = std::min<std::size_t>(frames, static_cast<std::size_t>(0.02 * kRate));
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kRate;
    // The pitch falls from 115 Hz towards 55 Hz, so phase is summed step by step; multiplying the
    // current frequency by `t` would bend the sweep.
    phase += kTwoPi * (55.0 + 60.0 * std::exp(-t / 0.03)) / kRate;
    const double attack = std::min(1.0, t / 0.002);
    const double thud = std::sin(phase) * attack * std::exp(-t / 0.12);
    double knockEnvelope = std::exp(-t / 0.012);
    // The second knock adds to what is left of the first, at 0.45 of its strength, from 0.11 s on.
    if (t >= second) knockEnvelope += 0.45 * std::exp(-(t - second) / 0.01);
    const double knock = knockTone.step(noise.next()) * knockEnvelope;
    const double ring =
        (std::sin(kTwoPi * 640.0 * t) + 0.6 * std::sin(kTwoPi * 1130.0 * t)) * std::exp(-t / 0.05);
    double s = 0.8 * thud + 1.6 * knock + 0.12 * ring;
    // The factor is 1 at the first tail frame and 1/960 at the last in a full-length tail, so the
    // clip ends without a step.
    if (i + tail >= frames) s *= static_cast<double>(frames - i) / static_cast<double>(tail);
    out[i] = static_cast<float>(s);
  }
  normalize(out, 0.85f);
  return out;
}

// Diesel rumble: a firing pulse at 32 Hz rich in harmonics, an uneven beat at half of it,
// and dull noise. Played faster or slower by the mixer to follow the throttle.
std::vector<float> engineLoop(std::size_t frames) {
  // 2400 extra frames for `foldIntoLoop` to blend over the start.
  const std::size_t fade = static_cast<std::size_t>(0.05 * kRate);
  std::vector<double> signal(frames + fade);
  Noise noise(0x6C8E9CF5u);
  LowPass rumble(300.0);
  const double f0 = 32.0;
  for (std::size_t i = 0; i < signal.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    double pulse = 0.0;
    for (int k = 1; k <= 8; ++k)
      pulse += std::sin(kTwoPi * f0 * k * t + 0.7 * k) / std::pow(k, 1.2);
    const double beat = 1.0 + 0.2 * std::sin(kTwoPi * f0 * 0.5 * t);
    signal[i] = pulse * beat + 2.5 * rumble.step(noise.next());
  }
  std::vector<float> out = foldIntoLoop(std::move(signal), frames);
  normalize(out, 0.7f);
  return out;
}

// Pump whirr: band-passed noise, a whine with a little vibrato, pulsing with the pump.
std::vector<float> hydraulic(std::size_t frames, double centre, double whine, std::uint32_t seed) {
  const std::size_t fade = static_cast<std::size_t>(0.1 * kRate);
  std::vector<double> signal(frames + fade);
  Noise noise(seed);
  BandPass band(centre, 2.0);
  double phase = 0.0;
  for (std::size_t i = 0; i < signal.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // The vibrato moves the pitch by 0.5 % either way, five times a second: a 220 Hz whine runs
    // between 218.9 and 221.1 Hz. Summing the phase keeps the wave continuous as the pitch moves.
    phase += kTwoPi * whine * (1.0 + 0.005 * std::sin(kTwoPi * 5.0 * t)) / kRate;
    const double pump = 1.0 + 0.25 * std::sin(kTwoPi * 7.0 * t);
    const double tone = std::sin(phase) + 0.35 * std::sin(2.0 * phase);
    signal[i] = pump * (0.6 * band.step(noise.next()) * 3.0 + 0.3 * tone);
  }
  std::vector<float> out = foldIntoLoop(std::move(signal), frames);
  normalize(out, 0.6f);
  return out;
}

// Note 69 is 440 Hz and 12 steps double it, so 57 gives 220 Hz and 60 about 261.6 Hz.
double midiToHz(int note) {
  return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// Adds one note into a buffer that wraps, so notes ringing past the end of the bars sound
// again at their start and the tune loops without a seam.
void addNote(std::vector<double>& bars, double startFrame, double seconds, int note, double level,
             double attack, double decay) {
  const double hz = midiToHz(note);
  const std::size_t length = static_cast<std::size_t>(seconds * kRate);
  const std::size_t start = static_cast<std::size_t>(startFrame);
  for (std::size_t j = 0; j < length; ++j) {
    const double t = static_cast<double>(j) / kRate;
    // Falls to near zero over the note's last 2400 frames, since the decay alone may still be
    // audible there and would click when cut. A 0.9 s note has 43200 frames and starts its release
    // at frame 40800.
    const double release = std::min(1.0, static_cast<double>(length - j) / (0.05 * kRate));
    const double envelope = std::min(1.0, t / attack) * std::exp(-t / decay) * release;
    const double p = kTwoPi * hz * t;
    const double tone = std::sin(p) + 0.3 * std::sin(2.0 * p) + 0.1 * std::sin(3.0 * p);
    bars[(start + j) % bars.size()] += level * envelope * tone;
  }
}

// Eight bars of C, Am, F, G (twice): an arpeggio over a soft pad and a walking root, tempo
// stretched so that the clip holds a whole number of passes.
ClipData menuMusic(std::int64_t frames) {
  constexpr int kBars = 8;
  const double seconds = static_cast<double>(frames) / kRate;
  // Picks the pass count that brings a bar closest to 2.4 s. For 60 s, 60 / 19.2 = 3.125 gives 3
  // passes of 20 s, so each bar lasts 2.5 s.
  std::int64_t passes = std::max<std::int64_t>(1, std::llround(seconds / (kBars * 2.4)));
  // The pattern must divide `frames` exactly, as `ClipData` requires. The search ends at 1 at the
  // latest; one frame more than 60 s divides by neither 3 nor 2, so it becomes a single long pass.
  while (frames % passes != 0)
    --passes;
  const std::int64_t pattern = frames / passes;
  // Kept fractional so that rounding does not build up from bar to bar; `addNote` truncates each
  // start by itself.
  const double bar = static_cast<double>(pattern) / kBars;
  const double barSeconds = bar / kRate;

  struct Chord {
    int root;
    std::array<int, 3> tones;
  };
  constexpr std::array<Chord, 4> kChords = {
      {{48, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {53, 57, 60}}, {43, {55, 59, 62}}}};
  constexpr std::array<int, 8> kArpeggio = {0, 1, 2, 3, 2, 1, 2, 3};

  std::vector<double> bars(static_cast<std::size_t>(pattern));
  for (int b = 0; b < kBars; ++b) {
    const Chord& chord = kChords[b % 4];
    const double barStart = b * bar;
    for (int k = 0; k < 8; ++k) {
      const int step = kArpeggio[k];
      // Step 3 is the lowest chord tone an octave up, so the first bar plays 60, 64, 67, 72, 67,
      // 64, 67, 72.
      const int note = step == 3 ? chord.tones[0] + 12 : chord.tones[step];
      addNote(bars, barStart + k * bar / 8.0, 0.9, note, 0.22, 0.004, 0.35);
    }
    for (int tone : chord.tones)
      addNote(bars, barStart, barSeconds * 1.1, tone - 12, 0.07, 0.3, 3.0);
    addNote(bars, barStart, barSeconds * 0.5, chord.root - 12, 0.3, 0.01, 0.6);
    // The second half of the bar moves the bass up seven semitones, a fifth: 36 then 43 in the
    // first bar.
    addNote(bars, barStart + bar / 2.0, barSeconds * 0.5, chord.root - 5, 0.22, 0.01, 0.6);
  }
  ClipData clip;
  clip.samples.assign(bars.begin(), bars.end());
  normalize(clip.samples, 0.7f);
  clip.frames = frames;
  return clip;
}

}  // namespace

std::span<const std::string_view> ClipSynth::names() {
  return kNames;
}

bool ClipSynth::knows(std::string_view name) {
  return std::find(kNames.begin(), kNames.end(), name) != kNames.end();
}

ClipData ClipSynth::synthesize(std::string_view name, double lengthSeconds) {
  if (!knows(name)) {
    throw std::invalid_argument("ClipSynth has no sound called '" + std::string(name) +
                                "'; use one of the names in ClipSynth::names()");
  }
  const std::int64_t frames = std::llround(lengthSeconds * kRate);
  // Tested after rounding, so a positive length can fail too: 0.00001 s is 0.48 frames and rounds
  // to 0. The finite check is needed because rounding NaN or infinity gives no dependable number.
  if (!std::isfinite(lengthSeconds) || frames <= 0) {
    throw std::invalid_argument("ClipSynth needs a length above 0 for '" + std::string(name) +
                                "', got " + std::to_string(lengthSeconds));
  }
  const auto n = static_cast<std::size_t>(frames);
  ClipData clip;
  if (name == "menuMusic") {
    clip = menuMusic(frames);
  } else {
    clip.frames = frames;
    if (name == "click") clip.samples = click(n);
    if (name == "closingClunk") clip.samples = closingClunk(n);
    if (name == "engineLoop") clip.samples = engineLoop(n);
    if (name == "hydraulicLoop") clip.samples = hydraulic(n, 900.0, 220.0, 0x1B873593u);
    if (name == "hydraulicLift") clip.samples = hydraulic(n, 600.0, 165.0, 0xCC9E2D51u);
  }
  // Set last, because the music branch replaces the whole clip; `ClipBank::find` depends on this
  // name.
  clip.name = std::string(name);
  return clip;
}

}  // namespace sound
