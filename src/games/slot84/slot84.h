#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/kit/board/landing_cue.h"

namespace lumora {

class Animator;
class ObjectPaylines;
class Paylines;
class Skeleton;
class Slot84_InstantWinCoinHUD;
class Slot84_TopUI;
class Text;

// Starlit Doubloons: a plain wild, and a double wild whose wins are shown doubled; three compasses
// start free spins, and bonus chests open a pick of a coin prize or of one of four jackpots, found
// three times on a board of twelve shells.
class Slot84 final : public VeskSlotMachine {
 public:
  static constexpr int SYMBOL_ID_WILD = 256;
  static constexpr int SYMBOL_ID_WILD2 = 512;  // The double wild.
  static constexpr int SYMBOL_ID_SCATTER = 1024;
  static constexpr int SYMBOL_ID_BONUS = 2048;

  // The lowest is MINI here; `progs` hold GRAND first, so the top bar shows them reversed.
  enum class JACKPOT_TYPE : int32_t { NONE = -1, MINI = 0, MINOR = 1, MAJOR = 2, GRAND = 3 };

  // The pays off the lines that the game reads.
  static constexpr int kScatterLine = -1;
  static constexpr int kBonusTriggerLine = -3;  // The bonus symbols that started the pick.
  static constexpr int kBonusWinLine = -4;      // The pick's outcome.
  static constexpr int kDoubleWildLine = -5;    // The double wild's share of the win.
  // Bucks of the outcome from which it is a jackpot: MINI for 6, up to GRAND for 9.
  static constexpr int kFirstJackpotBucks = 6;
  static constexpr int kLastJackpotBucks = 9;

  static constexpr std::string_view SLOT_BONUSGAME_POPUP_ID = "Slot84BonusgamePopup";
  static constexpr std::string_view SLOT_JACKPOT_POPUP_ID = "Slot84JackpotPopup";
  static constexpr std::string_view SLOT_FREESPINS_POPUP_ID = "Slot84FreespinsPopup";
  static constexpr std::string_view SLOT_RESULT_POPUP_ID = "Slot84FreespinsResultPopup";

  static constexpr float kPopupSeconds = 30;
  // The pick game closes itself; its timer is never meant to run out.
  static constexpr float kBonusGameSeconds = 2147483648.0f;
  static constexpr float kTeaserStopDelay = 1.5f;
  static constexpr float kFreeSpinReelCueSeconds = 1;

  void Bind(Binder& b) override;
  void Init(BaseSlotModel& slotModel, ISlotHandler& handler,
            const Ref<ISlotUiHandler>& uiHandler) override;

  using VeskSlotMachine::Spin;
  void Spin(SpinOptions options) override;
  using VeskSlotMachine::StopSpin;
  void StopSpin(bool forceStop) override;

  // The first pay of the result on that line; none without one.
  static std::optional<PaylineHitInfo> GetPayline(const SpinResult& spinResult, int lineIdx);
  // The result's cells of reels 0 to `reelIndex` whose id shares a bit with `symbolID`.
  int GetResultSymbolCount(int reelIndex, int symbolID) const;
  // The game's own winning cells of a result (see slot84_rules.h); none where nothing is won.
  RowsByReel Slot84_getHitReelIndexList(const SpinResult& spinData) const;
  // The jackpot of a pick's outcome; NONE for a coin prize, for no outcome, and for bucks that
  // name no jackpot.
  static JACKPOT_TYPE JackpotTypeOf(const std::optional<PaylineHitInfo>& bonusWinPayLine);

  // Of the spin answer last read.
  const RowsByReel& hitSymbolsList() const { return Slot84_HitSymbolsList; }
  bool isMultiplyWild() const { return _isMultiplyWild; }
  bool drawsMultiplyPayline() const { return _drawMultiplyPayline; }
  bool isTeasing() const;

 protected:
  void OnSlotMachineEnter() override;
  Routine EnterState() override;
  void OnChangeMode(const std::string& mode) override;
  void PlaySpinSFX() override;
  void SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) override;

  Routine ResultState() override;
  Routine HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) override;
  Routine MultiplySymbolsCoroutine(SpinResult spinData) override;
  Routine PlayWinSFXCoroutine() override;
  void DoSkipHitAllSymbols() override;
  void DrawPaylinesAll() override;
  void ClearPaylines() override;

  // The replay of the pays passes over the scatters' and the pick's, and the double wild's where
  // the game's hit list holds its cells; it draws in the style of the moment.
  Routine HitSymbolsAndDrawPaylinesSequence(float delay, bool ignoreNotExistLines,
                                            bool showHighlightPanel) override;
  bool PassesOverInReplay(const PaylineHitInfo& pay, bool ignoreNotExistLines) const override;
  Routine ReplayPay(PaylineHitInfo pay, float delay, bool showHighlightPanel) override;
  // Behind a big-win popup the replay waits first, unless the double wild has shown its step.
  float BigWinLoopDelay() const override;

  Routine ShowScatterSymbols() override;
  Routine ShowScatterSymbolsMute() override;
  RunPopups GetRunPopups() const override;
  Routine OpenFreespinsResultPopup() override;
  using VeskSlotMachine::OpenFreespinsResultPopup;

 private:
  // The result's own steps.
  Routine BonusGameCoroutine(PaylineHitInfo bonusPayLine, PaylineHitInfo bonusWinPayLine);
  Routine PresentJackpot(SpinResult result, PaylineHitInfo bonusWinPayLine);
  using VeskSlotMachine::OpenJackpotPopup;
  Routine OpenJackpotPopup(int jackpotIndex, Coins jackpot);

  void ShowInstantWinCoinsNoHide(Coins coins, float duration);
  void ShowInstantWinCoinsMultiply(Coins coins, float duration);
  void PlayFreespinWinCoinBoard();
  void ShowScatterWins();
  Ref<ObjectPaylines> WinBox() const;
  // The first reel's delay before it stops.
  void SetFirstReelStopDelay(float delay);
  void Tease();

  Ref<Slot84_TopUI> TopUI;
  Ref<Slot84_InstantWinCoinHUD> InstantWinCoinHUD;
  Ref<Paylines> paylinesMultiply;
  Ref<Node> normalBG;
  Ref<Node> freespinBG;
  Ref<Node> normalTitle;
  Ref<Node> freespinTile;
  Ref<Skeleton> doubleUpPopup;
  Ref<Skeleton> doubleUpFX;
  float preMultiplyAnimationTime = 2.5f;
  Ref<Animator> freespinDoubleWildReelFX;
  Ref<Animator> transitionFX;

  LandingCue m_scatters;
  LandingCue m_bonusSymbols;
  LandingCue m_doubleWilds;

  bool m_bCompleteEntry = false;
  float m_firstReelStopDelay = 0.3f;
  RowsByReel Slot84_HitSymbolsList;
  std::optional<PaylineHitInfo> Slot84_bonusPayLine;
  std::optional<PaylineHitInfo> Slot84_bonusWinPayLine;
  std::optional<PaylineHitInfo> Slot84_freespinDoubleWildPayLine;
  bool _isMultiplyWild = false;
  bool _drawMultiplyPayline = false;

  Ref<Text> m_FreespinWinCoin;
  Ref<Skeleton> m_FreespinWinCoinBoard;
  float m_FWCPosY = 0;
};

}  // namespace lumora
