#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/pools/object_pool.h"
#include "platform/base/color.h"
#include "slot/kit/board/landing_cue.h"
#include "slot/kit/board/scatter_boxes.h"
#include "slot/kit/runs/coin_up_jackpot_machine.h"

namespace lumora {

class LineRenderer;
class Skeleton;
class SortingGroup;
class Slot34_TopDisplay;

// Golden Spike Express: bells on the reels in an unbroken run from the first ring up the jackpot,
// whose coins count up before its own popup. Tickets start free spins, in which every ×2, ×3 and
// ×5 spike that the answer holds is hammered onto its cell while the reels still spin. A message
// board above the reels wishes luck, calls out each winning line and counts the spins left.
class Slot34 final : public CoinUpJackpotMachine {
 public:
  static constexpr int SCATTER_SYMBOL_INDEX = 0x100;
  static constexpr int JACKPOT_SYMBOL_INDEX = 0x200;
  static constexpr int WILD_SYMBOL_INDEX = 0x400;  // The plain wild, which nothing is hammered for.
  static constexpr int WILD_2X_SYMBOL_INDEX = 0x800;
  static constexpr int WILD_3X_SYMBOL_INDEX = 0x1000;
  static constexpr int WILD_5X_SYMBOL_INDEX = 0x2000;
  static constexpr int MULTI_WILD_SYMBOLS_INDEX =
      WILD_2X_SYMBOL_INDEX | WILD_3X_SYMBOL_INDEX | WILD_5X_SYMBOL_INDEX;

  static constexpr char SLOT_FREESPINS_POPUP_ID[] = "Slot34FreespinsPopup";
  static constexpr char SLOT_FREESPINSRESULT_POPUP_ID[] = "Slot34FreespinsResultPopup";
  static constexpr char SLOT_JACKPOT_POPUP_ID[] = "Slot34JackpotPopup";

  // A wild hammered onto a cell: the object over the reel, and the art of its multiplier.
  struct NailingWild {
    Ref<SortingGroup> nailingSymbol;
    Ref<Skeleton> skel;
  };

  Slot34();
  void Bind(Binder& b) override;

  const std::vector<NailingWild>& nailingWilds() const { return m_WildSymbolList; }
  int scatterBoxCount() const { return m_ScatterBoxList ? m_ScatterBoxList->Count() : 0; }
  bool isPossibleJackpot() const { return IsPossibleJackpot; }

 protected:
  void OnSlotMachineEnter() override;
  void OnSlotMachineExit() override;
  void OnChangeMode(const std::string& mode) override;

  Routine SpinState() override;
  void PlaySpinSFX() override;
  ReelStrips OnSpinHandler(int reelIndex, ReelStrips reelStrips) override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;
  Routine EndSpinState() override;

  Routine ResultState() override;
  JackpotStyle GetJackpotStyle() const override;
  // The game's own popup, wherever the jackpot's popup is asked for.
  Routine OpenJackpotPopup(Coins winCoins) override;
  void DoSkipHitAllSymbols() override;
  void OnReplayTurn(const PaylineHitInfo& pay, bool isFirstRound) override;
  bool KeepsBigWinLoop() const override { return false; }

  void SetFreespins(bool active, int cnt, int totalCnt) override;
  RunPopups GetRunPopups() const override;
  void OnRunPopupOpening(RunPopupKind kind) override;
  void OnRunPopupClosed(RunPopupKind kind) override;
  Routine ShowScatterSymbols() override;
  void LoadSymbols() override;

 private:
  // The spins of a run, but not the one that starts it.
  bool IsRunningFreeSpins() const;
  bool StartsFreeSpins() const;

  void OnNailingWild(int symbolIdx, const Ref<Node>& parent, Vec2 pos);
  // Darkens the wilds away, after the symbols' animation with `bAni`; they stay placed.
  void HideNailingWild(bool bAni);
  void ClearNailingWild();
  void HideHitScatterBox();

  Ref<Slot34_TopDisplay> m_TopDisplay;
  Ref<Node> m_FreeSpinBG;
  Ref<LineRenderer> m_LineObject;
  Color m_BoxColor;

  SFXAudioClipInfo m_SpinSFX;     // Of the spin under way; none in a run.
  bool IsPossibleJackpot = true;  // Every reel stopped so far in this spin showed a bell.
  LandingCue m_jackpotChain;      // Driven by hand, while the chain holds.
  LandingCue m_waitingScatters;

  std::optional<ObjectPool<SortingGroup>> m_WildObjectPool;
  std::vector<NailingWild> m_WildSymbolList;
  std::vector<std::vector<Vec2>> m_SymbolPos;  // By reel, the visible places from the top row.
  std::optional<ScatterBoxes> m_ScatterBoxList;
};

}  // namespace lumora
