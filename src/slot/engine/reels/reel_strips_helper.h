#pragma once

#include <map>
#include <string>
#include <string_view>

#include "slot/engine/model/slot_data_info.h"
#include "slot/engine/reels/reel_strips.h"

namespace lumora {

// Holds a game's strips by mode and the substitutes of its mystery symbols, and builds the strip on
// which a reel stops. Malformed data, or asking for a strip that the data lacks, is a fault.
class ReelStripsHelper {
 public:
  static constexpr char kDefaultMode[] = "normal";

  ReelStripsHelper() = default;
  explicit ReelStripsHelper(const SharedList<SlotDataReelStrips>& reelStripsList,
                            const SharedList<SlotDataMysterySymbols>& mysterySymbolsList = {},
                            std::string defaultMode = kDefaultMode);
  void Init(const SharedList<SlotDataReelStrips>& reelStripsList,
            const SharedList<SlotDataMysterySymbols>& mysterySymbolsList = {},
            std::string defaultMode = kDefaultMode);

  // As `Init` leaves one for `mode`, with no substitutes, without reading the strips again.
  ReelStripsHelper Fresh(std::string mode) const;

  // Gives every mystery symbol one of its candidates.
  void SetRandomMysterySymbols();
  void AddMysterySymbol(int currentID, int newID) { m_MysteryDic[currentID] = newID; }
  void RemoveMysterySymbol(int id) { m_MysteryDic.erase(id); }
  void RemoveAllMysterySymbols() { m_MysteryDic.clear(); }
  // The substitute, or the id itself when it has none.
  int ConvertMysterySymbol(int symbolID) const;

  // Each reel's ids, lowest first. Absent for a mode that the data lacks.
  SharedList<SharedList<int>> GetReelStripIdListWithMode(std::string_view mode) const;

  // The mode's whole strip, from a random position on.
  ReelStrips CreateReelStrips(int reelIndex) const;
  // A strip that stops on `symbolIdList`, a column of a result from its top row down, and goes on
  // as the mode's strip does after that column, if it has it.
  ReelStrips CreateReelStrips(int reelIndex, const SharedList<int>& symbolIdList) const;
  // With `findAndMerge`, fills the strip up to the length of the mode's; without, appends all of
  // it.
  ReelStrips AppendReelStrips(ReelStrips reelStrips, bool findAndMerge) const;
  // Whether the mode has a strip for the reel.
  bool HasStripOf(int reelIndex) const;

  std::string mode;

 private:
  const SharedList<int>& StripOf(int reelIndex) const;
  ReelStripsSymbolInfo EntryOf(int id) const { return {ConvertMysterySymbol(id), id}; }

  SharedList<SlotDataMysterySymbols> m_MysterySymbolsList;
  std::map<std::string, SharedList<SharedList<int>>, std::less<>> m_ReelStripsDic;
  std::map<int, int> m_MysteryDic;
};

}  // namespace lumora
