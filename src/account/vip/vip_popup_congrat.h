#pragma once

#include <string>

#include "account/common/feature_popup.h"

namespace lumora {

class IconVIPCard;
class Text;

// Congratulates the player on a new VIP grade, and shows what it multiplies.
class VIPPopupCongrat final : public FeaturePopup {
 public:
  void Bind(Binder& b) override;

  // "x1.5", "x2.0", and below 1 "x.5".
  static std::string MultiplierText(float multiplier);

 private:
  void OnCreate() override;
  Routine Ready() override;
  void OpenAction() override;
  void OpenDetail();

  Ref<IconVIPCard> _nextIcon;
  Ref<Button> _detailButton;
  Ref<Text> _shopMulti;
  Ref<Text> _dailyBonus;
  Ref<Text> _dailySpin;
  Ref<Text> _shopBonus;
};

}  // namespace lumora
