/*
 * Carries a result through to the next spin on a machine where respins and free spins can overlap.
 * ResultState first finishes the reel rewinds, then shows the wins, pays them, and only then
 * starts a respin or settles. OpenRespinPopup turns the wilds of the current result into
 * m_RespinMultiplier, which supplies both the number on the top display and the reels to hold.
 * Slot10_totwin carries earlier winnings from one result to the next, and is read back from the
 * model on re-entry.
 */
#include "games/slot10/slot10.h"

#include "games/slot10/slot10_popups.h"
#include "games/slot10/slot10_vertical_spin.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "slot/kit/board/landing_cue.h"
#include "slot/kit/board/visible_symbols.h"
#include "slot/kit/popups/show_popup.h"

namespace lumora {
namespace {

constexpr int kRandomSymbolCount = 8;
constexpr float kPauseBeforeRespin = 0.5f;
constexpr float kPauseAfterFreespinRewind = 2;
constexpr float kExtraPopupSeconds = 2.5f;

}  // namespace

LUMORA_COMPONENT(Slot10);
LUMORA_COMPONENT(Slot10_FreespinsPopup);
LUMORA_COMPONENT(Slot10_FreespinsResultPopup);

void Slot10::Bind(Binder& b) {
  StepSkipSlotMachine::Bind(b);
  b.Field("m_TopDisplay", m_TopDisplay);
  b.Field("m_FreeSpinReelBG", m_FreeSpinReelBG);
  b.Field("m_RespinFX", m_RespinFX);
  b.Field("m_WildWaitReels", m_WildWaitReels);
  b.Field("m_VerticalSpins", m_VerticalSpins);
}

// These ids are single bits: a draw of 3 gives 8, and the eight possible draws give 1 to 128.
int Slot10::GetRandomSymbol() { return 1 << Random::Range(0, kRandomSymbolCount); }

std::vector<int> Slot10::GetSymbolCount(int symbol) const {
  return model->spinResult ? ReelsOfSymbol(*model->spinResult, symbol) : std::vector<int>();
}

// ---- Entering

void Slot10::OnSlotMachineEnter() {
  m_wild = IdOfRole(*this, SymbolRole::Wild);
  StepSkipSlotMachine::OnSlotMachineEnter();
  m_RespinMultiplier.clear();
  m_ScatterReelCount = 0;
  m_AppearWild = false;
  // EnterState waits for this before it opens the respin popup, which needs m_wild, so it is set
  // last.
  m_bCompleteEntry = true;
}

Routine Slot10::EnterState() {
  if (model->isRespin()) {
    co_await Until([this] { return m_bCompleteEntry; });
    PlayRespinSFX();
    co_await OpenRespinPopup();
  }
  co_await Inline(StepSkipSlotMachine::EnterState());
}

void Slot10::HandlingReentryFreespins() {
  StepSkipSlotMachine::HandlingReentryFreespins();
  Slot10_totwin = model->totalFreespinWinCoin.Get();
}

void Slot10::HandlingReentryRespin() {
  StepSkipSlotMachine::HandlingReentryRespin();
  Slot10_totwin = model->totalFreespinWinCoin.Get();
  OnWinSpin(Slot10_totwin, 0);
}

// ---- The result

Routine Slot10::ResultState() {
  const SpinResult result = MakeResultCurrent();
  co_await RewindOverSpinReel();
  RemoveSpentStickySymbols();
  co_await Inline(ShowWins(result));
  co_await Inline(CelebrateBigWinOverReplay(WinOf(result)));
  ClearPaylines();
  co_await Inline(PayWin(result));

  if (model->isRespinTrigger()) {
    co_await RespinCoroutine(result);
  } else {
    SetModeForNextSpin();
    ReplayWinsIfAtRest();
  }
  // Has to come after PayWin, which may only now have set isFreeSpin. A respin still in progress
  // puts the rewind off.
  if (model->isFreeSpin.Get() && model->isFreeSpinStart.Get() && !model->isRespin()) {
    co_await RewindFreespinReel();
  }
  m_State = SlotState::EndResultState;
}

Routine Slot10::RewindOverSpinReel() {
  // Skips the first and last reels and awaits each rewind, so the middle reels roll one after
  // another.
  for (int reel = 1; reel < LastReel(); ++reel) {
    co_await m_VerticalSpins[reel]->RewindOverSpinReel();
  }
}

// A respin's total is the server's, which also knows what was won before a re-entry.
WinAmounts Slot10::WinAmountsOf(const SpinResult& result) const {
  WinAmounts amounts = StepSkipSlotMachine::WinAmountsOf(result);
  if (!model->isFreeSpin.Get() && model->isRespin() && keepWinCoinWhileRespin) {
    // With 500 in Slot10_totwin and an instant amount of 200, 700 is shown.
    amounts.shown = Slot10_totwin + amounts.instant;
  }
  return amounts;
}

void Slot10::StopBigwinLoopHitSymbolsAndDrawPaylines() {
  StepSkipSlotMachine::StopBigwinLoopHitSymbolsAndDrawPaylines();
  ResetSymbols(true);
}

// A respin outside free spins is credited at its end, together with the spin that started it.
Routine Slot10::PayWin(SpinResult result) {
  const bool startsFreeSpins = model->isFreeSpinStart.Get();
  // The total of the free spins begins anew with each answer before their first spin, so a win that
  // a respin follows would never be paid with it.
  if (startsFreeSpins && model->isRespinTrigger()) EarnCoin(result.totalWinCoin);

  if (model->isFreeSpin.Get()) {
    // The free-spin routine is held back when a run starts while a respin is in progress.
    if (!startsFreeSpins || !model->isRespin()) co_await FreespinCoroutine(result);
  } else if (startsFreeSpins) {
    model->isFreeSpin.Set(true);
    co_await FreespinCoroutine(result);
  } else if (model->isRespin()) {
    // Earlier winnings of 300 and a result of 200 give 500. Each respin shows this running total,
    // but only the one that ends them credits it.
    const Coins total = Slot10_totwin + result.totalWinCoin;
    OnWinSpin(total, 0);
    if (model->isRespinEnd) EarnCoin(total);
  } else {
    EarnCoin(result.totalWinCoin);
  }
}

// ---- Respins

Routine Slot10::RespinCoroutine(SpinResult spinData) {
  co_await Seconds(kPauseBeforeRespin);
  co_await StepSkipSlotMachine::RespinCoroutine(spinData);
}

Routine Slot10::OpenRespinPopup() {
  // Read first, as both the display below and SetWildReel at the end work from this list. A result
  // without wilds leaves it empty, and then no reel is held.
  m_RespinMultiplier = GetSymbolCount(m_wild);
  ShowWildCount(DISPLAY_MODE::WILD_NORMAL);
  if (!IsFreeSpin()) SoundManager::Instance().PlayBGM(Sound("RespinBGM").audioClip);

  m_RespinFX->Reset();
  m_RespinFX->GetNode().SetActive(true);
  const float length = m_RespinFX->Play("intro")->Length();
  m_RespinFX->AdvanceBy(0);
  // The wild reels light up only after the intro has run its full length.
  co_await Seconds(length);
  m_RespinFX->GetNode().SetActive(false);
  SetWildReel(true);
}

void Slot10::ShowWildCount(DISPLAY_MODE mode) {
  m_TopDisplay->SetDisplayMode(mode, static_cast<int>(m_RespinMultiplier.size()));
}

void Slot10::SetWildReel(bool on) {
  // Clearing first removes highlights left by an earlier respin. With `on` false, that is all the
  // call does.
  SetOffWaitReel(kEveryReel);
  if (!on) return;
  for (const int reel : m_RespinMultiplier) {
    m_WildWaitReels[reel]->SetActive(true);
    m_VerticalSpins[reel]->SetReelStickyOnce();
  }
}

void Slot10::SetOffWaitReel(int reelIndex) {
  for (int reel = 0; reel < m_WildWaitReels.size(); ++reel) {
    // kEveryReel is -1, which matches no real index, so one loop serves both uses.
    if (reelIndex == kEveryReel || reel == reelIndex) m_WildWaitReels[reel]->SetActive(false);
  }
}

// ---- Free spins

Routine Slot10::FreespinCoroutine(SpinResult spinData) {
  if (model->isFreeSpinStart.Get()) m_TopDisplay->SetDisplayMode(DISPLAY_MODE::HIT_SCATTER);
  co_await StepSkipSlotMachine::FreespinCoroutine(spinData);
}

void Slot10::BeginFreeGamePopup() {
  PlaySound("FreespinPopupSFX");
  StopScatterSFX();
  ResetSymbols(true);
}

Routine Slot10::OpenFreeGamePopup() {
  BeginFreeGamePopup();
  co_await ShowRunPopup(RunPopupKind::Start);
}

Routine Slot10::OpenExtraPopup() {
  BeginFreeGamePopup();
  m_TopDisplay->SetFreeSpinInfo(true, model->remainFreeSpins());
  co_await ShowRunPopup(RunPopupKind::Extra);
}

RunPopups Slot10::GetRunPopups() const {
  // Start and extra share a template and an id. What sets them apart is that extra is given 2.5 s
  // before it closes, while start keeps its count and pauses the music.
  return {.start = {.templateName = "Slot10_FreespinsPopup",
                    .id = "Slot10FreespinsPopup",
                    .keepsCount = true,
                    .music = PopupMusic::Pause},
          .extra = {.templateName = "Slot10_FreespinsPopup",
                    .id = "Slot10FreespinsPopup",
                    .closeAfter = kExtraPopupSeconds},
          .result = {.templateName = "Slot10_FreespinsResultPopup",
                     .id = "Slot10FreespinsResultPopup",
                     .sound = "FreespinWinSFX",
                     .noWinSound = ""}};
}

Routine Slot10::RewindFreespinReel() {
  PlaySound("FreespinRewindSFX");
  ResetSymbols(false);
  ClearPaylines();
  for (int reel = 0; reel <= LastReel(); ++reel) {
    // Started without being awaited, so each reel sets off after the previous one's delay and the
    // rewinds can overlap, unlike those in RewindOverSpinReel.
    StartRoutine(m_VerticalSpins[reel]->RewindFreespinReel());
    co_await Seconds(m_VerticalSpins[reel]->GetRewindDelay());
  }
  co_await Seconds(kPauseAfterFreespinRewind);
}

void Slot10::SetFreespins(bool active, int cnt, int totalCnt) {
  // Without a value here, the display keeps the count it had.
  if (const std::optional<int> left = Phase().FreeSpinsLeft(cnt, totalCnt)) {
    m_TopDisplay->SetFreeSpinInfo(true, *left);
  }
  StepSkipSlotMachine::SetFreespins(active, cnt, totalCnt);
}

void Slot10::OnChangeMode(const std::string& mode) {
  StepSkipSlotMachine::OnChangeMode(mode);
  // Other modes leave the background and the count as they are.
  if (mode != normalMode && mode != freespinMode) return;
  m_FreeSpinReelBG->SetActive(mode != normalMode);
  m_TopDisplay->SetFreeSpinInfo(mode != normalMode, model->remainFreeSpins());
}

void Slot10::LoadSymbols() {
  StepSkipSlotMachine::LoadSymbols();
  if (HasSavedSymbols()) LightScatters(*m_ReelController);
}

}  // namespace lumora
