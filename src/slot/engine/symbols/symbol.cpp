/*
 * Keeps a symbol's state, reel and value, and tells listeners of each change once it is stored. A
 * requested state first passes through the list of overwrite rules, so what is kept and announced
 * may differ from what was asked for. The list holds at most one rule per target, which lets every
 * lookup stop at the first match.
 */
#include "slot/engine/symbols/symbol.h"

#include <algorithm>

#include "platform/templates/binder.h"
#include "slot/engine/model/slot_data_info.h"
#include "slot/engine/symbols/symbol_state_display.h"

namespace lumora {

LUMORA_COMPONENT(Symbol);

void Symbol::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("autoRemoveOverwriteStateOnReset", autoRemoveOverwriteStateOnReset);
}

void Symbol::OnCreate() { symbolStateDisplay = GetNode().Get<SymbolStateDisplay>(); }

void Symbol::Init(const SlotDataSymbolInfo& definition) {
  m_ID = definition.id;
  scatter = definition.scatter;
  wild = definition.wild;
  multiply = definition.multiply;
  jackpot = definition.jackpot;
  extra = definition.extra;
  blank = definition.blank;
  // Comes last, so that listeners to the events of the reset already see the new id and roles.
  Reset();
}

void Symbol::Reset() {
  // Has to precede `SetState`, or a rule that targets `NORMAL` would replace the state of the
  // reset itself. With the flag off, rules outlive the reset and do just that.
  if (autoRemoveOverwriteStateOnReset) RemoveAllOverwriteState();
  SetState(SymbolState::NORMAL);
  SetValue(0);
}

void Symbol::SetState(SymbolState state, int index) {
  SymbolParam shown{state, index};
  // Replaces once, without looking the result up again. A rule from `HIT` 0 to `WILD` 0 turns
  // `SetState(HIT)` into `WILD`, but leaves `HIT` with index 1 alone.
  if (const auto rule = FindRule(shown); rule != m_OverwriteStateList.end()) {
    shown = rule->overwriteParam;
    if (rule->useOnce) m_OverwriteStateList.erase(rule);
  }
  m_State = shown.state;
  OnChageState.Raise(shown);
}

void Symbol::SetReelIndex(int reelIndex) {
  m_ReelIndex = reelIndex;
  OnChangeReel.Raise(reelIndex);
}

void Symbol::SetValue(int value) {
  m_SymbolValue = value;
  OnChangeValue.Raise(value);
}

void Symbol::AddOverwriteState(SymbolState overwriteState, SymbolState targetState,
                               int overwriteStateIndex, int targetStateIndex, bool useOnce) {
  RemoveOverwriteState(targetState, targetStateIndex);
  m_OverwriteStateList.push_back(
      {useOnce, {overwriteState, overwriteStateIndex}, {targetState, targetStateIndex}});
}

bool Symbol::ContainOverwriteState(SymbolState state, int index) const {
  return FindRule({state, index}) != m_OverwriteStateList.end();
}

Symbol::OverwriteStateInfo Symbol::GetOverwriteStateInfo(SymbolState state, int index) const {
  const auto rule = FindRule({state, index});
  return rule == m_OverwriteStateList.end() ? OverwriteStateInfo{} : *rule;
}

void Symbol::RemoveOverwriteState(SymbolState state, int index) {
  const auto rule = FindRule({state, index});
  if (rule != m_OverwriteStateList.end()) m_OverwriteStateList.erase(rule);
}

std::vector<Symbol::OverwriteStateInfo>::const_iterator Symbol::FindRule(SymbolParam target) const {
  return std::ranges::find(m_OverwriteStateList, target, &OverwriteStateInfo::targetParam);
}

}  // namespace lumora
