/*
 * Drives a spin of the machine from the reels to the payout, and the popups and displays around a
 * free-spin run. While the reels slow down it notes whether gold has landed; the result then plays
 * in a fixed order: gold, tractors, wins, pigs, payment. Server levels that are full put their
 * animals into m_removals, which the free-spin strips are rewritten from until the run's result
 * popup closes. The meters are restored on entering in the middle of a run and cleared once
 * neither a respin nor free spins follow.
 */
#include "games/slot19/slot19.h"

#include <string>
#include <string_view>

#include "framework/popups/popup_manager.h"
#include "games/slot19/slot19_popups.h"
#include "platform/templates/binder.h"
#include "slot/kit/board/visible_symbols.h"
#include "slot/kit/displays/showing.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr float kFreeGamePopupDelay = 1.5f;
constexpr float kExtraPopupDelay = 1;
// GetRunPopups opens the popup by this name and OnRunPopupOpening looks it up by the same one, so
// the popup that is opened is the one that gets the machine.
constexpr std::string_view kFreespinsPopup = "FreespinsPopup";
constexpr float kMultiplyWildSeconds = 2;

// A farmhouse lights on the first three reels always; on the fourth and fifth only while it can
// still bring the three that free spins need, and in free spins the two that add spins.
const LandingTest kNormalScatters = CountBefore({0, 0, 0, 1, 2});
// Two farmhouses are enough here, so the fourth reel needs none before it, and the fifth needs
// one.
const LandingTest kFreeScatters = CountBefore({0, 0, 0, 0, 1});

}  // namespace

LUMORA_COMPONENT(Slot19);

void Slot19::Bind(Binder& b) {
  SlotMachine::Bind(b);
  b.Field("titleUI", titleUI);
  b.Field("freeUI", freeUI);
  static constexpr const char* kFaces[] = {"b1_face", "b2_face", "b3_face", "b4_face"};
  static constexpr const char* kLamps[kMeterCount][kLampCount] = {
      {"b1_01", "b1_02", "b1_03", "b1_04"},
      {"b2_01", "b2_02", "b2_03", "b2_04"},
      {"b3_01", "b3_02", "b3_03", "b3_04"},
      {"b4_01", "b4_02", "b4_03", "b4_04"}};
  // The template's names count from 1 and the arrays from 0: b3_02 goes to m_views[2].lamps[1].
  for (int k = 0; k < kMeterCount; ++k) {
    b.Field(kFaces[k], m_views[k].face);
    for (int lamp = 0; lamp < kLampCount; ++lamp) b.Field(kLamps[k][lamp], m_views[k].lamps[lamp]);
  }
  b.Field("nAutoCloseTimeForPopup", nAutoCloseTimeForPopup);
}

void Slot19::OnSlotMachineEnter() {
  m_scatters = LandingCue({
      .symbol = OfRole(*this, SymbolRole::Scatter),
      .lights =
          [this](const LandingTally& t) {
            // The phase is read at each test, not when the cue is built, so one cue serves normal
            // and free spins alike.
            return Phase().IsFreeSpin() ? kFreeScatters(t) : kNormalScatters(t);
          },
      .countsUnlit = true,
      .state = SymbolState::ETC_5,
      .sounds = {Sound("sndScatterSymbol")},
      .soundPerSymbol = true,
      .quietOnForcedStop = false,
      // Until the last reel the marks stay; past it only where free spins come, or more are added.
      .keepsLit =
          [this](const LandingTally& t) {
            // With five reels, t.reel 0 to 3 keeps the marks whatever the count. At 4 three
            // farmhouses keep them in any phase, and two only in free spins.
            return t.reel < m_ReelController->GetCount() - 1 || t.symbols > 2 ||
                   (Phase().IsFreeSpin() && t.symbols == 2);
          },
      .undo = LandingRule::Undo::WholeBoard,
  });
  Watch(m_scatters);
  SlotMachine::OnSlotMachineEnter();
  activeFreespinHudAfterPopup = true;
  // Cleared before RestoreMeters, which sets it again when a run is resumed; showFreeUI then holds
  // the faces still instead of playing them in.
  bExistsLastFreeSpin = false;
  if (model->isFreeSpin.Get()) RestoreMeters();
}

// ---- A spin

// The three spin sounds take turns; the engine's spin state then plays the chosen one again.
Routine Slot19::SpinState() {
  // Must be cleared before the base state spins the reels, because the slowdown handler only ever
  // raises it. Left set, it would send a spin without gold through GoldSymbolsCoroutine and its
  // closing wait.
  bExistsGold = false;
  static constexpr const char* kSpinSounds[] = {"sndSpinStart1", "sndSpinStart2", "sndSpinStart3"};
  spinSFX = Sound(kSpinSounds[nSpinSFX]);
  PlaySFX(spinSFX);
  nSpinSFX = (nSpinSFX + 1) % 3;
  co_await SlotMachine::SpinState();
}

void Slot19::OnReelSlowdownEndHandler(int reelIndex, Reel& reel) {
  SlotMachine::OnReelSlowdownEndHandler(reelIndex, reel);
  if (!model->spinResult) return;
  for (const int id : model->spinResult->symbols.Get(reelIndex)) {
    // One gold symbol on any reel is enough. The lowest gold id is 64 + 65536 = 65600, above the
    // tractors' 8192 and 16384, so a single comparison tells them apart.
    if (id >= FIRST_GOLD_ID) bExistsGold = true;
  }
}

ReelStrips Slot19::OnSpinHandler(int reelIndex, ReelStrips reelStrips) {
  if (model->spinResult) {
    // Only levels of exactly 4 count: {4, 1, 0, 2} adds 512 alone. This comes before the rewrite
    // below, which reads m_removals and leaves the strip as it is when there are none.
    for (const int mid : FullMids(model->spinResult->extras)) m_removals.Add(mid);
  }
  if (Phase().IsFreeSpin()) reelStrips = replaceGoldenSymbolInReelstrip(reelIndex, reelStrips);
  return SlotMachine::OnSpinHandler(reelIndex, std::move(reelStrips));
}

// ---- The result

Routine Slot19::ResultState() {
  const SpinResult result = TakeResult();
  // Gold goes first: it turns the symbols into their plain animals and fills the meters, which
  // decides whether a change to pigs is pending further down.
  if (bExistsGold) co_await GoldSymbolsCoroutine();
  co_await MultiplySymbolsCoroutine(result);
  StartBigWin(result);
  co_await HitSymbolsAndDrawPaylinesCoroutine(result);
  // StartBigWin ran before the hits were shown, so the popup may already be up beside them; what
  // is left of it is awaited here.
  if (bigWinCoroutine) {
    ClearPaylines();
    co_await Inline(AwaitBigWin());
    StopLoopHitSymbolsAndDrawPaylines();
  }
  EndWinDisplay();
  // The pigs wait until the win display has ended. Changed earlier, they would stand in the
  // winning cells, and HitSymbols would sound for pigs that the spin did not land.
  if (HasChangePending()) co_await ChangeToPigsCalling();
  co_await Inline(PayResult(result, result.totalWinCoin));
  // While a respin or more free spins follow, the counts and lamps carry over to the next spin.
  // Otherwise both are cleared: InitMidGoldCnt resets the counts, hideFreeUI the display.
  if (!model->isRespinTrigger() && !model->FreeSpinsContinue()) {
    InitMidGoldCnt();
    hideFreeUI();
  }
  co_await Inline(FinishResult(result));
}

// In free spins a win that the tractors multiplied shows them one by one, from the left and the
// top.
Routine Slot19::MultiplySymbolsCoroutine(SpinResult spinData) {
  // Equal totals mean that no tractor changed the win, so the result goes on without a pause.
  if (!model->isFreeSpin.Get() || spinData.totalWinCoin == spinData.totalOriWinCoin) co_return;
  const auto isWild = OfRole(*this, SymbolRole::Wild);
  for (const auto& [cell, symbol] : VisibleSymbols(*m_ReelController, {.fromTop = true})) {
    const int id = symbol->ID();
    if (!isWild(id)) continue;
    symbol->SetState(SymbolState::ETC_1);
    symbol->AddOverwriteState(SymbolState::ETC_5, SymbolState::NORMAL, 0, 0, /*useOnce=*/true);
    if (id == WILD_SYMBOL_ID) PlaySound("sndMultiWild");
    if (id == WILD2X_SYMBOL_ID) PlaySound("sndMultiWild2x");
    if (id == WILD3X_SYMBOL_ID) PlaySound("sndMultiWild3x");
    // Waiting inside the loop is what makes them take turns: three tractors hold the result for 3
    // × 2 = 6 seconds.
    co_await Seconds(kMultiplyWildSeconds);
  }
}

// A line that the pig leads sounds each time it is marked.
void Slot19::HitSymbols(const RowsByReel& hitIndexList, bool showHighlightSymbols, int stateIndex,
                        int otherIndex, bool ignoreStickySymbols) {
  if (!hitIndexList || m_ReelController->IsSpin()) return;
  // The hit list and the board may differ in length; the shorter one bounds the loop.
  const int reels = std::min(hitIndexList.size(), m_ReelController->GetCount());
  for (int i = 0; i < reels; ++i) {
    const std::vector<int>& rows = hitIndexList[i];
    // Only the first hit row of a reel is looked at, and a reel without hits gives a null symbol,
    // which the test below passes over.
    const Ref<Symbol> first =
        rows.empty() ? Ref<Symbol>() : m_ReelController->GetReel(i).FindSymbol(rows[0]);
    if (first && first->ID() == HIGH_SYMBOL_ID) {
      onHitHigh();
      // One sound for a call, however many reels have the pig in that place.
      break;
    }
  }
  SlotMachine::HitSymbols(hitIndexList, showHighlightSymbols, stateIndex, otherIndex,
                          ignoreStickySymbols);
}

void Slot19::onHitHigh() { PlaySound("sndHighOnPayline"); }

void Slot19::LoadSymbols() {
  SlotMachine::LoadSymbols();
  LightScatters(*m_ReelController);
}

// ---- The popups of the run

RunPopups Slot19::GetRunPopups() const {
  // The start popup names no sound here because it plays its own in Opening and Outro.
  return {.start = {.templateName = kFreespinsPopup, .closeAfter = nAutoCloseTimeForPopup},
          .extra = {.templateName = "ExtraFreespinsPopup",
                    .closeAfter = nAutoCloseTimeForPopup,
                    .sound = "sndExtraFreeSpin",
                    .soundAhead = kExtraPopupDelay},
          .result = {.templateName = "FreespinsResultPopup",
                     .closeAfter = nAutoCloseTimeForPopup,
                     .sound = "sndTotalPopup",
                     .noWinSound = ""}};
}

Routine Slot19::OpenFreeGamePopup() {
  co_await Seconds(kFreeGamePopupDelay);
  // The farmhouses ring and shine through the delay, then go quiet and back to their normal state
  // before the popup covers them.
  StopScatterSFX();
  offScatterSymbol();
  co_await ShowRunPopup(RunPopupKind::Start);
}

void Slot19::offScatterSymbol() {
  const auto isScatter = OfRole(*this, SymbolRole::Scatter);
  for (const auto& [cell, symbol] : VisibleSymbols(*m_ReelController)) {
    if (isScatter(symbol->ID())) symbol->SetState(SymbolState::NORMAL);
  }
}

Routine Slot19::OpenExtraPopup() {
  co_await ShowRunPopup(RunPopupKind::Extra);
  co_await Seconds(0);
}

Routine Slot19::OpenFreespinsResultPopup() {
  PlayNormalBGM();
  co_await ShowRunPopup(RunPopupKind::Result);
}

void Slot19::OnRunPopupOpening(RunPopupKind kind) {
  if (kind != RunPopupKind::Start) return;
  const Ref<Slot19_FreespinsPopup> popup = PopupManager::Instance()
                                               .GetCachedPopup(std::string(kFreespinsPopup))
                                               .As<Slot19_FreespinsPopup>();
  // The popup's OpenForRun passes on the machine it already holds, so it has to be handed over
  // before that. If the lookup finds nothing, this step is skipped.
  if (popup) popup->SetMachine(Ref<Slot19>(*this));
}

// Added spins change nothing here: the run's music, display and removals simply go on.
void Slot19::OnRunPopupClosed(RunPopupKind kind) {
  if (kind == RunPopupKind::Start) {
    HideNodes({titleUI});
    PlayFreespinBGM();
  } else if (kind == RunPopupKind::Result) {
    ShowNodes({titleUI});
    // Removals last for one run; kept longer, they would take the same animals off the strips of
    // the next one.
    m_removals.EndRun();
    HideNodes({freeUI});
  }
}

}  // namespace lumora
