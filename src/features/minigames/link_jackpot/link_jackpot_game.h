#pragma once

#include "app/core/popups/lm_popup_manager.h"
#include "slot/app/controls/slot_bottom_ui.h"
#include "slot/app/screen/slot_ui_module.h"

namespace lumora {

class Button;
class LinkJackpotCurtain;
class LinkJackpotModel;
class LinkJackpotSlot;
class SlotKeyboardControl;

// Watches the spins of a high-roller game of a link group. After one that wins the link jackpot it
// draws the curtain, plays the link jackpot slot over the machine until its prize is collected,
// and takes it away again.
class LinkJackpotGame final : public SlotUIModule, public IBottomBarUser {
 public:
  void Bind(Binder& b) override;

  void SetSlotBottomUI(SlotBottomUI& bottomUI) override;
  void OnInitSlotUI(SlotUI& slotUI) override;
  void SpinStateFromIdle() override;
  void ResultState() override;

  LMPopupManager::Opening OpenLinkGameStart(PopupCallback closeCallback = {});
  LMPopupManager::Opening OpenJackpotGameStart(PopupCallback closeCallback = {});
  LMPopupManager::Opening OpenTotalWin(PopupCallback closeCallback = {});
  LMPopupManager::Opening OpenJackpotPopup(PopupCallback closeCallback = {});

  void CreateSlotMachine();
  void DestroySlotMachine();

 private:
  LMPopupManager::Opening OpenPopup(PopupType type, const char* assetName,
                                    PopupCallback closeCallback);
  Routine ShowMiniGameCoroutine();
  void SetSlotLocked(bool locked);

  Ref<Node> _top;
  Ref<LinkJackpotCurtain> _curtain;
  Ref<Node> _miniGame;
  Ref<LinkJackpotSlot> _slotMachine;
  LinkJackpotModel* model = nullptr;
  Ref<SlotBottomUI> _slotBottomUI;
  Ref<Button> _slotSpinButton;
  PopupAsset _assetPopup;
  Ref<SlotKeyboardControl> _keyboard;
};

}  // namespace lumora
