/*
 * Delays a turning reel and shows an effect over it when a rule's count is one short of its start
 * count, or without counting when `accType` is `ALWAYS`. `OnReelControllerInit` prepares one
 * effect entry and one list of sequences per rule, so a rule's index fits all three lists. From
 * then on `OnSpin` decides at the start of a spin and `OnSlowdownEnd` after each landed reel, both
 * through `Anticipate`. Counts last for one spin and are reset when the reels are seen to start.
 */
#include "slot/engine/reels/reel_acc_effect.h"

#include <algorithm>

#include "platform/events/watch.h"
#include "platform/templates/binder.h"
#include "slot/engine/machine/base_slot_machine.h"
#include "slot/engine/reels/reel_controller.h"

namespace lumora {

LUMORA_COMPONENT(ReelAccEffect);

void ReelAccEffect::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("accType", accType);
  b.Field("includeStickySymbols", includeStickySymbols);
  b.Field("onStartReelAcc", onStartReelAcc);
  b.Field("onEndReelAcc", onEndReelAcc);
  b.Handler("OnReelControllerInit", &ReelAccEffect::OnReelControllerInit);
  b.Handler("OnSpin", &ReelAccEffect::OnSpin);
  b.Handler("OnSlowdownEnd", &ReelAccEffect::OnSlowdownEnd);
  b.Handler("OnSkip", &ReelAccEffect::OnSkip);
}

void ReelAccEffect::AddBlockInfoIndex(int index) {
  if (!IsBlocked(index)) m_BlockInfoIndexList.push_back(index);
}

void ReelAccEffect::RemoveBlockInfoIndex(int index) { std::erase(m_BlockInfoIndexList, index); }

bool ReelAccEffect::IsBlocked(int infoIndex) const {
  return std::ranges::count(m_BlockInfoIndexList, infoIndex) > 0;
}

const SharedList<ReelAccEffect::Rule>& ReelAccEffect::Rules() const {
  return m_SlotModel->reelAccEffectInfoList();
}

// `m_SlotModel` doubles as the sign that setup is done. A second call returns early, while a call
// that finds no machine or model changes nothing and can be repeated.
void ReelAccEffect::OnReelControllerInit() {
  const Ref<BaseSlotMachine> machine = GetNode().GetInParents<BaseSlotMachine>();
  if (m_SlotModel || !machine || !machine->model) return;
  m_SlotModel = machine->model;
  m_ReelController = GetNode().Get<ReelController>();

  for (const Rule& rule : Rules()) {
    const Ref<Node> effect =
        rule.effectObject ? &Instantiate(*rule.effectObject, GetNode()) : nullptr;
    if (effect) effect->SetActive(false);
    const Vec2 offset =
        effect && GetStyle().effectKeepsOffset ? Vec2(effect->LocalPosition()) : Vec2{};
    // A rule without an effect object still gets its entries, or the indices after it would point
    // to the wrong rule.
    m_EffectInfoList.push_back({effect, 0, offset});
    m_AccInfoList.push_back({});
  }
  WatchEveryFrame(
      this, [this] { return m_ReelController->IsSpin(); },
      [this](bool spins) { spins ? ResetCounts() : HideLatestEffect(); });
}

void ReelAccEffect::ResetCounts() {
  m_IsStart = false;
  for (ReelAccEffectInfo& info : m_EffectInfoList) info.totalCount = 0;
  for (std::vector<AccInfo>& sequences : m_AccInfoList) sequences.clear();
}

void ReelAccEffect::OnSpin(int reelIndex) {
  if (!m_SlotModel) return;
  if (m_IsStart) {
    if (m_ReelController->GetReel(reelIndex).spin()->isForceStop()) HideEffect(reelIndex);
  } else if (!m_ReelAccFlag) {
    AnticipateFirstReel(reelIndex);
  }
}

// `ALWAYS` ignores counts and blocks, and sets `m_IsStart` only when a rule enables the column: if
// only column 2 is enabled, reels 0 and 1 pass and reel 2 is chosen. The counting path sets it at
// once, so it decides only once per spin.
void ReelAccEffect::AnticipateFirstReel(int reelIndex) {
  if (accType == ReelAccType::NONE) return;
  const bool always = accType == ReelAccType::ALWAYS;
  if (!always) {
    m_IsStart = true;
    for (int rule = 0; includeStickySymbols && rule < Rules().size(); ++rule) {
      if (!IsBlocked(rule)) CountStickySymbols(rule);
    }
  }
  for (int rule = 0; rule < Rules().size(); ++rule) {
    if (always ? Rules()[rule].EnablesColumn(reelIndex) : !IsBlocked(rule) && IsOneShort(rule)) {
      m_IsStart = true;
      return Anticipate(reelIndex, rule);
    }
  }
}

void ReelAccEffect::OnSlowdownEnd(int reelIndex) {
  if (!m_SlotModel) return;
  // Must come before `Anticipate`, which stores the next effect in `m_LatestEffectObject`; done
  // afterwards, this would switch off the new one.
  HideEffect(reelIndex);
  if (m_ReelController->GetReel(reelIndex).spin()->isForceStop() || m_ReelAccFlag) return;

  // Reels that are not turning are passed over, so the delay goes to one that is still to land.
  int next = reelIndex + 1;
  while (next < m_ReelController->GetCount() && !m_ReelController->GetReel(next).isSpin()) ++next;
  if (next == m_ReelController->GetCount() || Rules().empty()) return;

  if (accType == ReelAccType::ALWAYS) Anticipate(next, 0);
  if (accType != ReelAccType::GENERAL) return;
  for (int rule = 0; rule < Rules().size(); ++rule) {
    if (IsBlocked(rule)) continue;
    m_EffectInfoList[rule].totalCount = CountReel(rule, reelIndex);
    if (Rules()[rule].EnablesColumn(next) && IsOneShort(rule)) return Anticipate(next, rule);
  }
}

// Looks at all enabled columns before the first reel lands. Two sticky symbols with an item count
// of 1 give a total of 2, enough to delay the first reel when `accStartCount` is 3.
void ReelAccEffect::CountStickySymbols(int infoIndex) {
  const Rule& rule = Rules()[infoIndex];
  for (const Ref<Reel>& reel : m_ReelController->Reels()) {
    if (!rule.EnablesColumn(reel->index())) continue;
    for (int row = 0; row < reel->activeSymbolCount(); ++row) {
      if (!rule.EnablesRow(row) || !reel->IsStickySymbol(row)) continue;
      const int id = reel->GetSymbol(row, /*includeSticky=*/true).ID();
      for (const SlotDataReelAccSymbolItem& item : rule.itemList) {
        if (item.id == id && item.count > 0) m_EffectInfoList[infoIndex].totalCount += item.count;
      }
    }
  }
}

// A column that the rule does not enable leaves the sequences alone, so the earlier best comes
// back again. Without sequences the result is 0.
int ReelAccEffect::CountReel(int infoIndex, int reelIndex) {
  CalcCount(Rules()[infoIndex], m_AccInfoList[infoIndex], reelIndex);
  int best = 0;
  for (const AccInfo& sequence : m_AccInfoList[infoIndex]) best = std::max(best, sequence.count);
  return best;
}

void ReelAccEffect::CalcCount(const Rule& info, std::vector<AccInfo>& accInfoList,
                              int targetColumn) {
  if (!info.EnablesColumn(targetColumn)) return;
  if (info.ignorePaylines) {
    CountAnywhere(info, accInfoList, targetColumn);
  } else {
    CountAlongPaylines(info, accInfoList, targetColumn);
  }
}

// Uses one sequence for the whole board. Under `IdAboveItems` a reel adds 1 however far its
// matches exceed `leastMatches`. Otherwise each matching row adds its item's count, so two rows
// worth 1 add 2, or 1 with `ignoreMultipleSymbols`.
void ReelAccEffect::CountAnywhere(const Rule& info, std::vector<AccInfo>& accInfoList, int column) {
  if (accInfoList.empty()) accInfoList.emplace_back();
  const Style style = GetStyle();
  if (style.matchRule == MatchRule::IdAboveItems) {
    int matches = 0;
    for (int row = 0; row < m_ReelController->GetReel(column).activeSymbolCount(); ++row) {
      const Symbol& symbol = SymbolAt(column, row);
      if (info.EnablesRow(row)) matches += MatchesAbove(info, symbol.ID(), symbol.wild);
    }
    if (matches >= style.leastMatches) {
      accInfoList.front().count += 1;
    } else if (!info.ignoreSequence) {
      accInfoList.front().count = MIN_COUNT;
    }
    return;
  }
  bool matched = false;
  for (int row = 0; row < m_ReelController->GetReel(column).activeSymbolCount(); ++row) {
    if (!info.EnablesRow(row)) continue;
    if (const std::optional<int> count = CountOf(info, SymbolAt(column, row))) {
      accInfoList.front().count += *count;
      matched = true;
      if (info.ignoreMultipleSymbols) break;
    }
  }
  if (!matched && !info.ignoreSequence) accInfoList.front().count = MIN_COUNT;
}

void ReelAccEffect::CountAlongPaylines(const Rule& info, std::vector<AccInfo>& accInfoList,
                                       int column) {
  const auto firstColumn =
      std::ranges::find(info.enabledColumns, true) - info.enabledColumns.begin();
  if (column == firstColumn) {
    for (int line = 0; line < m_SlotModel->paylines.size(); ++line) {
      const std::optional<int> row = RowOfPayline(line, column);
      const std::optional<int> count = row ? CountOf(info, SymbolAt(column, *row)) : std::nullopt;
      if (count) accInfoList.push_back({line, *count});
    }
    return;
  }
  for (AccInfo& sequence : accInfoList) {
    const std::optional<int> row = RowOfPayline(sequence.paylineIndex, column);
    if (!row) continue;
    if (const std::optional<int> count = CountOf(info, SymbolAt(column, *row))) {
      sequence.count += *count;
    } else if (!info.ignoreSequence) {
      sequence.count = MIN_COUNT;
    }
  }
}

// Empty means no match, which differs from a match whose count is 0. Under `IdAboveItems` the
// threshold applies to this one symbol, while `CountAnywhere` applies it to the reel's sum.
std::optional<int> ReelAccEffect::CountOf(const Rule& info, const Symbol& symbol) const {
  const Style style = GetStyle();
  if (style.matchRule == MatchRule::IdAboveItems) {
    if (MatchesAbove(info, symbol.ID(), symbol.wild) < style.leastMatches) return {};
    return 1;
  }
  return MatchCount(info, symbol.ID(), symbol.wild, style.matchRule);
}

// Counts items, not symbols: with item ids 3, 5 and 8, a symbol with id 6 gives 2, and an included
// wild gives 3.
int ReelAccEffect::MatchesAbove(const Rule& info, int symbolID, bool isWild) {
  const bool countsAsWild = info.includeWild && isWild;
  return static_cast<int>(std::ranges::count_if(
      info.itemList, [&](const auto& item) { return countsAsWild || symbolID > item.id; }));
}

// Decides between a wild's own item and `wildCount`. With items 4 and 9 and an included wild of id
// 9, `ItemOrder` stops at item 4 and gives `wildCount`; without it the loop reaches item 9 and
// gives that item's count.
std::optional<int> ReelAccEffect::MatchCount(const Rule& info, int symbolID, bool isWild,
                                             MatchRule matchRule) {
  const bool countsAsWild = info.includeWild && isWild;
  for (const SlotDataReelAccSymbolItem& item : info.itemList) {
    if (item.id == symbolID) return item.count;
    if (countsAsWild && matchRule == MatchRule::ItemOrder) return info.wildCount;
  }
  if (countsAsWild && !info.itemList.empty()) return info.wildCount;
  return {};
}

// Also true once the count is reached or passed: with `accStartCount` 3, totals of 2, 3 and 4 all
// qualify.
bool ReelAccEffect::IsOneShort(int infoIndex) const {
  return m_EffectInfoList[infoIndex].totalCount + 1 >= Rules()[infoIndex].accStartCount;
}

const Symbol& ReelAccEffect::SymbolAt(int reelIndex, int row) const {
  return m_ReelController->GetReel(reelIndex).GetSymbol(row, includeStickySymbols);
}

std::optional<int> ReelAccEffect::RowOfPayline(int paylineIndex, int reelIndex) const {
  const SharedList<int> payline = m_SlotModel->paylines.Get(paylineIndex);
  if (!payline.Has(reelIndex)) return {};
  const SymbolCoord cell = m_SlotModel->board().FromClientIndex(payline[reelIndex]);
  // A line's entry may lie in another column, and its row would then say nothing about this reel.
  if (cell.col != reelIndex) return {};
  return cell.row;
}

bool ReelAccEffect::ContainsSymbol(const Reel& reel, int symbolID,
                                   const std::vector<bool>& enabledRows, bool includeSticky) const {
  for (int row = 0; row < reel.activeSymbolCount() && row < std::ssize(enabledRows); ++row) {
    if (enabledRows[row] && reel.GetSymbol(row, includeSticky).ID() == symbolID) return true;
  }
  return false;
}

void ReelAccEffect::Anticipate(int reelIndex, int infoIndex) {
  // A forced stop has told every reel to stop already, so the delay would fall to the next spin.
  if (m_ReelController->IsForceStop()) return;
  m_ReelController->SetAdditionalDurationTimeOnce(reelIndex, Rules()[infoIndex].delayTime);
  ShowEffect(reelIndex, infoIndex);
}

void ReelAccEffect::ShowEffect(int reelIndex, int infoIndex) {
  if (!m_ReelController->IsForceStop()) PlaceEffect(reelIndex, infoIndex);
}

void ReelAccEffect::PlaceEffect(int reelIndex, int infoIndex) {
  onStartReelAcc.Raise(reelIndex);
  // Stored even when null, so that a later hide does not touch the effect of an earlier rule.
  m_LatestEffectObject = m_EffectInfoList[infoIndex].reelEffectObject;
  if (!m_LatestEffectObject) return;

  Node& effect = *m_LatestEffectObject;
  const Vec2 place = Vec2(m_ReelController->GetReel(reelIndex).GetNode().WorldPosition()) +
                     m_EffectInfoList[infoIndex].offset;
  effect.SetWorldPosition({place, effect.WorldPosition().z});
  // Switched off and on again, so that an effect already active goes through its activation anew.
  effect.SetActive(false);
  effect.SetActive(true);
}

void ReelAccEffect::HideEffect(int reelIndex) {
  onEndReelAcc.Raise(reelIndex);
  HideLatestEffect();
}

void ReelAccEffect::HideLatestEffect() {
  if (m_LatestEffectObject) m_LatestEffectObject->SetActive(false);
}

}  // namespace lumora
