#include "games/slot23/slot23.h"

#include <algorithm>
#include <cmath>

#include "games/slot23/slot23_popups.h"
#include "games/slot23/slot23_vertical_spin.h"
#include "platform/animation/skeleton.h"
#include "platform/scene/clock.h"
#include "platform/templates/binder.h"
#include "slot/kit/displays/showing.h"
#include "slot/kit/popups/show_popup.h"

namespace lumora {
namespace {

// Where, in the reel edge's loop, the red backing goes out and comes on (seconds, open ends).
struct BlinkWindow {
  float from;
  float to;
  bool shown;
};
constexpr BlinkWindow kBlinkWindows[] = {
    {0.0f, 0.1f, false}, {0.24f, 0.26f, true}, {0.49f, 0.51f, false}, {0.74f, 0.76f, true}};

constexpr char kJackpotPopup[] = "Slot23_PopupJackpot";
constexpr float kJackpotPopupDim = 0.6f;

}  // namespace

LUMORA_COMPONENT(Slot23);
LUMORA_COMPONENT(Slot1023);
LUMORA_COMPONENT(Slot23_PopupJackpot);

void Slot23::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("_animReelEdge", _animReelEdge);
  b.Field("_animExtraReelEdge", _animExtraReelEdge);
  b.Field("_animJackpotBoader", _animJackpotBoader);
  b.Field("_goldenWindowForReelExtra", _goldenWindowForReelExtra);
  b.Field("_BGred", _BGred);
  b.Handler("onCompleteLastReel", &Slot23::onCompleteLastReel);
  b.Handler("onCompleteExtraReel", &Slot23::onCompleteExtraReel);
}

void Slot23::Init(BaseSlotModel& slotModel, ISlotHandler& handler,
                  const Ref<ISlotUiHandler>& uiHandler) {
  VeskSlotMachine::Init(slotModel, handler, uiHandler);
  ResetAllAnimations();
  InitExtraReel();
  if (_animReelEdge) _reelEdgeElapsedTime = _animReelEdge->LengthOf("loop");
  _slot23winDurationTime = winDurationTime;
}

void Slot23::InitExtraReel() {
  if (m_ReelController->GetCount() <= EXTRA_REEL) return;
  _extraReelSpin = m_ReelController->GetReel(EXTRA_REEL).spin().As<Slot23_VerticalSpin>();
}

void Slot23::OnSlotMachineEnter() {
  // A chest on the top row glows and rings as its reel lands, also on a forced stop.
  m_jackpotLanding =
      LandingCue({.symbol = OfRole(*this, SymbolRole::Jackpot),
                  .lights = [](const LandingTally& t) { return t.row == kJackpotRow; },
                  .sounds = Sounds("sfxBucksWaiting"),
                  .quietOnForcedStop = false});
  Watch(m_jackpotLanding);
  VeskSlotMachine::OnSlotMachineEnter();
  CachePopup(*this, {.id = kJackpotPopup, .dim = kJackpotPopupDim});
  SoundManager::Instance().AddCachedAudioClip({Sound("sfxBucksWaiting"), Sound("sfxSpinButton")});
}

// ---- The spin

void Slot23::Spin(SpinOptions options) {
  ResetAllAnimations();
  VeskSlotMachine::Spin(std::move(options));
}

void Slot23::PlaySpinSFX() {
  PlaySound("sfxSpinButton");
  VeskSlotMachine::PlaySpinSFX();
}

// A winning result sends the extra reel round once the others are at rest.
ReelStrips Slot23::OnSpinHandler(int reelIndex, ReelStrips reelStrips) {
  if (reelIndex == 0 && _extraReelSpin && model->spinResult &&
      model->spinResult->totalWinCoin != 0) {
    _extraReelSpin->setExtraSpin(true);
  }
  return VeskSlotMachine::OnSpinHandler(reelIndex, std::move(reelStrips));
}

void Slot23::onCompleteLastReel() {
  if (!_extraReelSpin || !_extraReelSpin->hasExtraSpin()) return;
  HideNodes({_goldenWindowForReelExtra});
  StartRoutine(startExtraSpinRoutine());
}

// Until it is stopped here, the extra reel holds up the reels' stop and the spin state, so the
// result waits for it, a forced stop included.
Routine Slot23::startExtraSpinRoutine() {
  _extraReelSpin->StartExtraSpin();
  StopSpinSFX();
  PlaySound("sfxExtraSpin");
  co_await Seconds(kExtraSpinSeconds);
  _extraReelSpin->setExtraSpin(false);
  _extraReelSpin->StopSpin(0, false, /*forceStop=*/true, 0);
}

void Slot23::onCompleteExtraReel() { StopSound("sfxExtraSpin"); }

// ---- The result

// The big win's popup, and a big jackpot's, follow the multiplier. The paylines are cleared
// without completing a skipped display, which completes itself.
Routine Slot23::ResultState() {
  const SpinResult result = BeginResult();
  PlayWinAnimations();
  co_await Inline(ShowWinsThenBigWin(result));
  ClearPaylines();
  co_await Inline(SettleResult(result));
}

// A win that counts on the reels, or that a multiplier changed, counts half a second longer.
WinTiming Slot23::WinTimingFor() const {
  WinTiming timing = VeskSlotMachine::WinTimingFor();
  if (m_CurrentSpinResult &&
      (WinAmountsOf(*m_CurrentSpinResult).instant != 0 || IsMultiplied(*m_CurrentSpinResult))) {
    timing.countUp += kLongerWinCount;
  }
  timing.sound = timing.countUp;
  return timing;
}

// A jackpot or a big win shows its cells alone: the popups tell the amount. An unmultiplied big
// win, a jackpot's too, has a sound of its own; any other jackpot has none.
Routine Slot23::HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) {
  PrepareSkipHitAllSymbols();
  if (hitSymbolsAllType == ResultHitSymbolsAllType::NONE) co_return;
  const bool hits = MarkHits(spinData);
  if (hits) {
    if (_isBigwin && !IsMultiplied(spinData)) {
      StartRoutine(PlayBigwinHitSFXCoroutine());
    } else if (spinData.jackpot == 0) {
      PlayWinAndStopSFXSequence();
    }
  }
  if (spinData.jackpot > 0 || _isBigwin) co_return;

  const WinAmounts amounts = WinAmountsOf(spinData);
  _slot23winDurationTime = m_WinTiming.countUp;
  CountUpWin(amounts);
  if (amounts.instant != 0 || IsMultiplied(spinData)) {
    co_await Inline(HoldStep());
    DoSkipHitAllSymbols();
  } else if (hits) {
    co_await Inline(WaitUnlessSkipped(m_WinTiming.hold));
  }
}

// The amounts jump to their ends only while the win duration runs, also where they count half a
// second longer: a stop after that lets them finish.
void Slot23::DoSkipHitAllSymbols() {
  if (Clock::Time() - m_WinStartT >= winDurationTime) {
    m_IsStepSkip = false;
    return;
  }
  VeskSlotMachine::DoSkipHitAllSymbols();
}

void Slot23::PlayWinAnimations() {
  if (!m_CurrentSpinResult || m_CurrentSpinResult->totalWinCoin == 0) return;
  PlayReelEdgeAnimation();
  const SharedList<PaylineHitInfo>& pays = m_CurrentSpinResult->paylineHitDataList;
  if (!pays.empty() && !pays[0].reelPositionList.Get(EXTRA_REEL).empty()) {
    PlayExtraReelEdgeAnimation();
  }
}

Routine Slot23::PlayBigwinHitSFXCoroutine() {
  PlaySound("sfxBigWin", {.repeat = kEndlessRepeat});
  co_await Seconds(winDurationTime + winDelayTime);
  StopSound("sfxBigWin");
}

// ---- The multiplier of the extra reel

Routine Slot23::MultiplySymbolsCoroutine(SpinResult spinData) {
  if (spinData.jackpot > 0) co_return;  // A jackpot is never multiplied.
  const bool hasMultiplier =
      fixedMultiplyValue >= 1 || MultiplierGridOf(spinData).Get(kMultiplierCell, 0) >= 1;
  if (multiplyType != ResultMultiplyAnimationType::NONE && IsMultiplied(spinData) &&
      !hasMultiplier) {
    // Without a multiplier to light the win cannot be told step by step: it is shown as it is.
    ShowWinAmounts(CalcWinAmounts(spinData, {.winCoinsType = winCoinsType, .runTotal = RunTotal()}),
                   0);
    co_return;
  }
  co_await Inline(VeskSlotMachine::MultiplySymbolsCoroutine(spinData));
}

// Only the extra reel's lowest cell multiplies, by the value of the symbol that `extras` names.
Extras Slot23::MultiplierGridOf(const SpinResult& result) const {
  auto grid = Extras::OfSize(model->board().CellCount());
  if (convertSymbolIDToMultiplyValue.empty() || !grid.Has(kMultiplierCell) ||
      !result.extras.Has(kMultiplierExtra)) {
    return grid;
  }
  const int64_t id = result.extras[kMultiplierExtra];
  const auto found =
      std::ranges::find(convertSymbolIDToMultiplyValue, id, &MultiplySymbolInfo::symbolIndex);
  grid[kMultiplierCell] = found == convertSymbolIDToMultiplyValue.end() ? 0 : found->multiplyValue;
  return grid;
}

void Slot23::ShowMultiplier(const MultiplyData& data, WinAmounts& amounts) {
  _slot23winDurationTime = winDurationTime;
  VeskSlotMachine::ShowMultiplier(data, amounts);
}

void Slot23::PlayMultiplySFX() { StartRoutine(MultiplierSound()); }

Routine Slot23::MultiplierSound() {
  PlayWinSFX();
  co_await Inline(WaitUnlessSkipped(_slot23winDurationTime));
  StopWinSFX();
  PlayWinStopSFX();
}

// ---- The big win and the jackpot

Routine Slot23::WinPopupCoroutine(Coins winCoins) {
  if (!IsJackpot()) {
    co_await Inline(VeskSlotMachine::WinPopupCoroutine(winCoins));
    co_return;
  }
  co_await Seconds(kJackpotPause);
  PlaySound("sfxJackpotWin", {.repeat = kEndlessRepeat});
  co_await OpenCoinUpPopup(winCoins, /*sound=*/false, {}, {});
  co_await ShowPopup<Slot23_PopupJackpot>(kJackpotPopup, winCoins, model->lineBet.Get(),
                                          /*isJackpot=*/true, SLOT_JACKPOT_POPUP_AUTOCLOSE_TIME);
  StopSound("sfxJackpotWin");  // However it closed.
}

// ---- The animations around the reels

void Slot23::ResetAllAnimations() {
  StopReelEdgeAnimation();
  StopExtraReelEdgeAnimation();
  StopJackpotBoarderAnimation();
  ShowNodes({_goldenWindowForReelExtra});
  HideNodes({_BGred});
}

void Slot23::PlayReelEdgeAnimation() {
  if (!_animReelEdge) return;
  m_reelEdgeUpdates.Cancel();
  m_reelEdgeUpdates = _animReelEdge->onPosed.Subscribe(this, &Slot23::OnUpdateReelEdge);
  _animReelEdge->Loop("loop");
}

void Slot23::StopReelEdgeAnimation() {
  m_reelEdgeUpdates.Cancel();
  if (!_animReelEdge) return;
  _animReelEdge->ClearTrack(0);
  _animReelEdge->SetToSetupPose();
}

void Slot23::PlayExtraReelEdgeAnimation() {
  if (!_animExtraReelEdge) return;
  _animExtraReelEdge->Loop("loop");
  _animExtraReelEdge->timeScale = 1;
}

void Slot23::StopExtraReelEdgeAnimation() {
  if (!_animExtraReelEdge) return;
  _animExtraReelEdge->Reset();
  _animExtraReelEdge->timeScale = 0;
}

void Slot23::PlayJackpotBoarderAnimation() {
  if (_animJackpotBoader) _animJackpotBoader->Loop("loop");
}

void Slot23::StopJackpotBoarderAnimation() {
  if (!_animJackpotBoader) return;
  _animJackpotBoader->ClearTrack(0);
  _animJackpotBoader->SetToSetupPose();
}

void Slot23::OnUpdateReelEdge() {
  const std::shared_ptr<Playback> playback = _animReelEdge->Current(0);
  if (!playback || !_BGred || _reelEdgeElapsedTime <= 0) return;
  const float t = std::fmod(playback->time, _reelEdgeElapsedTime);
  for (const BlinkWindow& window : kBlinkWindows) {
    if (t <= window.from || t >= window.to) continue;
    if (_BGred->IsActiveSelf() != window.shown) _BGred->SetActive(window.shown);
    return;
  }
}

}  // namespace lumora
