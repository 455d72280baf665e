/*
 * Checks the project settings that are read from the library: version numbers, the bundle version,
 * the web address and the case of an absent file. Instance gives access to shared settings, so a
 * change made through one reference is seen by later calls.
 */
#include "app/framework/settings/project_info.h"

#include "app/framework/settings/vesk_lib_info.h"
#include "platform/device/launch_options.h"
#include "tests/support/platform_test.h"

namespace lumora {
namespace {

using SettingsTest = PlatformTest;

TEST_F(SettingsTest, OrdersVersions) {
  // Major counts 100000, minor 1000 and patch 1: "1.2.3" gives 100000 + 2000 + 3 = 102003. A part
  // that is absent or not a number counts as 0.
  const std::pair<const char*, int> cases[] = {
      {"1.2.3", 102003}, {"2.10.0", 210000}, {"", 0}, {"3", 300000}, {"1.x.2", 100002}};
  for (const auto& [text, number] : cases) EXPECT_EQ(ProjectInfo::GetVersionInt(text), number);
}

TEST_F(SettingsTest, TheServersBundleVersionHoldsUntilItIsReset) {
  ProjectInfo& info = *ProjectInfo::Instance();
  info.appVersion = "1.0.5";
  info.SetBundleVersion(12);
  EXPECT_EQ(ProjectInfo::Instance()->FullVersion(), "1.0.5.12");
  info.ResetBundleVersion();
  EXPECT_EQ(info.AssetBundleVersion(), info.editorAssetBundleVersion);
}

TEST_F(SettingsTest, TheWebPathFollowsTheDeployTypeUnlessAServerIsNamed) {
  ProjectInfo& info = *ProjectInfo::Instance();
  // If both addresses were equal, the cases below could not tell LIVE from QA.
  ASSERT_NE(info.WEBSERVER_QA, info.WEBSERVER_LIVE);
  // DEV gives its address when the page's URL holds the development marker; with no page URL it
  // gives an empty path, as does the unknown type BETA.
  const std::string developmentPage = "https" + info.developmentMarker + "example/";
  const std::tuple<const char*, std::string, std::string> cases[] = {
      {"LIVE", "", info.WEBSERVER_LIVE},
      {"QA", "", info.WEBSERVER_QA},
      {"DEV", developmentPage, info.WEBSERVER_DEV},
      {"DEV", "", ""},
      {"BETA", developmentPage, ""},
  };
  for (const auto& [type, page, path] : cases) {
    info.deployType = type;
    info.pageURL = page;
    EXPECT_EQ(info.webPath(), path) << type;
  }
  Service<LaunchOptions>().serverUrl = "http://127.0.0.1:8080/";
  // The deploy type is still BETA from the last case, which alone would give an empty path, so the
  // address can come only from the launch options.
  EXPECT_EQ(info.webPath(), "http://127.0.0.1:8080/");
}

TEST_F(SettingsTest, AMissingFileGivesNoInstance) {
  EXPECT_EQ(VeskLibInfo::Instance()->Push_Scheme, "lumora://push?");
  Library::SetBuiltIn(FilesInMemory({}));
  EXPECT_FALSE(ProjectInfo::Instance());
}

}  // namespace
}  // namespace lumora
