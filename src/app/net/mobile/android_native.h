#pragma once

#include <string>
#include <string_view>
#include <vector>

// The calls into the application's Android plug-in. A dialog answers by a message to its receiver
// (native_popups.h).
namespace lumora::AndroidNative {

std::string GetUUID();
std::string GetCarrierName();
std::string GetTotalSpace();
std::string GetFreeSpace();
void ClearNotification();

// A call that fails shows nothing, and no answer comes.
void CallStatic(std::string_view method, const std::vector<std::string>& arguments);
void showRateUsPopup(const std::string& title, const std::string& message, const std::string& rate,
                     const std::string& remind, const std::string& declined);
void showDialogPopup(const std::string& title, const std::string& message, const std::string& yes,
                     const std::string& no);
void showAlertPopup(const std::string& title, const std::string& message, const std::string& ok);
void RedirectToAppStoreRatingPage(const std::string& appLink);
void RedirectToWebPage(const std::string& url);

}  // namespace lumora::AndroidNative
