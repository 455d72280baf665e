#pragma once

#include "slot/app/machines/vesk_slot_machine.h"

namespace lumora {

class Slot3_InstantWinCoinHUD;
class Slot3_MainBg;
class Slot3_ReelBg;
class Slot3_ReelEffector;

// Frostfang: respins in which the wolves and wilds that `extras` name are held, wilds that
// multiply, and free spins with a look of their own. A respin's wins are credited together, at its
// end.
class Slot3 final : public VeskSlotMachine {
 public:
  static constexpr int HIGH_SYMBOL_ID = 256;
  static constexpr int WILD_BLUE_SYMBOL_ID = 1024;
  static constexpr int WILD_RED_SYMBOL_ID = 2048;
  static constexpr int FS_SYMBOL_INDEX = 16384;
  // The sub-indexes of a symbol's looks.
  static constexpr int kNormalLook = 0;
  static constexpr int kFreeSpinLook = 1;

  void Bind(Binder& b) override;
  void Init(BaseSlotModel& slotModel, ISlotHandler& handler,
            const Ref<ISlotUiHandler>& uiHandler) override;

  Routine OpenFreeGamePopup() override;
  Routine FreeSpinsResultPopupCoroutine(Coins winCoins) override;
  using SlotMachine::FreeSpinsResultPopupCoroutine;

  // An entry in which the reels grow to their size. No step of the game starts it.
  Routine ReadyToPlaySlot(float wait);

  // A `ResultButtons`, for the win of the run.
  int GetResultPopupType() const;

  bool enter = true;  // Until the enter state is over.

 protected:
  void OnSlotMachineEnter() override;
  RunPopups GetRunPopups() const override;
  void OnChangeMode(const std::string& mode) override;
  void PlayIntroSFX() override;
  Routine EnterState() override;
  Routine IdleState() override;

  Routine SpinState() override;
  void PlaySpinSFX() override;
  ReelStrips OnSpinHandler(int reelIndex, ReelStrips reelStrips) override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;
  void OnReelEndHandler(int reelIndex, Reel& reel) override;
  Routine EndSpinState() override;

  Routine ResultState() override;
  Routine HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) override;
  void PlayWinAndStopSFXSequence() override;
  void DoSkipHitAllSymbols() override;
  void ShowMultiplier(const MultiplyData& data, WinAmounts& amounts) override;

  Routine ShowStickySymbolsForRespin(Extras extras, int startIndex,
                                     bool showHighlightPanel) override;
  void ResetSymbols(bool hideHighlightSymbols) override;
  void LoadSymbols() override;

 private:
  void SetReelBg(const std::string& mode);
  void SetSpinningLook(int look);

  // The flare and the accelerator, in slot3_reels.cpp.
  Ref<Slot3_ReelEffector> MakeReelEffector();
  void FlareIfFull(const Reel& reel);
  void AnticipateLastReel();
  void OnLastReelLanded(const Reel& reel);

  // The result, in slot3_result.cpp.
  bool CheckMultiPayline(const SpinResult& result);
  void KeepStickySymbolsOnBoard(const Extras& extras);
  Routine CelebrateWithWolf(Coins win);
  void PlayHaskarnFX();
  Routine HaskarnAnimation();
  Routine PayWin(SpinResult result);
  void ShowInstantWinCoinsInNormalGame(Coins coins, float duration);
  void ShowMultiplierInstantWinCoins(Coins coins, float duration);

  float m_HaskarnWaitDelay = 0;
  Ref<Slot3_ReelEffector> m_ReelEffector;  // The template of the next two.

  Ref<Slot3_ReelEffector> m_ReelFlare;
  Ref<Slot3_ReelEffector> m_ReelAccel;
  Ref<Slot3_MainBg> m_MainBg;
  Ref<Slot3_ReelBg> m_ReelBg;
  Ref<Slot3_InstantWinCoinHUD> _instantWinCoin;
  std::string m_CurrentReelBgMode;

  int fourOfKindCount = 0;     // Pays with a wolf that reach the fourth reel.
  bool bFullLastReel = false;  // All of the last reel is held in this respin.
  bool bIsNotMulti = true;     // The result has a pay that no multiplier changed.
  size_t nSpinSoundType = 0;   // Of the spin sounds, which plays next.
};

}  // namespace lumora
