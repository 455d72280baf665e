#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/kit/board/cell_table.h"
#include "slot/kit/effects/flights.h"

namespace lumora {

// Alchemist's Orchard: the server gives every cell a value. A valued cell lights up and changes:
// into the symbol whose id is its value, when that is above 1024, and stars fly to it from the
// symbols of that id on the reels; a wild on it shows the multiplier that a value of 2 to 5 names.
// Free spins change the garden's backdrop and count down on a board from 5.
class Slot43 final : public VeskSlotMachine {
 public:
  static constexpr int kCells = 15;
  static constexpr int64_t kLeastTransformId = 1025;  // Values from here on are symbol ids.
  static constexpr int64_t kMostTransformId = 32767;
  static constexpr int kStartingSpins = 5;          // The board's first count.
  static constexpr int kTransformingSymbol = 2048;  // Lit with its second look.

  // An effect over a cell, and where that cell is.
  struct WildTransEffcet {
    Vec3 ReelPos{};
    Ref<Node> go;
  };
  // A symbol on the reels that stars fly from: its cell, in the server's order, and its id.
  struct StarTransEffcet {
    int index = 0;
    int sym = 0;
  };

  void Bind(Binder& b) override;

  // Bound on the template to the anticipation's start.
  void OnStartReelAccHandler(int reelIndex);
  // The value of the current result for the cell where this symbol stands; 0 for none.
  int64_t CellValueOf(const Symbol& symbol) const;
  const std::vector<WildTransEffcet>& WildEffects() const { return WildTransEffcetArray; }
  const std::vector<WildTransEffcet>& StarEffects() const { return TransStarEffcetArray; }
  const std::vector<StarTransEffcet>& StarSources() const { return startTransIndex; }

 protected:
  void OnSlotMachineEnter() override;
  void OnSlotMachineExit() override;
  Routine ResultState() override;
  Routine HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) override;
  void DoSkipHitAllSymbols() override;
  ReelStrips OnSpinHandler(int reelIndex, ReelStrips reelStrips) override;
  void PlayIntroSFX() override;
  void PlaySpinSFX() override;

  Routine EndFreeSpins() override;
  void HandlingReentryFreespins() override;
  Routine OpenFreeGamePopup() override;
  RunPopups GetRunPopups() const override;
  void OnRunPopupOpening(RunPopupKind kind) override;
  void OnRunPopupClosed(RunPopupKind kind) override;

 private:
  void initWildTransEff();
  void setFreeSpinCnt(int count);
  void ShowFreeSpinBackdrop(bool isFreeSpin);
  // The looks that the cells' values give the wilds, and the transforming symbol's.
  void AddWildVariants(const SpinResult& result);
  void ForgetCellLooks();
  Routine setTransWild();
  Ref<Node> NextStar();

  Ref<Node> normalBg;
  Ref<Node> FreeSpinBg;
  std::vector<Ref<Node>> FreeSpinCnt;  // One for each count of spins left, from 0.
  bool IsChangWild = false;
  Ref<Node> WildTransEffcetLayer;
  std::vector<WildTransEffcet> WildTransEffcetArray;
  std::vector<WildTransEffcet> TransStarEffcetArray;
  std::vector<StarTransEffcet> startTransIndex;
  std::deque<Ref<Node>> m_starsToFly;  // The cells' stars, in the order of their flights.
  std::optional<Flights> m_stars;
  bool m_isInWinDisplay = false;
};

}  // namespace lumora
