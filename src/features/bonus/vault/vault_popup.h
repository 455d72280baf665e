#pragma once

#include "account/common/feature_popup.h"
#include "framework/screen/resolution_detecter.h"

namespace lumora {

class NumberCount;
class Text;

// Sells the coins that the player's spins have put in the vault.
class VaultPopup final : public FeaturePopup {
 public:
  void Bind(Binder& b) override;

 protected:
  void OnCreate() override;
  void OnDeactivate() override;
  void OpenAction() override;

 private:
  void PlaceCloseButton(ScreenResolution shape, float ratio);
  Routine BuyOut();

  Ref<NumberCount> _coinText;
  Ref<Text> _amountText;
  Ref<Button> _buyButton;
  Ref<Node> _full;
  Ref<Node> _notFull;
  Vec2 _ratio_default_closeButtonPos{};
  Vec2 _ratio_5_4_closeButtonPos{};
};

}  // namespace lumora
