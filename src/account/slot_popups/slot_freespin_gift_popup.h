#pragma once

#include "app/core/popups/popup_arguments.h"
#include "app/framework/popups/custom_popup.h"

namespace lumora {

// Announces a gifted free game, claims it unless the inbox has, and takes the player to its slot.
class SlotFreespinGiftPopup final : public CustomPopup,
                                    public TakesArguments<SlotFreespinGiftArguments> {
 public:
  void SetArguments(const SlotFreespinGiftArguments& arguments) override;
  void OnButtonClose() override;

 private:
  Routine Ready() override;
  void OnCloseAnimCompleteListener() override;
  Routine ClaimInbox();
  void PlaySlotNow();

  int _inboxID = 0;
  int _slotID = 0;
  bool m_isClaimed = false;
  RoutineHandle _claimCoroutine;
};

}  // namespace lumora
