#pragma once

#include "framework/screen/resolution_detecter.h"
#include "slot/app/screen/slot_ui_module.h"

namespace lumora {

class BroadCastUICongrat;
class BroadCastUIWin;
class Text;

// The bar at the edge of an ordinary game that shows other players' big wins, and their
// congratulations on the player's. It is locked below a level, and has no room on a narrow screen.
class BroadCastUI final : public SlotUIModule {
 public:
  void Bind(Binder& b) override;
  void OnInitSlotUI(SlotUI& slotUI) override;
  void NormalIdleState() override;
  void OnExit() override;

 private:
  void Lock();
  void Unlock();
  void StartBroadCast();
  void HandleResolutionListener(ScreenResolution resolution, float ratio);

  Ref<Node> _lockIcon;
  Ref<BroadCastUIWin> _broadcastWin;
  Ref<BroadCastUICongrat> _broadcastCongrat;
  Ref<Text> _unlockLevel;
  bool _locked = false;
};

}  // namespace lumora
