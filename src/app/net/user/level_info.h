#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/base/coins.h"

namespace lumora {

struct LevelInfo {
  static constexpr int kNoInboxID = -1;

  LevelInfo() = default;
  LevelInfo(int level, uint64_t xp, float per, uint64_t next)
      : Level(level), XP(xp), NextXP(next), Per(per) {}

  // Only the level and the experience count.
  bool operator==(const LevelInfo& other) const { return Level == other.Level && XP == other.XP; }
  size_t Hash() const { return static_cast<size_t>(XP * 31 + static_cast<uint64_t>(Level)); }

  int Level = 0;
  uint64_t XP = 0;
  uint64_t NextXP = 0;
  float Per = 0;  // The gauge.
  Coins reward = 0;
  int inboxID = kNoInboxID;  // Where the reward waits.
  bool isLevelUp = false;
};

}  // namespace lumora
