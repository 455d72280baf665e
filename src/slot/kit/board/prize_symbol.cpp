#include "slot/kit/board/prize_symbol.h"

#include "app/framework/scenes/vesk_scene.h"
#include "framework/text/string_util.h"
#include "platform/render/world_text.h"
#include "platform/templates/binder.h"
#include "slot/engine/machine/base_slot_machine.h"
#include "slot/engine/reels/reel.h"

namespace lumora {

LUMORA_COMPONENT(PrizeSymbol);

Coins Prize::At(Coins bet) const {
  if (times <= 0 || per <= 0) return 0;
  // Wide enough that no bet and no prize overflow before the division.
  const unsigned __int128 coins =
      static_cast<unsigned __int128>(bet) * static_cast<uint64_t>(times);
  return static_cast<Coins>(coins / static_cast<uint64_t>(per));
}

void PrizeSymbol::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("m_PrizeTexts", m_PrizeTexts);
  b.Field("upperCaseUnit", upperCaseUnit);
  b.Field("unitMinValue", unitMinValue);
  b.Field("decimalPlace", decimalPlace);
  b.Field("minUnitLevel", minUnitLevel);
  b.Field("maxUnitLevel", maxUnitLevel);
}

void PrizeSymbol::OnCreate() {
  m_symbol = GetNode().Get<Symbol>();
  if (m_symbol) m_symbol->OnChangeReel.Subscribe(this, &PrizeSymbol::OnChangeReel);
}

void PrizeSymbol::OnDestroy() {
  if (m_symbol) m_symbol->OnChangeReel.Unsubscribe(this);
}

void PrizeSymbol::SetPrize(Prize prize, Coins bet) {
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
  const std::string text = StringUtil::ToUnit(static_cast<int64_t>(coins), unitMinValue,
                                              decimalPlace, minUnitLevel, maxUnitLevel);
  return upperCaseUnit ? text : StringUtil::ToLower(text);
}

const Ref<BaseSlotMachine>& PrizeSymbol::machine() {
  if (!m_machine) {
    const Ref<VeskScene> scene = VeskScene::runningScene();
    if (scene) m_machine = scene->GetNode().GetInChildren<BaseSlotMachine>();
  }
  return m_machine;
}

void PrizeSymbol::OnChangeReel(int reelIndex) {
  if (!m_symbol) return;
  const Ref<BaseSlotMachine>& found = machine();
  if (auto* listener = found ? dynamic_cast<PrizeSymbolListener*>(found.Get()) : nullptr) {
    listener->OnPrizeSymbolPlaced(*this, *m_symbol, reelIndex);
  }
}

// The reel's lowest visible row rests on the strip's stop position, and the rows above it on the
// positions after it.
std::optional<int> StopWindowCell(const Reel& reel, const Symbol& symbol, int columns) {
  const int rows = reel.activeSymbolCount();
  for (int k = 0; k < rows; ++k) {
    if (reel.CalcReelStripsIndex(reel.GetReelStripsStopSymbolIndex() + k) ==
        reel.CalcReelStripsIndex(symbol.reelStripsIndex)) {
      return reel.index() + columns * (rows - 1 - k);
    }
  }
  return std::nullopt;
}

}  // namespace lumora
