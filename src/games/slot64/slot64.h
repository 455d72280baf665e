#pragma once

#include <string>

#include "framework/counting/animated_number_count.h"
#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

class Skeleton;

// Sweetheart Lanterns: a spin that the server pays off the lines turns every heart on the board
// large, and each heart's prize is revealed and added up, reel by reel from the left and from the
// top down; scatters start free games. The title above the reels tells which of the three is on.
class Slot64 : public VeskSlotMachine {
 public:
  static constexpr int kReels = 5;
  static constexpr int kRows = 3;
  static constexpr int kHeart = 256;
  static constexpr int kLastSmallHeart = 511;  // Small hearts are 257 to this.
  static constexpr int kScatter = 512;
  static constexpr int kHeartBonusLine = -2;
  // Six of these small hearts on the board hold the last reel back.
  static constexpr int kCountedSmallHearts[] = {258, 260, 264};
  static constexpr int kSmallHeartsForAnticipation = 6;
  static constexpr float kAnticipationDelay = 2.5f;
  static constexpr float kSpinGateSeconds = 1.5f;

  // The title's states.
  enum TitleState { Normal = 0, FreeGames = 1, HeartBonus = 2 };

  static bool IsHeart(int id) { return id >= kHeart && id <= kLastSmallHeart; }
  static bool IsSmallHeart(int id) { return id > kHeart && id <= kLastSmallHeart; }
  // A pay on the heart-bonus line.
  static bool isHeartBonus(const SpinResult& result);
  // The prize of the heart on `reel` at position `i`, counted from the bottom: entry reel + 5 x
  // row of `extras`, rows from the top. 0 where `extras` has no entry or a negative one.
  static int64_t PrizeOf(const Extras& extras, int reel, int i);
  // How a heart's prize is written on it.
  static std::string PrizeText(int64_t prize);

  std::string sNameOfFreeSpinPopup = "slot64_FreeGame";
  std::string sNameOfFreeSpinResultPopup = "slot64_Congratulations";
  std::string sNameOfFreeSpinRetriggerPopup = "slot64_moreFreeGame";
  std::string sNameOfHeartBonusPopup = "slot64_heartBonus";

  void Bind(Binder& b) override;

  using VeskSlotMachine::Spin;
  // Ignored until the gate opens, 1.5 s after entering.
  void Spin() override;
  using VeskSlotMachine::StopSpin;
  // During the reveal of the prizes a stop completes the heart at hand.
  void StopSpin(bool forceStop) override;

  int titleState() const { return nCurrentState; }
  bool spinGateOpen() const { return m_delayedOK; }
  int smallHeartCount() const { return nSmallBonusSymbolCnt; }
  int64_t countedSum() const { return curNGetMul; }

 protected:
  void OnSlotMachineEnter() override;
  void OnSlotMachineExit() override;

  Routine SpinState() override;
  Routine ResultState() override;
  void PlayWinAndStopSFXSequence() override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;
  void OnReelEndHandler(int reelIndex, Reel& reel) override;
  void OnReelSpinHandler(int reelIndex, Reel& reel) override;
  void OnReelSlowdownReachedStopLine(Reel& reel) override;
  void LoadSymbols() override;
  void PlayNormalBGM() override;
  void PlayFreespinBGM() override;

  RunPopups GetRunPopups() const override;
  void OnRunPopupClosed(RunPopupKind kind) override;

 private:
  void initTitle();
  Routine changeTitle(int nFromState, int nToState);
  Routine delayedForSpin();
  void setFreeSpinsCount();
  void stopWaitingAni();
  Routine showWaitingLoop(Ref<Symbol> symbol);
  void setFreeBG(bool bFree);
  void HideTitles();
  int FreeSpinsLeft() const;

  // The heart at a position: the sticky one laid over a small heart, or the symbol itself.
  Symbol& HeartAt(int reel, int i) const;
  Ref<Node> Overlay(Symbol& heart, std::string_view child) const;
  void InitHeartText();
  void WonAni(const Ref<Node>& text) const;
  int64_t getExtraVal(int reel, int i) const;
  ResultButtons GetBonusPopupType(Coins bonusWin) const;

  Routine ChangeToBigHearts();
  Routine OpenHeartBonusPopup();
  Routine CountingHeartBonus(SpinResult result);
  Routine ShowEachSymbolPrize(int reel, int i, int64_t mulVal, int64_t nGetMul);
  void ShowEachSymbolPrizeStop(int reel, int i, int64_t mulVal, int64_t nGetMul);
  Routine showHeartBonusBackLoop();
  Routine StopWinSfxBonus();
  Routine HeartBonusResultPopupCoroutine_Bonus(Coins winCoins);

  int nScatterCnt = 0;
  int nSmallBonusSymbolCnt = 0;
  int nCurrentState = Normal;
  bool m_delayedOK = false;
  int nPrevFreeSpin = -1;
  RoutineHandle waitCorourtine;
  RoutineHandle heartBonusBackLoop;
  bool bHeartAniEnd = false;
  bool bDuringHeartBonus = false;
  RoutineHandle HeartSymbolPrize;
  int curReel = 0;
  int curI = 0;
  int64_t curMulVal = 0;  // Prizes stay whole numbers.
  int64_t curNGetMul = 0;

  Ref<Node> objFreeBG;
  Ref<Node> objFreeReelBG;
  Ref<Node> objACC_BONUS;
  Ref<Node> imgNormalTitle;
  Ref<Node> imgFreeSpinTitle;
  Ref<Node> imgHeartBonusTitle;
  Ref<Skeleton> anmNormalTitle;
  Ref<Skeleton> anmFreeSpinTitle;
  Ref<Skeleton> anmHeartBonusTitle;
  Ref<AnimatedNumberCount> txtCounting;
};

// The free games' start: their number, and a start button.
class Slot64_FreespinsPopup_new final : public AnnouncementPopup {
 public:
  using AnnouncementPopup::Init;
  void Init(int nFreespinsCnt, float autoCloseDelay, CloseCallback onCloseCallback = {}) {
    AnnouncementPopup::Init(false, nFreespinsCnt, autoCloseDelay, std::move(onCloseCallback));
  }

 private:
  Style GetStyle() const override;
};

// Free games added; it closes by itself after its delay, and Space does nothing.
class Slot64_FreespinsRetriggerPopup final : public AnnouncementPopup {
 public:
  static constexpr float kShownSeconds = 4.5f;
  void Bind(Binder& b) override;
  using AnnouncementPopup::Init;
  void Init(int nFreespinCnt, float autoCloseDelay, CloseCallback onCloseCallback = {}) {
    AnnouncementPopup::Init(true, nFreespinCnt, autoCloseDelay, std::move(onCloseCallback));
  }
  // For the template to start, as from an animation's event.
  Routine ShowFreespin();

 private:
  Style GetStyle() const override {
    return {.intro = "", .loop = "", .onSpace = SpaceAction::None};
  }
};

// The heart bonus starts.
class Slot64_HeartBonusPopup final : public GamePopup {
 public:
  using GamePopup::Init;
  // The count is not shown.
  void Init(int nFreespinsCnt, float autoCloseDelay, CloseCallback onCloseCallback = {});

 private:
  Style GetStyle() const override;
};

// The win of the free games, or of the heart bonus, as "$ " and the amount: share and collect,
// collect, or OK by the popup type that the machine gives.
class Slot64_FreespinsResultPopup final : public ResultPopup {
 public:
  void Bind(Binder& b) override;
  using ResultPopup::Init;
  // The popup's kind (0 free games, 1 heart bonus) changes nothing.
  void Init(Coins FreespinWonCoins, ResultButtons nPopType, int PopupType, float autoCloseDelay,
            CloseCallback onCloseCallback = {});
  void onCheck() {}

 private:
  Style GetStyle() const override {
    return {.intro = "",
            .loop = "",
            .amount = Amount::Written,
            .onSpace = SpaceAction::Share,
            .buttons = ButtonRule::ByPopupType,
            .amountFormat = {.prefix = "$ "}};
  }
};

}  // namespace lumora
