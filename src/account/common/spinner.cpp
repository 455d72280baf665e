/*
 * Opens the loading spinner on construction and closes it at most once.
 */
#include "account/common/spinner.h"

#include "app/core/lumora.h"
#include "platform/scene/fault.h"

namespace lumora {

Spinner::Spinner(SpinnerDim dim) {
  if (!dim) return;
  m_popups = Lumora::Instance().Popup;
  m_popups->OpenLoading(*dim);
}

void Spinner::Close() {
  // Emptied first, so the destructor does nothing after an explicit `Close`.
  const Ref<LMPopupManager> popups = std::exchange(m_popups, nullptr);
  // Faults are contained because the destructor comes through here, and an exception leaving it
  // would end the program.
  if (popups && popups->IsActiveAndEnabled()) ContainFaults([&] { popups->CloseLoading(); });
}

}  // namespace lumora
