#pragma once

namespace lumora {

// A repeat count that plays until stopped, as does any negative one.
inline constexpr int kEndlessRepeat = 0x7fffffff;

struct SoundOptions {
  float volume = 1;
  int repeat = 1;
  float delay = 0;  // Before each play.
  float startTime = 0;
  float endTime = 0;  // 0 is the clip's end.
};

struct MusicOptions {
  int repeat = kEndlessRepeat;
  float volume = 1;
  float delay = 0;
  float startTime = 0;
  float endTime = 0;
  bool fadeIn = false;
  float fadeInTime = 0.3f;
};

}  // namespace lumora
