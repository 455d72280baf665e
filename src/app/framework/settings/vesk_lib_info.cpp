#include "app/framework/settings/vesk_lib_info.h"

#include "app/framework/settings/settings_asset.h"
#include "platform/templates/binder.h"

namespace lumora {

Ref<VeskLibInfo> VeskLibInfo::Instance() { return SettingsAsset<VeskLibInfo>(); }

void VeskLibInfo::Bind(Binder& b) {
  b.Field("Version", Version);
  b.Field("PackageName", PackageName);
  b.Field("IOSAppID", IOSAppID);
  b.Field("Facebook_ProductURL", Facebook_ProductURL);
  b.Field("AppsFlyer_Dev_Key", AppsFlyer_Dev_Key);
  b.Field("AppsFlyer_Api_Key", AppsFlyer_Api_Key);
  b.Field("AppsFlyer_URL_Scheme", AppsFlyer_URL_Scheme);
  b.Field("Push_Scheme", Push_Scheme);
  b.Field("Google_WebClientId", Google_WebClientId);
}

}  // namespace lumora
