/*
 * Runs a spin from its start to its settled result, with multiplied line wins as the special case.
 * Each spin first clears the boxes and line colours that the last result left, and the result then
 * takes one of three courses: jackpot, multiplied win or plain win. Skipping and the choice of
 * course both ask IsMultiple(), which reads the result held by the model. The free-spin display is
 * told of each reel's spin, of a re-entered run and of a run's end.
 */
#include "games/slot13/slot13.h"

#include "games/slot13/slot13_popups.h"
#include "platform/templates/binder.h"
#include "slot/kit/board/line_pays.h"
#include "slot/kit/popups/show_popup.h"

namespace lumora {

LUMORA_COMPONENT(Slot13);
LUMORA_COMPONENT(Slot1013);

void Slot13::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("instantWinCoinHUD", instantWinCoinHUD);
  m_info.Bind(b);
  b.Field("HitBoxs", HitBoxs);
  b.Handler("OnStartReelAccHandler", &Slot13::OnStartReelAccHandler);
}

void Slot13::OnSlotMachineEnter() {
  m_scatters =
      LandingCue({.symbol = OfRole(*this, SymbolRole::Scatter), .lights = MissesAtMost(1)});
  Watch(m_scatters);
  VeskSlotMachine::OnSlotMachineEnter();
  AddCachedAllSound();
  activeFreespinHudAfterPopup = true;
}

void Slot13::AddCachedAllSound() {
  SoundManager::Instance().AddCachedAudioClip(
      {Sound("ReelStopSFX"), Sound("ScatterSymbolSFX"), Sound("ReelAccEffect")});
}

void Slot13::OnStartReelAccHandler(int /*reelIndex*/) {
  // Stopped first, so that a second anticipation in the same spin restarts the sound instead of
  // laying one over the other.
  StopSound("ReelAccEffect");
  PlaySound("ReelAccEffect");
}

// ---- The spin

Routine Slot13::SpinState() {
  // Red lines stay red until they are painted white again, so without this the next spin would
  // inherit them.
  HideHitbox();
  SetMultiplePaylineColor(PAYLINE_COLOR::WHITE);
  co_await VeskSlotMachine::SpinState();
}

ReelStrips Slot13::OnSpinHandler(int reelIndex, ReelStrips reelStrips) {
  m_info.OnSpin(*this);
  return VeskSlotMachine::OnSpinHandler(reelIndex, std::move(reelStrips));
}

void Slot13::HandlingReentryFreespins() {
  // Only a run that is being continued shows its counter here, before the base handles the
  // re-entry.
  if (prevFreespinsHandleType == ReentryFreespinsType::CONTINUE) m_info.Show(*this, true);
  VeskSlotMachine::HandlingReentryFreespins();
}

void Slot13::OnReelSlowdownEndHandler(int /*reelIndex*/, Reel& /*reel*/) {
  PlaySound("ReelStopSFX");
}

void Slot13::StopSpin(bool forceStop) {
  VeskSlotMachine::StopSpin(forceStop);
  // The flags are cleared after the base call, so a skip that it has recorded is dropped too.
  // Other results keep theirs.
  if (IsMultiple()) {
    m_IsStepSkip = false;
    m_IsResultSkip = false;
  }
}

bool Slot13::IsMultiple() const {
  return model->spinResult && AnyLinePayMultiplied(*model->spinResult);
}

// ---- The result

// A jackpot takes the place of the whole win display. A multiplied win is shown before its big-win
// popup, which any other win opens beside the display.
Routine Slot13::ResultState() {
  const SpinResult result = BeginResult();
  // Tested first: a spin with both a jackpot and a multiplied line takes only this course. The
  // popup runs beside this routine, and AwaitBigWin() holds the result back before it is settled.
  if (result.jackpot > 0) {
    WeighWin(WinOf(result));
    StartBeside(OpenJackpotPopup(result));
    co_await Inline(AwaitBigWin());
  } else if (IsMultiple()) {
    co_await Inline(ShowWinsThenBigWin(result));
  } else {
    co_await Inline(ShowWinsBesideBigWin(result));
  }
  // Cut at 2 s; the start popup brings its own sound, FreegameStep2.
  if (model->isFreeSpinStart.Get()) PlaySound("FreegameStep1", {.endTime = kFreegameStep1Seconds});
  co_await Inline(EndResult(result, CoinsToCredit(result)));
}

Routine Slot13::OpenJackpotPopup(SpinResult result) {
  // The popup tells the spin's whole win, line pays included, not the jackpot alone.
  co_await SlotMachine::OpenJackpotPopup(result.totalWinCoin);
}

// ---- Free spins

RunPopups Slot13::GetRunPopups() const {
  // The art of both forms tells no number of spins.
  return {.start = {.templateName = "Slot13_FreespinsPopup",
                    .id = "Slot13FreespinsPopup",
                    .keepsCount = true,
                    .sound = "FreegameStep2",
                    .music = PopupMusic::StopThenFreeSpinMusic},
          .extra = {.templateName = "Slot13_FreespinsPopup",
                    .id = "Slot13FreespinsPopup",
                    .closeAfter = 3,
                    .keepsCount = true},
          .result = {.templateName = "Slot13_FreespinsResultPopup",
                     .id = "Slot13FreespinsResultPopup",
                     .sound = "TotalPopupSFX",
                     .music = PopupMusic::Stop}};
}

void Slot13::OnRunPopupClosed(RunPopupKind kind) {
  // Closing a start or extra popup leaves the run going, so its display must stay.
  if (kind != RunPopupKind::Result) return;
  m_info.OnRunEnd(*this);
  HideHitbox();
}

}  // namespace lumora
