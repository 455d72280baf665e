/*
 * Joins the popup's life cycle to a small slot: the public methods take clicks, and the privately
 * inherited SmallSlotGame methods are what the slot calls while it runs. One stake value indexes
 * the server's list, the paytable nodes and the type buttons, so all three must keep the same
 * order.
 */
#pragma once

#include <vector>

#include "account/common/feature_popup.h"
#include "features/common/small_slot.h"
#include "features/minigames/lucky_spin/lucky_spin_type_btn.h"
#include "framework/sound/sfx_audio_clip_info.h"

namespace lumora {

class NumberCount;
class Text;

using LuckySpinState = SmallSlotState;

// A small slot with three stakes in gems. Who lacks the gems buys the spin instead.
class LuckySpinPopup final : public FeaturePopup, private SmallSlotGame {
 public:
  void Bind(Binder& b) override;

  // Needs m_slot, which is set in OnCreate.
  bool IsSpin() const { return m_slot->IsSpin(); }
  void GemSpin(bool force);
  void ClickTypeBtn(LuckySpinType type);
  // Changes the stake without the spin check that ClickTypeBtn makes.
  void SetSpinType(LuckySpinType type);

 protected:
  void OnCreate() override;
  Routine Ready() override;
  void OpenAction() override;
  void OnOpenAnimCompleteListener() override;
  void CloseAction() override;

 private:
  void IdleState() override;
  void PlayState() override;
  Routine ResultState() override;

  void InitUI();
  void ShowPaytable();
  void ShowTypeButtons() const;
  void ShowSpinButton(bool usable);

  const LuckySpinInfo& Stake() const;
  // Returns false when it started a purchase instead of paying.
  bool PayGem();
  Routine BuyAndSpin();
  Routine Claim();
  // Leaves the outcome of the inbox claim in _isReady.
  Routine DisplayResult();

  float _symbolEffectWaitTime = 0;
  float _resultInterval = 0.3f;
  std::vector<Ref<Text>> _payTablePayList;
  std::vector<Ref<Node>> m_paytables;  // By stake.
  Ref<Text> _userGameText;
  Ref<Node> m_usableSpin;
  Ref<Node> m_unusableSpin;
  Ref<Node> m_resultPanel;
  Ref<NumberCount> _resultCoin;
  Ref<Node> _winParticle;
  SFXAudioClipInfo _soundLuckySpinPopup;
  SFXAudioClipInfo _soundLuckySpinSpin;
  SFXAudioClipInfo _soundLuckySpinMultiBtn;
  SFXAudioClipInfo _soundLuckySpinWinCount;

  Ref<SmallSlot> m_slot;
  LuckySpinModel _model;
  LuckySpinType _spinType = LuckySpinType::Gem1000;
  // One for each stake, filled in OnCreate.
  std::vector<LuckySpinTypeBtn> _typeBtn;
};

}  // namespace lumora
