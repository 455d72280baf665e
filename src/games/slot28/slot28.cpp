/*
 * Runs a round of the machine from spin to credited win, with a jackpot branch and the free-spin
 * popups. SpinState clears the jackpot count; ResultState then takes the result, lets
 * GetJackpotCoin fill the count, and shows either the jackpot or the usual wins before it settles
 * the earnings. `m_scatters` follows the landing moons, while `m_info` is told of re-entry, spins
 * and the end of a run.
 */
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
  m_info.Bind(b);
  b.Handler("OnStartReelAccHandler", &Slot28::OnStartReelAccHandler);
}

// ---- Entering

void Slot28::OnSlotMachineEnter() {
  // `t.reel` counts from 0, so moons on reels 0, 2 and 4 pick sounds 0, 1 and 2.
  m_scatters = LandingCue({
      .symbol = OfRole(*this, SymbolRole::Scatter),
      .lights = ChainOver({0, 2, 4}),
      .sounds = Sounds("ScatterSymbolSFX"),
      .soundIndex = [](const LandingTally& t) { return t.reel / kScatterReelStep; },
      .quietOnForcedStop = false,
  });
  Watch(m_scatters);
  VeskSlotMachine::OnSlotMachineEnter();
  activeFreespinHudAfterPopup = true;
  // OpenJackpotPopup shows the popup by this same id, so the two have to stay alike.
  CachePopup(*this, {SLOT_JACKPOT_POPUP_ID, "Slot28_JackpotPopup", 0});
  AddCachedAllSound();
}

void Slot28::AddCachedAllSound() {
  SoundManager& sounds = SoundManager::Instance();
  sounds.AddCachedAudioClip(Sound("ReelAcc"));
  sounds.AddCachedAudioClip(Sound("ReelSpinOn"));
  sounds.AddCachedAudioClip(Sounds("JackpotSymbolSFX"));
  sounds.AddCachedAudioClip(Sounds("ScatterSymbolSFX"));
}

void Slot28::HandlingReentryFreespins() {
  m_info.OnReentry(*this);
  VeskSlotMachine::HandlingReentryFreespins();
}

// ---- The spin

Routine Slot28::SpinState() {
  // GetJackpotCoin leaves the count alone when it finds no jackpot pay, so the last spin's count
  // would linger without this.
  _jackpotBucks = 0;
  StopSFX(introSFX);
  PlaySound("ReelSpinOn", {.delay = kSpinLoopDelay});
  co_await Inline(VeskSlotMachine::SpinState());
}

ReelStrips Slot28::OnSpinHandler(int /*reelIndex*/, ReelStrips reelStrips) {
  m_info.OnSpin(*this);
  return reelStrips;
}

int Slot28::scatterSymbolCount() const {
  // No counted reel gives 0, one gives 2 and two give 4. With all three counted the result is 6,
  // past the last reel.
  return kScatterReelStep * std::popcount(m_scatters.tally().countedReels);
}

void Slot28::OnStartReelAccHandler(int /*reelIndex*/) {
  // Stopped first, so that the sound restarts on each call instead of playing over itself.
  StopSound("ReelAcc");
  PlaySound("ReelAcc");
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
  StopSound("ReelSpinOn");
  const SpinResult result = BeginResult();
  // Has to come before the test of `_jackpotBucks`, which it sets on the way.
  const Coins jackpot = GetJackpotCoin();
  WeighWin(WinOf(result));
  // Both must hold: a pay of 100 with a count of 4 goes to the usual win display, with a count of
  // 5 to the popup.
  if (jackpot != 0 && _jackpotBucks >= kLeastJackpotBucks) {
    co_await OpenJackpotPopup(jackpot);
  } else {
    co_await Inline(ShowWinsBesideBigWin(result));
  }
  if (model->isFreeSpin.Get() && model->isFreeSpinStart.Get()) {
    PlaySound("FreegameStep1", {.endTime = kFreegameStep1Seconds});
  }
  EndWinDisplay();
  co_await Inline(SettleResult(result, result.totalEarnCoin));
}

Routine Slot28::OpenJackpotPopup(Coins winCoins) {
  if (jackpotHUD) jackpotHUD->AppearJackpotSymbol();
  if (m_CurrentSpinResult) HitSymbols(HitCellsOf(*m_CurrentSpinResult));
  DrawPaylinesAll();
  SoundManager::Instance().StopBGM(/*fadeOut=*/false);
  // Not awaited: the lines go on while the two popups open one after the other.
  StartLoopHitSymbolsAndDrawPaylines();
  co_await OpenCoinUpPopup(winCoins, /*sound=*/false, Sound("JackpotWinBgmSFX").audioClip,
                           Sound("JackpotWinCountingSFX").audioClip);
  PlaySound("JakcpotPopupSFX");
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

RunPopups Slot28::GetRunPopups() const {
  // The start and the retrigger share one template and id and differ in sound and closing time.
  // The result names no sound, as OpenFreespinsResultPopup plays it.
  return {.start = {.templateName = "Slot28_FreespinsPopup",
                    .id = "Slot28FreespinsPopup",
                    .dim = 0,
                    .keepsCount = true,
                    .sound = "FreegameStep2"},
          .extra = {.templateName = "Slot28_FreespinsPopup",
                    .id = "Slot28FreespinsPopup",
                    .dim = 0,
                    .closeAfter = 3,
                    .keepsCount = true,
                    .sound = "ExtraPopup"},
          .result = {.templateName = "Slot28_FreespinsResultPopup",
                     .id = "Slot28FreespinsResultPopup",
                     .dim = 0}};
}

Routine Slot28::OpenFreespinsResultPopup() {
  PlaySound("TotalPopupSFX");
  SoundManager::Instance().StopBGM(/*fadeOut=*/false);
  co_await ShowRunPopup(RunPopupKind::Result);
  // Comes after the awaited popup, so `m_info` hears of the run's end once the total has been
  // shown.
  m_info.OnRunEnd(*this);
}

}  // namespace lumora
