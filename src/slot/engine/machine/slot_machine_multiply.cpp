// Showing the multipliers that the server has applied to the pays.

#include <algorithm>
#include <utility>

#include "platform/templates/binder.h"
#include "slot/engine/machine/slot_machine.h"
#include "slot/engine/model/slot_util.h"

namespace lumora {
namespace {

// Counts up the multiplied part of a win in steps, on top of the pays that are already shown.
// BeginMultiply decides whether there is anything to animate and spreads the added coins over the
// symbols, grouped by column. MultiplySymbolsCoroutine then walks the groups, adds each symbol's
// coins to running amounts and pauses after a symbol, after a reel or once at the end, as
// multiplyType says. EndMultipliedWin comes last and corrects whatever sum the steps have reached.
// A symbol shared by several pays keeps one entry in its group, and the coins of those pays add up
// there.
MultiplyData& EntryOf(MultiplyDataGroup& group, const Ref<Symbol>& symbol, int multiplyValue) {
  const auto found = std::ranges::find(group.datas, symbol, &MultiplyData::symbol);
  if (found != group.datas.end()) return *found;
  return *group.datas.insert(group.datas.begin(), {symbol, 0, multiplyValue});
}

int MultiplierOf(int64_t symbolIndex, const std::vector<MultiplySymbolInfo>& table) {
  const auto found = std::ranges::find(table, symbolIndex, &MultiplySymbolInfo::symbolIndex);
  // An ID outside the table yields 0, which ConvertMultiplyData treats as a cell without a
  // multiplier.
  return found == table.end() ? 0 : found->multiplyValue;
}

}  // namespace

// Searches from the back and falls to look 0 when nothing matches or the list is empty. With {2,
// 3, 5}, a 5 gives 2, a 3 gives 1, and a 4 gives 0.
int MultiplyLookOf(int multiplyValue, const std::vector<int>& valueOfLook) {
  int look = static_cast<int>(valueOfLook.size()) - 1;
  while (look > 0 && valueOfLook[look] != multiplyValue) --look;
  return std::max(look, 0);
}

void MultiplySymbolInfo::Bind(Binder& b) {
  b.Field("symbolIndex", symbolIndex);
  b.Field("multiplyValue", multiplyValue);
}

std::optional<SlotMachine::MultiplyPlan> SlotMachine::BeginMultiply(const SpinResult& spinData) {
  if (multiplyType == ResultMultiplyAnimationType::NONE) return std::nullopt;
  DispatchOnProcessStartMultiplyEffect();
  if (spinData.totalWinCoin == spinData.totalOriWinCoin) {
    // The start has been announced already, so the end must follow even though nothing is
    // animated.
    DispatchOnProcessEndMultiplyEffect();
    return std::nullopt;
  }
  const bool isFixed = fixedMultiplyValue >= 1;
  MultiplyGroups groups = isFixed ? ConvertMultiplyData(fixedMultiplyValue)
                                  : ConvertMultiplyData(MultiplierGridOf(spinData));
  // Copied before the next line moves the groups into the plan. Only multipliers read from the
  // result are announced; a fixed one leaves this empty.
  std::optional<MultiplyGroups> announced = isFixed ? std::nullopt : std::optional(groups);
  return MultiplyPlan{std::move(groups), std::move(announced)};
}

Routine SlotMachine::MultiplySymbolsCoroutine(SpinResult spinData) {
  using enum ResultMultiplyAnimationType;
  const std::optional<MultiplyPlan> plan = BeginMultiply(spinData);
  if (!plan) co_return;
  const MultiplyGroups& groups = plan->groups;
  const std::optional<MultiplyGroups>& announced = plan->announced;
  WinAmounts amounts = AmountsBeforeMultipliers(spinData);
  std::vector<MultiplyData> lit;
  for (const auto& [reel, group] : groups) {
    // The break drops all later groups too, so it relies on the groups being ordered by reel.
    if (reel >= model->reelColumn()) break;
    for (const MultiplyData& data : group.datas) {
      ShowMultiplier(data, amounts);
      lit.push_back(data);
      if (multiplyType == SYMBOL) co_await MultiplyStep(std::exchange(lit, {}), announced);
    }
    if (multiplyType == REEL) co_await MultiplyStep(std::exchange(lit, {}), announced);
  }
  if (multiplyType == ALL) co_await MultiplyStep(lit, announced);
  EndMultipliedWin(spinData);
  DispatchOnProcessEndMultiplyEffect();
}

// The steps add what the multipliers on the reels account for. Where that falls short of what the
// spin paid, or goes beyond it, the box still ends on the win.
void SlotMachine::EndMultipliedWin(const SpinResult& result) {
  const Coins end = CoinsLessPlus(AmountsBeforeMultipliers(result).shown, result.totalOriWinCoin,
                                  result.totalWinCoin);
  // OnWinSpin records its value in m_shownWin, so a box that already stands at the end amount is
  // not set again.
  if (m_shownWin != end) OnWinSpin(end);
}

Extras SlotMachine::MultiplierGridOf(const SpinResult& result) const {
  auto grid = Extras::OfSize(0);
  for (int cell = 0; cell < model->board().CellCount(); ++cell) {
    // Extras that end early leave a shorter grid, and ConvertMultiplyData reads the cells beyond
    // it as 0.
    if (!result.extras.Has(multiplyDataStartIndex + cell)) break;
    const int64_t entry = result.extras[multiplyDataStartIndex + cell];
    grid.push_back(convertSymbolIDToMultiplyValue.empty()
                       ? entry
                       : MultiplierOf(entry, convertSymbolIDToMultiplyValue));
  }
  return grid;
}

Extras SlotMachine::MultiplierGridOfSymbols(const SpinResult& result) const {
  const int columns = model->reelColumn();
  const int rows = model->reelRow();
  auto grid = Extras::OfSize(0);
  for (int cell = 0; cell < columns * rows; ++cell) {
    // Cells count row by row: with five columns, cell 7 is column 2 of row 1.
    const int64_t id = result.symbols.Get(cell % columns).Get(cell / columns, 0);
    grid.push_back(convertSymbolIDToMultiplyValue.empty()
                       ? id
                       : MultiplierOf(id, convertSymbolIDToMultiplyValue));
  }
  return grid;
}

MultiplyGroups SlotMachine::ConvertMultiplyData(int multiply) {
  return ConvertMultiplyData(std::vector<int64_t>(model->board().CellCount(), multiply));
}

MultiplyGroups SlotMachine::ConvertMultiplyData(const Extras& multiplyIndexArray) {
  MultiplyGroups groups;
  if (!model->spinResult) return groups;
  const SpinResult& result = *model->spinResult;
  const int reelCount = m_ReelController->GetCount();

  for (const PaylineHitInfo& pay : result.paylineHitDataList) {
    if (pay.multiply <= 0) continue;
    // The multipliers of a line add up, and the first one includes the pay that is shown already.
    Coins alreadyShown = pay.oriPay;
    for (const SymbolCoord cell : CellsOf(pay.reelPositionList)) {
      const Ref<Symbol> symbol = m_ReelController->FindSymbol(cell, /*includeSticky=*/true);
      const int position = SlotUtil::ConvertPosIndex(cell.col + cell.row * reelCount,
                                                     model->reelColumn(), model->reelRow());
      // A cell without a multiplier adds nothing.
      if (!symbol || !symbol->multiply || multiplyIndexArray.Get(position, 0) < 1) continue;

      const int value = static_cast<int>(multiplyIndexArray[position]);
      // A pay of 100 with multipliers 2 and 3 adds 200 - 100 = 100 for the first and 300 for the
      // second. With the 100 shown before, that makes 500, five times the pay.
      const Coins added = value * pay.oriPay - std::exchange(alreadyShown, 0);
      MultiplyDataGroup& group = groups[cell.col];
      group.oriCoins = result.totalOriWinCoin;
      group.coins += added;
      EntryOf(group, symbol, value).coins += added;
    }
    // Groups that add nothing go, so that they cause no step: a lone multiplier of 1 on a pay of
    // 100 adds 100 - 100 = 0.
    std::erase_if(groups, [](const auto& each) { return each.second.coins == 0; });
  }
  return groups;
}

WinAmounts SlotMachine::AmountsBeforeMultipliers(const SpinResult& result) const {
  const Coins freeSpinTotal = model->totalFreespinWinCoin.Get();
  const Coins respinTotal = model->totalRespinWinCoin.Get();
  WinRules rules{.beforeMultipliers = true};
  if (freeSpinTotal != 0) {
    if (model->isFreeSpin.Get()) rules.runTotal = freeSpinTotal;
  } else if (respinTotal != 0 && keepWinCoinWhileRespin && model->isRespin()) {
    rules.runTotal = respinTotal;
  }
  return CalcWinAmounts(result, rules);
}

// The amounts belong to the caller and carry over from symbol to symbol: starting at 100,
// additions of 100 and 300 show 200 and then 500.
void SlotMachine::ShowMultiplier(const MultiplyData& data, WinAmounts& amounts) {
  amounts.instant += data.coins;
  amounts.shown += data.coins;
  OnWinSpin(amounts.shown);
  ShowInstantWinCoins(amounts.instant);
  data.symbol->SetState(SymbolState::MULTIPLY,
                        MultiplyLookOf(data.multiplyValue, convertMultiplyValueToStateIndexList));
}

Routine SlotMachine::MultiplyStep(std::vector<MultiplyData> lit,
                                  std::optional<MultiplyGroups> groups) {
  PlayMultiplySFX();
  // Worked out before the list is moved into the hold, and passed unchanged to both the start and
  // the end.
  const MultiplyHitData step{CalculationHitPayLine(lit), std::move(groups)};
  DispatchoOnStartMultiplyEffect(step);
  co_await HoldMultiplyStep(std::move(lit));
  DispatchOnEndMultiplyEffect(step);
}

std::vector<int> SlotMachine::CalculationHitPayLine(
    const std::vector<MultiplyData>& hitData) const {
  std::vector<SymbolCoord> cells;
  for (int reel = 0; reel < m_ReelController->GetCount(); ++reel) {
    for (const MultiplyData& data : hitData) {
      const int row = m_ReelController->GetReel(reel).GetSymbolIndex(*data.symbol);
      if (row >= 0) cells.push_back({reel, row});
    }
  }

  std::vector<int> lines;
  if (!model->spinResult) return lines;
  for (const PaylineHitInfo& pay : model->spinResult->paylineHitDataList) {
    const SharedList<int> payline = model->paylines.Get(pay.line);
    for (const SymbolCoord cell : cells) {
      // A payline holds row * columns + column for each column: with five columns, a 7 in column 2
      // means row 1. Two multipliers on the same line list it twice.
      if (payline.Get(cell.col, -1) == cell.row * payline.size() + cell.col)
        lines.push_back(pay.line);
    }
  }
  return lines;
}

}  // namespace lumora
