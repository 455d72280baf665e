#pragma once

#include "platform/animation/skeleton.h"
#include "slot/kit/popups/game_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

// The bonus spin begins: the plain form, or the super one after three wilds or more. It cannot be
// closed in its first second.
class Slot41_BonuspinPopup final : public GamePopup {
 public:
  void Bind(Binder& b) override;

  void Init(float autoCloseDelay, CloseCallback onCloseCallback = {}) override {
    Init(false, autoCloseDelay, std::move(onCloseCallback));
  }
  void Init(bool isSuper, float autoCloseDelay, CloseCallback onCloseCallback = {});

 protected:
  Style GetStyle() const override {
    return {.intro = "", .loop = "", .fadeIn = 0.1f, .lockedFor = 1, .onSpace = SpaceAction::Close};
  }
  void OnDeactivate() override;

 private:
  Ref<Node> m_BonusCG;
  Ref<Skeleton> m_BSkelBG;
  Ref<Node> m_BStartButton;
  Ref<Node> m_SuperBonusCG;
  Ref<Skeleton> m_SBSkelBG;
  Ref<Node> m_SBStartButton;  // Left as the template has it.
  bool m_IsSuper = false;
};

// What the feature won: its total with the bonus spin's win, after "$". Share for a win of the
// total bet or more by a player who is not a guest, else OK; Space shares, or closes where sharing
// is not offered.
class Slot41_BonuspinResultPopup final : public ResultPopup {
 public:
  void Bind(Binder& b) override;

  using ResultPopup::Init;
  // The plain form, with no coins against no bet.
  void Init(float autoCloseDelay, CloseCallback onCloseCallback = {}) override {
    Init(0, 0, false, autoCloseDelay, std::move(onCloseCallback));
  }
  void Init(Coins coins, Coins totalBet, bool isSuper, float autoCloseDelay,
            CloseCallback onCloseCallback = {});

 protected:
  // Only its contents fade in; it plays no animation.
  Style GetStyle() const override {
    return {.intro = "",
            .loop = "",
            .fadeInAfter = 0.3f,
            .fadeIn = 1,
            .lockedFor = 1.3f,
            .amount = Amount::Written,
            .onSpace = SpaceAction::Share,
            .buttons = ButtonRule::ShareElseOK,
            .amountFormat = {.prefix = "$"}};
  }
  void OnDeactivate() override;

 private:
  Ref<Node> m_BonusTxt;
  Ref<Node> m_SuperBonusTxt;
  bool m_IsSuper = false;
};

}  // namespace lumora
