/*
 * Steers the game from entering to payout around two gates: one holds back spins that would ask
 * the server while the intro plays, the other keeps the reels from stopping during a wild chance.
 * SpinHandler reads wildMoveStartInfo to choose between a wild chance and flying wilds, and notes
 * the outcome in isMoveWild. ResultState uses that note to let the wilds land before it shows
 * lines and pays. FreespinCoroutine opens, closes or extends a run of free spins, and a mode
 * change swaps the music.
 */
#include "games/slot102/slot102.h"

#include <algorithm>

#include "framework/sound/sound_manager.h"
#include "games/slot102/slot102_displays.h"
#include "platform/animation/skeleton.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "slot/engine/reels/reel.h"
#include "slot/engine/symbols/symbol.h"
#include "slot/engine/symbols/symbol_manager.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr char kIntroAnimation[] = "Slot_Intro";
constexpr float kIntroCut = 1.6f;  // The reels are ready this long before the intro ends.
constexpr float kIntroMoveY = -0.15f;
constexpr float kIntroMoveSeconds = 1.2f;
constexpr float kIntroSettle = 1.5f;
constexpr float kMusicFade = 1;
constexpr float kAlarmLength = 2;
constexpr float kLastReelHold = 2.5f;  // Of the last reel in free spins.
constexpr int kLastReel = Slot102::kReels - 1;
constexpr int kFourthReel = kLastReel - 1;
constexpr float kMulStepPause = 1.2f;  // Between the two steps of a multiplied win.

}  // namespace

LUMORA_COMPONENT(Slot102);

void Slot102::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("normalBG", normalBG);
  b.Field("freeBG", freeBG);
  b.Field("wildMoveFrame", wildMoveFrame);
  b.Field("particleFrame", particleFrame);
  b.Field("normalWildFrame", normalWildFrame);
  b.Field("slotIntorAni", slotIntorAni);
  b.Field("slotBG", slotBG);
  b.Field("mainCamera", mainCamera);
  b.Field("dimReel", dimReel);
  b.Field("freeAceel", freeAceel);
  b.Field("aniCurve", aniCurve);
  b.Field("winCoinHud", winCoinHud);
  b.Handler("OnStartReelAccHandler", &Slot102::OnReelAccStart);
}

// ---- Entering, the intro and leaving

void Slot102::OnSlotMachineEnter() {
  m_stopGate.Open();
  wildMoveObject.clear();
  wildMoveStartInfo.clear();
  normalWildList.clear();
  SetBackgrounds(false);
  longWildIndex.fill(0);
  isHitWinIndexArray.fill(false);
  initSymbolPosition();
  initParticleBG();
  initNormalWildList();
  SetDimReel(-1);
  m_intro.HoldWhile(*this, slotIntroAniPlay());
  VeskSlotMachine::OnSlotMachineEnter();
  if (freeAceel) freeAceel->SetActive(false);
}

// The intro plays; the reels are free once it is nearly over and the stage has settled.
Routine Slot102::slotIntroAniPlay() {
  const Ref<Node> intro = slotIntorAni;
  const Ref<Skeleton> skeleton = intro ? intro->GetInChildren<Skeleton>() : Ref<Skeleton>();
  if (skeleton) {
    const float length = skeleton->Play(kIntroAnimation)->Length();
    // A 5 s intro is waited on for 3.4 s; the camera and background then move for 1.2 s within the
    // 1.5 s settle, and the node goes at 4.9 s. An intro shorter than 1.6 s gives a wait of 0
    // instead of a negative one.
    co_await Seconds(std::max(length - kIntroCut, 0.0f));
  }
  if (mainCamera) MoveYTo(mainCamera, kIntroMoveY, kIntroMoveSeconds).Ease(aniCurve);
  if (slotBG) MoveYTo(slotBG, 0, kIntroMoveSeconds).Ease(aniCurve);
  co_await Seconds(kIntroSettle);
  if (intro) intro->Destroy();
}

void Slot102::HandlingReentryFreespins() {
  // Only a run that is still going is restored. Its wilds come from the enter answer, so the next
  // spin finds wildMoveStartInfo filled and flies them instead of starting a wild chance.
  if (prevFreespinsHandleType != ReentryFreespinsType::CONTINUE) return;
  SetMode(freespinMode, /*force=*/true);
  wildMoveStartInfo = WildsOn(model->enterExtras);
  SetBackgrounds(true);
  ShowFreeSpinCounts();
  OnWinSpin(model->totalFreespinWinCoin.Get(), winDurationTime);
}

void Slot102::OnSlotMachineExit() {
  removeWildMoveFrame();
  wildMoveObject.clear();
  wildMoveStartInfo.clear();
  for (const Ref<Symbol>& wild : normalWildList) {
    if (wild) SymbolManager::Instance().Return(wild);  // The wild chance's, back to the pool.
  }
  normalWildList.clear();
  VeskSlotMachine::OnSlotMachineExit();
}

void Slot102::SetBackgrounds(bool freeSpins) {
  if (normalBG) normalBG->SetActive(!freeSpins);
  if (freeBG) freeBG->SetActive(freeSpins);
}

// ---- The spin and its gates

void Slot102::Spin() {
  if (m_intro.HoldsPlainSpin()) return;
  VeskSlotMachine::Spin();
}

// The full form: a spin that asks the server waits for the intro; an answer given is spun at once.
void Slot102::Spin(SpinOptions options) {
  if (m_intro.Holds(options)) return;
  if (m_State == SlotState::EnterState || m_ReelController->IsSpin()) {
    VeskSlotMachine::Spin(std::move(options));
    return;
  }
  StartRoutine(changeWildSymbol(true));
  VeskSlotMachine::Spin(std::move(options));
}

// While the wild chance runs, a tap stops nothing.
void Slot102::StopSpin(bool forceStop) { StopSpin(ReelStop{.forceStop = forceStop}); }

void Slot102::StopSpin(ReelStop stop) {
  if (!m_stopGate.Admits()) return;
  m_IsStepSkip = stop.forceStop;
  VeskSlotMachine::StopSpin(stop);
  if (_isMulCount) MulWinCountSkip();
}

void Slot102::SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) {
  VeskSlotMachine::SpinHandler(jsonData, std::move(onCompleteCallback));
  // Reset on each answer, even one without a result, so ResultState does not wait for wilds that
  // this spin did not move.
  isMoveWild = false;
  if (!model->spinResult) return;
  if (wildMoveStartInfo.empty()) {
    normalWildAdd();
  } else {
    isMoveWild = true;
    StartRoutine(setMoveWild());
  }
}

// The engine's spin state, whose stop on the result waits for the stop gate.
Routine Slot102::SpinState() {
  PlaySpinSFX();
  ClearWinDisplay();
  ResetShownWin();
  ResetSymbols(/*hideHighlightSymbols=*/!ContainsStickySymbols());
  co_await StopReelsOnResult([this] { return AwaitStopGate(); });
}

Routine Slot102::AwaitStopGate() { co_await m_stopGate.UntilOpen(); }

// ---- The reels

void Slot102::OnReelSlowdownEndHandler(int reelIndex, Reel& reel) {
  if (const SoundList& stops = Sounds("slotReelStopSFX"); stops.size() > 0) {
    PlaySFX(SoundAt(stops, reelIndex));
  }
  // In free spins the stop of reel index 3 gives the last reel 2.5 s more and leaves it alone
  // uncovered. The last reel's own stop lifts the covers and sets the extra time back to 0.
  if (GetMode() == freespinMode && reelIndex == kFourthReel) {
    m_ReelController->SetAdditionalDurationTimeOnce(kLastReel, kLastReelHold);
    if (freeAceel) freeAceel->SetActive(true);
    SetDimReel(kLastReel);
    StopSound("ReelAcc");
    PlaySound("ReelAcc");
  } else if (reelIndex == kLastReel) {
    SetDimReel(-1);
    m_ReelController->SetAdditionalDurationTimeOnce(kLastReel, 0);
  }
  // True for a reel filled by the tall wild: its pieces 4096, 8192, 16384 and 32768 all lie above
  // 2048, while a single 1024 or 256 among the active rows makes it false.
  bool whole = true;
  for (int row = 0; row < reel.activeSymbolCount(); ++row) {
    whole = whole && reel.GetSymbol(row).ID() > kPieceAbove;
  }
  if (whole) PlaySound("BigSymbolSFX");
}

void Slot102::OnStartReelAccHandler() {
  StopSound("ReelAcc");
  PlaySound("ReelAcc");
  SetDimReel(kFourthReel);
}

void Slot102::OnReelAccStart(int /*reelIndex*/) { OnStartReelAccHandler(); }

// Below 1 every cover goes; otherwise every reel but `index` is covered.
void Slot102::SetDimReel(int index) {
  // Index 0 counts as a reset too, so the first reel cannot be singled out. A reset also ends the
  // acceleration effect and its sound; SetDimReel(4) covers reels 0 to 3 and leaves both running.
  if (index < 1) {
    for (const Ref<Node>& cover : dimReel) {
      if (cover) cover->SetActive(false);
    }
    if (freeAceel) freeAceel->SetActive(false);
    StopSound("ReelAcc");
    return;
  }
  for (int i = 0; i < std::ssize(dimReel); ++i) {
    if (dimReel[i]) dimReel[i]->SetActive(i != index);
  }
}

// ---- The result

Routine Slot102::ResultState() {
  const SpinResult result = MakeResultCurrent();
  _isMulCount = false;
  bigWinCoroutine.reset();
  searchHitWinIndex();
  co_await changeWildSymbol(false);
  if (isMoveWild) co_await endMoveWild();
  RemoveSpentStickySymbols();
  ResetSymbolsForResult();

  const Coins win = WinOf(result);
  _isBigwin = IsBigWin(win);
  m_IsResultSkip = false;
  // A multiplied win is shown strictly in turn: lines, multipliers, bucks, and only then the big
  // win popup. Without a multiplied part, the popup and the lines run side by side.
  if (getMulWinCoin() != 0) {
    co_await Inline(HitSymbolsAndDrawPaylinesCoroutine(result));
    if (m_bUseWinSkip) co_await Seconds(kMulStepPause);
    co_await Inline(MultiplySymbolsCoroutine(result));
    co_await Inline(BucksCoroutine(result));
    if (IsBigWin(win)) {
      StartLoopHitSymbolsAndDrawPaylines();
      co_await OpenBigwinPopup(win);
    }
  } else {
    if (_isBigwin) bigWinCoroutine = StartRoutine(OpenBigwinPopup(win));
    co_await Inline(HitSymbolsAndDrawPaylinesCoroutine(result));
  }
  ClearPaylines();
  // The popup can outlast the first pass over the lines, so they loop until it closes, and payment
  // waits for that. After a multiplied win bigWinCoroutine is still empty from the reset above,
  // and this step is passed over.
  if (bigWinCoroutine && bigWinCoroutine->IsRunning()) {
    StartLoopHitSymbolsAndDrawPaylines();
    co_await Until([this] { return !bigWinCoroutine->IsRunning(); });
  }
  if (m_IsResultSkip) OnResultSkip();

  co_await Inline(PayResult(result, result.totalEarnCoin));
  co_await Inline(FinishResult(result));
  wildMulObjectReset();
}

// The engine's step of a run, with the game's alarm, popups and moving wilds.
Routine Slot102::FreespinCoroutine(SpinResult /*spinData*/) {
  // At most one of the three cases runs, tested in the order start, end, extra spins. The board is
  // saved before the start popup and loaded at the end under the same flag, so the two must stay
  // paired.
  if (model->isFreeSpinStart.Get()) {
    if (saveBeforeFreespinSymbols) SaveSymbols();
    PlaySound("FreegameAlarm", {.endTime = kAlarmLength});
    co_await Inline(ShowScatterSymbols());
    if (activeFreespinHudAfterPopup) {
      co_await Inline(OpenFreeGamePopup());
      ShowFreeSpinCounts();
      SetMode(freespinMode);
    } else {
      ShowFreeSpinCounts();
      co_await Inline(OpenFreeGamePopup());
    }
    co_await Seconds(freeSpinStartDelay);
  } else if (model->isFreeSpinEnd.Get()) {
    co_await Inline(OpenFreespinsResultPopup());
    CloseFreeSpinRun();
    if (saveBeforeFreespinSymbols) {
      // The lines and flying wilds belong to the last free spin's board, so they go before
      // LoadSymbols; otherwise they would lie over the restored one.
      StopLoopHitSymbolsAndDrawPaylines();
      ClearPaylines();
      removeWildMoveFrame();
      LoadSymbols();
      StartRoutine(ShowScatterSymbolsMute());
      HideHighlightPanel();
    }
    co_await Seconds(freeSpinEndDelay);
  } else if (model->isExtraFreeSpinStart.Get()) {
    ResetSymbols(true);
    if (extraSymbolType == ResultExtraSymbolAnimationType::SCATTER) {
      StopLoopHitSymbolsAndDrawPaylines();
      co_await Inline(ShowScatterSymbols());
      co_await Inline(OpenExtraPopup());
      ShowFreeSpinCounts();
    } else {
      co_await Inline(ShowExtraSymbols());
      co_await Inline(OpenExtraPopup());
    }
  }
}

// ---- Music and the win sound

void Slot102::OnChangeMode(const std::string& mode) { StartRoutine(fadeOutBGM(mode)); }

// The mode is taken by value because the routine sleeps for 1 s after OnChangeMode has returned,
// when a reference to its argument might no longer hold. The old music fades out in that second,
// before the new one fades in.
Routine Slot102::fadeOutBGM(std::string mode) {
  SoundManager::Instance().StopBGM(/*fade=*/true, kMusicFade);
  co_await Seconds(kMusicFade);
  if (mode == normalMode) {
    PlayNormalBGM();
  } else if (mode == freespinMode) {
    PlayFreespinBGM();
  }
}

void Slot102::PlayNormalBGM() {
  SoundManager::Instance().PlayBGM(normalBGM, {.fadeIn = true, .fadeInTime = kMusicFade});
}

void Slot102::PlayFreespinBGM() {
  SoundManager::Instance().PlayBGM(freespinBGM, {.fadeIn = true, .fadeInTime = kMusicFade});
}

void Slot102::PlayWinSFX() {
  if (GetMode() == freespinMode) {
    PlaySound("FreeSpinWinCountSFX", {.repeat = kEndlessRepeat});
  } else {
    VeskSlotMachine::PlayWinSFX();
  }
}

// Start and stop each ask for the mode at their own moment, so a win sound has to be stopped
// before the mode changes, or the stop would go to the other mode's sound.
void Slot102::StopWinSFX() {
  if (GetMode() == freespinMode) {
    StopSound("FreeSpinWinCountSFX");
  } else {
    VeskSlotMachine::StopWinSFX();
  }
}

}  // namespace lumora
