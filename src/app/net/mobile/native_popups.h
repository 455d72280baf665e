/*
 * Declares popups that are used in two steps: the static `Create` returns a popup on its own node,
 * and `Init` then shows the dialog. The caller does not destroy the popup, because the answer does
 * that. After the answer a reference to it must no longer be used.
 */
#pragma once

#include <string>

#include "platform/events/event.h"
#include "platform/scene/component.h"

// Each of these shows one native dialog, receives the index of the pressed button from the plug-in,
// and then destroys its node.
namespace lumora {

// A rate popup raises only RATED, REMIND or DECLINED; a dialog reports a button index instead.
enum class MessageState { OK, YES, NO, RATED, REMIND, DECLINED, CLOSED };

class NativeRateUsPopup final : public Component {
 public:
  static NativeRateUsPopup& Create();
  // Static, so one subscription covers every rate popup, including those created later.
  static Event<MessageState>& onRateUSPopupComplete();

  void Init(const std::string& title, const std::string& message, const std::string& yes,
            const std::string& later, const std::string& no);
  void SetAppLink(std::string link) { appLink = std::move(link); }
  void OnRateUsPopUpCallBack(const std::string& buttonIndex);
  void Bind(Binder& b) override;

  std::string appLink;
};

class NativeDialogPopup final : public Component {
 public:
  static NativeDialogPopup& Create();

  void Init(const std::string& title, const std::string& message, const std::string& yes,
            const std::string& no, Callback<int> onClose);
  void OnDialogPopUpCallBack(const std::string& buttonIndex);
  void Bind(Binder& b) override;

 private:
  // Set by `Init`, and called with the index of the pressed button.
  Callback<int> closeCallback;
};

class NativeAlertPopup final : public Component {
 public:
  static NativeAlertPopup& Create();

  void Init(const std::string& title, const std::string& message, const std::string& ok);
  void OnAlertPopUpCallBack();
  void Bind(Binder& b) override;
};

}  // namespace lumora
