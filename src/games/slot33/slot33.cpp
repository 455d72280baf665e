#include "games/slot33/slot33.h"

#include <algorithm>

#include "framework/sound/sound_manager.h"
#include "games/slot33/slot33_popups.h"
#include "games/slot33/slot33_pumpkin_wheel.h"
#include "platform/render/line_renderer.h"
#include "platform/scene/clock.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "slot/engine/paylines/paylines.h"
#include "slot/engine/reels/reel.h"
#include "slot/kit/board/strip_rewrite.h"
#include "slot/kit/board/visible_symbols.h"
#include "slot/kit/popups/show_popup.h"

namespace lumora {
namespace {

constexpr float kExtraPopupSeconds = 3.5f;
constexpr float kBetguidePopupSeconds = 30;
constexpr float kAfterFreeRowSeconds = 1.5f;
// Three scatters are still possible while fewer than three stopped reels went without one.
constexpr int kScattersToWin = 3;

}  // namespace

LUMORA_COMPONENT(Slot33);

Slot33::Slot33() : StepSkipSlotMachine(kBriefWinDisplay) {
  m_addsJackpotCoin = true;
  m_allLinesDrawer = AllLinesDrawer::InsteadOfStandard;
  m_resetsSymbolsAfterBigWinReplay = true;
}

void Slot33::Bind(Binder& b) {
  StepSkipSlotMachine::Bind(b);
  b.Field("FreespinBG", FreespinBG);
  b.Field("ScatterWaitBG", ScatterWaitBG);
  b.Field("m_LineObject", m_LineObject);
  b.Field("m_BoxColor", m_BoxColor);
  b.Field("PumpkinWheel", PumpkinWheel);
  b.Field("InstantWinCoinHUD2", InstantWinCoinHUD2);
}

int Slot33::GetRandomSymbol() {
  return kLowSymbols[Random::Range(0, static_cast<int>(kLowSymbols.size()))];
}

// ---- Entering and leaving

void Slot33::OnSlotMachineEnter() {
  StepSkipSlotMachine::OnSlotMachineEnter();
  m_ScatterBoxList.emplace(m_LineObject, GetNode(), m_BoxColor);
  CachePopup(*this, {.id = SLOT_BETGUIDE_POPUP_ID, .templateName = "Slot33_BetguidePopup"});

  // Each reel that lands a scatter while three are still possible glows behind it.
  m_waitingScatters = LandingCue({
      .symbol = OfRole(*this, SymbolRole::Scatter),
      .lights = [](const LandingTally& t) { return t.reel - t.symbols < kScattersToWin; },
      .countsUnlit = true,
      .sounds = Sounds("ScatterWaitSFX"),
  });
  m_bCompleteEntry = true;
}

void Slot33::OnSlotMachineExit() {
  StepSkipSlotMachine::OnSlotMachineExit();
  HideHitScatterBox();
  m_ScatterBoxList.reset();
  StopBigwinLoopHitSymbolsAndDrawPaylines();
}

Routine Slot33::EnterState() {
  while (!m_bCompleteEntry) co_await NextFrame();
  co_await Inline(OpenBetguidePopup());
  co_await Inline(StepSkipSlotMachine::EnterState());
}

Routine Slot33::OpenBetguidePopup() {
  co_await ShowPopup<Slot33_BetguidePopup>(SLOT_BETGUIDE_POPUP_ID, kBetguidePopupSeconds);
}

// Normal play lays its row at once from the last result, free spins show their background.
void Slot33::OnChangeMode(const std::string& mode) {
  StepSkipSlotMachine::OnChangeMode(mode);
  if (mode == normalMode) {
    if (FreespinBG) FreespinBG->SetActive(false);
    if (PumpkinWheel) {
      PumpkinWheel->freespin = false;
      const std::optional<SpinResult>& last =
          m_CurrentSpinResult ? m_CurrentSpinResult : model->spinResult;
      if (last)
        PumpkinWheel->StartRoutine(PumpkinWheel->SwapPumpkins(last->extras, /*freeSpin=*/false));
      PumpkinWheel->ClearExpend();
    }
  } else if (mode == freespinMode) {
    if (FreespinBG) FreespinBG->SetActive(true);
    if (PumpkinWheel) PumpkinWheel->freespin = true;
  }
}

void Slot33::OnStateChangeHandler(SlotState state) {
  if (state == SlotState::SpinState) HideHitScatterBox();
  StepSkipSlotMachine::OnStateChangeHandler(state);
}

bool Slot33::IsRunningFreeSpins() const {
  return model->isFreeSpin.Get() && !model->isFreeSpinStart.Get();
}

// ---- The spin

ReelStrips Slot33::OnSpinHandler(int reelIndex, ReelStrips reelStrips) {
  reelStrips = OwnCopy(reelStrips);
  FillPlaceholders(reelStrips, HALDRIMEX_Q2, kLowSymbols, /*from=*/0, PlaceholderFill::WholeEntry);
  // The row starts its step as the result arrives, while the reels still spin.
  if (reelIndex == 0 && PumpkinWheel && model->spinResult) {
    PumpkinWheel->StartRoutine(
        PumpkinWheel->MovePumpkins(model->spinResult->extras, IsRunningFreeSpins()));
  }
  return StepSkipSlotMachine::OnSpinHandler(reelIndex, reelStrips);
}

void Slot33::OnReelSpinHandler(int reelIndex, Reel& reel) {
  if (reelIndex == 0 && PumpkinWheel) PumpkinWheel->ClearExpend();
  StepSkipSlotMachine::OnReelSpinHandler(reelIndex, reel);
}

void Slot33::OnReelSlowdownEndHandler(int reelIndex, Reel& reel) {
  if (m_waitingScatters.Land(reel, m_ReelController->IsForceStop()) > 0 &&
      reelIndex < static_cast<int>(ScatterWaitBG.size()) && ScatterWaitBG[reelIndex]) {
    ScatterWaitBG[reelIndex]->SetActive(true);
  }
  // Once four reels have stopped without three scatters being possible, the glows go.
  const LandingTally& tally = m_waitingScatters.tally();
  const int stopped = reelIndex + 1;
  if (stopped > kScattersToWin && stopped - tally.symbols >= kScattersToWin) {
    for (const Ref<Node>& glow : ScatterWaitBG) {
      if (glow) glow->SetActive(false);
    }
  }
  StepSkipSlotMachine::OnReelSlowdownEndHandler(reelIndex, reel);
}

void Slot33::OnReelEndHandler(int reelIndex, Reel& reel) {
  if (PumpkinWheel && model->spinResult) {
    PumpkinWheel->StartRoutine(
        PumpkinWheel->MatchPumpkin(reelIndex, model->spinResult->extras, IsRunningFreeSpins()));
  }
  StepSkipSlotMachine::OnReelEndHandler(reelIndex, reel);
}

// ---- The result

// The grown pumpkins settle first; the win counts up through their multipliers, and a big win's
// popup follows with the pays replayed behind it. The display has its own skip, so a skip of the
// result is not made up for at its end.
Routine Slot33::ResultState() {
  const SpinResult result = TakeResult();
  m_totalMulti = 0;
  for (const Ref<Node>& glow : ScatterWaitBG) {
    if (glow) glow->SetActive(false);
  }
  if (PumpkinWheel) co_await Inline(PumpkinWheel->WaitCompleteAniEx());
  co_await Inline(ShowWins(result));
  co_await Inline(CelebrateBigWinOverReplay(WinOf(result)));
  ClearPaylines();
  co_await Inline(SettleResult(result, result.totalEarnCoin));
}

int Slot33::TotalMultiplierOf(const SpinResult& result) const {
  int most = 0;
  for (const PaylineHitInfo& pay : result.paylineHitDataList) most = std::max(most, pay.multiply);
  return most;
}

Routine Slot33::HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) {
  PrepareSkipHitAllSymbols();
  if (hitSymbolsAllType == ResultHitSymbolsAllType::NONE) co_return;
  const bool isBigWin = IsBigWin(WinOf(spinData));
  m_totalMulti = model->spinResult ? TotalMultiplierOf(*model->spinResult) : 0;
  const Coins multi = m_totalMulti;
  const RowsByReel hits = HitCellsOf(spinData);
  if (hits) {
    DrawPaylinesAll();
    if (multi > 1 || !isBigWin) PlayWinAndStopSFXSequence();
  }
  const WinAmounts amounts = WinAmountsOf(spinData);
  const float step = winDurationTime + winDelayTime;

  if (multi >= 2) {
    // The win before the pumpkins, then once more for each multiplier pumpkin, left to right,
    // on top of what a run had won before this spin.
    const Coins earlier = CoinsLess(amounts.shown, amounts.instant);
    const Coins base = amounts.instant / multi;
    PrepareSkipHitAllSymbols();
    if (amounts.instant >= multi) CountUpWin({.instant = base, .shown = base + earlier});
    co_await Inline(HoldStep(step));
    DoSkipHitAllSymbols();
    ClearPaylines();
    Coins sum = 0;
    const int reels = m_ReelController->GetCount();
    for (int i = 0; i < reels; ++i) {
      const int m = PumpkinWheel ? PumpkinWheel->GetMultiply(i) : 0;
      if (m < 2) continue;
      sum += m;
      if (sum > multi) co_return;
      const Coins coins = base * sum;
      PrepareSkipHitAllSymbols();
      PlayWinAndStopSFXSequence();
      if (coins != 0) {
        m_SpinWinCoin = coins + earlier;
        OnWinSpin(m_SpinWinCoin, winDurationTime);
        m_EarnCoin = coins;
        ShowInstantWinCoins2(coins);
      }
      PumpkinWheel->PlayExpendAniMul(i);
      co_await Inline(HoldCountUpStep(step, /*isLast=*/sum >= multi, /*stopSoundIfCut=*/true));
    }
    if (sum >= multi) co_return;
  }

  // The plain display; a big win's popup shows it instead. After multiplier steps that fell short
  // its skip is still measured from the last of them, which is long over: it counts to its end.
  if (isBigWin) co_return;
  CountUpWin(amounts);
  if (hits) co_await Inline(HoldStep(step));
  DoSkipHitAllSymbols();
}

// A step cut short stops the win sound without its ending, which the last step then plays.
Routine Slot33::PlayWinSFXCoroutine() {
  const double start = Clock::Time();
  PlayWinSFX();
  co_await Inline(HoldStep(winDurationTime));
  StopWinSFX();
  if (Clock::Time() - start >= winDurationTime || m_totalMulti <= 1) PlayWinStopSFX();
}

void Slot33::ShowInstantWinCoins2(Coins coins) {
  if (coins == 0) HideInstantWinCoinsText();
  PlaySound("ExpendWildWinPoppingSFX");
  if (InstantWinCoinHUD2) InstantWinCoinHUD2->ShowInstantWinCoins2(coins, winDurationTime);
}

void Slot33::HitSymbols(const RowsByReel& hitIndexList, bool showHighlightSymbols, int stateIndex,
                        int otherIndex, bool ignoreStickySymbols) {
  StepSkipSlotMachine::HitSymbols(hitIndexList, showHighlightSymbols, stateIndex, otherIndex,
                                  ignoreStickySymbols);
  if (PumpkinWheel) PumpkinWheel->HitExpendWild(hitIndexList);
}

// ---- Scatters

Routine Slot33::ShowScatterSymbols() {
  ResetSymbols(false);
  const RowsByReel cells = ScatterCells();
  m_ScatterBoxList->Draw(*m_ReelController, cells);
  ShowHighlightPanel();
  m_ReelController->SetSymbolsStateOnAllReels(cells, SymbolState::HIT, SymbolState::NO_HIT,
                                              /*ignoreStickySymbols=*/true);
  PlayScatterHitSFX();
  co_await Seconds(symbolAnimationTime);
}

void Slot33::LoadSymbols() {
  StepSkipSlotMachine::LoadSymbols();
  if (HasSavedSymbols()) m_ScatterBoxList->DrawAndLight(*m_ReelController, ScatterCells());
}

void Slot33::HideHitScatterBox() {
  if (m_ScatterBoxList) m_ScatterBoxList->Hide();
}

// ---- Popups

RunPopups Slot33::GetRunPopups() const {
  return {.start = {.templateName = "Slot33_FreespinsPopup",
                    .id = SLOT_FREESPINS_POPUP_ID,
                    .sound = "FreespinPopupSFX",
                    .stopsScatterSound = true,
                    .music = PopupMusic::FadeOut},
          .extra = {.templateName = "Slot33_FreespinsPopup",
                    .id = SLOT_FREESPINS_POPUP_ID,
                    .closeAfter = kExtraPopupSeconds,
                    .sound = "ExtraPopupSFX"},
          .result = {.templateName = "Slot33_FreespinsResultPopup",
                     .id = SLOT_FREESPINSRESULT_POPUP_ID,
                     .sound = "FreespinWinSFX",
                     .noWinSound = ""}};
}

// Once the start has closed the free spins' music plays, and the row of the run comes in.
Routine Slot33::OpenFreeGamePopup() {
  co_await ShowRunPopup(RunPopupKind::Start);
  PlayFreespinBGM();
  if (PumpkinWheel && m_CurrentSpinResult) {
    co_await Inline(PumpkinWheel->SwapPumpkins(m_CurrentSpinResult->extras, /*freeSpin=*/true));
  }
  co_await Seconds(kAfterFreeRowSeconds);
}

void Slot33::OnRunPopupOpening(RunPopupKind kind) {
  if (kind != RunPopupKind::Result) ResetSymbols(true);
}

void Slot33::OnRunPopupClosed(RunPopupKind kind) {
  if (kind == RunPopupKind::Extra) StopExtraSFX();
}

}  // namespace lumora
