/*
 * Works out, for each new spin result, on which reels the watched symbol lands while its rule's
 * start count is still within reach, then raises events as those reels slow down and stop. The
 * column list is built from the result ahead of time, so the controller's messages only look it
 * up. The start of a slowdown decides whether the reel's landing is valid, and the two later
 * messages reuse that verdict. A second component listens to one of the three events and changes
 * the state of the reported symbols.
 */
#include "slot/engine/reels/reel_acc_symbol_trigger.h"

#include <algorithm>

#include "platform/scene/runtime.h"
#include "platform/templates/binder.h"
#include "slot/engine/machine/base_slot_machine.h"
#include "slot/engine/reels/reel_controller.h"

namespace lumora {

LUMORA_COMPONENT(ReelAccSymbolTrigger);

void ReelAccSymbolTrigger::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("m_SymbolID", m_SymbolID);
  b.Field("block", block);
  b.Field("preventStickySymbols", preventStickySymbols);
  b.Field("onSlowdownStart", onSlowdownStart);
  b.Field("onSlowdownEnd", onSlowdownEnd);
  b.Field("onStop", onStop);
  b.Handler("OnReelControllerInit", &ReelAccSymbolTrigger::OnReelControllerInit);
  b.Handler("OnSlowdownStart", &ReelAccSymbolTrigger::OnSlowdownStart);
  b.Handler("OnSlowdownEnd", &ReelAccSymbolTrigger::OnSlowdownEnd);
  b.Handler("OnEnd", &ReelAccSymbolTrigger::OnEnd);
}

void ReelAccSymbolTrigger::OnReelControllerInit() {
  const Ref<BaseSlotMachine> machine = GetNode().GetInParents<BaseSlotMachine>();
  // Once the model is set, a repeated init returns here, so the watch is not subscribed twice.
  // Without a machine or model nothing is stored, and a later init can still succeed.
  if (m_Model || !machine || !machine->model) return;
  m_Model = machine->model;
  m_ReelController = GetNode().Get<ReelController>();
  m_ValidTriggers.assign(m_ReelController->GetCount(), false);
  OnPhase(Phase::Watch).Subscribe(this, &ReelAccSymbolTrigger::WatchResult);
}

void ReelAccSymbolTrigger::WatchResult() {
  if (!m_Model || !m_Model->spinResult) return;
  if (m_result && SpinResultComparer::Equals(*m_result, *m_Model->spinResult)) return;
  m_result = m_Model->spinResult;

  // The search runs on after a match, so the last rule naming the symbol wins. With none, the list
  // stays empty and no event is raised.
  const Rule* lastRule = nullptr;
  for (const Rule& rule : m_Model->reelAccEffectInfoList()) {
    if (std::ranges::count(rule.itemList, m_SymbolID, &SlotDataReelAccSymbolItem::id) > 0) {
      lastRule = &rule;
    }
  }
  m_ColumnIndexList.clear();
  if (lastRule) FindColumns(*lastRule);
}

void ReelAccSymbolTrigger::FindColumns(const Rule& rule) {
  int mostPerReel = 0;
  for (const auto& item : rule.itemList) mostPerReel = std::max(mostPerReel, item.count);

  const int columns = static_cast<int>(rule.enabledColumns.size());
  int sum = 0;
  for (int column = 0; column < columns; ++column) {
    if (!rule.EnablesColumn(column)) continue;
    const int count = GetCount(rule, column);
    sum += count;
    // Assumes the best case for the columns still to come. With five enabled columns, at most 1
    // per reel, a start count of 3 and `ignoreSequence`, counts of 1, 0, 0, 0 give 1 + 1 * 1 = 2
    // at column 3, so the search ends with only column 0 listed.
    const bool reachable = sum + mostPerReel * (columns - 1 - column) >= rule.accStartCount;
    if (!reachable || (count == 0 && !rule.ignoreSequence)) return;
    // The count may come from a wild or another item of the rule, so the column must also hold the
    // symbol itself.
    if (count > 0 && m_result->symbols.Get(column).Contains(m_SymbolID)) {
      m_ColumnIndexList.push_back(column);
    }
  }
}

// A reel counts once, however many matches it holds: 1 for a wild in an enabled row, otherwise the
// count of the first item, in the rule's order, that is found in one.
int ReelAccSymbolTrigger::GetCount(const Rule& info, int column) const {
  if (info.includeWild) {
    const Reel& reel = m_ReelController->GetReel(column);
    for (int row = 0; row < reel.activeSymbolCount(); ++row) {
      if (info.EnablesRow(row) && reel.GetSymbol(row).wild) return 1;
    }
  }
  const SharedList<int> ids = m_result->symbols.Get(column);
  for (const SlotDataReelAccSymbolItem& item : info.itemList) {
    for (int i = 0; i < ids.size(); ++i) {
      if (info.EnablesRow(i) && ids[i] == item.id) return item.count;
    }
  }
  return 0;
}

bool ReelAccSymbolTrigger::IsListed(int reelIndex) const {
  return !block && std::ranges::count(m_ColumnIndexList, reelIndex) > 0;
}

bool ReelAccSymbolTrigger::LandsUncovered(int reelIndex) const {
  const Reel& reel = m_ReelController->GetReel(reelIndex);
  if (!reel.ContainsStickySymbols()) return true;
  const int rows = std::min(reel.activeSymbolCount(), m_result->symbols[reelIndex].size());
  for (int row = 0; row < rows; ++row) {
    if (!reel.IsStickySymbol(row) && m_result->SymbolAt({reelIndex, row}) == m_SymbolID)
      return true;
  }
  return false;
}

void ReelAccSymbolTrigger::OnSlowdownStart(int reelIndex) {
  if (!IsListed(reelIndex)) return;
  // Stored even when false, so that a true left by an earlier spin cannot let the later events
  // through.
  m_ValidTriggers.at(reelIndex) = !preventStickySymbols || LandsUncovered(reelIndex);
  if (m_ValidTriggers[reelIndex]) onSlowdownStart.Raise(reelIndex, m_SymbolID);
}

void ReelAccSymbolTrigger::OnSlowdownEnd(int reelIndex) {
  if (IsListed(reelIndex) && m_ValidTriggers.at(reelIndex)) {
    onSlowdownEnd.Raise(reelIndex, m_SymbolID);
  }
}

void ReelAccSymbolTrigger::OnEnd(int reelIndex) {
  if (IsListed(reelIndex) && m_ValidTriggers.at(reelIndex)) onStop.Raise(reelIndex, m_SymbolID);
}

LUMORA_COMPONENT(ReelAccSymbolState);

void ReelAccSymbolState::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("reelAccSymbolTrigger", reelAccSymbolTrigger);
  b.Field("eventType", eventType);
  b.Field("state", state);
  b.Field("stateIndex", stateIndex);
}

void ReelAccSymbolState::OnCreate() {
  ReelAccSymbolTrigger& trigger = *reelAccSymbolTrigger;
  // The event is chosen once, at creation; changing `eventType` afterwards does not move the
  // subscription. The trigger must already be set.
  auto& event = eventType == EventType::SlowdownStart ? trigger.onSlowdownStart
                : eventType == EventType::SlowdownEnd ? trigger.onSlowdownEnd
                                                      : trigger.onStop;
  event.Subscribe(this, &ReelAccSymbolState::ChangeState);
}

void ReelAccSymbolState::ChangeState(int reelIndex, int symbolID) {
  Reel& reel = reelAccSymbolTrigger->reelController()->GetReel(reelIndex);
  reel.SetAllSymbolsState(symbolID, state, /*ignoreStickySymbols=*/true, stateIndex);
}

}  // namespace lumora
