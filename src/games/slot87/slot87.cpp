/*
 * Drives a slot machine whose lantern symbols carry prizes that fly as coins into a meter, which a
 * collect pay then empties. On entry it registers the landing sounds and builds the coin pool with
 * the flight queue over it; until that queue exists, lanterns are not queued and nothing flies.
 * During a spin MoveWildObjectInSymbol queues lanterns, and ResultState then flies them, plays the
 * collect step if the result holds such a pay, and only afterwards shows the wins. The rest
 * supplies the prize amounts, the replay order of the pays and the free-spin popups.
 */
#include "games/slot87/slot87.h"

#include "framework/bundles/asset_bundle_manager.h"
#include "games/slot87/slot87_meter.h"
#include "platform/animation/skeleton.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "slot/kit/board/pay_loop.h"
#include "slot/kit/board/visible_symbols.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

// The line number under which the result lists the meter's payout; it is no payline on the board.
constexpr int kCollectLine = -3;
constexpr float kAfterFlightsWithWin = 0.1f;
constexpr float kAfterFlightsWithoutWin = 0.4f;
constexpr float kBeforeCollect = 0.3f;
// A coin leaves 0.1 s after the one before, flies 0.6 s and shrinks away over 0.4 s.
constexpr float kFlightStagger = 0.1f;
constexpr float kFlightSeconds = 0.6f;
constexpr float kShrinkSeconds = 0.4f;
constexpr float kFlightScale = 0.7f;

// A coin grows smaller on its way, shrinks away as it lands, and turns as it sets off, not while
// it waits for its turn.
void DressCoin(const Ref<Node>& object, float startsMovingAt) {
  // Coins come from a pool and end their flight at scale 0, so a reused one would stay invisible
  // without this reset.
  object->SetLocalScale(Vec3{1, 1, 1});
  // The two tweens run back to back. For the third coin, starting at 0.2 s, the first shrinks it
  // to 0.7 until 0.8 s, as it lands, and the second takes it to 0 by 1.2 s.
  const Tween onItsWay =
      ScaleTo(object, kFlightScale, kFlightSeconds).Delay(startsMovingAt).Ease(Ease::OutSine);
  ScaleTo(object, 0, kShrinkSeconds).Delay(startsMovingAt + kFlightSeconds).Ease(Ease::InSine);
  const Ref<Slot87_FloatingBonus> coin = object->Get<Slot87_FloatingBonus>();
  if (!coin) return;
  // A delayed coin starts turning from the tween's start callback; the first one, with no delay,
  // is told to move directly.
  if (startsMovingAt > 0) {
    onItsWay.OnStart({coin.Get(), &Slot87_FloatingBonus::Move});
  } else {
    coin->Move();
  }
}

}  // namespace

LUMORA_COMPONENT(Slot87);

void Slot87::Bind(Binder& b) {
  VeskSlotMachine::Bind(b);
  b.Field("bonusTarget", bonusTarget);
  b.Field("floatingFXRoot", floatingFXRoot);
  b.Field("hud", hud);
}

// ---- Entering and leaving

void Slot87::OnSlotMachineEnter() {
  VeskSlotMachine::OnSlotMachineEnter();
  // Each reel sounds what it brings: a lantern, the ferry, and a compass on the first, third and
  // fifth reels for as long as free spins can still come.
  m_bonusWait = LandingCue({.symbol = IsId(SYMBOL_BONUS_ID),
                            .state = std::nullopt,
                            .sounds = {Sound("_bonusWaitSFX")},
                            .quietOnForcedStop = false});
  m_collectWait = LandingCue({.symbol = IsId(SYMBOL_BOE_ID),
                              .state = std::nullopt,
                              .sounds = {Sound("_collectWaitSFX")},
                              .quietOnForcedStop = false});
  // Indexed by reel from 0: the first reel needs no earlier compass, the third needs one and the
  // fifth two, while kNever silences the second and fourth. Halving the reel index 0, 2 or 4 picks
  // sound 0, 1 or 2.
  m_scatters = LandingCue(
      {.symbol = IsId(SYMBOL_SCATTER_ID),
       .lights = CountBefore({0, kNever, 1, kNever, 2}),
       .sounds = {Sound("_scatterWaitSFX1"), Sound("_scatterWaitSFX2"), Sound("_scatterWaitSFX3")},
       .soundIndex = [](const LandingTally& t) { return t.reel / 2; },
       .quietOnForcedStop = false});
  Watch(m_bonusWait);
  Watch(m_collectWait);
  Watch(m_scatters);

  m_flights.reset();  // Before the pool that it flies from.
  // The bundle name is copied into the factory, so making a coin later does not reach back into
  // the model.
  m_floatingObjectPool.emplace(kFloatingPoolSize, [bundle = model->assetBundleName] {
    return AssetBundleManager::Instance()
        .GetSceneObject(bundle, "FloatingBonus")
        ->Get<Slot87_FloatingBonus>();
  });
  const Ref<Node> layer = floatingFXRoot ? floatingFXRoot : GetNode();
  // stayAfterLanding equals the shrink time, so a landed coin remains long enough for DressCoin's
  // second tween to finish.
  m_flights.emplace(*m_floatingObjectPool, layer,
                    FlightPlan{.stagger = kFlightStagger,
                               .seconds = kFlightSeconds,
                               .ease = Ease::OutSine,
                               .stayAfterLanding = kShrinkSeconds,
                               .decorate = DressCoin});

  // The symbols in view on entry were not brought by a spin, so their lanterns get random prizes
  // here and the captains are unmasked.
  for (const SymbolInCell& shown : VisibleSymbols(*m_ReelController)) {
    if (const Ref<Slot87_BonusSymbol> lantern = shown.symbol->GetNode().Get<Slot87_BonusSymbol>()) {
      lantern->RandomPrize();
    }
    if (const Ref<Slot87_Symbol1024> captain = shown.symbol->GetNode().Get<Slot87_Symbol1024>()) {
      captain->UnMask();
    }
  }
}

void Slot87::OnSlotMachineExit() {
  VeskSlotMachine::OnSlotMachineExit();
  // The flights hold on to the pool, so they go before it is released.
  m_flights.reset();
  if (m_floatingObjectPool) m_floatingObjectPool->Release();
}

// ---- The spin

Routine Slot87::SpinState() {
  // CollectBonus only ever sets this flag, so without the reset one collect would be repeated on
  // later spins.
  m_hasBonusPay = false;
  PlaySFX(RandomSound({Sound("_spinSFX_0"), Sound("_spinSFX_1"), Sound("_spinSFX_2")}));
  co_await Inline(VeskSlotMachine::SpinState());
}

void Slot87::OnPrizeSymbolState(PrizeSymbol& prize, Symbol& /*symbol*/, SymbolParam state) {
  if (auto* lantern = dynamic_cast<Slot87_BonusSymbol*>(&prize)) {
    lantern->OnChangeSymbolState(state.state);
  }
}

// Gives the prize as a number of line bets, read from the result's extras at the symbol's visible
// cell. It is 0 before a result exists or when the symbol's reel index is out of range.
int64_t Slot87::GetBonusAmount(const Symbol& symbol) const {
  const int reelIndex = symbol.reelIndex();
  if (reelIndex < 0 || reelIndex >= m_ReelController->GetCount() || !model->spinResult) return 0;
  const std::optional<int> cell =
      VisibleCell(m_ReelController->GetReel(reelIndex), symbol, model->reelColumn());
  return Prize::InWholeBets(CellValue(model->spinResult->extras, cell), model->lineBet.Get()).times;
}

void Slot87::MoveWildObjectInSymbol(Symbol& symbol) {
  // Only queues the lantern; the coin leaves later, when AccumulateBonus flies the whole queue.
  if (symbol.ID() == SYMBOL_BONUS_ID && m_flights) m_flights->Add(Ref<Symbol>(&symbol));
}

void Slot87::SetSymbolBet(Symbol& symbol, int64_t amount) {
  if (const Ref<Slot87_BonusSymbol> lantern = symbol.GetNode().Get<Slot87_BonusSymbol>()) {
    lantern->SetAmount(amount);
  }
}

void Slot87::UpdateSymbolBet(Symbol& symbol) {
  if (const Ref<Slot87_BonusSymbol> lantern = symbol.GetNode().Get<Slot87_BonusSymbol>()) {
    lantern->UpdatePrize();
  }
}

// Each lantern is written again for the new line bet; then the screen shows the bet.
void Slot87::OnBetChange(Coins totalBet) {
  ShowPrizesAtBet(*m_ReelController, model->lineBet.Get());
  VeskSlotMachine::OnBetChange(totalBet);
}

// ---- The result

// The meter grows by the lanterns' prizes, and the ferry pays it out, before the win display.
Routine Slot87::ResultState() {
  // The result is taken once and passed along, so the win display and the settling work on the
  // same one.
  const SpinResult result = BeginResult();
  co_await AccumulateBonus(WinOf(result));
  co_await CollectBonus();
  m_IsResultSkip = false;  // A stop while the prizes fly is not meant for the win display.
  co_await Inline(ShowWinsBesideBigWin(result));
  EndWinDisplay();
  co_await Inline(SettleResult(result));
}

// With no lantern queued it returns at once, adding no pause to the spin.
Routine Slot87::AccumulateBonus(Coins totalWinCoin) {
  if (!m_flights || m_flights->Count() == 0) co_return;
  if (hud && m_CurrentSpinResult) hud->AccumulateBonus(*m_CurrentSpinResult);
  PlaySound("_bonusMove");
  const Vec3 target = bonusTarget ? bonusTarget->WorldPosition() : Vec3{};
  // Started on its own rather than awaited, so the spin does not wait for the landings. With three
  // coins the last lands after 0.8 s, yet the result goes on after 0.1 s with a win or 0.4 s
  // without.
  StartRoutine(m_flights->FlyAll(m_ReelController, target,
                                 [this](const Flights::Landing&) { OnCoinLanded(); }));
  co_await Seconds(totalWinCoin > 0 ? kAfterFlightsWithWin : kAfterFlightsWithoutWin);
}

// Runs once per landing, so the meter's reaction and the sound follow the stagger of the coins.
void Slot87::OnCoinLanded() {
  if (hud) hud->PlayCoin();
  PlaySound("_bonusMoveEnd");
}

Routine Slot87::CollectBonus() {
  if (m_CurrentSpinResult) {
    for (const PaylineHitInfo& pay : m_CurrentSpinResult->paylineHitDataList) {
      // A collect pay of 0 does not count: the ferry and the meter stay still for it.
      if (pay.line == kCollectLine && pay.pay > 0) {
        m_hasBonusPay = true;
        break;
      }
    }
  }
  if (!m_hasBonusPay) co_return;
  co_await Seconds(kBeforeCollect);
  HitCollectSymbol();
  if (hud) hud->CollectBonus();
}

// Only the collect reel is searched, and only its visible cells; a machine with too few reels is
// left alone.
void Slot87::HitCollectSymbol() {
  if (kCollectReel >= m_ReelController->GetCount()) return;
  for (const SymbolInCell& shown : VisibleSymbols(m_ReelController->GetReel(kCollectReel))) {
    if (shown.symbol->ID() == SYMBOL_BOE_ID) shown.symbol->SetState(SymbolState::HIT);
  }
}

// Every pay with coins takes its turn, those off the lines too; a pay of nothing off the lines
// is passed over a frame later.
Routine Slot87::HitSymbolsAndDrawPaylinesSequence(float delay, bool /*ignoreNotExistLines*/,
                                                  bool showHighlightPanel) {
  ClearPaylines();
  if (!m_CurrentSpinResult) co_return;
  // The list is fetched through a callback that yields an empty one once the current result is
  // gone, so the loop never holds a stale result.
  co_await LoopPays({.pays =
                         [this] {
                           return m_CurrentSpinResult ? m_CurrentSpinResult->paylineHitDataList
                                                      : SharedList<PaylineHitInfo>();
                         },
                     .turn =
                         [](const PaylineHitInfo& pay) {
                           return pay.line < 0 && pay.pay == 0 ? PayTurn::PassForFrame
                                                               : PayTurn::Show;
                         },
                     .show =
                         [this, delay, showHighlightPanel](const PaylineHitInfo& pay) {
                           return ReplayPay(pay, delay, showHighlightPanel);
                         }});
}

// ---- The run's popups

RunPopups Slot87::GetRunPopups() const {
  return {.start = {.templateName = "Slot87_FreeGamePopup",
                    .id = POPUP_FREE_ID,
                    .closeAfter = 3,
                    .keepsCount = true,
                    .sound = "_sfxFreeStartPopup"},
          .extra = {.templateName = "Slot87_ExtraPopup",
                    .id = POPUP_EXTRA_ID,
                    .closeAfter = 2.5f,
                    .sound = "_sfxFreeExtra"},
          .result = {.templateName = "Slot87_FreeGameResultPopup",
                     .id = SLOT_RESULT_POPUP_ID,
                     .sound = "_sfxFreResult",
                     .music = PopupMusic::Stop}};
}

// Runs before the popup covers the reels: the start popup puts the symbols back to normal, the
// result popup resets them, and the extra one leaves them as they are.
void Slot87::OnRunPopupOpening(RunPopupKind kind) {
  if (kind == RunPopupKind::Start) {
    m_ReelController->SetSymbolsStateOnAllReels(SymbolState::NORMAL, false);
  } else if (kind == RunPopupKind::Result) {
    ResetSymbols(true);
  }
}

}  // namespace lumora
