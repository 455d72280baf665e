#pragma once

#include "platform/events/event.h"
#include "slot/app/screen/slot_ui_module.h"

namespace lumora {

class SlotInfo;
class Text;

// Runs a gifted free game: counts its spins, plays them by itself, and ends with their result.
class SlotFreeSpinGiftUI : public SlotUIModule {
 public:
  void Bind(Binder& b) override;
  void OnInitSlotUI(SlotUI& slotUI) override;
  void OnStateChange(SlotState current, SlotState last) override;
  void OnExit() override;

 private:
  void ShowRemaining(int remaining);
  void ShowContent(bool shown);
  Routine StartAutoSpin();
  void EndGift();

  Ref<Node> m_content;  // Optional.
  Ref<Text> m_countText;

  Ref<SlotInfo> m_slotInfo;
  Subscription m_remainSubscription;
  RoutineHandle m_autoStart;
  bool m_hasAutoStarted = false;
};

}  // namespace lumora
