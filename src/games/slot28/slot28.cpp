#include "games/slot28/slot28.h"

#include <bit>

#include "games/slot28/slot28_popups.h"
#include "platform/templates/binder.h"
#include "platform/ui/text.h"
#include "slot/kit/displays/jackpot_count_hud.h"
#include "slot/kit/displays/jackpot_pay.h"
#include "slot/kit/popups/show_popup.h"

namespace lumora {
namespace {

constexpr int kScatterReelStep = 2;  // Reels 1, 3 and 5.
constexpr float kSpinLoopDelay = 0.3f;
constexpr float kFreegameStep1Seconds = 2;

}  // namespace

LUMORA_COMPONENT(Slot28);

void Slot28::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("jackpotHUD", jackpotHUD);
  b.Field("freeSpinInfo", m_info.freeSpinInfo);
  b.Field("freeSpinCount", m_info.freeSpinCount);
  b.Field("ExtraPopup", ExtraPopup);
  b.Field("FreegameStep1", FreegameStep1);
  b.Field("FreegameStep2", FreegameStep2);
  b.Field("ReelAcc", ReelAcc);
  b.Field("ReelSpinOn", ReelSpinOn);
  b.Field("TotalPopupSFX", TotalPopupSFX);
  b.Field("JakcpotPopupSFX", JakcpotPopupSFX);
  b.Field("JackpotWinBgmSFX", JackpotWinBgmSFX);
  b.Field("JackpotWinCountingSFX", JackpotWinCountingSFX);
  b.Field("JackpotSymbolSFX", JackpotSymbolSFX);
  b.Field("ScatterSymbolSFX", ScatterSymbolSFX);
  b.Handler("OnStartReelAccHandler", &Slot28::OnStartReelAccHandler);
}

// ---- Entering

void Slot28::OnSlotMachineEnter() {
  VeskSlotMachine::OnSlotMachineEnter();
  activeFreespinHudAfterPopup = true;
  static constexpr PopupEntry kPopups[] = {
      {SLOT_FREESPINS_POPUP_ID, "Slot28_FreespinsPopup", 0},
      {SLOT_FREESPINSRESULT_POPUP_ID, "Slot28_FreespinsResultPopup", 0},
      {SLOT_JACKPOT_POPUP_ID, "Slot28_JackpotPopup", 0}};
  CachePopups(*this, kPopups);
  m_scatters = LandingCue({
      .symbol = IsId(SCATTER_SYMBOL_INDEX),
      .lights = ChainOver({0, 2, 4}),
      .sounds = ScatterSymbolSFX,
      .soundIndex = [](const LandingTally& t) { return t.reel / kScatterReelStep; },
      .quietOnForcedStop = false,
  });
  AddCachedAllSound();
}

void Slot28::AddCachedAllSound() {
  SoundManager& sounds = SoundManager::Instance();
  sounds.AddCachedAudioClip(ReelAcc);
  sounds.AddCachedAudioClip(ReelSpinOn);
  sounds.AddCachedAudioClip(JackpotSymbolSFX);
  sounds.AddCachedAudioClip(ScatterSymbolSFX);
}

void Slot28::HandlingReentryFreespins() {
  m_info.OnReentry(*this);
  VeskSlotMachine::HandlingReentryFreespins();
}

// ---- The spin

Routine Slot28::SpinState() {
  _jackpotBucks = 0;
  _scatterSymbolCount = 0;
  m_scatters.Reset();
  StopSFX(introSFX);
  PlaySFX(ReelSpinOn, {.delay = kSpinLoopDelay});
  co_await Inline(VeskSlotMachine::SpinState());
}

ReelStrips Slot28::OnSpinHandler(int /*reelIndex*/, ReelStrips reelStrips) {
  m_info.OnSpin(*this);
  return reelStrips;
}

void Slot28::OnReelSlowdownEndHandler(int reelIndex, Reel& reel) {
  m_scatters.Land(reel, m_ReelController->IsForceStop());
  _scatterSymbolCount = kScatterReelStep * std::popcount(m_scatters.tally().countedReels);
  VeskSlotMachine::OnReelSlowdownEndHandler(reelIndex, reel);
}

void Slot28::OnStartReelAccHandler(int /*reelIndex*/) {
  StopSFX(ReelAcc);
  PlaySFX(ReelAcc);
}

// ---- The result

Coins Slot28::GetJackpotCoin() {
  const PaylineHitInfo* pay = model->spinResult ? LastJackpotLinePay(*model->spinResult) : nullptr;
  if (!pay) return 0;
  _jackpotBucks = pay->bucks;
  return pay->pay;
}

// A jackpot of five or more takes the place of the whole win display; the spin's earn, the
// jackpot's pay included, is credited after it.
Routine Slot28::ResultState() {
  StopSFX(ReelSpinOn);
  const SpinResult result = BeginResult();
  const Coins jackpot = GetJackpotCoin();
  WeighWin(WinOf(result));
  if (jackpot != 0 && _jackpotBucks >= kLeastJackpotBucks) {
    co_await OpenJackpotPopup(jackpot);
  } else {
    co_await Inline(ShowWinsBesideBigWin(result));
  }
  if (model->isFreeSpin.Get() && model->isFreeSpinStart.Get()) {
    PlaySFX(FreegameStep1, {.endTime = kFreegameStep1Seconds});
  }
  EndWinDisplay();
  co_await Inline(SettleResult(result, result.totalEarnCoin));
}

Routine Slot28::OpenJackpotPopup(Coins winCoins) {
  if (jackpotHUD) jackpotHUD->AppearJackpotSymbol();
  if (m_CurrentSpinResult) HitSymbols(HitCellsOf(*m_CurrentSpinResult));
  DrawPaylinesAll();
  SoundManager::Instance().StopBGM(/*fadeOut=*/false);
  StartLoopHitSymbolsAndDrawPaylines();
  co_await OpenCoinUpPopup(winCoins, /*sound=*/false, JackpotWinBgmSFX.audioClip,
                           JackpotWinCountingSFX.audioClip);
  PlaySFX(JakcpotPopupSFX);
  co_await ShowPopup<Slot28_JackpotPopup>(SLOT_JACKPOT_POPUP_ID, winCoins,
                                          SLOT_JACKPOT_POPUP_AUTOCLOSE_TIME);
  // The mode is the same after the jackpot as before it, so no change of mode brings the music
  // back: the routine plays it again itself.
  if (model->isFreeSpin.Get()) {
    PlayFreespinBGM();
  } else {
    PlayNormalBGM();
  }
}

// ---- Free spins

Routine Slot28::OpenFreeGamePopup() {
  PlaySFX(FreegameStep2);
  co_await ShowPopup<Slot28_FreespinsPopup>(SLOT_FREESPINS_POPUP_ID, /*isExtra=*/false,
                                            SLOT_FREEGAME_POPUP_AUTOCLOSE_TIME);
}

Routine Slot28::OpenExtraPopup() {
  PlaySFX(ExtraPopup);
  co_await ShowPopup<Slot28_FreespinsPopup>(SLOT_FREESPINS_POPUP_ID, /*isExtra=*/true,
                                            SLOT_EXTRA_POPUP_AUTOCLOSE_TIME);
}

Routine Slot28::OpenFreespinsResultPopup() {
  PlaySFX(TotalPopupSFX);
  SoundManager::Instance().StopBGM(/*fadeOut=*/false);
  co_await ShowPopup<Slot28_FreeSpinsResultPopup>(
      SLOT_FREESPINSRESULT_POPUP_ID, model->totalFreespinWinCoin.Get(), model->totalBet.Get(),
      SLOT_FREESPINSRESULT_POPUP_AUTOCLOSE_TIME);
  m_info.OnRunEnd(*this);
}

}  // namespace lumora
