/*
 * Declares a popup that is also the game played by a SmallSlot. The slot interface is inherited
 * privately, so outside code cannot treat the popup as a game; the popup hands itself to the
 * machine. Bind fills the fields for the view, while m_slot, _model and _spinType hold the state
 * of play.
 */
#pragma once

#include <vector>

#include "account/common/feature_popup.h"
#include "app/core/countdown/remain_time_checker.h"
#include "features/bonus/lucky_bonus/lucky_bonus_model.h"
#include "features/common/small_slot.h"
#include "framework/sound/sfx_audio_clip_info.h"

namespace lumora {

class Animator;
class NumberCount;
class Text;

// A small slot that is free whenever its countdown has run out, and costs gems in between.
class LuckyBonusPopup final : public FeaturePopup, private SmallSlotGame {
 public:
  void Bind(Binder& b) override;

  bool IsSpin() const { return m_slot->IsSpin(); }
  // The flag goes straight to the machine's CanSpin, which decides whether the spin may start.
  void Spin(bool force);
  void GemSpin(bool force);
  void ShowPayTable();  // Hides it when it is shown.
  void Collect() { Close(); }

 protected:
  void OnCreate() override;
  Routine Ready() override;
  void OpenAction() override;
  void CloseAction() override;

 private:
  enum class SpinType { Free, Gem };

  void IdleState() override;
  void PlayState() override;
  Routine ResultState() override;

  Task<bool> QueryStatus(SpinnerDim spinner);
  void SetData(const Json& answer);
  void UpdateRemainTime(const Remaintime& left);
  void StopRemainTime();
  Routine RenewFreeSpin();
  void UpdateView();
  void SetPayTableShown(bool shown);
  bool CanPayGems() const;

  Routine Claim();
  Routine DisplayResult();

  Ref<Text> _payGemText;
  std::vector<Ref<Text>> _paytableTexts;
  Ref<Node> _paytable;
  Ref<Node> _paytableDimmed;
  Ref<Node> _goodluckObject;
  Ref<Button> _freeSpinBtn;
  Ref<Text> _freeSpinCnt;
  Ref<Button> _gemSpinBtn;
  Ref<Node> _remainObject;
  Ref<Text> _remainTime;
  Ref<Node> _resultObject;
  Ref<NumberCount> _resultCoin;
  Ref<Node> _winParticle;
  Ref<Animator> _LightAni;
  Ref<Animator> _machineAni;
  SFXAudioClipInfo _soundLuckybonusSpin;
  SFXAudioClipInfo _soundLuckybonusStop;
  float _symbolEffectWaitTime = 0;
  // Seconds between the end of the win display and the end of the hit effects.
  float _resultInterval = 0.5f;

  // Set in OnCreate, so IsSpin and the spin methods must not be called before that.
  Ref<SmallSlot> m_slot;
  LuckyBonusModel _model;
  // The kind of the latest spin, which Claim sends as "1" for gems and "0" for free.
  SpinType _spinType = SpinType::Free;
};

}  // namespace lumora
