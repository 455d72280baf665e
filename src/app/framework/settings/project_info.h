#pragma once

#include <string>
#include <string_view>

#include "app/framework/settings/runtime_util.h"
#include "platform/scene/object.h"

namespace lumora {

class Binder;

// The build's name, versions and servers, from the built-in resources.
class ProjectInfo final : public Object {
 public:
  static constexpr const char* NAME = "ProjectInfo";
  static constexpr const char* FULL_NAME = "ProjectInfo.json";
  static constexpr std::string_view DEPLOY_DEV = "DEV";
  static constexpr std::string_view DEPLOY_QA = "QA";
  static constexpr std::string_view DEPLOY_LIVE = "LIVE";
  static constexpr int StoreID = 2;

  // None when the file is missing.
  static Ref<ProjectInfo> Instance();
  // "a.b.c" as a * 100000 + b * 1000 + c. A part that is missing or no number counts as 0.
  static int GetVersionInt(std::string_view version);
  static PlatformType CurrentPlatformType() { return RuntimeUtil::GetPlatformType(); }

  void Bind(Binder& b);

  // The game server's address for the deploy type; empty when that has none. `--server` overrides
  // it.
  std::string webPath() const;

  std::string FullVersion() const;
  int AssetBundleVersion() const;
  void SetBundleVersion(int version) { _assetBundleVersion = version; }
  void ResetBundleVersion() { _assetBundleVersion = 0; }

  std::string projectName = "MyProject";
  std::string deployType;
  std::string appVersion = "0.0.0";
  std::string buildNumber;
  int versionCode = 0;
  std::string cdnPath;  // The content root; the login answer replaces it.
  float storeVersion = 1;
  bool lm1 = false;
  int webGLLinkerID = 0;
  int editorAssetBundleVersion = 1;  // Holds until the server names a version.
  bool IsAmazonKindle = false;

  std::string WEBSERVER_DEV;
  std::string WEBSERVER_QA;
  std::string WEBSERVER_LIVE;
  // A "DEV" build has a server only when it is hosted by a page whose address has the marker.
  std::string pageURL;
  std::string developmentMarker;

 private:
  int _assetBundleVersion = 0;
};

}  // namespace lumora
