/*
 * Shows native Android dialogs and routes their answers back into the program. `Create` puts a
 * popup on a node of its own, `Init` asks the Android side to show the dialog, and the handler
 * registered in `Bind` takes the answer and destroys the node. A rating goes to an event shared by
 * all rate popups, a dialog's button to the callback given to `Init`, and an alert reports
 * nothing.
 */
#include "app/net/mobile/native_popups.h"

#include "app/net/mobile/android_native.h"
#include "framework/text/string_util.h"
#include "platform/scene/service.h"
#include "platform/templates/binder.h"

namespace lumora {
namespace {

// The fallback for an answer that is not a number: a rate popup turns it into REMIND, and a
// dialog's callback receives it as -1.
constexpr int kNoButton = -1;
constexpr int kRateButton = 0;
constexpr int kDeclineButton = 2;

// Held as a service and not in the popup, so subscriptions do not end with the popup's node.
struct RateUsAnswers {
  Event<MessageState> event;
};

// A native dialog outlasts a change of scene, so its receiver must too.
template <class Receiver>
Receiver& CreateReceiver(const char* name) {
  Node& node = Node::Create(name);
  node.KeepAcrossScenes();
  return node.Add<Receiver>();
}

// 0 gives RATED and 2 gives DECLINED; everything else, such as 1 or -1, gives REMIND.
MessageState RateUsOutcome(int button) {
  if (button == kRateButton) return MessageState::RATED;
  return button == kDeclineButton ? MessageState::DECLINED : MessageState::REMIND;
}

}  // namespace

NativeRateUsPopup& NativeRateUsPopup::Create() {
  return CreateReceiver<NativeRateUsPopup>("NativeRateUsPopup");
}

Event<MessageState>& NativeRateUsPopup::onRateUSPopupComplete() {
  return Service<RateUsAnswers>().event;
}

void NativeRateUsPopup::Init(const std::string& title, const std::string& message,
                             const std::string& yes, const std::string& later,
                             const std::string& no) {
  AndroidNative::showRateUsPopup(title, message, yes, later, no);
}

void NativeRateUsPopup::OnRateUsPopUpCallBack(const std::string& buttonIndex) {
  onRateUSPopupComplete().Raise(RateUsOutcome(StringUtil::ParseInt(buttonIndex, kNoButton)));
  GetNode().Destroy();
}

void NativeRateUsPopup::Bind(Binder& b) {
  Component::Bind(b);
  // The answer is delivered under this string, so it has to stay equal to the name that the sender
  // uses.
  b.Handler("OnRateUsPopUpCallBack", &NativeRateUsPopup::OnRateUsPopUpCallBack);
}

NativeDialogPopup& NativeDialogPopup::Create() {
  return CreateReceiver<NativeDialogPopup>("NativeDialogPopup");
}

void NativeDialogPopup::Init(const std::string& title, const std::string& message,
                             const std::string& yes, const std::string& no, Callback<int> onClose) {
  // Stored before the dialog is shown, so that an answer finds the callback in place.
  closeCallback = std::move(onClose);
  AndroidNative::showDialogPopup(title, message, yes, no);
}

void NativeDialogPopup::OnDialogPopUpCallBack(const std::string& buttonIndex) {
  GetNode().Destroy();
  closeCallback(StringUtil::ParseInt(buttonIndex, kNoButton));
}

void NativeDialogPopup::Bind(Binder& b) {
  Component::Bind(b);
  b.Handler("OnDialogPopUpCallBack", &NativeDialogPopup::OnDialogPopUpCallBack);
}

NativeAlertPopup& NativeAlertPopup::Create() {
  return CreateReceiver<NativeAlertPopup>("NativeAlertPopup");
}

void NativeAlertPopup::Init(const std::string& title, const std::string& message,
                            const std::string& ok) {
  AndroidNative::showAlertPopup(title, message, ok);
}

void NativeAlertPopup::OnAlertPopUpCallBack() { GetNode().Destroy(); }

void NativeAlertPopup::Bind(Binder& b) {
  Component::Bind(b);
  b.Handler("OnAlertPopUpCallBack", &NativeAlertPopup::OnAlertPopUpCallBack);
}

}  // namespace lumora
