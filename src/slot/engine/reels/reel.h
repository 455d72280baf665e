#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "slot/engine/reels/base_reel_spin.h"
#include "slot/engine/reels/reel_strips.h"
#include "slot/engine/symbols/symbol.h"

namespace lumora {

class SymbolPools;

// One column of the board: the symbols it shows, its strip, and the sticky symbols held over it.
//
// Row 0 is the lowest visible row; the hidden rows have the numbers below and above the window. The
// answer's `symbols` count their rows from the top instead (`SpinResult::SymbolAt` converts).
// The operations that end in `IncludeExtraSymbols` take list positions instead, which count from
// the lowest hidden row. A row or position that the reel does not have is a fault.
class Reel : public Component {
 public:
  void Bind(Binder& b) override;

  // The strip must be in place.
  void Init(int index);
  // Before `Init`. Without it the symbols come from the `SymbolManager`.
  void UseSymbolPools(SymbolPools& pools);

  int index() const { return m_index; }
  Vec2 symbolSize() const { return m_SymbolSize; }
  int activeSymbolCount() const { return m_ActiveSymbolCount; }
  int extraSymbolCount() const { return m_ExtraSymbolCount; }
  int symbolCount() const { return m_symbolCount; }
  const Ref<BaseReelSpin>& spin() const { return m_ReelSpin; }

  // These do nothing on a reel without a spin.
  void StartSpin();
  void StopSpin(bool forceStop, float overTime);
  void StopSpin(int nudgeIndex, bool nudgeImmediately, bool forceStop, float overTime);
  void StartNudge();
  bool isSpin() const { return m_ReelSpin && m_ReelSpin->isSpin(); }
  bool AwaitsStop() const { return m_ReelSpin && m_ReelSpin->AwaitsStop(); }

  // The strip.
  void SetReelStrips(ReelStrips reelStrips) { m_ReelStrips = std::move(reelStrips); }
  ReelStrips GetReelStrips() const { return m_ReelStrips; }
  int GetReelStripsStopSymbolIndex() const { return m_ReelStrips.stopSymbolIndex; }
  int GetReelStripsLength() const { return m_ReelStrips.length(); }
  int GetReelStripsCurrentIndex() const { return m_ReelStrips.GetCurrentIndex(); }
  int CalcReelStripsIndex(int targetIndex) const { return m_ReelStrips.CalcIndex(targetIndex); }
  void RewindReelStrips() { m_ReelStrips.Jump(0); }
  void NextReelStrips() { m_ReelStrips.Next(); }
  void PrevReelStrips() { m_ReelStrips.Prev(); }
  void JumpReelStrips(int index) { m_ReelStrips.Jump(index); }

  // Reading symbols. With `includeSticky`, a row's sticky symbol stands for the reel's own.
  int SymbolListCount() const { return m_SymbolList.size(); }
  Symbol& GetSymbol(int index, bool includeSticky = false) const;
  // Inline, as a scrolling reel reaches each of its symbols in every frame.
  Symbol& GetSymbolIncludeExtraSymbols(int index, bool includeSticky = false) const {
    return includeSticky ? StickyOrOwn(index) : *m_SymbolList[index];
  }
  // None, instead of a fault, for a row that the reel does not have.
  Ref<Symbol> FindSymbol(int index, bool includeSticky = false) const;
  bool ContainSymbol(int symbolID, bool includeSticky = false) const;
  // Looks at as many list positions, from 0 on, as there are visible rows.
  bool ContainSymbolIncludeExtraSymbols(int symbolID, bool includeSticky = false) const;
  // The visible row whose own symbol this is, or -1.
  int GetSymbolIndex(const Symbol& symbol) const;

  // For the spin: adds the symbol of a strip position at the bottom or the top of the list.
  Symbol& CreateSymbol(int reelStripsIndex, bool insertFirstIndex);
  void DestroySymbol(Symbol& symbol);

  // These replace the reel's own symbol, in its place, and give the new one. An id of 0 or less
  // stands for the strip's entry at position 0; `ReplaceSymbol` takes every id as it is.
  Symbol& SetSymbol(int index, int id);
  Symbol& SetSymbolIncludeExtraSymbols(int index, int id);
  Symbol& SetSymbolWithReelStripsIndex(int index, int reelStripsIndex);
  Symbol& SetSymbolIncludeExtraSymbolsWithReelStripsIndex(int index, int reelStripsIndex);
  Symbol& ReplaceSymbol(int index, int id);

  // Sets the state of every symbol, of those in the listed rows, or of the visible ones with an id.
  // `otherState` goes to all the rest, hidden rows included. Unless they are ignored, sticky
  // symbols take the state in place of the symbols beneath them.
  void SetAllSymbolsState(SymbolState state, bool ignoreStickySymbols = true, int index = 0);
  void SetAllSymbolsState(const std::vector<int>& symbolIndexList, SymbolState state,
                          bool ignoreStickySymbols = true, int index = 0);
  void SetAllSymbolsState(const std::vector<int>& symbolIndexList, SymbolState targetState,
                          SymbolState otherState, bool ignoreStickySymbols = true, int index = 0,
                          int otherIndex = 0);
  void SetAllSymbolsState(int symbolID, SymbolState state, bool ignoreStickySymbols = true,
                          int index = 0);
  void SetAllSymbolsState(int symbolID, SymbolState targetState, SymbolState otherState,
                          bool ignoreStickySymbols = true, int index = 0, int otherIndex = 0);

  // A sticky symbol stands over its row while the reel turns beneath it. Unless an id or a place is
  // given, it has those of the row's symbol. None when the row keeps the one it has.
  Ref<Symbol> AddStickySymbol(int index);
  Ref<Symbol> AddStickySymbol(int index, Vec2 pos, bool isLocalPosition);
  Ref<Symbol> AddStickySymbol(int index, int symbolID, bool overwrite);
  Ref<Symbol> AddStickySymbol(int index, int symbolID, Vec2 pos, bool overwrite,
                              bool isLocalPosition);
  void RemoveStickySymbol(int index);
  void RemoveAllStickySymbols();
  bool ContainsStickySymbols() const { return !m_StickySymbolDic.empty(); }
  bool IsStickySymbol(int index) const { return m_StickySymbolDic.contains(index); }
  // The row that holds it, or -1.
  int GetStickySymbolIndex(const Symbol& stickySymbol) const;

  Vec2 m_SymbolSize{};
  int m_ActiveSymbolCount = 0;  // Visible rows.
  int m_ExtraSymbolCount = 1;   // Hidden rows on each side.

 private:
  SymbolPools& Pools() const;
  Symbol& StickyOrOwn(int position) const;
  Symbol& TakeSymbol(int id, int reelStripsIndex);
  Symbol& Replace(int position, int id, int reelStripsIndex);
  int PositionOf(int row) const { return row + m_ExtraSymbolCount; }
  void SetStates(const std::function<bool(int row, const Symbol&)>& isSelected, SymbolParam target,
                 std::optional<SymbolParam> other, bool ignoreStickySymbols);

  int m_index = 0;
  int m_symbolCount = 0;
  SharedList<Ref<Symbol>> m_SymbolList;  // Lowest first.
  std::map<int, Ref<Symbol>> m_StickySymbolDic;
  ReelStrips m_ReelStrips;
  Ref<BaseReelSpin> m_ReelSpin;
  std::optional<Ref<SymbolPools>> m_ownPools;
};

}  // namespace lumora
