#include "games/slot82/slot82.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/framework/animation/skeleton_bone_chaser.h"
#include "framework/screen/device.h"
#include "framework/sound/sound_manager.h"
#include "games/slot82/slot82_popups.h"
#include "platform/animation/skeleton.h"
#include "platform/render/sprite.h"
#include "platform/routines/signal.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/text.h"
#include "slot/kit/board/landing_cue.h"
#include "slot/kit/board/visible_symbols.h"
#include "slot/kit/board/wild_cue.h"
#include "slot/kit/displays/showing.h"
#include "slot/kit/effects/skeleton_plays.h"
#include "slot/kit/popups/show_popup.h"
#include "slot/kit/runs/choice.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr char kResultPopupId[] = "ResultPopup";
constexpr float kChoiceAndTotalDim = 0.8f;
constexpr float kPopupSeconds = 30;
constexpr int kDefaultChoice = 1;

constexpr float kNormalMusicAfterIntro = 3;
constexpr float kChoiceMusicAfter = 3.8f;
constexpr float kFireworkSoundAfter = 1;
constexpr float kTextFadeIn = 0.3f;
constexpr float kAfterReentryBadge = 1;
constexpr float kBeforeRunResult = 0.5f;
constexpr float kAfterRunResult = 1;
constexpr float kBeforeRetriggerChoice = 0.5f;
constexpr float kBarsSeconds = 1;
constexpr float kBarsHidden = 0.4f;
constexpr float kAfterProgress = 0.5f;

// Scatters wait from reel 3 on only after as many reels before have sounded one: 1 on reel 3,
// 2 on reel 4. Reels beyond never wait.
constexpr int kScatterReelsNeeded[] = {0, 0, 0, 1, 2};

// A count of the answer's: one below 0 or beyond an int is none, rather than cut down to a small
// one.
int CountIn(const Extras& extras, int index) {
  const int64_t value = extras.Get(index, 0);
  return value >= 0 && std::in_range<int>(value) ? static_cast<int>(value) : 0;
}

void PlayOnce(const Ref<Skeleton>& skeleton, std::string_view name) {
  if (skeleton) skeleton->Play(name);
}

}  // namespace

LUMORA_COMPONENT(Slot82);

void Slot82::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("m_WildSymbolID", m_WildSymbolID);
  b.Field("m_BgAni", m_BgAni);
  b.Field("m_ReelAni", m_ReelAni);
  b.Field("m_MultiAni", m_MultiAni);
  b.Field("m_MultiUI", m_MultiUI);
  b.Field("m_RetriggerUI", m_RetriggerUI);
  b.Field("m_RetriggerText", m_RetriggerText);
  b.Field("m_ChoiceBGM", m_ChoiceBGM);
  b.Field("m_IntroDelay", m_IntroDelay);
  b.Field("m_ShowSymbolTime", m_ShowSymbolTime);
  b.Field("m_TransDelay", m_TransDelay);
  b.Field("m_MultiDelay", m_MultiDelay);
  b.Field("m_MultiEndDelay", m_MultiEndDelay);
  b.Field("m_RetriggerDelay", m_RetriggerDelay);
  b.Field("m_NoHitDelay", m_NoHitDelay);
}

// ---- Entering and leaving

void Slot82::OnSlotMachineEnter() {
  VeskSlotMachine::OnSlotMachineEnter();
  ShowOf(m_MultiUI, false);
  ShowOf(m_RetriggerUI, false);
  ShowOf(m_RetriggerText, false);
  if (m_RetriggerText) m_BoneChaser = m_RetriggerText->GetNode().Get<SkeletonBoneChaser>();
  static constexpr PopupEntry kPopups[] = {{kResultPopupId, "ResultPopup", kChoiceAndTotalDim}};
  CachePopups(*this, kPopups);  // Dropped again on leaving.
}

void Slot82::OnSlotMachineExit() { VeskSlotMachine::OnSlotMachineExit(); }

void Slot82::PlayIntroSFX() {
  if (IsChoicePending(*this)) {
    VeskSlotMachine::PlayIntroSFX();
  } else if (model->isFreeSpin.Get()) {
    PlayFreespinBGM();
  } else {
    VeskSlotMachine::PlayIntroSFX();
    StartRoutine(DelayedPlayNormalBGM());
  }
}

Routine Slot82::DelayedPlayNormalBGM() {
  co_await Seconds(kNormalMusicAfterIntro);
  PlayNormalBGM();
}

// A retrigger left pending shows its badge; a choice left open is made here, and its answer spun
// once the machine is idle, so that its result is played and counted like any spin of the run.
Routine Slot82::EnterState() {
  co_await IntroReel();
  if (const int retriggers = CountIn(model->enterExtras, 1);
      model->enterExtras.size() >= 2 && retriggers > m_RetriggerNum) {
    m_ChoiceContinue = true;
    m_IsRetrigger = true;
    m_RetriggerNum = retriggers;
    co_await RetriggerBadgeCoroutine(retriggers);
    co_await Seconds(kAfterReentryBadge);
  }
  if (IsChoicePending(*this)) {
    // What the run had won before the visit: the spin that brought the choice, and more.
    m_FreespinTotalCoin = model->totalFreespinWinCoin.Get();
    OnWinSpin(m_FreespinTotalCoin, 0);
    m_State = SlotState::IdleState;  // So that the answer can be spun.
    co_await OpenChoiceFreeGamePopup();
    co_return;
  }
  co_await Inline(VeskSlotMachine::EnterState());
}

Routine Slot82::IntroReel() {
  PlayOnce(m_MultiAni, "n_in");
  PlayOnce(m_ReelAni, "n_in");
  if (model->isFreeSpin.Get()) {
    if (m_ReelAni) m_ReelAni->Queue("b_in");
  } else {
    PlayThenLoop(m_BgAni, "N_in", "N_idle");
  }
  for (const Ref<Reel>& reel : m_ReelController->Reels()) {
    for (int i = 0; i < reel->SymbolListCount(); ++i) {
      for (const Ref<Sprite>& sprite :
           reel->GetSymbolIncludeExtraSymbols(i).GetNode().GetAllInChildren<Sprite>(
               Inactive::Include)) {
        KillTweens(sprite);
        const float alpha = sprite->color.a;  // Its own, which it fades back to.
        sprite->color.a = 0;
        FadeTo(sprite, alpha, m_ShowSymbolTime).Ease(Ease::InCubic);
      }
    }
  }
  co_await Seconds(m_IntroDelay);
}

void Slot82::HandlingReentryFreespins() {
  if (prevFreespinsHandleType != ReentryFreespinsType::CONTINUE) return;
  SetMode(freespinMode, /*force=*/true);
  ShowFreeSpinCounts();
  m_FreespinTotalCoin = model->totalFreespinWinCoin.Get();
  OnWinSpin(m_FreespinTotalCoin);
}

void Slot82::PlayScatterHitSFX() {
  if (m_IsRetrigger) {
    PlayExtraSFX();
  } else {
    VeskSlotMachine::PlayScatterHitSFX();
  }
}

// ---- The reels as they land

void Slot82::OnReelSlowdownEndHandler(int reelIndex, Reel& /*reel*/) { PlayReelStopSFX(reelIndex); }

// One sound a reel: its waiting wilds', else its waiting scatters', else the stop sound.
void Slot82::PlayReelStopSFX(int reelIndex) {
  if (reelIndex == 0) m_ScatterNum = 0;
  const Reel& reel = m_ReelController->GetReel(reelIndex);
  bool scatterWaits = false;
  const bool mayWait =
      reelIndex < std::ssize(kScatterReelsNeeded) && m_ScatterNum >= kScatterReelsNeeded[reelIndex];
  for (const SymbolInCell& shown : VisibleSymbols(reel)) {
    if (!shown.symbol->scatter || !mayWait) continue;
    shown.symbol->SetState(SymbolState::ETC_1);
    scatterWaits = true;
  }
  if (MarkWaitingWilds(reel)) {
    PlaySound("m_WildWaitingSFX");
  } else if (scatterWaits) {
    PlaySFX(SoundAt(Sounds("m_ScatterWaitingSFX"), m_ScatterNum));
    ++m_ScatterNum;
  } else {
    PlayStopSFX();
  }
}

// A reel without a paying cell lights its wilds as though nothing paid: on the first two reels.
bool Slot82::MarkWaitingWilds(const Reel& reel) {
  if (!model->spinResult) return false;
  return !LightWilds(reel, *model->spinResult, IsId(m_WildSymbolID),
                     {.unpaidReelAsUnpaidBoard = true})
              .empty();
}

// ---- The spin

Routine Slot82::SpinState() {
  if (std::exchange(m_IsMulti, false)) PlayOnce(m_MultiUI, "out");
  co_await Inline(VeskSlotMachine::SpinState());
}

// The answer to a pick was read when it came; its spin plays what was read.
void Slot82::SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) {
  if (m_parsedReply && jsonData == m_choiceReply) {
    model->spinResult = *std::exchange(m_parsedReply, std::nullopt);
    SetResultStrips();
    onCompleteCallback(true);
    return;
  }
  m_parsedReply.reset();
  VeskSlotMachine::SpinHandler(jsonData, std::move(onCompleteCallback));
}

Routine Slot82::EndSpinState() {
  StopSpinSFX();
  ShowOf(m_MultiUI, false);
  co_await MultiplyBadgeCoroutine(model->spinResult.value_or(SpinResult{}));
  co_await Seconds(resultDelayTime);
  m_State = SlotState::ResultState;
}

Routine Slot82::MultiplyBadgeCoroutine(SpinResult spinData) {
  const int multiplier = CountIn(spinData.extras, 0);
  if (multiplier <= 1) co_return;
  m_IsMulti = true;
  PlayOnce(m_MultiAni, "m_in");
  PlaySound("m_FireworkFlySFX");
  PlaySound("m_FireworkBackgroundSFX", {.delay = kFireworkSoundAfter});
  co_await Seconds(m_MultiDelay);
  if (m_MultiUI) {
    m_MultiUI->SetSkin(std::to_string(multiplier));
    m_MultiUI->SetToSetupPose();
    PlayThenLoop(m_MultiUI, "in", "idle");
  }
  PlaySound(multiplier == kHighMultiplier ? "m_HighMultiSFX" : "m_LowMultiSFX");
  co_await NextFrame();
  ShowOf(m_MultiUI, true);
  co_await Seconds(m_MultiEndDelay);
}

// ---- The result

// The game keeps the run's total itself, from the spin that leaves the choice on. The big-win
// popup opens beside the win display; a run is paid at its end, and a choice is made here.
Routine Slot82::ResultState() {
  const SpinResult result = MakeResultCurrent();
  const bool choosing = IsChoicePending(*this);
  if (choosing || model->isFreeSpin.Get()) {
    m_FreespinTotalCoin += result.totalEarnCoin;
    model->totalFreespinWinCoin.Set(m_FreespinTotalCoin);
  }
  RemoveSpentStickySymbols();
  ResetSymbolsForResult();

  StartBigWin(WinOf(result));
  co_await HitSymbolsAndDrawPaylinesCoroutine(result);
  co_await Inline(AwaitBigWin());
  EndWinDisplay();

  if (model->isFreeSpin.Get()) {
    const bool runEnds = model->isFreeSpinEnd.Get();
    if (runEnds) {
      // The run's retriggers are behind it: its total closes the run, whatever it went through,
      // and the badge goes with it.
      m_RetriggerNum = 0;
      m_IsRetrigger = false;
      co_await Seconds(kBeforeRunResult);
      co_await OpenFreespinsResultPopup();
      EarnCoin(model->totalFreespinWinCoin.Get());
      SetMode(normalMode);
      HideRetriggerBadge();
    }
    // The last spin still carries the run's count, which retriggers nothing once the run is over.
    if (const int retriggers = CountIn(result.extras, 1); !runEnds && retriggers > m_RetriggerNum) {
      m_RetriggerNum = retriggers;
      m_IsRetrigger = true;
      SoundManager::Instance().PauseBGM();
      co_await ShowScatterSymbols();
      co_await RetriggerBadgeCoroutine(m_RetriggerNum);
      SoundManager::Instance().ResumeBGM();
    }
  } else if (!choosing) {
    EarnCoin(result.totalEarnCoin);
  }

  if (choosing) co_await (m_IsRetrigger ? RetriggerChoiceCoroutine() : FreespineChoiceCoroutine());

  SetModeForNextSpin();
  ReplayWinsIfAtRest();
  const bool runEnds = model->isFreeSpin.Get() && model->isFreeSpinEnd.Get();
  if (result.totalEarnCoin == 0 && !runEnds) co_await Seconds(m_NoHitDelay);
  m_State = SlotState::EndResultState;
}

// ---- The choice

Routine Slot82::FreespineChoiceCoroutine() {
  if (saveBeforeFreespinSymbols) SaveSymbols();
  ResetSymbols(true);
  StopLoopHitSymbolsAndDrawPaylines();
  SoundManager::Instance().StopBGM();
  co_await ShowScatterSymbols();
  co_await OpenChoiceFreeGamePopup();
}

Routine Slot82::RetriggerChoiceCoroutine() {
  co_await Seconds(kBeforeRetriggerChoice);
  const int retriggers = model->spinResult ? CountIn(model->spinResult->extras, 1) : 0;
  if (retriggers != 0) {
    m_RetriggerNum = retriggers;
    co_await RetriggerBadgeCoroutine(retriggers);
  } else {
    HideRetriggerBadge();
  }
  co_await OpenChoiceFreeGamePopup();
}

void Slot82::HideRetriggerBadge() {
  if (m_BoneChaser) m_BoneChaser->StopChaseBonePosition();
  m_RetriggerNum = 0;
  ShowOf(m_RetriggerUI, false);
  ShowOf(m_RetriggerText, false);
  if (m_RetriggerText) m_RetriggerText->SetText("");
}

Routine Slot82::PlayChoiceBGM() {
  co_await Seconds(kChoiceMusicAfter);
  if (!m_ChoiceEnd) SoundManager::Instance().PlayBGM(m_ChoiceBGM);
}

// The answer to the pick is the run's first spin. A pick is sent once; a failed request, or an
// answer without a spin, takes the slot scene's error path.
Routine Slot82::OpenChoiceFreeGamePopup() {
  m_ChoiceEnd = false;
  SoundManager::Instance().StopBGM();
  StartRoutine(PlayChoiceBGM());
  m_choiceReply = Json();
  m_choiceSent = false;
  m_parsedReply.reset();

  const RoutineHandle popup = StartRoutine(ShowNewPopupWith<Slot82_FreespinPopup>(
      *this, PopupEntry{.templateName = "FreespinPopup", .dim = kChoiceAndTotalDim},
      [this](Slot82_FreespinPopup& choice) {
        choice.Init(kDefaultChoice, kPopupSeconds, {},
                    {this, [this](int picked) { StartRoutine(AnswerChoice(picked)); }});
      }));
  co_await While(
      [this, popup] { return m_choiceReply.IsNull() && (popup.IsRunning() || m_choiceSent); });
  if (m_choiceReply.IsNull()) {
    // Without the choice the run cannot go on; it waits for the next visit.
    slotHandler->OnSlotFailure("The choice of free spins could not be shown.");
    co_await Reply<Json>{};
  }

  m_ChoiceEnd = true;
  SoundManager::Instance().StopBGM();
  PlayFreespinBGM();
  if (model->ParseSpinData(m_choiceReply)) m_parsedReply = model->spinResult;

  if (m_IsRetrigger) {
    if (Device::IsPad()) {
      OnFreespinProgress(0, model->freeSpins.Get());
      co_await Seconds(kAfterProgress);
    } else {
      OnBottomUiActive(false, kBarsSeconds);
      co_await Seconds(kBarsHidden);
      OnFreespinProgress(0, model->freeSpins.Get());
      OnBottomUiActive(true, kBarsSeconds);
      co_await Seconds(kAfterProgress);
    }
  } else {
    SetFreespins(true, 0, model->freeSpins.Get());
    co_await PlayRunTransition();
  }
  if (std::exchange(m_ChoiceContinue, false)) co_await PlayRunTransition();

  if (m_RetriggerNum == 0) m_IsRetrigger = false;
  SpinAnswer(*this, m_choiceReply);
}

Routine Slot82::AnswerChoice(int choice) {
  if (std::exchange(m_choiceSent, true)) co_return;
  m_choiceReply = co_await SendChoice(this, choice);
}

Routine Slot82::PlayRunTransition() {
  PlayThenLoop(m_BgAni, "B_in", "B_idle");
  PlayOnce(m_ReelAni, "b_in");
  co_await Seconds(m_TransDelay);
}

// ---- The badges

Routine Slot82::RetriggerBadgeCoroutine(int retriggerNum) {
  if (m_RetriggerText) m_RetriggerText->SetText(std::to_string(retriggerNum));
  const bool wasShown = IsShown(m_RetriggerUI);
  if (m_RetriggerUI) {
    m_RetriggerUI->Play(wasShown ? "count" : "in");
    m_RetriggerUI->QueueLoop("idle");
  }
  PlaySound(wasShown ? "m_RetriggerNumSFX" : "m_RetriggerAllSFX");
  co_await NextFrame();
  if (!wasShown && m_RetriggerText) {
    m_RetriggerText->SetColor({1, 1, 1, 0});
    ColorTo(m_RetriggerText, kWhite, kTextFadeIn);
  }
  ShowOf(m_RetriggerText, true);
  ShowOf(m_RetriggerUI, true);
  if (m_BoneChaser) m_BoneChaser->StartChaseBonePosition();
  co_await Seconds(m_RetriggerDelay);
}

// ---- The end of a run

Routine Slot82::OpenFreespinsResultPopup() {
  SoundManager::Instance().StopBGM();
  const Signal closed;
  const RoutineHandle popup = StartRoutine(
      ShowPopupWith<Slot82_ResultPopup>(kResultPopupId, [this, closed](Slot82_ResultPopup& total) {
        total.Init(m_FreespinTotalCoin, model->totalBet.Get(), kPopupSeconds,
                   {this, [this, closed](AutoClosePopup::CloseType) {
                      closed.Set();
                      if (!m_IsRetrigger && saveBeforeFreespinSymbols) {
                        RestoreSymbolsAfterFreeSpins();
                      }
                    }});
      }));
  co_await While([closed, popup] { return !closed.IsSet() && popup.IsRunning(); });
  if (!m_IsRetrigger) {
    PlayNormalBGM();
    SetFreespins(false, 0, 0);
    PlayThenLoop(m_BgAni, "B_out", "N_idle");
    PlayOnce(m_ReelAni, "b_out");
    if (std::exchange(m_IsMulti, false)) PlayOnce(m_MultiUI, "out");
  }
  m_FreespinTotalCoin = 0;
  co_await Seconds(kAfterRunResult);
}

}  // namespace lumora
