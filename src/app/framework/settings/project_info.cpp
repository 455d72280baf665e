#include "app/framework/settings/project_info.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>

#include "app/framework/settings/settings_asset.h"
#include "framework/text/string_util.h"
#include "platform/device/launch_options.h"
#include "platform/templates/binder.h"

namespace lumora {

Ref<ProjectInfo> ProjectInfo::Instance() { return SettingsAsset<ProjectInfo>(); }

int ProjectInfo::GetVersionInt(std::string_view version) {
  constexpr int64_t kWeights[] = {100000, 1000, 1};
  const std::vector<std::string_view> parts = StringUtil::Split(version, '.');
  int64_t total = 0;
  for (size_t i = 0; i < std::min(parts.size(), std::size(kWeights)); ++i) {
    total += StringUtil::ParseInt(parts[i]) * kWeights[i];
  }
  return static_cast<int>(std::clamp<int64_t>(total, INT_MIN, INT_MAX));
}

void ProjectInfo::Bind(Binder& b) {
  b.Field("projectName", projectName);
  b.Field("deployType", deployType);
  b.Field("appVersion", appVersion);
  b.Field("buildNumber", buildNumber);
  b.Field("versionCode", versionCode);
  b.Field("cdnPath", cdnPath);
  b.Field("storeVersion", storeVersion);
  b.Field("lm1", lm1);
  b.Field("webGLLinkerID", webGLLinkerID);
  b.Field("editorAssetBundleVersion", editorAssetBundleVersion);
  b.Field("IsAmazonKindle", IsAmazonKindle);
  b.Field("WEBSERVER_DEV", WEBSERVER_DEV);
  b.Field("WEBSERVER_QA", WEBSERVER_QA);
  b.Field("WEBSERVER_LIVE", WEBSERVER_LIVE);
  b.Field("pageURL", pageURL);
  b.Field("developmentMarker", developmentMarker);
}

std::string ProjectInfo::webPath() const {
  if (const auto& server = Service<LaunchOptions>().serverUrl) return *server;
  const bool onDevelopmentPage =
      !developmentMarker.empty() && pageURL.find(developmentMarker) != std::string::npos;
  if (deployType == DEPLOY_DEV && onDevelopmentPage) return WEBSERVER_DEV;
  if (deployType == DEPLOY_QA) return WEBSERVER_QA;
  if (deployType == DEPLOY_LIVE) return WEBSERVER_LIVE;
  return {};
}

std::string ProjectInfo::FullVersion() const {
  return fmt::format("{}.{}", appVersion, AssetBundleVersion());
}

int ProjectInfo::AssetBundleVersion() const {
  return _assetBundleVersion >= 1 ? _assetBundleVersion : editorAssetBundleVersion;
}

}  // namespace lumora
