#pragma once

#include <cstdint>

namespace lumora {

// The way from one amount to another over a time. Amounts wrap around and their difference is read
// as signed, so signed and unsigned counters both count down to a lower target.
class Count {
 public:
  enum class Rounding { TowardZero, HalfToEven };

  Count(uint64_t start, uint64_t target, Rounding rounding)
      : m_start(start), m_distance(static_cast<int64_t>(target - start)), m_rounding(rounding) {}

  float Elapsed() const { return m_elapsed; }
  // Adds this frame's smoothed time.
  void Advance();
  // The amount reached by now, in single precision, of a count that takes `duration`. It never
  // passes the target, and is the start for a count that takes no time.
  uint64_t Amount(float duration) const;

 private:
  uint64_t m_start;
  int64_t m_distance;
  Rounding m_rounding;
  float m_elapsed = 0;
};

}  // namespace lumora
