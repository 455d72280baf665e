#include "slot/kit/popups/graded_result_popup.h"

#include "platform/templates/binder.h"
#include "slot/kit/displays/showing.h"

namespace lumora {

LUMORA_COMPONENT(GradedResultPopup);

void GradedResultPopup::Init(Coins coins, Coins totalBet, float autoCloseDelay,
                             CloseCallback onCloseCallback) {
  winType = WinClassFor(coins, totalBet);
  isComp = winType == WinType::BAD;
  // A counter written while hidden takes its amount at once: written before it is shown again, it
  // does not count after a showing without a win.
  const auto showAmount = [this] {
    if (m_CoinsText) m_CoinsText->GetNode().SetActive(!isComp || !hidesAmountWithoutWin);
  };
  if (showsAmountBeforeWriting) showAmount();
  ResultPopup::Init(coins, totalBet, autoCloseDelay, std::move(onCloseCallback));
  if (m_Comp) ShowEither(isComp, m_Comp, m_Cong);
  if (!showsAmountBeforeWriting) showAmount();
}

}  // namespace lumora
