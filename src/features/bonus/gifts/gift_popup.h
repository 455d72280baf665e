#pragma once

#include "account/common/feature_popup.h"

namespace lumora {

// The base of the popups in which the server's queue hands over a gift, with one button to take it.
class GiftPopup : public FeaturePopup {
 public:
  void Bind(Binder& b) override;

 protected:
  enum class Closing { AtTakeOff, AtLanding };

  void OnCreate() override;
  void OpenAction() override;

  // Runs when the button has been pressed, and locked. It ends by closing the popup.
  virtual Routine CollectCoroutine() = 0;
  // The usual way to collect. After a failure the gift stays in the inbox.
  Routine ClaimAndClose(int inboxID, Closing closing);

  // The "data" of the server's entry; null without one.
  Json EntryData() const { return Info ? Info->data : Json(); }

  Ref<Button> _collectButton;

 private:
  void OnCollect();
};

}  // namespace lumora
