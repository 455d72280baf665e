#pragma once

#include <string>
#include <vector>

#include "platform/render/picture.h"
#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/app/screen/slot_ui_module.h"
#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

class Image;
class Skeleton;
class Slot57_GameBoardHUD;
class Slot57_ReelHUD;
class Text;

// Marquee Sevens: a board of texts in the manner of an old machine's display tells each pay and
// its formula. Multiplier wilds add up: the board first shows the win divided by their sum, then
// raises it a wild at a time. Free games open with an intro that widens the reels into their
// free-game look.
class Slot57 : public VeskSlotMachine {
 public:
  static constexpr int kHighSymbol = 1024;
  static constexpr int kScatter = 32768;
  // Wilds and multipliers, never taken as the symbol of a pay on the board.
  static constexpr int kFirstWildId = 2048;
  static constexpr int kLastWildId = 16384;

  // What a flagged symbol adds to the sum of the multipliers; 0 for another id.
  static int MultiplierOf(int id);
  // The steps by which the shown amount goes from `base` to `win`, one for each multiplier in the
  // order of the reels: up to base times the sum of those so far, the last one up to `win`.
  static std::vector<Coins> MultiplierSteps(const std::vector<int>& multipliers, Coins base,
                                            Coins win);

  void Bind(Binder& b) override;

  using VeskSlotMachine::StopSpin;
  void StopSpin(bool forceStop) override;

  // Bound to the reel-acceleration effect and the reel symbol trigger.
  void OnStartReelAcc(int reelIndex);
  void OnEndReelAcc(int reelIndex);
  void OnSlowDownEnd(int reelIndex, int symbolID);

  // The win divided by the sum of the flagged multipliers on the reels; 0 without any.
  Coins GetMultiplyTotalPay(const SpinResult& result);
  void StopNoMultiplyWildSymbol();

  bool isStartFreespin() const { return _isStartFreespin; }
  bool isWinState() const { return _isWinState; }
  Coins multiply() const { return _multiply; }
  int multiplierCount() const { return _multiplierCount; }

 protected:
  void OnSlotMachineEnter() override;

  Routine IdleState() override;
  Routine SpinState() override;
  Routine ResultState() override;
  Routine MultiplySymbolsCoroutine(SpinResult spinData) override;
  Routine FreespinCoroutine(SpinResult spinData) override;
  Routine HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) override;
  Routine ShowScatterSymbols() override;
  Routine HitSymbolsAndDrawPaylinesSequence(float delay, bool ignoreNotExistLines,
                                            bool showHighlightPanel) override;
  void ResetSymbolsForReplay() override { ResetSymbols(true); }
  void OnReelEndHandler(int reelIndex, Reel& reel) override;
  void HitSymbols(const RowsByReel& hitIndexList, bool showHighlightSymbols = true,
                  int stateIndex = 0, int otherIndex = 0,
                  bool ignoreStickySymbols = false) override;
  Routine OpenFreeGamePopup() override;

  RunPopups GetRunPopups() const override;
  void OnRunPopupClosed(RunPopupKind kind) override;

 private:
  Routine GameNoWinState();
  Routine ShowFreespinIntro();
  Routine ShowFreegameMask();
  // Waits while the machine idles without a win.
  Routine IdleFor(float seconds);
  bool IdlesWithoutWin() const;
  void StartIdleCycle();
  bool ShowsHighSymbol(const SpinResult& result) const;
  void PulseInstantWin();
  // The normal look of the reel area, after a run.
  void ShowNormalReels();

  Ref<Slot57_ReelHUD> _ReelHUD;
  Ref<Slot57_GameBoardHUD> _GameBoardHUD;
  Ref<Text> _instantWinCoins;
  Ref<Node> _particleWinCoins;
  Ref<Skeleton> _freegameReelExpandAni;
  Ref<Skeleton> _freegameWildIntroAni;
  Ref<Node> _bigHighSymbol;

  bool _isStartFreespin = false;
  bool _isWinState = false;
  int _multiplierCount = 0;
  Coins _multiply = 0;
  bool _forceStop = false;
  RoutineHandle m_idleCycle;
};

// The display of texts beside the reels: the status line, the pay being presented and the
// payout of the spin or of the free games.
class Slot57_GameBoardHUD final : public Component {
 public:
  // The formula of a pay: "PAYS {0} = {1}", "SCATTER PAYS {0} = {1}" or "PAYS {0} * ({1}) = {2}",
  // sympay in plain digits and the payout as "##,###".
  static std::string PayFormula(int symbolID, Coins payout, Coins sympay, int multiply);
  static std::string PayoutText(bool isFreespinEnd, Coins totalWin);

  void Bind(Binder& b) override;

  void ShowPayLinesStatus(bool shown);
  void ShowPayOutStatus(bool shown);
  void GameStatus(const std::string& text);
  void ShowPayLines(int symbolID, Coins payout, Coins sympay, int multiply, int hitCount);
  // The picture of the first entry of `_symbolList` named after the id; none without one.
  Picture GetSymbolSprite(int symbol) const;
  void GamePayStatus(bool isFreespinEnd, Coins totalWin);

  std::string StatusText() const;
  std::string FormulaText() const;
  std::string PayoutShown() const;
  bool IsPayLinesShown() const;
  bool IsPayOutShown() const;

 private:
  Ref<Node> _payLines;
  Ref<Text> _payLine_HitCount;
  Ref<Image> _payLine_Symbol;
  Ref<Text> _payLine_Desc;
  Ref<Text> _gameRule;
  Ref<Node> _payoutStatus;
  Ref<Text> _totalPay;
  std::vector<Ref<Image>> _symbolList;
};

// The looks of the reel area in the normal game and in free games.
class Slot57_ReelHUD final : public SlotUIModule {
 public:
  void Bind(Binder& b) override;

  void ActiveFreegameWaysBG(bool b) const;
  void ActiveNormalWaysBG(bool b) const;
  void ActiveMaskNormal(bool b) const;
  void ActiveMaskFreegame(bool b) const;
  void ActiveHighlightPanelFreegame(bool b) const;
  void ActiveHighlightPanelNormal(bool b) const;
  void ActiveBanner(bool b) const;
  void ActiveFreegameBG(bool b) const;
  void SetActive(bool freespin) const;

 private:
  Ref<Node> _normalBG;
  Ref<Node> _freespinBG;
  Ref<Node> _bgFreegame;
  Ref<Node> _bgNormal;
  Ref<Node> _waysFreegame;
  Ref<Node> _waysNormal;
  Ref<Node> _highlightPanelFreegame;
  Ref<Node> _highlightPanelNormal;
  Ref<Node> _maskFreegame;
  Ref<Node> _maskNormal;
  Ref<Node> _banner;
};

// Free games won (`_start`, with its button) or added (`_more`, which closes by itself). The count
// is passed but not shown; Space closes either.
class Slot57_FreespinPopup final : public AnnouncementPopup {
 public:
  using AnnouncementPopup::Init;
  void Init(int64_t spinCount, bool isStart, float autoCloseDelay,
            CloseCallback onCloseCallback = {});
  void OpenForRun(const RunPopupFacts& facts) override;

 protected:
  Style GetStyle() const override { return {.intro = "", .loop = ""}; }
};

// The run's win as "##,###" fading in. A player who is not a guest and won the total bet may
// share or press OK; anyone else has OK alone. Space and every button close it: it fades out over
// half a second and is gone after 0.4 s.
class Slot57_FreespinResultPopup final : public ResultPopup {
 protected:
  Style GetStyle() const override;
  Routine Outro() override;
};

// The paytable's component, which does nothing of its own.
class Slot57_PaytablePopup final : public Component {};

}  // namespace lumora
