/*
 * Steers a spin from landing to result. Entering the machine sets up and watches two landing cues;
 * the slowdown of reel 0 then decides which reels may light a gold wild, and ResultState shows the
 * wins, celebrates a big one and settles. UpdateWildGoldWaitingList fills the list that the gold
 * wild cue reads, so it has to be current before the symbols land. ResultState leaves
 * _isMultiplyWin for the win presentation in the same way.
 */
#include "games/slot29/slot29.h"

#include <algorithm>

#include "games/slot29/slot29_displays.h"
#include "games/slot29/slot29_popups.h"
#include "platform/templates/binder.h"
#include "slot/kit/board/visible_symbols.h"
#include "slot/kit/displays/showing.h"

namespace lumora {
namespace {

constexpr int kFirstScatterReel = 1;
constexpr int kLastScatterReel = 3;
// A gold wild on the first two reels is lit whenever the spin pays on a line.
constexpr int kAlwaysLitWildReels = 2;

}  // namespace

LUMORA_COMPONENT(Slot29);

void Slot29::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("BGnormal", BGnormal);
  b.Field("BGfree", BGfree);
  b.Field("Slot29InstantWinCoinHUD", Slot29InstantWinCoinHUD);
}

void Slot29::OnSlotMachineEnter() {
  m_scatters = LandingCue({
      .symbol = OfRole(*this, SymbolRole::Scatter),
      .lights = ChainOver({kFirstScatterReel, kFirstScatterReel + 1, kLastScatterReel}),
      .sounds = {Sound("sfxScatterWaiting")},
      .soundPerSymbol = true,
  });
  m_goldWilds = LandingCue({
      .symbol = IsId(WILDGOLD_SYMBOL_INDEX),
      .lights =
          [this](const LandingTally& t) {
            // The list is empty until the first entry has sized it, and the bound then keeps the
            // reel unlit instead of reading past the end.
            return t.reel < std::ssize(_wildGoldWaitingList) && _wildGoldWaitingList[t.reel];
          },
      .sounds = {Sound("sfxWildGoldWaiting")},
      .soundPerSymbol = true,
  });
  Watch(m_scatters);
  Watch(m_goldWilds);
  VeskSlotMachine::OnSlotMachineEnter();
  // This sets the list's length, one flag per reel; the later resets reuse size() and would stay
  // empty without it.
  _wildGoldWaitingList.assign(model->reelColumn(), false);
  StopBigwinLoopHitSymbolsAndDrawPaylines();
  SoundManager::Instance().AddCachedAudioClip(Sound("sfxWildGoldWaiting"));
}

void Slot29::OnSlotMachineExit() {
  VeskSlotMachine::OnSlotMachineExit();
  StopBigwinLoopHitSymbolsAndDrawPaylines();
}

void Slot29::OnChangeMode(const std::string& mode) {
  VeskSlotMachine::OnChangeMode(mode);
  // A mode that is neither of these two leaves the backgrounds as they are.
  if (mode == normalMode) ShowEither(true, BGnormal, BGfree);
  if (mode == freespinMode) ShowEither(true, BGfree, BGnormal);
}

// ---- The spin

void Slot29::PlaySpinSFX() {
  VeskSlotMachine::PlaySpinSFX();
  if (IsNormalSpin()) PlaySound("sfxReelSpinStart");
}

void Slot29::OnReelSlowdownStartHandler(int reelIndex, Reel& /*reel*/) {
  // One pass at reel 0 settles the flags for all the reels, so the other reels' slowdowns have
  // nothing to do.
  if (reelIndex != 0) return;
  // Cleared even when there is no result or no line hit, or the last spin's flags would light
  // wilds in this one.
  _wildGoldWaitingList.assign(_wildGoldWaitingList.size(), false);
  if (model->spinResult && model->spinResult->hitReelIndexListExceptNotExistLine) {
    UpdateWildGoldWaitingList(*model->spinResult);
  }
}

void Slot29::UpdateWildGoldWaitingList(const SpinResult& result) {
  _wildGoldWaitingList.assign(_wildGoldWaitingList.size(), false);
  const RowsByReel& hits = result.hitReelIndexListExceptNotExistLine;
  if (!hits) return;
  for (int reel = 0; reel < std::ssize(_wildGoldWaitingList); ++reel) {
    // Reels 0 and 1 are set without looking at their symbols; from reel 2 on a gold wild must
    // stand on a hit row. With five reels and a single such wild on reel 3, the flags are true,
    // true, false, true, false.
    if (reel < kAlwaysLitWildReels) {
      _wildGoldWaitingList[reel] = true;
      continue;
    }
    for (const int row : hits.Get(reel)) {
      if (result.SymbolAt({reel, row}) == WILDGOLD_SYMBOL_INDEX) _wildGoldWaitingList[reel] = true;
    }
  }
}

// ---- The result

// The big win waits for the win display and the multipliers. A skip is left to the next result,
// which forgets it.
Routine Slot29::ResultState() {
  const SpinResult result = TakeResult();
  const Coins win = WinOf(result);
  WeighWin(win);
  // Set before the wins are shown, since the presentation and BigWinLoopDelay read it. An original
  // win of 100 raised to 300 gives true; equal amounts give false.
  _isMultiplyWin = result.totalWinCoin != result.totalOriWinCoin;
  co_await Inline(ShowWins(result));
  co_await Inline(CelebrateBigWinOverReplay(win));
  ClearPaylines();
  co_await Inline(SettleResult(result, result.totalEarnCoin));
}

Routine Slot29::ShowScatterSymbols() {
  // The run's last spin has nothing to announce.
  if (model->isFreeSpinEnd.Get()) co_return;
  co_await VeskSlotMachine::ShowScatterSymbols();
}

void Slot29::LoadSymbols() {
  VeskSlotMachine::LoadSymbols();
  if (!HasSavedSymbols()) return;
  ClearPaylines();
  // With five reels this is 3, so the columns 1 to 3 count as middle and 0 and 4 are left out.
  const int lastMiddleReel = m_ReelController->GetCount() - 2;
  for (const auto& [cell, symbol] : VisibleSymbols(*m_ReelController)) {
    const bool onMiddleReel = cell.col >= 1 && cell.col <= lastMiddleReel;
    if (onMiddleReel && symbol && symbol->scatter) {
      symbol->SetState(SymbolState::HIT);
    }
  }
}

// ---- Free spins

// The result shows the run's total, whatever it is handed. Each of them stops the big-win loop
// once it has closed.
RunPopups Slot29::GetRunPopups() const {
  // Start and extra share a template, but only the extra is given a closing time here, because its
  // popup never shows a button.
  return {.start = {.templateName = "Slot29_FreeSpinsPopup",
                    .keepsCount = true,
                    .sound = "sfxPopupFreeSpinStart",
                    .stopsScatterSound = true,
                    .music = PopupMusic::Pause},
          .extra = {.templateName = "Slot29_FreeSpinsPopup",
                    .closeAfter = 4.5f,
                    .keepsCount = true,
                    .sound = "sfxPopupFreeSpinStart",
                    .stopsScatterSound = true,
                    .music = PopupMusic::Pause},
          .result = {.templateName = "Slot29_FreeSpinsResultPopup",
                     .sound = "sfxPopupFreeSpinTotal",
                     .music = PopupMusic::Pause}};
}

void Slot29::OnRunPopupClosed(RunPopupKind /*kind*/) { StopBigwinLoopHitSymbolsAndDrawPaylines(); }

}  // namespace lumora
