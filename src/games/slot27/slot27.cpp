#include "games/slot27/slot27.h"

#include <array>

#include "games/slot27/slot27_popups.h"
#include "platform/templates/binder.h"
#include "slot/kit/board/visible_symbols.h"

namespace lumora {
namespace {

constexpr int kTopRow = 3;  // Of the four active rows, counted from the bottom.
// `extras` marks the sticky cells of the top three rows, five to a row from the top.
constexpr int kStickyCells = 15;
constexpr int kCellsPerRow = 5;

constexpr float kTallTotemSeconds = 2;
constexpr float kBeforeStickyCells = 0.3f;
constexpr float kNewStickyCellSeconds = 1.8f;

}  // namespace

LUMORA_COMPONENT(Slot27);

// ---- Entering

void Slot27::OnSlotMachineEnter() {
  m_scatters = LandingCue({.symbol = OfRole(*this, SymbolRole::Scatter),
                           .lights = CountBefore({0, 0, 0, 1, 2}),
                           .countsUnlit = true,
                           .state = SymbolState::ETC_2,
                           .sounds = Sounds("scatterSymbolSnd"),
                           .quietOnForcedStop = false});
  Watch(m_scatters);
  StepSkipSlotMachine::OnSlotMachineEnter();
  activeFreespinHudAfterPopup = true;
}

// A run that goes on from an earlier visit has awarded its spins already: a retrigger tells only
// the spins that it adds.
void Slot27::HandlingReentryFreespins() {
  StepSkipSlotMachine::HandlingReentryFreespins();
  m_previewFreeSpin = model->freeSpins.Get();
}

// ---- The spin

// The three spin sounds take turns.
Routine Slot27::SpinState() {
  static constexpr std::array sounds = {"spinSnd_0", "spinSnd_1", "spinSnd_2"};
  spinSFX = Sound(sounds[nSpinSFX]);
  co_await Inline(StepSkipSlotMachine::SpinState());
  nSpinSFX = (nSpinSFX + 1) % static_cast<int>(sounds.size());
}

ReelStrips Slot27::OnSpinHandler(int reelIndex, ReelStrips reelStrips) {
  RemoveGorrandStickySymbols();
  return StepSkipSlotMachine::OnSpinHandler(reelIndex, std::move(reelStrips));
}

void Slot27::RemoveGorrandStickySymbols() {
  for (const Ref<Reel>& reel : m_ReelController->Reels()) {
    for (int row = 0; row < reel->activeSymbolCount(); ++row) {
      if (!reel->IsStickySymbol(row)) continue;
      const int id = reel->GetSymbol(row, /*includeSticky=*/true).ID();
      if (id > kTotem && id <= kLastTallCover) reel->RemoveStickySymbol(row);
    }
  }
}

// The feathers come back after the result, from its `extras`.
void Slot27::OnReelSlowdownReachedStopLine(Reel& reel) {
  reel.RemoveAllStickySymbols();
  StepSkipSlotMachine::OnReelSlowdownReachedStopLine(reel);
}

// In place of the engine's stop sound, the even and the odd reels have one each. A reel that lit
// a moon also plays `scatterSymbolSnd`, from the landing cue.
void Slot27::OnReelSlowdownEndHandler(int reelIndex, Reel& /*reel*/) {
  PlaySound(reelIndex % 2 == 0 ? "stopSnd_0" : "stopSnd_1");
}

void Slot27::OnReelEndHandler(int reelIndex, Reel& reel) {
  StepSkipSlotMachine::OnReelEndHandler(reelIndex, reel);
  if (reelIndex == kLastReel) m_ReelController->SetSymbolsStateOnAllReels(SymbolState::NORMAL);
}

// ---- The result

// Tall totems first; the big-win popup opens beside the win display. The feathers of the result
// turn after it, except at the end of a run. There is no multiplier or bucks step.
Routine Slot27::ResultState() {
  removeAllStickySymbolsNoRespin = false;
  const SpinResult result = MakeResultCurrent();
  co_await CheckHighSymbols(result);
  StartBigWin(result);
  co_await HitSymbolsAndDrawPaylinesCoroutine(result);
  co_await Inline(AwaitBigWin());
  ClearPaylines();
  co_await Inline(SettleResult(result, result.totalEarnCoin));
  if (!model->isFreeSpinEnd.Get()) co_await ChangeStickySymbols(result, m_ReelController);
  m_State = SlotState::EndResultState;
}

Routine Slot27::CheckHighSymbols(SpinResult spinResult) {
  const int reels = m_ReelController->GetCount();
  std::vector<bool> paysOverTotem(reels, false);
  for (const PaylineHitInfo& pay : spinResult.paylineHitDataList) {
    for (int reel = 0; reel < reels; ++reel) {
      const std::vector<int> rows = pay.reelPositionList.Get(reel);
      if (rows.empty() || rows.front() < 0) continue;
      const Ref<Symbol> symbol = m_ReelController->GetReel(reel).FindSymbol(rows.front());
      if (symbol && symbol->ID() == kTotem) paysOverTotem[reel] = true;
    }
  }

  bool placed = false;
  for (int reelIndex = 0; reelIndex < reels; ++reelIndex) {
    if (!paysOverTotem[reelIndex]) continue;
    Reel& reel = m_ReelController->GetReel(reelIndex);
    const auto isTotem = [&reel](int row) {
      const Ref<Symbol> symbol = reel.FindSymbol(row);
      return symbol && symbol->ID() == kTotem;
    };
    // The first totem from the top that heads a column going down.
    for (int row = kTopRow; row >= 0; --row) {
      if (!isTotem(row)) continue;
      int cover = 0;
      if (row == kTopRow && isTotem(2) && isTotem(1) && isTotem(0)) {
        cover = kTallTotemOfFour;
      } else if (row >= 2 && isTotem(row - 1) && isTotem(row - 2)) {
        cover = kTallTotemOfThree;
      } else if (row >= 1 && isTotem(row - 1)) {
        cover = kTallTotemOfTwo;
      }
      if (cover == 0) continue;
      if (const Ref<Symbol> tall = reel.AddStickySymbol(row, cover, /*overwrite=*/true)) {
        tall->SetState(SymbolState::ETC_1);
      }
      placed = true;
      break;
    }
  }
  if (placed) PlaySound("High2ChangeSnd");
  co_await Seconds(placed ? kTallTotemSeconds : 0);
}

Routine Slot27::ChangeStickySymbols(SpinResult spinResult, Ref<ReelController> objReelController) {
  co_await Seconds(kBeforeStickyCells);
  const auto reelAndRow = [](int cell) {
    return SymbolCoord{cell % kCellsPerRow, kTopRow - cell / kCellsPerRow};
  };
  for (const auto& [cell, feather] : htSticky) {
    // A feather that has left its cell went back to the pool, and may show another symbol by now.
    const auto [reelIndex, row] = reelAndRow(cell);
    const Reel& reel = objReelController->GetReel(reelIndex);
    if (feather && reel.IsStickySymbol(row) && &reel.GetSymbol(row, true) == feather.Get()) {
      feather->SetState(SymbolState::NORMAL);
    }
  }

  bool turned = false;
  for (int cell = 0; cell < kStickyCells; ++cell) {
    if (spinResult.extras.Get(cell, 0) != kScatter) continue;
    const auto [reelIndex, row] = reelAndRow(cell);
    Reel& reel = objReelController->GetReel(reelIndex);
    if (htSticky.contains(cell)) {
      if (const Ref<Symbol> feather = reel.AddStickySymbol(row, kStickyFeather, true)) {
        feather->SetState(SymbolState::STICKY);
        htSticky[cell] = feather;
      }
      continue;
    }
    reel.GetSymbol(row).SetState(SymbolState::ETC_3);
    if (const Ref<Symbol> feather = reel.AddStickySymbol(row, kStickyFeather, true)) {
      htSticky[cell] = feather;
      feather->SetState(SymbolState::ETC_1);
    }
    turned = true;
  }
  if (turned) {
    co_await Seconds(kNewStickyCellSeconds);
  } else {
    co_await NextFrame();
  }
}

void Slot27::OnReplayTurn(const PaylineHitInfo& /*pay*/, bool /*isFirstRound*/) {
  ResetSymbols(/*hideHighlightSymbols=*/false);
}

// The moons of the symbols before the run light up again.
void Slot27::LoadSymbols() {
  StepSkipSlotMachine::LoadSymbols();
  LightScatters(*m_ReelController);
}

// ---- Free spins

// The result's buttons go by `GetResultPopupType`, and its amount is the model's run total.
RunPopups Slot27::GetRunPopups() const {
  return {.start = {.templateName = "FreespinsPopup",
                    .sound = "freespinPopupSnd",
                    .music = PopupMusic::Pause},
          .extra = {.templateName = "RetriggerPopup", .sound = "extraPopupSnd"},
          .result = {.templateName = "FreespinsResultPopup",
                     .sound = "totalWinPopupSnd",
                     .music = PopupMusic::Pause}};
}

Routine Slot27::OpenFreeGamePopup() {
  SaveSymbols();
  co_await ShowRunPopup(RunPopupKind::Start);
}

// Tells the spins just added.
Routine Slot27::OpenExtraPopup() {
  RunPopupFacts facts = RunPopupFactsFor(RunPopupKind::Extra);
  facts.spins = model->freeSpins.Get() - m_previewFreeSpin;
  co_await ShowRunPopup(facts);
}

// Closing the result ends the feathers.
void Slot27::OnRunPopupClosed(RunPopupKind kind) {
  if (kind != RunPopupKind::Result) {
    m_previewFreeSpin = model->freeSpins.Get();
    return;
  }
  RemoveAllStickySymbols();
  htSticky.clear();
  LoadSymbols();
}

ResultButtons Slot27::GetResultPopupType() const {
  return lumora::GetResultPopupType(model->totalFreespinWinCoin.Get(), model->totalBet.Get());
}

}  // namespace lumora
