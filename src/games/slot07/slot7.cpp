/*
 * Takes one spin from its start to the paid result. SpinState clears what the last result left on
 * screen, the slowdown hooks light backgrounds as reels stop, and ResultState then awaits line
 * wins, the pick or wheel prize, free spins, the big win and the credit, in that order. The win
 * box and the instant counter first show amounts with parts held back, which the doubling or the
 * bonus later adds. The free-spin steps save the board, run the popups and switch backgrounds and
 * music. Bonus displays, the offered pick and the tap flag are shared with the pick routines, so
 * each spin must reset them.
 */
#include "games/slot07/slot7.h"

#include <algorithm>

#include "games/slot07/slot7_displays.h"
#include "games/slot07/slot7_popups.h"
#include "platform/animation/skeleton.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/button.h"
#include "slot/kit/board/visible_symbols.h"
#include "slot/kit/displays/showing.h"
#include "slot/kit/popups/show_popup.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

// The pay entry with this line number holds the bonus prize. getJackpotPrize looks for it, and
// getOriPrizeExceptBonus leaves it out.
constexpr int kBonusPrizeLine = -2;
constexpr float kDim = 0.7f;
constexpr float kScatterSeconds = 3.5f;

constexpr Coins kFreeSpinMultiplier = 2;
constexpr float kDoubleSeconds = 0.1f;
constexpr float kDoublePeakScale = 1.7f;
constexpr float kDoubleRestScale = 1.4f;
constexpr float kDoubleSettleSeconds = 0.2f;
constexpr float kDoubleShownSeconds = 1.2f;

// Subtracts without going below zero: Less(100, 30) is 70 and Less(30, 100) is 0.
Coins Less(Coins amount, Coins part) { return amount - std::min(amount, part); }

}  // namespace

LUMORA_COMPONENT(Slot7);

void Slot7::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("InstantWin", InstantWin);
  b.Field("saMultiCoinEff", saMultiCoinEff);
  // Names count reels from 1 and the array counts from 0, so FreeReelBG1 belongs to reel 0.
  b.Field("FreeReelBG1", m_reelDisplays[0].freeBackground);
  b.Field("FreeReelBG2", m_reelDisplays[1].freeBackground);
  b.Field("FreeReelBG3", m_reelDisplays[2].freeBackground);
  b.Field("PickReelBG1", m_reelDisplays[0].pickBackground);
  b.Field("PickReelBG2", m_reelDisplays[1].pickBackground);
  b.Field("PickReelBG3", m_reelDisplays[2].pickBackground);
  b.Field("btnBonus1", m_reelDisplays[0].pickButton);
  b.Field("btnBonus2", m_reelDisplays[1].pickButton);
  b.Field("btnBonus3", m_reelDisplays[2].pickButton);
  b.Field("txtPick1_win", m_reelDisplays[0].wonPrize);
  b.Field("txtPick2_win", m_reelDisplays[1].wonPrize);
  b.Field("txtPick3_win", m_reelDisplays[2].wonPrize);
  b.Field("txtPick1_loose", m_reelDisplays[0].missedPrize);
  b.Field("txtPick2_loose", m_reelDisplays[1].missedPrize);
  b.Field("txtPick3_loose", m_reelDisplays[2].missedPrize);
  b.Field("JPUI_GRAND", m_jackpotMarks[0]);
  b.Field("JPUI_MAJOR", m_jackpotMarks[1]);
  b.Field("JPUI_MINOR", m_jackpotMarks[2]);
  b.Field("WheelReelBG", WheelReelBG);
  b.Field("Wheel", Wheel);
  b.Field("WheelIntro", WheelIntro);
  b.Field("WheelDarkBG", WheelDarkBG);
  b.Field("WheelDarkBGAfterStart", WheelDarkBGAfterStart);
  b.Field("WheelPannel", WheelPannel);
  b.Field("NeedleWheel", NeedleWheel);
  b.Field("anmWheel", anmWheel);
  b.Field("nAutoCloseTimeForPopup", nAutoCloseTimeForPopup);
  b.Handler("onChooseBonus", &Slot7::onChooseBonus);
  b.Handler("onWheelStart", &Slot7::onWheelStart);
}

void Slot7::OnSlotMachineEnter() {
  VeskSlotMachine::OnSlotMachineEnter();
  static constexpr PopupEntry kPopups[] = {{kJackpotPopup, {}, kDim}, {kPickPopup, {}, kDim}};
  CachePopups(*this, kPopups);
  // StopSpin goes to the pick while one is on offer, so an offer left standing here would turn the
  // next stop into a choice of reel.
  m_pick.Withdraw();
  m_isWheelBonus = false;
}

// ---- The spin

Routine Slot7::SpinState() {
  InstantWin->m_InstantWinCoinsText->SetNumber(0, false);
  for (const Ref<Skeleton>& mark : m_jackpotMarks) mark->SetNodeActive(false);
  turnOffBonusGameResources();
  // ShowBonusSymbols waits for this flag. Left true from an earlier pick, it would let the result
  // go on before the player has chosen.
  isBonusTapDone = false;
  ChooseSpinSounds();
  co_await VeskSlotMachine::SpinState();
}

void Slot7::ChooseSpinSounds() {
  // A doubled spin returns before spinSFX is assigned, so it keeps the spin sound chosen last. It
  // has no stop sound here because ShowWinDoubled plays one itself.
  if (IsDoubledSpin()) {
    winSFX = Sound("sfxFreegameWinCount");
    winStopSFX = {};
    return;
  }
  winSFX = Sound("sfxNormalWinCount");
  winStopSFX = Sound("sfxNormalWinCountStop");
  PlaySound("sfxButton");
  // One draw decides both sounds, which keeps the spin loop and the start sound of the same pair
  // together.
  const bool isFirstPair = Random::Range(0, 2) == 1;
  spinSFX = Sound(isFirstPair ? "sfxSpinOn1" : "sfxSpinOn2");
  PlaySound(isFirstPair ? "sfxStart1" : "sfxStart2");
}

void Slot7::OnReelSlowdownReachedStopLine(Reel& reel) {
  const int index = reel.index();
  // The background lights only while the run of bonus symbols from reel 0 is unbroken. With
  // symbols on reels 0 and 1, both light up; if reel 2 then has none, the call below puts them out
  // again.
  if (HasBonusSymbolsUpTo(index)) {
    ShowNodes({m_reelDisplays[index].pickBackground});
    return;
  }
  // This must come before the wheel background is shown, since it hides that one too.
  turnOffBonusGameResources();
  if (index == kWheelReel && !checkSymbolInReel(index, kBonusSymbol) &&
      checkSymbolInReel(index, kWheelSymbol)) {
    ShowNodes({WheelReelBG});
  }
}

void Slot7::OnReelSlowdownEndHandler(int reelIndex, Reel& reel) {
  VeskSlotMachine::OnReelSlowdownEndHandler(reelIndex, reel);
  if (checkSymbolInReel(reelIndex, kWheelSymbol)) PlaySound("sfxScatterSymbol");
  // Needs the same unbroken run: a bonus symbol on reel 1 is silent if reel 0 has none.
  if (HasBonusSymbolsUpTo(reelIndex)) PlaySound("sfxBonusSymbol");
}

bool Slot7::checkSymbolInReel(int nReelIdx, int nSymbolID) const {
  return ShowsSymbol(m_ReelController->GetReel(nReelIdx), nSymbolID,
                     {.includeSticky = true, .innerRowsOnly = true});
}

// False for a reel beyond those of the pick.
bool Slot7::HasBonusSymbolsUpTo(int reelIndex) const {
  if (reelIndex >= kPickReelCount) return false;
  for (int i = 0; i <= reelIndex; ++i) {
    if (!checkSymbolInReel(i, kBonusSymbol)) return false;
  }
  return true;
}

// The buttons and prize counters are dereferenced here, so they must be bound for all three reels
// before the first spin.
void Slot7::turnOffBonusGameResources() {
  HideNodes({WheelReelBG});
  for (const ReelDisplays& reel : m_reelDisplays) {
    HideNodes({reel.pickBackground, reel.pickButton->GetNode(), reel.wonPrize->GetNode(),
               reel.missedPrize->GetNode()});
  }
}

// ---- The result

Routine Slot7::ResultState() {
  const SpinResult result = TakeResult();
  co_await Inline(ShowLineWins(result));

  // Noted before the bonus steps run; it later keeps the line wins from being replayed after a
  // bonus.
  const bool hasBonus = IsPickWon() || IsWheelPrizeWon();
  // The pick goes first: if both conditions held, the wheel prize would not be shown.
  if (IsPickWon()) {
    co_await ShowBonusSymbols();
  } else if (IsWheelPrizeWon()) {
    co_await JackpotPopupCoroutine();
  }
  if (model->isFreeSpin.Get()) co_await FreespinCoroutine(result);

  // The popup may have been started by ShowLineWins already. This step brings the win box up to
  // the full amount in zero seconds: the running total in free spins, otherwise this result's win,
  // plus the jackpot coins in both cases.
  if (DeservesBigWin(result)) {
    const Coins win = model->isFreeSpin.Get() ? model->totalFreespinWinCoin.Get() : WinOf(result);
    OnWinSpin(win + result.totalJackpotCoin, 0);
  }
  // Holds the result until the big-win popup is done, so that the paylines are not cleared and the
  // mode does not change beneath it.
  co_await Inline(AwaitBigWin());
  ClearPaylines();

  // A respin keeps the current mode and skips the replay, as the board is about to move again.
  if (model->isRespinTrigger()) {
    co_await RespinCoroutine(result);
  } else {
    if (!model->FreeSpinsContinue()) SetMode(normalMode);
    if (!hasBonus) ReplayWinsIfAtRest();
  }
  // Nothing is credited here during free spins. Clearing bEarned right after the test confines it
  // to this result, so the next one is credited as usual.
  if (!model->isFreeSpin.Get() && !bEarned) EarnCoin(result.totalEarnCoin);
  bEarned = false;
  m_State = SlotState::EndResultState;
}

// The big-win popup opens beside the win display, but waits for a win that is yet to be doubled.
Routine Slot7::ShowLineWins(SpinResult result) {
  // Each condition matters: a free spin without a line win has nothing to double and takes the
  // ordinary path.
  const bool isDoubled =
      IsDoubledSpin() && result.totalWinCoin > 0 && result.totalWinCoinExceptNotExistLine > 0;
  if (isDoubled) {
    // The undoubled amount must be shown in full before ShowWinDoubled counts on from it, hence
    // the two awaits in a row.
    co_await HitSymbolsAndDrawPaylinesCoroutine(result, PayType::Paylines, /*bShowInstant=*/true);
    co_await ShowWinDoubled(result);
  }
  // Drops the handle of an earlier result's popup before a new one may start.
  bigWinCoroutine.reset();
  if (DeservesBigWin(result)) StartBeside(OpenBigwinPopup(WinOf(result)));
  if (!isDoubled) {
    co_await HitSymbolsAndDrawPaylinesCoroutine(result, PayType::Paylines, /*bShowInstant=*/false);
  }
}

// A bonus prize has a celebration of its own.
bool Slot7::DeservesBigWin(const SpinResult& result) {
  return IsBigWin(WinOf(result)) && !checkJackpot();
}

Routine Slot7::HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData, PayType nTypePay,
                                                  bool bShowInstant) {
  PrepareSkipHitAllSymbols();
  // With NONE no symbol is lit, no amount is counted and no time is spent.
  if (hitSymbolsAllType == ResultHitSymbolsAllType::NONE) co_return;

  const RowsByReel hits = HitCellsOf(spinData);
  WinAmounts amounts{.instant = spinData.totalOriWinCoin, .shown = WinAmountsOf(spinData).shown};
  // This type comes from ShowPickWin, after the prize has been revealed, so the amount shown is
  // the whole win.
  if (nTypePay == PayType::BonusSymbols) {
    m_ReelController->SetSymbolsStateOnAllReels(kBonusSymbol, SymbolState::HIT);
    PlayWinAndStopSFXSequence();
    amounts.shown = spinData.totalWinCoin;
  } else if (hits) {
    HitSymbols(hits);
    DrawPaylinesAll();
    if (spinData.totalWinCoinExceptNotExistLine > 0) PlayWinAndStopSFXSequence();
  }

  // The win box holds back what the doubling and a bonus are still to add.
  if (IsDoubledSpin()) {
    // Replaces the amounts chosen above, for either pay type. With a running total of 1000, line
    // pays of 50 before doubling and a bonus of 200, the box shows 1000 - (50 + 200) = 750.
    // ShowWinDoubled then raises it to 1000 - 200 = 800, and the step of 50 is the doubling.
    amounts.instant = getOriPrizeExceptBonus();
    amounts.shown = Less(model->totalFreespinWinCoin.Get(), amounts.instant + getJackpotPrize());
  }
  // In free spins the box is left alone when the spin adds no instant amount. Outside them, a
  // nonzero amount to show is enough.
  if (amounts.shown != 0 && (amounts.instant != 0 || !model->isFreeSpin.Get())) {
    m_SpinWinCoin = amounts.shown;
    OnWinSpin(m_SpinWinCoin);
  }
  if (bShowInstant && amounts.instant != 0) {
    m_EarnCoin = amounts.instant;
    ShowInstantWinCoins(m_EarnCoin);
  }

  // The hold depends on the line hits alone. Without any, the routine goes on at once, even after
  // counting a bonus.
  if (hits) co_await Inline(HoldStep(winDurationTime + winDelayTime));
  DoSkipHitAllSymbols();
}

// Counts the box and the instant display up to their doubled amounts, with the bonus prize still
// left out of both.
Routine Slot7::ShowWinDoubled(SpinResult result) {
  const Coins bonusPrize = getJackpotPrize();
  OnWinSpin(Less(model->totalFreespinWinCoin.Get(), bonusPrize), kDoubleSeconds);
  // The factor applies to the original win, and the bonus comes off afterwards: 2 * 150 - 200
  // leaves 100.
  InstantWin->ShowInstantWinCoinsMulti(
      Less(kFreeSpinMultiplier * result.totalOriWinCoin, bonusPrize), kDoubleSeconds);
  Node& display = InstantWin->GetNode();
  // Started after the call above, which completes tweens already running on the node, so that an
  // unfinished pop-in does not compete with this scaling. It takes 0.3 seconds in all, well within
  // the 1.2 seconds awaited below.
  Sequence(InstantWin)
      .Append(ScaleTo(display, kDoublePeakScale, kDoubleSeconds))
      .Append(ScaleTo(display, kDoubleRestScale, kDoubleSettleSeconds));
  saMultiCoinEff->SetNodeActive(true);
  saMultiCoinEff->Play("win");
  PlaySound("sfxFreegameWinCountStop");
  co_await Seconds(kDoubleShownSeconds);
  saMultiCoinEff->SetNodeActive(false);
  InstantWin->HideInstantWinCoinsText();
}

// Empty when there is no result yet, so callers can test the size without checking for a result
// first.
Extras Slot7::ResultExtras() const {
  return model->spinResult ? model->spinResult->extras : Extras{};
}

// The spin flagged as the start of a free-spin run is paid singly; doubling begins with the ones
// after it.
bool Slot7::IsDoubledSpin() const {
  return model->isFreeSpin.Get() && !model->isFreeSpinStart.Get();
}

// Returns the first entry on the bonus line, or 0 if there is none. Unlike ResultExtras, it
// requires a result in the model.
Coins Slot7::getJackpotPrize() const {
  const auto& pays = model->spinResult.value().paylineHitDataList;
  const auto prize = std::ranges::find(pays, kBonusPrizeLine, &PaylineHitInfo::line);
  return prize == pays.end() ? 0 : prize->pay;
}

Coins Slot7::getOriPrizeExceptBonus() const {
  Coins sum = 0;
  for (const PaylineHitInfo& pay : model->spinResult.value().paylineHitDataList) {
    if (pay.line != kBonusPrizeLine) sum += pay.oriPay;
  }
  return sum;
}

// ---- Free spins

Routine Slot7::ShowScatterSymbols() {
  ResetSymbols(false);
  // Everything is dimmed first and the scatters are lit afterwards; the other way round, this call
  // would dim them again.
  m_ReelController->SetSymbolsStateOnAllReels(SymbolState::NO_HIT);
  for (const auto& [cell, symbol] : VisibleSymbols(*m_ReelController, {.innerRowsOnly = true})) {
    if (symbol->scatter) symbol->SetState(SymbolState::HIT);
  }
  PlayScatterHitSFX();
  co_await Seconds(kScatterSeconds);
  StopScatterSFX();
}

Routine Slot7::StartFreeSpins() {
  // Saved before the scatter show changes the symbols' states. EndFreeSpins restores them under
  // the same flag.
  if (saveBeforeFreespinSymbols) SaveSymbols();
  co_await ShowScatterSymbols();
  co_await OpenFreeGamePopup();
}

// The wheel turns before the popup, with the music stopped, and the music resumes after it.
Routine Slot7::OpenFreeGamePopup() {
  SoundManager::Instance().StopBGM();
  // A result without extras has no wheel, and the start popup follows directly.
  if (!ResultExtras().empty()) co_await WheelBonusCoroutine();
  co_await ShowRunPopup(RunPopupKind::Start);
}

// The start popup sets no music option because OpenFreeGamePopup has already stopped the music.
// The other two stop it themselves; OnRunPopupClosed starts it again after an extra award, but not
// after the result.
RunPopups Slot7::GetRunPopups() const {
  return {.start = {.templateName = "FreespinsPopupFix",
                    .dim = kDim,
                    .closeAfter = nAutoCloseTimeForPopup,
                    .keepsCount = true},
          .extra = {.templateName = "FreespinsRetriggerPopup",
                    .dim = kDim,
                    .closeAfter = nAutoCloseTimeForPopup,
                    .music = PopupMusic::Stop},
          .result = {.templateName = "FreespinsResultPopup",
                     .dim = kDim,
                     .closeAfter = nAutoCloseTimeForPopup,
                     .music = PopupMusic::Stop}};
}

void Slot7::OnRunPopupClosed(RunPopupKind kind) {
  switch (kind) {
    case RunPopupKind::Start:
      ShowFreeSpinCounts();
      SetMode(freespinMode);
      ShowFreeReelBackgrounds(true);
      SoundManager::Instance().ResumeBGM();
      break;
    case RunPopupKind::Extra:
      SoundManager::Instance().PlayBGM(freespinBGM, {.fadeIn = true});
      break;
    case RunPopupKind::Result: ShowFreeReelBackgrounds(false); break;
  }
}

// The run is closed only once the result popup is done. The restore names SlotMachine to call that
// class's version directly, past any override.
Routine Slot7::EndFreeSpins() {
  co_await OpenFreespinsResultPopup();
  CloseFreeSpinRun();
  // The restored wheel symbol stays unlit.
  if (saveBeforeFreespinSymbols) SlotMachine::RestoreSymbolsAfterFreeSpins();
}

void Slot7::OnChangeMode(const std::string& mode) {
  VeskSlotMachine::OnChangeMode(mode);
  // Matches any mode whose name contains "free". Other modes do not hide the backgrounds; that
  // happens when the result popup closes.
  if (mode.find("free") != std::string::npos) ShowFreeReelBackgrounds(true);
}

void Slot7::ShowFreeReelBackgrounds(bool shown) {
  for (const ReelDisplays& reel : m_reelDisplays) ShowNodes({reel.freeBackground}, shown);
}

}  // namespace lumora
