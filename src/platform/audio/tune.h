#pragma once

#include <string_view>
#include <vector>

namespace lumora {

enum class Timbre {
  Bell,
  Chime,
  Marimba,
  Pluck,
  Keys,
  Flute,
  Brass,
  Pad,
  Bass,
  Drum,
  Tick,
  Whoosh
};

struct Note {
  bool operator==(const Note&) const = default;

  float start = 0;  // Seconds into the tune.
  float held = 0;   // Seconds; the note rings on after them.
  float hertz = 0;
  float endHertz = 0;  // Differs from `hertz` in a glide.
};

// What one instrument plays.
struct Voice {
  bool operator==(const Voice&) const = default;

  Timbre timbre = Timbre::Bell;
  float volume = 1;
  std::vector<Note> notes;
};

// A sound as content describes it.
struct Tune {
  bool operator==(const Tune&) const = default;

  std::vector<Voice> voices;
  float length = 0;
  // Whether notes still ringing at the end carry over to the start, so that repeats are seamless.
  bool loops = false;
};

// Notes and the seconds they take, rests included.
struct Phrase {
  std::vector<Note> notes;
  float length = 0;
};

// Reads text such as "C5 E5 - C5+E5+G5:4 C4>C6:2". A pitch or a rest takes one step of `step`
// seconds; "+" makes a chord, ">" a glide, ":" gives the number of steps and "*" repeats. Bar lines
// ("|") are for the reader. Throws a `Fault` that quotes the first note it cannot read.
Phrase ReadPhrase(std::string_view text, float step);

}  // namespace lumora
