#pragma once

#include <cstdint>

namespace lumora {

// A set of reels: bit n is reel n.
using ReelFlags = uint32_t;

inline constexpr ReelFlags kNoReels = 0;
inline constexpr ReelFlags kAllReels = 0x7fffffff;

constexpr ReelFlags FlagOfReel(int reelIndex) { return 1u << (reelIndex & 31); }
constexpr bool HasReel(ReelFlags flags, int reelIndex) {
  return (flags & FlagOfReel(reelIndex)) != 0;
}

}  // namespace lumora
