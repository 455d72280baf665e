#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/motion/curve_motion.h"
#include "framework/pools/object_pool.h"
#include "games/slot74/slot74_rules.h"
#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/kit/board/landing_cue.h"
#include "slot/kit/displays/jackpot_pay.h"
#include "slot/kit/effects/flights.h"

namespace lumora {

class Slot74_Center;
class Slot74_JackpotUI;
class Slot74_MiniGameHUD;
class Slot74_Top;

// Gilded Lantern Terrace: the higher the total bet, the more of five symbols shine golden, and the
// more kinds of free spins the player may pick from when three scrolls start them. Every wild that
// lands sends a spark to the guardian above the reels; a jackpot pay opens a pick board on which
// three of the awarded jackpot come up. Wins sound and last by their size, in four steps.
class Slot74 : public VeskSlotMachine {
 public:
  static constexpr int SYMBOL_M1 = 64;
  static constexpr int SYMBOL_M2 = 128;
  static constexpr int SYMBOL_M3 = 256;
  static constexpr int SYMBOL_M4 = 512;
  static constexpr int SYMBOL_H1 = 1024;
  static constexpr char POPUP_FREE_START[] = "Slot74_FreeSpinStartPopup";
  static constexpr char POPUP_FREE_END[] = "Slot74_FreeSpinEndPopup";
  static constexpr char POPUP_FREE_RETRIGGER[] = "Slot74_FreeSpinRetriggerPopup";
  static constexpr char POPUP_BET_CHOICE[] = "Slot74_BetChoicePopup";
  static constexpr char POPUP_JACKPOT[] = "Slot74_JackpotPopup";
  static constexpr char MOVE_WILD[] = "Slot74_MoveWild";
  static constexpr char FREESPIN_MODE_X[] = "freespin";
  // The counter of the pick board grows by 0.1 a frame; past this it picks for the player.
  static constexpr float JACKPOT_CHOICE_AUTO_CLOSE_TIME = 300;
  static constexpr float kPopupDim = 0.5f;

  // Also the index of the jackpot's amount in `progs`, and the name of its skin.
  enum class JackpotType { NONE = -1, Grand = 0, Major = 1, Minor = 2, Mini = 3 };

  // No skip ends a win display or its sound before a third of a second.
  Slot74() : VeskSlotMachine(kBriefWinDisplay) {}

  void Bind(Binder& b) override;

  using VeskSlotMachine::Spin;
  void Spin() override;
  void Spin(SpinOptions options) override;
  void OnBetChange(Coins value) override;

  // The golden table of the bet on show; none before the machine has entered.
  const std::optional<Slot74_GoldenSymbolInfo>& goldenSymInfo() const { return m_goldenSymInfo; }
  // Gives a symbol the golden looks of NORMAL, NO_HIT and HIT, or takes them away.
  static void SetGoldenLook(Symbol& symbol, bool golden);

  // The bet choice popup, from the golden notice's button.
  Routine OpenBetChoicePopup(bool isEnter);
  // What the bet choice popup's tier `index` does: 0 the top tier, 4 the first, -1 nothing.
  void OnBetChoice(int index);
  bool IsBetChoicePopupOpen() const { return _isOpenedBetChoicePopup; }
  // The base game rests, with no run begun or awaiting a choice.
  bool IsBetChangeAllowed() const;
  // The canvas of the bet display's notice, which lives under the scene while the game runs.
  void StopBetUICanvas();

  // A wild that has stopped sends its spark to the guardian; on reels 3 and 4 the result waits.
  void MoveWildObjectInSymbol(Vec3 fromPos, Symbol& wildSymbol);
  bool hasWild() const { return _hasWild; }

  // The jackpot of the current result: the tier of its line -2 pay among `progs`.
  JackpotType GetJackpotType() const;
  Coins GetJackpotCoin() const;
  // The jackpot's new amount, from the pay's `prog`, into the model's `progs`.
  void UpdateJackpotProgressNumber();
  void StartJackpotBoard();
  void StopJackpotBoard();

  int Slot74WinStep() const;
  void SetWinDuration();
  float winDuration() const { return Slot74_WinDurationTime; }

  // The bookkeeping of a pick whose answer awards other spins than the pick showed.
  bool isFirstPickRetriggerPending() const { return _isFSFirstIndexRetrigger; }
  int preFreeSpinCount() const { return _preFreeSpinCount; }

 protected:
  void OnSlotMachineEnter() override;
  void OnSlotMachineExit() override;
  Routine EnterState() override;
  void HandlingReentryFreespins() override;

  void PlaySpinSFX() override;
  ReelStrips OnSpinHandler(int reelIndex, ReelStrips reelStrips) override;

  Routine ResultState() override;
  WinDisplay WinDisplayFor(const SpinResult& result) override;
  WinTiming WinTimingFor() const override;
  void PlayWinSFX() override;
  void StopWinSFX() override;
  void HitSymbols(const RowsByReel& hitIndexList, bool showHighlightSymbols = true,
                  int stateIndex = 0, int otherIndex = 0,
                  bool ignoreStickySymbols = false) override;
  void OnWinCounting(const WinAmounts& counting) override;

  Routine ShowScatterSymbols() override;
  Routine ShowScatterSymbolsMute() override;
  Routine OpenFreeGamePopup() override;
  Routine OpenExtraPopup() override;
  Routine FreeSpinsResultPopupCoroutine(Coins winCoins) override;
  using VeskSlotMachine::FreeSpinsResultPopupCoroutine;
  float RunTotalCountTime(float popupCountTime) const override;

 private:
  void InitObjPool();
  void ApplyGoldenSymbols();
  void RaiseBetTo(Coins totalBet);
  void SettleFirstPickRetrigger();
  // A run that the enter answer cannot resume: the player is told, and the game is left.
  void RefuseReentry();
  const PaylineHitInfo* FirstJackpotPay() const;
  // The machine's own pay loop takes over a display that lasts longer than its count.
  bool LoopsDuringWinDisplay() const;

  Routine ShowJackpotLineWin(SpinResult result, Coins runLessJackpot);
  Routine InstanceWinPopupCoroutine(Coins winCoins, Coins runLessJackpot);
  Routine MinigameCoroutine(JackpotType jackpotType);
  Routine ShowWinAfterMinigame(SpinResult result, Coins jackpotCoin);
  Routine ShowScatterSymbolsMuteLoopCoroutine(RowsByReel cells);
  Routine MoveWildObjectCoroutine(Vec3 from);

  Ref<Slot74_Center> _center;
  Ref<Slot74_Top> _top;
  Ref<Slot74_MiniGameHUD> _miniGame;
  Ref<Slot74_JackpotUI> _jackpotUI;
  Ref<Node> _moveLayer;
  Ref<Node> _betUICanvas;
  float _moveTargetOffsetY = 0;
  bool _isHide = true;
  float _delayWildParticle = 0.5f;
  float _delayWildWin = 1;

  std::optional<Slot74_GoldenSymbolInfo> m_goldenSymInfo;
  std::optional<ObjectPool<CurveMotion>> _moveObjPool;
  std::optional<Flights> m_wildFlights;  // Made after their pool, and gone before it.
  LandingCue m_scatterCue;
  bool _hasWild = false;
  bool _isFSFirstIndexRetrigger = false;
  int _preFreeSpinCount = 0;
  int _choiceCount = 0;
  bool _isOpenedBetChoicePopup = false;
  bool m_instantWinPopupShows = false;
  RoutineHandle _loopScatterCoroutine;
  std::string m_PlaySound;
  float Slot74_WinDurationTime = 1;
};

}  // namespace lumora
