#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "account/common/feature_popup.h"
#include "features/bonus/daily_spin/daily_spin_round.h"
#include "framework/sound/sfx_audio_clip_info.h"
#include "platform/tweens/tween.h"

namespace lumora {

class DailySpinCompletePopup;
class DailySpinResultUI;
class DailySpinScoreBoard;
class DailySpinShop;
class DailySpinWheel;
class Image;
struct Remaintime;

// The daily prize wheel: its free spin, packs of paid ones, and those that the inbox hands over.
// The wheel turns at once, and learns its segment when the claim is answered. It stands behind the
// popup, outside the popups' canvas, so that the popup can dim it.
class DailySpinPopup final : public FeaturePopup, public TakesArguments<DailySpinArguments> {
 public:
  enum class SpinType { Normal, Pay, Free };
  using RoundData = DailySpinRound;

  void Bind(Binder& b) override;
  void SetArguments(const DailySpinArguments& arguments) override {
    SetInboxReward(arguments.inboxReward);
  }
  void SetInboxReward(InboxReward reward) { _inboxReward = std::move(reward); }

  bool IsPaymentSpin() const { return _spinType == SpinType::Pay; }

  int SpinRewardInboxID = 0;  // Holds the reward of all rounds of the last claim.

 private:
  void OnCreate() override;
  Routine Ready() override;
  void OpenAction() override;
  void CloseAction() override;
  void OnCloseAnimCompleteListener() override;
  Routine DelayClose();

  void MakeWheel();
  void ReadOffer(const Json& data);
  // What the inbox has handed over, if that is a spin.
  std::optional<SpinType> InboxSpinType() const;
  void UpdateRemainTime(const Remaintime& countdown);

  void OnWheelAnimStart(const std::string& state);
  void OnWheelAnimEnd(const std::string& state);
  void OnWheelDeactive();
  void HideSkipButton();
  void ReadyShop();
  void ReadySpin();

  void StartSpin();
  Routine StartSpinCoroutine();
  // When the answer cannot be played, the message that says so; otherwise none.
  LMPopupManager::Opening ReadRounds(const Json& data);
  const RoundData& NextRound();
  void SkipButton();
  void ShowSpinResult();
  void PaymentSpinResultComplete();
  void AllSpinComplete();

  void OnBuyClick(const ProductInfo& product) { StartRoutine(BuyAndSpin(product)); }
  Routine BuyAndSpin(ProductInfo product);

  void DimmedOn(float seconds);
  void DimmedOff(float seconds);

  SFXAudioClipInfo _dailySpinBgm;
  Ref<DailySpinWheel> _wheelTemplate;
  Ref<Button> _spinButton;
  Ref<Button> _skipButton;
  Ref<DailySpinResultUI> _resultUI;
  Ref<DailySpinShop> _shop;
  Ref<DailySpinScoreBoard> _scoreBoard;
  Ref<DailySpinCompletePopup> _completePopup;
  Ref<Image> _dimmedPannel;  // May be none.

  Ref<DailySpinWheel> _wheel;
  std::vector<ProductInfo> _products;
  bool _readyToSpin = false;
  bool _claimable = false;
  int _remainSeconds = 0;
  std::deque<RoundData> _rounds;
  RoundData _currentRound;
  Coins _totalWin = 0;
  SpinType _spinType = SpinType::Normal;
  std::optional<InboxReward> _inboxReward;
  Tween m_dimming;
  RoutineHandle m_claim;
  RoutineHandle m_delayedClose;
};

}  // namespace lumora
