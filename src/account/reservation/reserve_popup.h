#pragma once

#include "account/common/feature_popup.h"

namespace lumora {

class IconSlot;
class Text;

// Announces the next game, which the player may reserve once. The server grants the reward.
class ReservePopup final : public FeaturePopup {
 public:
  void Bind(Binder& b) override;
  void SetData(const Json& data);

 private:
  void OnCreate() override;
  Routine Ready() override;
  void OpenAction() override;

  void OnClickReserve();
  Routine SendReserveCoroutine();

  Ref<Button> _reserveButton;
  Ref<Text> _slotTitle;
  Ref<IconSlot> _iconSlot;
  Ref<Text> _rewardPayment;

  bool _reservable = false;
  RoutineHandle m_reserving;
};

}  // namespace lumora
