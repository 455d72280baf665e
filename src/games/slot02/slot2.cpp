/*
 * Drives the second game from its intro through spins, wilds, multiplied wins and free spins.
 * Entering starts one of two opening routines, and Spin does nothing until that routine raises
 * _isCloseIntroPopup. At each spin the result's extras are read into the wild list and the
 * multiplier. EndSpinState and ResultState then use these up, so neither carries over into a later
 * spin. Free spins swap the background and the counter when their start popup closes, and swap
 * them back after the result popup.
 */
#include "games/slot02/slot2.h"

#include "framework/popups/popup_manager.h"
#include "games/slot02/slot2_freespin_hud.h"
#include "games/slot02/slot2_popups.h"
#include "games/slot02/slot2_volcano_hud.h"
#include "platform/templates/binder.h"
#include "slot/app/paytable/slot_paytable_popup.h"
#include "slot/kit/board/landing_cue.h"
#include "slot/kit/board/visible_symbols.h"
#include "slot/kit/displays/showing.h"
#include "slot/kit/popups/show_popup.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

// An hour, so in practice the intro stays up until the player closes it.
constexpr float kIntroPopupSeconds = 3600;
constexpr float kExtraPopupSeconds = 3;
constexpr float kMultiplierPopupSeconds = 4;

constexpr float kPauseOnReentry = 1;
constexpr float kPauseAfterScatters = 2;
constexpr float kPauseAfterHits = 0.2f;
constexpr float kEruptionSeconds = 1;

bool IsPaytable(const Popup& popup) { return popup.GetNode().Name() == SlotPaytablePopup::kName; }

}  // namespace

LUMORA_COMPONENT(Slot2);

void Slot2::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("_title", _title);
  b.Field("_freespinHUD", _freespinHUD);
  b.Field("_volcanoHUD", _volcanoHUD);
  b.Field("_normalBG", _normalBG);
  b.Field("_freeBG", _freeBG);
  b.Handler("OnStartReelAcc", &Slot2::OnStartReelAcc);
  b.Handler("OnEndReelAcc", &Slot2::OnEndReelAcc);
}

// ---- Entering and leaving

void Slot2::OnSlotMachineEnter() {
  // Both ids are looked up before anything else, since the wild setup and the landing sounds
  // depend on them.
  m_wild = IdOfRole(*this, SymbolRole::Wild);
  m_scatter = IdOfRole(*this, SymbolRole::Scatter);
  VeskSlotMachine::OnSlotMachineEnter();
  PrepareWilds();
  SoundManager::Instance().AddCachedAudioClip(
      SoundList{Sound("_reelAccel"), Sound("_scatterSFX"), Sound("_scatterWinSFX"),
                Sound("_wildExpoldeSFX"), Sound("_wildStuckSFX"), Sound("_wildLastFlameSFX")});
  ShowFreeSpinLook(model->isFreeSpin.Get());
  // A player who returns in the middle of free spins skips the intro popup. Both routines end up
  // raising _isCloseIntroPopup; without that, Spin would stay blocked.
  StartRoutine(model->isFreeSpin.Get() ? VolcanoUpStart() : IntroPopup());
  PopupManager::Instance().EventOpenPopup.Subscribe(this, &Slot2::OnOpenPopup);
  PopupManager::Instance().EventClosePopup.Subscribe(this, &Slot2::OnClosePopup);
}

void Slot2::OnSlotMachineExit() {
  VeskSlotMachine::OnSlotMachineExit();
  // The list holds references to the falling skeletons, so it is emptied before their pool is
  // released. The pool is optional and may not exist.
  ClearAllWildSymbolList();
  if (m_WildObjectPool) m_WildObjectPool->Release();
  m_SymbolPos.clear();
  PopupManager::Instance().EventOpenPopup.Unsubscribe(this);
  PopupManager::Instance().EventClosePopup.Unsubscribe(this);
}

Routine Slot2::IntroPopup() {
  co_await ShowNewPopup<Slot2_IntroPopup>(*this, "IntroPopup", kIntroPopupSeconds);
  co_await _volcanoHUD->VolcanoUpStart();
  // A second for each level lets the rest of the rise play out.
  co_await Seconds(static_cast<float>(_volcanoHUD->GetVolcanoState()));
  _isCloseIntroPopup = true;
}

// Coming back into free spins.
Routine Slot2::VolcanoUpStart() {
  _volcanoHUD->VolcanoState();
  co_await Seconds(kPauseOnReentry);
  // This must come before the call to Spin below, which would otherwise return without spinning.
  _isCloseIntroPopup = true;
  PlayFreespinBGM();
  Spin();
}

void Slot2::OnOpenPopup(Popup& popup) {
  if (IsPaytable(popup)) HideNodes({_title});
}

void Slot2::OnClosePopup(Popup& popup) {
  if (IsPaytable(popup)) ShowNodes({_title});
}

// The free spins' music waits for their popup.
void Slot2::OnChangeMode(const std::string& mode) {
  if (mode == normalMode) PlayNormalBGM();
}

// ---- The spin

void Slot2::Spin() {
  if (_isCloseIntroPopup) VeskSlotMachine::Spin();
}

// Auto spin must not count down the spins that the intro holds back.
bool Slot2::SpinIfDue() {
  // An unfinished run is passed on to the base even while the intro is up.
  if (!_isCloseIntroPopup && !model->HasUnfinishedRun()) return true;
  return VeskSlotMachine::SpinIfDue();
}

ReelStrips Slot2::OnSpinHandler(int reelIndex, ReelStrips reelStrips) {
  // The extras describe the whole board, but this handler is called with a reel index. Reading
  // them for reel 0 alone keeps the same wilds from being listed again for the other reels.
  if (const Extras extras = model->spinResult->extras; extras && reelIndex == 0) {
    ReadExtras(extras);
    ChooseWhenWildsFall();
  }
  return reelStrips;
}

void Slot2::OnStartReelAcc() { PlaySound("_reelAccel"); }
void Slot2::OnEndReelAcc() { StopSound("_reelAccel"); }

void Slot2::OnReelSlowdownEndHandler(int reelIndex, Reel& reel) {
  VeskSlotMachine::OnReelSlowdownEndHandler(reelIndex, reel);
  if (ShowsSymbol(reel, m_scatter)) PlaySound("_scatterSFX");
}

Routine Slot2::EndSpinState() {
  // Wilds that fall after the stop must finish before the base ends the spin, so this is awaited.
  if (m_SwapWildPostType && !m_WildSymbolList.empty()) co_await RainingWildAni();
  co_await VeskSlotMachine::EndSpinState();
}

// ---- The result

Routine Slot2::ResultState() {
  // The result is taken once and handed by value to the steps below, so all of them show the same
  // win. The multiplier phase comes first, and the ordinary win display follows with or without
  // it.
  const SpinResult result = MakeResultCurrent();
  ClearAllWildSymbolList();
  if (m_multiPlier > 0) co_await ShowMultiplierPhase(result);
  co_await Inline(ShowWinsBesideBigWin(result));
  EndWinDisplay();
  co_await Inline(SettleResult(result));
}

Routine Slot2::ShowMultiplierPhase(SpinResult result) {
  co_await ShowHitSymbolAndPaylines(result);
  co_await ShowMultiplierOriWinCoins(result);
  PlaySound("_wildExpoldeSFX");
  // Started but not awaited: the eruption plays on by itself, and the popup opens one second into
  // it.
  StartRoutine(_volcanoHUD->VolcanoExplosion());
  co_await Seconds(kEruptionSeconds);
  co_await MultiplyWinPopup();
  // Cleared only after the popup has been given the number. Left standing, it would bring this
  // phase back on a later spin that has no multiplier.
  m_multiPlier = 0;
}

Routine Slot2::ShowHitSymbolAndPaylines(SpinResult result) {
  // With no hits there is nothing to look at, so the pause is skipped too.
  if (!MarkHits(result)) co_return;
  co_await Seconds(kPauseAfterHits);
}

Routine Slot2::ShowMultiplierOriWinCoins(SpinResult result) {
  PlayWinAndStopSFXSequence();
  // The amount shown here is the win before multiplying; the popup that follows counts up to the
  // result's totalEarnCoin. During free spins the run's total is passed along as well.
  WinRules rules{.winCoinsType = winCoinsType, .beforeMultipliers = true};
  if (model->isFreeSpin.Get()) rules.runTotal = model->totalFreespinWinCoin.Get();
  const WinAmounts amounts = CalcWinAmounts(result, rules);
  if (amounts.shown != 0) OnWinSpin(amounts.shown);
  if (amounts.instant != 0) ShowInstantWinCoins(amounts.instant);
  co_await Seconds(winDurationTime + winDelayTime);
}

Routine Slot2::MultiplyWinPopup() {
  return ShowNewPopup<Slot2_MultiplierPopup>(*this, "MultiplerPopup", m_multiPlier,
                                             m_CurrentSpinResult->totalEarnCoin,
                                             kMultiplierPopupSeconds);
}

Routine Slot2::OpenBigwinPopup(Coins coins) {
  SoundManager::Instance().StopBGM();
  PlaySound("_bigwinSFX");
  SoundManager::Instance().PlayBGM(Sound("_bigwinBgmSFX").id);
  co_await WinPopupCoroutine(coins);
  SoundManager::Instance().StopBGM();
  PlayNormalBGM();
}

// ---- Free spins

void Slot2::ShowFreeSpinLook(bool shown) {
  ShowEither(shown, _freeBG, _normalBG);
  _freespinHUD->ActiveFreeGame(shown);
}

Routine Slot2::ShowScatterSymbols() {
  PlaySound("_scatterWinSFX");
  co_await VeskSlotMachine::ShowScatterSymbols();
}

Routine Slot2::StartFreeSpins() {
  if (saveBeforeFreespinSymbols) SaveSymbols();
  PlaySound("_freegameAlarm");
  co_await ShowScatterSymbols();
  co_await Seconds(kPauseAfterScatters);
  co_await AnnounceFreeSpins();
  co_await Seconds(freeSpinStartDelay);
}

Routine Slot2::AddFreeSpins() {
  ResetSymbols(true);
  PlaySound("_freegameAlarm");
  co_await ShowScatterSymbols();
  ShowFreeSpinCounts();
  co_await Seconds(kPauseAfterScatters);
  co_await OpenExtraPopup();
}

// Not a routine, so it cannot wait for the scatters: their display is started and runs on after
// the return.
void Slot2::RestoreSymbolsAfterFreeSpins() {
  SlotMachine::RestoreSymbolsAfterFreeSpins();
  StartRoutine(ShowScatterSymbols());
}

RunPopups Slot2::GetRunPopups() const {
  // The alarm is started by StartFreeSpins or AddFreeSpins before the popup is due. Naming it in
  // stopsSound is what ends it.
  return {.start = {.templateName = "FreespinPopup",
                    .cached = false,
                    .sound = "_freegameSFX",
                    .stopsSound = "_freegameAlarm"},
          .extra = {.templateName = "FreespinPopup",
                    .cached = false,
                    .closeAfter = kExtraPopupSeconds,
                    .sound = "_freegameMoreSFX",
                    .stopsSound = "_freegameAlarm"}};
}

void Slot2::OnRunPopupClosed(RunPopupKind kind) {
  // Extra spins are won within a run, where the music and the free spin look are already on.
  if (kind != RunPopupKind::Start) return;
  PlayFreespinBGM();
  ShowFreeSpinLook(true);
}

Routine Slot2::OpenFreespinsResultPopup() {
  PlaySound("_freegameTotalWinSFX");
  // A run that won nothing gets a popup without an amount.
  if (const Coins win = model->totalFreespinWinCoin.Get(); win != 0) {
    co_await ShowNewPopup<Slot2_FreespinResultPopup>(*this, "FreespinResultPopup", win,
                                                     model->totalBet.Get(),
                                                     SLOT_FREESPINSRESULT_POPUP_AUTOCLOSE_TIME);
  } else {
    co_await ShowNewPopup<Slot2_FreespinCompletePopup>(*this, "FreespinCompletePopup",
                                                       SLOT_FREESPINSRESULT_POPUP_AUTOCLOSE_TIME);
  }
  // Both popups are awaited, so the normal background returns only once the player is done with
  // them.
  ShowFreeSpinLook(false);
}

}  // namespace lumora
