#pragma once

#include <cstdint>
#include <random>

namespace lumora::sandbox {

// The sandbox's only source of chance: one seed and one sequence of requests give one game.
class Chance {
 public:
  explicit Chance(uint64_t seed) : m_engine(seed) {}

  // From 0 up to, but without, `count`, which must be above 0.
  size_t Below(size_t count) { return m_engine() % count; }
  // Both ends included.
  int Between(int least, int most) { return least + static_cast<int>(Below(most - least + 1)); }
  // Never for 0.
  bool OneIn(int count) { return count > 0 && Below(count) == 0; }

  template <class List>
  const auto& Pick(const List& list) {
    return list[Below(std::size(list))];
  }

 private:
  std::mt19937_64 m_engine;
};

}  // namespace lumora::sandbox
