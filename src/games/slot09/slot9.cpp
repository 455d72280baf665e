/*
 * Plays a five-reel spin whose jackpot depends on the bucks that landed. SpinState zeroes the
 * counts, OnReelSlowdownEndHandler adds what each reel brings, and ResultState reads the bucks
 * total to choose between ordinary wins and the jackpot, pays, and then respins or settles.
 * nBucksCnt links these steps, so it must keep its value from the last landing until the next
 * SpinState. Free spins open with a choice popup, and the board saved before them comes back when
 * their result popup closes.
 */
#include "games/slot09/slot9.h"

#include <fmt/format.h>

#include <algorithm>

#include "framework/popups/popup_manager.h"
#include "games/slot09/slot9_popups.h"
#include "platform/animation/skeleton.h"
#include "platform/routines/signal.h"
#include "platform/templates/binder.h"
#include "slot/kit/board/visible_symbols.h"
#include "slot/kit/displays/bucks_jackpot.h"
#include "slot/kit/displays/showing.h"
#include "slot/kit/popups/show_popup.h"
#include "slot/kit/runs/choice.h"

namespace lumora {
namespace {

constexpr char kJackpotPopup[] = "JackpotPopup";
constexpr char kChoicePopup[] = "FreespinsPopup";

constexpr int kLeastBucksToStayLit = 3;

constexpr float kSpecialSoundDelay = 0.2f;
constexpr float kSweepSecondsPerReel = 0.15f;
constexpr float kSweepSeconds = 0.6f;
constexpr float kPauseBeforeJackpot = 0.5f;
constexpr float kPauseBeforeFreeSpins = 0.5f;

// The first pay with bucks has at least that many, and no pay up to it lies on a payline.
bool PaysBeginWithBucks(const SpinResult& result, int leastBucks) {
  // Order matters: a payline pay ahead of the first bucks gives false however many bucks follow,
  // and an empty list gives false too. With a least of 5, a first pay of 6 bucks gives true.
  for (const PaylineHitInfo& pay : result.paylineHitDataList) {
    if (pay.IsOnPayline()) return false;
    if (pay.bucks > 0) return pay.bucks >= leastBucks;
  }
  return false;
}

}  // namespace

LUMORA_COMPONENT(Slot9);
LUMORA_COMPONENT(Slot1009);

void Slot9::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  m_runs.Bind(b);
  b.Field("nAutoCloseTimeForPopup", nAutoCloseTimeForPopup);
  b.Field("objFreeBG", objFreeBG);
  b.Field("reelAcc", reelAcc);
  b.Field("JACKPOT_BGM", JACKPOT_BGM);
  b.Field("JACKPOT_COIN", JACKPOT_COIN);
  b.Field("jackpot5", m_jackpotTitles[0].art);
  b.Field("jackpot6", m_jackpotTitles[1].art);
  b.Field("jackpot7", m_jackpotTitles[2].art);
  b.Field("jackpot8", m_jackpotTitles[3].art);
  b.Field("jackpot9", m_jackpotTitles[4].art);
  b.Field("jackpotuibg5", m_jackpotTitles[0].background);
  b.Field("jackpotuibg6", m_jackpotTitles[1].background);
  b.Field("jackpotuibg7", m_jackpotTitles[2].background);
  b.Field("jackpotuibg8", m_jackpotTitles[3].background);
  b.Field("jackpotuibg9", m_jackpotTitles[4].background);
}

void Slot9::OnSlotMachineEnter() {
  VeskSlotMachine::OnSlotMachineEnter();
  CachePopup(*this, {kJackpotPopup, {}, /*dim=*/0.0f});
  // EnterState sets the mode a frame later, so without this a machine entered during free spins
  // would briefly lack their background.
  if (model->isFreeSpin.Get()) ShowNodes({objFreeBG});
}

void Slot9::OnSlotMachineExit() {
  PopupManager::Instance().CloseAll(true, true);
  VeskSlotMachine::OnSlotMachineExit();
}

Routine Slot9::EnterState() {
  co_await NextFrame();  // By then the engine has set a mode of its own.
  SetMode(model->isFreeSpin.Get() ? ModeOfRun() : normalMode);
  if (IsChoicePending(*this)) co_await PlayChosenFreeSpins();
  m_State = SlotState::IdleState;
}

// ---- The spin

Routine Slot9::SpinState() {
  ClearHits();
  StopWinSFX();
  // The title is found through nBucksCnt, so it has to be hidden before the count is zeroed below.
  if (IsJackpotWon()) HideNodes({TitleOfJackpot().art->GetNode(), TitleOfJackpot().background});
  nScatterCnt = 0;
  nBucksCnt = 0;
  PlaySound("buttonSFX");
  co_await VeskSlotMachine::SpinState();
}

ReelStrips Slot9::OnSpinHandler(int reelIndex, ReelStrips reelStrips) {
  if (reelIndex == 0) ClearHits();
  return reelStrips;
}

void Slot9::ClearHits() {
  tempHitIndexList = {};
  // Must come before the reset to NORMAL. Each showH copies its rows before it waits, so emptying
  // the list does not stop it, and one left running would light its reel again.
  StopHitSweep();
  StopLoopHitSymbolsAndDrawPaylines();
  m_ReelController->SetSymbolsStateOnAllReels(SymbolState::NORMAL);
}

void Slot9::OnReelSlowdownEndHandler(int reelIndex, Reel& reel) {
  bExsitsScatter = false;
  bExsitsBucks = false;
  for (const auto& [cell, symbol] : VisibleSymbols(reel)) {
    if (symbol->scatter) LandScatter(reelIndex, *symbol);
    if (BucksLadder::ValueOf(symbol->ID()) > 0) LandBucks(reelIndex, *symbol);
  }
  if (bExsitsScatter || bExsitsBucks) StartRoutine(specialSymbolSound());
  stopSFX = Sound("stopSFX_0");
  PlaySound(fmt::format("stopSFX_{}", reelIndex));
}

// Scatters count on every second reel, while those before have enough of them.
void Slot9::LandScatter(int reelIndex, Symbol& scatter) {
  // Reel 0 needs no earlier scatter, reel 2 needs one and reel 4 needs two. After a miss on reel
  // 0, a scatter on reel 2 stays unlit because 0 < 1.
  if (reelIndex % 2 != 0 || nScatterCnt < reelIndex / 2) return;
  scatter.SetState(SymbolState::ETC_1);
  bExsitsScatter = true;
  ++nScatterCnt;
}

void Slot9::LandBucks(int reelIndex, Symbol& bucks) {
  // The value is added before the test, so the symbol that completes the total on the last reel is
  // lit: 2 so far plus 1 makes 3, while 1 plus 1 stays dark. Earlier reels light their bucks
  // whatever the total, as more may follow.
  nBucksCnt += BucksLadder::ValueOf(bucks.ID());
  if (reelIndex == kReelCount - 1 && nBucksCnt < kLeastBucksToStayLit) {
    bExsitsScatter = false;
    return;
  }
  bucks.SetState(SymbolState::ETC_1);
  bExsitsBucks = true;
}

Routine Slot9::specialSymbolSound() {
  co_await Seconds(kSpecialSoundDelay);
  PlaySound("scatterSFX");
}

void Slot9::OnReelEndHandler(int reelIndex, Reel& /*reel*/) {
  if (reelIndex != kReelCount - 1) return;
  StopSFX(spinSFX);
  if (!bExsitsScatter) TurnOffScatterSymbol();
  if (nBucksCnt >= kLeastBucksToStayLit) return;
  // Earlier reels lit their bucks without knowing the total. It has stayed below three, so they go
  // back to NORMAL.
  for (const int id : BucksLadder::kSymbols) {
    m_ReelController->SetSymbolsStateOnAllReels(id, SymbolState::NORMAL);
  }
}

void Slot9::TurnOffScatterSymbol() {
  for (const int id : SymbolIdsOf(SymbolRole::Scatter)) {
    m_ReelController->SetSymbolsStateOnAllReels(id, SymbolState::NORMAL);
  }
}

Routine Slot9::EndSpinState() {
  HideNodes({reelAcc});
  return VeskSlotMachine::EndSpinState();
}

// ---- The result

Routine Slot9::ResultState() {
  const SpinResult result = TakeResult();
  WeighWin(result.totalWinCoin);
  _isBigwin |= IsJackpotWon();  // Its popups show the amount, as the big win's does.

  // Bucks that head the pays and reach the lowest rank lead to the jackpot after a mere pause,
  // without the ordinary hits. Otherwise the hits come first, and the jackpot follows if the
  // landed bucks won one.
  if (PaysBeginWithBucks(result, BucksLadder::kLowestRank)) {
    co_await Seconds(kPauseBeforeJackpot);
  } else {
    if (!IsJackpotWon()) StartBigWin(result.totalWinCoin);
    if (result.totalWinCoin != 0) co_await HitSymbolsAndDrawPaylinesCoroutine(result);
  }
  if (IsJackpotWon()) {
    co_await ShowJackpotSymbols();
    StartBeside(OpenBucksPopup(nBucksCnt));
  }
  co_await Inline(AwaitBigWin());

  co_await Inline(PayResult(result));
  ClearPaylines();
  if (model->isRespinTrigger()) {
    co_await RespinCoroutine(result);
  } else {
    if (!model->FreeSpinsContinue()) SetMode(normalMode);
    // After a choice the model holds the first free spin, whose reels are still turning.
    if (!IsChoicePending(*this) && !HasFreshResult()) StartLoopHitSymbolsAndDrawPaylines();
  }
  m_State = SlotState::EndResultState;
}

// It is the win, and not its cells, that decides whether there is something to wait for.
Routine Slot9::HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) {
  PrepareSkipHitAllSymbols();
  if (hitSymbolsAllType == ResultHitSymbolsAllType::NONE) co_return;
  const WinAmounts amounts = WinAmountsOf(spinData);
  if (!ShowHits(spinData) && amounts.shown != 0) {
    DrawPaylinesAll();
    PlayWinAndStopSFXSequence();
  }
  // Only a lesser win is counted up here, but a big one is held just as long: winDurationTime +
  // winDelayTime. A shown amount of 0 passes without a wait.
  if (!_isBigwin) CountUpWin(amounts);
  if (amounts.shown != 0) co_await Inline(HoldStep(winDurationTime + winDelayTime));
  DoSkipHitAllSymbols();
}

void Slot9::PlayWinAndStopSFXSequence() {
  if (!_isBigwin && model->spinResult && model->spinResult->totalWinCoin != 0) {
    StartRoutine(PlayWinSFXCoroutine());
  }
}

// The hits sweep across the reels from the left, and then all turn `HIT` together.
void Slot9::HitSymbols(const RowsByReel& hitIndexList, bool showHighlightSymbols,
                       int /*stateIndex*/, int /*otherIndex*/, bool /*ignoreStickySymbols*/) {
  // Without a list, or with the reels still turning, a sweep in progress is left alone. Otherwise
  // the new list is stored before the routines start, because showH takes its rows from there.
  if (!hitIndexList || m_ReelController->IsSpin()) return;
  tempHitIndexList = hitIndexList;
  StopHitSweep();
  for (int i = 0; i < m_ReelController->GetCount(); ++i) m_ShowH.push_back(StartRoutine(showH(i)));
  if (showHighlightSymbols) ShowHighlightPanel();
}

void Slot9::StopHitSweep() {
  for (RoutineHandle& reel : std::exchange(m_ShowH, {})) reel.Stop();
}

Routine Slot9::showH(int i) {
  const std::vector<int> rows = tempHitIndexList.Get(i);
  if (rows.empty()) co_return;
  // Reel 2 waits 0.3 s, turns ETC_1, waits another 0.3 s and turns HIT at 0.6 s. Reel 4 spends the
  // whole 0.6 s on its first wait and has none left for the second.
  const float delay = i * kSweepSecondsPerReel;
  co_await Seconds(delay);
  m_ReelController->GetReel(i).SetAllSymbolsState(rows, SymbolState::ETC_1, SymbolState::NO_HIT);
  co_await Seconds(kSweepSeconds - delay);
  m_ReelController->GetReel(i).SetAllSymbolsState(rows, SymbolState::HIT, SymbolState::NO_HIT);
}

void Slot9::StartLoopHitSymbolsAndDrawPaylines() {
  if (loopHitSymbolsAndPaylines == ResultHitSymbolsLoopType::NONE) return;
  if (!model->spinResult || !model->spinResult->hitReelIndexList) return;
  const bool inRun = model->isFreeSpin.Get();
  const bool startsRun = model->isFreeSpinStart.Get();
  // With a respin due, hits replay only inside a run and not on the result that starts it.
  // Otherwise they replay unless a run is starting, except when that result also ends the present
  // run.
  const bool replays = model->isRespinTrigger()
                           ? inRun && !startsRun
                           : !startsRun || (inRun && model->isFreeSpinEnd.Get());
  if (!replays) return;
  StopLoopHitSymbolsAndDrawPaylines();
  m_HitSymbolsAndDrawPaylinesSeq = StartRoutine(HitSymbolsAndDrawPaylinesSequence(
      symbolAnimationTime,
      /*ignoreNotExistLines=*/hitSymbolsAllType == ResultHitSymbolsAllType::ALL,
      /*showHighlightPanel=*/true));
}

// ---- Jackpots

const Slot9::JackpotTitle& Slot9::TitleOfJackpot() const {
  // Counts above the highest rank share the last title. A count below kLowestRank would make the
  // index negative, which at() rejects with an exception, so callers check IsJackpotWon first.
  return m_jackpotTitles.at(std::min(nBucksCnt, BucksLadder::kHighestRank) -
                            BucksLadder::kLowestRank);
}

Routine Slot9::ShowJackpotSymbols() {
  for (const auto& [cell, symbol] : VisibleSymbols(*m_ReelController, {.includeSticky = true})) {
    if (symbol->jackpot) symbol->SetState(SymbolState::HIT);
  }
  showJackpotTitleAni();
  PlayScatterHitSFX();
  co_await Seconds(symbolAnimationTime);
}

void Slot9::showJackpotTitleAni() {
  // Capped in the member and not in a copy, because OpenBucksPopup later looks up the amount by
  // the same count.
  nBucksCnt = std::min(nBucksCnt, BucksLadder::kHighestRank);
  if (IsJackpotWon()) ShowNodes({TitleOfJackpot().background});
}

Routine Slot9::OpenBucksPopup(int /*bucks*/) {
  const SpinResult result = model->spinResult.value();
  const Coins amount = BucksLadder::AmountOf(result, nBucksCnt, result.totalJackpotCoin);
  co_await OpenCoinUpPopup(amount, /*sound=*/false, JACKPOT_BGM, JACKPOT_COIN);
  co_await ShowPopup<Slot9_JackpotPopup>(kJackpotPopup, amount, nAutoCloseTimeForPopup);
}

// ---- Free spins

Routine Slot9::StartFreeSpins() {
  co_await ShowScatterSymbols();
  co_await MinigameSequence();
}

Routine Slot9::MinigameSequence() {
  // Saved before the first free spin replaces the board, so that LoadSymbols can restore it after
  // the run.
  SaveSymbols();
  TurnOffScatterSymbol();
  return PlayChosenFreeSpins();
}

// The answer to the choice is the first free spin.
Routine Slot9::PlayChosenFreeSpins() {
  const Reply<int> choice;
  co_await ShowNewPopupWith<Slot9_MinigamePopup>(
      *this, kChoicePopup, [this, choice](Slot9_MinigamePopup& popup) {
        popup.Reset(m_runs.defaultMiniGameChoice, choice.Setter<int>(),
                    m_runs.minigameAutoCloseTime);
      });
  co_await choice;
  const Json answer = co_await SendChoice(this, choice.Get());
  SetMode(m_runs.ModeOfChoice(choice.Get()));
  co_await Seconds(kPauseBeforeFreeSpins);
  if (m_State == SlotState::EnterState) m_State = SlotState::IdleState;  // Or no spin starts.
  SpinAnswer(*this, answer);
  co_await NextFrame();
}

// A machine entered in the middle of a run has no choice to go by, so the mode is found from the
// model's freeSpins. Counts other than 28 and 14 give the mode of 9.
std::string Slot9::ModeOfRun() const {
  switch (model->freeSpins.Get()) {
    case 28: return m_runs.freespinMode_28;
    case 14: return m_runs.freespinMode_14;
    default: return m_runs.freespinMode_9;
  }
}

void Slot9::OnChangeMode(const std::string& mode) {
  VeskSlotMachine::OnChangeMode(mode);
  ShowNodes({objFreeBG}, m_runs.IsRunMode(mode));
}

Routine Slot9::EndFreeSpins() {
  co_await OpenFreespinsResultPopup();
  CloseFreeSpinRun();
}

Routine Slot9::OpenFreespinsResultPopup() {
  // The replay is stopped before the lines are cleared, or it could draw them again behind the
  // popup.
  StopLoopHitSymbolsAndDrawPaylines();
  ClearPaylines();
  co_await ShowRunPopup(RunPopupKind::Result);
}

RunPopups Slot9::GetRunPopups() const {
  return {.result = {.templateName = "FreespinsResultPopup", .closeAfter = nAutoCloseTimeForPopup}};
}

void Slot9::OnRunPopupClosed(RunPopupKind kind) {
  if (kind != RunPopupKind::Result) return;
  model->spinResult.reset();  // Its pays are not to be replayed over the restored symbols.
  LoadSymbols();
}

void Slot9::LoadSymbols() {
  VeskSlotMachine::LoadSymbols();
  // MinigameSequence put the scatters out before the run, so the restored board has them lit
  // again.
  LightScatters(*m_ReelController);
}

}  // namespace lumora
