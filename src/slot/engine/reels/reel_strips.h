#pragma once

#include "slot/engine/model/shared_list.h"

namespace lumora {

struct ReelStripsSymbolInfo {
  int id = 0;        // What the reel shows.
  int originID = 0;  // The id before mystery substitution.
  int value = 0;     // Handed to the symbol that is made from this entry.

  bool operator==(const ReelStripsSymbolInfo&) const = default;
};

// The circle of symbols that a reel draws from. Position 0 is the lowest, and positions grow
// upward. Copies share their entries, and each has its own current index.
class ReelStrips {
 public:
  ReelStrips() = default;
  ReelStrips(int reelIndex, int stopSymbolIndex, SharedList<ReelStripsSymbolInfo> entries)
      : reelStripsSymbolInfoList(std::move(entries)),
        reelIndex(reelIndex),
        stopSymbolIndex(stopSymbolIndex) {}

  int length() const { return reelStripsSymbolInfoList.size(); }
  // The position that any index denotes on the circle. An empty strip gives the index back.
  int CalcIndex(int targetIndex) const {
    return length() == 0 ? targetIndex : Wrap(targetIndex, length());
  }

  int GetCurrentIndex() const { return m_CurrentIndex; }
  void Jump(int index) { m_CurrentIndex = CalcIndex(index); }
  void Next() { Jump(m_CurrentIndex + 1); }
  void Prev() { Jump(m_CurrentIndex - 1); }

  // These three are a fault on an empty strip.
  ReelStripsSymbolInfo GetInfo(int index) const {
    return reelStripsSymbolInfoList[CalcIndex(index)];
  }
  ReelStripsSymbolInfo GetCurrentInfo() const { return GetInfo(m_CurrentIndex); }
  void SetInfo(int index, ReelStripsSymbolInfo info) {
    reelStripsSymbolInfoList[CalcIndex(index)] = info;
  }

  // Makes every entry of that origin show `newID`.
  void ChangeID(int originID, int newID) {
    for (ReelStripsSymbolInfo& entry : reelStripsSymbolInfoList) {
      if (entry.originID == originID) entry.id = newID;
    }
  }

  SharedList<ReelStripsSymbolInfo> reelStripsSymbolInfoList;
  int reelIndex = 0;
  int stopSymbolIndex = 0;  // The position that lands on the lowest visible row.

 private:
  int m_CurrentIndex = 0;
};

}  // namespace lumora
