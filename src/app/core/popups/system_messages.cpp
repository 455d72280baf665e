/*
 * Opens the alerts, confirmations and timed notices of the app, all from the one `alert` asset.
 * The overloads that take a `PopupMessage` or a server entry unpack it and call the overload with
 * plain strings. That one wraps the texts in a request through `RequestFor`, and the popup's
 * `Alert`, `Confirm` or `Noti` is called when the initializer runs, which settles the kind of
 * message.
 */
#include "app/core/popups/lm_popup_manager.h"
#include "app/framework/popups/alert_popup.h"
#include "framework/json/json_wrapper.h"

namespace lumora {
namespace {

using Opening = LMPopupManager::Opening;

// A request whose alert `fill` writes.
template <class Fill>
Opening RequestFor(Fill fill) {
  // The node of the `alert` asset must carry an `AlertPopup`, since the result of `Get` is
  // dereferenced unchecked. `Unowned` fits because `fill` holds copies of its own and uses nothing
  // of the manager.
  return std::make_shared<WaitForPopup>(WaitForPopup::PopupInitializer::Unowned(
      [fill](CustomPopup& popup) { fill(*popup.GetNode().Get<AlertPopup>()); }));
}

}  // namespace

Opening LMPopupManager::OpenSystemAlert(std::string message, std::string submit, std::string title,
                                        PopupCallback cb, float dimmedAlpha) {
  // Captures by value, because the strings are parameters of this call and the initializer may run
  // after it returns.
  const Opening wait = RequestFor([=](AlertPopup& popup) { popup.Alert(message, submit, title); });
  return OpenPopupAsync(wait, alert, std::move(cb), dimmedAlpha);
}

Opening LMPopupManager::OpenSystemAlert(const PopupMessage& msg, PopupCallback cb,
                                        float dimmedAlpha) {
  return OpenSystemAlert(msg.message, msg.submit, msg.title, std::move(cb), dimmedAlpha);
}

Opening LMPopupManager::OpenSystemAlert(const PopupInfo& info, PopupCallback cb,
                                        float dimmedAlpha) {
  // The entry supplies the text under `content` and the heading under `title`; the button label is
  // fixed.
  return OpenSystemAlert(JsonWrapper::GetString(info.data, "content"), "OK",
                         JsonWrapper::GetString(info.data, "title"), std::move(cb), dimmedAlpha);
}

Opening LMPopupManager::OpenSystemConfirm(std::string message, std::string submit,
                                          std::string cancel, std::string title, PopupCallback cb,
                                          float dimmedAlpha, std::string imageURL) {
  const Opening wait = RequestFor([=](AlertPopup& popup) {
    // Four strings in a row, with the title last: the compiler will not notice if two of them are
    // swapped.
    popup.Confirm(message, submit, cancel, title);
    popup.SetImageURL(imageURL);
  });
  return OpenPopupAsync(wait, alert, std::move(cb), dimmedAlpha);
}

Opening LMPopupManager::OpenSystemConfirm(const PopupMessage& msg, PopupCallback cb,
                                          float dimmedAlpha, std::string imageURL) {
  return OpenSystemConfirm(msg.message, msg.submit, msg.cancel, msg.title, std::move(cb),
                           dimmedAlpha, std::move(imageURL));
}

Opening LMPopupManager::OpenSystemNoti(std::string message, float time, std::string title,
                                       PopupCallback cb, float dimmedAlpha, std::string imageURL) {
  const Opening wait = RequestFor([=](AlertPopup& popup) {
    // `time` takes the place of the button labels, so a notice passes none.
    popup.Noti(message, time, title);
    popup.SetImageURL(imageURL);
  });
  return OpenPopupAsync(wait, alert, std::move(cb), dimmedAlpha);
}

Opening LMPopupManager::OpenSystemNoti(const PopupMessage& msg, float time, PopupCallback cb,
                                       float dimmedAlpha, std::string imageURL) {
  return OpenSystemNoti(msg.message, time, msg.title, std::move(cb), dimmedAlpha,
                        std::move(imageURL));
}

}  // namespace lumora
