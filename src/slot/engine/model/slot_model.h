#pragma once

#include "slot/engine/model/base_slot_model.h"

namespace lumora {

// Reads the game server's enter, bet and spin answers. A visit calls `Init`, `ParseEnterData`,
// `SetPrevBetRange` and `ParseBetData`, and then `ParseSpinData` for every spin.
class SlotModel : public BaseSlotModel {
 public:
  static constexpr int MAX_UNLOCKLEVEL = 1000;

  bool ParseEnterData(const Json& answer) override;
  bool ParseBetData(const Json& answer) override;
  bool ParseSpinData(const Json& answer) override;
  bool ParseBetInfo(const Json& answer) override;
  void SetPrevBetRange(int level, bool isEnter) override;

  // `count`, or the whole bet list for a count that is negative or too large.
  int CalcBetCount(int count) const;
  static Progs CalcProgs(const Json& array);
  // Derives the start, end and extra-spin flags from the counts.
  void UpdateFreeGameState();
  // Selects the highest bet that the coins held on entering pay `m_DefaultBetLevel` times.
  void SetDefaultLinebet();

  std::optional<SpinResult> prevSpinResult;

 private:
  bool ReadPaylines(const Json& answer);
  // The most lines a bet can be laid on: the lines the answer draws, or the ways of the board.
  int64_t MostPaylines() const;
  bool IsBetOnOffer(const Json& answer) const;
  bool ReadSymbols(const Json& answer, SpinResult& result) const;
  bool ReadProgs(const Json& answer, Progs& read);
  void ReadLineBet(const Json& answer);
  void ReadRespinCounts(const Json& answer);
  void ReadMysterySymbols(const Json& answer);
  void ReadVars(const Json& answer);
  void ReadPays(const Json& answer, SpinResult& result) const;

  void UpdateRespinState(bool wasPending);
  void AdvanceFreeSpins(const SpinResult& result);
  void UpdateRunTotals(Coins win);
};

}  // namespace lumora
