#pragma once

#include <string>

#include "platform/events/event.h"
#include "slot/app/screen/slot_ui_module.h"

namespace lumora {

class Button;
class NumberCount;
class Text;
struct LevelInfo;

// The total bet with its two buttons, its messages, and the guide to the chance of a stamp.
class SlotBetUI : public SlotUIModule {
 public:
  static constexpr double THROTTLE_FIRST_MS = 100;
  static constexpr int MAX_UNLOCKLEVEL = 1000;  // Marks the highest range of bets.
  static constexpr const char* BET_INCREASED =
      "<color=#FFE000>MAX BET</color><color=#1EFF00> INCREASED!";
  static constexpr const char* BET_UNLOCKLV = "<color=#FFE000>UNLOCK ON</color><color=#1EFF00> Lv.";

  void Bind(Binder& b) override;

  void OnInitSlotUI(SlotUI& slotUI) override;
  void OnBetActive(bool value) override { SetNodeActive(value); }
  void SpinStateFromIdle() override { LockButtons(); }
  void NormalIdleState() override { UpdateButtonState(); }
  void OnExit() override { m_levelSubscription.Cancel(); }
  virtual void OnUpdateTotalBet(Coins totalBet);

  // Ignored while a bet is on its way to the server.
  void UpdateBet(Coins nextLineBet);
  bool IsBettingUpdating() const { return m_isBettingUpdating; }
  void SetIsBettingUpdating(bool updating);
  void UpdateButtonState();

  void UpdateLevelInfo(const LevelInfo& levelInfo);
  void SetBetPopText(std::string text);
  void ShowStampProbGuidePopup(Coins totalBet, bool show);

 protected:
  void OnDeactivate() override;

 private:
  void StepBetOnTap(Button& button, Coins (SlotMachine::*step)() const);
  void LockButtons();
  void Announce(std::string message);
  Routine BlinkMessage();

  Ref<Button> m_downButton;
  Ref<Button> m_upButton;
  Ref<NumberCount> m_totalBet;
  Ref<Node> m_message;
  Ref<Text> m_messageText;
  Ref<Node> m_stampGuide;  // Optional.

  bool m_isBettingUpdating = false;
  bool m_changedByUser = false;
  Subscription m_levelSubscription;
};

}  // namespace lumora
