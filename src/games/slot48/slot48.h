#pragma once

#include <array>
#include <string>

#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/kit/board/landing_cue.h"

namespace lumora {

class Slot48_InstantWinCoinHUD;
class Text;

// Rooftop Whiskers: a pay may carry a multiplier, which the instant win tells in two stages while
// the scatters show the values that the server gave them; the big win waits for it. Free spins
// start with a pick of four cats, whose outcome the server has fixed, and a row of the multiplier
// wild that the run plays with.
class Slot48 : public VeskSlotMachine {
 public:
  // The multiplier wilds of magnification 2 to 5; every id above this is one.
  static constexpr int kMultiplierWildsAbove = 1024;
  static constexpr std::array<int, 4> kMultiplierWilds = {2048, 4096, 8192, 16384};
  static constexpr int kLowestMagnification = 2;
  // Symbols above this id have no pay sound of their own.
  static constexpr int kLastPayingSymbol = 255;
  static constexpr int kWildRow = 3;  // The fourth row from the bottom.

  static constexpr char SLOT_FREESPIN_POPUP_ID[] = "Slot48_FreespinChoicePopup";
  static constexpr char SLOT_FREESPIN_EXTRA_POPUP_ID[] = "Slot48_FreespinExtraPopup";
  static constexpr char SLOT_FREESPIN_RESULT_POPUP_ID[] = "Slot48_FreespinResultPopup";
  static constexpr char SLOT_JACKPOT_POPUP_ID[] = "Slot48_JackpotPopup";
  static constexpr char SLOT_NOSPIN_POPP_ID[] = "Slot48_NoSpinPopup";
  static constexpr char SLOT_PAYTABLE_POPUP_ID[] = "Slot48_PaytablePopup";
  static constexpr char SLOT_WIN_POPUP_ID[] = "Slot48_WinPopup";

  // The win popup's banner: 0 for 300 total bets or more, 1 for 10 or more, else 2.
  enum class WinType { Mega = 0, Big = 1, Plain = 2 };

  // The instant win and the win box count a jackpot's coins with the spin's.
  Slot48() { m_addsJackpotCoin = true; }

  void Bind(Binder& b) override;
  void Init(BaseSlotModel& slotModel, ISlotHandler& handler,
            const Ref<ISlotUiHandler>& uiHandler) override;

  int GetWinType(Coins winCoins) const;
  // The multiplier wild of a magnification; 2048 for one outside 2 to 5.
  static int MultiplierWildOf(int64_t magnification);
  // The look of a scatter's value: 3, 5, 8, 10 and 15 are 3 to 7, anything else 0; a picked
  // one's five more.
  static int ScatterValueIndex(int64_t value, bool isPick);

  Routine OpenFreeGamePopup() override;
  Routine OpenExtraPopup() override;
  Routine FreeSpinsResultPopupCoroutine(Coins winCoins) override;
  using VeskSlotMachine::FreeSpinsResultPopupCoroutine;

 protected:
  void OnSlotMachineEnter() override;
  void OnChangeMode(const std::string& mode) override;
  void PlaySpinSFX() override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;

  Routine ResultState() override;
  Routine HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) override;
  void StartLoopHitSymbolsAndDrawPaylines() override;
  void OnReplayTurn(const PaylineHitInfo& pay, bool isFirstRound) override;

  Routine StartFreeSpins() override;
  Routine EndFreeSpins() override;
  void SetFreespins(bool active, int cnt, int totalCnt) override;
  void HandlingReentryFreespins() override;

 private:
  static constexpr float kDelayedMusicSeconds = 3.5f;
  static constexpr float kMultipliedWinSeconds = 2;
  static constexpr float kScattersBeforePick = 2;
  static constexpr float kChoiceAutoClose = 600;
  static constexpr float kExtraAutoClose = 2;
  static constexpr float kResultAutoClose = 30;
  static constexpr float kNoWinAutoClose = 2;
  static constexpr float kMusicFadeOut = 0.3f;
  static constexpr char kDelayedMusicRoutine[] = "PlayDelayedNormalBGM";

  bool isPayMul() const;
  void MyShowInstantWinCoins(Coins oriWinCoins, Coins totalWinCoins);
  void ScatterMulAni();
  int getScatterWinIndex(int val, bool isPick) const;
  void playPaySymbolSFX(const PaylineHitInfo& pay);
  Routine OpenJackpotPopupCoroutine(Coins winCoins);
  Routine BigWinRoutine(Coins win);
  Routine PlayDelayedNormalBGM();

  using VeskSlotMachine::ShowScatterSymbols;
  Routine ShowScatterSymbols(bool isFreeSpinEnd);
  float ShowFSIntro();
  void WriteFreeSpinCount(int left);
  void ShowFreeSpinCounter(bool shown);
  int64_t Magnification() const;

  Ref<Slot48_InstantWinCoinHUD> _winCoinHUD;
  Ref<Node> FreeSpinCnt;
  bool isMulCount = false;  // The win at hand has a multiplied pay: no replay of the pays.
  LandingCue m_scatters;    // Lit for the anticipation as they land.
  LandingCue m_multiWilds;  // Only sounded.
};

}  // namespace lumora
