#include "games/slot15/slot15.h"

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
constexpr float kJackpotWinReportSeconds = 0.2f;
constexpr float kDoubledWinExtraSeconds = 2;
constexpr float kMultipleSoundDelay = 1;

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
  b.Field("FreegameStep1", FreegameStep1);
  b.Field("FreegameStep2", FreegameStep2);
  b.Field("ReelAcc", ReelAcc);
  b.Field("TotalPopupSFX", TotalPopupSFX);
  b.Field("MorePopupSFX", MorePopupSFX);
  b.Field("JakcpotPopupSFX", JakcpotPopupSFX);
  b.Field("JackpotWinBgmSFX", JackpotWinBgmSFX);
  b.Field("JackpotIntroSFX", JackpotIntroSFX);
  b.Field("FreespinWinSFX", FreespinWinSFX);
  b.Field("FreespinWinStopSFX", FreespinWinStopSFX);
  b.Field("FreespinWinMultiple", FreespinWinMultiple);
  b.Field("ReelSpinOn", ReelSpinOn);
  b.Field("ReelSpinStart", ReelSpinStart);
  b.Field("ScatterSymbolSFX", ScatterSymbolSFX);
  b.Handler("OnStartReelAccHandler", &Slot15::OnStartReelAccHandler);
}

// ---- Entering

void Slot15::OnSlotMachineEnter() {
  VeskSlotMachine::OnSlotMachineEnter();
  static constexpr PopupEntry kPopups[] = {
      {SLOT_FREESPINS_POPUP_ID, "Slot15_FreespinsPopup", 0.6f},
      {SLOT_FREESPINSRESULT_POPUP_ID, "Slot15_FreespinsResultPopup", 0.6f},
      {SLOT_JACKPOT_POPUP_ID, "Slot15_JackpotPopup", 0.6f}};
  CachePopups(*this, kPopups);
  m_scatters = LandingCue({
      .symbol = IsId(SCATTER_SYMBOL_INDEX),
      .lights = Chain(0, kScatterReelStep),
      .sounds = ScatterSymbolSFX,
      .soundIndex = [](const LandingTally& t) { return t.reel / kScatterReelStep; },
      .quietOnForcedStop = false,
  });
  AddCachedAllSound();
}

void Slot15::AddCachedAllSound() {
  SoundManager& sounds = SoundManager::Instance();
  sounds.AddCachedAudioClip(ReelAcc);
  for (const SoundList* list : {&ReelSpinOn, &ReelSpinStart, &ScatterSymbolSFX}) {
    for (const SFXAudioClipInfo& sound : *list) sounds.AddCachedAudioClip(sound);
  }
}

void Slot15::HandlingReentryFreespins() {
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
  for (const SFXAudioClipInfo& sound : ReelSpinOn) StopSFX(sound);
}

Routine Slot15::SpinState() {
  _jackpotBucks = 0;
  m_scatters.Reset();
  StopSpinSounds();
  PlaySFX(RandomSound(ReelSpinStart));
  if (!model->isFreeSpin.Get()) PlaySFX(RandomSound(ReelSpinOn), {.delay = kSpinLoopDelay});
  co_await Inline(VeskSlotMachine::SpinState());
}

ReelStrips Slot15::OnSpinHandler(int reelIndex, ReelStrips reelStrips) {
  if (model->isFreeSpin.Get() && !model->isFreeSpinStart.Get() &&
      !model->isExtraFreeSpinStart.Get()) {
    OnFreespinDisplayActive(true);
    if (freeSpinCount) freeSpinCount->SetText(std::to_string(model->remainFreeSpins()));
  }
  return VeskSlotMachine::OnSpinHandler(reelIndex, std::move(reelStrips));
}

void Slot15::OnReelSlowdownEndHandler(int reelIndex, Reel& reel) {
  m_scatters.Land(reel, m_ReelController->IsForceStop());
  VeskSlotMachine::OnReelSlowdownEndHandler(reelIndex, reel);
}

void Slot15::OnStartReelAccHandler(int /*reelIndex*/) {
  StopSFX(ReelAcc);
  PlaySFX(ReelAcc);
}

void Slot15::StopSpin(bool forceStop) {
  m_IsStepSkip = forceStop;
  VeskSlotMachine::StopSpin(forceStop);
  if (model->isFreeSpin.Get()) {
    m_IsStepSkip = false;
    m_IsResultSkip = false;
  }
}

// ---- The result

Coins Slot15::GetJackpotCoin() {
  const PaylineHitInfo* pay = model->spinResult ? LastJackpotLinePay(*model->spinResult) : nullptr;
  if (!pay) return 0;
  _jackpotBucks = pay->bucks;
  return pay->pay;
}

// The jackpot takes the place of the whole win display. In free spins the big-win popup follows
// the display instead of opening beside it.
Routine Slot15::ResultState() {
  const SpinResult result = BeginResult();
  const Coins jackpot = GetJackpotCoin();
  if (IsJackpotSpin(jackpot)) {
    WeighWin(WinOf(result));
    StartBeside(OpenJackpotPopup(jackpot));
    co_await Inline(AwaitBigWin());
  } else if (model->isFreeSpin.Get()) {
    co_await Inline(ShowWinsThenBigWin(result));
  } else {
    co_await Inline(ShowWinsBesideBigWin(result));
  }
  if (model->isFreeSpinStart.Get()) {
    PlaySFX(FreegameStep1, {.endTime = kFreegameStep1Seconds});
  }
  EndWinDisplay();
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
  PlaySFX(JackpotIntroSFX, {.endTime = kJackpotIntroSeconds});
  co_await Seconds(kJackpotIntroSeconds);
  if (jackpotHUD) jackpotHUD->AppearJackpotSymbol();
  StartLoopHitSymbolsAndDrawPaylines();
  co_await OpenCoinUpPopup(coins, /*sound=*/false, JackpotWinBgmSFX.audioClip, SoundClip());
  PlaySFX(JakcpotPopupSFX);
  co_await ShowPopupWith<Slot15_JackpotPopup>(
      SLOT_JACKPOT_POPUP_ID, [coins, bucks = _jackpotBucks](Slot15_JackpotPopup& popup) {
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
    const Coins half = amounts.instant / 2;
    const Coins runTotal = model->totalFreespinWinCoin.Get();
    ReportTwoStageWin(
        {.first = {.instant = half, .shown = CoinsLess(runTotal, half)}, .second = amounts});
    if (instantWinCoinHUD) instantWinCoinHUD->ShowMultipleInstantWinCoins(half);
    extraSeconds = kDoubledWinExtraSeconds;
  } else if (!model->isFreeSpin.Get() && !_isBigwin) {
    CountUpWin(amounts);
  }

  if (hasHits) co_await Inline(HoldStep(extraSeconds + m_WinTiming.hold));
  DoSkipHitAllSymbols();
}

Routine Slot15::PlayWinSFXCoroutine() {
  if (!model->isFreeSpin.Get()) {
    co_await Inline(VeskSlotMachine::PlayWinSFXCoroutine());
    co_return;
  }
  PlaySFX(FreespinWinSFX, {.repeat = kEndlessRepeat});
  co_await Inline(HoldStep(m_WinTiming.sound));
  StopSFX(FreespinWinSFX);
  PlaySFX(FreespinWinStopSFX);
  PlaySFX(FreespinWinMultiple, {.delay = kMultipleSoundDelay});
}

// ---- Free spins

Routine Slot15::OpenFreeGamePopup() {
  SoundManager::Instance().StopBGM(/*fade=*/false);
  StopSpinSounds();
  PlaySFX(FreegameStep2);
  if (model->isFreeSpinStart.Get()) ShowFreeSpinsLeft();
  co_await ShowPopup<Slot15_FreespinsPopup>(SLOT_FREESPINS_POPUP_ID, /*isExtra=*/false,
                                            SLOT_FREEGAME_POPUP_AUTOCLOSE_TIME);
  PlayFreespinBGM();
}

Routine Slot15::OpenExtraPopup() {
  PlaySFX(MorePopupSFX);
  co_await Seconds(2);
  co_await ShowPopup<Slot15_FreespinsPopup>(SLOT_FREESPINS_POPUP_ID, /*isExtra=*/true,
                                            SLOT_EXTRA_POPUP_AUTOCLOSE_TIME);
}

Routine Slot15::OpenFreespinsResultPopup() {
  if (freeSpinCount) freeSpinCount->SetText("");
  PlaySFX(TotalPopupSFX);
  SoundManager::Instance().StopBGM(/*fade=*/false);
  co_await ShowPopup<Slot15_FreeSpinsResultPopup>(
      SLOT_FREESPINSRESULT_POPUP_ID, model->totalFreespinWinCoin.Get(), model->totalBet.Get(),
      SLOT_FREESPINSRESULT_POPUP_AUTOCLOSE_TIME);
  OnFreespinDisplayActive(false);
  if (freeSpinInfo) freeSpinInfo->SetActive(false);
}

}  // namespace lumora
