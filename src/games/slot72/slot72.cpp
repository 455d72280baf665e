#include "games/slot72/slot72.h"

#include <algorithm>
#include <span>

#include "framework/sound/sound_manager.h"
#include "games/slot72/slot72_displays.h"
#include "platform/animation/animator.h"
#include "platform/animation/skeleton.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/scene/clock.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "slot/kit/board/visible_symbols.h"
#include "slot/kit/effects/animator_once.h"

namespace lumora {
namespace {

constexpr float kEntrySettles = 0.3f;  // Before the intro, after the machine has been entered.
constexpr float kAccLoopAfter = 2;

// Scatters that the earlier reels must hold for a reel's scatters to be anticipated. A forced stop
// marks them all.
constexpr int kScattersNeeded[] = {0, 0, 0, 1, 2};
constexpr int kScattersNeededInFreeGames[] = {0, 0, 0, 0, 1};
constexpr int kFirstAccReel = 1;
constexpr int kLastAccReel = 3;
constexpr int kScattersForAcc = 2;

}  // namespace

LUMORA_COMPONENT(Slot72);

void Slot72::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("SlotCamera", SlotCamera);
  b.Field("IntroSkel", IntroSkel);
  b.Field("FreespinHUD", FreespinHUD);
  b.Field("SlotTitle", SlotTitle);
  b.Field("FreespinBG", FreespinBG);
  b.Field("FreespinTop", FreespinTop);
  b.Field("ReelAcc", ReelAcc);
  b.Field("ReelAccSkel", ReelAccSkel);
}

// ---- Entering and leaving

void Slot72::OnSlotMachineEnter() {
  const std::function<bool(int)> isScatter = OfRole(*this, SymbolRole::Scatter);
  m_scatters = LandingCue({
      .symbol = isScatter,
      .lights =
          [this](const LandingTally& t) {
            if (m_ReelController->IsForceStop()) return true;
            const std::span<const int> needed =
                Phase().IsFreeSpin() ? std::span<const int>(kScattersNeededInFreeGames)
                                     : std::span<const int>(kScattersNeeded);
            return t.reel >= 0 && t.reel < std::ssize(needed) &&
                   t.symbols - t.here >= needed[t.reel];
          },
      .countsUnlit = true,
      .sounds = Sounds("ScatterWaitSFX"),
  });
  m_wilds = LandingCue({.symbol = OfRole(*this, SymbolRole::Wild),
                        .state = std::nullopt,
                        .sounds = Sounds("WildWaitSFX")});
  Watch(m_scatters);  // Both are silent on a forced stop.
  Watch(m_wilds);

  VeskSlotMachine::OnSlotMachineEnter();
  if (!SlotCamera) SlotCamera = Camera::Main();
  if (SlotCamera) {
    m_oriOrthographicSize = SlotCamera->orthographicSize;
    m_oriCameraPos = SlotCamera->GetNode().LocalPosition();
  }
  if (FreespinTop) m_oriFreeTopPos = FreespinTop->LocalPosition();
  m_bCompleteEntry = true;
}

void Slot72::OnSlotMachineExit() {
  VeskSlotMachine::OnSlotMachineExit();
  // The camera is the scene's: it is left as it was found.
  if (SlotCamera && m_bCompleteEntry) {
    KillTweens(SlotCamera);
    KillTweens(Ref<Node>(SlotCamera->GetNode()));
    SlotCamera->orthographicSize = m_oriOrthographicSize;
    SlotCamera->GetNode().SetLocalPosition(m_oriCameraPos);
  }
}

// The intro plays on a fresh entry, once the machine has settled.
Routine Slot72::EnterState() {
  const double start = Clock::Time();
  while (!m_bCompleteEntry || Clock::Time() - start <= kEntrySettles) co_await NextFrame();
  if (!model->isFreeSpin.Get()) {
    if (IntroSkel) {
      IntroSkel->GetNode().SetActive(true);
      IntroSkel->Play("Intro_pop");
    }
    co_await Inline(PlayCurrentStateOnce(GetNode().Get<Animator>()));
    if (IntroSkel) IntroSkel->GetNode().SetActive(false);
  }
  co_await Inline(VeskSlotMachine::EnterState());
}

void Slot72::PlayIntroSFX() {
  if (model->isFreeSpin.Get()) return;
  VeskSlotMachine::PlayIntroSFX();
  SoundManager::Instance().PauseBGM();
}

// ---- The music plays while the reels spin

bool Slot72::IsOutsideFreeGames() const {
  return model->isFreeSpin.Get() == model->isFreeSpinEnd.Get();
}

void Slot72::Spin(SpinOptions options) {
  if (m_State == SlotState::EnterState) {
    options.onCompleteCallback(false);  // Refused: whoever waits on it hears so.
    return;
  }
  if (IsOutsideFreeGames()) {
    SoundManager& music = SoundManager::Instance();
    if (music.HasBGM()) {
      music.ResumeBGM();
    } else {
      PlayNormalBGM();
    }
  }
  VeskSlotMachine::Spin(std::move(options));
}

Routine Slot72::EndResultState() {
  if (IsOutsideFreeGames() && !model->activateAutoSpin.Get()) SoundManager::Instance().PauseBGM();
  co_await Inline(VeskSlotMachine::EndResultState());
}

// Only a spin that clears the win box sounds.
void Slot72::PlaySpinSFX() {
  const RunPhase phase = Phase();
  if (!phase.IsFreeSpin() && !(keepWinCoinWhileRespin && phase.IsRespin())) {
    VeskSlotMachine::PlaySpinSFX();
  }
}

void Slot72::PlayScatterHitSFX() {
  VeskSlotMachine::PlayScatterHitSFX();
  PlaySound("ScatterWinSFX");
}

// ---- The reels as they stop

int Slot72::GetResultSymbolCount(int reelIndex, int symbolID) const {
  return CountInResult(model->spinResult, *m_ReelController, reelIndex, symbolID);
}

// Two scatters slow the next reel down under the acceleration effect. The landing cues light the
// scatters and sound the wilds after this.
void Slot72::OnReelSlowdownEndHandler(int reelIndex, Reel& reel) {
  VeskSlotMachine::OnReelSlowdownEndHandler(reelIndex, reel);
  if (reelIndex >= kFirstAccReel && reelIndex <= kLastAccReel && !m_ReelController->IsForceStop() &&
      GetResultSymbolCount(reelIndex, SYMBOL_ID_SCATTER) >= kScattersForAcc) {
    ShowReelAccEffect(reelIndex + 1);
  } else {
    HideReelAccEffect();
  }
}

void Slot72::ShowReelAccEffect(int reelIndex) {
  if (reelIndex >= m_ReelController->GetCount()) return;
  m_ReelController->SetAdditionalDurationTimeOnce(reelIndex, reelAccEffectTime);
  if (!ReelAcc) return;
  const Vec3 reel = m_ReelController->GetReel(reelIndex).GetNode().WorldPosition();
  const Vec3 at = ReelAcc->WorldPosition();
  ReelAcc->SetWorldPosition({reel.x, reel.y, at.z});
  ReelAcc->SetActive(false);
  if (ReelAccSkel) ReelAccSkel->Reset();
  ReelAcc->SetActive(true);
  if (ReelAccSkel) {
    ReelAccSkel->Play("acc");
    ReelAccSkel->QueueLoop("loop", kAccLoopAfter);
  }
}

void Slot72::HideReelAccEffect() {
  if (!ReelAcc || !ReelAcc->IsActiveSelf()) return;
  HideHighlightPanel();
  if (ReelAccSkel) ReelAccSkel->Reset();
  ReelAcc->SetActive(false);
}

// ---- The result

// The big-win popup follows the win display, which shows only its cells and lines then; the
// replay behind it ends with it.
Routine Slot72::ResultState() {
  const SpinResult result = TakeResult();
  WeighWin(WinOf(result));
  if (model->isFreeSpin.Get() && !model->isFreeSpinStart.Get()) {
    co_await Inline(CollectGoldHighCoroutine(result));
  }
  ResetSymbolsForResult();
  co_await Inline(Slot72_MultiplySymbolsCoroutine(result));
  co_await Inline(Slot72_RhinoHitSymbolsCoroutine(result));
  co_await Inline(HitSymbolsAndDrawPaylinesCoroutine(result));
  if (_isBigwin) co_await Inline(ReplayBehindBigWinPopup(WinOf(result)));
  co_await Inline(EndResult(result, CoinsToCredit(result)));
}

WinDisplay Slot72::WinDisplayFor(const SpinResult& /*result*/) {
  return _isBigwin ? WinDisplay::HitsOnly : WinDisplay::Full;
}

}  // namespace lumora
