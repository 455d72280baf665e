#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/events/callback.h"
#include "platform/input/pointer.h"
#include "platform/scene/component.h"
#include "slot/engine/symbols/symbol_state.h"
#include "slot/kit/displays/dim_panel.h"

namespace lumora {

class BoxCollider;
class Slot80;
class Slot80_SpriteClicker;
class Symbol;
class WorldText;

// What a landed coin does in the pick: it is tapped, then shows the server's prize, or a decoy's.
class Slot80_ScatterSymbolExtra final : public Component {
 public:
  static constexpr std::array<const char*, 5> UNIT_THOUSANDS{"", "K", "M", "B", "T"};

  // Four digits at most, with a unit where more are needed: 12,345 is 12K, 1,234,567 is 1.23M.
  static std::string ToUnitPosition(uint64_t value, int targetCount);

  void Bind(Binder& b) override;

  void OnTouch();
  void EnableButton();
  void DisableButton();
  void UpdateChoiceResult(bool isChosen, uint64_t winCoin);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  Routine ChoiceResultCoroutine(bool isChosen, uint64_t winCoin);
  void OnChangeState(SymbolParam state);

  Ref<WorldText> text;
  Ref<Node> _particleObj;
  Ref<Slot80_SpriteClicker> _clicker;
  Ref<Slot80> _slot;
  Ref<Symbol> _symbol;
};

// A tap on a sprite in the world: while it is enabled, the first press whose point the box holds
// calls back, once. It also stands in the way of the pointer, so that what lies behind it does not
// take the press.
class Slot80_SpriteClicker final : public Component, public PointerPressHandler {
 public:
  void SetCallback(Callback<> action) { _callback = std::move(action); }
  // Whether the press at a screen point lands on the box, by the main camera.
  bool Holds(Vec2 screenPoint) const;

 protected:
  void OnCreate() override;
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  Routine UpdateCoroutine();

  Ref<BoxCollider> _collider;
  Callback<> _callback;
  RoutineHandle _updateCoroutine;
};

// The dark panel over a cell that takes no part in the pick. The game alone shows it.
class Slot80_PickHighlightPanel final : public BoardDimPanel {
 public:
  Slot80_PickHighlightPanel() {
    color = {1, 1, 1, kDefaultAlpha};
    duration = kDefaultDuration;
  }
  // Fades in anew.
  void Show();

 private:
  static constexpr float kDefaultAlpha = 0.67f;
  static constexpr float kDefaultDuration = 0.3f;
};

}  // namespace lumora
