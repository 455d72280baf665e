#pragma once

#include "platform/events/callback.h"
#include "platform/scene/component.h"

namespace lumora {

class Animator;
class Button;
class LuckyMachineItem;
class NumberCount;

enum class LuckyMachineButtonState {
  None = 0,
  Ready = 1,        // Enough gems.
  Buy = 2,          // Not enough gems: the product is bought instead.
  ReadyToSpin = 3,  // The machine is ready, and only the lever works.
};

// The control under a machine: its price in gems or dollars, and the lever.
class LuckyMachineStepButton final : public Component {
 public:
  void Bind(Binder& b) override;

  void Init(LuckyMachineItem& machine);
  void SetData(int gem, double prize);
  void UpdateTexts();
  void UpdateButtonState(LuckyMachineButtonState state);
  LuckyMachineButtonState ButtonState() const { return _buttonState; }

  void OnClickStepButton();
  void OnClickReady();
  void OnClickBuy();
  void OnClickSpinToReady();

  void SetActiveStepContent(bool isReady);
  void SetClickableButtons(bool on);
  void SetClickableStepButton(bool on);
  void SetSpinToReadyClickableButton(bool on);
  void SetReadyArrow();
  void SetSpinToReadyArrow();

  Callback<> OnClickReadyCallback;
  Callback<> OnClickBuyCallback;
  Callback<> OnClickSpinToReadyCallback;

 protected:
  void OnActivate() override;

 private:
  static constexpr int kNoGem = -1;
  static constexpr double kNoPrize = -1;

  Ref<Node> _ready;
  Ref<Node> _readySet;
  Ref<Node> _buy;
  Ref<Node> _buySet;
  Ref<Button> _stepButton;
  Ref<Button> _buyButton;
  Ref<Button> _spinToReadyButton;
  Ref<NumberCount> _prizeText;
  Ref<NumberCount> _gemText;
  Ref<Animator> _arrowAnim;

  LuckyMachineButtonState _buttonState = LuckyMachineButtonState::None;
  int _gem = kNoGem;
  double _prize = kNoPrize;
};

}  // namespace lumora
