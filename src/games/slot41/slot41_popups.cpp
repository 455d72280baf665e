/*
 * Shows a popup in one of two looks, plain or super, as a bonus spin begins and again with its
 * result. Each Init picks the look from isSuper before it hands the delay and callback to its base
 * class, and OnDeactivate hides both looks.
 */
#include "games/slot41/slot41_popups.h"

#include "platform/templates/binder.h"
#include "slot/kit/displays/showing.h"

namespace lumora {

LUMORA_COMPONENT(Slot41_BonuspinPopup);
LUMORA_COMPONENT(Slot41_BonuspinResultPopup);

void Slot41_BonuspinPopup::Bind(Binder& b) {
  GamePopup::Bind(b);
  b.Field("m_BonusCG", m_BonusCG);
  b.Field("m_BSkelBG", m_BSkelBG);
  b.Field("m_BStartButton", m_BStartButton);
  b.Field("m_SuperBonusCG", m_SuperBonusCG);
  b.Field("m_SBSkelBG", m_SBSkelBG);
  b.Field("m_SBStartButton", m_SBStartButton);
}

void Slot41_BonuspinPopup::Init(bool isSuper, float autoCloseDelay, CloseCallback onCloseCallback) {
  m_IsSuper = isSuper;
  ShowEither(isSuper, m_SuperBonusCG, m_BonusCG);
  OfferButton(m_BStartButton, !isSuper);
  // Only the chosen look's skeleton is restarted; if that reference is empty, the popup still
  // opens, without the animation.
  if (const Ref<Skeleton> art = isSuper ? m_SBSkelBG : m_BSkelBG) {
    art->Reset();
    art->Play("win");
  }
  GamePopup::Init(autoCloseDelay, std::move(onCloseCallback));
}

void Slot41_BonuspinPopup::OnDeactivate() {
  GamePopup::OnDeactivate();
  // Both go, whichever was shown, so this doesn't depend on m_IsSuper.
  HideNodes({m_BonusCG, m_SuperBonusCG});
}

void Slot41_BonuspinResultPopup::Bind(Binder& b) {
  ResultPopup::Bind(b);
  b.Field("m_BonusTxt", m_BonusTxt);
  b.Field("m_SuperBonusTxt", m_SuperBonusTxt);
}

void Slot41_BonuspinResultPopup::Init(Coins coins, Coins totalBet, bool isSuper,
                                      float autoCloseDelay, CloseCallback onCloseCallback) {
  m_IsSuper = isSuper;
  ShowEither(isSuper, m_SuperBonusTxt, m_BonusTxt);
  ResultPopup::Init(coins, totalBet, autoCloseDelay, std::move(onCloseCallback));
}

void Slot41_BonuspinResultPopup::OnDeactivate() {
  ResultPopup::OnDeactivate();
  // m_Cong and m_Comp are inherited, yet are hidden here with both texts.
  HideNodes({m_Cong, m_Comp, m_BonusTxt, m_SuperBonusTxt});
}

}  // namespace lumora
