#include "games/slot44/slot44.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "framework/json/json_wrapper.h"
#include "games/slot44/slot44_popups.h"
#include "platform/animation/skeleton.h"
#include "platform/routines/signal.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/text.h"
#include "slot/kit/board/landing_cue.h"
#include "slot/kit/board/visible_symbols.h"
#include "slot/kit/displays/bucks_jackpot.h"
#include "slot/kit/displays/showing.h"
#include "slot/kit/popups/show_popup.h"
#include "slot/kit/runs/choice.h"

namespace lumora {
namespace {

constexpr char kChoicePopup[] = "FreespinsPopup";
constexpr char kResultPopup[] = "FreespinsResultPopup";
constexpr char kJackpotPopup[] = "JackpotPopup";

constexpr int kFirstBucksId = 256;  // Ids from here to the last are bucks, though only the
constexpr int kLastBucksId = 1024;  // ladder's give a value.
constexpr int kLastReel = 4;
constexpr int kButtonSoundCount = 3;

constexpr float kPauseBeforeChoice = 1;
constexpr float kPauseAfterChoice = 0.5f;
constexpr float kRotationSeconds = 5;

// The counter's pop: the scale it takes at each step, and over how long.
struct ScaleStep {
  float scale;
  float seconds;
};
constexpr ScaleStep kCounterPop[] = {{1, 0}, {0.1f, 0.1f}, {1.6f, 0.2f}, {0.7f, 0.05f}, {1, 0.05f}};
constexpr float kCounterTextAfter = 0.05f;

// Where the list has no entry for the rank, the bucks pay's own amount, which is what was won.
Coins JackpotAmountOf(const SpinResult& result, int bucks) {
  const auto pay = std::ranges::find_if(result.paylineHitDataList,
                                        [](const PaylineHitInfo& each) { return each.bucks > 0; });
  return BucksLadder::AmountOf(result, bucks,
                               pay == result.paylineHitDataList.end() ? 0 : pay->pay);
}

}  // namespace

LUMORA_COMPONENT(Slot44);

void Slot44::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  m_runs.Bind(b);
  b.Field("nAutoCloseTimeForPopup", nAutoCloseTimeForPopup);
  b.Field("FREESPIN_BG", FREESPIN_BG);
  b.Field("freespinCnt", freespinCnt);
  b.Field("mul_1x", m_mulBadges[0]);
  b.Field("mul_2x", m_mulBadges[1]);
  b.Field("mul_3x", m_mulBadges[2]);
  b.Field("FreeNeoSign", FreeNeoSign);
  b.Field("jackpot5UI", m_jackpotUIs[0]);
  b.Field("jackpot6UI", m_jackpotUIs[1]);
  b.Field("jackpot7UI", m_jackpotUIs[2]);
  b.Field("jackpot8UI", m_jackpotUIs[3]);
  b.Field("jackpot5Text", m_jackpotTexts[0]);
  b.Field("jackpot6Text", m_jackpotTexts[1]);
  b.Field("jackpot7Text", m_jackpotTexts[2]);
  b.Field("jackpot8Text", m_jackpotTexts[3]);
  b.Field("jackpot5", m_rankAnimations[0]);
  b.Field("jackpot6", m_rankAnimations[1]);
  b.Field("jackpot7", m_rankAnimations[2]);
  b.Field("jackpot8", m_rankAnimations[3]);
  b.Field("jackpot9", m_rankAnimations[4]);
}

// ---- Entering and the modes

void Slot44::OnSlotMachineEnter() {
  m_isScatter = OfRole(*this, SymbolRole::Scatter);
  VeskSlotMachine::OnSlotMachineEnter();
  // The result's is the machine's, as a run's popup; the choice is made anew for each showing.
  static constexpr PopupEntry kPopups[] = {{kChoicePopup}, {kJackpotPopup}};
  CachePopups(*this, kPopups);
  activeFreespinHudAfterPopup = false;
  for (const Ref<Skeleton>& rank : m_rankAnimations) {
    if (rank) rank->GetNode().SetActive(false);
  }
  StartRoutine(JackpotUIRotation());
}

// A choice that was left open when the player went is offered again.
// Back in a run, the run's kind tells its mode. A kind that is none of the three cannot be resumed:
// the player is told, and the game stays where it is, behind the alert, until the player has left
// it.
void Slot44::HandlingReentryFreespins() {
  if (IsChoicePending(*this)) return;
  if (m_runs.ModeOfChoice(model->freekind.Get()).empty()) {
    preventStateTransition = true;
    slotHandler->OnSlotFailure("The run of free spins could not be resumed.");
    return;
  }
  UseModeOfChoice(model->freekind.Get());
  VeskSlotMachine::HandlingReentryFreespins();
  ShowNodes({NodeOf(FreeNeoSign)});
}

// The engine plays the free-spin music in the mode that it knows as the run's.
void Slot44::UseModeOfChoice(int choice) {
  const std::string mode = m_runs.ModeOfChoice(choice);
  if (mode.empty()) return;
  freespinMode = mode;
  SetMode(mode);
}

void Slot44::OnChangeMode(const std::string& mode) {
  VeskSlotMachine::OnChangeMode(mode);
  const int badge = mode == m_runs.freespinMode_28   ? 0
                    : mode == m_runs.freespinMode_14 ? 1
                    : mode == m_runs.freespinMode_9  ? 2
                                                     : -1;
  ShowNodes({FREESPIN_BG, NodeOf(freespinCnt)}, badge >= 0);
  ShowOnly(std::vector<Ref<Node>>(m_mulBadges.begin(), m_mulBadges.end()), badge);
}

// ---- The jackpot meters

void Slot44::ShowJackpotUIHigh(bool bShow) {
  for (int i = 0; i < std::ssize(m_jackpotUIs); ++i) {
    const bool shown = (i < 2) == bShow;
    ShowNodes({m_jackpotUIs[i], m_jackpotTexts[i]}, shown);
  }
}

// The meters take turns, except while a jackpot is on show.
Routine Slot44::JackpotUIRotation() {
  for (;;) {
    co_await Seconds(kRotationSeconds);
    if (!IsJackpotWon()) {
      const Ref<Node>& sixth = m_jackpotUIs[1];
      ShowJackpotUIHigh(!(sixth && sixth->IsActiveSelf()));
    }
  }
}

Ref<Skeleton> Slot44::RankAnimation() const {
  return IsJackpotWon() ? m_rankAnimations[nBucksCnt - kLowestJackpot] : nullptr;
}

void Slot44::ShowWonRank() {
  const Ref<Skeleton> rank = RankAnimation();
  if (!rank) return;
  rank->GetNode().SetActive(true);
  rank->Loop("win");
  if (nBucksCnt <= 6) {
    ShowJackpotUIHigh(true);
  } else if (nBucksCnt <= 8) {
    ShowJackpotUIHigh(false);
  }
}

// ---- The spin

Routine Slot44::SpinState() {
  if (const Ref<Skeleton> rank = RankAnimation()) rank->GetNode().SetActive(false);
  nScatterCnt = 0;
  nExistBucksTotalAllReel = 0;
  nBucksCnt = 0;
  ClearPaylines();
  winSFX = Sound(Phase().IsFreeSpin() ? "winCountFree" : "winCountNormal");
  PlaySound(fmt::format("button{}", Random::Range(1, kButtonSoundCount + 1)));
  co_await VeskSlotMachine::SpinState();
}

// The reels' sound is for paid spins, and for the last of a run.
void Slot44::PlaySpinSFX() {
  const RunPhase phase = Phase();
  const int number = model->freeSpinCount.Get() + (phase.hasFreshResult ? 0 : 1);
  if (!phase.IsFreeSpin() || number >= model->freeSpins.Get()) VeskSlotMachine::PlaySpinSFX();
}

void Slot44::OnReelSlowdownEndHandler(int reelIndex, Reel& reel) {
  VeskSlotMachine::OnReelSlowdownEndHandler(reelIndex, reel);
  LandSpecialSymbols(reelIndex, reel);
}

// Bells sound on the first, third and fifth reel while three are still to be had; bucks by their
// value, the smaller ones on the last reel only where they bring the total up to something.
void Slot44::LandSpecialSymbols(int reelIndex, const Reel& reel) {
  bExistScatter = false;
  bExistBucks = false;
  int bucks = 0;
  for (const auto& [cell, symbol] : VisibleSymbols(reel)) {
    const int id = symbol->ID();
    if (m_isScatter(id)) {
      bExistScatter = true;
      ++nScatterCnt;
    } else if (id >= kFirstBucksId && id <= kLastBucksId) {
      bExistBucks = true;
      if (const int value = BucksLadder::ValueOf(id); value > 0) bucks = value;
    }
  }
  if (bExistScatter) {
    if (reelIndex == 0) PlaySound("scatter1");
    if (reelIndex == 2 && nScatterCnt >= 1) PlaySound("scatter3");
    if (reelIndex == kLastReel && nScatterCnt >= 2) PlaySound("scatter5");
  }
  if (bExistBucks) {
    const bool onLastReel = reelIndex == kLastReel;
    if (bucks == 1 && (!onLastReel || nExistBucksTotalAllReel > 1)) PlaySound("buck1");
    if (bucks == 2 && (!onLastReel || nExistBucksTotalAllReel > 0)) PlaySound("buck2");
    if (bucks == 3) PlaySound("buck3");
    nExistBucksTotalAllReel += bucks;
  }
}

// ---- The result

// A jackpot of bucks takes the big win's place beside the win display. The choice that starts a
// run spins its answer inside this routine, so what the model said before it is taken first.
Routine Slot44::ResultState() {
  const bool atRest = !model->isFreeSpin.Get() || model->isFreeSpinEnd.Get();
  const SpinResult result = TakeResult();
  nBucksCnt = BucksLadder::TotalOf(result);
  WeighWin(result.totalWinCoin);
  if (IsJackpotWon()) {
    _isBigwin = true;
    ShowWonRank();
  }
  m_ReelController->SetSymbolsStateOnAllReels(SymbolState::NORMAL);

  if (IsJackpotWon()) {
    StartBeside(OpenBucksPopup(nBucksCnt));
  } else {
    StartBigWin(result.totalWinCoin);
  }
  co_await HitSymbolsAndDrawPaylinesCoroutine(result);
  co_await Inline(AwaitBigWin());
  EndWinDisplay();
  co_await Inline(PayResult(result));

  if (model->isRespinTrigger()) {
    co_await RespinCoroutine(result);
  } else if (atRest) {
    SetMode(normalMode);
    // A fresh result is the answer to a choice, whose reels are turning and which shows itself.
    if (IsChoicePending(*this) && !HasFreshResult()) {
      co_await ShowScatterSymbols();
      co_await OpenFreeGamePopup();
    } else if (!HasFreshResult()) {
      StartLoopHitSymbolsAndDrawPaylines();
    }
  }
  m_State = SlotState::EndResultState;
}

void Slot44::PlayWinAndStopSFXSequence() {
  if (!IsJackpotWon() && !_isBigwin) VeskSlotMachine::PlayWinAndStopSFXSequence();
}

// The coins of the whole spin count up first; then the jackpot's own popup.
Routine Slot44::OpenBucksPopup(int bucks) {
  const SpinResult result = m_CurrentSpinResult.value();
  SoundManager::Instance().PauseBGM();
  co_await OpenCoinUpPopup(result.totalWinCoin, /*sound=*/true, {}, {});
  co_await ShowPopup<Slot44_JackpotPopup>(kJackpotPopup, bucks, JackpotAmountOf(result, bucks),
                                          nAutoCloseTimeForPopup);
  SoundManager::Instance().ResumeBGM();
}

// ---- Free spins

Routine Slot44::StartFreeSpins() {
  co_await ShowScatterSymbols();
  co_await OpenFreeGamePopup();
}

// The player picks one of three kinds. The server's answer to the pick is the run's first spin.
Routine Slot44::OpenFreeGamePopup() {
  SaveSymbols();
  co_await Seconds(kPauseBeforeChoice);
  SoundManager::Instance().StopBGM();
  const Reply<int> choice;
  co_await ShowNewPopupWith<Slot44_FreespinsPopup>(
      *this, kChoicePopup, [this, choice](Slot44_FreespinsPopup& popup) {
        popup.Reset(m_runs.defaultMiniGameChoice, choice.Setter<int>(),
                    m_runs.minigameAutoCloseTime);
      });
  if (!choice.IsSet()) {
    // Without its popup the kind cannot be picked; the run waits for the next visit.
    slotHandler->OnSlotFailure("The choice of free spins could not be shown.");
    co_await Reply<Json>{};
  }
  const Json answer = co_await SendChoice(this, choice.Get());
  UseModeOfChoice(choice.Get());

  const int awarded = std::max(JsonWrapper::GetInt(answer, "freespin"), 0);
  OnFreespinDisplayActive(false);
  if (freespinCnt) freespinCnt->SetText("0");
  AniEffect(freespinCnt, std::to_string(awarded));
  co_await Seconds(kPauseAfterChoice);
  if (m_State == SlotState::EnterState) m_State = SlotState::IdleState;  // Or no spin starts.
  SpinAnswer(*this, answer);
  ShowNodes({NodeOf(FreeNeoSign)});
  PlayFreespinBGM();
  co_await NextFrame();
}

Routine Slot44::EndFreeSpins() {
  co_await ShowRunPopup(RunPopupKind::Result);
  StartRoutine(ShowScatterSymbolsMute());
  CloseFreeSpinRun();
}

RunPopups Slot44::GetRunPopups() const {
  return {.result = {.templateName = kResultPopup,
                     .closeAfter = nAutoCloseTimeForPopup,
                     .music = PopupMusic::Stop}};
}

void Slot44::OnRunPopupOpening(RunPopupKind kind) {
  if (kind == RunPopupKind::Result) HideNodes({NodeOf(FreeNeoSign)});
}

void Slot44::OnRunPopupClosed(RunPopupKind kind) {
  if (kind == RunPopupKind::Result) LoadSymbols();
}

void Slot44::SetFreespins(bool active, int cnt, int totalCnt) {
  VeskSlotMachine::SetFreespins(active, cnt, totalCnt);
  AniEffect(freespinCnt, std::to_string(std::max(totalCnt - cnt, 0)));
}

void Slot44::AniEffect(const Ref<Text>& text, std::string value) {
  if (!text) return;
  Node& node = text->GetNode();
  m_counterTween.Kill();
  Sequence pop(this);
  for (const ScaleStep& step : kCounterPop)
    pop = pop.Append(ScaleTo(node, step.scale, step.seconds));
  m_counterTween = pop.InsertCall(kCounterTextAfter, {this, [text, value] {
                                                        if (text) text->SetText(value);
                                                      }});
}

// The symbols from before the run come back, with their bells lit, and the run's last pays are
// not replayed over them.
void Slot44::LoadSymbols() {
  ResetSymbols(false);
  ClearPaylines();
  StopLoopHitSymbolsAndDrawPaylines();
  model->spinResult.reset();
  VeskSlotMachine::LoadSymbols();
  LightScatters(*m_ReelController);
}

}  // namespace lumora
