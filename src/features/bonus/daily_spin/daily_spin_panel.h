#pragma once

#include "platform/events/callback.h"
#include "platform/scene/component.h"

namespace lumora {

class Button;
class DailySpinPopup;
class NumberCount;

// A part of the daily spin that comes and goes. Its animator hides it after the trigger "close".
class DailySpinPanel : public Component {
 public:
  // Does nothing unless it is open.
  virtual void Close();

 protected:
  void Hide();
  // False when it is open already.
  bool Show();
  // The sounds around the count of a win.
  static void StartWinSound();
  static void EndWinSound(const NumberCount& count);

  bool _isOpen = false;
};

// A panel whose button collects all that the spins have won.
class DailySpinCollectPanel : public DailySpinPanel {
 public:
  virtual void Init(DailySpinPopup& parent);

 protected:
  void OnCreate() override;
  // `onDone` runs when the reward has landed, or its claim has failed and left it in the inbox.
  bool Offer(Callback<> onDone);

  Ref<Button> m_collectButton;

 private:
  void OnClick() { StartRoutine(ClaimReward()); }
  Routine ClaimReward();

  Ref<DailySpinPopup> _parent;
  Callback<> _cb;
};

}  // namespace lumora
