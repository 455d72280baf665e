/*
 * Draws repeatable random numbers: `Random` shares one generator service, whose state moves on
 * with each draw, so the same start and order of calls give the same values.
 */
#include "platform/scene/random.h"

#include <fmt/core.h>

#include "platform/scene/service.h"

namespace lumora {

// SplitMix64. The standard distributions differ between libraries, which would break replays.
uint64_t RandomGenerator::Next() {
  uint64_t z = m_state += 0x9e3779b97f4a7c15;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
  z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
  return z ^ (z >> 31);
}

int RandomGenerator::Range(int min, int maxExclusive) {
  // An empty range makes no draw, so the state stays.
  if (maxExclusive <= min) return min;
  // Widened first, as the distance between two ints can overflow an int. A draw of 17 for 3 to 8
  // gives 3 + 17 % 5 = 5.
  const auto count = static_cast<uint64_t>(int64_t{maxExclusive} - min);
  return static_cast<int>(min + static_cast<int64_t>(Next() % count));
}

float RandomGenerator::Range(float min, float maxInclusive) {
  constexpr uint64_t kSteps = (1 << 24) - 1;
  return min + (maxInclusive - min) * (static_cast<float>(Next() & kSteps) / kSteps);
}

int Random::Range(int min, int maxExclusive) {
  return Service<RandomGenerator>().Range(min, maxExclusive);
}

float Random::Range(float min, float maxInclusive) {
  return Service<RandomGenerator>().Range(min, maxInclusive);
}

float Random::Value() { return Range(0.0f, 1.0f); }

std::string Random::Guid() {
  const uint64_t high = Service<RandomGenerator>().Next();
  const uint64_t low = Service<RandomGenerator>().Next();
  // The version digit 4 takes the place of bits 12 to 15 of `high`; `low >> 50` leaves 14 bits,
  // which fit below the variant bits.
  return fmt::format("{:08x}-{:04x}-4{:03x}-{:04x}-{:012x}", high >> 32, (high >> 16) & 0xffff,
                     high & 0xfff, 0x8000 | (low >> 50), low & 0xffffffffffff);
}

}  // namespace lumora
