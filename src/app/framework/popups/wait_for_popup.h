#pragma once

#include <optional>

#include "app/framework/awaitables/generic_yield_instruction.h"
#include "app/framework/popups/popup_info.h"

namespace lumora {

class CustomPopup;

// A request to open a popup. Its completion callbacks run when the popup has been found (or the
// request has failed or was skipped); a routine that waits on it goes on once the popup has closed.
class WaitForPopup final : public GenericYieldInstruction<WaitForPopup> {
 public:
  // Fills the popup, right before it opens.
  using PopupInitializer = Callback<CustomPopup&>;

  explicit WaitForPopup(PopupInitializer initializer = {})
      : _popupInitializer(std::move(initializer)) {}

  void SetPopup(CustomPopup& popup);
  bool keepWaiting() const override;

  Ref<CustomPopup> Popup;
  std::optional<lumora::PopupInfo> PopupInfo;  // Becomes the popup's `Info`.

 private:
  friend class CustomPopupManager;

  // One popup serves many requests, so its being open says nothing about a request whose turn is
  // still to come or is over.
  enum class Turn { ToCome, Now, Over };

  // Completes the request for a popup that is busy with another; `SetPopup` follows later.
  void AwaitTurn(CustomPopup& popup);
  void EndTurn() { m_turn = Turn::Over; }

  PopupInitializer _popupInitializer;
  Turn m_turn = Turn::Now;
};

}  // namespace lumora
