#pragma once

#include <optional>
#include <string>

#include "account/common/feature_popup.h"
#include "app/core/model/mega_wheel_model.h"

namespace lumora {

class AnimationEventHelper;
class Animator;
class Canvas;
class MegaWheelJackpotUI;
class NumberCount;
class Slider;
class Text;
class WheelModule;

// The VIP wheel. One claim wins one round or more. Each turns the normal wheel, and each but the
// last then turns the multiplier wheel. The ends of the animator's states lead from step to step.
class MegaWheelPopup final : public FeaturePopup {
 public:
  void Bind(Binder& b) override;

 protected:
  void OnCreate() override;
  Routine Ready() override;
  void OpenAction() override;
  void CloseAction() override;

 private:
  void ReadyToSpin();
  void StartWheel();
  void OfferSpin(bool isBonusSpin);
  void OnTapToSpin();
  Routine FirstSpin();
  void NextSpin();
  void RefuseResult();

  void OnNormalResult();
  void OnBonusResult();
  void OnStateEnd(const std::string& state);
  void OnLayerEvent(const std::string& text);
  void BonusIntro();
  void AllSpinsComplete();
  Routine Collect();

  Ref<Node> _start;
  Ref<Button> _startButton;
  Ref<Slider> _gauge;
  Ref<Text> _gaugePer;
  Ref<Animator> _wheelAnim;
  Ref<AnimationEventHelper> _wheelEvent;
  Ref<WheelModule> _wheelNormal;
  Ref<WheelModule> _wheelBonus;
  Ref<Canvas> _wheelNormalCanvas;
  Ref<Node> _tapToSpin;
  Ref<Button> _tapToSpinButton;
  Ref<Node> _winUI;
  Ref<NumberCount> _winNumberCount;
  Ref<MegaWheelJackpotUI> _jackpotUI;
  Ref<Node> _resultUI;
  Ref<Button> _resultCollect;
  Ref<NumberCount> _resultText;
  Ref<Node> _major;
  Ref<Node> _minor;
  Ref<Node> _mini;
  Ref<NumberCount> _currentJackpotText;
  Ref<Text> _multiplieText;

  std::optional<MegaWheelModel::RoundData> _currentRound;
  Coins _winCoin = 0;
  bool _isBonusSpin = false;
};

}  // namespace lumora
