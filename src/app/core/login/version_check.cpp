/*
 * Asks the server how this client is to run, and applies the answer. Request tries a few times and
 * returns either a JSON object or the error of the last attempt. LoginScene then passes the object
 * to ApplyVersionList, which settles the bundle version, and after that to ApplyClientSettings.
 * Nothing is kept here: the results go to ProjectInfo, MyHTTP, SaveData, the root and other
 * services.
 */
#include "app/core/login/version_check.h"

#include <fmt/format.h>

#include "app/core/lumora.h"
#include "app/core/requests/lm_http.h"
#include "app/core/requests/predefined_spin_state.h"
#include "app/framework/bundles/ab_manager.h"
#include "app/framework/images/my_load.h"
#include "app/framework/settings/project_info.h"
#include "app/net/http/http_client_setting.h"
#include "app/net/http/my_http_logger.h"
#include "app/net/user/save_data.h"
#include "framework/json/json_wrapper.h"
#include "framework/text/string_util.h"
#include "platform/net/http.h"

namespace lumora::VersionCheck {
namespace {

using JsonWrapper::GetInt;
using JsonWrapper::GetString;

constexpr int kAttempts = 3;
constexpr float kPauseSeconds = 1;
constexpr int kDefaultRetryCount = 1;
constexpr int kDefaultRetrySeconds = 5;

// Each failure leaves json null and sets the error. Valid JSON that is no object, such as a list,
// is refused too, because the callers look up its fields by name.
Answer Read(const HttpResponse& response) {
  if (!response.IsSuccess()) return {.error = response.ErrorText()};
  if (response.body.empty()) return {.error = "version response null"};
  Json json = JsonWrapper::ToJsonData(response.body);
  if (!json.IsObject()) return {.error = "version response invalid"};
  return {.json = std::move(json)};
}

void RenewImageCache(int version) {
  // The version is saved only once the cache has accepted it, so a refused one is tried again at
  // the next check. With 3 saved, an answer of 3 does nothing and 4 renews the cache.
  if (version > SaveData::ImageCacheVersion() && MyLoad::SetImageCacheVersion(version))
    SaveData::SetImageCacheVersion(version);
}

}  // namespace

std::string AppVersionData::ToString() const {
  return fmt::format("[AppVersionData] app:{}, bundle:{}", appVersion, bundleVersion);
}

Task<Answer> Request() {
  const HttpRequest post{.url = fmt::format("{}{}?storeID={}", ProjectInfo::Instance()->webPath(),
                                            LMHTTP::APP_VERSION.Path, ProjectInfo::StoreID),
                         .method = HttpRequest::Method::Post,
                         .encoding = FormEncoding::UrlEncoded};
  Answer answer;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const auto call = co_await Service<Http>().Send(post);
    // Overwrites the earlier answer, so after three failures the caller gets the last error. An
    // unusable body is retried just like a failed call.
    answer = Read(call->Response());
    if (answer.json.IsObject()) break;
    co_await Seconds(kPauseSeconds);
  }
  co_return answer;
}

bool ApplyVersionList(const Json& answer) {
  const Json& list = answer["version"];
  if (!list.IsArray()) return false;

  ProjectInfo& project = *ProjectInfo::Instance();
  // The first entry stands for the build's own bundles, whatever it says.
  AppVersionData chosen{project.appVersion, std::to_string(project.AssetBundleVersion())};
  for (size_t i = 1; i < list.Size(); ++i) {
    const AppVersionData entry{GetString(list[i], "appVersion"),
                               GetString(list[i], "bundleVersion")};
    // The last match wins. For app version 2.1, the entries 2.0 with bundle 15 and 2.1 with bundle
    // 17 choose 17. Without a match the build keeps its present bundle version.
    if (entry.appVersion == project.appVersion) chosen = entry;
  }
  if (!ABManager::UseSimulateInEditor) {
    project.SetBundleVersion(
        StringUtil::ParseInt(chosen.bundleVersion, project.AssetBundleVersion()));
  }
  return true;
}

void ApplyClientSettings(const Json& answer) {
  MyHTTP::SetMyHTtpRequestMethod(
      GetString(answer, "myhttp_request_method", MyHTTP::REQUEST_METHOD_HTTPCLIENT));
  MyHTTP::SetMyHttpRetryCount(GetInt(answer, "myhttp_retry_count", kDefaultRetryCount));
  MyHTTP::SetMyHttpRetryDelay(GetInt(answer, "myhttp_retry_min_secs", kDefaultRetrySeconds));
  MyHTTP::SetSpinLogThreshold(GetInt(answer, "spin_log"));
  RenewImageCache(GetInt(answer, "myload_image_cache_version"));
  // Can only switch it on: another value, or none, leaves the flag as it is.
  if (GetString(answer, "appsflyer_enable") == "on") Lumora::Instance().AF_Enable = true;
  HttpClientSetting::Init(JsonWrapper::GetObject(answer, "httpClient"), MyHTTPLogger::kErrors);

  PreDefineSpinState& predefined = Service<PreDefineSpinState>();
  // The present values are the defaults, so an interval or limit that the answer leaves out does
  // not change.
  predefined.INTERVAL = GetInt(answer["predefined"], "interval", predefined.INTERVAL);
  predefined.DAILY_LIMIT = GetInt(answer["predefined"], "dailylimit", predefined.DAILY_LIMIT);
}

}  // namespace lumora::VersionCheck
