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
  float start = 0;  // Seconds into the tune.
  float held = 0;   // Seconds; the note rings on after them.
  float hertz = 0;
  float endHertz = 0;  // Differs from `hertz` in a glide.
};

// What one instrument plays.
struct Voice {
  Timbre timbre = Timbre::Bell;
  float volume = 1;
  std::vector<Note> notes;
  float length = 0;  // Seconds, rests included.

  // Appends notes written as in "C5 E5 - C5+E5+G5:4 C4>C6:2": a pitch or a rest takes one step of
  // `step` seconds, "+" makes a chord, ">" a glide, and ":" gives the number of steps. Bar lines
  // ("|") are for the reader. Raises a fault that quotes the first note it cannot read.
  void Append(std::string_view text, float step);
};

// A sound as content describes it.
struct Tune {
  std::vector<Voice> voices;
  float length = 0;
  // Whether the notes still ringing at the end carry over to the start, so that repeats are
  // seamless.
  bool loops = false;
};

}  // namespace lumora
