/*
 * Declares a popup that holds four bonus items and an animator that can skip the opening
 * animation. SetArguments records in IsBack whether the player is returning to the popup, which is
 * the same distinction the animator's PlayOpen takes as its flag.
 */
#pragma once

#include <array>

#include "account/common/feature_popup.h"
#include "app/framework/popups/popup_animator.h"
#include "features/bonus/hub/bonus_main_item.h"

namespace lumora {

// PlayOpen(bool) hides the inherited PlayOpen(), so the call inside it has to name the base class;
// unqualified, it would not compile.
class BonusPopupAnimator final : public PopupAnimator {
 public:
  // Coming back to the hub has no animation.
  void PlayOpen(bool isBack) { isBack ? OpenAtOnce() : PopupAnimator::PlayOpen(); }
};

// The hub of the four timed bonuses.
class BonusPopup final : public FeaturePopup, public TakesArguments<HubArguments> {
 public:
  void Bind(Binder& b) override;
  void SetArguments(const HubArguments& arguments) override { IsBack = arguments.isBack; }
  void OnButtonClose() override;

  // Starts false, so a popup that gets no arguments counts as freshly opened.
  bool IsBack = false;

 private:
  Routine Ready() override;
  void OpenAction() override;
  void PlayOpenAnim() override;
  void OnOpenAnimCompleteListener() override;
  void CloseAction() override;

  void UpdateBonusData();
  // The result can be empty, so check it before use.
  std::optional<BonusMainItem::BonusInfo> GetParsingBonusInfo(std::string_view name) const;
  void UpdateBonusCount();
  void StartItemPartciles();
  void StopItemParticles();
  void MirrorIsBack();
  std::array<Ref<BonusMainItem>, 4> Items() const;

  Ref<Node> _contents;
  Ref<BonusMainItem> _dailyBonus;
  Ref<BonusMainItem> _dailySpinBonus;
  Ref<BonusMainItem> _luckyBonus;
  Ref<BonusMainItem> _shopBonus;
  Ref<ParticleEmitter> _particle;  // May be none.
};

}  // namespace lumora
