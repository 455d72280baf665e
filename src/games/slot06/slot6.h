#pragma once

#include <functional>

#include "slot/app/machines/step_skip_slot_machine.h"
#include "slot/kit/board/open_paylines.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {

class Text;

// Nebula Voyage: stars worth 1, 2 and 3 that add up to one of five jackpots, and free spins for
// scatters in a line. When either is within reach, the last reel drags itself to its stop.
class Slot6 : public StepSkipSlotMachine {
 public:
  static constexpr int JACKPOT_1_SYMBOL_INDEX = 256;
  static constexpr int JACKPOT_2_SYMBOL_INDEX = 512;
  static constexpr int JACKPOT_3_SYMBOL_INDEX = 1024;

  // What the jackpot symbols must be worth together for the lowest jackpot.
  static constexpr int kLeastJackpotCount = 5;

  static constexpr char SLOT_JACKPOT_POPUP_ID[] = "Slot6JackpotPopup";

  Slot6() : StepSkipSlotMachine(kBriefWinDisplay) {}
  void Bind(Binder& b) override;

  // Bound to the anticipation effect's `onStartReelAcc`.
  void OnStartReelAccHandler(int reelIndex);
  // 0 when the model's result holds no jackpot.
  Coins GetJackpotCoin() const;

  Routine OpenJackpotPopup(Coins coins) override;
  Routine OpenExtraPopup() override;

 protected:
  void OnSlotMachineEnter() override;
  void OnChangeMode(const std::string& mode) override;
  void PlaySpinSFX() override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;
  Routine ResultState() override;
  Coins CoinsToCredit(const SpinResult& result) const override { return result.totalWinCoin; }
  Routine ReplayPay(PaylineHitInfo pay, float delay, bool showHighlightPanel) override;
  void SetFreespins(bool active, int cnt, int totalCnt) override;
  void LoadSymbols() override;
  RunPopups GetRunPopups() const override;
  void OnRunPopupClosed(RunPopupKind kind) override;

 private:
  // What is left waiting on the reel that has just landed.
  struct Waiting {
    bool scatter = false;
    int highestJackpotID = 0;
  };

  void CountLandedReel(const Reel& reel);
  // Lights the symbols, on the reels up to this one, that may still become part of a feature.
  Waiting MarkWaitingSymbols(int reelIndex);
  SFXAudioClipInfo LandingSound(int reelIndex, Waiting waiting) const;

  Routine Slot6_HitSymbolsAndDrawPaylinesCoroutine(SpinResult result, Coins jpCoin);
  Routine PopCoinCoroutine(Coins winCoins);
  void ShowSpinsLeft(int spins);

  Ref<Node> NormalTitle;
  Ref<Node> freeSpinInfo;
  Ref<Node> freeSpinReel;
  Ref<Text> freeSpinCount;

  std::function<bool(int)> m_isScatter;
  std::function<bool(int)> m_isJackpot;

  int jackpotCount = 0;  // The worth of the jackpot symbols that have landed in this spin.
  OpenPaylines scatterPaylines;
};

// The high-roller edition, which plays as the game does.
class Slot1006 final : public Slot6 {};

}  // namespace lumora
