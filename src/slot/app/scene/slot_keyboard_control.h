#pragma once

#include "app/framework/popups/custom_popup_manager.h"

namespace lumora {

class Popup;
class SlotScene;

// Space spins and stops, and the back key leaves the game; either closes the paytable, the slot
// screen's or a game's own. It sits on the machine's node.
class SlotKeyboardControl final : public Component {
 public:
  void Init(SlotScene& scene);
  void SetInteractable(bool interactable) { _interactable = interactable; }
  // Whether the keys act while a popup of that type is open.
  static bool CheckPopup(int popupType);

 private:
  void OnFrame() override;
  void OnPopupEvent(CustomPopupManager::Event event, CustomPopup& popup);
  void OnOpenPopup();
  void OnClosePopup() { _payTablePopup = nullptr; }

  Ref<SlotScene> _scene;
  bool _interactable = true;
  int _isPopupOpened = 0;  // How many popups block the keys.
  Ref<Popup> _payTablePopup;
};

}  // namespace lumora
