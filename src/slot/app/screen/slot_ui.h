#pragma once

#include <functional>
#include <string>
#include <vector>

#include "slot/app/screen/slot_ui_module.h"

namespace lumora {

class SlotAutoButtonUI;
class SlotBetUI;
class SlotBottomUI;

// The hub of the slot screen ("Prefabs/SlotUI"). It adds the bars and widgets that a game does not
// bring, and passes each event of the machine and the scene on to every `SlotUIModule`.
class SlotUI : public Component, public ISlotUiHandler {
 public:
  enum class BetState { Keep = 0, Down = -1, Up = 1 };

  // Builds the screen for a machine that is initialised and in the scene.
  void Init(SlotMachine& machine);
  // Events that come after this reach no module.
  void OnExit();
  // Destroys what `Init` has added.
  void MoveSlot();

  void OnStateChange(SlotState current, SlotState last);
  void NormalIdleState();
  void FreeSpinIdleState();
  void SpinStateFromIdle();
  void ResultState();

  void OnFreespinActive(bool value) override;
  void OnFreespinProgress(int current, int total) override;
  void OnBetActive(bool value) override;
  void OnBetChange(Coins totalBet) override;
  void OnTopUiActive(bool value, float duration) override;
  void OnBottomUiActive(bool value, float duration) override;
  void OnWinSpin(Coins win, float duration) override;
  void StopButtonInteractable(bool value) override;
  void SpinButtonInteractable(bool value) override;

  // In the order of the tree, passing over those that were destroyed.
  void OrderToModules(const std::function<void(SlotUIModule&)>& action);

  Ref<SlotMachine> slot;
  BetState betState = BetState::Keep;  // The direction of the last change of the total bet.
  // None for a game that brings its own bottom bar.
  Ref<SlotAutoButtonUI> autoButton;
  Ref<SlotBetUI> betUI;

 protected:
  void OnCreate() override;

 private:
  void CreateTopUI();
  void CreateBottomUI();
  void CreateHighRollerWidgets();
  void CreateEventWidgets();

  // These give none when there is no such template.
  Ref<Node> AddBuiltIn(const std::string& path);
  Ref<Node> AddFromBundle(const std::string& bundle, const std::string& name);
  Ref<Node> Show(const Ref<Node>& widget);

  Ref<Node> m_canvas;
  Ref<Node> m_topBar;
  Ref<SlotBottomUI> m_bottomBar;
  std::vector<Ref<Node>> m_widgets;
  std::vector<Ref<SlotUIModule>> m_modules;
  Coins m_currentTotalBet = 0;
};

}  // namespace lumora
