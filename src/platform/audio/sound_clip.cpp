/*
 * Turns the ways in which content writes a sound into `SoundClip` values. `Read` picks the form:
 * null clears the field, a string is followed to a stock sound or a file, and a number or an
 * object becomes a `Tune`. Objects are bound into `WrittenSound`, and `TuneOf` then parses its
 * notes and joins all voices. Copies of a clip share one constant tune.
 */
#include "platform/audio/sound_clip.h"

#include <algorithm>

#include "platform/audio/synthesis.h"
#include "platform/templates/binder.h"

namespace lumora {
namespace {

constexpr float kBlankSeconds = 1;
constexpr float kLongestSeconds = 600;
constexpr float kDefaultStep = 0.1f;

struct WrittenVoice {
  void Bind(Binder& b) {
    b.Field("notes", notes);
    b.Field("timbre", timbre);
    b.Field("volume", volume);
  }

  std::string notes;
  Timbre timbre = Timbre::Bell;
  float volume = 1;
};

// Is its own first voice; its volume is that of all.
struct WrittenSound : WrittenVoice {
  void Bind(Binder& b) {
    WrittenVoice::Bind(b);
    b.Field("with", with);
    b.Field("like", like);
    b.Field("step", step);
    b.Field("length", length);
    b.Field("loop", loop);
  }

  std::vector<WrittenVoice> with;
  SoundClip like;
  float step = kDefaultStep;
  std::optional<float> length;
  bool loop = false;
};

Phrase PhraseOf(const WrittenVoice& voice, float step, const ReadContext& context) {
  try {
    return ReadPhrase(voice.notes, step);
  } catch (const Fault& fault) {
    context.Fail(fault.what());
  }
}

Tune TuneOf(WrittenSound sound, const ReadContext& context) {
  if (sound.step <= 0) context.Fail("the step must be above 0");
  Tune tune = sound.like.GetTune();
  tune.loops |= sound.loop;

  // The sound's own notes join with volume 1, as `sound.volume` scales all voices below, those
  // taken from `like` included.
  sound.with.push_back({.notes = sound.notes, .timbre = sound.timbre});
  for (const WrittenVoice& voice : sound.with) {
    Phrase phrase = PhraseOf(voice, sound.step, context);
    // A looping tune wraps its ringing tail to the start, so the tail adds no length. Four steps
    // of 0.1 seconds on a Bell last 0.4 + 0.7 = 1.1 seconds, but 0.4 when looped.
    const float ring = tune.loops || phrase.notes.empty() ? 0 : RingOf(voice.timbre);
    tune.length = std::max(tune.length, phrase.length + ring);
    if (phrase.notes.empty()) continue;
    tune.voices.push_back({voice.timbre, voice.volume, std::move(phrase.notes)});
  }
  for (Voice& voice : tune.voices) voice.volume *= sound.volume;
  // A written length wins over the computed one, whether it cuts the notes short or adds silence.
  tune.length = sound.length.value_or(tune.length);
  return tune;
}

Tune ReadTune(const Json& value, const ReadContext& context) {
  if (value.IsNumber()) return {.length = static_cast<float>(value.AsDouble())};
  if (!value.IsObject()) context.Expected("a sound", value);
  WrittenSound sound;
  ReadField(sound, value, context);
  return TuneOf(std::move(sound), context);
}

}  // namespace

SoundClip::SoundClip(std::string name, Tune tune)
    : m_name(std::move(name)), m_tune(std::make_shared<const Tune>(std::move(tune))) {}

SoundClip SoundClip::Silence(float seconds) { return {"", {.length = seconds}}; }

bool SoundClip::operator==(const SoundClip& other) const {
  // Clips that share a tune skip the comparison of notes. None equals only none.
  return m_tune == other.m_tune || (m_tune && other.m_tune && *m_tune == *other.m_tune);
}

float SoundClip::Length() const { return GetTune().length; }

const Tune& SoundClip::GetTune() const {
  static const Tune kNone;
  return m_tune ? *m_tune : kNone;
}

void FieldType<SoundClip>::Read(SoundClip& field, const Json& value, const ReadContext& context) {
  const std::string& name = value.AsString();
  if (value.IsNull()) {
    field = nullptr;
  } else if (name == "blank") {
    field = SoundClip::Silence(kBlankSeconds);
  } else if (value.IsString()) {
    const bool isFile = name.starts_with('@');
    Read(field, context.Follow(isFile ? name : "@kit/sounds#" + name), context.At(name));
    // The clip is rebuilt to carry the name that content used, without the "@", whatever name the
    // followed value had. None stays none.
    field = field ? SoundClip(name.substr(isFile ? 1 : 0), field.GetTune()) : nullptr;
  } else {
    Tune tune = ReadTune(value, context);
    // Written as a negation so that a NaN length fails too.
    if (!(tune.length > 0 && tune.length <= kLongestSeconds)) {
      context.Fail("a sound must last more than no time, and ten minutes at most");
    }
    field = SoundClip("", std::move(tune));
  }
}

}  // namespace lumora
