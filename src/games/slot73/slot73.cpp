/*
 * Runs one spin game from entry to exit. Each spin passes through state routines that stop the
 * reels, wait, then show the result and hand on by setting m_State. The result step follows a
 * fixed order: thrown wilds, big win popup, line wins, jackpot, then whatever free spins need.
 * Static rules read feature, jackpot and wild cells out of the server's answer without touching
 * the machine, while the routines around them drive animation, sound and popups. Entering builds
 * the flight pool and caches the popups that later steps rely on, and a change of mode switches
 * background and music together.
 */
#include "games/slot73/slot73.h"

#include <algorithm>
#include <memory>

#include "framework/bundles/asset_bundle_manager.h"
#include "framework/sound/sound_manager.h"
#include "games/slot73/slot73_displays.h"
#include "games/slot73/slot73_popups.h"
#include "platform/animation/skeleton.h"
#include "platform/templates/binder.h"
#include "slot/kit/board/pay_loop.h"
#include "slot/kit/board/visible_symbols.h"
#include "slot/kit/displays/jackpot_pay.h"
#include "slot/kit/popups/show_popup.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr float kIntroSeconds = 3;
constexpr float kNoPaysResultDelay = 0.2f;
constexpr float kFlightsGrace = 2;  // Once, where fireworks are still flying.
constexpr float kBeforeJackpot = 0.3f;
constexpr float kJackpotWithoutHits = 0.5f;
constexpr float kAfterRunPopup = 0.3f;
constexpr float kAfterExtraPopup = 0.1f;
constexpr float kExtraPopupSeconds = 3;
constexpr float kFrogFuDelay = 1.5f;
constexpr float kPopupDim = 0.5f;
constexpr float kTotalPopupDim = 0.7f;
constexpr int kFeatureIndex = 0;
// The block of cells starts here in the extras; extras[0] holds the feature, and the entry between
// them is not read by these rules.
constexpr int kFirstFeatureCell = 2;
// A pay's `jackpot` for MINOR; MAJOR, MEGA and GRAND follow.
constexpr int kMinorJackpotCode = 6;
constexpr int kGrandJackpotCode = 9;
// A flight takes 2 s in all: it lifts off, flies, and waits before its object goes back.
constexpr float kOmberlyLift = 0.1667f;
constexpr float kOmberlyBudget = 2;
constexpr float kOmberlyAfter = 0.1f;

// Cache id and template name are the same string in each entry, and ShowPopup is later called with
// these same ids, so a renamed template means changing the constant in the class.
constexpr PopupEntry kPopups[] = {
    {Slot73::SLOT_FREESPIN_POPUP_ID, Slot73::SLOT_FREESPIN_POPUP_ID, kPopupDim},
    {Slot73::SLOT_EXTRA_POPUP_ID, Slot73::SLOT_EXTRA_POPUP_ID, kPopupDim},
    {Slot73::SLOT_JACKPOT_POPUP_ID, Slot73::SLOT_JACKPOT_POPUP_ID, kPopupDim},
    {Slot73::SLOT_TOTAL_POPUP_ID, Slot73::SLOT_TOTAL_POPUP_ID, kTotalPopupDim}};

}  // namespace

LUMORA_COMPONENT(Slot73);

void Slot73::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("m_MainBg", m_MainBg);
  b.Field("m_ReelBGSkeleton", m_ReelBGSkeleton);
  b.Field("m_ReelUI", m_ReelUI);
  b.Field("m_JackpotHUD", m_JackpotHUD);
  b.Field("m_FrogPot", m_FrogPot);
  b.Field("m_MiniGame", m_MiniGame);
  b.Field("m_MiniGameBGM", m_MiniGameBGM);
  b.Field("_randomFeatureDelayTime", _randomFeatureDelayTime);
  b.Field("_randomWildStartDelay", _randomWildStartDelay);
  b.Field("_randomWildFixedStartDelay", _randomWildFixedStartDelay);
  b.Field("_randomWildFixedDelay", _randomWildFixedDelay);
  b.Field("_randomWildEndDelay", _randomWildEndDelay);
  b.Field("_randomWildScatterDelay", _randomWildScatterDelay);
  // Must be bound before OnSlotMachineEnter, which works this time into the flight plan once; a
  // later change does not reach flights already set up.
  b.Field("_omberlyMoveTime", _omberlyMoveTime);
  b.Field("_OmberlyOffsetY", _OmberlyOffsetY);
  b.Field("_jackpotStartDelayTime", _jackpotStartDelayTime);
  b.Field("_jackpotFrogScatterDelayTime", _jackpotFrogScatterDelayTime);
  b.Field("noHitWaitTime", noHitWaitTime);
  b.Field("miniGameHideDuration", miniGameHideDuration);
  b.Field("freespinResultDelay", freespinResultDelay);
  b.Field("drawHitSymbolDelay", drawHitSymbolDelay);
  b.Field("extraPopupDelay", extraPopupDelay);
}

// ---- Plain rules

Slot73::FeatureType Slot73::FeatureOf(const Extras& extras) {
  // The number is cast without a range check. An extras[0] of 1, for example, becomes a value
  // without a name, and ResultState then acts as for NONE, because it compares only with
  // FEATURE_RANDOM and FEATURE_JACKPOT.
  if (!extras || extras.empty()) return FeatureType::NONE;
  return static_cast<FeatureType>(static_cast<int32_t>(extras.Get(kFeatureIndex, 0)));
}

// The tier is cast directly, so its numbering has to stay that of JackpotType, with -1 for none.
// The match depends on the amounts in `progs`, so it has to be taken before a win is written into
// them.
Slot73::JackpotType Slot73::JackpotTypeOf(const Progs& progs, const SpinResult& result) {
  return static_cast<JackpotType>(FindJackpotPay(progs, result.paylineHitDataList).tier);
}

std::optional<Progs> Slot73::ProgsAfterWin(const SpinResult& result, const Progs& progs) {
  if (!result.paylineHitDataList) return std::nullopt;
  const auto won = std::ranges::find_if(result.paylineHitDataList,
                                        [](const PaylineHitInfo& pay) { return pay.jackpot > 0; });
  if (won == result.paylineHitDataList.end()) return std::nullopt;
  // A code outside 6 to 9 has no entry: 5 would give index 4 and 10 would give -1. The caller then
  // gets an unchanged copy instead of no value. Only the first pay with a code above 0 is looked
  // at.
  if (won->jackpot < kMinorJackpotCode || won->jackpot > kGrandJackpotCode) return progs.Clone();
  // 9 GRAND at 0 ... 6 MINOR at 3.
  return WithJackpotAmount(progs, kGrandJackpotCode - won->jackpot, won->prog);
}

// Each feature starts from an empty board, so cells that short extras leave out throw nothing.
std::vector<std::vector<int>> Slot73::FeatureSymbolsOf(const Extras& extras, int columns,
                                                       int rows) {
  std::vector<std::vector<int>> symbols(columns, std::vector<int>(rows, 0));
  if (!extras || columns <= 0) return symbols;
  // The size becomes signed before the subtraction, so extras with fewer than two entries give a
  // negative count and the loop does not run. Entries beyond columns * rows are ignored.
  const int cells =
      std::min<int>(static_cast<int>(extras.size()) - kFirstFeatureCell, columns * rows);
  for (int p = 0; p < cells; ++p) {
    const int column = p % columns;
    const int row = p / columns;  // From the bottom.
    // The extras list the top row first, while `row` counts from the bottom, so the rows are
    // flipped. On 5 columns by 3 rows, p = 0 is column 0, row 0 and reads entry 2 + 0 + 5 * 2 =
    // 12; p = 14 is column 4, row 2 and reads entry 2 + 4 + 0 = 6.
    const int entry = kFirstFeatureCell + column + columns * (rows - 1 - row);
    symbols[column][row] = static_cast<int32_t>(extras.Get(entry, 0));
  }
  return symbols;
}

// Any id other than 0 counts as a wild, not just SYMBOL_WILD_ID. A column holding {0, 2048, 2048}
// from the bottom yields row 2 first, then row 1.
std::vector<Slot73::RandomWildInfo> Slot73::WildsOf(const std::vector<std::vector<int>>& symbols) {
  std::vector<RandomWildInfo> wilds;
  for (int column = 0; column < std::ssize(symbols); ++column) {
    for (int row = static_cast<int>(symbols[column].size()) - 1; row >= 0; --row) {
      if (symbols[column][row] != 0) wilds.push_back({symbols[column][row], column, row});
    }
  }
  return wilds;
}

// Works from the model's amounts at the moment of the call, so the answer for one and the same
// result can change once UpdateJackpotProgressNumber has run.
Slot73::JackpotType Slot73::GetJackpotType() const {
  return m_CurrentSpinResult ? JackpotTypeOf(model->progs.Get(), *m_CurrentSpinResult)
                             : JackpotType::NONE;
}

// Reads m_CurrentSpinResult, not the copy that ResultState works on. Without a jackpot pay the
// model is not set at all, so nothing that watches the amounts is stirred.
void Slot73::UpdateJackpotProgressNumber() {
  if (!m_CurrentSpinResult) return;
  if (std::optional<Progs> progs = ProgsAfterWin(*m_CurrentSpinResult, model->progs.Get())) {
    model->progs.Set(std::move(*progs));
  }
}

void Slot73::WildSymbolTrigger(int reelIndex) {
  if (reelIndex < 0 || reelIndex >= m_ReelController->GetCount()) return;
  if (!ShowsSymbol(m_ReelController->GetReel(reelIndex), SYMBOL_WILD_ID)) return;
  // Checked ahead of both sounds: without this clip the delayed SFXFrogFu stays silent too.
  if (!Sound("SfxWildSymbolTrigger").audioClip) return;
  PlaySound("SfxWildSymbolTrigger");
  PlaySound("SFXFrogFu", {.delay = kFrogFuDelay});
}

void Slot73::PlayFrogCryingSFX() { PlaySound("SFXFrogCrying"); }

// False as well before the first entry, when there is no pool yet.
bool Slot73::AreFlightsUnderWay() const {
  return m_OmberlyObjectPool && m_OmberlyObjectPool->BusyCount() > 0;
}

// ---- Entering and leaving

void Slot73::OnSlotMachineEnter() {
  // An all-zero board of the reels' size, so featureSymbolIds() can be indexed by reel and row
  // before any feature has come.
  m_FeatureSymbolIdList = FeatureSymbolsOf({}, model->reelColumn(), model->reelRow());
  m_scatters = LandingCue({.symbol = IsId(SYMBOL_SCATTER_ID),
                           .lights = ReelMinimum({0, 0, 0, 1, 2}, Reach::EarlierReelsWithOne),
                           .state = std::nullopt,
                           .sounds = Sounds("ScatterWaitSFX"),
                           .soundIndex = [](const LandingTally& t) { return t.reels; },
                           .quietOnForcedStop = false});
  m_omberlies.reset();  // Before the pool that it flies from.
  // The bundle's name is captured by copy, so the factory does not reach back into the model
  // whenever it makes an object.
  m_OmberlyObjectPool.emplace(kFlightPoolSize, [bundle = model->assetBundleName] {
    return AssetBundleManager::Instance().GetSceneObject(bundle, "OmberlyMove")->Get<Skeleton>();
  });
  // With the default move time the stay is 2 - 0.1667 - 0.4333 + 0.1 = 1.5 s. A longer move
  // shortens the stay by as much, so _omberlyMoveTime has to remain below about 1.93 s for the
  // stay to be positive.
  m_omberlies.emplace(*m_OmberlyObjectPool, GetNode(),
                      FlightPlan{.delay = kOmberlyLift,
                                 .seconds = _omberlyMoveTime,
                                 .ease = Ease::Linear,
                                 .move = AlongCurveMotion(),
                                 .stayAfterLanding = kOmberlyBudget - kOmberlyLift -
                                                     _omberlyMoveTime + kOmberlyAfter,
                                 .decorate = [](const Ref<Node>& object, float) {
                                   if (const Ref<Skeleton> art = object->Get<Skeleton>()) {
                                     art->Play("play");
                                   }
                                 }});
  if (m_FrogPot) m_FrogPot->AnimateIntroGauge(model->gauge.Get());
  CachePopups(*this, kPopups);
  // The reels are hidden until AnimateNormalModeReel shows them during the intro.
  if (m_ReelUI) m_ReelUI->SetActive(false);
  m_ReelController->GetNode().SetActive(false);
  // Entry in the middle of free spins has no intro, so the reels are shown here. Clearing
  // slotIntro lets the first mode change take the ordinary path, which starts the free spins'
  // music and background.
  if (model->isFreeSpin.Get()) {
    slotIntro = false;
    if (m_ReelUI) m_ReelUI->SetActive(true);
    m_ReelController->GetNode().SetActive(true);
  }
  VeskSlotMachine::OnSlotMachineEnter();
}

void Slot73::OnSlotMachineExit() {
  VeskSlotMachine::OnSlotMachineExit();
  // The flights were built on a reference to the pool, so they go before its objects are released.
  m_omberlies.reset();
  if (m_OmberlyObjectPool) m_OmberlyObjectPool->Release();
}

// ---- Intro and backgrounds

// The first change, as the game opens, plays the intro, whose end starts the music.
void Slot73::OnChangeMode(const std::string& mode) {
  if (slotIntro) {
    // Cleared on the first change whatever the mode. The return below keeps the normal music and
    // the B_out animation from starting on top of the intro.
    slotIntro = false;
    if (mode == normalMode) {
      PlaySound("SfxSlotIntro");
      StartRoutine(AnimateNormalModeBGIntro());
    }
    return;
  }
  if (mode == normalMode) {
    PlayNormalBGM();
    StartRoutine(AnimateNormalModeBGChange());
  } else if (mode == freespinMode) {
    PlayFreespinBGM();
    StartRoutine(AnimateFreeModeBGChange());
  }
}

Routine Slot73::AnimateNormalModeBGIntro() {
  // Without a main background there is nothing to wait for, so reels and music start at once.
  if (!m_MainBg) {
    StartRoutine(AnimateNormalModeReel());
    PlayNormalBGM();
    co_return;
  }
  // Shared by the event handler and the wait below. The handler holds its own reference, so an
  // event that arrives after this routine has ended still writes to a live flag.
  const auto reelIn = std::make_shared<bool>(false);
  // The handle belongs to N_in alone, so awaiting it ends with the intro and not with the idle
  // loop queued behind it.
  const auto intro = m_MainBg->Play("N_in");
  m_MainBg->QueueLoop("N_idle");
  intro->onEvent.Subscribe(this, [reelIn](const std::string& name) {
    if (name == "reel_in") *reelIn = true;
  });
  // An intro that has ended without its event still shows the reels.
  co_await Until([reelIn, intro] { return *reelIn || !intro->keepWaiting(); });
  // Started without being awaited: the reels' own animation runs beside the rest of the intro, and
  // the music waits only for the main background.
  StartRoutine(AnimateNormalModeReel());
  co_await intro;
  PlayNormalBGM();
}

Routine Slot73::AnimateNormalModeReel() {
  if (m_ReelUI) m_ReelUI->SetActive(true);
  if (m_JackpotHUD) m_JackpotHUD->StartAnimateBlinkHUD();
  m_ReelController->GetNode().SetActive(true);
  // The reels, their UI and the jackpot display are already showing by now, so a missing skeleton
  // costs only the animation.
  if (!m_ReelBGSkeleton) co_return;
  const auto in = m_ReelBGSkeleton->Play("N_in");
  m_ReelBGSkeleton->QueueLoop("N_idle");
  co_await in;
}

Routine Slot73::AnimateNormalModeBGChange() {
  if (m_ReelBGSkeleton) {
    m_ReelBGSkeleton->Play("B_out");
    m_ReelBGSkeleton->QueueLoop("N_idle");
  }
  if (!m_MainBg) co_return;
  const auto out = m_MainBg->Play("B_out");
  m_MainBg->QueueLoop("N_idle");
  co_await out;
}

Routine Slot73::AnimateFreeModeBGChange() {
  if (m_ReelBGSkeleton) {
    m_ReelBGSkeleton->Play("B_in");
    m_ReelBGSkeleton->QueueLoop("B_idle");
  }
  // Placed ahead of the check below, so the change is heard even without a main background.
  PlaySound("SFXFreeModeBGChange");
  if (!m_MainBg) co_return;
  const auto in = m_MainBg->Play("B_in");
  m_MainBg->QueueLoop("B_idle");
  co_await in;
}

void Slot73::PlayModeBGM() {
  if (model->isFreeSpin.Get()) {
    PlayFreespinBGM();
  } else {
    PlayNormalBGM();
  }
}

// ---- States

// No spin is taken while the intro plays.
Routine Slot73::EnterState() {
  // A fixed time, not tied to the animation's real length, and it also passes when the game is
  // entered during free spins.
  co_await ReadyToPlaySlot();
  co_await VeskSlotMachine::EnterState();
}

Routine Slot73::ReadyToPlaySlot() { co_await Seconds(kIntroSeconds); }

// The symbols keep their looks into the spin; only the highlight panel goes.
Routine Slot73::SpinState() {
  PlaySpinSFX();
  ClearWinDisplay();
  ResetShownWin();
  HideHighlightPanel();
  co_await StopReelsOnResult();
}

Routine Slot73::EndSpinState() {
  StopSpinSFX();
  // A missing result, a missing pay list and an empty one all count as no pays and get the short
  // 0.2 s delay.
  const bool hasPays = model->spinResult && model->spinResult->paylineHitDataList &&
                       !model->spinResult->paylineHitDataList.empty();
  co_await Seconds(hasPays ? resultDelayTime : kNoPaysResultDelay);
  m_State = SlotState::ResultState;
}

// A scatter is heard on reels 0 to 2, on reel 3 after one and on reel 4 after two; any other
// reel lands with the stop sound.
void Slot73::OnReelSlowdownEndHandler(int reelIndex, Reel& reel) {
  // The tally of the previous stop is dropped when reel 0 lands, so reel 0 has to land first for
  // the counts on reels 3 and 4 to be right.
  if (reelIndex == 0) m_scatters.Reset();
  if (m_scatters.Land(reel, m_ReelController->IsForceStop()) == 0) PlayStopSFX();
}

void Slot73::HitSymbols(const RowsByReel& hitIndexList, bool showHighlightSymbols, int stateIndex,
                        int otherIndex, bool ignoreStickySymbols) {
  VeskSlotMachine::HitSymbols(hitIndexList, showHighlightSymbols, stateIndex, otherIndex,
                              ignoreStickySymbols);
  // One firework sound per spin: ResultState lowers the flag, and later calls for the same result,
  // as well as further fireworks in this one, find it raised.
  if (_IsFireworkSFXPlay || !hitIndexList) return;
  // The hit list and the reels may differ in number, so the shorter one sets the limit.
  for (int reel = 0; reel < std::min<int>(hitIndexList.size(), m_ReelController->GetCount());
       ++reel) {
    for (const int row : hitIndexList[reel]) {
      const Ref<Symbol> symbol = m_ReelController->GetReel(reel).FindSymbol(row);
      if (symbol && symbol->ID() == SYMBOL_FIREWORK_ID && !_IsFireworkSFXPlay) {
        _IsFireworkSFXPlay = true;
        PlaySound("SfxFireworkSymbol");
      }
    }
  }
}

Routine Slot73::WaitForFlights() {
  if (AreFlightsUnderWay()) co_await Seconds(kFlightsGrace);
}

Routine Slot73::ResultState() {
  _IsFireworkSFXPlay = false;
  const SpinResult result = TakeResult();
  const FeatureType feature = FeatureOf(result.extras);
  // Settled once, before UpdateJackpotProgressNumber writes new amounts that this match is made
  // against.
  const JackpotType jackpot = JackpotTypeOf(model->progs.Get(), result);

  // A jackpot takes precedence: a spin with both announces no thrown wilds.
  if (feature == FeatureType::FEATURE_RANDOM && jackpot == JackpotType::NONE) {
    co_await WaitForFlights();
    co_await SequenceRandomWildFeature(static_cast<int>(feature));
    PlayModeBGM();
  }

  const Coins win = WinOf(result);
  if (IsBigWin(win)) {
    co_await WaitForFlights();
    // The pays replay behind the popup from its opening, and only until it closes.
    StartLoopHitSymbolsAndDrawPaylines();
    co_await OpenBigwinPopup(win);
    StopLoopHitSymbolsAndDrawPaylines();
  }
  // Cleared after the big win popup, so a skip made up to then does not cut short the waits and
  // the win display that follow.
  m_IsResultSkip = false;
  if (win == 0) co_await WaitUnlessSkipped(noHitWaitTime);

  if (jackpot == JackpotType::NONE) {
    co_await HitSymbolsAndDrawPaylinesCoroutine(result);
  } else {
    co_await ShowJackpotWin(result, static_cast<int>(jackpot));
  }
  co_await MultiplySymbolsCoroutine(result);
  EndWinDisplay();

  if (jackpot != JackpotType::NONE) {
    SoundManager::Instance().StopBGM();
    co_await Seconds(kBeforeJackpot);
    // The pick opens only when the extras announce it; a jackpot without it still updates the
    // amounts and shows its win below.
    if (feature == FeatureType::FEATURE_JACKPOT) {
      co_await WaitForFlights();
      co_await SequenceJackpotFeature(static_cast<int>(jackpot));
    }
    // Held back until the pick is over, so the amounts do not change while the player is still
    // choosing.
    UpdateJackpotProgressNumber();
    ShowJackpotWinAmounts(result);
    SoundManager::Instance().StopBGM();
    PlayModeBGM();
    co_await Seconds(winDurationTime + winDelayTime);
  }

  co_await FreeSpinStep(result);
  ReplayWinsIfAtRest();
  m_State = SlotState::EndResultState;
}

// The line win of a jackpot spin: every winning cell and line at once, held for the symbols'
// animation. In a run the box shows the run's total less the jackpot, which the popup shows.
Routine Slot73::ShowJackpotWin(SpinResult result, int /*jackpotType*/) {
  // The result is taken by value because it is read again after the wait; a reference could by
  // then point to something gone.
  if (!result.hitReelIndexList) {
    co_await Seconds(kJackpotWithoutHits);
    co_return;
  }
  HitSymbols(result.hitReelIndexList, true, 0, 0, false);
  DrawPaylinesAll();
  PlayWinAndStopSFXSequence();
  // With a run total of 5000 of which 4000 is the jackpot, the box goes to 1000.
  if (model->isFreeSpin.Get()) {
    OnWinSpin(CoinsLess(model->totalFreespinWinCoin.Get(), result.totalJackpotCoin));
    ShowInstantWinCoins(result.totalWinCoin);
  } else {
    OnWinSpin(result.totalWinCoin);
  }
  co_await WaitUnlessSkipped(symbolAnimationTime);
  if (m_IsResultSkip) {
    StopWinSFX();
    OnWinSpin(result.totalWinCoin, 0);
  }
}

// After the pick: the spin's whole win on the box, and the jackpot on the instant win.
void Slot73::ShowJackpotWinAmounts(const SpinResult& result) {
  const Coins own = EarnedWin(result, winCoinsType);
  const Coins shown = ShownInBox(result, own);
  // A zero amount leaves its display as it is instead of overwriting it with 0.
  if (own != 0 && shown != 0) OnWinSpin(shown);
  if (result.totalJackpotCoin != 0) ShowInstantWinCoins(result.totalJackpotCoin);
}

// Outside a run the spin's coins are credited at once. Within one, this step credits nothing until
// the end, when the whole total is earned in one go. Start, end and extra exclude each other in
// that order, and a plain free spin passes through without doing anything.
Routine Slot73::FreeSpinStep(SpinResult result) {
  if (!model->isFreeSpin.Get()) {
    NoHitScatterSymbol();
    EarnCoin(result.totalEarnCoin);
    co_return;
  }
  SoundManager& music = SoundManager::Instance();
  if (model->isFreeSpinStart.Get()) {
    // Saved before the scatters change the symbols' looks; the end of the run restores them under
    // the same flag.
    if (saveBeforeFreespinSymbols) SaveSymbols();
    music.StopBGM();
    PlayScatterHitSFX();
    co_await ShowScatterSymbols();
    co_await OpenFreeGamePopup();
    co_await Seconds(freeSpinStartDelay);
  } else if (model->isFreeSpinEnd.Get()) {
    music.StopBGM();
    co_await Seconds(freespinResultDelay);
    co_await OpenFreespinsResultPopup();
    if (saveBeforeFreespinSymbols) {
      LoadSymbols();
      HideHighlightPanel();
    }
    // Read after OpenFreespinsResultPopup has already called SetFreespins(false, 0, 0), so the
    // total has to outlive that call.
    EarnCoin(model->totalFreespinWinCoin.Get());
    co_await Seconds(freeSpinEndDelay);
  } else if (model->isExtraFreeSpinStart.Get()) {
    // OpenExtraPopup starts the free spins' music again once its popup has closed.
    music.PauseBGM();
    PlayExtraSFX();
    // Not awaited, so the popup's delay counts from the moment the scatters light up, however long
    // their animation lasts.
    StartRoutine(ShowScatterSymbols());
    co_await Seconds(extraPopupDelay);
    co_await OpenExtraPopup();
  }
}

void Slot73::NoHitScatterSymbol() {
  m_ReelController->SetSymbolsStateOnAllReels(ScatterCells(), SymbolState::NORMAL,
                                              SymbolState::NO_HIT);
}

// ---- The scatters and the replay of the pays

Routine Slot73::ShowScatterSymbols() {
  // Clears the looks left by the line wins first, so that only the scatters stand out.
  ResetSymbols(false);
  ShowHighlightPanel();
  m_ReelController->SetSymbolsStateOnAllReels(ScatterCells(), SymbolState::HIT,
                                              SymbolState::NO_HIT);
  co_await Seconds(symbolAnimationTime);
}

// Pays off the lines are passed over; a result without a line pay ends the replay.
Routine Slot73::HitSymbolsAndDrawPaylinesSequence(float delay, bool /*ignoreNotExistLines*/,
                                                  bool showHighlightPanel) {
  co_await Seconds(drawHitSymbolDelay);
  // Comes before the check for a result, so old lines disappear even when there is nothing to
  // replay.
  ClearPaylines();
  if (!m_CurrentSpinResult) co_return;
  // The pays are captured when the replay begins, so it does not go back to m_CurrentSpinResult,
  // which may change or be emptied while the loop runs.
  co_await LoopPays({.pays = [pays = m_CurrentSpinResult->paylineHitDataList] { return pays; },
                     .turn =
                         [](const PaylineHitInfo& pay) {
                           return pay.IsOnPayline() ? PayTurn::Show : PayTurn::PassForFrame;
                         },
                     .show =
                         [this, delay, showHighlightPanel](const PaylineHitInfo& pay) {
                           return ReplayPay(pay, delay, showHighlightPanel);
                         }});
}

// ---- The run's popups

Routine Slot73::OpenFreeGamePopup() {
  ResetSymbols(false);
  co_await ShowPopup<Slot73_FreespinsPopup>(
      SLOT_FREESPIN_POPUP_ID, SLOT_FREEGAME_POPUP_AUTOCLOSE_TIME,
      AutoClosePopup::CloseCallback{this, [this] {
                                      // The run begins as the popup closes: the counts are set
                                      // first, then the mode, whose change brings in the free
                                      // background and music through OnChangeMode.
                                      SetFreespins(true, model->freeSpinCount.Get(),
                                                   model->freeSpins.Get());
                                      SetMode(freespinMode);
                                    }});
  co_await Seconds(kAfterRunPopup);
}

Routine Slot73::OpenExtraPopup() {
  co_await ShowPopup<Slot73_ExtraPopup>(SLOT_EXTRA_POPUP_ID, kExtraPopupSeconds);
  PlayFreespinBGM();
  co_await Seconds(kAfterExtraPopup);
}

Routine Slot73::OpenFreespinsResultPopup() {
  co_await ShowPopup<Slot73_TotalPopup>(SLOT_TOTAL_POPUP_ID, model->totalFreespinWinCoin.Get(),
                                        model->lineBet.Get(),
                                        SLOT_FREESPINSRESULT_POPUP_AUTOCLOSE_TIME);
  co_await Seconds(kAfterRunPopup);
  // Here the switch back comes after the popup and its pause, not in a close callback, so the free
  // spins' background stays up behind the total.
  SetFreespins(false, 0, 0);
  SetMode(normalMode);
}

}  // namespace lumora
