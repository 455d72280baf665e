/*
 * Runs the machine's rounds: the spin's sounds, the stop, the choice of win display, and the
 * popups of jackpots and free spins. `SpinState` clears `_jackpotBucks`, and `ResultState` fills
 * it again through `GetJackpotCoin` before it picks the jackpot, free-spin or ordinary path. The
 * jackpot popup reads the same count later. In free spins the win is reported in two stages, in
 * step with the instant win display, and a counter panel follows the spins left until the result
 * popup closes.
 */
#include "games/slot15/slot15.h"

#include <string_view>

#include "games/slot15/slot15_displays.h"
#include "games/slot15/slot15_popups.h"
#include "platform/animation/skeleton.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "platform/ui/text.h"
#include "slot/kit/displays/jackpot_pay.h"
#include "slot/kit/popups/show_popup.h"

namespace lumora {
namespace {

constexpr int kScatterReelStep = 2;  // Reels 1, 3 and 5.
constexpr float kSpinLoopDelay = 0.3f;
constexpr float kFreegameStep1Seconds = 2;
constexpr float kJackpotIntroSeconds = 2.3f;
// Both the length of the count and the wait for it, so the two stay equal.
constexpr float kJackpotWinReportSeconds = 0.2f;
// Matches the instant win display's `DURATION`, the time it shows the half before doubling. Change
// them together.
constexpr float kDoubledWinExtraSeconds = 2;
constexpr float kMultipleSoundDelay = 1;
constexpr float kPopupDim15 = 0.6f;
constexpr float kExtraPopupAfterSound = 2;
constexpr float kExtraPopupSeconds = 3;
constexpr std::string_view kJackpotPopup = "Slot15JackpotPopup";

}  // namespace

LUMORA_COMPONENT(Slot15);
LUMORA_COMPONENT(Slot1015);

void Slot15::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("jackpotHUD", jackpotHUD);
  b.Field("freeSpinInfo", freeSpinInfo);
  b.Field("freeSpinCount", freeSpinCount);
  b.Field("jakcpotIntro", jakcpotIntro);
  b.Field("instantWinCoinHUD", instantWinCoinHUD);
  b.Handler("OnStartReelAccHandler", &Slot15::OnStartReelAccHandler);
}

// ---- Entering

void Slot15::OnSlotMachineEnter() {
  // Reels count from 0 here, so the cue follows reels 0, 2 and 4, and dividing by the step gives
  // them sounds 0, 1 and 2.
  m_scatters = LandingCue({
      .symbol = OfRole(*this, SymbolRole::Scatter),
      .lights = Chain(0, kScatterReelStep),
      .sounds = Sounds("ScatterSymbolSFX"),
      .soundIndex = [](const LandingTally& t) { return t.reel / kScatterReelStep; },
      .quietOnForcedStop = false,
  });
  Watch(m_scatters);
  VeskSlotMachine::OnSlotMachineEnter();
  CachePopup(*this,
             {.id = kJackpotPopup, .templateName = "Slot15_JackpotPopup", .dim = kPopupDim15});
  AddCachedAllSound();
}

void Slot15::AddCachedAllSound() {
  SoundManager& sounds = SoundManager::Instance();
  sounds.AddCachedAudioClip(Sound("ReelAcc"));
  for (const char* list : {"ReelSpinOn", "ReelSpinStart", "ScatterSymbolSFX"}) {
    for (const SFXAudioClipInfo& sound : Sounds(list)) sounds.AddCachedAudioClip(sound);
  }
}

void Slot15::HandlingReentryFreespins() {
  // Only a run that continues brings the counter back, and it does so before the base class
  // handles the re-entry.
  if (prevFreespinsHandleType == ReentryFreespinsType::CONTINUE) ShowFreeSpinsLeft();
  VeskSlotMachine::HandlingReentryFreespins();
}

void Slot15::ShowFreeSpinsLeft() {
  OnFreespinDisplayActive(true);
  if (freeSpinCount) freeSpinCount->SetText(std::to_string(model->remainFreeSpins()));
  if (freeSpinInfo) freeSpinInfo->SetActive(true);
}

// ---- The spin

void Slot15::StopSpinSounds() {
  StopSFX(introSFX);
  // `SpinState` picks one of these at random and does not keep the choice, so the whole list is
  // stopped.
  for (const SFXAudioClipInfo& sound : Sounds("ReelSpinOn")) StopSFX(sound);
}

Routine Slot15::SpinState() {
  // `GetJackpotCoin` writes the count only when it finds a jackpot pay; without this reset, an
  // earlier spin's gems would remain.
  _jackpotBucks = 0;
  StopSpinSounds();
  PlaySFX(RandomSound(Sounds("ReelSpinStart")));
  if (!model->isFreeSpin.Get()) {
    PlaySFX(RandomSound(Sounds("ReelSpinOn")), {.delay = kSpinLoopDelay});
  }
  co_await Inline(VeskSlotMachine::SpinState());
}

ReelStrips Slot15::OnSpinHandler(int reelIndex, ReelStrips reelStrips) {
  // While a run is starting or being extended the counter keeps its old text. `OpenFreeGamePopup`
  // writes the first count of a new run.
  if (model->isFreeSpin.Get() && !model->isFreeSpinStart.Get() &&
      !model->isExtraFreeSpinStart.Get()) {
    OnFreespinDisplayActive(true);
    if (freeSpinCount) freeSpinCount->SetText(std::to_string(model->remainFreeSpins()));
  }
  return VeskSlotMachine::OnSpinHandler(reelIndex, std::move(reelStrips));
}

void Slot15::OnStartReelAccHandler(int /*reelIndex*/) {
  // Stopping first makes each call restart the sound instead of layering a second one over it.
  StopSound("ReelAcc");
  PlaySound("ReelAcc");
}

void Slot15::StopSpin(bool forceStop) {
  // The base class gets the stop as it was asked for. In free spins both skip flags are cleared
  // only afterwards, so the reels obey the stop while the win display keeps its full time.
  m_IsStepSkip = forceStop;
  VeskSlotMachine::StopSpin(forceStop);
  if (model->isFreeSpin.Get()) {
    m_IsStepSkip = false;
    m_IsResultSkip = false;
  }
}

// ---- The result

Coins Slot15::GetJackpotCoin() {
  // With no result or no jackpot pay this returns 0 and leaves `_jackpotBucks` alone, so call it
  // once the spin's result is in.
  const PaylineHitInfo* pay = model->spinResult ? LastJackpotLinePay(*model->spinResult) : nullptr;
  if (!pay) return 0;
  _jackpotBucks = pay->bucks;
  return pay->pay;
}

// The jackpot takes the place of the whole win display. In free spins the big-win popup follows
// the display instead of opening beside it.
Routine Slot15::ResultState() {
  // Held as a local copy, so every step after the awaits works from the same result.
  const SpinResult result = BeginResult();
  const Coins jackpot = GetJackpotCoin();
  // Needs both an amount and six gems: a pay with `bucks` of 5 takes one of the ordinary paths
  // below.
  if (IsJackpotSpin(jackpot)) {
    WeighWin(WinOf(result));
    // The popup runs beside this routine, which goes on to the big win without awaiting it here.
    StartBeside(OpenJackpotPopup(jackpot));
    co_await Inline(AwaitBigWin());
  } else if (model->isFreeSpin.Get()) {
    co_await Inline(ShowWinsThenBigWin(result));
  } else {
    co_await Inline(ShowWinsBesideBigWin(result));
  }
  if (model->isFreeSpinStart.Get()) {
    // Cut off after two seconds; the start popup has its own sound, `FreegameStep2`.
    PlaySound("FreegameStep1", {.endTime = kFreegameStep1Seconds});
  }
  EndWinDisplay();
  // The jackpot path calls neither of the `ShowWins` routines, so line wins that came with it are
  // counted here, before `SettleResult`.
  if (!model->isFreeSpin.Get() && IsJackpotSpin(jackpot) &&
      result.totalWinCoinExceptNotExistLine != 0) {
    co_await ReportJackpotSpinWin(result);
  }
  co_await Inline(SettleResult(result, result.totalWinCoin));
}

Routine Slot15::ReportJackpotSpinWin(SpinResult result) {
  OnWinSpin(result.totalEarnCoin, kJackpotWinReportSeconds);
  co_await Seconds(kJackpotWinReportSeconds);
}

Routine Slot1015::ReportJackpotSpinWin(SpinResult /*result*/) { co_return; }

Routine Slot15::OpenJackpotPopup(Coins coins) {
  StopSpinSounds();
  if (jakcpotIntro) {
    jakcpotIntro->GetNode().SetActive(true);
    jakcpotIntro->Reset();
    jakcpotIntro->Play("bg_jackpotIntro");
    jakcpotIntro->AdvanceBy(0);
  }
  PlaySound("JackpotIntroSFX", {.endTime = kJackpotIntroSeconds});
  // As long as the intro sound is allowed to play, so the gems light up and the coin popup opens
  // only after it.
  co_await Seconds(kJackpotIntroSeconds);
  if (jackpotHUD) jackpotHUD->AppearJackpotSymbol();
  StartLoopHitSymbolsAndDrawPaylines();
  co_await OpenCoinUpPopup(coins, /*sound=*/false, Sound("JackpotWinBgmSFX").audioClip,
                           SoundClip());
  PlaySound("JakcpotPopupSFX");
  // The gem count is copied into the callback, so the popup does not depend on the member, which
  // the next spin clears.
  co_await ShowPopupWith<Slot15_JackpotPopup>(
      std::string(kJackpotPopup), [coins, bucks = _jackpotBucks](Slot15_JackpotPopup& popup) {
        // Must come before `Init`, which builds the animation's name from it: 8 gems play
        // `pop_jackpot_8`.
        popup.JACKPOT_COUNT = bucks;
        popup.Init(coins, SLOT_JACKPOT_POPUP_AUTOCLOSE_TIME);
      });
}

// A free spin's win is shown halved at first, and doubled two seconds later.
Routine Slot15::HitSymbolsAndDrawPaylinesCoroutine(SpinResult spinData) {
  PrepareSkipHitAllSymbols();
  if (hitSymbolsAllType == ResultHitSymbolsAllType::NONE) co_return;
  const bool hasHits = ShowHits(spinData);

  const WinAmounts amounts = WinAmountsOf(spinData);
  float extraSeconds = 0;
  if (model->isFreeSpin.Get() && amounts.instant != 0) {
    // For an instant win of 1,000, the first stage reports 500, with the run total less that 500,
    // and the second reports the full amounts.
    const Coins half = amounts.instant / 2;
    const Coins runTotal = model->totalFreespinWinCoin.Get();
    ReportTwoStageWin(
        {.first = {.instant = half, .shown = CoinsLess(runTotal, half)}, .second = amounts});
    // Takes the half, not the whole win, because the display doubles the number itself.
    if (instantWinCoinHUD) instantWinCoinHUD->ShowMultipleInstantWinCoins(half);
    // Lengthens the hold by the time before the doubling, so the doubled amount still gets the
    // usual `m_WinTiming.hold`.
    extraSeconds = kDoubledWinExtraSeconds;
  } else if (!model->isFreeSpin.Get() && !_isBigwin) {
    // A big win outside free spins is not counted up here.
    CountUpWin(amounts);
  }

  // Without hits there is nothing to hold for, and the clean-up follows at once.
  if (hasHits) co_await Inline(HoldStep(extraSeconds + m_WinTiming.hold));
  DoSkipHitAllSymbols();
}

Routine Slot15::PlayWinSFXCoroutine() {
  if (!model->isFreeSpin.Get()) {
    co_await Inline(VeskSlotMachine::PlayWinSFXCoroutine());
    co_return;
  }
  // Repeats without end, so the `StopSound` after the hold is what ends it.
  PlaySound("FreespinWinSFX", {.repeat = kEndlessRepeat});
  co_await Inline(HoldStep(m_WinTiming.sound));
  StopSound("FreespinWinSFX");
  PlaySound("FreespinWinStopSFX");
  PlaySound("FreespinWinMultiple", {.delay = kMultipleSoundDelay});
}

// ---- Free spins

RunPopups Slot15::GetRunPopups() const {
  // The announcements tell no count: the counter panel above the reels does.
  return {.start = {.templateName = "Slot15_FreespinsPopup",
                    .id = "Slot15FreespinsPopup",
                    .dim = kPopupDim15,
                    .keepsCount = true,
                    .sound = "FreegameStep2",
                    .music = PopupMusic::StopThenFreeSpinMusic},
          .extra = {.templateName = "Slot15_FreespinsPopup",
                    .id = "Slot15FreespinsPopup",
                    .dim = kPopupDim15,
                    .closeAfter = kExtraPopupSeconds,
                    .keepsCount = true,
                    .sound = "MorePopupSFX",
                    .soundAhead = kExtraPopupAfterSound},
          .result = {.templateName = "Slot15_FreespinsResultPopup",
                     .id = "Slot15FreespinsResultPopup",
                     .dim = kPopupDim15,
                     .sound = "TotalPopupSFX",
                     .music = PopupMusic::Stop}};
}

Routine Slot15::OpenFreeGamePopup() {
  StopSpinSounds();
  if (model->isFreeSpinStart.Get()) ShowFreeSpinsLeft();
  co_await ShowRunPopup(RunPopupKind::Start);
}

Routine Slot15::OpenFreespinsResultPopup() {
  // Only the text goes now; the panel stays up until `OnRunPopupClosed` hears that the result
  // popup has closed.
  if (freeSpinCount) freeSpinCount->SetText("");
  co_await ShowRunPopup(RunPopupKind::Result);
}

void Slot15::OnRunPopupClosed(RunPopupKind kind) {
  // After the start and extra popups there are spins still to play, so the counter panel must
  // stay.
  if (kind != RunPopupKind::Result) return;
  OnFreespinDisplayActive(false);
  if (freeSpinInfo) freeSpinInfo->SetActive(false);
}

}  // namespace lumora
