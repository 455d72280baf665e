#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "framework/screen/resolution_detecter.h"
#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/kit/board/cell_table.h"
#include "slot/kit/effects/flights.h"

namespace lumora {

class Skeleton;
class Slot37_FreeSpinCountSlotModule;
class Slot37_ReelAccEffect;

// Clover Commons: the server marks cells that turn wild, and clovers fly onto them, either while
// the reels still spin (which then wait for them) or once they have stopped. A scatter under a
// clover becomes a wild scatter. Scatters start free spins; a jackpot flag opens the jackpot.
class Slot37 final : public VeskSlotMachine {
 public:
  static constexpr int WILD_INTRO_ANIM_IN_SPINNING = 1;  // Entry 15 of `extras`.
  static constexpr int WILD_INTRO_ANIM_AFTER_SPIN = 2;
  static constexpr int SYMBOL_SCATTER_INDEX = 2048;
  static constexpr int SYMBOL_WILD_INDEX = 4096;
  static constexpr int SYMBOL_WILD_SCATTER_INDEX = 8192;
  static constexpr const char* POPUP_FREESPIN = "Slot37_FreeSpinPopup";
  static constexpr const char* POPUP_FREESPIN_RESULT = "Slot37_FreeSpinResultPopup";
  static constexpr const char* POPUP_PAYTABLE = "Slot37_PaytablePopup";
  static constexpr const char* POPUP_EXTRASPIN = "Slot37_FreeExtraSpinPopup";
  static constexpr const char* POPUP_JACKPOT = "Slot37_JackpotPopup";
  static constexpr int kCells = 15;  // The entries of `extras` before the intro's mode.
  static constexpr int kModeEntry = 15;

  // A clover of the event and the cell that it flies to, its row counted from the top.
  struct CloverInfo {
    Ref<Skeleton> anim;
    int row = 0;
    int column = 0;
  };

  void Bind(Binder& b) override;
  void Init(BaseSlotModel& slotModel, ISlotHandler& handler,
            const Ref<ISlotUiHandler>& uiHandler) override;

  using VeskSlotMachine::StopSpin;
  // Held back while the clovers fly: the event stops the reels itself when it ends, not forced.
  void StopSpin(bool forceStop) override;

  bool IsJackpot() const;
  // The cells of this spin that clovers fly to in that column; 0 before any have been counted.
  int GetWildCountInColumn(int reel) const;
  bool IsPlayingCloverEvent() const { return _isPlayingCloverEvent; }
  const std::vector<Ref<Symbol>>& LaidWilds() const { return _stickySymbolList; }

  // Bound on the template to the anticipation's start and end.
  void OnStartReelAcc(int reelIndex);
  void OnEndReelAcc(int reelIndex);
  // Open to the template's bindings; nothing of the game calls it.
  void OnSlowDownEnd(int reelIndex, int symbolID);

 protected:
  void OnSlotMachineEnter() override;
  void OnSlotMachineExit() override;
  Routine SpinState() override;
  Routine ResultState() override;
  ReelStrips OnSpinHandler(int reelIndex, ReelStrips reelStrips) override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;
  WinDisplay WinDisplayFor(const SpinResult& result) override;
  void PlaySpinSFX() override;
  void LoadSymbols() override;

  Routine StartFreeSpins() override;
  Routine AddFreeSpins() override;
  void RestoreSymbolsAfterFreeSpins() override;
  void HandlingReentryFreespins() override;
  RunPopups GetRunPopups() const override;
  void OnRunPopupClosed(RunPopupKind kind) override;
  Routine OpenBucksPopup(int bucks) override;

 private:
  // The clover event: a character now and then, the intro, the clovers, and their return.
  Routine PlayWildAnimation(bool isPlayingChar);
  Routine AnimateChar();
  Routine AnimateIntro();
  Routine AnimateClover();
  Routine ApearWildSymbols();
  Routine AddWildSymbolOnLayer(int col, int row);
  void onCompleteMove(const CloverInfo& clover);
  void returnClover(const Ref<Node>& clover);
  Ref<Node> TakeClover();

  void ChangeWildSymbols();
  void RemoveWildSymbolInReelLayer(int reelIndex);
  void RemoveAllWildSymbolOnLayer();
  void checkWaitSymbols(int reelIndex, Reel& reel);
  int getScatterCountUntil(int reelIndex) const;
  void HandleResolutionListener(ScreenResolution resolution, float ratio);

  bool HasClovers(const SpinResult& result, int mode) const;
  float SizeFactor() const;
  static bool IsCharacterShown();

  Ref<Slot37_ReelAccEffect> _reelAccEff;
  Ref<Skeleton> _animLeftChar;
  Ref<Skeleton> _animRightChar;
  Ref<Skeleton> _animShine;
  Ref<Skeleton> _animIntro;
  std::vector<Ref<Skeleton>> _cloversPool;  // The template's, one a cell; emptied by `Init`.
  Ref<Node> _cloverLayer;
  Ref<Slot37_FreeSpinCountSlotModule> _freespinCountUI;

  std::vector<Ref<Skeleton>> _cloverPool;  // Free, the last on top.
  std::vector<CloverInfo> _usedCloverInfoList;
  std::vector<Ref<Symbol>> _stickySymbolList;  // Wilds laid on the clover layer.
  std::optional<Flights> m_landings;           // Of the event under way.
  bool _isPlayingCloverEvent = false;
  bool _forceStop = false;
  int _reelSpinIndex = -1;
  std::optional<std::array<int, 5>> _colList;
  std::optional<std::array<int, 5>> _colCountList;
  ScreenResolution _resolution = ScreenResolution::UNKNOWN;
};

}  // namespace lumora
