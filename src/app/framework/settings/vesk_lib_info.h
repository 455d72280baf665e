#pragma once

#include <string>

#include "platform/scene/object.h"

namespace lumora {

class Binder;

// The identifiers that the store, push, attribution and sign-in services know this application by,
// from the built-in resources.
class VeskLibInfo final : public Object {
 public:
  static constexpr const char* NAME = "VeskLibInfo";
  static constexpr const char* FULL_NAME = "VeskLibInfo.json";

  // None when the file is missing.
  static Ref<VeskLibInfo> Instance();

  void Bind(Binder& b);

  std::string Version = "1.0";
  std::string PackageName = "example.lumora.classic";
  std::string IOSAppID;
  std::string Facebook_ProductURL = "pay/facebook/product2.php?productID=";
  std::string AppsFlyer_Dev_Key;
  std::string AppsFlyer_Api_Key;
  std::string AppsFlyer_URL_Scheme = "lumora";
  std::string Push_Scheme = "lumora://push?";
  std::string Google_WebClientId;
};

}  // namespace lumora
