#pragma once

#include <optional>
#include <vector>

#include "platform/scene/node.h"
#include "platform/templates/bound_event.h"
#include "slot/engine/model/slot_data_info.h"
#include "slot/engine/model/spin_result.h"
#include "slot/engine/symbols/symbol_state.h"

namespace lumora {

class BaseSlotModel;
class ReelController;

// Tells when one trigger symbol lands while its feature can still be reached, under the last
// anticipation rule that names it. It sits on the reel controller's node.
class ReelAccSymbolTrigger : public Component {
 public:
  using TriggerEvent = BoundEvent<int, int>;  // With the reel's index and the symbol's id.

  void Bind(Binder& b) override;

  const Ref<ReelController>& reelController() const { return m_ReelController; }

  int m_SymbolID = 0;
  bool block = false;
  bool preventStickySymbols = true;  // One that lands beneath a sticky symbol does not count.
  TriggerEvent onSlowdownStart;
  TriggerEvent onSlowdownEnd;
  TriggerEvent onStop;

 private:
  using Rule = SlotDataReelAccelerationEffectInfo;

  void OnReelControllerInit();
  void OnSlowdownStart(int reelIndex);
  void OnSlowdownEnd(int reelIndex);
  void OnEnd(int reelIndex);

  void WatchResult();
  void FindColumns(const Rule& rule);
  int GetCount(const Rule& info, int column) const;
  bool IsListed(int reelIndex) const;
  bool LandsUncovered(int reelIndex) const;

  Ref<ReelController> m_ReelController;
  Ref<BaseSlotModel> m_Model;
  std::optional<SpinResult> m_result;  // The last one seen.
  std::vector<int> m_ColumnIndexList;
  std::vector<bool> m_ValidTriggers;  // By reel.
};

// Puts the symbols that a trigger reports into a state.
class ReelAccSymbolState : public Component {
 public:
  enum class EventType { SlowdownStart, SlowdownEnd, Stop };

  void Bind(Binder& b) override;

  void ChangeState(int reelIndex, int symbolID);

  Ref<ReelAccSymbolTrigger> reelAccSymbolTrigger;
  EventType eventType = EventType::Stop;
  SymbolState state = SymbolState::NORMAL;
  int stateIndex = 0;

 protected:
  void OnCreate() override;
};

}  // namespace lumora
