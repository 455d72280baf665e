#pragma once

#include <cstdint>
#include <string>

namespace lumora {

// The same seed gives the same numbers on every machine. Not for secrets.
class RandomGenerator {
 public:
  explicit RandomGenerator(uint64_t seed = 1) : m_state(seed) {}

  uint64_t Next();
  int Range(int min, int maxExclusive);  // `min` for an empty range.
  float Range(float min, float maxInclusive);

 private:
  uint64_t m_state;
};

// The run's own generator.
namespace Random {
int Range(int min, int maxExclusive);
float Range(float min, float maxInclusive);
float Value();       // From 0 to 1.
std::string Guid();  // Lower-case, as 8-4-4-4-12 digits.
}  // namespace Random

}  // namespace lumora
