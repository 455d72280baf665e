/*
 * Passes calls to Android through the NativeBridge service by three routes: device queries go to
 * the activity, clearing notifications goes to a system service, and dialogs and pages go to
 * static methods of the plug-in class. Only the plug-in calls are wrapped in TryStart, by way of
 * CallStatic.
 */
#include "app/net/mobile/android_native.h"

#include "platform/scene/service.h"
#include "platform/services/native_bridge.h"
#include "platform/services/try_start.h"

namespace lumora::AndroidNative {
namespace {

// Its package is that of the application's first edition, whichever edition this is.
constexpr const char* kPluginClass = "example.lumora.classic.androidplugin.PopupManager";

NativeBridge& Bridge() { return Service<NativeBridge>(); }

}  // namespace

std::string GetUUID() { return Bridge().CallActivity("GetUUID"); }
std::string GetCarrierName() { return Bridge().CallActivity("GetCarrierName"); }
std::string GetTotalSpace() { return Bridge().CallActivity("GetTotalSpace"); }
std::string GetFreeSpace() { return Bridge().CallActivity("GetFreeSpace"); }

// Android's cancelAll removes all notifications that the application has shown.
void ClearNotification() { Bridge().CallSystemService("notification", "cancelAll"); }

void CallStatic(std::string_view method, const std::vector<std::string>& arguments) {
  TryStart([&] { Bridge().CallPlugin(kPluginClass, method, arguments); });
}

void showRateUsPopup(const std::string& title, const std::string& message, const std::string& rate,
                     const std::string& remind, const std::string& declined) {
  // The texts are handed over as a plain list, so their order carries the meaning. The plug-in's
  // method names are strings and differ from the names here: showRateUsPopup calls ShowRatePopup.
  CallStatic("ShowRatePopup", {title, message, rate, remind, declined});
}

void showDialogPopup(const std::string& title, const std::string& message, const std::string& yes,
                     const std::string& no) {
  CallStatic("ShowDialogPopup", {title, message, yes, no});
}

void showAlertPopup(const std::string& title, const std::string& message, const std::string& ok) {
  CallStatic("ShowAlertPopup", {title, message, ok});
}

void RedirectToAppStoreRatingPage(const std::string& appLink) {
  CallStatic("OpenAppRatingPage", {appLink});
}

void RedirectToWebPage(const std::string& url) { CallStatic("OpenWebPage", {url}); }

}  // namespace lumora::AndroidNative
