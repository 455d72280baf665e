/*
 * Renders a `Tune` into 16-bit samples by adding up sine partials and filtered noise. For each
 * voice, `AddVoice` looks up the instrument, has `Play` render each distinct note once, and adds
 * the result to a shared float mix at the note's start. `PitchLine` gives the frequency for every
 * sample, which partials and noise both follow. `Synthesise` then fades the end of a tune that
 * does not loop, and scales the mix to integers.
 */
#include "platform/audio/synthesis.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <random>
#include <tuple>

namespace lumora {
namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;

// One note at full volume; leaves room for chords and for several sounds at once.
constexpr float kNoteLevel = 0.22f;
constexpr float kLoudest = 0.6f;
// Partials fade out towards this frequency, which keeps high notes from piercing.
constexpr float kBrightestHertz = 9000;
constexpr float kEndFadeSeconds = 0.02f;

struct Partial {
  float ratio = 0;  // Of the note's frequency.
  float level = 0;
  float decay = 0;  // Per second.
};

struct Instrument {
  float attack = 0;
  float ring = 0;
  std::array<Partial, 4> partials;
  Partial noise;     // Filtered to around its frequency.
  float strike = 0;  // How far above its pitch the note starts, as a drum skin does.
};

// Each row holds attack and ring in seconds, then up to four partials as ratio, level and decay,
// then the noise in the same form, then the strike. What a row omits is 0, and `Play` skips
// partials and noise of level 0.
Instrument InstrumentOf(Timbre timbre) {
  // clang-format off
  switch (timbre) {
    case Timbre::Bell:    return {0.003f, 0.70f, {{{1, 0.9f, 3}, {2, 0.3f, 5}, {3.01f, 0.12f, 8}, {4.2f, 0.06f, 14}}}};
    case Timbre::Chime:   return {0.002f, 0.40f, {{{1, 0.8f, 6}, {2.76f, 0.16f, 14}, {5.4f, 0.05f, 28}}}};
    case Timbre::Marimba: return {0.002f, 0.20f, {{{1, 1.1f, 11}, {4, 0.22f, 40}, {9.2f, 0.04f, 80}}}};
    case Timbre::Pluck:   return {0.003f, 0.18f, {{{1, 0.8f, 6}, {2, 0.4f, 11}, {3, 0.2f, 17}, {4, 0.1f, 25}}}};
    case Timbre::Keys:    return {0.005f, 0.25f, {{{1, 0.8f, 2}, {2, 0.25f, 3.5f}, {3, 0.08f, 6}, {7, 0.03f, 30}}}};
    case Timbre::Flute:   return {0.035f, 0.10f, {{{1, 0.7f, 0.4f}, {2, 0.12f, 0.6f}, {3, 0.04f, 1}}}};
    case Timbre::Brass:   return {0.025f, 0.14f, {{{1, 0.5f, 0.7f}, {2, 0.32f, 1}, {3, 0.18f, 1.5f}, {4, 0.09f, 2.2f}}}};
    // The partials at 1 and 1.004 drift in and out of step, which makes the tone swell slowly: at
    // 440 Hz, about 1.8 times a second.
    case Timbre::Pad:     return {0.180f, 0.50f, {{{1, 0.3f, 0.2f}, {1.004f, 0.2f, 0.2f}, {2, 0.1f, 0.3f}, {2.995f, 0.04f, 0.4f}}}};
    case Timbre::Bass:    return {0.008f, 0.08f, {{{1, 1.0f, 2}, {2, 0.4f, 4}, {3, 0.14f, 8}}}};
    case Timbre::Drum:    return {0.001f, 0.14f, {{{1, 1.5f, 18}, {2.3f, 0.3f, 40}}}, {8, 0.3f, 70}, 1.2f};
    case Timbre::Tick:    return {0.001f, 0.02f, {{{1, 0.9f, 90}}}, {2, 0.3f, 160}};
    case Timbre::Whoosh:  return {0.090f, 0.16f, {}, {1, 0.9f, 0.5f}};
  }
  // clang-format on
  return {};
}

size_t SamplesIn(float seconds) {
  // Negative times become 0 first, since the result is unsigned. 0.1 seconds are 3200 samples.
  return static_cast<size_t>(std::lround(std::max(seconds, 0.0f) * kSampleRate));
}

// Multiplying by this at each sample leaves e^-decay of the level after one second: with a decay
// of 3, about 5 percent.
float FactorPerSample(float decay) { return std::exp(-decay / kSampleRate); }

// The note's frequency at each sample, in radians per sample.
std::vector<float> PitchLine(const Instrument& instrument, const Note& note, size_t count) {
  constexpr float kStrikeDecay = 45;
  // At least 1, because the glide divides by it.
  const size_t held = std::max<size_t>(SamplesIn(note.held), 1);
  // The factor that, applied once per held sample, takes the pitch exactly from `hertz` to
  // `endHertz`. Equal factors make the glide even in semitones. It is so close to 1 that it is
  // kept as a double.
  const double glide =
      std::pow(double{note.endHertz / note.hertz}, 1.0 / static_cast<double>(held));
  const float strikeFactor = FactorPerSample(kStrikeDecay);

  std::vector<float> line(count);
  double pitch = kTau * note.hertz / kSampleRate;
  float strike = instrument.strike;
  for (size_t i = 0; i < count; ++i) {
    // A Drum starts at 2.2 times its pitch. After 0.1 seconds the strike has shrunk from 1.2 to
    // about 0.013, so the note has all but settled.
    line[i] = static_cast<float>(pitch) * (1 + strike);
    strike *= strikeFactor;
    // Past the held time the pitch stays where the glide ended, while the note rings.
    if (i < held) pitch *= glide;
  }
  return line;
}

void AddPartial(std::vector<float>& samples, const std::vector<float>& pitch, Partial partial) {
  const float decay = FactorPerSample(partial.decay);
  float phase = 0;
  for (size_t i = 0; i < samples.size(); ++i) {
    samples[i] += partial.level * std::sin(phase);
    partial.level *= decay;
    phase += pitch[i] * partial.ratio;
    // Keeps the phase small, where a float is precise. One subtraction is enough: `Play` admits
    // partials below 9000 Hz, and even at a Drum's 2.2 times that, a step is about 0.62 of a turn.
    if (phase > kTau) phase -= kTau;
  }
}

// White noise through a state-variable band-pass filter that follows the pitch.
void AddNoise(std::vector<float>& samples, const std::vector<float>& pitch, Partial noise) {
  constexpr float kDamping = 0.7f;
  constexpr float kHighestStable = 1;
  // Its own generator, so that hearing a sound does not change the course of a seeded run.
  std::minstd_rand generator;
  // The generator starts from its default seed, so the same note gets the same noise each time.
  std::uniform_real_distribution<float> white(-1, 1);
  const float decay = FactorPerSample(noise.decay);
  float low = 0;
  float band = 0;
  for (size_t i = 0; i < samples.size(); ++i) {
    // The cap of 1 radian per sample is about 5093 Hz. A Tick, whose noise lies at twice its
    // pitch, reaches it with notes above about 2546 Hz.
    const float centre = std::min(pitch[i] * noise.ratio, kHighestStable);
    low += centre * band;
    band += centre * (white(generator) - low - kDamping * band);
    // The filter's band widens with its centre and lets more noise through, so the root evens out
    // the loudness between low and high notes.
    samples[i] += noise.level * band * 0.6f / std::sqrt(centre);
    noise.level *= decay;
  }
}

// Swells the first and fades the last samples, which would otherwise click.
void Shape(std::vector<float>& samples, size_t attack, size_t release) {
  // A sound may be shorter than its attack or release. The limits keep the indices in range, and
  // with a length of 0 the loops, and so the divisions, never run.
  attack = std::min(attack, samples.size());
  release = std::min(release, samples.size());
  for (size_t i = 0; i < attack; ++i) {
    samples[i] *= static_cast<float>(i) / static_cast<float>(attack);
  }
  for (size_t i = 0; i < release; ++i) {
    const float left = static_cast<float>(i) / static_cast<float>(release);
    // Counts back from the end: the last sample becomes exactly 0, and the one halfway through the
    // release keeps a quarter of its level.
    samples[samples.size() - 1 - i] *= left * left;
  }
}

std::vector<float> Play(const Instrument& instrument, const Note& note) {
  std::vector<float> samples(SamplesIn(note.held + instrument.ring));
  const std::vector<float> pitch = PitchLine(instrument, note, samples.size());
  for (Partial partial : instrument.partials) {
    // Takes the higher end of a glide, so that no part of it passes the limit. For a Bell at
    // 1046.5 Hz, the partial at 4.2 lies near 4395 Hz: its height is 0.49, and its level falls
    // from 0.06 to about 0.031.
    const float height = std::max(note.hertz, note.endHertz) * partial.ratio / kBrightestHertz;
    partial.level *= 1 - height;
    if (partial.level > 0 && height < 1) AddPartial(samples, pitch, partial);
  }
  if (instrument.noise.level > 0) AddNoise(samples, pitch, instrument.noise);
  Shape(samples, SamplesIn(instrument.attack), SamplesIn(instrument.ring));
  return samples;
}

void AddVoice(std::vector<float>& mix, const Voice& voice, bool loops) {
  const Instrument instrument = InstrumentOf(voice.timbre);
  const float level = voice.volume * kNoteLevel;
  // Music repeats a few notes many times.
  std::map<std::tuple<float, float, float>, std::vector<float>> played;
  for (const Note& note : voice.notes) {
    // The timbre is not in the key, because the map serves one voice only. An entry just made is
    // empty, which marks a note still to be rendered.
    std::vector<float>& samples = played[{note.hertz, note.endHertz, note.held}];
    if (samples.empty()) samples = Play(instrument, note);
    size_t at = SamplesIn(note.start);
    if (at >= mix.size()) continue;
    for (const float sample : samples) {
      mix[at] += sample * level;
      // In a looping tune of 1 second, a note at 0.9 seconds with 0.5 seconds of samples puts 0.1
      // at the end and 0.4 at the start. A note longer than the tune wraps round more than once.
      if (++at < mix.size()) continue;
      if (!loops) break;
      at = 0;
    }
  }
}

}  // namespace

float RingOf(Timbre timbre) { return InstrumentOf(timbre).ring; }

std::vector<int16_t> Synthesise(const Tune& tune) {
  std::vector<float> mix(SamplesIn(tune.length));
  for (const Voice& voice : tune.voices) AddVoice(mix, voice, tune.loops);
  // A loop is left alone, as a fade would be heard as a gap at each repeat.
  if (!tune.loops) Shape(mix, 0, SamplesIn(kEndFadeSeconds));

  // Starting from `kLoudest` means that quiet tunes are not raised. A peak of 1.2 halves the gain
  // and so ends at 0.6 of full scale, just as a peak of 0.6 does.
  float peak = kLoudest;
  for (const float sample : mix) peak = std::max(peak, std::abs(sample));
  const float gain = kLoudest / peak * std::numeric_limits<int16_t>::max();

  std::vector<int16_t> samples(mix.size());
  std::transform(mix.begin(), mix.end(), samples.begin(),
                 [gain](float sample) { return static_cast<int16_t>(sample * gain); });
  return samples;
}

}  // namespace lumora
