#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/tune.h"

namespace lumora {

inline constexpr int kSampleRate = 32000;

// The seconds that a note goes on sounding after it is let go.
float RingOf(Timbre timbre);

// Mono samples, exactly as long as the tune. They never clip, and a tune that does not loop ends in
// silence.
std::vector<int16_t> Synthesise(const Tune& tune);

}  // namespace lumora
