#pragma once

#include <vector>

#include "platform/events/event.h"
#include "platform/scene/node.h"
#include "slot/engine/symbols/symbol_state.h"

namespace lumora {

class SymbolStateDisplay;
struct SlotDataSymbolInfo;

// A symbol on a reel. It only holds state: the other components of its node listen and show it.
class Symbol : public Component {
 public:
  // When `targetParam` is set, `overwriteParam` is shown instead.
  struct OverwriteStateInfo {
    bool useOnce = false;
    SymbolParam overwriteParam;
    SymbolParam targetParam;
  };

  void Bind(Binder& b) override;

  // Takes the id and the roles, and resets.
  void Init(const SlotDataSymbolInfo& definition);
  // Back to `NORMAL` and the value 0. Also runs on deactivation, so that pooled symbols are clean.
  void Reset();

  int ID() const { return m_ID; }
  SymbolState GetState() const { return m_State; }
  // Raises `OnChageState` even when the state is the same.
  void SetState(SymbolState state, int index = 0);

  int reelIndex() const { return m_ReelIndex; }
  void SetReelIndex(int reelIndex);
  // A number of the game's own, such as coins or a multiplier.
  int value() const { return m_SymbolValue; }
  void SetValue(int value);

  // Replaces any rule for the same target.
  void AddOverwriteState(SymbolState overwriteState, SymbolState targetState,
                         int overwriteStateIndex = 0, int targetStateIndex = 0,
                         bool useOnce = false);
  bool ContainOverwriteState(SymbolState state, int index = 0) const;
  // All zeros when there is no rule for that target.
  OverwriteStateInfo GetOverwriteStateInfo(SymbolState state, int index = 0) const;
  void RemoveOverwriteState(SymbolState state, int index = 0);
  void RemoveAllOverwriteState() { m_OverwriteStateList.clear(); }

  Event<SymbolParam> OnChageState;
  Event<int> OnChangeReel;
  Event<int> OnChangeValue;

  int reelStripsIndex = 0;  // The strip position it was made from.
  bool scatter = false;
  bool wild = false;
  bool multiply = false;
  bool jackpot = false;
  bool extra = false;
  bool blank = false;
  bool autoRemoveOverwriteStateOnReset = false;
  Ref<SymbolStateDisplay> symbolStateDisplay;  // Of its node, if any.

 protected:
  void OnCreate() override;
  void OnDeactivate() override { Reset(); }

 private:
  std::vector<OverwriteStateInfo>::const_iterator FindRule(SymbolParam target) const;

  int m_ID = 0;
  SymbolState m_State = SymbolState::NORMAL;
  int m_ReelIndex = 0;
  int m_SymbolValue = 0;
  std::vector<OverwriteStateInfo> m_OverwriteStateList;
};

}  // namespace lumora
