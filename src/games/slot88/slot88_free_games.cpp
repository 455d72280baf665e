// Free games: they wait for a respin won with them, and the board before them comes back after
// them with the prizes of its lanterns.

#include <utility>

#include "games/slot88/slot88.h"

namespace lumora {

// A respin won with the free games runs first; its start saved the board, and its end goes
// straight to the free games' popup.
Routine Slot88::FreespinCoroutine(SpinResult spinData) {
  if (model->isRespin() && !model->isRespinEnd) co_return;
  if (model->isFreeSpinStart.Get() && std::exchange(isFeartureCoincide, false)) {
    co_await AnnounceFreeSpins();
    co_await Seconds(freeSpinStartDelay);
    co_return;
  }
  isFeartureCoincide = false;
  co_await Inline(VeskSlotMachine::FreespinCoroutine(std::move(spinData)));
}

void Slot88::ResetSaveSymbolPrize() {
  for (std::vector<Coins>& reel : saveSymbolPrize) std::ranges::fill(reel, 0);
}

Coins Slot88::SavedPrize(int reel, int row) const {
  if (reel < 0 || reel >= std::ssize(saveSymbolPrize)) return 0;
  const std::vector<Coins>& rows = saveSymbolPrize[reel];
  return row >= 0 && row < std::ssize(rows) ? rows[row] : 0;
}

// The lanterns' prizes are kept beside their ids, in memory only.
void Slot88::SaveSymbols() {
  VeskSlotMachine::SaveSymbols();
  ResetSaveSymbolPrize();
  for (int c = 0; c < m_ReelController->GetCount() && c < std::ssize(saveSymbolPrize); ++c) {
    const Reel& reel = m_ReelController->GetReel(c);
    for (int row = 0; row < reel.activeSymbolCount() && row < std::ssize(saveSymbolPrize[c]);
         ++row) {
      const Symbol& symbol = reel.GetSymbol(row);
      if (!IsBonusId(symbol.ID())) continue;
      if (const Ref<Slot88_BuckSymbol> buck = symbol.GetNode().Get<Slot88_BuckSymbol>()) {
        saveSymbolPrize[c][row] = buck->PrizeCoins();
      }
    }
  }
}

// A lantern whose prize was not kept, as after a restart, shows a new one.
void Slot88::LoadSymbols() {
  VeskSlotMachine::LoadSymbols();
  if (!HasSavedSymbols()) return;
  for (int c = 0; c < m_ReelController->GetCount(); ++c) {
    Reel& reel = m_ReelController->GetReel(c);
    for (int row = 0; row < reel.activeSymbolCount(); ++row) {
      Symbol& symbol = reel.GetSymbol(row);
      const Ref<Slot88_BuckSymbol> buck = symbol.GetNode().Get<Slot88_BuckSymbol>();
      if (!IsBonusId(symbol.ID()) || !buck) continue;
      Coins prize = SavedPrize(c, row);
      if (prize == 0) {
        prize =
            Prize{.times = static_cast<int64_t>(GetRandomBetMultiply())}.At(model->lineBet.Get());
      }
      buck->SetSymbolPrize(prize, model->lineBet.Get());
    }
  }
  ResetSaveSymbolPrize();
}

// The keys that started the free games blink, silently, until the next spin.
Routine Slot88::ShowScatterSymbolsMute() {
  ResetSymbols(false);
  const RowsByReel cells = ScatterCells();
  ShowHighlightPanel();
  loopHitSymbolCoroutine.Start(*this, cells);
  co_await Seconds(symbolAnimationTime);
}

}  // namespace lumora
