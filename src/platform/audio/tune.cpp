/*
 * Parses the text notation for notes into timed frequencies. `ReadPhrase` splits the text at
 * spaces, `AddWord` takes the repeat and step counts off each word, and `AddChord` adds the notes
 * and moves the phrase's length on. That length is the start time of whatever comes next. The
 * helpers report bad text by an empty or false result, which only `ReadPhrase` turns into a
 * `Fault`.
 */
#include "platform/audio/tune.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "platform/scene/fault.h"

namespace lumora {
namespace {

constexpr int kSemitonesPerOctave = 12;
constexpr float kA4Hertz = 440;
constexpr int kA4Semitone = 4 * kSemitonesPerOctave + 9;
constexpr float kLargestCount = 1000;

// Removes and gives what comes before the first `separator`.
std::string_view TakeUntil(std::string_view& text, char separator) {
  // With no separator the whole text is taken and nothing remains. The limit in the next line
  // keeps it from removing more than there is.
  const std::string_view taken = text.substr(0, text.find(separator));
  text.remove_prefix(std::min(taken.size() + 1, text.size()));
  return taken;
}

// 1 where nothing is written.
std::optional<float> ReadCount(std::string_view text) {
  if (text.empty()) return 1;
  float count = 0;
  const auto [end, error] = std::from_chars(text.begin(), text.end(), count);
  // The negated range also turns away NaN, which `from_chars` can read.
  if (error != std::errc() || end != text.end() || !(count > 0 && count <= kLargestCount))
    return {};
  return count;
}

std::optional<float> ReadHertz(std::string_view pitch) {
  // A letter's place is its number of semitones above C, with spaces for the sharps between: C is
  // 0, E is 4, F is 5, B is 11.
  constexpr std::string_view kScale = "C D EF G A B";
  if (pitch.size() < 2 || pitch.size() > 3) return {};
  const size_t letter = kScale.find(pitch.front());
  const int octave = pitch.back() - '0';
  if (letter == std::string_view::npos || octave < 0 || octave > 8) return {};

  int semitone = octave * kSemitonesPerOctave + static_cast<int>(letter);
  if (pitch.size() == 3) {
    if (pitch[1] != '#' && pitch[1] != 'b') return {};
    semitone += pitch[1] == '#' ? 1 : -1;
  }
  // C5 is semitone 60, 3 above the 57 of A4, which gives 440 * 2^(3/12), about 523.25 Hz.
  return kA4Hertz * std::exp2(static_cast<float>(semitone - kA4Semitone) / kSemitonesPerOctave);
}

bool AddChord(Phrase& phrase, std::string_view chord, float seconds) {
  if (chord.empty()) return false;
  // A lone "-" adds no notes, but its time still passes below.
  while (!chord.empty() && chord != "-") {
    std::string_view glide = TakeUntil(chord, '+');
    const std::optional<float> from = ReadHertz(TakeUntil(glide, '>'));
    const std::optional<float> to = glide.empty() ? from : ReadHertz(glide);
    if (!from || !to) return false;
    // The length moves on only after the loop, so all notes of a chord start together.
    phrase.notes.push_back({phrase.length, seconds, *from, *to});
  }
  phrase.length += seconds;
  return true;
}

bool AddWord(Phrase& phrase, std::string_view word, float step) {
  // The repeats must come off first: "C5:2*3" splits into "C5:2" and "3", then "C5" and "2", and
  // so gives three notes of two steps each.
  std::string_view timed = TakeUntil(word, '*');
  const std::string_view chord = TakeUntil(timed, ':');
  const std::optional<float> steps = ReadCount(timed);
  const std::optional<float> repeats = ReadCount(word);
  if (!steps || !repeats) return false;
  // Steps may be fractions, but repeats are cut to whole numbers: "*2.5" plays twice.
  for (int i = 0; i < static_cast<int>(*repeats); ++i) {
    if (!AddChord(phrase, chord, *steps * step)) return false;
  }
  return true;
}

}  // namespace

Phrase ReadPhrase(std::string_view text, float step) {
  Phrase phrase;
  while (!text.empty()) {
    const std::string_view word = TakeUntil(text, ' ');
    // Several spaces in a row give empty words.
    if (word.empty() || word == "|") continue;
    if (!AddWord(phrase, word, step)) throw Fault("\"" + std::string(word) + "\" is not a note");
  }
  return phrase;
}

}  // namespace lumora
