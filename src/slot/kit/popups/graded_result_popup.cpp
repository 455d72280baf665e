#include "slot/kit/popups/graded_result_popup.h"

#include "platform/templates/binder.h"
#include "slot/kit/displays/showing.h"

namespace lumora {

LUMORA_COMPONENT(GradedResultPopup);

void GradedResultPopup::Init(Coins coins, Coins totalBet, float autoCloseDelay,
                             CloseCallback onCloseCallback) {
  winType = WinClassFor(coins, totalBet);
  isComp = winType == WinType::BAD;
  // Shown before it is written: a hidden counter would take its amount at once, and so not count
  // after a showing without a win.
  if (m_CoinsText) m_CoinsText->GetNode().SetActive(!isComp || !hidesAmountWithoutWin);
  ResultPopup::Init(coins, totalBet, autoCloseDelay, std::move(onCloseCallback));
  if (m_Comp) ShowEither(isComp, m_Comp, m_Cong);
}

}  // namespace lumora
