#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/base/coins.h"
#include "platform/base/json.h"

namespace lumora {

// Results that win nothing, supplied on entering, to stand in for an answer that is late. Their
// limits and the count of their use are in `PreDefineSpinState`, which the requests report.
class PreDefineSpins {
 public:
  struct Data {
    Data(std::vector<int> syms, std::vector<int64_t> extras)
        : syms(std::move(syms)), extras(std::move(extras)) {}
    // From an element of "predefined_spins".
    explicit Data(const Json& json);

    int symn() const { return static_cast<int>(syms.size()); }
    int extran() const { return static_cast<int>(extras.size()); }
    std::string ToString() const;

    std::vector<int> syms;
    std::vector<int64_t> extras;
  };

  void Add(Data data) { _preDefineSpins.push_back(std::move(data)); }
  // Takes the oldest, and counts it as played at that bet. A fault when there is none.
  Data GetNext(Coins lineBet);
  // Whether one is to be played for a spin that has waited so many seconds.
  bool EnablePredefine(float elapsed) const;
  // Also forgets those that were played and not yet reported.
  void Clear();

  int Count() const { return static_cast<int>(_preDefineSpins.size()); }
  bool IsEmpty() const { return _preDefineSpins.empty(); }
  bool HasNext() const { return !IsEmpty(); }

 private:
  std::deque<Data> _preDefineSpins;
};

}  // namespace lumora
