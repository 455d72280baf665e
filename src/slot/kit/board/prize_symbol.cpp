/*
 * Turns prizes into coin texts on symbols, and maps symbols to cells of the server's board. A
 * `PrizeSymbol` subscribes to the `Symbol` on its own node and passes reel and state changes on to
 * the machine's listener, which can answer with `SetPrize`. Both that and a change of bet end in
 * `SetBet`, the one place where the texts are written. The free functions below find a symbol's
 * cell, read its value and rewrite the prizes of all reels.
 */
#include "slot/kit/board/prize_symbol.h"

#include "app/framework/scenes/vesk_scene.h"
#include "framework/text/string_util.h"
#include "platform/render/world_text.h"
#include "platform/templates/binder.h"
#include "slot/engine/machine/base_slot_machine.h"
#include "slot/engine/reels/reel.h"
#include "slot/engine/reels/reel_controller.h"

namespace lumora {

LUMORA_COMPONENT(PrizeSymbol);

Coins Prize::At(Coins bet) const {
  if (times <= 0 || per <= 0) return 0;
  // Wide enough that no bet and no prize overflow before the division.
  const unsigned __int128 coins =
      static_cast<unsigned __int128>(bet) * static_cast<uint64_t>(times);
  // The division cuts down: {1, 2} at a bet of 301 gives 150.
  return static_cast<Coins>(coins / static_cast<uint64_t>(per));
}

Prize Prize::InWholeBets(int64_t coins, Coins bet) {
  if (bet == 0 || coins <= 0) return {0, 1};
  // 1000 coins at a bet of 300 give {3, 1}, which `At(300)` turns back into 900. The remainder is
  // lost.
  return {static_cast<int64_t>(static_cast<uint64_t>(coins) / bet), 1};
}

void PrizeSymbol::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("m_PrizeTexts", m_PrizeTexts);
  b.Field("upperCaseUnit", upperCaseUnit);
  b.Field("unitMinValue", unitMinValue);
  b.Field("decimalPlace", decimalPlace);
  b.Field("minUnitLevel", minUnitLevel);
  b.Field("maxUnitLevel", maxUnitLevel);
  b.Field("fitDigits", fitDigits);
}

void PrizeSymbol::OnCreate() {
  m_symbol = GetNode().Get<Symbol>();
  // Without a `Symbol` on the node nothing is subscribed, and `listener` returns null; prizes can
  // still be set and shown.
  if (!m_symbol) return;
  m_symbol->OnChangeReel.Subscribe(this, &PrizeSymbol::OnChangeReel);
  m_symbol->OnChageState.Subscribe(this, &PrizeSymbol::OnChangeState);
}

void PrizeSymbol::OnDestroy() {
  if (!m_symbol) return;
  m_symbol->OnChangeReel.Unsubscribe(this);
  m_symbol->OnChageState.Unsubscribe(this);
}

void PrizeSymbol::SetPrize(Prize prize, Coins bet) {
  // Stored first, because `SetBet` works out the text from `m_prize`.
  m_prize = prize;
  SetBet(bet);
}

void PrizeSymbol::SetBet(Coins bet) {
  m_bet = bet;
  const std::string text = TextFor(m_prize.At(bet));
  for (const Ref<WorldText>& shown : m_PrizeTexts) {
    if (shown) shown->SetText(text);
  }
  OnPrizeShown(bet);
}

std::string PrizeSymbol::TextFor(Coins coins) const {
  const auto value = static_cast<int64_t>(coins);
  // `fitDigits` above 0 takes over, and the four unit settings are then not read.
  const std::string text = fitDigits > 0 ? StringUtil::ToUnitPosition(value, fitDigits)
                                         : StringUtil::ToUnit(value, unitMinValue, decimalPlace,
                                                              minUnitLevel, maxUnitLevel);
  return upperCaseUnit ? text : StringUtil::ToLower(text);
}

const Ref<BaseSlotMachine>& PrizeSymbol::machine() {
  if (!m_machine) {
    const Ref<VeskScene> scene = VeskScene::runningScene();
    // Nothing is remembered while no scene runs or no machine is found, so the next call looks
    // again.
    if (scene) m_machine = scene->GetNode().GetInChildren<BaseSlotMachine>();
  }
  return m_machine;
}

PrizeSymbolListener* PrizeSymbol::listener() {
  if (!m_symbol) return nullptr;
  const Ref<BaseSlotMachine>& found = machine();
  // Asked at every change of the symbol's state and reel, so the cast is the remembered one.
  return found ? As<PrizeSymbolListener>(*found) : nullptr;
}

void PrizeSymbol::OnChangeReel(int reelIndex) {
  if (PrizeSymbolListener* heard = listener())
    heard->OnPrizeSymbolPlaced(*this, *m_symbol, reelIndex);
}

void PrizeSymbol::OnChangeState(SymbolParam state) {
  if (PrizeSymbolListener* heard = listener()) heard->OnPrizeSymbolState(*this, *m_symbol, state);
}

// The reel's lowest visible row rests on the strip's stop position, and the rows above it on the
// positions after it.
std::optional<int> StopWindowCell(const Reel& reel, const Symbol& symbol, int columns) {
  const int rows = reel.activeSymbolCount();
  for (int k = 0; k < rows; ++k) {
    // Both positions go through `CalcReelStripsIndex`, so they are compared in the same form even
    // where the window runs past the strip's end.
    if (reel.CalcReelStripsIndex(reel.GetReelStripsStopSymbolIndex() + k) ==
        reel.CalcReelStripsIndex(symbol.reelStripsIndex)) {
      // Rows turn over here, as `k` counts from the bottom and the server from the top. On reel 2
      // of 5 columns and 3 rows, `k` = 0 gives 2 + 5 * 2 = 12, and `k` = 2 gives 2.
      return reel.index() + columns * (rows - 1 - k);
    }
  }
  return std::nullopt;
}

std::optional<int> VisibleCell(const Reel& reel, const Symbol& symbol, int columns) {
  const int rows = reel.activeSymbolCount();
  for (int row = 0; row < rows; ++row) {
    // Compared by address, not by id, since several rows may show the same id.
    if (&reel.GetSymbol(row) == &symbol) return reel.index() + columns * (rows - 1 - row);
  }
  return std::nullopt;
}

int64_t CellValue(const Extras& values, std::optional<int> cell, int offset) {
  // An empty or negative cell must stop here, or `offset` could carry it onto another entry of the
  // list.
  if (!cell || *cell < 0) return 0;
  return values.Get(offset + *cell, 0);
}

void ShowPrizesAtBet(const ReelController& reels, Coins bet, PrizesAtBet how) {
  for (const Ref<Reel>& reel : reels.Reels()) {
    // The count and the getter below must be chosen by the same flag, as each getter has its own
    // range of indices.
    const int count = how.hiddenRows ? reel->SymbolListCount() : reel->activeSymbolCount();
    for (int i = 0; i < count; ++i) {
      Symbol& symbol = how.hiddenRows ? reel->GetSymbolIncludeExtraSymbols(i) : reel->GetSymbol(i);
      const Ref<PrizeSymbol> prize = symbol.GetNode().Get<PrizeSymbol>();
      // Symbols that carry no prize are passed over whole, so their state is not touched either.
      if (!prize) continue;
      if (how.backToNormal) symbol.SetState(SymbolState::NORMAL);
      prize->ShowAtBet(bet);
    }
  }
}

}  // namespace lumora
