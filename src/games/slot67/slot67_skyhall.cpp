/*
 * Plays a prize game on two reels, and holds the machine routine that takes a list of wheel hits
 * through it. The two sides meet in Status: the routine loads a stop, starts a reel and polls
 * Status frame by frame, while the reel controller's end event turns a spinning state into its end
 * state. A plain hit runs READY, SPIN_REEL, SPIN_END; one with a multiplier goes on through
 * SPIN_SUBREEL and SPIN_SUBEND before SetReady opens the next. InitReel must come first, as it
 * subscribes to the events that move Status out of a spin.
 */
#include "games/slot67/slot67_skyhall.h"

#include <algorithm>

#include "framework/sound/sound_manager.h"
#include "games/slot67/slot67.h"
#include "games/slot67/slot67_displays.h"
#include "games/slot67/slot67_popups.h"
#include "platform/animation/particle_emitter.h"
#include "platform/animation/skeleton.h"
#include "platform/scene/clock.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "slot/engine/machine/slot_machine.h"
#include "slot/engine/model/base_slot_model.h"
#include "slot/engine/reels/reel.h"
#include "slot/engine/symbols/symbol.h"
#include "slot/kit/popups/show_popup.h"

namespace lumora {
namespace {

constexpr float kPopupSeconds = 30;

}  // namespace

LUMORA_COMPONENT(Slot67_SKHVerticalSpin);
LUMORA_COMPONENT(Slot67_Skyhall);

// ---- The reel spin

void Slot67_SKHVerticalSpin::Bind(Binder& b) {
  VerticalSpin::Bind(b);
  b.Field("m_ReduceDuration", m_ReduceDuration);
  b.Field("m_EndSpeed", m_EndSpeed);
  b.Field("m_ReduceCurve", m_ReduceCurve);
}

// The curve is read as a difference from its value at 0, and that share of the gap between spin
// and end speed is added to the engine's speed. With the defaults, 0.5 seconds gives a share of
// 0.5, so half of (m_SpinSpeed - 15) is added. A duration of zero or less counts as finished,
// which also avoids the division.
float Slot67_SKHVerticalSpin::FullSpinSpeed(float elapsed) const {
  const float share =
      m_ReduceDuration > 0 ? std::clamp(elapsed / m_ReduceDuration, 0.0f, 1.0f) : 1.0f;
  const float rise = m_ReduceCurve.Evaluate(share) - m_ReduceCurve.Evaluate(0);
  return CalcSpinSpeed(m_GlobalDir) + rise * (m_SpinSpeed - m_EndSpeed);
}

Routine Slot67_SKHVerticalSpin::Land(Landing landing) {
  return ApproachAndOvershoot(landing, Ease::Linear, kOvershootStretch);
}

// ---- The prize game

void Slot67_Skyhall::Bind(Binder& b) {
  SlotUIModule::Bind(b);
  b.Field("reelController", reelController);
  b.Field("BG", BG);
  b.Field("reel_0", reel_0);
  b.Field("reel_1", reel_1);
  b.Field("reel_0_WinFX", reel_0_WinFX);
  b.Field("reel_1_WinFX", reel_1_WinFX);
  b.Field("reel_0_SpinFX", reel_0_SpinFX);
  b.Field("reel_1_SpinFX", reel_1_SpinFX);
  b.Field("reel_1_LockFX", reel_1_LockFX);
}

void Slot67_Skyhall::OnInitSlotUI(SlotUI& slotUI) {
  SlotUIModule::OnInitSlotUI(slotUI);
  InitReel();
}

void Slot67_Skyhall::InitReel() {
  GetNode().SetActive(true);
  if (!slot || !reelController || !reel_0 || !reel_1) return;
  m_ReelStripsHelper.Init(slot->model->reelStripList(), slot->model->mysterySymbolsList(), kMode);
  for (const auto& [reel, index] : {std::pair{reel_0, 0}, std::pair{reel_1, 1}}) {
    ReelStrips strips = m_ReelStripsHelper.CreateReelStrips(index);
    // The strip starts at a random offset; the lower bound of 1 keeps the range from being empty
    // when the strip has no symbols.
    strips.Jump(Random::Range(0, std::max(strips.length(), 1)));
    reel->SetReelStrips(strips);
  }
  reelController->Init();
  for (const Ref<Reel>& reel : reelController->Reels()) {
    if (reel->spin()) reel->spin()->SetActiveRow(0, true);
  }
  // The reels' own events: a landing sounds, and a reel at rest ends its part of the spin.
  reelController->onSlowdownEnd.Subscribe(this, [this](int, Reel&) { OnSlowdownEnd(); });
  reelController->onEnd.Subscribe(this, [this](int reelIndex, Reel&) { OnEnd(reelIndex); });
  GetNode().SetActive(false);
}

void Slot67_Skyhall::StartMinigame() {
  GetNode().SetActive(true);
  Status = STATUS::READY;
}

// Rebuilds the reel's strips around the one symbol it has to land on. Symbol 0 stands for no such
// stop, and the reel then keeps the strips it already has.
void Slot67_Skyhall::LoadStop(const Ref<Reel>& reel, int reelIndex, int symbol) {
  if (!reel || symbol == 0) return;
  ReelStrips strips = m_ReelStripsHelper.CreateReelStrips(reelIndex, SharedList<int>{symbol});
  strips.Jump(Random::Range(0, std::max(strips.length(), 1)));
  reel->SetReelStrips(strips);
}

void Slot67_Skyhall::SetReelStrip(int stopIndx) {
  LoadStop(reel_0, 0, Slot67::WheelSymbolAt(stopIndx));
}

void Slot67_Skyhall::SetSubReelStrip(int stopIndx) {
  // Positions count from 1, so position 1 reads entry 0. Zero or a position past the end gives
  // symbol 0, which LoadStop ignores.
  const int symbol = stopIndx >= 1 && stopIndx <= std::ssize(Slot67::SKHSubReelStrip)
                         ? Slot67::SKHSubReelStrip[stopIndx - 1]
                         : 0;
  LoadStop(reel_1, 1, symbol);
}

void Slot67_Skyhall::StartSpin() {
  if (Status != STATUS::READY) return;
  // Status changes before the routine starts, because SpinReel loops only while Status equals the
  // spinning state it was given. The check above also turns a second call during a spin into a
  // no-op.
  Status = STATUS::SPIN_REEL;
  StartRoutine(SpinReel(reel_0, reel_0_SpinFX, 0, STATUS::SPIN_REEL));
}

void Slot67_Skyhall::StartSubSpin() {
  // The multiplier reel can start only from a main reel at rest, so a call in any other state is
  // dropped.
  if (Status != STATUS::SPIN_END) return;
  Status = STATUS::SPIN_SUBREEL;
  StartRoutine(SpinReel(reel_1, reel_1_SpinFX, 1, STATUS::SPIN_SUBREEL));
}

void Slot67_Skyhall::SpinEnd() {
  // An end event counts only in its own spinning state; a repeated or late one leaves Status
  // alone.
  if (Status == STATUS::SPIN_REEL) Status = STATUS::SPIN_END;
}

void Slot67_Skyhall::SpinSubEnd() {
  if (Status == STATUS::SPIN_SUBREEL) Status = STATUS::SPIN_SUBEND;
}

void Slot67_Skyhall::OnEnd(int reelIndex) {
  if (reelIndex == 0) SpinEnd();
  if (reelIndex == 1) SpinSubEnd();
}

// The reel is asked to stop once, on the first frame after its stop delay.
Routine Slot67_Skyhall::SpinReel(Ref<Reel> reel, Ref<Node> effect, int reelIndex, STATUS spinning) {
  if (!reel) co_return;
  float t = 0;
  bool asked = false;
  reel->StartSpin();
  if (effect) effect->SetActive(true);
  // The loop is ended by OnEnd changing Status, not by the stop request, so the effect stays on
  // until the reel has come to rest.
  while (Status == spinning) {
    t += Clock::Delta();
    if (!asked && t > reelController->GetReelStopDelay(reelIndex)) {
      asked = true;
      reel->StopSpin(false, 0);
    }
    co_await NextFrame();
  }
  if (effect) effect->SetActive(false);
}

// A win animation plays once and then falls back to the idle loop. The main frame is always put in
// one of the two; the multiplier's frame is set to idle only if it is active, so a frame hidden by
// SubReelLock stays hidden.
void Slot67_Skyhall::HitWinBox(bool bMain, bool bSub) {
  if (reel_0_WinFX) {
    reel_0_WinFX->Reset();
    if (bMain) {
      reel_0_WinFX->Play("win");
      reel_0_WinFX->QueueLoop("Default");
    } else {
      reel_0_WinFX->Loop("Default");
    }
  }
  if (!reel_1_WinFX) return;
  if (bSub) {
    reel_1_WinFX->GetNode().SetActive(true);
    reel_1_WinFX->Reset();
    reel_1_WinFX->Play("win");
    reel_1_WinFX->QueueLoop("Default");
  } else if (reel_1_WinFX->GetNode().IsActiveSelf()) {
    reel_1_WinFX->Reset();
    reel_1_WinFX->Loop("Default");
  }
}

void Slot67_Skyhall::SubReelLock(bool bLock) {
  if (bLock) {
    if (reel_1_LockFX) {
      reel_1_LockFX->Reset();
      reel_1_LockFX->Loop("Close");
    }
    if (reel_1_WinFX) reel_1_WinFX->GetNode().SetActive(false);
  } else {
    if (reel_1_LockFX) reel_1_LockFX->Play("Open");
    if (reel_1_WinFX) {
      reel_1_WinFX->GetNode().SetActive(true);
      reel_1_WinFX->Reset();
      reel_1_WinFX->Loop("Default");
    }
  }
}

// The shown cell is the first above the hidden symbols at the bottom.
void Slot67_Skyhall::MarkShown(Reel& reel) {
  for (int i = 0; i < reel.SymbolListCount(); ++i) {
    // With one extra symbol at the bottom, index 1 is marked HIT and all the others NO_HIT.
    const bool shown = i == reel.extraSymbolCount();
    reel.GetSymbolIncludeExtraSymbols(i).SetState(shown ? SymbolState::HIT : SymbolState::NO_HIT,
                                                  0);
  }
}

void Slot67_Skyhall::HitSymbol(bool bMain, bool bSub) {
  if (bMain && reel_0) MarkShown(*reel_0);
  if (bSub && reel_1) MarkShown(*reel_1);
}

void Slot67_Skyhall::ResetSymbol(bool bMain, bool bSub) {
  if (bMain && reel_0) reel_0->SetAllSymbolsState(SymbolState::NORMAL, true, 0);
  if (bSub && reel_1) reel_1->SetAllSymbolsState(SymbolState::NORMAL, true, 0);
}

void Slot67_Skyhall::OnSlowdownEnd() {
  if (slot) SoundManager::Instance().PlayFX(slot->stopSFX);
}

// ---- The machine's side: the wheel hits, one after another

Routine Slot67::SkyhallCoroutine(std::vector<Slot67_SKHReelHitInfo> wheelData,
                                 SpinResult spinData) {
  PlayScatterHitSFX();
  co_await Seconds(symbolAnimationTime);
  ResetSymbols(true);
  if (!Skyhall) co_return;
  Skyhall->StartMinigame();
  // READY advances the index before reading, so the first hit is entry 0.
  int index = -1;
  // A running total for the jackpot popup: each hit adds its pay just before it is shown, so a
  // later jackpot includes the hits before it.
  Coins win = CoinsLessPlus(model->totalFreespinWinCoin.Get(), spinData.totalEarnCoin,
                            spinData.totalWinCoinExceptNotExistLine);
  Slot67_SKHReelHitInfo hit;
  while (true) {
    const Slot67_Skyhall::STATUS status = Skyhall->Status;
    if (status == Slot67_Skyhall::STATUS::READY) {
      ++index;
      if (index >= std::ssize(wheelData)) break;
      hit = wheelData[index];
      // A stop that the prize reel lacks is not shown; its coins still count.
      if (WheelSymbolAt(hit.number) == 0) {
        win += hit.wheelHitInfo.pay;
        // Status is still READY here, so the next pass takes the following hit without waiting a
        // frame.
        continue;
      }
      // Locking comes first because it hides the multiplier's frame, which HitWinBox then leaves
      // untouched.
      Skyhall->SubReelLock(true);
      Skyhall->HitWinBox(false, false);
      Skyhall->ResetSymbol(true, true);
      co_await WheelStartPopup();
      Skyhall->SetReelStrip(hit.number);
      Skyhall->StartSpin();
      PlaySound("WheelSpinBGM");
      co_await NextFrame();
      continue;
    }
    if (status != Slot67_Skyhall::STATUS::SPIN_END &&
        status != Slot67_Skyhall::STATUS::SPIN_SUBEND) {
      co_await NextFrame();
      continue;
    }
    const bool mainStopped = status == Slot67_Skyhall::STATUS::SPIN_END;
    Skyhall->HitWinBox(mainStopped, !mainStopped);
    PlaySound("WheelWinSFX");
    co_await Seconds(winDurationTime);

    // The hit is kept across passes, so after the multiplier reel stops this is still the main
    // reel's symbol.
    const int symbol = WheelSymbolAt(hit.number);
    const JACKPOT_TYPE jackpot = JackpotOfWheelSymbol(symbol);
    // With a multiplier of 3, the main reel's stop leads here and on to the second reel without
    // adding the pay. When that reel stops, mainStopped is false, the branch is skipped and the
    // pay is added once.
    if (hit.wheelHitInfo.multiply > 1 && mainStopped) {
      const bool bonus = symbol == SKHSYM_BONUS_WHEEL_MAJOR || symbol == SKHSYM_BONUS_WHEEL_MINOR ||
                         symbol == SKHSYM_BONUS_WHEEL_MINI;
      if (bonus && JackpotHUD) JackpotHUD->PlayWinAni(static_cast<int>(jackpot));
      Skyhall->SubReelLock(false);
      PlaySound("WheelSubReelUnlockSFX");
      co_await Seconds(symbolAnimationTime);
      Skyhall->SetSubReelStrip(SubReelPositionOf(hit.wheelHitInfo.multiply));
      Skyhall->StartSubSpin();
      continue;
    }
    win += hit.wheelHitInfo.pay;
    if (jackpot != JACKPOT_TYPE::NONE) {
      StopSound("WheelSpinBGM");
      Skyhall->HitSymbol(true, status == Slot67_Skyhall::STATUS::SPIN_SUBEND);
      co_await JackpotCoroutine(static_cast<int>(jackpot), hit.wheelHitInfo.pay, win);
      // Set only after the jackpot sequence has finished, since READY lets the next hit begin.
      Skyhall->SetReady();
    } else {
      Skyhall->HitSymbol(true, false);
      PlaySound("WheelWinSFX");
      co_await Seconds(symbolAnimationTime);
      StopSound("WheelSpinBGM");
      Skyhall->SetReady();
    }
  }
  Skyhall->GetNode().SetActive(false);
}

Routine Slot67::OpenJackpotPopup(int jackpotIndex, Coins jackpot) {
  PlaySound("JackpotPopupSFX");
  co_await ShowPopup<Slot67_Jackpot>(SLOT_JACKPOT_POPUP_ID, jackpotIndex, jackpot, kPopupSeconds);
}

Routine Slot67::WheelStartPopup() {
  PlaySound("WheelStartPopupSFX");
  // SkyhallCoroutine awaits this before loading the stop, so the main reel does not move until the
  // popup is done.
  co_await ShowPopup<Slot67_WheelStart>(SLOT_WHEELREADY_POPUP_ID, kPopupSeconds);
}

}  // namespace lumora
